#include "services/preferences.h"

#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace {
std::unique_ptr<Preferences> g_preferences;
std::function<void()> g_beforeWrite;
QMutex g_beforeWriteMutex;

// QSettings escapes "/" as a group separator; keep keys flat by encoding it.
QString flatKey(const QString& key)
{
    QString k = key;
    k.replace(QLatin1Char('%'), QStringLiteral("%25"));
    k.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    k.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return k;
}

QString unflatKey(QString k)
{
    k.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    k.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
    k.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return k;
}

// The writer's lines reach the console on the app's thread, where the console log listens.
void logFromWriter(const QString& line)
{
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [line] { debugPrint(line); }, Qt::QueuedConnection);
    else
        debugPrint(line);
}

QString defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/app");
    return dir + QStringLiteral("/preferences.ini");
}

// `v` as a number through `convert` (QVariant::toLongLong, QVariant::toDouble); none when it is
// missing or no number.
template <typename Number>
std::optional<Number> numberIn(const QVariant& v, Number (QVariant::*convert)(bool*) const)
{
    bool ok = false;
    const Number n = (v.*convert)(&ok);
    if (!v.isValid() || !ok)
        return std::nullopt;
    return n;
}
}  // namespace

Preferences& Preferences::instance()
{
    if (!g_preferences)
        g_preferences = std::make_unique<Preferences>(defaultPath());
    return *g_preferences;
}

void Preferences::setFileForTesting(const QString& iniPath)
{
    g_preferences.reset();  // writes out what the old file still owes
    g_preferences = std::make_unique<Preferences>(iniPath);
}

void Preferences::setBeforeWriteHookForTesting(std::function<void()> hook)
{
    QMutexLocker lock(&g_beforeWriteMutex);
    g_beforeWrite = std::move(hook);
}

Preferences::Preferences(const QString& iniPath) : _path(iniPath)
{
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    auto settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError) {
        // An unreadable or corrupt file is kept aside (nothing is lost) and the app starts with
        // empty preferences; one line says where the old file went.
        const QString aside = iniPath + QStringLiteral(".corrupt-") +
                              AppClock::now().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        settings.reset();
        const bool keptAside = QFile::rename(iniPath, aside) || (QFile::copy(iniPath, aside) && QFile::remove(iniPath));
        if (keptAside)
            debugPrint(QStringLiteral("[Preferences] Unreadable preferences file moved to ") + aside);
        else
            debugPrint(QStringLiteral("[Preferences] Unreadable preferences file could not be moved aside: ") + iniPath);
        return;
    }
    for (const QString& k : settings->allKeys())
        _values.insert(k, settings->value(k));
}

Preferences::~Preferences()
{
    {
        QMutexLocker lock(&_mutex);
        _stopping = true;
        _wake.wakeAll();
    }
    if (_writer.joinable())
        _writer.join();
}

void Preferences::changed()
{
    ++_changes;
    if (!_writer.joinable())
        _writer = std::thread([this] { writeLoop(); });
    _wake.wakeAll();
}

void Preferences::writeLoop()
{
    // The thread's own QSettings writes the whole map each time: QSettings saves to a temporary
    // file and renames it over the old one, so a crash mid-write leaves the old file whole.
    std::unique_ptr<QSettings> settings;
    QMutexLocker lock(&_mutex);
    for (;;) {
        while (_writtenChanges == _changes && !_stopping)
            _wake.wait(&_mutex);
        if (_writtenChanges == _changes)
            return;  // stopping, nothing owed
        const quint64 upTo = _changes;
        const QMap<QString, QVariant> snapshot = _values;
        lock.unlock();
        {
            std::function<void()> hook;
            {
                QMutexLocker hookLock(&g_beforeWriteMutex);
                hook = g_beforeWrite;
            }
            if (hook)
                hook();
        }
        if (!settings)
            settings = std::make_unique<QSettings>(_path, QSettings::IniFormat);
        settings->clear();
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
            settings->setValue(it.key(), it.value());
        settings->sync();
        if (settings->status() != QSettings::NoError)
            logFromWriter(QStringLiteral("[Preferences] Could not write the preferences file: ") + _path);
        lock.relock();
        _writtenChanges = upTo;
        ++_writes;
        _written.wakeAll();
    }
}

void Preferences::flush()
{
    QMutexLocker lock(&_mutex);
    const quint64 upTo = _changes;
    while (_writtenChanges < upTo)
        _written.wait(&_mutex);
}

quint64 Preferences::writesDoneForTesting() const
{
    QMutexLocker lock(&_mutex);
    return _writes;
}

QVariant Preferences::value(const QString& key) const
{
    QMutexLocker lock(&_mutex);
    return _values.value(flatKey(key));
}

void Preferences::put(const QString& key, const QVariant& value)
{
    QMutexLocker lock(&_mutex);
    _values.insert(flatKey(key), value);
    changed();
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> Preferences::getInt(const QString& key) const { return numberIn(value(key), &QVariant::toLongLong); }

std::optional<double> Preferences::getDouble(const QString& key) const { return numberIn(value(key), &QVariant::toDouble); }

std::optional<bool> Preferences::getBool(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    const QString s = v.toString().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

void Preferences::setString(const QString& key, const QString& value) { put(key, value); }
void Preferences::setInt(const QString& key, qint64 value) { put(key, value); }
void Preferences::setDouble(const QString& key, double value) { put(key, value); }
void Preferences::setBool(const QString& key, bool value) { put(key, value); }

bool Preferences::contains(const QString& key) const
{
    QMutexLocker lock(&_mutex);
    return _values.contains(flatKey(key));
}

void Preferences::remove(const QString& key)
{
    QMutexLocker lock(&_mutex);
    if (_values.remove(flatKey(key)) > 0)
        changed();
}

QStringList Preferences::keys() const
{
    QMutexLocker lock(&_mutex);
    QStringList out;
    for (auto it = _values.cbegin(); it != _values.cend(); ++it)
        out << unflatKey(it.key());
    return out;
}

void Preferences::clear()
{
    QMutexLocker lock(&_mutex);
    _values.clear();
    changed();
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toStringList();
}

void Preferences::setStringList(const QString& key, const QStringList& value) { put(key, value); }

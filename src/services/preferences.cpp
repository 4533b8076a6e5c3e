#include "services/preferences.h"

#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
std::unique_ptr<Preferences> g_preferences;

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

QString defaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/app");
    return dir + QStringLiteral("/preferences.ini");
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
    if (g_preferences)
        g_preferences->sync();
    g_preferences = std::make_unique<Preferences>(iniPath);
}

Preferences::Preferences(const QString& iniPath) : _path(iniPath)
{
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    _settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    if (_settings->status() != QSettings::NoError) {
        // An unreadable or corrupt file is kept aside (nothing is lost) and the app starts with
        // empty preferences; one line says where the old file went.
        const QString aside = iniPath + QStringLiteral(".corrupt-") +
                              AppClock::now().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        _settings.reset();
        const bool keptAside = QFile::rename(iniPath, aside) || (QFile::copy(iniPath, aside) && QFile::remove(iniPath));
        if (keptAside)
            debugPrint(QStringLiteral("[Preferences] Unreadable preferences file moved to ") + aside);
        else
            debugPrint(QStringLiteral("[Preferences] Unreadable preferences file could not be moved aside: ") + iniPath);
        _settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    }
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    const QVariant v = _settings->value(flatKey(key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> Preferences::getInt(const QString& key) const
{
    const QVariant v = _settings->value(flatKey(key));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!v.isValid() || !ok)
        return std::nullopt;
    return n;
}

std::optional<double> Preferences::getDouble(const QString& key) const
{
    const QVariant v = _settings->value(flatKey(key));
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!v.isValid() || !ok)
        return std::nullopt;
    return n;
}

std::optional<bool> Preferences::getBool(const QString& key) const
{
    const QVariant v = _settings->value(flatKey(key));
    if (!v.isValid())
        return std::nullopt;
    const QString s = v.toString().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

void Preferences::setString(const QString& key, const QString& value) { _settings->setValue(flatKey(key), value); }
void Preferences::setInt(const QString& key, qint64 value) { _settings->setValue(flatKey(key), value); }
void Preferences::setDouble(const QString& key, double value) { _settings->setValue(flatKey(key), value); }
void Preferences::setBool(const QString& key, bool value) { _settings->setValue(flatKey(key), value); }
bool Preferences::contains(const QString& key) const { return _settings->contains(flatKey(key)); }
void Preferences::remove(const QString& key) { _settings->remove(flatKey(key)); }

QStringList Preferences::keys() const
{
    QStringList out;
    for (const QString& k : _settings->allKeys())
        out << unflatKey(k);
    return out;
}

void Preferences::clear() { _settings->clear(); }
void Preferences::sync() { _settings->sync(); }

std::optional<QStringList> Preferences::getStringList(const QString& key) const
{
    const QVariant v = _settings->value(flatKey(key));
    if (!v.isValid())
        return std::nullopt;
    return v.toStringList();
}

void Preferences::setStringList(const QString& key, const QStringList& value) { _settings->setValue(flatKey(key), value); }

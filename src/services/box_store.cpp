#include "services/box_store.h"

#include "services/console_log_service.h"
#include "utils/app_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUuid>

namespace {
QString g_rootOverride;

QSqlDatabase db() { return QSqlDatabase::database(BoxStore::connectionName(), false); }

[[noreturn]] void fail(const QString& what, const QSqlError& error)
{
    throw BoxStoreError((what + QStringLiteral(": ") + error.text()).toStdString());
}

QSqlQuery run(const QString& sql, const QVariantList& values = {})
{
    BoxStore::instance().ensureOpen();
    QSqlQuery q(db());
    if (!q.prepare(sql))
        fail(QStringLiteral("Box store statement failed"), q.lastError());
    for (const auto& v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail(QStringLiteral("Box store statement failed"), q.lastError());
    return q;
}
}  // namespace

BoxStore& BoxStore::instance()
{
    static BoxStore store;
    return store;
}

QString BoxStore::filePath() const
{
    QString root = g_rootOverride;
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (root.isEmpty())
        root = QDir::homePath();
    return root + QStringLiteral("/app_boxes.sqlite3");
}

void BoxStore::setRootForTesting(const QString& directory)
{
    instance()._close();
    g_rootOverride = directory;
}

void BoxStore::_close()
{
    if (!_isOpen)
        return;
    _isOpen = false;
    {
        QSqlDatabase d = db();
        if (d.isValid())
            d.close();
    }
    QSqlDatabase::removeDatabase(connectionName());
}

void BoxStore::prepareInBackground()
{
    if (_isOpen || _prepared.valid())
        return;
    const QString path = filePath();
    auto task = std::make_shared<std::packaged_task<void()>>([path] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A connection of the worker's own, gone before the task ends: a connection belongs to
        // the thread that made it.
        const QString name = connectionName() + QStringLiteral("_prepare_") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(path);
            if (d.open()) {
                QSqlQuery(QStringLiteral("PRAGMA journal_mode=WAL"), d);
                d.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    });
    _prepared = task->get_future().share();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
}

// SQLite's answer for a file that holds no database (another program's file, a write cut short)
// or one whose pages do not read: no statement will ever work on it. A busy, locked or read-only
// file is none of these and stays where it is.
bool BoxStore::_unreadable(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;  // the primary code of an extended one
    return ok && (code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */);
}

bool BoxStore::_connect(const QString& path, QSqlError* unreadable)
{
    {
        QSqlDatabase d = QSqlDatabase::contains(connectionName())
                             ? QSqlDatabase::database(connectionName(), false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        d.setDatabaseName(path);
        if (!d.open())
            fail(QStringLiteral("Cannot open the box store at ") + path, d.lastError());
        _isOpen = true;
        // The first statements read the file's header and its schema: an unreadable file shows here.
        for (const QString& sql :
             {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("SELECT count(*) FROM sqlite_master")}) {
            QSqlQuery q(d);
            if (q.exec(sql))
                continue;
            if (!_unreadable(q.lastError()))
                fail(QStringLiteral("Box store statement failed"), q.lastError());
            *unreadable = q.lastError();
            break;
        }
    }
    if (unreadable->isValid()) {
        _close();
        return false;
    }
    run(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return true;
}

void BoxStore::_open()
{
    if (_isOpen)
        return;
    if (_prepared.valid()) {
        _prepared.wait();
        _prepared = {};
    }
    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlError unreadable;
    if (_connect(path, &unreadable))
        return;
    // What is stored is a cache the service fills again: the unreadable file and its journal are
    // kept aside (nothing is lost) and the store starts empty, instead of failing every start.
    const QString aside = path + QStringLiteral(".corrupt-") + AppClock::now().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(path, aside))
        fail(QStringLiteral("Cannot move the unreadable box store at ") + path + QStringLiteral(" aside"), unreadable);
    // A journal left beside a new file would be played into it.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + suffix) && !QFile::rename(path + suffix, aside + suffix))
            QFile::remove(path + suffix);
    debugPrint(QStringLiteral("[BoxStore] Unreadable box store (") + unreadable.text() + QStringLiteral(") moved to ") + aside);
    QSqlError again;
    if (!_connect(path, &again))
        fail(QStringLiteral("Cannot open the box store at ") + path, again);
    // A box's table is created when it is opened; after a reopen the tables are already there
    // (or are created again by the next openBox).
}

Box BoxStore::openBox(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[a-z][a-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw BoxStoreError(("Invalid box name: " + name).toStdString());
    _open();
    const QString table = QStringLiteral("box_") + name;
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (owner TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                       "PRIMARY KEY (owner, key)) WITHOUT ROWID")
            .arg(table));
    return Box(name, table);
}

QStringList Box::keys(const QString& owner) const
{
    QSqlQuery q = run(QStringLiteral("SELECT key FROM %1 WHERE owner = ? ORDER BY key").arg(_table), {owner});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::optional<QString> Box::get(const QString& owner, const QString& key) const
{
    QSqlQuery q = run(QStringLiteral("SELECT value FROM %1 WHERE owner = ? AND key = ?").arg(_table), {owner, key});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void Box::put(const QString& owner, const QString& key, const QString& value)
{
    run(QStringLiteral("INSERT INTO %1 (owner, key, value) VALUES (?, ?, ?) "
                       "ON CONFLICT(owner, key) DO UPDATE SET value = excluded.value")
            .arg(_table),
        {owner, key, value});
}

void Box::remove(const QString& owner, const QString& key)
{
    run(QStringLiteral("DELETE FROM %1 WHERE owner = ? AND key = ?").arg(_table), {owner, key});
}

int Box::count(const QString& owner) const
{
    QSqlQuery q = run(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE owner = ?").arg(_table), {owner});
    return q.next() ? q.value(0).toInt() : 0;
}

void Box::clear(const QString& owner) { run(QStringLiteral("DELETE FROM %1 WHERE owner = ?").arg(_table), {owner}); }

void Box::clearAll() { run(QStringLiteral("DELETE FROM %1").arg(_table)); }

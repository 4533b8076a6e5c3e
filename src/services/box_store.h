#pragma once
// The embedded key-value box store: one SQLite file in the user's documents folder, one table per
// box, every value a text. Each entry also carries an owner (the account and team it belongs to),
// so that what one person's session stored is never read back for another. One connection,
// opened on first use and used only from the UI event loop; every statement binds its values.
#include <QString>
#include <QStringList>
#include <future>
#include <optional>
#include <stdexcept>

class QSqlError;

class BoxStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Box {
public:
    Box() = default;
    QString name() const { return _name; }
    QStringList keys(const QString& owner) const;
    std::optional<QString> get(const QString& owner, const QString& key) const;
    void put(const QString& owner, const QString& key, const QString& value);
    void remove(const QString& owner, const QString& key);
    int count(const QString& owner) const;
    void clear(const QString& owner);
    // Every owner's entries.
    void clearAll();

private:
    friend class BoxStore;
    explicit Box(QString name, QString table) : _name(std::move(name)), _table(std::move(table)) {}
    QString _name;
    QString _table;
};

class BoxStore {
public:
    static BoxStore& instance();
    // Opens the store file (once) and the box's table; throws BoxStoreError when either fails.
    // Box names are the app's own constants: lower-case letters, digits and "_".
    Box openBox(const QString& name);
    QString filePath() const;
    bool isOpen() const { return _isOpen; }
    // Opens the store file when it is closed (boxes reopen it themselves after a close).
    void ensureOpen() { _open(); }
    // Creates the store file and sets its journal on a worker thread, while the start waits on
    // other things: on a fresh or busy disk that is the slow part of opening it, and the first
    // open on the window's thread (which waits for the worker when it is still at it) then only
    // reads it. Once, before the first open; a failure there is left for that open to report.
    void prepareInBackground();

    // Tests keep their boxes in a folder of their own; closes the current connection.
    static void setRootForTesting(const QString& directory);
    static QString connectionName() { return QStringLiteral("app_box_store"); }

private:
    BoxStore() = default;
    void _open();
    // Opens the connection and reads the file; false, with the error, when the file is unreadable
    // (the connection then closed). Throws BoxStoreError on any other failure.
    bool _connect(const QString& path, QSqlError* unreadable);
    static bool _unreadable(const QSqlError& error);
    void _close();
    bool _isOpen = false;
    std::shared_future<void> _prepared;
};

#pragma once
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWaitCondition>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The preferences store: QSettings in IniFormat on every platform (the Windows registry is
// case-insensitive and treats "/" as groups, which keys such as "scope.<id>.currentSubjectId"
// must not suffer). Keys are stored as given; "/" in a key is kept, not nested.
//
// Reads and changes are served from memory at once. The file is written by a thread of the
// store's own, through QSettings' save-and-rename, so a busy disk never holds the window (its
// sync can take half a second) and a crash mid-write leaves the previous file whole. Changes that
// arrive while a write runs go out together in the next one.
class Preferences {
public:
    static Preferences& instance();
    // Points the process store at a file (tests, or a second profile); the old one is written out.
    static void setFileForTesting(const QString& iniPath);
    // Tests: runs on the writing thread just before each write reaches the disk (a slow disk).
    static void setBeforeWriteHookForTesting(std::function<void()> hook);

    explicit Preferences(const QString& iniPath);
    // Writes out what is still pending.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    void setString(const QString& key, const QString& value);
    void setInt(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setBool(const QString& key, bool value);
    // A list of texts (absent: nullopt).
    std::optional<QStringList> getStringList(const QString& key) const;
    void setStringList(const QString& key, const QStringList& value);
    bool contains(const QString& key) const;
    void remove(const QString& key);
    QStringList keys() const;
    void clear();
    // Waits until every change made so far is in the file. For shutdown and tests: the app's own
    // code never waits on the disk.
    void flush();
    // How many writes have reached the file (tests).
    quint64 writesDoneForTesting() const;

    QString filePath() const { return _path; }

private:
    QVariant value(const QString& key) const;
    void put(const QString& key, const QVariant& value);
    void changed();  // with _mutex held
    void writeLoop();

    QString _path;
    mutable QMutex _mutex;
    QWaitCondition _wake;             // the writer: something to write, or stop
    QWaitCondition _written;          // flush(): a write finished
    QMap<QString, QVariant> _values;  // flat keys
    quint64 _changes = 0;             // bumped by every change
    quint64 _writtenChanges = 0;      // the change count the file holds
    quint64 _writes = 0;
    bool _stopping = false;
    std::thread _writer;
};

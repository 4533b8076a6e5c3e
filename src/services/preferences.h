#pragma once
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// The preferences store: QSettings in IniFormat on every platform (the Windows registry is
// case-insensitive and treats "/" as groups, which keys such as "scope.<id>.currentSubjectId"
// must not suffer). Keys are stored as given; "/" in a key is kept, not nested.
class Preferences {
public:
    static Preferences& instance();
    // Points the process store at a file (tests, or a second profile); the old one is synced.
    static void setFileForTesting(const QString& iniPath);

    explicit Preferences(const QString& iniPath);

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
    void sync();

    QString filePath() const { return _path; }

private:
    QString _path;
    std::unique_ptr<QSettings> _settings;
};

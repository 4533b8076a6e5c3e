#pragma once
// The editor's 55 permission flags: their order (also the order of the saved body), the nine
// groups and labels the grid shows, the role presets and the view flag each managing flag
// turns on.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace MemberPermissions {
struct Row {
    const char* key;
    const char* label;
};
struct Group {
    // "Nerio" is shown as the running brand's assistant name.
    const char* name;
    QList<Row> rows;
};

// The 55 keys in the order they are loaded, counted and sent.
const QStringList& keys();
const QList<Group>& groups();
// The view flag a managing flag turns on; empty for any other key.
QString impliedView(const QString& key);
// The managing flags that turn `viewKey` on.
QStringList managersOf(const QString& viewKey);
// The keys the role's preset turns on; false when the role has no preset.
bool preset(const QString& role, QStringList& on);

// An ordered map of the 55 flags.
class Flags {
public:
    Flags();
    bool value(const QString& key) const { return _values.value(key, false); }
    // Sets one flag: a managing flag switched on switches its view flag on; a view flag switched
    // off switches its managing flags off.
    void toggle(const QString& key, bool on);
    void set(const QString& key, bool on) { _values[key] = on; }
    // Every flag from the role's preset (nothing for a role without one).
    bool applyPreset(const QString& role);
    // A view flag whose managing flag is on: shown dimmed and not switchable.
    bool isImplicitlyEnabled(const QString& key) const;
    int grantedCount() const;
    QList<QPair<QString, bool>> ordered() const;

private:
    QHash<QString, bool> _values;
};
}  // namespace MemberPermissions

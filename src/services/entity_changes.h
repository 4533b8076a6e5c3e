#pragma once
// How services say that a record changed on the backend (created, updated or deleted), without
// knowing who listens: `changed(kind, id)`, sent after the change succeeded. An open list reads
// that row again (or drops it), an open detail page of that record reloads
// (AsyncViewModel::followChanges), and the state layer's EntityRefreshBus counts the kinds the menu
// counts follow. A kind is plain data: an area that adds a record kind names it here, or in its own
// service, without anyone else changing. `id` empty: records of that kind changed, which ones
// unknown.
#include <QObject>
#include <QString>

namespace EntityKind {
inline const QString task = QStringLiteral("task");
inline const QString contact = QStringLiteral("contact");
inline const QString contactList = QStringLiteral("contactList");
inline const QString goal = QStringLiteral("goal");
inline const QString strategy = QStringLiteral("strategy");
inline const QString routine = QStringLiteral("routine");
inline const QString followUpPlan = QStringLiteral("followUpPlan");
inline const QString project = QStringLiteral("project");
inline const QString teamMember = QStringLiteral("teamMember");
inline const QString event = QStringLiteral("event");
inline const QString subject = QStringLiteral("subject");
inline const QString sourceAdapter = QStringLiteral("sourceAdapter");
inline const QString pendingAction = QStringLiteral("pendingAction");
inline const QString note = QStringLiteral("note");
inline const QString decision = QStringLiteral("decision");
// Counted by the menus' badges: a read mark, a competitor added or removed, a leader's support ended.
inline const QString notification = QStringLiteral("notification");
inline const QString competitor = QStringLiteral("competitor");
inline const QString supportedLeader = QStringLiteral("supportedLeader");
// A subject the user runs (a branch, a ward) added or removed: "What you run" counts them.
inline const QString operatedSubject = QStringLiteral("operatedSubject");
// A document of the library: its content saved from the document panel (its size is the
// service's to say).
inline const QString document = QStringLiteral("document");
// A direct-message thread: the user's own reply went out (its last message, time and unread count
// are the service's to say).
inline const QString dmThread = QStringLiteral("dmThread");
}  // namespace EntityKind

class EntityChanges : public QObject {
    Q_OBJECT
public:
    static EntityChanges& instance()
    {
        static EntityChanges* changes = new EntityChanges();
        return *changes;
    }
    void announce(const QString& kind, const QString& id = {}) { emit changed(kind, id); }

signals:
    void changed(const QString& kind, const QString& id);

private:
    EntityChanges() = default;
};

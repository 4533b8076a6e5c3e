#pragma once
// The leader the user currently acts for (a team membership from the session context) or none
// (the own account), that membership's permissions, and the memberships to choose from. The chosen
// leader is persisted as "lastLeaderId"; the HTTP client's delegation headers and the scope key
// follow that preference.
#include "core/qml_properties.h"
#include "models/session_context.h"
#include "services/session_access.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class TeamContextViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(QString currentLeaderId READ currentLeaderIdText NOTIFY changed)
    READ_PROPERTY(QString, currentLeaderName, changed, _team ? _team->leaderName : QString())
    READ_PROPERTY(bool, hasCurrentTeam, changed, _team.has_value())
    Q_PROPERTY(QVariantMap currentTeam READ currentTeamVariant NOTIFY changed)
    Q_PROPERTY(QVariantList availableTeams READ availableTeamsVariant NOTIFY changed)
    READ_PROPERTY(bool, restoring, changed, _restoring)
public:
    static inline const QString lastLeaderIdKey = SessionAccess::lastLeaderIdKey;

    explicit TeamContextViewModel(QObject* parent = nullptr);

    // The app-wide team context, for the permission checks and home routing that are given none:
    // the app scope, which holds it, puts its source in place when it is made. nullptr until then,
    // which those read as no team selected (the own account).
    static inline std::function<TeamContextViewModel*()> appWideSource;
    static TeamContextViewModel* appWide() { return appWideSource ? appWideSource() : nullptr; }

    // Selects the team stored under "lastLeaderId" when the cached session still holds it; drops
    // a stored leader that the session's memberships do not hold.
    QCoro::Task<void> restoreFromStorage();
    QCoro::Task<void> setCurrentTeam(QString leaderId, SessionTeamMembership membership);
    // Selects the own account; it does not navigate, callers do.
    QCoro::Task<void> clearAndNavigateToPersonal();
    // The session as the service has confirmed it: the team acted for (restored from what the
    // last run kept) takes its membership and permissions afresh, and the memberships offered are
    // the session's. False when the session's list no longer holds the team acted for: it is then
    // dropped for the own account, stored choice included, and the caller routes. A session
    // without the list says nothing about the teams and changes nothing.
    bool followConfirmedSession(const SessionContext& session);
    // Forgets the team acted for, its permissions and the memberships held in memory (sign-out,
    // another account signing in): the next account starts on its own account. The stored choice
    // is the sign-out's to remove.
    void reset();
    void setAvailableTeams(QList<SessionTeamMembership> teams);
    QCoro::Task<std::optional<QString>> getLastLeaderId() const;
    // False without current permissions, else the current permissions' flag.
    Q_INVOKABLE bool hasPermission(const QString& permission) const;

    std::optional<QString> currentLeaderId() const { return _leaderId; }
    const std::optional<SessionTeamMembership>& currentTeam() const { return _team; }
    const std::optional<TeamMemberPermissions>& currentPermissions() const { return _permissions; }
    const std::optional<QList<SessionTeamMembership>>& availableTeams() const { return _available; }
    QString currentLeaderIdText() const { return _leaderId.value_or(QString()); }
    QVariantMap currentTeamVariant() const { return _team ? membershipToVariant(*_team) : QVariantMap(); }
    QVariantList availableTeamsVariant() const;

    // The leader the HTTP client may delegate to: the stored "lastLeaderId" when `session` holds a
    // membership of that leader. A stored value that no membership holds is removed and nullopt
    // returned, so a stale or foreign leader id is never sent.
    static std::optional<QString> delegatedLeaderId(const SessionContext& session);

    // A membership as QML reads it (leaderId, leaderName, leaderEmail, initial, role, roleLabel,
    // permissionCount, isPrimary).
    static QVariantMap membershipToVariant(const SessionTeamMembership& m);

signals:
    void changed();

private:
    std::optional<QString> _leaderId;
    std::optional<SessionTeamMembership> _team;
    std::optional<TeamMemberPermissions> _permissions;
    std::optional<QList<SessionTeamMembership>> _available;
    bool _restoring = false;
};

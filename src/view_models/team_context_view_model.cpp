/*
 * Holds the selected leader, the membership and its permissions as three optionals that are set
 * and cleared together, so a permission check answers for the team shown. A selection comes from
 * storage through restoreFromStorage or from the user through setCurrentTeam, and
 * followConfirmedSession later refreshes or drops it. Selecting a team or the own account also
 * updates the stored leader id, while reset touches memory only. Views follow all of this through
 * `changed`.
 */
#include "view_models/team_context_view_model.h"

#include "utils/debug_print.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "core/permission_labels.h"

TeamContextViewModel::TeamContextViewModel(QObject* parent) : QObject(parent) {}

QCoro::Task<void> TeamContextViewModel::restoreFromStorage()
{
    // A restore already running, or a team already selected, wins over the stored choice, so a
    // late call cannot replace what the user picked.
    if (_restoring || _leaderId)
        co_return;
    _restoring = true;
    try {
        const QString stored = Preferences::instance().getString(lastLeaderIdKey).value_or(QString());
        const auto session = SessionAccess::sessionContext();
        // An empty list leaves the offered teams as they were; it still counts below when it
        // decides whether the stored leader is gone.
        if (session && !session->teamMemberships.isEmpty())
            _available = session->teamMemberships;
        // Only a session that lists its memberships (an empty list included) can say the stored
        // leader is gone; one without the list, like no session at all, keeps the id for later.
        if (!stored.isEmpty() && session && session->hasTeamMemberships) {
            if (const auto* m = session->membershipFor(stored)) {
                _leaderId = stored;
                _team = *m;
                _permissions = m->permissions;
                debugPrint(QStringLiteral("[TeamContext] Restored from storage: ") + stored + QStringLiteral(" (") +
                           m->leaderName + QStringLiteral(")"));
            } else {
                Preferences::instance().remove(lastLeaderIdKey);
                debugPrint(QStringLiteral("[TeamContext] Cleared stale lastLeaderId: ") + stored);
            }
        }
    } catch (...) {
        // Lowered on failure too, or each later restore would return at the guard above.
        _restoring = false;
        throw;
    }
    emit changed();
    _restoring = false;
}

QCoro::Task<void> TeamContextViewModel::setCurrentTeam(QString leaderId, SessionTeamMembership membership)
{
    _leaderId = leaderId;
    _team = membership;
    _permissions = membership.permissions;
    // Stored before `changed` goes out, so a listener that reads the preference finds the new
    // leader and not the one before.
    Preferences::instance().setString(lastLeaderIdKey, leaderId);
    debugPrint(QStringLiteral("[TeamContext] Set current team: ") + leaderId + QStringLiteral(" (") + membership.leaderName +
               QStringLiteral(")"));
    emit changed();
    co_return;
}

bool TeamContextViewModel::followConfirmedSession(const SessionContext& session)
{
    if (!session.hasTeamMemberships)
        return true;
    _available = session.teamMemberships;
    // Stays true when no team is acted for: then only the offered memberships change and the
    // caller has nothing to reroute.
    bool held = true;
    if (_leaderId) {
        if (const auto* m = session.membershipFor(*_leaderId)) {
            _team = *m;
            _permissions = m->permissions;
        } else {
            // Logged before the reset, because the id is read from the optional that is cleared
            // next.
            debugPrint(QStringLiteral("[TeamContext] The team acted for is no longer the session's: ") + *_leaderId);
            _leaderId.reset();
            _team.reset();
            _permissions.reset();
            Preferences::instance().remove(lastLeaderIdKey);
            held = false;
        }
    }
    emit changed();
    return held;
}

// Nothing is awaited here, and a QCoro task starts running at the call, so the selection is
// already cleared when the caller gets the task back.
QCoro::Task<void> TeamContextViewModel::clearAndNavigateToPersonal()
{
    _leaderId.reset();
    _team.reset();
    _permissions.reset();
    Preferences::instance().remove(lastLeaderIdKey);
    debugPrint(QStringLiteral("[TeamContext] Switched to personal account"));
    emit changed();
    co_return;
}

void TeamContextViewModel::reset()
{
    // With nothing held there is no signal. An empty but set list of teams counts as held, so it
    // is cleared and signalled.
    if (!_leaderId && !_team && !_permissions && !_available)
        return;
    _leaderId.reset();
    _team.reset();
    _permissions.reset();
    _available.reset();
    debugPrint(QStringLiteral("[TeamContext] Cleared for the next account"));
    emit changed();
}

void TeamContextViewModel::setAvailableTeams(QList<SessionTeamMembership> teams)
{
    _available = std::move(teams);
    // The size is read from the member, since `teams` has been moved from by now.
    debugPrint(QStringLiteral("[TeamContext] Available teams set: ") + QString::number(_available->size()));
    emit changed();
}

QCoro::Task<std::optional<QString>> TeamContextViewModel::getLastLeaderId() const
{
    co_return Preferences::instance().getString(lastLeaderIdKey);
}

bool TeamContextViewModel::hasPermission(const QString& permission) const
{
    return _permissions ? _permissions->hasPermission(permission) : false;
}

// No list known and a known empty list both come out as an empty QVariantList; C++ callers can
// tell them apart through availableTeams().
QVariantList TeamContextViewModel::availableTeamsVariant() const
{
    QVariantList out;
    if (_available)
        for (const auto& m : *_available)
            out << membershipToVariant(m);
    return out;
}

std::optional<QString> TeamContextViewModel::delegatedLeaderId(const SessionContext& session)
{
    return SessionAccess::delegatedLeaderId(session);
}

QVariantMap TeamContextViewModel::membershipToVariant(const SessionTeamMembership& m)
{
    // A leaderName of "anna" gives the initial "A"; an empty one gives "T", so the initial is not
    // blank.
    const QString initial = m.leaderName.isEmpty() ? QStringLiteral("T") : m.leaderName.left(1).toUpper();
    return {
        {QStringLiteral("leaderId"), m.leaderId},
        {QStringLiteral("operatorId"), m.operatorId},
        {QStringLiteral("leaderName"), m.leaderName},
        {QStringLiteral("leaderEmail"), m.leaderEmail},
        {QStringLiteral("initial"), initial},
        {QStringLiteral("role"), m.role},
        {QStringLiteral("roleLabel"), PermissionLabels::roleName(m.role)},
        {QStringLiteral("permissionCount"), PermissionLabels::countEnabled(m.permissions)},
        {QStringLiteral("isPrimary"), m.isPrimary},
    };
}

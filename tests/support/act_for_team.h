#pragma once
// A Quick suite's move to another account: a member signs in and acts for a leader's team, with
// the flags that membership holds, as the team switcher sets it.
#include "quick_service_hooks.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <QScopeGuard>
#include <QStringList>

namespace apptest {

// `userId` signs in and acts for `leaderId`'s team; true when the session holds that membership.
inline bool actForTeam(LocalServiceFixture& service, const QString& userId, const QString& leaderId)
{
    signInAgain(service, userId);
    const auto session = waitForOrThrow(SessionAccess::fetchSessionContext());
    if (!session)
        return false;
    for (const auto& m : session->teamMemberships)
        if (m.leaderId == leaderId) {
            waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(leaderId, m));
            return true;
        }
    return false;
}

// Acts for the demo owner's team as a member holding only the rights `granted`.
inline void actAsMemberHolding(const QStringList& granted)
{
    SessionTeamMembership m;
    m.leaderId = QStringLiteral("usr-mendara-owner");
    for (const QString& key : granted)
        m.permissions.setFlag(key, true);
    waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(m.leaderId, m));
}

// Back on the own account when the case ends, whatever account it acted for.
[[nodiscard]] inline auto ownAccountAtEnd()
{
    return qScopeGuard([] { waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal()); });
}

}  // namespace apptest

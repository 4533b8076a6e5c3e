/*
 * Fills the picker from the session's memberships and turns a pick into the current team. load
 * either publishes the rows or routes away, and select hands the membership to the team context
 * before it navigates. Both run as coroutines that hold the view model weakly, since it can go
 * while they wait.
 */
#include "view_models/team_selector_view_model.h"

#include "core/app_router.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>

TeamSelectorViewModel::TeamSelectorViewModel(QObject* parent) : QObject(parent) {}

void TeamSelectorViewModel::go(const QString& path)
{
    if (_navigate)
        _navigate(path);
    else if (auto* router = AppRouter::current())
        router->go(path);
}

void TeamSelectorViewModel::load()
{
    // The lambda captures nothing and takes the pointer as a parameter: parameters are copied into
    // the coroutine frame, while captures would die with the temporary lambda at the first
    // suspension.
    [](QPointer<TeamSelectorViewModel> self) -> QCoro::Task<void> {
        auto session = SessionAccess::sessionContext();
        if (!session) {
            self->_loading = true;
            emit self->changed();
            session = co_await SessionAccess::fetchSessionContext(1);
            if (!self)
                co_return;
            // Not signalled here: both paths below emit `changed`, so the end of loading shows
            // together with the outcome.
            self->_loading = false;
        }
        if (!session || session->hasOwnWorkspace) {
            emit self->changed();
            self->go(QStringLiteral("/dashboard"));
            co_return;
        }
        self->_memberships.clear();
        for (const auto& m : session->teamMemberships)
            self->_memberships << TeamContextViewModel::membershipToVariant(m);
        emit self->changed();
    }(this);
}

void TeamSelectorViewModel::select(const QString& leaderId)
{
    const auto session = SessionAccess::sessionContext();
    const SessionTeamMembership* m = session ? session->membershipFor(leaderId) : nullptr;
    if (!m)
        return;
    // A context given through setTeamContext is used first; the app's own is looked up only when
    // there is none, and then kept.
    if (!_team)
        _team = AppScope::instance().teamContext();
    // The membership is passed by value, because `m` points to data of a session that this call
    // holds only locally.
    [](QPointer<TeamSelectorViewModel> self, QPointer<TeamContextViewModel> team, SessionTeamMembership m) -> QCoro::Task<void> {
        if (team)
            co_await team->setCurrentTeam(m.leaderId, m);
        if (self)
            self->go(QStringLiteral("/team-member-home"));
    }(this, _team, *m);
}

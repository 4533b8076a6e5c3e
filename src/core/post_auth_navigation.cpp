#include "core/post_auth_navigation.h"

#include "core/app_router.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/session_access.h"
#include "services/vertical_onboarding_service.h"
#include "utils/debug_print.h"
#include "core/role_based_navigation.h"
#include "core/team_switch.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <utility>

namespace {
// Confirmations followed so far: a start's walk answer arriving after one is stale.
int g_confirmations = 0;

struct Mount {
    QPointer<QObject> view;
    bool hadView;
    bool operator()() const { return !hadView || view; }
};

const SessionTeamMembership* findLeader(const QList<SessionTeamMembership>& list, const std::optional<QString>& leaderId)
{
    if (!leaderId || leaderId->isEmpty())
        return nullptr;
    for (const auto& m : list)
        if (m.leaderId == *leaderId)
            return &m;
    return nullptr;
}
}  // namespace

QCoro::Task<void> PostAuthNavigation::handlePostAuth(QPointer<QObject> view, SessionContext session,
                                                     QPointer<TeamContextViewModel> team, Navigate navigate)
{
    const Mount mounted{view, view != nullptr};
    auto go = [&](const QString& path) {
        if (mounted() && navigate)
            navigate(path);
    };
    const auto& teams = session.teamMemberships;
    debugPrint(QStringLiteral("[PostAuthNav] capacities — hasOwnWorkspace=") +
               (session.hasOwnWorkspace ? QStringLiteral("true") : QStringLiteral("false")) +
               QStringLiteral(" teamMemberships=") + QString::number(teams.size()) + QStringLiteral(" supporterOf=") +
               QString::number(session.supporterOf.size()));

    if (session.hasOwnWorkspace) {
        if (!session.isOwnWorkspaceOnboarded()) {
            // A walk under way (the app restarted mid-walk) resumes where the service has it.
            const bool resume = co_await walkUnderWay();
            RoleBasedNavigation::setWalkUnderWay(resume);
            debugPrint(resume ? QStringLiteral("[PostAuthNav] Operator resuming the onboarding walk")
                              : QStringLiteral("[PostAuthNav] Operator needs onboarding"));
            go(resume ? QStringLiteral("/onboarding/walker") : QStringLiteral("/onboarding/welcome"));
            co_return;
        }
        if (!teams.isEmpty() && mounted() && team) {
            const auto last = co_await team->getLastLeaderId();
            if (const auto* m = findLeader(teams, last); m && mounted() && team) {
                debugPrint(QStringLiteral("[PostAuthNav] Operator restoring team context: ") + m->leaderName);
                co_await team->setCurrentTeam(m->leaderId, *m);
            }
            if (mounted() && team)
                team->setAvailableTeams(teams);
        }
        debugPrint(QStringLiteral("[PostAuthNav] Operator going to dashboard"));
        go(QStringLiteral("/dashboard"));
        co_return;
    }

    if (teams.size() == 1) {
        const auto m = teams.first();
        debugPrint(QStringLiteral("[PostAuthNav] Setting team context for: ") + m.leaderName);
        if (!mounted())
            co_return;
        if (team)
            co_await team->setCurrentTeam(m.leaderId, m);
        go(QStringLiteral("/dashboard"));
        co_return;
    }

    if (teams.size() >= 2) {
        std::optional<QString> last;
        if (team)
            last = co_await team->getLastLeaderId();
        if (const auto* m = findLeader(teams, last); m && mounted() && team) {
            const auto chosen = *m;
            debugPrint(QStringLiteral("[PostAuthNav] Restoring last team: ") + chosen.leaderName);
            co_await team->setCurrentTeam(chosen.leaderId, chosen);
            go(QStringLiteral("/dashboard"));
            co_return;
        }
        debugPrint(QStringLiteral("[PostAuthNav] Showing team selector"));
        go(QStringLiteral("/team-selector"));
        co_return;
    }

    if (!session.supporterOf.isEmpty()) {
        debugPrint(QStringLiteral("[PostAuthNav] Supporter going to supporter-home"));
        go(QStringLiteral("/supporter-home"));
        co_return;
    }
    debugPrint(QStringLiteral("[PostAuthNav] No capacity yet, going to onboarding"));
    go(QStringLiteral("/onboarding/welcome"));
}

QCoro::Task<bool> PostAuthNavigation::walkUnderWay()
{
    if (walkProbe) {
        auto probe = walkProbe();
        co_return co_await std::move(probe);
    }
    try {
        OnboardingWalkerApi api;
        auto reading = api.getState(true);
        const WalkerState state = co_await std::move(reading);
        if (state.progress.completed <= 0 || !state.currentSubstep)
            co_return false;
        // The welcome page answers a step of the walk by itself: closed before the persona was
        // picked, the app would resume past the pick and never ask it. Without a persona on this
        // device the walk starts at the welcome page again.
        VerticalOnboardingService store;
        auto loading = store.loadState();
        const VerticalOnboardingState device = co_await std::move(loading);
        co_return !device.selections.value(QStringLiteral("role")).isEmpty();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[PostAuthNav] Walker state unread, starting at the welcome page: ") +
                   QString::fromUtf8(e.what()));
    }
    co_return false;
}

QCoro::Task<void> PostAuthNavigation::prepareSignedInStart()
{
    const auto session = SessionAccess::sessionContext();
    const int confirmed = g_confirmations;
    startHome.reset();
    _startPageAnswered = false;
    bool underWay = false;
    // An offline start does not wait on the service: it opens the onboarding's start as before.
    if (session && session->hasOwnWorkspace && !session->isOwnWorkspaceOnboarded() && !SessionAccess::isOffline())
        underWay = co_await walkUnderWay();
    // A confirmation begun meanwhile decides the walk from the fresh context: this start's answer
    // about the kept one is stale. The first route still opens on the home as it stands, and a
    // confirmation still reading the walk compares its answer with that home.
    if (confirmed == g_confirmations) {
        if (underWay)
            debugPrint(QStringLiteral("[PostAuthNav] Operator resuming the onboarding walk at start"));
        RoleBasedNavigation::setWalkUnderWay(underWay);
    }
    startHome = RoleBasedNavigation::getHomeRouteSync();
}

QCoro::Task<void> PostAuthNavigation::followConfirmedSession(Navigate navigate, std::function<QString()> currentPath,
                                                             Navigate afresh)
{
    const int confirmation = ++g_confirmations;
    const auto fresh = SessionAccess::sessionContext();
    if (!fresh)
        co_return;
    // The team acted for came back from the kept context: it acts with the rights the service
    // gives now. A membership gone since the last run ends it (requests already go out for the
    // own account), and the start goes where a sign-in with no team chosen goes. What the start
    // read and kept while acting for it (the cached lists, the menus' counts, the dashboard's
    // layout, the composer's drafts) is the ended team's, as on a switch away from it; the page
    // the start showed was made for it too, so the start's route makes its page again.
    QPointer<TeamContextViewModel> team = TeamContextViewModel::appWide();
    const QString ended = team ? team->currentLeaderIdText() : QString();
    if (team && !team->followConfirmedSession(*fresh)) {
        startHome.reset();
        co_await TeamSwitch::flushTeamCaches();
        TeamSwitch::renewTeamViews(ended, QString());
        co_await handlePostAuth(nullptr, *fresh, team, afresh ? std::move(afresh) : std::move(navigate));
        co_return;
    }
    bool underWay = false;
    if (fresh->hasOwnWorkspace && !fresh->isOwnWorkspaceOnboarded())
        underWay = co_await walkUnderWay();
    // A later confirmation (or a sign-in's own routing) has the last word.
    if (confirmation != g_confirmations || !SessionAccess::sessionContext())
        co_return;
    RoleBasedNavigation::setWalkUnderWay(underWay);
    const auto before = std::exchange(startHome, std::nullopt);
    if (!before || !currentPath)
        co_return;
    const QString after = RoleBasedNavigation::getHomeRouteSync();
    if (const auto target = rerouteAfterConfirmation(*before, after, currentPath(), std::exchange(_startPageAnswered, false))) {
        debugPrint(QStringLiteral("[PostAuthNav] The confirmed session has another home: ") + *target);
        if (navigate)
            navigate(*target);
    }
}

std::optional<QString> PostAuthNavigation::rerouteAfterConfirmation(const QString& startHome, const QString& freshHome,
                                                                    const QString& currentPath, bool answered)
{
    if (startHome.isEmpty() || freshHome.isEmpty() || currentPath.isEmpty())
        return std::nullopt;
    const auto breakpointHome = [](const QString& p) {
        return p == QLatin1String("/dashboard") || p == QLatin1String("/unified-home");
    };
    const auto same = [&](const QString& a, const QString& b) { return a == b || (breakpointHome(a) && breakpointHome(b)); };
    if (same(startHome, freshHome))
        return std::nullopt;
    if (same(currentPath, startHome) && !answered)
        return freshHome;
    const auto onboarding = [](const QString& p) { return p.startsWith(QLatin1String("/onboarding/")); };
    if (onboarding(startHome) && !onboarding(freshHome) && onboarding(currentPath))
        return freshHome;
    return std::nullopt;
}

QCoro::Task<void> PostAuthNavigation::handlePostAuth(QPointer<QObject> view, SessionContext session)
{
    const Navigate go = [](const QString& path) {
        if (auto* router = AppScope::instance().router())
            router->go(path);
    };
    co_await handlePostAuth(view, std::move(session), AppScope::instance().teamContext(), go);
}

#include "core/team_switch.h"

#include "services/data_cache.h"

#include "core/app_router.h"
#include "utils/debug_print.h"
#include "services/menu_counts_bus.h"
#include "services/preferences.h"
#include "services/service_locator.h"
#include "services/session_access.h"
#include "services/widget_orchestrator.h"
#include "state/app_scope.h"
#include "state/page_back_guard.h"
#include "state/floating_composer_session.h"
#include "core/role_based_navigation.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

namespace {
std::function<qint64()> g_guardClock;
std::optional<qint64> g_guardSince;
int g_generation = 0;
std::weak_ptr<TeamSwitchRace> g_race;

qint64 guardNow()
{
    if (g_guardClock)
        return g_guardClock();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

bool guardActive() { return g_guardSince && guardNow() - *g_guardSince < TeamSwitch::guardMs(); }

bool startSwitch(const QString& location, const QVariant& extra, const TeamSwitch::Navigate& navigate)
{
    if (guardActive())
        return false;
    // The window runs from the request, whether or not the navigation throws.
    g_guardSince = guardNow();
    if (navigate)
        navigate(location, extra);
    else
        TeamSwitch::routerGo(location, extra);
    return true;
}

QString encodedTarget(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace

void TeamSwitch::setGuardClockForTesting(std::function<qint64()> nowMs)
{
    g_guardClock = std::move(nowMs);
    g_guardSince.reset();
}
bool TeamSwitch::expireLimitForTesting()
{
    const auto race = g_race.lock();
    if (!race || race->outcome != TeamSwitchRace::Outcome::pending)
        return false;
    race->finish(TeamSwitchRace::Outcome::timedOut);
    return true;
}
bool TeamSwitch::guardSet() { return guardActive(); }
int TeamSwitch::currentGeneration() { return g_generation; }
int TeamSwitch::beginAttempt() { return ++g_generation; }
void TeamSwitch::invalidateAttempts() { ++g_generation; }

void TeamSwitch::routerGo(const QString& location, const QVariant& extra)
{
    if (auto* router = AppScope::instance().router())
        router->go(location, extra);
    else if (auto* current = AppRouter::current())
        current->go(location, extra);
}

bool TeamSwitch::switchToTeam(const SessionTeamMembership& membership, const Navigate& navigate)
{
    return startSwitch(QStringLiteral("/switching?target=") + encodedTarget(membership.leaderName),
                       QVariant::fromValue(membership), navigate);
}

bool TeamSwitch::switchToPersonal(const Navigate& navigate)
{
    return startSwitch(QStringLiteral("/switching?target=") + encodedTarget(QStringLiteral("your account")), QVariant(),
                       navigate);
}

namespace {
// The menus' badges count one team's records: after a move to another (or back), they are read
// again for the one now shown, and a reply for the other still on its way is dropped.
void readMenuCountsAgain()
{
    MenuCountsBus::instance().clear();
    MenuCountsBus::instance().refresh();
}
}  // namespace

QCoro::Task<void> TeamSwitch::flushTeamCaches()
{
    // Through the cache itself, so a cache write still in flight from the old team is dropped.
    co_await DataCache::clearAll();
    try {
        if (ServiceLocator::instance().hasWidgetOrchestrator())
            co_await ServiceLocator::instance().widgetOrchestrator().resetForTeamSwitch();
    } catch (...) {
    }
    ServiceLocator::instance().resetForTeamSwitch();
    readMenuCountsAgain();
}

bool TeamSwitch::renewTeamViews(const QString& fromLeader, const QString& toLeader)
{
    if (auto* dashboard = AppScope::instance().dashboardConfig())
        dashboard->reset();
    // The documents brought into the left team's conversations are that team's: none of them may
    // show as a chip in the next team's view of a conversation.
    if (auto* panel = AppScope::instance().artifactPanel())
        panel->forgetAccount();
    // What was typed and not sent was typed for the team left: sent after the switch, it would
    // go out in the new leader's name. It is put aside for that team, and the new team's own
    // drafts come back.
    auto* composer = AppScope::instance().composer();
    if (!composer)
        return false;
    composer->switchAccount(fromLeader, toLeader);
    return true;
}

// ---- TeamSwitchingViewModel ----

struct TeamSwitchingViewModel::Switch {
    QPointer<TeamContextViewModel> team;
    TeamSwitch::Navigate navigate;
    // The team moved to, as the newest attempt took it.
    std::optional<SessionTeamMembership> membership;
    // Snapshot taken when the page starts.
    std::optional<QString> prevLeaderId;
    std::optional<SessionTeamMembership> prevMembership;
    std::optional<SessionContext> prevSession;
    // The composer's drafts were put aside for the team left (undone by a revert).
    bool draftsMoved = false;
    // What the page says of the last attempt that was given up (empty while one runs or after
    // one that went through).
    QString error;
};

TeamSwitchingViewModel::TeamSwitchingViewModel(QObject* parent) : QObject(parent), _switch(std::make_shared<Switch>())
{
    _backGuard = new PageBackGuard([] {}, this);
}

QString TeamSwitchingViewModel::errorText() const { return _switch->error; }

void TeamSwitchingViewModel::setTarget(const QString& target)
{
    if (_target == target)
        return;
    _target = target;
    emit changed();
}

QVariant TeamSwitchingViewModel::membershipVariant() const
{
    return _membership ? QVariant::fromValue(*_membership) : QVariant();
}

void TeamSwitchingViewModel::setMembershipVariant(const QVariant& v)
{
    if (v.canConvert<SessionTeamMembership>() && v.metaType() == QMetaType::fromType<SessionTeamMembership>())
        setMembership(v.value<SessionTeamMembership>());
    else
        setMembership(std::nullopt);
}

void TeamSwitchingViewModel::setMembership(std::optional<SessionTeamMembership> m)
{
    _membership = std::move(m);
    emit changed();
}

void TeamSwitchingViewModel::setTeamContext(TeamContextViewModel* team) { _switch->team = team; }

void TeamSwitchingViewModel::setNavigate(TeamSwitch::Navigate navigate) { _switch->navigate = std::move(navigate); }

QString TeamSwitchingViewModel::stayLabel() const
{
    return _switch->prevMembership ? QStringLiteral("Stay on ") + _switch->prevMembership->leaderName
                                   : QStringLiteral("Stay on your account");
}

void TeamSwitchingViewModel::navigate(const Switch& state, const QString& location)
{
    if (state.navigate)
        state.navigate(location, QVariant());
    else
        TeamSwitch::routerGo(location, QVariant());
}

void TeamSwitchingViewModel::start()
{
    if (_started)
        return;
    takeSnapshot();
    attempt();
}

QCoro::Task<void> TeamSwitchingViewModel::attemptAfterStartForTesting()
{
    takeSnapshot();
    co_await attempt();
}

void TeamSwitchingViewModel::takeSnapshot()
{
    _started = true;
    Switch& s = *_switch;
    if (!s.team)
        s.team = AppScope::instance().teamContext();
    if (s.team) {
        s.prevLeaderId = s.team->currentLeaderId();
        s.prevMembership = s.team->currentTeam();
    }
    s.prevSession = SessionAccess::sessionContext();
    emit changed();
}

void TeamSwitchingViewModel::retry()
{
    _switch->error.clear();
    emit changed();
    attempt();
}

void TeamSwitchingViewModel::stay()
{
    navigate(*_switch, RoleBasedNavigation::getHomeRouteSync(_switch->team, SessionAccess::sessionContext(),
                                                             RoleBasedNavigation::isExpanded()));
}

QCoro::Task<void> TeamSwitchingViewModel::attempt()
{
    _switch->membership = _membership;
    auto task = runAttempt(_switch, this);
    co_await std::move(task);
}

QCoro::Task<void> TeamSwitchingViewModel::runAttempt(std::shared_ptr<Switch> state, QPointer<TeamSwitchingViewModel> page)
{
    const int generation = TeamSwitch::beginAttempt();
    if (page)
        page->_backGuard->setActive(true);
    auto race = std::make_shared<TeamSwitchRace>();
    g_race = race;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, race.get(), [race] { race->finish(TeamSwitchRace::Outcome::timedOut); });
    limit.start(TeamSwitch::limitMs());

    // The steps run on their own; they report into the race and stop at their next step once
    // their generation is no longer the newest.
    [](std::shared_ptr<Switch> state, int generation, std::shared_ptr<TeamSwitchRace> race) -> QCoro::Task<void> {
        try {
            co_await runSteps(state, generation);
            race->finish(TeamSwitchRace::Outcome::done);
        } catch (const std::exception& e) {
            race->finish(TeamSwitchRace::Outcome::failed, QString::fromUtf8(e.what()));
        } catch (...) {
            race->finish(TeamSwitchRace::Outcome::failed, QStringLiteral("unknown error"));
        }
    }(state, generation, race);

    if (race->outcome == TeamSwitchRace::Outcome::pending)
        co_await qCoro(race.get(), &TeamSwitchRace::settled);
    limit.stop();
    if (generation != TeamSwitch::currentGeneration())
        co_return;  // a newer attempt owns the switch (and the back guard) now
    if (race->outcome == TeamSwitchRace::Outcome::done) {
        if (page)
            page->_backGuard->setActive(false);
        co_return;
    }
    TeamSwitch::invalidateAttempts();  // whatever the steps still do is dropped
    const bool timedOut = race->outcome == TeamSwitchRace::Outcome::timedOut;
    debugPrint(QStringLiteral("[TeamSwitchingPage] Switch failed: ") +
               (timedOut
                    ? QStringLiteral("TimeoutException after ") + QString::number(TeamSwitch::limitMs()) + QStringLiteral(" ms")
                    : race->error));
    co_await revert(state);
    state->error = timedOut ? timeoutMessage : failureMessage;
    if (!page)
        co_return;
    page->_backGuard->setActive(false);
    emit page->changed();
}

QCoro::Task<void> TeamSwitchingViewModel::revert(std::shared_ptr<Switch> state)
{
    // The previous session goes back with the team: without it the home route would be "/login"
    // for a user who is still signed in.
    SessionAccess::setSessionContext(state->prevSession);
    // The drafts already put aside for the team left come back with it.
    if (state->draftsMoved) {
        state->draftsMoved = false;
        if (auto* composer = AppScope::instance().composer())
            composer->switchAccount(state->membership ? state->membership->leaderId : QString(),
                                    state->prevLeaderId.value_or(QString()));
    }
    const QPointer<TeamContextViewModel> team = state->team;
    if (!team)
        co_return;
    if (!state->prevMembership || !state->prevLeaderId)
        co_await team->clearAndNavigateToPersonal();
    else
        co_await team->setCurrentTeam(*state->prevLeaderId, *state->prevMembership);
    readMenuCountsAgain();
}

QCoro::Task<void> TeamSwitchingViewModel::runSteps(std::shared_ptr<Switch> state, int generation)
{
    const QPointer<TeamContextViewModel> team = state->team;
    const auto membership = state->membership;
    auto current = [generation] { return generation == TeamSwitch::currentGeneration(); };

    // 1. The team context; from here on requests carry the new leader's delegation headers.
    if (team) {
        if (membership)
            co_await team->setCurrentTeam(membership->leaderId, *membership);
        else
            co_await team->clearAndNavigateToPersonal();
    }
    if (!current())
        co_return;
    // 2, 3. A fresh session context for the new team.
    SessionAccess::clearSessionContext();
    const auto session = co_await SessionAccess::fetchSessionContext(3);
    if (!current()) {
        // Given up while the fetch ran: it must not leave the new team's session behind the revert.
        if (!state->error.isEmpty())
            SessionAccess::setSessionContext(state->prevSession);
        co_return;
    }
    if (!session)
        throw std::runtime_error("Session fetch returned null for new team context");
    // 4.
    co_await TeamSwitch::flushTeamCaches();
    if (!current())
        co_return;
    // 5.
    if (TeamSwitch::renewTeamViews(state->prevLeaderId.value_or(QString()), membership ? membership->leaderId : QString()))
        state->draftsMoved = true;
    // 6.
    if (team && !session->teamMemberships.isEmpty())
        team->setAvailableTeams(session->teamMemberships);
    if (current())
        navigate(*state, RoleBasedNavigation::getHomeRouteSync(team, session, RoleBasedNavigation::isExpanded()));
}

// ---- TeamSwitcher ----

namespace {
std::optional<SessionTeamMembership> findMembership(const QString& leaderId)
{
    if (const auto session = SessionAccess::sessionContext())
        if (const auto* m = session->membershipFor(leaderId))
            return *m;
    if (auto* team = AppScope::instance().teamContext(); team && team->availableTeams())
        for (const auto& m : *team->availableTeams())
            if (m.leaderId == leaderId)
                return m;
    return std::nullopt;
}
}  // namespace

bool TeamSwitcher::switchToTeam(const QString& leaderId)
{
    const auto m = findMembership(leaderId);
    if (!m)
        return false;
    return TeamSwitch::switchToTeam(*m);
}

bool TeamSwitcher::switchToPersonal() { return TeamSwitch::switchToPersonal(); }

QVariantList TeamSwitcher::memberships() const
{
    QVariantList out;
    QList<SessionTeamMembership> list;
    if (const auto session = SessionAccess::sessionContext())
        list = session->teamMemberships;
    else if (auto* team = AppScope::instance().teamContext(); team && team->availableTeams())
        list = *team->availableTeams();
    for (const auto& m : list)
        out << TeamContextViewModel::membershipToVariant(m);
    return out;
}

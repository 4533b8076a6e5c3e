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

// ---- TeamSwitchingViewModel ----

TeamSwitchingViewModel::TeamSwitchingViewModel(QObject* parent) : QObject(parent) {}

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

void TeamSwitchingViewModel::setTeamContext(TeamContextViewModel* team) { _team = team; }

QString TeamSwitchingViewModel::stayLabel() const
{
    return _prevMembership ? QStringLiteral("Stay on ") + _prevMembership->leaderName : QStringLiteral("Stay on your account");
}

void TeamSwitchingViewModel::navigate(const QString& location)
{
    if (_navigate)
        _navigate(location, QVariant());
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
    if (!_team)
        _team = AppScope::instance().teamContext();
    if (_team) {
        _prevLeaderId = _team->currentLeaderId();
        _prevMembership = _team->currentTeam();
    }
    _prevSession = SessionAccess::sessionContext();
    emit changed();
}

void TeamSwitchingViewModel::retry()
{
    _error.clear();
    emit changed();
    attempt();
}

void TeamSwitchingViewModel::stay()
{
    navigate(RoleBasedNavigation::getHomeRouteSync(_team, SessionAccess::sessionContext(), RoleBasedNavigation::isExpanded()));
}

QCoro::Task<void> TeamSwitchingViewModel::attempt()
{
    QPointer<TeamSwitchingViewModel> self(this);
    const int generation = TeamSwitch::beginAttempt();
    auto race = std::make_shared<TeamSwitchRace>();
    g_race = race;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, race.get(), [race] { race->finish(TeamSwitchRace::Outcome::timedOut); });
    limit.start(TeamSwitch::limitMs());

    // The steps run on their own; they report into the race and stop at their next step once
    // their generation is no longer the newest.
    [](TeamSwitchingViewModel* vm, int generation, std::shared_ptr<TeamSwitchRace> race) -> QCoro::Task<void> {
        try {
            co_await vm->runSteps(generation);
            race->finish(TeamSwitchRace::Outcome::done);
        } catch (const std::exception& e) {
            race->finish(TeamSwitchRace::Outcome::failed, QString::fromUtf8(e.what()));
        } catch (...) {
            race->finish(TeamSwitchRace::Outcome::failed, QStringLiteral("unknown error"));
        }
    }(this, generation, race);

    if (race->outcome == TeamSwitchRace::Outcome::pending)
        co_await qCoro(race.get(), &TeamSwitchRace::settled);
    limit.stop();
    if (race->outcome == TeamSwitchRace::Outcome::done)
        co_return;
    if (generation != TeamSwitch::currentGeneration())
        co_return;                     // a newer attempt owns the switch now
    TeamSwitch::invalidateAttempts();  // whatever the steps still do is dropped
    const bool timedOut = race->outcome == TeamSwitchRace::Outcome::timedOut;
    debugPrint(QStringLiteral("[TeamSwitchingPage] Switch failed: ") +
               (timedOut
                    ? QStringLiteral("TimeoutException after ") + QString::number(TeamSwitch::limitMs()) + QStringLiteral(" ms")
                    : race->error));
    if (!self)
        co_return;
    co_await revert();
    if (!self)
        co_return;
    _error = timedOut ? timeoutMessage : failureMessage;
    emit changed();
}

QCoro::Task<void> TeamSwitchingViewModel::revert()
{
    // The previous session goes back with the team: without it the home route would be "/login"
    // for a user who is still signed in.
    SessionAccess::setSessionContext(_prevSession);
    // The drafts already put aside for the team left come back with it.
    if (_draftsMoved) {
        _draftsMoved = false;
        if (auto* composer = AppScope::instance().composer())
            composer->switchAccount(_membership ? _membership->leaderId : QString(), _prevLeaderId.value_or(QString()));
    }
    if (!_team)
        co_return;
    if (!_prevMembership || !_prevLeaderId)
        co_await _team->clearAndNavigateToPersonal();
    else
        co_await _team->setCurrentTeam(*_prevLeaderId, *_prevMembership);
    readMenuCountsAgain();
}

QCoro::Task<void> TeamSwitchingViewModel::runSteps(int generation)
{
    QPointer<TeamSwitchingViewModel> self(this);
    QPointer<TeamContextViewModel> team = _team;
    const auto membership = _membership;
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
        if (self && !self->_error.isEmpty())
            SessionAccess::setSessionContext(self->_prevSession);
        co_return;
    }
    if (!session)
        throw std::runtime_error("Session fetch returned null for new team context");
    // 4.
    co_await TeamSwitch::flushTeamCaches();
    if (!current())
        co_return;
    // 5.
    if (!self)
        co_return;
    if (auto* dashboard = AppScope::instance().dashboardConfig())
        dashboard->reset();
    // What was typed and not sent was typed for the team left: sent after the switch, it would
    // go out in the new leader's name. It is put aside for that team, and the new team's own
    // drafts come back.
    if (auto* composer = AppScope::instance().composer()) {
        composer->switchAccount(_prevLeaderId.value_or(QString()), membership ? membership->leaderId : QString());
        _draftsMoved = true;
    }
    // 6.
    if (!self)
        co_return;
    if (team && !session->teamMemberships.isEmpty())
        team->setAvailableTeams(session->teamMemberships);
    if (self && current())
        self->navigate(RoleBasedNavigation::getHomeRouteSync(team, session, RoleBasedNavigation::isExpanded()));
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

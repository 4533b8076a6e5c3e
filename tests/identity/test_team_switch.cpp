#include "composer_thread.h"
#include "config/env_config.h"
#include "identity_fixtures.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth_service.h"
#include "state/app_scope.h"
#include "state/composer_capabilities.h"
#include "services/session_context_cache.h"
#include "held_answer.h"
#include "wait_for.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "services/vertical_onboarding_service.h"
#include "services/widget_cache_service.h"
#include "test_env.h"
#include "test_main.h"
#include "core/app_router.h"
#include "core/team_switch.h"
#include "services/sign_in_status.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <atomic>

namespace {
// A fetch that answers `result`, once `held` lets it (at once when `held` is none).
SessionAccess::Fetcher fetchAnswering(std::optional<SessionContext> result, apptest::HeldAnswer* held = nullptr)
{
    return [=](int) -> QCoro::Task<std::optional<SessionContext>> {
        if (held)
            co_await *held;
        co_return result;
    };
}

// Holds the preferences' disk writes until released (a disk that takes its time), and says
// whether one of them ran on the window's thread.
struct HeldDisk {
    QSemaphore gate;
    std::atomic<int> entered{0};
    std::atomic<bool> onWindowThread{false};
    QThread* window = QThread::currentThread();
    HeldDisk()
    {
        Preferences::setBeforeWriteHookForTesting([this] {
            if (QThread::currentThread() == window)
                onWindowThread = true;
            ++entered;
            gate.tryAcquire(1, 10000);  // a bound, so a write held on the window's thread still ends
        });
    }
    ~HeldDisk()
    {
        gate.release(1000);
        Preferences::instance().flush();
        Preferences::setBeforeWriteHookForTesting(nullptr);
    }
};

// An account's dashboard layout: one widget hidden.
class AccountLayoutService : public DashboardConfigService {
public:
    QCoro::Task<DashboardConfig> getConfig() override
    {
        DashboardConfig c;
        WidgetCustomization hidden;
        hidden.shapeId = QStringLiteral("digest");
        hidden.hidden = true;
        c.customizations << hidden;
        co_return c;
    }
};
}  // namespace

class TeamSwitchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    SessionContext before = idfix::session(idfix::twoTeams());
    SessionTeamMembership ana = before.teamMemberships[0];
    SessionTeamMembership ben = before.teamMemberships[1];
    qint64 guardNow = 0;
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        SessionAccess::setSessionContext(before);
        TeamSwitch::setGuardClockForTesting([this] { return guardNow; });
    }
    void cleanup()
    {
        SessionAccess::setFetcherForTesting(nullptr);
        SessionAccess::clearSessionContext();
        Preferences::setBeforeWriteHookForTesting(nullptr);
        TeamSwitch::setGuardClockForTesting(nullptr);
        guardNow = 0;
    }

    // The window is measured from the first request on the guard's clock; no event-loop turn runs
    // between the requests, so a request that waited behind a busy loop is judged by its time.
    void guardDropsRequestsWithinItsWindow_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("taken");
        QTest::newRow("at once") << qint64(0) << false;
        QTest::newRow("a double tap") << qint64(120) << false;
        QTest::newRow("just inside") << qint64(499) << false;
        QTest::newRow("at 500 ms") << qint64(500) << true;
        QTest::newRow("long after") << qint64(5000) << true;
    }
    void guardDropsRequestsWithinItsWindow()
    {
        QFETCH(qint64, after);
        QFETCH(bool, taken);
        QStringList navigated;
        auto nav = [&](const QString& location, const QVariant&) { navigated << location; };
        guardNow = 1000;
        QVERIFY(TeamSwitch::switchToTeam(ben, nav));
        guardNow += after;
        QCOMPARE(TeamSwitch::guardSet(), !taken);
        QCOMPARE(TeamSwitch::switchToPersonal(nav), taken);
        QStringList expected{QStringLiteral("/switching?target=Ben")};
        if (taken)
            expected << QStringLiteral("/switching?target=your%20account");
        QCOMPARE(navigated, expected);
        // A dropped request does not move the window: 500 ms after the first, a third is taken.
        guardNow = 1000 + qMax<qint64>(after, 500);
        if (!taken)
            QVERIFY(TeamSwitch::switchToPersonal(nav));
    }

    // A navigation that throws still starts the window, and the error reaches the caller.
    void failedNavigationStillGuards()
    {
        guardNow = 1000;
        bool threw = false;
        try {
            TeamSwitch::switchToTeam(ben, [](const QString&, const QVariant&) { throw std::runtime_error("no router"); });
        } catch (const std::runtime_error&) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(TeamSwitch::guardSet());
        QVERIFY(!TeamSwitch::switchToPersonal([](const QString&, const QVariant&) {}));
    }

    // Choosing the team writes "lastLeaderId" at once for every reader, while the disk takes its
    // time on the store's own thread: the window never waits for it.
    void settingTheTeamNeverWaitsForTheDisk()
    {
        auto& prefs = Preferences::instance();
        prefs.flush();
        const quint64 written = prefs.writesDoneForTesting();
        {
            HeldDisk disk;
            TeamContextViewModel team;
            apptest::waitForOrThrow(team.setCurrentTeam(ben.leaderId, ben));
            QCOMPARE(prefs.getString(TeamContextViewModel::lastLeaderIdKey), std::optional<QString>(ben.leaderId));
            QTRY_COMPARE_WITH_TIMEOUT(disk.entered.load(), 1, 10000);  // the write is under way, and held
            QCOMPARE(prefs.writesDoneForTesting(), written);           // ... and nobody waited for it
            apptest::waitForOrThrow(team.clearAndNavigateToPersonal());
            QVERIFY(!prefs.contains(TeamContextViewModel::lastLeaderIdKey));
            QCOMPARE(prefs.writesDoneForTesting(), written);
            QVERIFY(!disk.onWindowThread);
        }
        // Released, the file holds the last choice: no team.
        QVERIFY(!Preferences(prefs.filePath()).contains(TeamContextViewModel::lastLeaderIdKey));
    }

    void targetIsEncodedAndCarriesTheMembership()
    {
        QString location;
        QVariant extra;
        auto m = ben;
        m.leaderName = QStringLiteral("Ben & Co");
        QVERIFY(TeamSwitch::switchToTeam(m, [&](const QString& l, const QVariant& e) {
            location = l;
            extra = e;
        }));
        QCOMPARE(location, QStringLiteral("/switching?target=Ben%20%26%20Co"));
        QCOMPARE(extra.value<SessionTeamMembership>().leaderId, QStringLiteral("L2"));
        TeamSwitchingViewModel page;
        page.setMembershipVariant(extra);
        page.setTarget(QUrl::fromPercentEncoding("Ben%20%26%20Co"));
        QCOMPARE(page.workingText(), QStringLiteral("Switching to Ben & Co..."));
        TeamSwitchingViewModel bare;
        QCOMPARE(bare.target(), QStringLiteral("account"));
        QVERIFY(!bare.membershipVariant().isValid());
    }

    // The stored team comes back only when the session still holds it, and only a session that
    // lists its memberships can make the stored choice stale.
    void restoreKeepsOrDropsTheStoredTeam_data()
    {
        QTest::addColumn<QString>("session");  // "" = no session held
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");  // "" = none
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("delegated");  // the leader requests act for, "" = none
        QTest::newRow("held by the list") << idfix::twoTeams() << "L2"
                                          << "L2" << true << "L2";
        QTest::newRow("not in the list") << idfix::twoTeams() << "L9"
                                         << "" << false << "";
        QTest::newRow("empty list") << R"({"userId":"u","teamMemberships":[]})"
                                    << "L1"
                                    << "" << false << "";
        QTest::newRow("no list") << idfix::nothing() << "L1"
                                 << "" << true << "";
        QTest::newRow("no session") << ""
                                    << "L1"
                                    << "" << true << "";
    }
    void restoreKeepsOrDropsTheStoredTeam()
    {
        QFETCH(QString, session);
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(bool, kept);
        QFETCH(QString, delegated);
        if (session.isEmpty())
            SessionAccess::clearSessionContext();
        else
            SessionAccess::setSessionContext(idfix::session(session.toUtf8().constData()));
        auto& prefs = Preferences::instance();
        prefs.setString(TeamContextViewModel::lastLeaderIdKey, stored);
        TeamContextViewModel team;
        apptest::waitForOrThrow(team.restoreFromStorage());
        QCOMPARE(team.currentLeaderId().value_or(QString()), selected);
        QCOMPARE(prefs.getString(TeamContextViewModel::lastLeaderIdKey), kept ? std::optional<QString>(stored) : std::nullopt);
        // The HTTP client's delegation reads the same rule.
        if (session.isEmpty())
            return;
        prefs.setString(TeamContextViewModel::lastLeaderIdKey, stored);
        // So do the dashboard's cached widgets and the chosen scope: a choice the session cannot
        // back keeps the own account's, never the team's.
        QCOMPARE(WidgetCacheService::defaultOwnerKey().section(QLatin1Char('|'), 1), delegated);
        QCOMPARE(ScopeContextViewModel::_prefsKey(), delegated.isEmpty()
                                                         ? QStringLiteral("scope.currentSubjectId")
                                                         : QStringLiteral("scope.%1.currentSubjectId").arg(delegated));
        QCOMPARE(SessionAccess::delegatedLeaderId(*SessionAccess::sessionContext()).value_or(QString()), delegated);
        QCOMPARE(prefs.contains(TeamContextViewModel::lastLeaderIdKey), kept);
    }

    void successfulSwitchFlushesAndGoesHome()
    {
        auto& prefs = Preferences::instance();
        prefs.setString(QStringLiteral("user_data"), QStringLiteral("{}"));
        prefs.setString(QStringLiteral("tasks_data"), QStringLiteral("[]"));
        prefs.setInt(QStringLiteral("tasks_data_time"), 1);
        TeamContextViewModel team;
        apptest::waitForOrThrow(team.setCurrentTeam(ana.leaderId, ana));
        SessionContext after = before;
        after.userId = QStringLiteral("u-after");
        SessionAccess::setFetcherForTesting(fetchAnswering(after));

        // Words typed for the team left and not sent: one in the composer, one put aside for a thread.
        auto* composer = AppScope::instance().composer();
        composer->declareCapabilities(apptest::whatsappThread());
        composer->setDraft(QStringLiteral("THREAD DRAFT"));
        const QString threadTarget = composer->targetKey();
        composer->resetCapabilities();
        composer->setDraft(QStringLiteral("TEAM DRAFT"));

        // One switch to `to`, run to its end; where it went is added to `navigated`.
        QStringList navigated;
        const auto switchTo = [&](const SessionTeamMembership& to) {
            TeamSwitchingViewModel page;
            page.setTeamContext(&team);
            page.setMembership(to);
            const qsizetype went = navigated.size();
            page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
            page.start();
            QTRY_COMPARE_WITH_TIMEOUT(navigated.size(), went + 1, 10000);
            QVERIFY(!page.failed());
        };
        switchTo(ben);
        QCOMPARE(navigated, QStringList{QStringLiteral("/dashboard")});
        QCOMPARE(composer->draft(), QString());
        QCOMPARE(composer->draftFor(threadTarget), QString());
        QCOMPARE(prefs.getString(QStringLiteral("lastLeaderId")), std::optional<QString>(QStringLiteral("L2")));
        QCOMPARE(ScopeContextViewModel::_prefsKey(), QStringLiteral("scope.L2.currentSubjectId"));
        QVERIFY(!prefs.contains(QStringLiteral("tasks_data")));
        QVERIFY(!prefs.contains(QStringLiteral("tasks_data_time")));
        QVERIFY(prefs.contains(QStringLiteral("user_data")));
        QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u-after"));
        // The new team's context is kept for the next start, which shows it while offline.
        const auto kept = prefs.getString(AuthService::sessionContextKey);
        QVERIFY(kept);
        QCOMPARE(SessionContext::fromJson(Json::parse(kept->toUtf8()))->userId, QStringLiteral("u-after"));
        QCOMPARE(team.availableTeams()->size(), 2);

        // The words left behind were put aside for the team they were typed for: back on it they
        // come back, and the other team's draft waits for it in turn.
        composer->setDraft(QStringLiteral("BEN DRAFT"));
        switchTo(ana);
        QCOMPARE(team.currentLeaderIdText(), ana.leaderId);
        QCOMPARE(composer->draft(), QStringLiteral("TEAM DRAFT"));
        QCOMPARE(composer->draftFor(threadTarget), QStringLiteral("THREAD DRAFT"));
        switchTo(ben);
        QCOMPARE(composer->draft(), QStringLiteral("BEN DRAFT"));
        QCOMPARE(composer->draftFor(threadTarget), QString());
        // The account's end lets every team's drafts go.
        composer->forgetDrafts();
        switchTo(ana);
        QCOMPARE(composer->draft(), QString());
        QCOMPARE(composer->draftFor(threadTarget), QString());
    }

    void switchThatTimesOutRevertsTeamAndSession()
    {
        TeamContextViewModel team;
        apptest::waitForOrThrow(team.setCurrentTeam(ana.leaderId, ana));
        SessionContext late = before;
        late.userId = QStringLiteral("late");
        apptest::HeldAnswer held;
        SessionAccess::setFetcherForTesting(fetchAnswering(late, &held));

        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        QStringList navigated;
        page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
        bool attemptDone = false;
        // Named, so that its captures outlive the coroutine that reads them after its wait.
        const auto attemptThenMark = [&]() -> QCoro::Task<void> {
            co_await page.attemptAfterStartForTesting();
            attemptDone = true;
        };
        auto attempt = attemptThenMark();
        QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);  // the fetch is out
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L2"));
        QVERIFY(TeamSwitch::expireLimitForTesting());  // ... and the limit passes before it answers
        QTRY_VERIFY_WITH_TIMEOUT(attemptDone, 10000);
        QCOMPARE(page.errorText(), TeamSwitchingViewModel::timeoutMessage);
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L1"));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("lastLeaderId")), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(SessionAccess::sessionContext());
        QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u"));
        QCOMPARE(page.stayLabel(), QStringLiteral("Stay on Ana"));

        // The fetch answers late: its session and its navigation are dropped.
        held.release();
        QCOMPARE(held.answered(), 1);
        QVERIFY(navigated.isEmpty());
        QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u"));
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L1"));

        // Stay goes to the home of the restored session, not to the sign-in page.
        page.stay();
        QCOMPARE(navigated, QStringList{QStringLiteral("/dashboard")});
    }

    void switchWhoseFetchFailsRevertsToOwnAccount()
    {
        TeamContextViewModel team;  // own account
        SessionAccess::setFetcherForTesting(fetchAnswering(std::nullopt));
        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        QStringList navigated;
        page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
        apptest::waitForOrThrow(page.attemptAfterStartForTesting());
        QCOMPARE(page.errorText(), TeamSwitchingViewModel::failureMessage);
        QVERIFY(!team.hasCurrentTeam());
        QVERIFY(!Preferences::instance().contains(QStringLiteral("lastLeaderId")));
        QCOMPARE(page.stayLabel(), QStringLiteral("Stay on your account"));
        QVERIFY(SessionAccess::sessionContext());
        QVERIFY(navigated.isEmpty());

        // Try again, now with a server that answers when the test says.
        apptest::HeldAnswer held;
        SessionAccess::setFetcherForTesting(fetchAnswering(before, &held));
        page.retry();
        QVERIFY(!page.failed());
        QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);
        QVERIFY(!page.failed());  // still working while the fetch is out
        held.release();
        QTRY_COMPARE_WITH_TIMEOUT(navigated.size(), 1, 10000);
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L2"));
    }

    // A switch that fails at its last step, after the drafts were put aside for the team left, is
    // undone with them: back on that team, its words are in the composer again.
    void switchUndoneAtItsEndBringsTheDraftsBack()
    {
        TeamContextViewModel team;
        apptest::waitForOrThrow(team.setCurrentTeam(ana.leaderId, ana));
        SessionAccess::setFetcherForTesting(fetchAnswering(before));
        auto* composer = AppScope::instance().composer();
        composer->setDraft(QStringLiteral("ANA DRAFT"));
        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        page.setNavigate([](const QString&, const QVariant&) { throw std::runtime_error("the home page could not be built"); });
        apptest::waitForOrThrow(page.attemptAfterStartForTesting());
        QCOMPARE(page.errorText(), TeamSwitchingViewModel::failureMessage);
        QCOMPARE(team.currentLeaderIdText(), ana.leaderId);
        QCOMPARE(composer->draft(), QStringLiteral("ANA DRAFT"));
        composer->forgetDrafts();
    }

    // The documents brought into one team's conversations are that team's: after a switch that
    // goes through, no conversation shows a chip of them (the strips are told to read again), and
    // switching back does not bring them into view either. A switch that fails before it leaves
    // the team keeps them where they were.
    void switchForgetsTheTeamsBoundDocuments_data()
    {
        QTest::addColumn<bool>("sessionRead");
        QTest::newRow("the switch goes through") << true;
        QTest::newRow("the new session is not read") << false;
    }
    void switchForgetsTheTeamsBoundDocuments()
    {
        QFETCH(bool, sessionRead);
        TeamContextViewModel team;
        apptest::waitForOrThrow(team.setCurrentTeam(ana.leaderId, ana));
        auto* panel = AppScope::instance().artifactPanel();
        const auto forget = qScopeGuard([panel] { panel->forgetAccount(); });
        BoundArtifact plan;
        plan.artifactId = QStringLiteral("doc-ana-plan");
        plan.kind = QStringLiteral("markdown");
        plan.fileName = QStringLiteral("Ana plan.md");
        panel->bindToConversation(QStringLiteral("conv-ana"), plan);
        QSignalSpy boundChanged(panel, &ArtifactPanelController::boundChanged);
        SessionAccess::setFetcherForTesting(fetchAnswering(sessionRead ? std::optional<SessionContext>(before) : std::nullopt));

        const auto switchTo = [&](const SessionTeamMembership& to) {
            TeamSwitchingViewModel page;
            page.setTeamContext(&team);
            page.setMembership(to);
            page.setNavigate([](const QString&, const QVariant&) {});
            apptest::waitForOrThrow(page.attemptAfterStartForTesting());
            return !page.failed();
        };
        QCOMPARE(switchTo(ben), sessionRead);
        QCOMPARE(team.currentLeaderIdText(), sessionRead ? ben.leaderId : ana.leaderId);
        QCOMPARE(panel->boundFor(QStringLiteral("conv-ana")).isEmpty(), sessionRead);
        QCOMPARE(panel->boundList(QStringLiteral("conv-ana")).isEmpty(), sessionRead);
        QCOMPARE(boundChanged.size(), sessionRead ? 1 : 0);
        if (!sessionRead)
            return;
        QVERIFY(switchTo(ana));
        QVERIFY(panel->boundFor(QStringLiteral("conv-ana")).isEmpty());
    }

    // The switching page goes while the session is being read: the switch goes on without it. One
    // that goes through puts the team left's drafts aside and goes home; one that fails still puts
    // the team and the session back.
    void switchOutlivesItsPage_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("goes through") << true;
        QTest::newRow("fails") << false;
    }
    void switchOutlivesItsPage()
    {
        QFETCH(bool, answered);
        TeamContextViewModel team;
        apptest::waitForOrThrow(team.setCurrentTeam(ana.leaderId, ana));
        SessionContext after = before;
        after.userId = QStringLiteral("u-after");
        apptest::HeldAnswer held;
        SessionAccess::setFetcherForTesting(fetchAnswering(answered ? std::optional(after) : std::nullopt, &held));
        auto* composer = AppScope::instance().composer();
        composer->setDraft(QStringLiteral("ANA DRAFT"));
        const auto forget = qScopeGuard([composer] { composer->forgetDrafts(); });
        QStringList navigated;
        {
            TeamSwitchingViewModel page;
            page.setTeamContext(&team);
            page.setMembership(ben);
            page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
            page.start();
            QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);
            QCOMPARE(team.currentLeaderIdText(), ben.leaderId);
        }
        held.release();
        if (answered) {
            QTRY_COMPARE_WITH_TIMEOUT(navigated, QStringList{QStringLiteral("/dashboard")}, 10000);
            QCOMPARE(composer->draft(), QString());  // put aside for Ana, not sent in Ben's name
            QCOMPARE(team.currentLeaderIdText(), ben.leaderId);
            QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u-after"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(team.currentLeaderIdText(), ana.leaderId, 10000);
            QVERIFY(SessionAccess::sessionContext());
            QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u"));
            QCOMPARE(composer->draft(), QStringLiteral("ANA DRAFT"));
            QVERIFY(navigated.isEmpty());
        }
    }

    // Back (the mouse's back button) on the switching page does nothing while the switch runs:
    // it goes on to its end there. Once it failed, back leaves the page again.
    void backWaitsForTheSwitch()
    {
        const bool wasSignedIn = SignInStatus::instance().isAuthenticated();
        SignInStatus::instance().setAuthenticated(true);
        AppRouter::setHomeRouteProvider([](double) { return QStringLiteral("/tasks"); });
        QPointer<AppRouter> router = AppRouter::createRouter(this);
        AppScope::instance().setRouter(router);
        const auto restore = qScopeGuard([&] {
            AppScope::instance().setRouter(nullptr);
            delete router;
            AppRouter::setHomeRouteProvider({});
            SignInStatus::instance().setAuthenticated(wasSignedIn);
        });
        router->go(QStringLiteral("/switching?target=Ben"));
        QCOMPARE(router->path(), QStringLiteral("/switching"));
        TeamContextViewModel team;
        apptest::HeldAnswer held;
        SessionAccess::setFetcherForTesting(fetchAnswering(std::nullopt, &held));
        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        page.start();
        QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);
        router->back();
        QCOMPARE(router->path(), QStringLiteral("/switching"));
        held.release();
        QTRY_VERIFY_WITH_TIMEOUT(page.failed(), 10000);
        router->back();
        QCOMPARE(router->path(), QStringLiteral("/tasks"));
    }

    // Sign-out, and another account signing in, end the team context of the app's scope: the
    // leader acted for, its permissions, the memberships offered and the scope chosen under it
    // are forgotten, so the next account starts on its own account with no delegation; so are the
    // composer's drafts, shown and put aside, and the persona picked during onboarding (in memory
    // and on the device). The same account signing in again keeps them.
    void accountChangeEndsTheTeamContext_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("ends");
        QTest::newRow("sign-out") << "sign-out" << true;
        QTest::newRow("another account signs in") << "usr-demo" << true;
        QTest::newRow("the same account signs in again") << "usr-multi" << false;
    }
    void accountChangeEndsTheTeamContext()
    {
        QFETCH(QString, change);
        QFETCH(bool, ends);
        // The sign-out's call to the service goes to a closed port.
        EnvConfig::overrideLocalPortsForTesting(1, 1, 1, 1);
        auto& auth = AuthService::instance();
        const auto signIn = [&auth](const QString& id) {
            const ordered_json answer = {{"access_token", "token-" + id.toStdString()},
                                         {"user", {{"id", id.toStdString()}, {"email", id.toStdString() + "@example.test"}}}};
            apptest::waitForOrThrow(auth.completeSignIn(answer));
        };
        signIn(QStringLiteral("usr-multi"));
        auto* team = AppScope::instance().teamContext();
        auto* scope = AppScope::instance().scopeContext();
        team->setAvailableTeams(before.teamMemberships);
        apptest::waitForOrThrow(team->setCurrentTeam(ben.leaderId, ben));
        apptest::waitForOrThrow(scope->setCurrent(QStringLiteral("subject-1")));
        QVERIFY(team->hasCurrentTeam());
        // Words typed and not sent: one in the composer, one put aside for a thread.
        auto* composer = AppScope::instance().composer();
        const auto thread = apptest::whatsappThread();
        composer->declareCapabilities(thread);
        composer->setDraft(QStringLiteral("THREAD DRAFT"));
        const QString threadTarget = composer->targetKey();
        composer->resetCapabilities();
        composer->setDraft(QStringLiteral("OWNER DRAFT"));
        // The account's dashboard layout, read.
        auto layout = std::make_shared<AccountLayoutService>();
        auto* dashboard = AppScope::instance().dashboardConfig();
        dashboard->setService(layout);
        apptest::waitForOrThrow(dashboard->load(false));
        QVERIFY(dashboard->isLoaded());
        auto* onboarding = AppScope::instance().verticalOnboarding();
        apptest::waitForOrThrow(onboarding->select(QStringLiteral("role"), QStringLiteral("organizer")));

        if (change == QLatin1String("sign-out"))
            apptest::waitForOrThrow(auth.signOut(QStringLiteral("test")));
        else
            signIn(change);

        QCOMPARE(team->hasCurrentTeam(), !ends);
        QCOMPARE(team->currentLeaderIdText(), ends ? QString() : ben.leaderId);
        QCOMPARE(team->currentPermissions().has_value(), !ends);
        QCOMPARE(team->availableTeamsVariant().isEmpty(), ends);
        QCOMPARE(team->currentLeaderName(), ends ? QString() : ben.leaderName);
        QCOMPARE(scope->currentSubjectIdText(), ends ? QString() : QStringLiteral("subject-1"));
        QCOMPARE(composer->draft(), ends ? QString() : QStringLiteral("OWNER DRAFT"));
        QCOMPARE(composer->draftFor(threadTarget), ends ? QString() : QStringLiteral("THREAD DRAFT"));
        QCOMPARE(dashboard->customizations().isEmpty(), ends);
        QCOMPARE(dashboard->isLoaded(), !ends);
        QTRY_COMPARE(onboarding->roleId(), ends ? QString() : QStringLiteral("organizer"));
        QCOMPARE(Preferences::instance().contains(VerticalOnboardingService::storageKey), !ends);
        composer->forgetDrafts();
        dashboard->setService(std::make_shared<DashboardConfigService>());
        if (change == QLatin1String("sign-out")) {
            QVERIFY(!Preferences::instance().contains(TeamContextViewModel::lastLeaderIdKey));
            QVERIFY(!SessionContextCache::hasEntry());
        }
        apptest::waitForOrThrow(auth.signOut(QStringLiteral("test")));
        EnvConfig::clearLocalPortOverrides();
    }

    // A persona picked in an earlier start of the app, which this one has not read yet, is
    // forgotten by the sign-out too: the state made after it reads nothing.
    void signOutForgetsAPersonaStoredEarlier()
    {
        EnvConfig::overrideLocalPortsForTesting(1, 1, 1, 1);
        AppScope::instance().renew(AppScope::instance().generation() + 1);
        auto& auth = AuthService::instance();
        apptest::waitForOrThrow(auth.completeSignIn(ordered_json{
            {"access_token", "token-usr-multi"}, {"user", {{"id", "usr-multi"}, {"email", "usr-multi@example.test"}}}}));
        VerticalOnboardingState picked;
        picked.selections.insert(QStringLiteral("role"), QStringLiteral("organizer"));
        VerticalOnboardingService store;
        apptest::waitForOrThrow(store.saveState(picked));
        apptest::waitForOrThrow(auth.signOut(QStringLiteral("test")));
        QTRY_VERIFY(!Preferences::instance().contains(VerticalOnboardingService::storageKey));
        auto* onboarding = AppScope::instance().verticalOnboarding();
        QTRY_VERIFY(onboarding->hydrated());
        QCOMPARE(onboarding->roleId(), QString());
        EnvConfig::clearLocalPortOverrides();
    }
};

APP_TEST_CLASS(TeamSwitchTest)
#include "test_team_switch.moc"

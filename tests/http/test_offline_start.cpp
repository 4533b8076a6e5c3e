// A signed-in start against a service that is slow, down or refusing: the home comes from what the
// last run kept, the user is told once that the app is offline, the session is confirmed in the
// background once the service answers, and only a refusal leads to the sign-in page.
#include "wait_for.h"
#include "core/app_router.h"
#include "core/post_auth_navigation.h"
#include "local_service_fixture.h"
#include "pages/auth/auth_state.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/preferences.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "services/session_context_cache.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <memory>

namespace {
const QString kDemoOwnerEmail = QStringLiteral("demo@mendara.example");
const QString kDemoOwnerPassword = QStringLiteral("Nerio-Demo-2026");

int toastCount(const QString& title)
{
    int n = 0;
    for (const auto& t : ToastQueue::instance().history())
        if (t.title == title)
            ++n;
    return n;
}

int requestCount(LocalServiceFixture& service, const QString& path)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (Json::qstr(e["path"]) == path)
            ++n;
    return n;
}

}  // namespace

class OfflineStartTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QObject> context;
    std::unique_ptr<WidgetOrchestrator> orchestrator;
    QPointer<AppRouter> router;

    void pointAtService()
    {
        EnvConfig::overrideLocalPortsForTesting(service->apiPort(), service->authPort(), service->smPort(), service->aiPort());
    }

    // The last run: signed in, its session context fetched (and kept with the session).
    void signInAndQuit(const QString& email = kDemoOwnerEmail, const QString& password = kDemoOwnerPassword)
    {
        apptest::waitForOrThrow(AuthService::instance().signInWithEmail(email, password));
        QVERIFY(apptest::waitForOrThrow(AuthService::instance().fetchSessionContext()));
        QVERIFY(Preferences::instance().contains(AuthService::sessionContextKey));
        AuthService::instance().resetForTesting();
        SessionContextCache::clear();
    }
    // This run's start, as the start-up sequence does it.
    void start()
    {
        apptest::waitForOrThrow(AuthService::instance().initialize());
        authState().setAuthenticated(AuthService::instance().hasUser());
    }
    QString home() const { return router->resolve(QStringLiteral("/login")).location; }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        context = std::make_unique<QObject>();
        router = AppRouter::createRouter(context.get(), 1280);
        apptest::waitForOrThrow(DioClient::instance().init());
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        pointAtService();
        service->reset();
        AuthService::instance().resetForTesting();
        AuthService::instance().retryBaseDelayMs = 10;
        AuthService::instance().offlineRetryBaseMs = 50;
        AuthService::instance().sessionTimeoutMs = 1500;
        AuthService::instance().offlineNoticeAfterMs = 300;
        Preferences::instance().setBool(AuthService::migrationFlagKey, true);
        SessionContextCache::clear();
        DioClient::appContext = context.get();
        ToastQueue::instance().clearHistory();
        authState().setAuthenticated(false);
        // The home's modules, as the deferred start-up registers them.
        orchestrator = std::make_unique<WidgetOrchestrator>();
        apptest::waitForOrThrow(orchestrator->initialize());
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
    }
    void cleanup()
    {
        pointAtService();
        service->clearScripts();
        DioClient::appContext = nullptr;
        AuthService::instance().resetForTesting();
        AuthService::instance().sessionTimeoutMs = 10000;
        AuthService::instance().offlineNoticeAfterMs = 3000;
        ServiceLocator::instance().unregisterWidgetOrchestrator(orchestrator.get());
        orchestrator.reset();
        env.reset();
    }
    void cleanupTestCase()
    {
        EnvConfig::clearLocalPortOverrides();
        service.reset();
    }

    // The service out of reach at start: the home from the kept context, "offline" said once and
    // no failure toast per request, and the session confirmed once the service answers again.
    void unreachableServiceShowsTheKeptHome_data()
    {
        QTest::addColumn<bool>("hangs");  // else connections are refused
        QTest::addColumn<bool>("contextKept");
        QTest::newRow("connection refused") << false << true;
        QTest::newRow("accepts and never answers") << true << true;
        // A session from before contexts were kept: one attempt, then the home for the width.
        QTest::newRow("connection refused, no context kept") << false << false;
    }
    void unreachableServiceShowsTheKeptHome()
    {
        QFETCH(bool, hangs);
        QFETCH(bool, contextKept);
        signInAndQuit();
        const SessionContext kept = *SessionContext::fromJson(
            Json::parse(Preferences::instance().getString(AuthService::sessionContextKey)->toUtf8()));
        if (!contextKept)
            Preferences::instance().remove(AuthService::sessionContextKey);
        QVERIFY(!kept.teamMemberships.isEmpty());
        const QString leader = kept.teamMemberships.first().leaderId;
        Preferences::instance().setString(QStringLiteral("lastLeaderId"), leader);
        // An expired access token, so the start would refresh it first if it waited for the network
        // (a refresh to a hanging service would hold the confirmation for its two minutes).
        if (!hangs)
            env->put(QStringLiteral("token_expires_at"), QStringLiteral("1000"));
        if (hangs)
            service->script(ordered_json{{"path", "*"}, {"hang", true}, {"times", 0}});
        else
            EnvConfig::overrideLocalPortsForTesting(LocalServiceFixture::refusingPort(), LocalServiceFixture::refusingPort(),
                                                    LocalServiceFixture::refusingPort(), LocalServiceFixture::refusingPort());
        service->clearJournal();
        // The notice's wait ends when the case says, not when a busy machine lets 300 ms pass.
        if (hangs)
            AuthService::instance().offlineNoticeAfterMs = 600000;

        start();
        // The start did not wait for an answer: none of its requests has ended yet.
        if (hangs)
            QVERIFY(!AuthService::instance().isOffline());
        QVERIFY(AuthService::instance().hasUser());
        QVERIFY(SignInStatus::instance().isAuthenticated());
        QCOMPARE(AuthService::instance().sessionContext(), contextKept ? std::optional<SessionContext>(kept) : std::nullopt);
        QCOMPARE(home(), QStringLiteral("/dashboard"));
        // The team acted for comes back as the kept context holds it (none to match without one).
        static int scopeGeneration = 100;
        AppScope::instance().renew(++scopeGeneration);
        apptest::waitForOrThrow(AppScope::instance().restoreSelections());
        QCOMPARE(AppScope::instance().teamContext()->currentLeaderIdText(), contextKept ? leader : QString());
        // No answer within the notice's wait: the session counts as offline.
        if (hangs)
            QVERIFY(AuthService::instance().fireOfflineNoticeForTesting() || AuthService::instance().isOffline());
        QTRY_VERIFY_WITH_TIMEOUT(AuthService::instance().isOffline(), 10000);
        // More tries go unanswered; still signed in, and it was said once.
        if (hangs)
            QTRY_VERIFY_WITH_TIMEOUT(requestCount(*service, QStringLiteral("/auth/me")) >= 2, 15000);
        QCOMPARE(home(), QStringLiteral("/dashboard"));
        QVERIFY(SignInStatus::instance().isAuthenticated());
        QCOMPARE(toastCount(AuthService::offlineTitle), 1);
        QCOMPARE(toastCount(QStringLiteral("Unable to reach the server. Please try again later.")), 0);
        QCOMPARE(toastCount(QStringLiteral("Request timed out. Please try again.")), 0);
        // Nothing the start asked for has come: no subjects to act for yet.
        QVERIFY(AppScope::instance().scopeContext()->availableSubjects().isEmpty());

        // The service answers again: the session is confirmed with a fresh token and its plan.
        pointAtService();
        service->clearScripts();
        QTRY_VERIFY_WITH_TIMEOUT(!AuthService::instance().isOffline(), 15000);
        // What the start could not load follows: the subjects acted for and the home's modules.
        QTRY_VERIFY_WITH_TIMEOUT(!AppScope::instance().scopeContext()->availableSubjects().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(requestCount(*service, QStringLiteral("/dashboard/stream")) >= 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(AuthService::instance().subscriptionDetails().has_value(), 5000);
        QCOMPARE(AuthService::instance().sessionContext(), std::optional<SessionContext>(kept));
        if (!hangs)
            QVERIFY(env->secureStore->values.value(QStringLiteral("token_expires_at")) != QStringLiteral("1000"));
        QCOMPARE(home(), QStringLiteral("/dashboard"));
        QCOMPARE(toastCount(AuthService::offlineTitle), 1);
    }

    // The team acted for comes back at start as the kept context had it; once the service confirms
    // the session, it acts with the rights the service gives now, and a membership gone since the
    // last run ends it: the start goes where a sign-in with no team chosen goes (the own account,
    // or the team selector for a member of several teams).
    void confirmedSessionUpdatesTheTeamActedFor_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("leader");  // the team acted for in the last run
        QTest::addColumn<bool>("gone");       // else its rights have changed since
        QTest::addColumn<QString>("goesTo");
        QTest::newRow("rights changed") << kDemoOwnerEmail << kDemoOwnerPassword << "usr-mendara-leader2" << false
                                        << "/dashboard";
        QTest::newRow("membership gone, an owner")
            << kDemoOwnerEmail << kDemoOwnerPassword << "usr-mendara-gone" << true << "/dashboard";
        QTest::newRow("membership gone, a member of two teams") << "multi@mendara.example"
                                                                << "Nerio-Multi-2026"
                                                                << "usr-mendara-gone" << true << "/team-selector";
    }
    void confirmedSessionUpdatesTheTeamActedFor()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, leader);
        QFETCH(bool, gone);
        QFETCH(QString, goesTo);
        signInAndQuit(email, password);
        // What the last run kept: the team's rights as they were, or a team since left.
        auto& prefs = Preferences::instance();
        ordered_json kept = Json::parse(prefs.getString(AuthService::sessionContextKey)->toUtf8());
        auto& memberships = kept["teamMemberships"];
        QVERIFY(!memberships.empty());
        if (gone) {
            ordered_json left = memberships[0];
            left["leaderId"] = leader.toStdString();
            left["leaderName"] = "Gone Campaign";
            memberships.push_back(left);
        } else {
            for (auto& m : memberships)
                if (Json::qstr(m["leaderId"]) == leader)
                    for (auto it = m["permissions"].begin(); it != m["permissions"].end(); ++it)
                        if (it->is_boolean())
                            *it = !it->get<bool>();
        }
        prefs.setString(AuthService::sessionContextKey, QString::fromStdString(kept.dump()));
        prefs.setString(TeamContextViewModel::lastLeaderIdKey, leader);
        const auto keptContext = SessionContext::fromJson(kept);
        QVERIFY(keptContext && keptContext->membershipFor(leader));
        // The confirmation is held until the start has restored the team.
        service->script(ordered_json{{"method", "GET"}, {"path", "/auth/me"}, {"passThrough", true}, {"held", true}});
        QSignalSpy confirmed(&AuthService::instance(), &AuthService::sessionConfirmed);

        start();
        static int scopeGeneration = 200;
        AppScope::instance().renew(++scopeGeneration);
        AppScope::instance().setRouter(router);
        const auto unset = qScopeGuard([] { AppScope::instance().setRouter(nullptr); });
        apptest::waitForOrThrow(AppScope::instance().restoreSelections());
        apptest::waitForOrThrow(PostAuthNavigation::prepareSignedInStart());
        router->go(home());
        QCOMPARE(router->path(), QStringLiteral("/dashboard"));
        auto* team = AppScope::instance().teamContext();
        QCOMPARE(team->currentLeaderIdText(), leader);
        QCOMPARE(team->currentPermissions(), std::optional(keptContext->membershipFor(leader)->permissions));

        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);
        QCOMPARE(service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(confirmed.count(), 1, 10000);
        const auto fresh = AuthService::instance().sessionContext();
        QVERIFY(fresh);
        QTRY_COMPARE_WITH_TIMEOUT(router->path(), goesTo, 10000);
        QCOMPARE(team->availableTeams(), std::optional(fresh->teamMemberships));
        if (gone) {
            QVERIFY(!fresh->membershipFor(leader));
            QVERIFY(!team->hasCurrentTeam());
            QVERIFY(!team->currentPermissions());
            QVERIFY(!prefs.contains(TeamContextViewModel::lastLeaderIdKey));
        } else {
            QCOMPARE(team->currentLeaderIdText(), leader);
            QCOMPARE(team->currentTeam(), std::optional(*fresh->membershipFor(leader)));
            QCOMPARE(team->currentPermissions(), std::optional(fresh->membershipFor(leader)->permissions));
            QVERIFY(team->currentPermissions() != keptContext->membershipFor(leader)->permissions);
        }
    }

    // What the service answers about the stored tokens decides whether the start stays signed in.
    void startByTheServiceAnswer_data()
    {
        QTest::addColumn<bool>("accessValid");
        QTest::addColumn<bool>("refreshValid");
        QTest::addColumn<bool>("tokensStored");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("home");
        QTest::newRow("valid token") << true << true << true << true << "/dashboard";
        QTest::newRow("401, then refreshed") << false << true << true << true << "/dashboard";
        QTest::newRow("401 after a refused refresh") << false << false << true << false << "/login";
        QTest::newRow("no tokens stored") << true << true << false << false << "/login";
    }
    void startByTheServiceAnswer()
    {
        QFETCH(bool, accessValid);
        QFETCH(bool, refreshValid);
        QFETCH(bool, tokensStored);
        QFETCH(bool, signedIn);
        QFETCH(QString, home);
        signInAndQuit();
        if (!accessValid)
            env->put(QStringLiteral("access_token"), QStringLiteral("revoked-access"));
        if (!refreshValid)
            env->put(QStringLiteral("refresh_token"), QStringLiteral("revoked-refresh"));
        if (!tokensStored) {
            for (const char* key : {"access_token", "refresh_token", "token_expires_at"})
                apptest::waitForOrThrow(SecureStore::instance().remove(QString::fromLatin1(key)));
        }
        service->clearJournal();

        start();
        // A start with tokens shows the kept home at once, whatever the service says later.
        QCOMPARE(AuthService::instance().hasUser(), tokensStored);
        QTRY_COMPARE_WITH_TIMEOUT(SignInStatus::instance().isAuthenticated(), signedIn, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(this->home(), home, 10000);
        if (signedIn) {
            QTRY_VERIFY_WITH_TIMEOUT(AuthService::instance().subscriptionDetails().has_value(), 10000);
            QVERIFY(!AuthService::instance().isOffline());
            QVERIFY(Preferences::instance().contains(AuthService::sessionContextKey));
        } else {
            // Nothing of the refused session is restored on the next start (the sign-out ends
            // after the router has moved).
            QTRY_VERIFY_WITH_TIMEOUT(!Preferences::instance().contains(QStringLiteral("user_data")), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!Preferences::instance().contains(AuthService::sessionContextKey), 10000);
            QVERIFY(!AuthService::instance().sessionContext());
        }
        QCOMPARE(toastCount(AuthService::offlineTitle), 0);
    }
};

APP_TEST_CLASS(OfflineStartTest)
#include "test_offline_start.moc"

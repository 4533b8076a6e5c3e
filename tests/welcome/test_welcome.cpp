// The welcome page's view model: what the profile prefills and when "Continue" may run (tables),
// then against the local service over real sockets: the first read, a browser connection
// allowed, declined and cancelled (the browser faked), one connection at a time, the connections
// read again on coming back to the app (a failed read keeps what the page had), "Continue" with
// its body and its failure, and the introduction kept when the persona pick writes its own part
// of the same step; a restart part-way through the walk with the service down, whose welcome page
// keeps what the owner types there once the service is back.
#include "config/env_config.h"
#include "core/post_auth_navigation.h"
#include "core/role_based_navigation.h"
#include "services/preferences.h"
#include "services/session_context_cache.h"
#include "services/vertical_onboarding_service.h"
#include "settle_requests.h"
#include "fake_connection_browser.h"
#include "pages/onboarding_v2/onboarding_welcome_view_model.h"
#include "services/browser_connection_window.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_service.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QtTest>
#include <optional>

namespace {
using Prefill = OnboardingWelcomeViewModel::Prefill;

QVariantMap rowOf(OnboardingWelcomeViewModel& vm, const QString& id) { return vm.platforms()->record(id).toMap(); }
}  // namespace

class WelcomeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void prefill_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("any");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("returning");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("name and introduction that begins with it: the name once")
            << R"({"data":{"name":"Ana","introduction":"Ana - runs a farm"}})" << true << "Ana - runs a farm" << true << "";
        QTest::newRow("name and introduction")
            << R"({"data":{"name":" Ana ","introduction":" runs a farm "}})" << true << "Ana - runs a farm" << true << "";
        QTest::newRow("name alone: the prefix, not returning")
            << R"({"data":{"name":"Ana"}})" << true << "Ana - " << false << "Ana - ";
        QTest::newRow("introduction alone") << R"({"data":{"introduction":"I run a farm"}})" << true << "I run a farm" << true
                                            << "";
        QTest::newRow("neither") << R"({"data":{"email":"a@b.example"}})" << false << "" << false << "";
        QTest::newRow("blank values count as none")
            << R"({"data":{"name":"  ","introduction":" "}})" << false << "" << false << "";
        QTest::newRow("no data object: the body itself")
            << R"({"name":"Ana","data":"x"})" << true << "Ana - " << false << "Ana - ";
        QTest::newRow("values of another type are ignored")
            << R"({"data":{"name":3,"introduction":"Hello"}})" << true << "Hello" << true << "";
        QTest::newRow("not an object") << R"([1,2])" << false << "" << false << "";
    }
    void prefill()
    {
        QFETCH(QString, profile);
        QFETCH(bool, any);
        const auto got = OnboardingWelcomeViewModel::prefillFrom(ordered_json::parse(profile.toStdString()));
        QCOMPARE(got.has_value(), any);
        if (!got)
            return;
        QFETCH(QString, text);
        QFETCH(bool, returning);
        QFETCH(QString, prefix);
        QCOMPARE(got->text, text);
        QCOMPARE(got->returning, returning);
        QCOMPARE(got->namePrefix, prefix);
    }

    void continueRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("empty") << ""
                               << "" << 1 << false;
        QTest::newRow("blanks") << "  \n "
                                << "" << 1 << false;
        QTest::newRow("written") << "I run a farm"
                                 << "" << 1 << true;
        QTest::newRow("nothing selected") << "I run a farm"
                                          << "" << 0 << false;
        QTest::newRow("the prefix alone") << "Ana - "
                                          << "Ana - " << 1 << false;
        QTest::newRow("the prefix trimmed") << "Ana -"
                                            << "Ana - " << 1 << false;
        QTest::newRow("the prefix and blanks") << "Ana -   "
                                               << "Ana - " << 1 << false;
        QTest::newRow("something after the prefix") << "Ana - runs a farm"
                                                    << "Ana - " << 1 << true;
        QTest::newRow("prefix removed, other text") << "I farm"
                                                    << "Ana - " << 1 << true;
    }
    void continueRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(int, selected);
        QFETCH(bool, allowed);
        QCOMPARE(OnboardingWelcomeViewModel::continueAllowed(text, prefix, selected), allowed);
    }
};

class WelcomeServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;
    std::unique_ptr<FakeConnectionBrowser> browser;

    // A view model whose moves are recorded, after its first read.
    struct Page {
        OnboardingWelcomeViewModel vm;
        QStringList moves;
        Page()
        {
            vm.setNavigate([this](const QString& location) { moves << location; });
        }
    };
    void startPage(Page& page) { apptest::waitForOrThrow(page.vm.startTask()); }
    void removeConnection(const QString& provider)
    {
        QVERIFY(apptest::waitForOrThrow(OAuthConnectionService::disconnectProvider(provider)));
    }
    ordered_json introductionPuts()
    {
        ordered_json out = ordered_json::array();
        for (const auto& e : s.service->journal())
            if (e["path"] == "/onboarding/step/introduction" && e["method"] == "PUT")
                out.push_back(e["body"].is_string() ? ordered_json::parse(e["body"].get<std::string>()) : e["body"]);
        return out;
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init()
    {
        s.signInAfresh();
        UserService::clearUserCaches();
        browser = std::make_unique<FakeConnectionBrowser>(s.service.get());
        OAuthConnectionService::webAuthenticate = nullptr;
    }
    void cleanup() { browser.reset(); }
    void cleanupTestCase() { s.stop(); }

    // The demo owner has a name and no introduction, and LinkedIn connected.
    void firstRead()
    {
        Page page;
        QVERIFY(!page.vm.shown());
        startPage(page);
        QVERIFY(page.vm.shown());
        QCOMPARE(page.vm.introduction(), QStringLiteral("Avery Lindqvist - "));
        QCOMPARE(page.vm.namePrefix(), QStringLiteral("Avery Lindqvist - "));
        QVERIFY(!page.vm.returning());
        QCOMPARE(page.vm.title(), QStringLiteral("Hi. Let's get to know each other."));
        QVERIFY(!page.vm.canContinue());
        QCOMPARE(page.vm.selectedPlatforms(), (QStringList{"twitter", "linkedin"}));
        QCOMPARE(rowOf(page.vm, "linkedin").value("connected").toBool(), true);
        QCOMPARE(rowOf(page.vm, "twitter").value("connected").toBool(), false);
        QCOMPARE(rowOf(page.vm, "twitter").value("selected").toBool(), true);
        page.vm.setIntroduction(QStringLiteral("Avery Lindqvist - I run for council in Eastgate."));
        QVERIFY(page.vm.canContinue());
    }

    // A failed connections read is silent: the page shows, "twitter" chosen. A failed profile read
    // fails the first read instead of passing for a first visit: nothing is shown until it is read.
    void firstReadFails_data()
    {
        QTest::addColumn<bool>("profileFails");
        QTest::addColumn<bool>("connectionsFail");
        QTest::newRow("connections") << false << true;
        QTest::newRow("profile") << true << false;
        QTest::newRow("both") << true << true;
    }
    void firstReadFails()
    {
        QFETCH(bool, profileFails);
        QFETCH(bool, connectionsFail);
        if (profileFails)
            s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/user/profile"), 500,
                              ordered_json{{"message", "down"}});
        if (connectionsFail)
            s.service->script(QStringLiteral("auth"), QStringLiteral("GET"), QStringLiteral("/oauth/connections"), 500,
                              ordered_json{{"message", "down"}});
        Page page;
        QVERIFY(page.vm.loading());
        startPage(page);
        QVERIFY(!page.vm.loading());
        QCOMPARE(page.vm.shown(), !profileFails);
        QCOMPARE(page.vm.errorMessage(), profileFails ? OnboardingWelcomeViewModel::profileFailure : QString());
        QCOMPARE(page.vm.introduction(), profileFails ? QString() : QStringLiteral("Avery Lindqvist - "));
        QCOMPARE(page.vm.selectedPlatforms(), QStringList{"twitter"});
        if (!profileFails)
            return;
        // Read again once the service answers: the prefill comes.
        startPage(page);
        QVERIFY(page.vm.shown());
        QVERIFY(page.vm.errorMessage().isEmpty());
        QCOMPARE(page.vm.introduction(), QStringLiteral("Avery Lindqvist - "));
    }

    // The connected platform toggles, the last selected one stays; an unconnected one connects.
    void tapsAndConnections_data()
    {
        QTest::addColumn<QString>("decision");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("error");
        QTest::newRow("allowed") << "allow" << true << "";
        QTest::newRow("declined") << "decline" << false << OnboardingWelcomeViewModel::connectFailure;
        QTest::newRow("cancelled") << "cancel" << false << "";
    }
    void tapsAndConnections()
    {
        QFETCH(QString, decision);
        QFETCH(bool, connected);
        QFETCH(QString, error);
        Page page;
        startPage(page);
        // LinkedIn connected: it toggles, with twitter still selected.
        QVERIFY(apptest::waitForOrThrow(page.vm.connectTask(QStringLiteral("linkedin"))));
        QCOMPARE(page.vm.selectedPlatforms(), QStringList{"twitter"});
        QVERIFY(apptest::waitForOrThrow(page.vm.connectTask(QStringLiteral("linkedin"))));
        QCOMPARE(page.vm.selectedPlatforms(), (QStringList{"twitter", "linkedin"}));

        // Twitter: the browser sign-in. Meanwhile LinkedIn, no longer connected, starts none.
        removeConnection(QStringLiteral("linkedin"));
        QVERIFY(apptest::waitForOrThrow(page.vm.refreshTask()));
        QVERIFY(!rowOf(page.vm, "linkedin").value("connected").toBool());
        browser->decision = decision == QLatin1String("cancel") ? QStringLiteral("none") : decision;
        auto running = page.vm.connectTask(QStringLiteral("twitter"));
        QVERIFY(page.vm.platforms()->isBusy(QStringLiteral("twitter")));
        QVERIFY(!apptest::waitForOrThrow(page.vm.connectTask(QStringLiteral("linkedin"))));
        QVERIFY(!page.vm.platforms()->isBusy(QStringLiteral("linkedin")));
        if (decision == QLatin1String("cancel"))
            QTRY_VERIFY(BrowserConnectionWindow::instance().isPending());
        if (decision == QLatin1String("cancel"))
            BrowserConnectionWindow::instance().cancel();
        apptest::waitForOrThrow(std::move(running));
        QVERIFY(!page.vm.platforms()->isBusy(QStringLiteral("twitter")));
        QCOMPARE(rowOf(page.vm, "twitter").value("connected").toBool(), connected);
        QCOMPARE(rowOf(page.vm, "twitter").value("error").toString(), error);
        QCOMPARE(page.vm.selectedPlatforms().contains(QStringLiteral("twitter")), true);
        QCOMPARE(browser->opened.size(), 1);
    }

    // Back in the app after being away, the connections are read again; coming back without having
    // been away reads nothing; a failed read keeps the connected accounts the page had.
    void refreshOnResume()
    {
        Page page;
        startPage(page);
        s.service->clearJournal();
        page.vm.returnedToForeground();
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(int(s.service->journal().size()), 0);

        removeConnection(QStringLiteral("linkedin"));
        s.service->clearJournal();
        page.vm.leftForeground();
        page.vm.returnedToForeground();
        QTRY_VERIFY(!page.vm.loading());
        QTRY_COMPARE(rowOf(page.vm, "linkedin").value("connected").toBool(), false);
        // A refresh never removes a selection.
        QVERIFY(page.vm.selectedPlatforms().contains(QStringLiteral("linkedin")));
        QVERIFY(page.vm.shown());

        Page second;
        startPage(second);
        s.service->insertRecord(QStringLiteral("connected_accounts"),
                                ordered_json{{"provider", "linkedin"}, {"updatedAt", "2026-12-17T10:00:00.000Z"}},
                                QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        second.vm.leftForeground();
        second.vm.returnedToForeground();
        QTRY_COMPARE(rowOf(second.vm, "linkedin").value("connected").toBool(), true);
        s.service->script(QStringLiteral("auth"), QStringLiteral("GET"), QStringLiteral("/oauth/connections"), 500,
                          ordered_json{{"message", "down"}});
        second.vm.leftForeground();
        second.vm.returnedToForeground();
        QTRY_VERIFY_WITH_TIMEOUT(!second.vm.loading(), 10000);
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(rowOf(second.vm, "linkedin").value("connected").toBool(), true);
        QVERIFY(second.vm.errorMessage().isEmpty());
    }

    // "Continue": the step's body, then the persona pick; a failure says so and typing clears it.
    void continueStep()
    {
        Page page;
        startPage(page);
        page.vm.setIntroduction(QStringLiteral("  Avery Lindqvist - I run for council.  "));
        s.service->script(QStringLiteral("api"), QStringLiteral("PUT"), QStringLiteral("/onboarding/step/introduction"), 500,
                          ordered_json{{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(page.vm.continueTask()));
        QCOMPARE(page.vm.errorMessage(), OnboardingWelcomeViewModel::saveFailure);
        QVERIFY(page.moves.isEmpty());
        QVERIFY(!page.vm.busy());
        page.vm.setIntroduction(QStringLiteral("Avery Lindqvist - I run for council. "));
        QVERIFY(page.vm.errorMessage().isEmpty());

        s.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(page.vm.continueTask()));
        QCOMPARE(page.moves, QStringList{"/onboarding/persona-pick"});
        const ordered_json puts = introductionPuts();
        QCOMPARE(int(puts.size()), 1);
        QCOMPARE(QString::fromStdString(puts[0].dump()),
                 QStringLiteral(R"({"introduction":{"data":{"introduction":"Avery Lindqvist - I run for council.",)"
                                R"("onboardingPlatforms":["twitter","linkedin"]}},"introductionStatus":"COMPLETED"})"));
    }

    // The persona pick writes the same step with its own "data": the introduction stays, and a
    // second visit of the welcome page finds it.
    void introductionSurvivesThePersona()
    {
        Page page;
        startPage(page);
        page.vm.setIntroduction(QStringLiteral("Avery Lindqvist - I run for council."));
        QVERIFY(apptest::waitForOrThrow(page.vm.continueTask()));
        OnboardingWalkerApi api;
        apptest::waitForOrThrow(api.markIntroComplete(ordered_json{{"roleId", "founder"}, {"professionType", "FOUNDER"}}));
        const ordered_json states = s.service->records(QStringLiteral("onboarding_walk_states"), QStringLiteral("mendara"),
                                                       QStringLiteral("usr-mendara-owner"));
        QCOMPARE(int(states.size()), 1);
        const ordered_json data = states[0]["introduction"];
        QCOMPARE(QString::fromStdString(data.value("introduction", "")), QStringLiteral("Avery Lindqvist - I run for council."));
        QCOMPARE(QString::fromStdString(data["onboardingPlatforms"].dump()), QStringLiteral(R"(["twitter","linkedin"])"));
        QCOMPARE(QString::fromStdString(data.value("roleId", "")), QStringLiteral("founder"));

        // Back from the persona pick: the profile read anew, not the copy cached before the save.
        Page again;
        startPage(again);
        QVERIFY(again.vm.returning());
        QCOMPARE(again.vm.introduction(), QStringLiteral("Avery Lindqvist - I run for council."));
        QCOMPARE(again.vm.title(), QStringLiteral("Welcome back. Here's what I have so far."));
    }

    // The app restarted part-way through the walk while the service was down: the start opens the
    // welcome page from the kept session. Once the service is back, the page is read and the
    // confirmation of the session finds the walk under way: an owner who has not touched the page
    // goes on to the walker, one who has begun typing an update stays with it.
    void restartMidWalkWithTheServiceDown_data()
    {
        QTest::addColumn<QString>("typed");  // empty: nothing typed
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("nothing typed: on to the walker") << "" << QStringList{"/onboarding/walker"};
        QTest::newRow("an update typed: the page stays")
            << "Noor Castellane - I throw pots in Porto. We also run a small cafe." << QStringList{};
    }
    void restartMidWalkWithTheServiceDown()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, moves);
        auto& auth = AuthService::instance();
        auto pointAtService = [this] {
            EnvConfig::overrideLocalPortsForTesting(s.service->apiPort(), s.service->authPort(), s.service->smPort(),
                                                    s.service->aiPort());
        };
        auto restore = qScopeGuard([&] {
            pointAtService();
            s.service->clearScripts();
            auth.resetForTesting();
            auth.offlineRetryBaseMs = 2000;
            PostAuthNavigation::startHome.reset();
            RoleBasedNavigation::setWalkUnderWay(false);
        });
        // The last run: the new owner answered the welcome page and picked a persona, then quit.
        auth.resetForTesting();
        Preferences::instance().setBool(AuthService::migrationFlagKey, true);
        apptest::waitForOrThrow(auth.signInWithEmail(QStringLiteral("new@mendara.example"), QStringLiteral("Nerio-New-2026")));
        OnboardingWalkerApi api;
        apptest::waitForOrThrow(api.markIntroComplete(
            ordered_json{{"introduction", "Noor Castellane - I throw pots in Porto."}, {"onboardingPlatforms", {"twitter"}}}));
        apptest::waitForOrThrow(api.markIntroComplete(ordered_json{{"roleId", "founder"}, {"professionType", "FOUNDER"}}));
        Preferences::instance().setString(VerticalOnboardingService::storageKey,
                                          QStringLiteral(R"({"verticalId":"default","selections":{"role":"founder"}})"));
        QVERIFY(apptest::waitForOrThrow(auth.fetchSessionContext()));
        auth.resetForTesting();
        SessionContextCache::clear();
        UserService::clearUserCaches();

        // This run starts with the service stopped: the welcome page from the kept session.
        EnvConfig::overrideLocalPortsForTesting(LocalServiceFixture::refusingPort(), LocalServiceFixture::refusingPort(),
                                                LocalServiceFixture::refusingPort(), LocalServiceFixture::refusingPort());
        auth.offlineRetryBaseMs = 50;
        std::optional<QCoro::Task<void>> following;
        QStringList navigated;
        QObject receiver;
        connect(&auth, &AuthService::sessionConfirmed, &receiver, [&] {
            following.emplace(PostAuthNavigation::followConfirmedSession([&](const QString& p) { navigated << p; },
                                                                         [] { return QStringLiteral("/onboarding/welcome"); }));
        });
        apptest::waitForOrThrow(auth.initialize());
        QVERIFY(auth.hasUser());
        apptest::waitForOrThrow(PostAuthNavigation::prepareSignedInStart());
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(), QStringLiteral("/onboarding/welcome"));
        Page page;
        startPage(page);
        QCOMPARE(page.vm.errorMessage(), OnboardingWelcomeViewModel::profileFailure);
        QTRY_VERIFY_WITH_TIMEOUT(auth.isOffline(), 10000);

        // The service is back; the confirmation's answer waits until the owner has had the page.
        s.service->clearJournal();
        s.service->script(ordered_json{{"method", "GET"}, {"path", "/auth/me"}, {"held", true}});
        pointAtService();
        startPage(page);
        QVERIFY(page.vm.shown());
        QCOMPARE(page.vm.introduction(), QStringLiteral("Noor Castellane - I throw pots in Porto."));
        if (!typed.isEmpty())
            page.vm.setIntroduction(typed);
        QTRY_COMPARE_WITH_TIMEOUT(s.service->heldCount(), 1, 10000);
        s.service->releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(following.has_value(), 10000);
        apptest::waitForOrThrow(std::move(*following));
        QCOMPARE(navigated, moves);
        QVERIFY(RoleBasedNavigation::walkUnderWay());
        QCOMPARE(page.vm.introduction(), typed.isEmpty() ? QStringLiteral("Noor Castellane - I throw pots in Porto.") : typed);
    }
};

APP_TEST_CLASS(WelcomeRulesTest)
APP_TEST_CLASS(WelcomeServiceTest)
#include "test_welcome.moc"

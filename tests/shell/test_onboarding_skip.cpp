// The onboarding options against the local service: completing sends once however often it is
// chosen, and lands on the breakpoint home.
#include "core/app_router.h"
#include "pages/auth/auth_state.h"
#include "shell_fixtures.h"
#include "state/app_scope.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "theme/shell/onboarding_skip.h"

class OnboardingSkipTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    // Made in the first init() and kept for all tests, so the current path carries over from one
    // test to the next. The class owns it and deletes it at the end.
    AppRouter* router = nullptr;

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase()
    {
        // AppScope holds the same pointer, so it is cleared before the router is deleted and can't
        // be left dangling.
        AppScope::instance().setRouter(nullptr);
        delete router;
        service.reset();
    }
    void init()
    {
        QVERIFY(shellfix::signInAfresh(*service, env));
        authState().setAuthenticated(true);
        if (!router) {
            router = AppRouter::createRouter(nullptr);
            AppScope::instance().setRouter(router);
        }
        router->setWindowWidth(1440);
        service->clearJournal();
        // The failure test searches the toast history by title, so toasts from earlier tests must
        // be gone.
        ToastQueue::instance().clearHistory();
    }

    void dontShowTwiceCompletesOnce()
    {
        OnboardingSkip skip;
        skip.choose(QStringLiteral("dont_show"));
        // Busy is set before choose() returns. That is what lets the second choice, made while the
        // request is still running, be ignored, leaving one PUT.
        QVERIFY(skip.busy());
        skip.choose(QStringLiteral("dont_show"));
        QVERIFY(QTest::qWaitFor([&] { return router->path() == QLatin1String("/dashboard"); }, 10000));
        const auto puts = shellfix::requestsTo(*service, "/onboarding/complete", "PUT");
        QCOMPARE(puts.size(), 1);
        QVERIFY(puts.first()["body"]["reason"] == "user_skipped");
    }

    void failureReportsAndEnablesAgain()
    {
        service->script("api", "PUT", QStringLiteral("/onboarding/complete"), 500, ordered_json::parse(R"({"status":"error"})"));
        OnboardingSkip skip;
        skip.choose(QStringLiteral("finished"));
        // The failed request must end the busy state, or the options would stay disabled.
        QVERIFY(QTest::qWaitFor([&] { return !skip.busy(); }, 10000));
        bool toasted = false;
        for (const auto& t : ToastQueue::instance().history())
            toasted = toasted || t.title == QLatin1String("Could not update onboarding. Please try again.");
        QVERIFY(toasted);
    }

    void skipNowSendsNothing()
    {
        // Starts away from the dashboard, as the shared router may already be there and the check
        // below would then prove nothing. The path is compared without waiting because skipping
        // sends no request.
        router->go(QStringLiteral("/tasks"));
        OnboardingSkip skip;
        skip.choose(QStringLiteral("skip_now"));
        QCOMPARE(router->path(), QStringLiteral("/dashboard"));
        QVERIFY(shellfix::requestsTo(*service, "/onboarding/complete").isEmpty());
    }
};

APP_TEST_CLASS(OnboardingSkipTest)
#include "test_onboarding_skip.moc"

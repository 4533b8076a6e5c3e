// The sign-in page against the local service: the real page, the real authentication service and
// the real post-sign-in routing; only the window is offscreen.
#include "main/root_window.h"
#include "core/app_router.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "local_service_fixture.h"
#include "pages/auth/auth_page_services.h"
#include "pages/auth/auth_state.h"
#include "pages/auth/collect_email_view_model.h"
#include "pages/auth/forgot_password_view_model.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "root_window_shown.h"
#include "test_main.h"
#include "visual_tree.h"
#include "core/role_based_navigation.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Both suites' service: started once, with the app's HTTP client set up on it.
void startSignInService(std::unique_ptr<LocalServiceFixture>& service)
{
    // The fixture comes first, because the client set up below talks to it. The client is a
    // process-wide singleton, so the second suite to call this finds it initialized and skips the
    // wait.
    APP_START_LOCAL_SERVICE(service, "mendara");
    if (!DioClient::instance().isInitialized())
        apptest::waitForOrThrow(DioClient::instance().init());
}
// Before each case: a fresh home, the seeds again and the app's own sign-in services.
void freshSignInCase(LocalServiceFixture& service, std::unique_ptr<TestEnv>& env)
{
    // The new TestEnv is built before the assignment destroys an old one. Both cleanup() methods
    // empty env, so the two do not overlap between cases.
    env = std::make_unique<TestEnv>();
    // This is the fixture's own reset(), which brings back the seeds. The same spelling in
    // cleanupTestCase() acts on the unique_ptr and destroys the fixture.
    service.reset();
    AuthPageServices::setForTesting(std::nullopt);
}
}  // namespace

// Drives the root window with key and mouse events, then checks three places: the router's
// location, the shared auth state and the requests journalled by the service. One service lasts
// for the suite, while the environment, window and router are built anew in init() and taken down
// in cleanup().
class SignInServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RootWindow> app;  // the app's window, the root view in it
    // A QPointer turns null when its router is destroyed elsewhere, so the delete in cleanup()
    // then has nothing to do.
    QPointer<AppRouter> router;
    // Not owned here: init() has it filled by showRootWindow(), and it is meaningful until
    // cleanup() resets the app.
    QQuickWindow* window = nullptr;

    QQuickItem* find(const QString& name) { return apptest::findVisibleItem(window, name); }
    bool waitFor(const QString& name)
    {
        // The result of the wait is dropped on purpose of the next line: the final find() decides,
        // and a null pointer converts to false after ten seconds.
        QTest::qWaitFor([&] { return find(name) != nullptr; }, 10000);
        return find(name);
    }
    // Types both fields and clicks the button as a user would. It returns right after the click,
    // so callers must wait for the outcome themselves.
    void signIn(const QString& email, const QString& password)
    {
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        for (const auto& [field, text] :
             {std::pair{QStringLiteral("emailField"), email}, std::pair{QStringLiteral("passwordField"), password}}) {
            // keyClick() sends keys to the window, which passes them to the item with active
            // focus; without this the password would land in the e-mail field.
            find(field)->forceActiveFocus();
            // toLatin1() has no code for characters outside Latin-1, so credentials passed in here
            // must stay within that set.
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        }
        QQuickItem* button = find(QStringLiteral("signInButton"));
        // mouseClick() wants window coordinates. For a button of 200 by 40 at scene position (100,
        // 300), the centre (100, 20) maps to (200, 320).
        QTest::mouseClick(window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    }
    int signInRequests()
    {
        // Counts entries matching both target and method; a missing key reads as an empty string
        // and does not match. The expected count of 1 relies on the journal starting empty in each
        // case.
        int n = 0;
        for (const auto& entry : service->journal())
            if (entry.value("target", std::string()) == "/auth/login" && entry.value("method", std::string()) == "POST")
                ++n;
        return n;
    }

private slots:
    void initTestCase() { startSignInService(service); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        // The seeds and services are put back before the window is built, so the first page starts
        // on them.
        freshSignInCase(*service, env);
        showRootWindow(this, router, app, window);
    }
    void cleanup()
    {
        // Signing out comes first, while the environment and the service connection are still
        // there, and env is released last.
        apptest::waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        app.reset();
        delete router;
        // The session and auth state are shared by the whole process. Left as they are, the next
        // case would start already signed in.
        SessionAccess::clearSessionContext();
        authState().isSigningIn = false;
        authState().setAuthenticated(false);
        env.reset();
    }

    void demoAccountSignsInAndLandsOnItsHome()
    {
        signIn(QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026"));
        QTRY_VERIFY_WITH_TIMEOUT(authState().isAuthenticated(), 10000);
        // One click must give one login request, so a double submit or a silent retry fails here.
        QCOMPARE(signInRequests(), 1);
        // Leaving the sign-in page happens after the state turns authenticated, so this waits
        // separately instead of comparing at once.
        QTRY_VERIFY_WITH_TIMEOUT(router->location() != QLatin1String("/login"), 10000);
        const auto session = SessionAccess::sessionContext();
        QVERIFY(session.has_value());
        // The expected home is worked out from the live session by the app's own routing rule, so
        // no path is fixed here. The session was checked above because it is dereferenced here.
        QTRY_COMPARE_WITH_TIMEOUT(router->path(), RoleBasedNavigation::_homeForSession(*session, true), 5000);
        QVERIFY(!authState().isSigningIn);
    }

    void refusalsShowTheirTexts_data()
    {
        QTest::addColumn<int>("scripted");  // 0: the service's own answer to a wrong password
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << 0 << "Invalid email or password. Please check your credentials and try again.";
        QTest::newRow("429") << 429 << "Too many login attempts. Please wait and try again.";
        QTest::newRow("503") << 503 << "Service temporarily unavailable. Please try again later.";
    }
    void refusalsShowTheirTexts()
    {
        QFETCH(int, scripted);
        QFETCH(QString, message);
        // Set before the click, so the login request meets it. The scripted message differs from
        // the expected banner, which shows that the text is chosen by status and not copied from
        // the body.
        if (scripted)
            service->script(QStringLiteral("auth"), QStringLiteral("POST"), QStringLiteral("/auth/login"), scripted,
                            nlohmann::ordered_json{{"message", "scripted"}});
        // Scripted rows use the right password, so only the scripted status can refuse them; the
        // row with 0 needs a wrong one.
        signIn(QStringLiteral("demo@mendara.example"),
               scripted ? QStringLiteral("Nerio-Demo-2026") : QStringLiteral("wrong-password"));
        QVERIFY(waitFor(QStringLiteral("errorBannerText")));
        // The banner item can be visible before its text has settled, so the text gets its own
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("errorBannerText"))->property("text").toString(), message, 5000);
        QCOMPARE(signInRequests(), 1);
        QCOMPARE(router->location(), QStringLiteral("/login"));
        QVERIFY(!authState().isAuthenticated());
    }
};

// The code checks against the local service through the real authentication service: only a wrong
// or expired code is told as one; too many attempts, the service in trouble or out of reach are
// told as what they are.
class CodeCheckAnswersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    // Moves just the auth port: true points it at port 1, where a connection is expected to be
    // refused at once, and false restores the fixture's port. The other three stay the same.
    void outOfReach(bool unreachable)
    {
        EnvConfig::overrideLocalPortsForTesting(service->apiPort(), unreachable ? 1 : service->authPort(), service->smPort(),
                                                service->aiPort());
    }

private slots:
    void initTestCase() { startSignInService(service); }
    void cleanupTestCase() { service.reset(); }
    void init() { freshSignInCase(*service, env); }
    void cleanup()
    {
        // After an "unreachable" row the auth port is still 1, so it has to be restored before the
        // sign-out that uses the service.
        outOfReach(false);
        apptest::waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        authState().setAuthenticated(false);
        env.reset();
    }

    void codeCheckAnswers_data()
    {
        QTest::addColumn<QString>("step");    // "send reset code", "reset with code", "e-mail code"
        QTest::addColumn<QString>("answer");  // "wrong code" (the service's own), "429", "500", "unreachable"
        QTest::addColumn<QString>("error");
        const QString tooMany = QStringLiteral("Too many attempts. Please wait and try again.");
        const QString unreachable = QStringLiteral("An error occurred: Connection refused");
        QTest::newRow("reset: wrong code") << "reset with code"
                                           << "wrong code"
                                           << "Invalid or expired OTP. Please try again.";
        QTest::newRow("reset: 429") << "reset with code"
                                    << "429" << tooMany;
        QTest::newRow("reset: 500") << "reset with code"
                                    << "500"
                                    << "An error occurred: Bad response: status code 500";
        QTest::newRow("reset: unreachable") << "reset with code"
                                            << "unreachable" << unreachable;
        QTest::newRow("send reset code: 429") << "send reset code"
                                              << "429" << tooMany;
        QTest::newRow("send reset code: unreachable") << "send reset code"
                                                      << "unreachable" << unreachable;
        QTest::newRow("e-mail code: wrong code") << "e-mail code"
                                                 << "wrong code"
                                                 << "Invalid verification code. Please try again.";
        QTest::newRow("e-mail code: 429") << "e-mail code"
                                          << "429" << tooMany;
        QTest::newRow("e-mail code: 500") << "e-mail code"
                                          << "500"
                                          << "Verification failed. Please try again.";
        // The e-mail step gives one general text for a 500 and for a refused connection, where the
        // reset steps name the status or the socket error.
        QTest::newRow("e-mail code: unreachable") << "e-mail code"
                                                  << "unreachable"
                                                  << "Verification failed. Please try again.";
    }
    void codeCheckAnswers()
    {
        QFETCH(QString, step);
        QFETCH(QString, answer);
        // A step matching neither of the first two names falls through to the e-mail code's path,
        // so a new step needs its own branch here.
        const QString path = step == QLatin1String("send reset code")   ? QStringLiteral("/auth/reset-password/request")
                             : step == QLatin1String("reset with code") ? QStringLiteral("/auth/reset-password/verify")
                                                                        : QStringLiteral("/oauth/verify-otp");
        // Kept as a lambda so each branch can choose the moment it takes effect. "wrong code"
        // matches no branch, which leaves the service to give its own answer.
        const auto answerNext = [&] {
            if (answer == QLatin1String("429"))
                service->script(QStringLiteral("auth"), QStringLiteral("POST"), path, 429,
                                nlohmann::ordered_json{{"status", "error"},
                                                       {"error", "too_many_attempts"},
                                                       {"message", "Too many attempts. Please wait and try again."}});
            else if (answer == QLatin1String("500"))
                service->script(QStringLiteral("auth"), QStringLiteral("POST"), path, 500,
                                nlohmann::ordered_json{{"message", "scripted"}});
            else if (answer == QLatin1String("unreachable"))
                outOfReach(true);
        };
        QString error;
        bool movedOn = false;
        if (step == QLatin1String("e-mail code")) {
            CollectEmailViewModel vm;
            vm.setStateKey(QStringLiteral("state-1"));
            vm.setEmail(QStringLiteral("new.person@mendara.example"));
            // The code is requested while the service still answers normally; the check below
            // keeps a failed sending from passing as a failed code check.
            apptest::waitForOrThrow(vm._sendOTP());
            QVERIFY2(vm.codeSent(), qPrintable(vm.errorMessage()));
            vm.setCode(QStringLiteral("000000x"));
            // Only now may the service fail: an unreachable port set earlier would already have
            // stopped the sending.
            answerNext();
            apptest::waitForOrThrow(vm._verifyOTP());
            error = vm.errorMessage();
            movedOn = authState().isAuthenticated();
        } else {
            ForgotPasswordViewModel vm;
            vm.setEmail(QStringLiteral("demo@mendara.example"));
            vm.setCode(QStringLiteral("000000x"));
            vm.setNewPassword(QStringLiteral("Nerio-Fresh-2027"));
            // Both passwords match, so a mismatch cannot be what produces the error.
            vm.setConfirmPassword(QStringLiteral("Nerio-Fresh-2027"));
            answerNext();
            const bool sending = step == QLatin1String("send reset code");
            apptest::waitForOrThrow(sending ? vm._handlePasswordReset() : vm._handleResetPassword());
            error = vm.errorMessage();
            // Success looks different per step: a sent code when asking for one, a finished reset
            // otherwise. Either must stay false.
            movedOn = sending ? vm.codeSent() : vm.done();
        }
        QTEST(error, "error");
        QVERIFY(!movedOn);
    }
};

// Both classes carry Q_OBJECT in a .cpp, so the moc file has to be included after their
// definitions.
APP_TEST_CLASS(SignInServiceTest)
APP_TEST_CLASS(CodeCheckAnswersTest)
#include "test_sign_in_service.moc"

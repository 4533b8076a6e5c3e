/*
 * Runs the sign-in, collect-email, password and account-deletion view models against fake service
 * calls and checks the error text, flags and route they leave behind. A test that needs other
 * answers takes the default set of fakes, replaces single calls and installs the set with
 * AuthPageServices::setForTesting before it makes its view model. It then awaits the view model's
 * coroutine to the end, or holds the call open to test a second press. The auth state, the
 * installed fakes and the home route provider are shared by the whole process, so they are set up
 * and put back around the tests.
 */
#include "core/app_router.h"
#include "pages/auth/auth_page_services.h"
#include "pages/auth/auth_state.h"
#include "pages/account_deletion_page/account_deletion_view_model.h"
#include "pages/auth/collect_email_view_model.h"
#include "pages/auth/forgot_password_view_model.h"
#include "pages/auth/login_view_model.h"
#include "pages/auth/reset_password_view_model.h"
#include "services/dio_client.h"
#include "services/oauth_sign_in_service.h"
#include "held_answer.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

namespace {
// The status goes into the response and also into the exception's text. passwordCallAnswers relies
// on that text: a 500 must show as "An error occurred: status 500".
DioException httpFailure(int status, const QByteArray& body = {})
{
    DioResponse r;
    r.statusCode = status;
    r.body = body;
    return DioException(DioExceptionType::badResponse, QStringLiteral("status %1").arg(status), r);
}

// Fakes for every call; each test changes what it needs.
AuthPageServices fakes()
{
    // The defaults describe a user for whom sign-in, verification and reset succeed, with no
    // pending state key and an empty onboarding status. The set is returned by value, so a test
    // can change its copy freely, but the change has no effect until the copy is installed.
    AuthPageServices s;
    s.signInWithEmail = [](QString, QString) -> QCoro::Task<bool> { co_return true; };
    s.signInWithProvider = [](QString) -> QCoro::Task<bool> { co_return true; };
    s.pendingStateKey = [] { return QString(); };
    s.fetchSessionContext = []() -> QCoro::Task<bool> { co_return true; };
    // Stands in for the routing after a sign-in that has its session context. Landing on
    // "/unified-home" therefore shows that this call was made, while the tests without a context
    // end on "/dashboard" or "/onboarding". The router is looked up when the fake runs, so one has
    // to exist by then.
    s.handlePostAuth = [](QObject*) -> QCoro::Task<void> {
        AppRouter::current()->go(QStringLiteral("/unified-home"));
        co_return;
    };
    s.homeRoute = [](double) -> QCoro::Task<QString> { co_return QStringLiteral("/login"); };
    s.onboardingStatus = [] { return QString(); };
    s.guardOrProceed = [](QString) -> QCoro::Task<bool> { co_return true; };
    // The "verificationKey" entry is what lets the later verify step go ahead.
    // verifyWithoutKeyAsksNothing leaves it out to reach the refusal.
    s.initiateEmailVerification = [](QString, QString) -> QCoro::Task<std::optional<QVariantMap>> {
        co_return QVariantMap{{"success", true}, {"verificationKey", "vk1"}};
    };
    s.verifyOTPAndCreateAccount = [](QString, QString, QString) -> QCoro::Task<bool> { co_return true; };
    s.requestPasswordReset = [](QString) -> QCoro::Task<bool> { co_return true; };
    s.resetPassword = [](QString, QString, QString) -> QCoro::Task<bool> { co_return true; };
    s.requestAccountDeletion = []() -> QCoro::Task<void> { co_return; };
    s.revokeAppleToken = []() -> QCoro::Task<void> { co_return; };
    s.confirmAccountDeletion = [](QString) -> QCoro::Task<void> { co_return; };
    // Clearing the flag is part of the fake's job: the router's redirect reacts to the signed-out
    // state, and accountDeletion expects to end on "/login" because of it.
    s.signOut = [](QString) -> QCoro::Task<void> {
        authState().setAuthenticated(false);
        co_return;
    };
    s.currentUserEmail = [] { return QString(); };
    return s;
}
}  // namespace

// Qt Test fills a table from the slot with the "_data" suffix, then runs the slot of the same name
// once for each row, with init and cleanup around each run. Rows therefore do not inherit a route
// or a flag from one another.
class AuthViewModelTest : public QObject {
    Q_OBJECT
    TestEnv env;
    // The router is created without a parent, so this pointer is its only owner and has to delete
    // it.
    std::unique_ptr<AppRouter> router;
private slots:
    void init()
    {
        // The fakes and the home provider go in before the router is made, so both are in place
        // from its first navigation on.
        AuthPageServices::setForTesting(fakes());
        AppRouter::setHomeRouteProvider([](double) { return QStringLiteral("/login"); });  // no home known
        router.reset(AppRouter::createRouter(nullptr));
    }
    void cleanup()
    {
        // The router goes first, while the fakes and the provider it was created with are still
        // installed. After that the nullopt and the empty function lift the overrides.
        router.reset();
        AuthPageServices::setForTesting(std::nullopt);
        AppRouter::setHomeRouteProvider({});
        // These flags outlive the test. A failed QVERIFY or QCOMPARE returns from the test slot at
        // once, so resetting them here, rather than at the end of a test, keeps one failure from
        // spreading to the next case.
        authState().isSigningIn = false;
        authState().setAuthenticated(false);
    }

    void failureMessages_data()
    {
        // A status of 0 marks a failure without any response, where the exception type alone
        // decides the message. The type is stored as an int and cast back in the test.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const int bad = int(DioExceptionType::badResponse);
        QTest::newRow("401") << 401 << bad << QByteArray()
                             << "Invalid email or password. Please check your credentials and try again.";
        QTest::newRow("429") << 429 << bad << QByteArray() << "Too many login attempts. Please wait and try again.";
        QTest::newRow("503") << 503 << bad << QByteArray() << "Service temporarily unavailable. Please try again later.";
        QTest::newRow("500") << 500 << bad << QByteArray() << "Unable to connect to server. Please try again.";
        // The two 403 rows differ only in the "error" value of the body. A brand mismatch yields
        // an empty message, and any other 403 falls back to the general connection text.
        QTest::newRow("brand mismatch") << 403 << bad << QByteArray(R"({"error":"brand_mismatch"})") << "";
        QTest::newRow("other 403") << 403 << bad << QByteArray(R"({"error":"nope"})")
                                   << "Unable to connect to server. Please try again.";
        QTest::newRow("timeout") << 0 << int(DioExceptionType::receiveTimeout) << QByteArray()
                                 << "Connection timed out. Please check your internet connection and try again.";
        QTest::newRow("offline") << 0 << int(DioExceptionType::connectionError) << QByteArray()
                                 << "Network error. Please check your internet connection and try again.";
    }
    void failureMessages()
    {
        QFETCH(int, status);
        QFETCH(int, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Left empty for status 0, so the timeout and offline rows also cover an exception that
        // carries no response to read a status from.
        std::optional<DioResponse> response;
        if (status) {
            response = DioResponse{};
            response->statusCode = status;
            response->body = body;
        }
        const DioException e(DioExceptionType(type), QStringLiteral("x"), response);
        QCOMPARE(LoginViewModel::messageForFailure(e), message);
        // Text after the "Exception: " prefix is meant for the user and is shown trimmed:
        // "Exception: account locked " becomes "account locked".
        QCOMPARE(LoginViewModel::messageForFailure(std::runtime_error("Exception: account locked ")),
                 QStringLiteral("account locked"));
        // Without that prefix the text counts as internal, so "boom" is not shown and the general
        // sentence takes its place.
        QCOMPARE(LoginViewModel::messageForFailure(std::runtime_error("boom")),
                 QStringLiteral("Failed to sign in. Please try again."));
    }

    void signInButtonRules_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        // The password here is long enough at seven characters, so the missing "@" alone keeps the
        // button off.
        QTest::newRow("no at") << "ann.example.com"
                               << "secret1" << false;
        // This row and the next mark the limit: with the same valid address, five characters keep
        // the button off and six turn it on.
        QTest::newRow("five chars") << "ann@example.com"
                                    << "12345" << false;
        QTest::newRow("six chars") << "ann@example.com"
                                   << "123456" << true;
        QTest::newRow("spaces only") << "   "
                                     << "123456" << false;
    }
    void signInButtonRules()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        LoginViewModel vm;
        vm.setEmail(email);
        vm.setPassword(password);
        QCOMPARE(vm.canSignIn(), enabled);
    }

    void signInSendsTrimmedEmailAndRoutesHomeWithoutContext_data()
    {
        // Both rows sign in without a session context, so the onboarding status alone picks the
        // destination.
        QTest::addColumn<QString>("onboarding");
        QTest::addColumn<QString>("landsAt");
        QTest::newRow("pending onboarding") << "PENDING"
                                            << "/onboarding";
        // The home provider set in init answers "/login", which would put a signed-in user back on
        // the sign-in page. The fallback "/dashboard" is expected instead.
        QTest::newRow("onboarded, home unknown") << "COMPLETED"
                                                 << "/dashboard";
    }
    void signInSendsTrimmedEmailAndRoutesHomeWithoutContext()
    {
        QFETCH(QString, onboarding);
        QFETCH(QString, landsAt);
        auto s = fakes();
        // The fakes write to these locals by reference. That holds because the sign-in is awaited
        // to its end inside this function.
        QString sentEmail, sentPassword;
        int fetches = 0;
        s.signInWithEmail = [&](QString e, QString p) -> QCoro::Task<bool> {
            sentEmail = e;
            sentPassword = p;
            co_return true;
        };
        // Answering false means the sign-in worked but its session context could not be loaded.
        // The view model is expected to ask three times and then carry on without it.
        s.fetchSessionContext = [&]() -> QCoro::Task<bool> {
            ++fetches;
            co_return false;
        };
        s.onboardingStatus = [onboarding] { return onboarding; };
        AuthPageServices::setForTesting(s);
        LoginViewModel vm;
        // The spaces around the address must be dropped, while those in the password must arrive
        // unchanged, since they may be part of it.
        vm.setEmail(QStringLiteral("  ann@example.com "));
        vm.setPassword(QStringLiteral(" pass word "));
        QElapsedTimer timer;
        timer.start();
        apptest::waitForOrThrow(vm._handleEmailSignIn());
        // Only a lower limit is checked, so a slow machine cannot fail the test. Shortening the
        // pauses in the view model would.
        QVERIFY(timer.elapsed() >= 1000);  // two pauses of 500 ms between three fetches
        QCOMPARE(fetches, 3);
        QCOMPARE(sentEmail, QStringLiteral("ann@example.com"));
        QCOMPARE(sentPassword, QStringLiteral(" pass word "));
        // The missing context does not undo the sign-in: the user counts as authenticated and the
        // signing-in flag is down again.
        QVERIFY(authState().isAuthenticated());
        QVERIFY(!authState().isSigningIn);
        QCOMPARE(router->location(), landsAt);  // never back to the sign-in page
        QVERIFY(!vm.busy());
    }

    void refusedSignInShowsItsMessageAndClearsTheFlags()
    {
        auto s = fakes();
        s.signInWithEmail = [](QString, QString) -> QCoro::Task<bool> {
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // Without it the exception would leave the call itself instead of travelling in the
            // task to whoever awaits it.
            throw httpFailure(429);
            co_return false;
        };
        AuthPageServices::setForTesting(s);
        LoginViewModel vm;
        vm.setEmail(QStringLiteral("ann@example.com"));
        vm.setPassword(QStringLiteral("secret12"));
        apptest::waitForOrThrow(vm._handleEmailSignIn());
        // The exception does not escape the handler: waitForOrThrow returns normally and the
        // failure shows only as this message, the same one failureMessages expects for a 429.
        QCOMPARE(vm.errorMessage(), QStringLiteral("Too many login attempts. Please wait and try again."));
        QVERIFY(!vm.busy());
        QVERIFY(!authState().isSigningIn);
        QVERIFY(!authState().isAuthenticated());
        QCOMPARE(router->location(), QStringLiteral("/login"));
        vm.showForgotPassword();
        vm.backToLogin();  // the error goes, the typed values stay
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.email(), QStringLiteral("ann@example.com"));
    }

    void browserSignIn_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("outcome");  // ok, false, temporary, notProvisioned, error
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("landsAt");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("microsoft ok") << "microsoft-signin"
                                      << "ok"
                                      << ""
                                      << "/unified-home" << false;
        // A provider that answers false and one that throws get different texts: "sign-in failed."
        // for the first, with "Please try again." added for the second.
        QTest::newRow("microsoft false") << "microsoft-signin"
                                         << "false"
                                         << "Microsoft sign-in failed."
                                         << "/login" << false;
        // The id "twitter" must appear to the user as "X", so the message cannot be built from the
        // id itself.
        QTest::newRow("x error") << "twitter"
                                 << "error"
                                 << "X sign-in failed. Please try again."
                                 << "/login" << false;
        // The provider call answers true here, but a pending state key means the account still
        // lacks an e-mail address, so the user goes to the collect-email page. The key "st 1"
        // holds a space to show that it is percent-encoded in the query, as "st%201".
        QTest::newRow("x temporary") << "twitter"
                                     << "temporary"
                                     << ""
                                     << "/collect-email?state=st%201&isTemporary=true" << false;
        // A missing account is reported by the accountNotFound signal, not by an error text, and
        // the route stays at "/login".
        QTest::newRow("not provisioned") << "microsoft-signin"
                                         << "notProvisioned"
                                         << ""
                                         << "/login" << true;
    }
    void browserSignIn()
    {
        QFETCH(QString, provider);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QFETCH(QString, landsAt);
        QFETCH(bool, dialog);
        auto s = fakes();
        // The captured outcome lives in the lambda object, not in the coroutine's own frame, so
        // the installed fakes have to stay in place until the call has finished.
        s.signInWithProvider = [outcome](QString) -> QCoro::Task<bool> {
            if (outcome == QLatin1String("notProvisioned"))
                throw AccountNotProvisionedException();
            if (outcome == QLatin1String("error"))
                throw std::runtime_error("boom");
            // True for both "ok" and "temporary". Those two differ only in the pending state key
            // set below.
            co_return outcome != QLatin1String("false");
        };
        s.pendingStateKey = [outcome] { return outcome == QLatin1String("temporary") ? QStringLiteral("st 1") : QString(); };
        AuthPageServices::setForTesting(s);
        LoginViewModel vm;
        // The spy is connected before the sign-in runs, since it records only the signals sent
        // after it was made.
        QSignalSpy notFound(&vm, &LoginViewModel::accountNotFound);
        apptest::waitForOrThrow(vm._handleProviderSignIn(provider));
        QCOMPARE(vm.errorMessage(), message);
        QCOMPARE(router->location(), landsAt);
        QCOMPARE(notFound.count(), dialog ? 1 : 0);
        QVERIFY(!vm.busy());
        QVERIFY(!authState().isSigningIn);
    }

    void emailValidator_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Please enter a valid email address");
        QTest::newRow("ordinary") << "ann@example.com"
                                  << "";
        QTest::newRow("plus addressing") << "ann+news@example.com"
                                         << "";
        QTest::newRow("long top-level domain") << "ann@example.photography"
                                               << "";
        QTest::newRow("subdomain and hyphen") << "a.b-c@mail.ex-ample.co.uk"
                                              << "";
        // Outer spaces are trimmed before the check, so this address is valid. A field of spaces
        // only is empty after trimming and gets the "Please enter" text rather than the "valid"
        // one.
        QTest::newRow("spaces around") << "  ann@example.io  "
                                       << "";
        QTest::newRow("no dot after at") << "ann@example" << invalid;
        QTest::newRow("two at") << "ann@@example.com" << invalid;
        // The last label needs more than one letter: "c" is refused, while "io" and "photography"
        // in the rows above pass.
        QTest::newRow("one-letter last label") << "ann@example.c" << invalid;
        QTest::newRow("space inside") << "an n@example.com" << invalid;
        QTest::newRow("empty") << "   "
                               << "Please enter your email address";
    }
    void emailValidator()
    {
        QFETCH(QString, email);
        QFETCH(QString, error);
        // An empty result means the address is accepted.
        QCOMPARE(CollectEmailViewModel::validateEmail(email), error);
    }

    void verifiedCodeWithoutContextRoutesHome()
    {
        auto s = fakes();
        // With no context, and the empty onboarding status of the default fakes, the user is
        // routed as an onboarded one, to "/dashboard".
        s.fetchSessionContext = []() -> QCoro::Task<bool> { co_return false; };
        AuthPageServices::setForTesting(s);
        CollectEmailViewModel vm;
        vm.setStateKey(QStringLiteral("st"));
        vm.setEmail(QStringLiteral("ann@example.com"));
        // The code has to be sent first, because the answer to this call brings the verification
        // key that _verifyOTP needs.
        apptest::waitForOrThrow(vm._sendOTP());
        QVERIFY(vm.codeSent());
        vm.setCode(QStringLiteral("123"));
        apptest::waitForOrThrow(vm._verifyOTP());
        QVERIFY(authState().isAuthenticated());
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));
    }

    void verifyWithoutKeyAsksNothing()
    {
        auto s = fakes();
        int verifies = 0;
        s.initiateEmailVerification = [](QString, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            // The call reports success but brings no "verificationKey", so the view model has
            // nothing to verify a code against.
            co_return QVariantMap{{"success", true}};
        };
        s.verifyOTPAndCreateAccount = [&](QString, QString, QString) -> QCoro::Task<bool> {
            ++verifies;
            co_return true;
        };
        AuthPageServices::setForTesting(s);
        CollectEmailViewModel vm;
        vm.setEmail(QStringLiteral("ann@example.com"));
        apptest::waitForOrThrow(vm._sendOTP());
        vm.setCode(QStringLiteral("12"));
        apptest::waitForOrThrow(vm._verifyOTP());
        // The refusal comes from the view model itself: the counter staying at 0 shows that the
        // service was not asked.
        QCOMPARE(vm.errorMessage(), QStringLiteral("Verification session expired. Please try again."));
        QCOMPARE(verifies, 0);
        // Going back to change the address drops the typed code, which belonged to the earlier
        // request, but keeps the address for editing.
        vm.changeEmail();
        QCOMPARE(vm.code(), QString());
        QCOMPARE(vm.email(), QStringLiteral("ann@example.com"));
    }

    void passwordRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("enabled");       // forgot-password view
        QTest::addColumn<QString>("pageError");  // reset page
        // The two expectations differ in this row because the reset page has no code field: three
        // characters keep the forgot-password button off, while the reset page finds nothing wrong
        // with the passwords.
        QTest::newRow("three-char code") << "123"
                                         << "longpass"
                                         << "longpass" << false << "";
        QTest::newRow("four-char code") << "1234"
                                        << "longpass"
                                        << "longpass" << true << "";
        // "short77" has seven characters and is refused, while "longpass" in the rows above has
        // exactly eight and passes.
        QTest::newRow("seven chars") << "1234"
                                     << "short77"
                                     << "short77" << false << "Password must be at least 8 characters";
        QTest::newRow("mismatch") << "1234"
                                  << "longpass"
                                  << "longpasz" << false << "Passwords do not match";
        // An empty password is also shorter than eight characters, so this row checks that the
        // emptiness message comes before the length message.
        QTest::newRow("empty") << "1234"
                               << ""
                               << "" << false << "Please enter a new password";
        // The password reaches eight characters only with its spaces: two, then "abcd", then two.
        // If it were trimmed first, four would remain and both pages would refuse it.
        QTest::newRow("spaces count") << "1234"
                                      << "  abcd  "
                                      << "  abcd  " << true << "";
    }
    void passwordRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, enabled);
        QFETCH(QString, pageError);
        ForgotPasswordViewModel forgot;
        forgot.setCode(code);
        forgot.setNewPassword(password);
        forgot.setConfirmPassword(confirmation);
        QCOMPARE(forgot.canReset(), enabled);

        auto s = fakes();
        int calls = 0;
        QString sentPassword;
        // The fake answers false on purpose. A password that passes the page's own checks then
        // shows itself by one call and the "link may be expired" text, which those checks do not
        // produce.
        s.resetPassword = [&](QString, QString p, QString) -> QCoro::Task<bool> {
            ++calls;
            sentPassword = p;
            co_return false;
        };
        AuthPageServices::setForTesting(s);
        ResetPasswordViewModel reset;
        reset.setNewPassword(password);
        reset.setConfirmPassword(confirmation);
        apptest::waitForOrThrow(reset._handleResetPassword());
        if (pageError.isEmpty()) {
            QCOMPARE(calls, 1);
            // The password must arrive exactly as typed, including the outer spaces of the "spaces
            // count" row.
            QCOMPARE(sentPassword, password);
            QCOMPARE(reset.errorMessage(), QStringLiteral("Failed to reset password. The link may be expired."));
        } else {
            QCOMPARE(calls, 0);
            QCOMPARE(reset.errorMessage(), pageError);
        }
    }

    // The password calls that answer whether they went through: yes moves the page on, no shows
    // the page's own refusal, a failure shows what went wrong.
    void passwordCallAnswers_data()
    {
        QTest::addColumn<QString>("step");    // "send code", "reset with code", "reset by link"
        QTest::addColumn<QString>("answer");  // "yes", "no", "throws"
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("movedOn");  // codeSent for "send code", done otherwise
        // Made of the view model's own prefix and the text that httpFailure(500) puts into its
        // exception.
        const QString failure = QStringLiteral("An error occurred: status 500");
        // Each step with the refusal its page shows.
        const QList<std::pair<const char*, const char*>> steps{
            {"send code", "Failed to send password reset email"},
            {"reset with code", "Invalid or expired OTP. Please try again."},
            {"reset by link", "Failed to reset password. The link may be expired."}};
        // Three steps with three answers each give nine rows, named for instance "send code, no".
        for (const auto& [step, refusal] : steps) {
            QTest::addRow("%s, yes", step) << QString::fromLatin1(step) << QStringLiteral("yes") << QString() << true;
            QTest::addRow("%s, no", step) << QString::fromLatin1(step) << QStringLiteral("no") << QString::fromLatin1(refusal)
                                          << false;
            QTest::addRow("%s, throws", step) << QString::fromLatin1(step) << QStringLiteral("throws") << failure << false;
        }
    }
    void passwordCallAnswers()
    {
        QFETCH(QString, step);
        QFETCH(QString, answer);
        auto s = fakes();
        // One coroutine serves both password calls. It is copied into the fakes below, so its
        // captured answer lives as long as they stay installed.
        const auto reply = [answer]() -> QCoro::Task<bool> {
            if (answer == QLatin1String("throws"))
                throw httpFailure(500);
            co_return answer == QLatin1String("yes");
        };
        s.requestPasswordReset = [reply](QString) { return reply(); };
        s.resetPassword = [reply](QString, QString, QString) { return reply(); };
        AuthPageServices::setForTesting(s);
        const QString password = QStringLiteral("longenough1");
        QString error;
        bool movedOn = false;
        // Starts as true so that the final check passes only if the value was really read from a
        // view model that had finished.
        bool busy = true;
        if (step == QLatin1String("reset by link")) {
            ResetPasswordViewModel vm;
            vm.setNewPassword(password);
            vm.setConfirmPassword(password);
            apptest::waitForOrThrow(vm._handleResetPassword());
            error = vm.errorMessage();
            movedOn = vm.done();
            busy = vm.busy();
        } else {
            ForgotPasswordViewModel vm;
            vm.setEmail(QStringLiteral("ann@example.com"));
            vm.setCode(QStringLiteral("123456"));
            vm.setNewPassword(password);
            vm.setConfirmPassword(password);
            const bool sending = step == QLatin1String("send code");
            // The reset runs without a code having been sent in this view model, so it depends on
            // the filled-in fields and not on codeSent.
            apptest::waitForOrThrow(sending ? vm._handlePasswordReset() : vm._handleResetPassword());
            error = vm.errorMessage();
            movedOn = sending ? vm.codeSent() : vm.done();
            busy = vm.busy();
        }
        // QTEST compares with the named column of the current row, which is why "error" and
        // "movedOn" are not fetched above.
        QTEST(error, "error");
        QTEST(movedOn, "movedOn");
        QVERIFY(!busy);
    }

    void accountDeletion()
    {
        auto s = fakes();
        // One list for both fakes, so that the order of the calls can be checked as well as their
        // number.
        QStringList calls;
        s.confirmAccountDeletion = [&](QString code) -> QCoro::Task<void> {
            calls << QStringLiteral("confirm ") + code;
            if (code == QLatin1String("000000"))
                throw httpFailure(400);
            co_return;
        };
        s.signOut = [&](QString reason) -> QCoro::Task<void> {
            calls << QStringLiteral("signOut ") + reason;
            authState().setAuthenticated(false);
            co_return;
        };
        AuthPageServices::setForTesting(s);
        // Signing in comes before opening "/delete-account", since the redirect sends a signed-out
        // user to "/login".
        authState().setAuthenticated(true);
        router->go(QStringLiteral("/delete-account"));
        AccountDeletionViewModel vm;
        // The default fakes give an empty address for the current user, so the text says "your
        // email" instead of naming one.
        QCOMPARE(vm.sentToText(), QStringLiteral("We sent a 6-digit code to your email. Enter it below to confirm deletion."));
        apptest::waitForOrThrow(vm._requestDeletion());
        QVERIFY(vm.codeSent());
        // A code of spaces only is refused by the view model, and the empty call list proves that
        // the service was not asked.
        vm.setCode(QStringLiteral("   "));
        apptest::waitForOrThrow(vm._confirmDeletion());
        QCOMPARE(vm.errorMessage(), QStringLiteral("Please enter the verification code"));
        QVERIFY(calls.isEmpty());
        vm.setCode(QStringLiteral("000000"));
        apptest::waitForOrThrow(vm._confirmDeletion());
        QCOMPARE(vm.errorMessage(), QStringLiteral("Deletion failed. Please check the code and try again."));
        // After a refused code the page stays on the code step and the user stays signed in, so
        // another code can be tried at once.
        QVERIFY(vm.codeSent());
        QVERIFY(authState().isAuthenticated());
        // The spaces are trimmed before sending, as the "confirm 123456" entry in the list shows.
        vm.setCode(QStringLiteral(" 123456 "));
        apptest::waitForOrThrow(vm._confirmDeletion());
        // No sign-out stands between the two confirmations: it follows only the one that
        // succeeded, and it carries the reason "account_deletion".
        QCOMPARE(calls, (QStringList{"confirm 000000", "confirm 123456", "signOut account_deletion"}));
        QCOMPARE(router->location(), QStringLiteral("/login"));  // the redirect takes the signed-out user there
    }

    // Too many tries (a 429) say so, at either step, even with the right code: "check the code"
    // would send the user looking for a mistake that is not there.
    void accountDeletionFailures_data()
    {
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QString wrongCode = QStringLiteral("Deletion failed. Please check the code and try again.");
        const QString notSent = QStringLiteral("Failed to send verification code. Please try again.");
        const QString tooMany = QStringLiteral("Too many attempts. Please wait and try again.");
        // At the confirm step a 400 and a 500 share one text, and only the 429 has its own. The
        // request step follows the same pattern with its own general text.
        QTest::newRow("confirm 400") << true << 400 << wrongCode;
        QTest::newRow("confirm 429") << true << 429 << tooMany;
        QTest::newRow("confirm 500") << true << 500 << wrongCode;
        QTest::newRow("request 429") << false << 429 << tooMany;
        QTest::newRow("request 500") << false << 500 << notSent;
    }
    void accountDeletionFailures()
    {
        QFETCH(bool, confirming);
        QFETCH(int, status);
        auto s = fakes();
        const auto refuse = [status]() -> QCoro::Task<void> {
            throw httpFailure(status);
            co_return;
        };
        if (confirming)
            s.confirmAccountDeletion = [refuse](QString) { return refuse(); };
        else
            s.requestAccountDeletion = refuse;
        AuthPageServices::setForTesting(s);
        authState().setAuthenticated(true);
        AccountDeletionViewModel vm;
        // The confirm rows need a code that is not blank, or the view model would stop before
        // calling the service. The request rows do not depend on it.
        vm.setCode(QStringLiteral("123456"));
        apptest::waitForOrThrow(confirming ? vm._confirmDeletion() : vm._requestDeletion());
        QTEST(vm.errorMessage(), "error");
        QVERIFY(!vm.busy());
        // A failure at either step must not sign the user out, because the account still exists.
        QVERIFY(authState().isAuthenticated());
    }

    // A second press while a step is on its way (Space still works on the loading button) sends
    // nothing: a second code would replace the one e-mailed first, and a second confirmation
    // could only be refused, its code used up.
    void accountDeletionStepsRunOnce()
    {
        auto s = fakes();
        // Each of these keeps its fake waiting at the co_await until release() is called, which
        // leaves the step on its way for a second press. They are declared before the view model
        // and so outlive it.
        apptest::HeldAnswer requested, confirmed;
        QStringList calls;
        s.requestAccountDeletion = [&]() -> QCoro::Task<void> {
            calls << QStringLiteral("request");
            co_await requested;
        };
        s.confirmAccountDeletion = [&](QString code) -> QCoro::Task<void> {
            calls << QStringLiteral("confirm ") + code;
            co_await confirmed;
        };
        s.signOut = [&](QString reason) -> QCoro::Task<void> {
            calls << QStringLiteral("signOut ") + reason;
            co_return;
        };
        AuthPageServices::setForTesting(s);
        authState().setAuthenticated(true);
        AccountDeletionViewModel vm;
        // Unlike _requestDeletion, this call is not awaited here, so the test can go on while the
        // request is held.
        vm.requestDeletion();
        QCOMPARE(requested.asked(), 1);
        vm.requestDeletion();
        QCOMPARE(requested.asked(), 1);
        requested.release();
        // After the release the rest of the step may need the event loop, which QTRY_VERIFY keeps
        // running while it waits. The busy flag is awaited separately, as it need not drop at the
        // same moment as codeSent rises.
        QTRY_VERIFY(vm.codeSent());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(vm.errorMessage(), QString());

        vm.setCode(QStringLiteral("123456"));
        vm.confirmDeletion();
        QTRY_COMPARE(confirmed.asked(), 1);
        // This press comes while the first confirmation is still held. Had it gone through, the
        // list below would hold a second "confirm 123456".
        vm.confirmDeletion();
        confirmed.release();
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(calls, (QStringList{"request", "confirm 123456", "signOut account_deletion"}));
        QCOMPARE(vm.errorMessage(), QString());
    }
};

APP_TEST_CLASS(AuthViewModelTest)
#include "test_auth_view_models.moc"

/*
 * Collects an e-mail address for a pending sign-in, has a code sent to it, and then exchanges the
 * code for an account and enters the app. `_sendOTP` must succeed first, because it stores the
 * verification key that `_verifyOTP` needs. Both make their request through `run()`, returning a
 * message to show or an empty string when there is none.
 */
#include "pages/auth/collect_email_view_model.h"

#include "pages/auth/auth_state.h"
#include "services/error_translator.h"
#include "utils/debug_print.h"

#include <QRegularExpression>

CollectEmailViewModel::CollectEmailViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    // Whatever listens to `stateChanged` is also told when the busy flag flips.
    connect(this, &AsyncViewModel::busyChanged, this, &CollectEmailViewModel::stateChanged);
}

QString CollectEmailViewModel::validateEmail(const QString& text)
{
    // A name of letters, digits, "_", ".", "+" or "-" (plus-addressing included), "@", dot-ended
    // labels and a last label of at least two characters (long top-level domains included).
    static const QRegularExpression pattern(QStringLiteral("^[\\w.+-]+@([\\w-]+\\.)+[\\w-]{2,}$"));
    // Spaces alone count as empty. Surrounding spaces are ignored only for the check, so the
    // caller has to trim the text itself before sending it.
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your email address");
    if (!pattern.match(text.trimmed()).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return {};
}

void CollectEmailViewModel::changeEmail()
{
    _codeSent = false;
    setCode({});
    setError({});
    emit stateChanged();
}

QCoro::Task<void> CollectEmailViewModel::_sendOTP()
{
    _emailError = validateEmail(email());
    // Emitted for a valid address too, so an earlier field error disappears before the request
    // starts.
    emit stateChanged();
    if (!_emailError.isEmpty())
        co_return;
    // Copied before the call, so edits to the form during the request do not change what is sent.
    const QString mail = email().trimmed();
    const QString state = stateKey();
    auto task = run(
        [this, mail, state](const Alive& alive) -> QCoro::Task<QString> {
            const auto result = co_await api().initiateEmailVerification(mail, state);
            if (!alive)
                co_return {};
            // A missing `success` reads as an invalid QVariant, whose toBool() is false, so no
            // answer, no field and an explicit false are all refused alike.
            if (!result || !result->value(QStringLiteral("success")).toBool())
                co_return QStringLiteral("Failed to send verification code. Please try again.");
            _codeSent = true;
            const QVariant key = result->value(QStringLiteral("verificationKey"));
            // Without a key in the answer the optional is emptied, and `_verifyOTP` then stops
            // before making any request.
            _verificationKey = key.isValid() && !key.isNull() ? std::optional<QString>(key.toString()) : std::nullopt;
            emit stateChanged();
            co_return {};
        },
        [](const std::exception& e) {
            debugPrint(QStringLiteral("Error sending OTP: ") + QString::fromUtf8(e.what()));
            return QStringLiteral("An error occurred. Please try again.");
        });
    co_await std::move(task);
}

QCoro::Task<void> CollectEmailViewModel::_verifyOTP()
{
    // Both checks return before `run()`, so they cost no request, and the key is dereferenced
    // below only once it is known to exist.
    if (code().trimmed().isEmpty()) {
        setError(QStringLiteral("Please enter the verification code"));
        co_return;
    }
    if (!_verificationKey) {
        setError(QStringLiteral("Verification session expired. Please try again."));
        co_return;
    }
    const QString otp = code().trimmed();
    const QString state = stateKey();
    const QString verificationKey = *_verificationKey;
    auto task = run(
        [this, otp, state, verificationKey](const Alive& alive) -> QCoro::Task<QString> {
            if (!co_await api().verifyOTPAndCreateAccount(otp, state, verificationKey))
                co_return QStringLiteral("Invalid verification code. Please try again.");
            // `_enterApp` is a member coroutine, so it may start only while the view model exists.
            // It takes its own copy of `alive` to check again after its fetch.
            if (alive)
                co_await _enterApp(alive);
            co_return {};
        },
        [](const std::exception& e) {
            debugPrint(QStringLiteral("Error verifying OTP: ") + QString::fromUtf8(e.what()));
            return isTooManyAttempts(e) ? tooManyAttemptsText : QStringLiteral("Verification failed. Please try again.");
        });
    co_await std::move(task);
}

QCoro::Task<void> CollectEmailViewModel::_enterApp(Alive alive)
{
    bool fetchFailed = false;
    try {
        const bool context = co_await fetchSessionContextWithRetry(QStringLiteral("[CollectEmailPage]"));
        // Set before `setAuthenticated`, which notifies: listeners that react to the change then
        // already see that a sign-in is being routed.
        authState().isSigningIn = true;
        authState().setAuthenticated(true);
        if (context && alive) {
            co_await api().handlePostAuth(this);
        } else if (alive) {
            // Signed in without a session context: the breakpoint home (or onboarding), never the
            // sign-in page.
            debugPrint(QStringLiteral("[CollectEmailPage] Session context unavailable, routing home"));
            navigate(api().onboardingStatus() == QLatin1String("PENDING") ? QStringLiteral("/onboarding") : signedInHome());
        }
        // Reached even when the view model has gone, since the flag is process-wide and would
        // otherwise stay set.
        authState().isSigningIn = false;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("Error fetching session context: ") + QString::fromUtf8(e.what()));
        fetchFailed = true;
    }
    // The retry helper absorbs std::exceptions from the fetch itself, so a throw from the routing
    // step also ends here. The user is still marked as signed in and sent to the plain home.
    if (fetchFailed) {
        authState().isSigningIn = false;
        authState().setAuthenticated(true);
        if (alive)
            navigate(signedInHome());
    }
}

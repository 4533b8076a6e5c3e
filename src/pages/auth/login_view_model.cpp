#include "pages/auth/login_view_model.h"

#include "config/app_router.h"
#include "pages/auth/auth_page_services.h"
#include "pages/auth/auth_state.h"
#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/oauth_sign_in_service.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <QPointer>
#include <QRegularExpression>
#include <chrono>

namespace {
const QString kInvalidCredentials = QStringLiteral("Invalid email or password. Please check your credentials and try again.");
AuthPageServices& api() { return AuthPageServices::instance(); }
// A precise pause: a coarse timer may fire a little early, and the retries promise full pauses.
QCoro::Task<void> pause(int ms)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(&timer, &QTimer::timeout);
}
double windowWidth() { return AppRouter::current() ? AppRouter::current()->windowWidth() : 1280; }
}  // namespace

// ---- shared ----

void AuthPageViewModel::setBusy(bool v)
{
    if (v == _busy)
        return;
    _busy = v;
    emit busyChanged();
}

void AuthPageViewModel::setError(const QString& v)
{
    if (v == _error)
        return;
    _error = v;
    emit errorMessageChanged();
}

QString AuthPageViewModel::signedInHome()
{
    const QString home = AppRouter::homeRoute(windowWidth());
    return home == QLatin1String("/login") ? AppRouter::breakpointHome(windowWidth()) : home;
}

void AuthPageViewModel::navigate(const QString& location)
{
    if (auto* r = AppRouter::current())
        r->go(location);
}

QCoro::Task<bool> AuthPageViewModel::fetchSessionContextWithRetry(const QString& logPrefix)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        try {
            if (co_await api().fetchSessionContext())
                co_return true;
            debugPrint(logPrefix + QStringLiteral(" Session context null on attempt ") + QString::number(attempt));
        } catch (const std::exception& e) {
            debugPrint(logPrefix + QStringLiteral(" Error fetching session context (attempt ") + QString::number(attempt) +
                       QStringLiteral("): ") + QString::fromUtf8(e.what()));
        }
        if (attempt < 3)
            co_await pause(500);
    }
    co_return false;
}

// ---- sign-in ----

LoginViewModel::LoginViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    connect(this, &AuthPageViewModel::formChanged, this, &LoginViewModel::stateChanged);
    connect(this, &AuthPageViewModel::busyChanged, this, &LoginViewModel::stateChanged);
}

bool LoginViewModel::canSignIn() const
{
    return !email().trimmed().isEmpty() && email().contains(QLatin1Char('@')) && password().size() >= 6 && !busy();
}

void LoginViewModel::showForgotPassword()
{
    _forgot = true;
    emit stateChanged();
}

void LoginViewModel::backToLogin()
{
    _forgot = false;
    setError({});
    emit stateChanged();
}

QString LoginViewModel::messageForFailure(const DioException& e)
{
    const int status = e.statusCode();
    if (status == 403 && e.response) {
        const auto body = e.response->json();
        const ordered_json* error = body.is_object() ? Json::field(body, "error") : nullptr;
        if (error && Json::asString(*error).value_or(QString()) == QLatin1String("brand_mismatch"))
            return {};
    }
    switch (status) {
    case 401: return kInvalidCredentials;
    case 429: return QStringLiteral("Too many login attempts. Please wait and try again.");
    case 503: return QStringLiteral("Service temporarily unavailable. Please try again later.");
    default: break;
    }
    switch (e.type) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return QStringLiteral("Connection timed out. Please check your internet connection and try again.");
    case DioExceptionType::connectionError:
        return QStringLiteral("Network error. Please check your internet connection and try again.");
    default: return QStringLiteral("Unable to connect to server. Please try again.");
    }
}

QString LoginViewModel::messageForFailure(const std::exception& e)
{
    if (const auto* dio = dynamic_cast<const DioException*>(&e))
        return messageForFailure(*dio);
    const QString text = QString::fromUtf8(e.what());
    const int at = text.indexOf(QLatin1String("Exception:"));
    if (at >= 0)
        return text.mid(at + 10).trimmed();
    debugPrint(QStringLiteral("[LoginScreen] Unexpected sign-in error: ") + text);
    return QStringLiteral("Failed to sign in. Please try again.");
}

QCoro::Task<void> LoginViewModel::routeSignedInUser(bool haveContext)
{
    QPointer<LoginViewModel> self(this);
    if (haveContext) {
        co_await api().handlePostAuth(this);
        co_return;
    }
    // Without a session context the user is still signed in: onboarding or the breakpoint home,
    // never back to the sign-in page.
    if (api().onboardingStatus() == QLatin1String("PENDING")) {
        navigate(QStringLiteral("/onboarding"));
        co_return;
    }
    QString home = co_await api().homeRoute(windowWidth());
    if (!self)
        co_return;
    if (home.isEmpty() || home == QLatin1String("/login"))
        home = AppRouter::breakpointHome(windowWidth());
    navigate(home);
}

QCoro::Task<void> LoginViewModel::_handleEmailSignIn()
{
    QPointer<LoginViewModel> self(this);
    const QString mail = email().trimmed();
    if (mail.isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    if (password().isEmpty()) {
        setError(QStringLiteral("Please enter your password"));
        co_return;
    }
    setBusy(true);
    setError({});
    QString failure;
    bool failed = false;
    try {
        const bool user = co_await api().signInWithEmail(mail, password());
        if (!self)
            co_return;
        if (!user) {
            setError(kInvalidCredentials);
        } else {
            debugPrint(QStringLiteral("[LoginScreen] Fetching session context"));
            const bool context = co_await fetchSessionContextWithRetry(QStringLiteral("[LoginScreen]"));
            authState().isSigningIn = true;
            authState().setAuthenticated(true);
            if (self)
                co_await self->routeSignedInUser(context);
            authState().isSigningIn = false;
        }
    } catch (const std::exception& e) {
        failed = true;
        failure = messageForFailure(e);
    }
    if (failed) {
        authState().isSigningIn = false;
        if (self)
            setError(failure);
    }
    if (self)
        setBusy(false);
}

QCoro::Task<void> LoginViewModel::_handleProviderSignIn(QString providerId)
{
    QPointer<LoginViewModel> self(this);
    const bool isX = providerId == QLatin1String("twitter");
    const QString shortFailure = isX ? QStringLiteral("X sign-in failed.") : QStringLiteral("Microsoft sign-in failed.");
    setBusy(true);
    setError({});
    enum { none, notProvisioned, other } failure = none;
    try {
        const bool ok = co_await api().signInWithProvider(providerId);
        if (!ok) {
            if (self)
                setError(shortFailure);
        } else if (const QString state = api().pendingStateKey(); !state.isEmpty()) {
            if (isX)
                debugPrint(QStringLiteral("[LoginScreen] Temporary user detected, navigating to collect-email"));
            if (self)
                navigate(QStringLiteral("/collect-email?state=") + QString::fromUtf8(QUrl::toPercentEncoding(state)) +
                         QStringLiteral("&isTemporary=true"));
        } else {
            debugPrint(isX ? QStringLiteral("[LoginScreen] OAuth successful, fetching session context")
                           : QStringLiteral("[LoginScreen] Fetching session context"));
            const bool context = co_await fetchSessionContextWithRetry(QStringLiteral("[LoginScreen]"));
            authState().isSigningIn = true;
            authState().setAuthenticated(true);
            if (self)
                co_await self->routeSignedInUser(context);
            authState().isSigningIn = false;
        }
    } catch (const AccountNotProvisionedException&) {
        failure = notProvisioned;
    } catch (const std::exception&) {
        failure = other;
    }
    if (failure != none)
        authState().isSigningIn = false;
    if (self && failure == notProvisioned)
        emit accountNotFound();
    if (self && failure == other)
        setError(shortFailure.chopped(1) + QStringLiteral(". Please try again."));
    if (self)
        setBusy(false);
}

QCoro::Task<void> LoginViewModel::_handleXSignIn()
{
    QPointer<LoginViewModel> self(this);
    const bool proceed = co_await api().guardOrProceed(QStringLiteral("twitter"));
    if (!proceed || !self)
        co_return;
    co_await _handleProviderSignIn(QStringLiteral("twitter"));
}

// ---- forgot password ----

ForgotPasswordViewModel::ForgotPasswordViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    connect(this, &AuthPageViewModel::formChanged, this, &ForgotPasswordViewModel::stateChanged);
    connect(this, &AuthPageViewModel::busyChanged, this, &ForgotPasswordViewModel::stateChanged);
}

bool ForgotPasswordViewModel::canSendCode() const
{
    return !email().trimmed().isEmpty() && email().contains(QLatin1Char('@')) && !busy();
}

bool ForgotPasswordViewModel::canReset() const
{
    return code().trimmed().size() >= 4 && newPassword().size() >= 8 && confirmPassword() == newPassword() && !busy();
}

QCoro::Task<void> ForgotPasswordViewModel::_handlePasswordReset()
{
    QPointer<ForgotPasswordViewModel> self(this);
    if (email().trimmed().isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    setBusy(true);
    setError({});
    QString error;
    try {
        const bool ok = co_await api().requestPasswordReset(email().trimmed());
        if (!self)
            co_return;
        if (ok) {
            _codeSent = true;
            emit stateChanged();
        } else {
            error = QStringLiteral("Failed to send password reset email");
        }
    } catch (const std::exception& e) {
        error = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    setError(error);
    setBusy(false);
}

namespace {
// The password rules of both reset views; empty when the new password is acceptable.
QString passwordProblem(const QString& password, const QString& confirmation)
{
    if (password.isEmpty())
        return QStringLiteral("Please enter a new password");
    if (password.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    if (confirmation != password)
        return QStringLiteral("Passwords do not match");
    return {};
}
}  // namespace

QCoro::Task<void> ForgotPasswordViewModel::_handleResetPassword()
{
    QPointer<ForgotPasswordViewModel> self(this);
    QString problem = code().trimmed().isEmpty() ? QStringLiteral("Please enter the OTP")
                                                 : passwordProblem(newPassword(), confirmPassword());
    if (!problem.isEmpty()) {
        setError(problem);
        co_return;
    }
    setBusy(true);
    setError({});
    QString error;
    try {
        const bool ok = co_await api().resetPassword(email().trimmed(), newPassword(), code().trimmed());
        if (!self)
            co_return;
        if (ok) {
            _done = true;
            emit stateChanged();
        } else {
            error = QStringLiteral("Invalid or expired OTP. Please try again.");
        }
    } catch (const std::exception& e) {
        error = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    setError(error);
    setBusy(false);
}

// ---- reset password (from the e-mailed link) ----

ResetPasswordViewModel::ResetPasswordViewModel(QObject* parent) : AuthPageViewModel(parent) {}

QCoro::Task<void> ResetPasswordViewModel::_handleResetPassword()
{
    QPointer<ResetPasswordViewModel> self(this);
    if (const QString problem = passwordProblem(newPassword(), confirmPassword()); !problem.isEmpty()) {
        setError(problem);
        co_return;
    }
    setBusy(true);
    setError({});
    QString error;
    try {
        const bool ok = co_await api().resetPassword(email(), newPassword(), token());
        if (!self)
            co_return;
        if (ok) {
            _done = true;
            emit stateChanged();
        } else {
            error = QStringLiteral("Failed to reset password. The link may be expired.");
        }
    } catch (const std::exception& e) {
        error = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    setError(error);
    setBusy(false);
}

// ---- e-mail collection ----

CollectEmailViewModel::CollectEmailViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    connect(this, &AuthPageViewModel::busyChanged, this, &CollectEmailViewModel::stateChanged);
}

QString CollectEmailViewModel::validateEmail(const QString& text)
{
    // A name of letters, digits, "_", ".", "+" or "-" (plus-addressing included), "@", dot-ended
    // labels and a last label of at least two characters (long top-level domains included).
    static const QRegularExpression pattern(QStringLiteral("^[\\w.+-]+@([\\w-]+\\.)+[\\w-]{2,}$"));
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
    QPointer<CollectEmailViewModel> self(this);
    _emailError = validateEmail(email());
    emit stateChanged();
    if (!_emailError.isEmpty())
        co_return;
    setBusy(true);
    setError({});
    QString error;
    try {
        const auto result = co_await api().initiateEmailVerification(email().trimmed(), stateKey());
        if (!self)
            co_return;
        if (result && result->value(QStringLiteral("success")).toBool()) {
            _codeSent = true;
            const QVariant key = result->value(QStringLiteral("verificationKey"));
            _verificationKey = key.isValid() && !key.isNull() ? std::optional<QString>(key.toString()) : std::nullopt;
            emit stateChanged();
        } else {
            error = QStringLiteral("Failed to send verification code. Please try again.");
        }
    } catch (const std::exception& e) {
        error = QStringLiteral("An error occurred. Please try again.");
        debugPrint(QStringLiteral("Error sending OTP: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    setError(error);
    setBusy(false);
}

QCoro::Task<void> CollectEmailViewModel::_verifyOTP()
{
    QPointer<CollectEmailViewModel> self(this);
    if (code().trimmed().isEmpty()) {
        setError(QStringLiteral("Please enter the verification code"));
        co_return;
    }
    if (!_verificationKey) {
        setError(QStringLiteral("Verification session expired. Please try again."));
        co_return;
    }
    setBusy(true);
    setError({});
    QString error;
    try {
        const bool ok = co_await api().verifyOTPAndCreateAccount(code().trimmed(), stateKey(), *_verificationKey);
        if (!ok) {
            error = QStringLiteral("Invalid verification code. Please try again.");
        } else if (self) {
            bool fetchFailed = false;
            try {
                const bool context = co_await fetchSessionContextWithRetry(QStringLiteral("[CollectEmailPage]"));
                authState().isSigningIn = true;
                authState().setAuthenticated(true);
                if (context && self) {
                    co_await api().handlePostAuth(this);
                } else if (self) {
                    // Signed in without a session context: the breakpoint home (or onboarding),
                    // never the sign-in page.
                    debugPrint(QStringLiteral("[CollectEmailPage] Session context unavailable, routing home"));
                    navigate(api().onboardingStatus() == QLatin1String("PENDING") ? QStringLiteral("/onboarding")
                                                                                  : signedInHome());
                }
                authState().isSigningIn = false;
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("Error fetching session context: ") + QString::fromUtf8(e.what()));
                fetchFailed = true;
            }
            if (fetchFailed) {
                authState().isSigningIn = false;
                authState().setAuthenticated(true);
                if (self)
                    navigate(signedInHome());
            }
        }
    } catch (const std::exception& e) {
        error = QStringLiteral("Verification failed. Please try again.");
        debugPrint(QStringLiteral("Error verifying OTP: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    setError(error);
    setBusy(false);
}

// ---- account deletion ----

AccountDeletionViewModel::AccountDeletionViewModel(QObject* parent) : AuthPageViewModel(parent) {}

QString AccountDeletionViewModel::sentToText() const
{
    const QString mail = api().currentUserEmail();
    return QStringLiteral("We sent a 6-digit code to ") + (mail.isEmpty() ? QStringLiteral("your email") : mail) +
           QStringLiteral(". Enter it below to confirm deletion.");
}

void AccountDeletionViewModel::goBack()
{
    _codeSent = false;
    setCode({});
    setError({});
    emit stateChanged();
}

QCoro::Task<void> AccountDeletionViewModel::_requestDeletion()
{
    QPointer<AccountDeletionViewModel> self(this);
    setBusy(true);
    setError({});
    bool failed = false;
    try {
        co_await api().requestAccountDeletion();
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        setError(QStringLiteral("Failed to send verification code. Please try again."));
    } else {
        _codeSent = true;
        emit stateChanged();
    }
    setBusy(false);
}

QCoro::Task<void> AccountDeletionViewModel::_confirmDeletion()
{
    QPointer<AccountDeletionViewModel> self(this);
    const QString trimmed = code().trimmed();
    if (trimmed.isEmpty()) {
        setError(QStringLiteral("Please enter the verification code"));
        co_return;
    }
    setBusy(true);
    setError({});
    bool failed = false;
    try {
        co_await api().revokeAppleToken();
        co_await api().confirmAccountDeletion(trimmed);
        co_await api().signOut(QStringLiteral("account_deletion"));
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        setError(QStringLiteral("Deletion failed. Please check the code and try again."));
    setBusy(false);
}

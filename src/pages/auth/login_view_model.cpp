/*
 * Signs a user in by e-mail and password or through a browser provider, then routes them on. Both
 * paths do their work inside run(), fetch the session context once the user is accepted and end in
 * _enterApp, which updates the shared authState() before it navigates. A browser sign-in can leave
 * early, when the account is not provisioned or an e-mail address is still to be collected. An
 * Alive token lets code after an await check that the page still exists.
 */
#include "pages/auth/login_view_model.h"

#include "core/app_router.h"
#include "pages/auth/auth_state.h"
#include "services/dio_client.h"
#include "services/oauth_sign_in_service.h"
#include "utils/debug_print.h"

#include <QUrl>

namespace {
const QString kInvalidCredentials = QStringLiteral("Invalid email or password. Please check your credentials and try again.");
}  // namespace

LoginViewModel::LoginViewModel(QObject* parent) : AuthPageViewModel(parent)
{
    connect(this, &AuthPageViewModel::formChanged, this, &LoginViewModel::stateChanged);
    connect(this, &AsyncViewModel::busyChanged, this, &LoginViewModel::stateChanged);
    // A start that could not resume the saved session says why, in the page's error banner.
    if (api().takeStartNotice)
        if (const QString notice = api().takeStartNotice(); !notice.isEmpty())
            setError(notice);
}

bool LoginViewModel::canSignIn() const
{
    // "a@b" with a 6-character password is enough here; the password is measured untrimmed.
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

// Picks the text by HTTP status first and by transport error type second, so a 401 gives the
// credentials text whatever e.type says. A 403 with an error code other than brand_mismatch goes
// on to the second switch.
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
    // The failure handlers receive a plain std::exception, so the cast finds the HTTP ones and
    // passes them to the other overload.
    if (const auto* dio = dynamic_cast<const DioException*>(&e))
        return messageForFailure(*dio);
    const QString text = QString::fromUtf8(e.what());
    const int at = text.indexOf(QLatin1String("Exception:"));
    // 10 is the length of "Exception:", so "Exception: no reply" becomes "no reply".
    if (at >= 0)
        return text.mid(at + 10).trimmed();
    debugPrint(QStringLiteral("[LoginScreen] Unexpected sign-in error: ") + text);
    return QStringLiteral("Failed to sign in. Please try again.");
}

QCoro::Task<void> LoginViewModel::_enterApp(bool haveContext, Alive alive)
{
    // Raised before setAuthenticated, so that code reacting to that change already finds a sign-in
    // in progress. Each return path lowers it again; after a throw the callers' failure handlers
    // do.
    authState().isSigningIn = true;
    authState().setAuthenticated(true);
    // The object may be gone from here on. authState() is shared and can still be reached, but
    // navigate() and windowWidth() need a live page.
    if (!alive) {
        authState().isSigningIn = false;
        co_return;
    }
    if (haveContext) {
        co_await api().handlePostAuth(this);
    } else if (api().onboardingStatus() == QLatin1String("PENDING")) {
        navigate(QStringLiteral("/onboarding"));
    } else {
        // The wait may outlast the page, hence another check before navigate. An empty route or
        // "/login" is replaced by the breakpoint home, as it would lead the user back to the
        // sign-in page.
        QString home = co_await api().homeRoute(windowWidth());
        if (alive) {
            if (home.isEmpty() || home == QLatin1String("/login"))
                home = AppRouter::breakpointHome(windowWidth());
            navigate(home);
        }
    }
    authState().isSigningIn = false;
}

QCoro::Task<void> LoginViewModel::_handleEmailSignIn()
{
    const QString mail = email().trimmed();
    if (mail.isEmpty()) {
        setError(QStringLiteral("Please enter your email address"));
        co_return;
    }
    if (password().isEmpty()) {
        setError(QStringLiteral("Please enter your password"));
        co_return;
    }
    const QString secret = password();
    auto task = run(
        [this, mail, secret](const Alive& alive) -> QCoro::Task<QString> {
            // A false answer is a refusal without an exception and gets the same text as a 401.
            const bool user = co_await api().signInWithEmail(mail, secret);
            if (!alive)
                co_return {};
            if (!user)
                co_return kInvalidCredentials;
            debugPrint(QStringLiteral("[LoginScreen] Fetching session context"));
            const bool context = co_await fetchSessionContextWithRetry(QStringLiteral("[LoginScreen]"));
            co_await _enterApp(context, alive);
            co_return {};
        },
        [](const std::exception& e) {
            authState().isSigningIn = false;
            return messageForFailure(e);
        });
    co_await std::move(task);
}

QCoro::Task<void> LoginViewModel::_handleProviderSignIn(QString providerId)
{
    const bool isX = providerId == QLatin1String("twitter");
    const QString shortFailure = isX ? QStringLiteral("X sign-in failed.") : QStringLiteral("Microsoft sign-in failed.");
    auto task = run(
        [this, providerId, isX, shortFailure](const Alive& alive) -> QCoro::Task<QString> {
            bool notProvisioned = false;
            try {
                if (!co_await api().signInWithProvider(providerId))
                    co_return shortFailure;
            } catch (const AccountNotProvisionedException&) {
                // The flag carries this case out of the handler, so that it ends in the
                // accountNotFound signal and not in a failure text.
                notProvisioned = true;
            }
            if (notProvisioned) {
                authState().isSigningIn = false;
                if (alive)
                    emit accountNotFound();
                co_return {};
            }
            // With a pending state key the e-mail address must be collected first, so no session
            // context is fetched and the user is not marked signed in. Percent-encoding keeps a
            // key such as "a&b" one query value: "a%26b".
            if (const QString state = api().pendingStateKey(); !state.isEmpty()) {
                if (isX)
                    debugPrint(QStringLiteral("[LoginScreen] Temporary user detected, navigating to collect-email"));
                if (alive)
                    navigate(QStringLiteral("/collect-email?state=") + QString::fromUtf8(QUrl::toPercentEncoding(state)) +
                             QStringLiteral("&isTemporary=true"));
                co_return {};
            }
            debugPrint(isX ? QStringLiteral("[LoginScreen] OAuth successful, fetching session context")
                           : QStringLiteral("[LoginScreen] Fetching session context"));
            const bool context = co_await fetchSessionContextWithRetry(QStringLiteral("[LoginScreen]"));
            co_await _enterApp(context, alive);
            co_return {};
        },
        [shortFailure](const std::exception&) {
            // chopped(1) drops the full stop, so "X sign-in failed." becomes "X sign-in failed.
            // Please try again."
            authState().isSigningIn = false;
            return shortFailure.chopped(1) + QStringLiteral(". Please try again.");
        });
    co_await std::move(task);
}

QCoro::Task<void> LoginViewModel::_handleXSignIn()
{
    // Taken before the first wait, because the member call after it needs a live object.
    const Alive alive(this);
    const bool proceed = co_await api().guardOrProceed(QStringLiteral("twitter"));
    if (!proceed || !alive)
        co_return;
    co_await _handleProviderSignIn(QStringLiteral("twitter"));
}

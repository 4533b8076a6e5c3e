/*
 * Fills the one table of identity calls that the signed-out pages use, each entry a small lambda
 * that forwards to a service singleton and reduces its answer to a bool, a string or a map. Pages
 * reach the table through `instance()`, which prefers a table set by a test and otherwise builds
 * the app's own on first use. Exceptions from the services pass through the entries uncaught, so
 * callers must handle them.
 */
#include "pages/auth/auth_page_services.h"

#include "core/app_router.h"
#include "models/json_reader.h"
#include "services/oauth_sign_in_service.h"
#include "services/auth_service.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "core/post_auth_navigation.h"
#include "core/role_based_navigation.h"

#include <QPointer>

#include <stdexcept>

namespace {
// The app's own table: the authentication service, the browser sign-in, the session context and
// the post-sign-in routing.
AuthPageServices appServices()
{
    AuthPageServices s;
    // The coroutine entries take their strings by value, so each coroutine frame owns its copies.
    // A reference parameter could dangle once the call suspends. The lambdas also capture nothing,
    // so a suspended call does not depend on the closure object.
    s.signInWithEmail = [](QString email, QString password) -> QCoro::Task<bool> {
        co_return (co_await AuthService::instance().signInWithEmail(email, password)).has_value();
    };
    s.signInWithProvider = [](QString provider) -> QCoro::Task<bool> {
        co_return co_await OAuthSignInService::instance().signInWithProvider(provider);
    };
    // The authentication service's key wins; the browser sign-in's last temporary state is used
    // only when there is none, and an empty string means neither exists.
    s.pendingStateKey = [] {
        if (const auto& key = AuthService::instance().pendingStateKey())
            return *key;
        return OAuthSignInService::instance().lastTemporaryState().value_or(QString());
    };
    s.fetchSessionContext = []() -> QCoro::Task<bool> { co_return (co_await SessionAccess::fetchSessionContext(1)).has_value(); };
    // `guard` becomes null if the view is destroyed, where a raw pointer would dangle. Without a
    // cached session the view is not used at all: the router goes to the home for its width, and
    // without a router nothing happens.
    s.handlePostAuth = [](QObject* view) -> QCoro::Task<void> {
        QPointer<QObject> guard(view);
        if (const auto session = SessionAccess::sessionContext()) {
            co_await PostAuthNavigation::handlePostAuth(guard, *session);
        } else if (auto* r = AppRouter::current()) {
            r->go(AppRouter::breakpointHome(r->windowWidth()));
        }
    };
    // The width is cut to a whole number before the comparison, so 1279.9 is judged as 1279.
    s.homeRoute = [](double width) -> QCoro::Task<QString> {
        co_return co_await RoleBasedNavigation::getHomeRoute(nullptr, AppScope::instance().teamContext(),
                                                             RoleBasedNavigation::isExpandedWidth(int(width)));
    };
    s.takeStartNotice = [] { return AuthService::instance().takeStartNotice(); };
    s.onboardingStatus = [] { return QString(); };
    s.guardOrProceed = [](QString provider) -> QCoro::Task<bool> {
        co_return co_await XLinkHijackGuard::guardOrProceed(nullptr, provider);
    };
    s.initiateEmailVerification = [](QString email, QString state) -> QCoro::Task<std::optional<QVariantMap>> {
        const auto answer = co_await AuthService::instance().initiateEmailVerification(email, state);
        if (!answer || !answer->is_object())
            co_return std::nullopt;
        QVariantMap out;
        // Only a JSON `true` counts as success; the string "true" or the number 1 is stored as
        // false. A field that is absent stays out of the map, and so does a key or message that is
        // not a string: {"success": true, "verificationKey": 42} yields `success` alone.
        if (const auto* v = Json::field(*answer, "success"))
            out.insert(QStringLiteral("success"), v->is_boolean() && v->get<bool>());
        if (const auto* v = Json::field(*answer, "verificationKey"); v && v->is_string())
            out.insert(QStringLiteral("verificationKey"), Json::asString(*v).value_or(QString()));
        if (const auto* v = Json::field(*answer, "message"); v && v->is_string())
            out.insert(QStringLiteral("message"), Json::asString(*v).value_or(QString()));
        co_return out;
    };
    s.verifyOTPAndCreateAccount = [](QString code, QString state, QString key) -> QCoro::Task<bool> {
        co_return co_await AuthService::instance().verifyOTPAndCreateAccount(code, state, key);
    };
    s.requestPasswordReset = [](QString email) -> QCoro::Task<bool> {
        co_return co_await AuthService::instance().requestPasswordReset(email);
    };
    s.resetPassword = [](QString email, QString password, QString token) -> QCoro::Task<bool> {
        co_return co_await AuthService::instance().resetPassword(email, password, token);
    };
    s.requestAccountDeletion = []() -> QCoro::Task<void> { co_await AuthService::instance().requestAccountDeletion(); };
    s.revokeAppleToken = []() -> QCoro::Task<void> { co_await AuthService::instance().revokeAppleToken(); };
    s.confirmAccountDeletion = [](QString code) -> QCoro::Task<void> {
        co_await AuthService::instance().confirmAccountDeletion(code);
    };
    s.signOut = [](QString reason) -> QCoro::Task<void> { co_await AuthService::instance().signOut(reason); };
    s.currentUserEmail = [] {
        const auto& user = AuthService::instance().currentUser();
        return user ? user->email : QString();
    };
    return s;
}

std::optional<AuthPageServices>& testServices()
{
    static std::optional<AuthPageServices> s;
    return s;
}
}  // namespace

AuthPageServices& AuthPageServices::instance()
{
    // Checked on each call, so a swapped table takes effect at the next `instance()`. A reference
    // taken earlier into the test table is not valid after that table is reset.
    if (testServices())
        return *testServices();
    static AuthPageServices s = appServices();
    return s;
}

void AuthPageServices::setForTesting(std::optional<AuthPageServices> services) { testServices() = std::move(services); }

#include "pages/auth/auth_page_services.h"

#include "config/app_router.h"
#include "services/oauth_sign_in_service.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "utils/post_auth_navigation.h"
#include "utils/role_based_navigation.h"

#include <QPointer>

#include <stdexcept>

namespace {
// Until the identity services are wired in, every call reports the service as unavailable.
AuthPageServices appServices()
{
    AuthPageServices s;
    auto unavailable = [] { return std::runtime_error("Exception: Sign-in service is not available in this build"); };
    s.signInWithEmail = [unavailable](QString, QString) -> QCoro::Task<bool> { throw unavailable(); co_return false; };
    s.signInWithProvider = [](QString provider) -> QCoro::Task<bool> {
        co_return co_await OAuthSignInService::instance().signInWithProvider(provider);
    };
    s.pendingStateKey = [] { return OAuthSignInService::instance().lastTemporaryState().value_or(QString()); };
    s.fetchSessionContext = []() -> QCoro::Task<bool> { co_return (co_await SessionAccess::fetchSessionContext(1)).has_value(); };
    s.handlePostAuth = [](QObject* view) -> QCoro::Task<void> {
        QPointer<QObject> guard(view);
        if (const auto session = SessionAccess::sessionContext()) {
            co_await PostAuthNavigation::handlePostAuth(guard, *session);
        } else if (auto* r = AppRouter::current()) {
            r->go(AppRouter::breakpointHome(r->windowWidth()));
        }
    };
    s.homeRoute = [](double width) -> QCoro::Task<QString> {
        co_return co_await RoleBasedNavigation::getHomeRoute(nullptr, AppScope::instance().teamContext(),
                                                            RoleBasedNavigation::isExpandedWidth(int(width)));
    };
    s.onboardingStatus = [] { return QString(); };
    s.guardOrProceed = [](QString provider) -> QCoro::Task<bool> {
        co_return co_await XLinkHijackGuard::guardOrProceed(nullptr, provider);
    };
    s.initiateEmailVerification = [unavailable](QString, QString) -> QCoro::Task<std::optional<QVariantMap>> { throw unavailable(); co_return std::nullopt; };
    s.verifyOTPAndCreateAccount = [](QString, QString, QString) -> QCoro::Task<bool> { co_return false; };
    s.requestPasswordReset = [](QString) -> QCoro::Task<bool> { co_return false; };
    s.resetPassword = [](QString, QString, QString) -> QCoro::Task<bool> { co_return false; };
    s.requestAccountDeletion = [unavailable]() -> QCoro::Task<void> { throw unavailable(); co_return; };
    s.revokeAppleToken = []() -> QCoro::Task<void> { co_return; };
    s.confirmAccountDeletion = [unavailable](QString) -> QCoro::Task<void> { throw unavailable(); co_return; };
    s.signOut = [](QString) -> QCoro::Task<void> { co_return; };
    s.currentUserEmail = [] { return QString(); };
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
    if (testServices())
        return *testServices();
    static AuthPageServices s = appServices();
    return s;
}

void AuthPageServices::setForTesting(std::optional<AuthPageServices> services) { testServices() = std::move(services); }

/*
 * Swaps in an app-wide router, a signed-in flag, a home route and an allow-all permission check
 * for a case; stop() undoes this.
 */
#include "quick_router_driver.h"

#include "core/app_router.h"
#include "services/sign_in_status.h"
#include "state/app_scope.h"

namespace apptest {

QuickRouterDriver::~QuickRouterDriver() { stop(); }

void QuickRouterDriver::start(const QString& location)
{
    // Ending an earlier run first puts the flag back, so the line below never saves the true set
    // here.
    stop();
    _wasSignedIn = SignInStatus::instance().isAuthenticated();
    SignInStatus::instance().setAuthenticated(true);
    AppRouter::setHomeRouteProvider([](double) { return QStringLiteral("/dashboard"); });
    AppRouter::setPermissionCheck([](const QString&) -> std::optional<QString> { return std::nullopt; });
    _router.reset(AppRouter::createRouter(nullptr));
    AppScope::instance().setRouter(_router.get());
    _router->go(location);
}

void QuickRouterDriver::stop()
{
    if (!_router)
        return;
    // The scope drops its raw pointer before the router is destroyed.
    AppScope::instance().setRouter(nullptr);
    _router.reset();
    AppRouter::setHomeRouteProvider({});
    AppRouter::setPermissionCheck({});
    SignInStatus::instance().setAuthenticated(_wasSignedIn);
}

}  // namespace apptest

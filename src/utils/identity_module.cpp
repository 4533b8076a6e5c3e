#include "utils/identity_module.h"

#include "config/app_router.h"
#include "services/console_log_service.h"
#include "services/oauth_callback_handoff.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "utils/permission_utils.h"
#include "utils/role_based_navigation.h"

#include <QCoreApplication>

bool IdentityModule::handleStartup(const QStringList& arguments)
{
    if (OAuthCallbackHandoff::instance().handleStartup(arguments))
        return true;
    if (!registerCallbackScheme(QCoreApplication::applicationFilePath()))
        debugPrint(QStringLiteral("[OAuthHandoff] Could not register the sign-in callback scheme"));
    install();
    return false;
}

void IdentityModule::install()
{
    AppRouter::setHomeRouteProvider([](double width) {
        return RoleBasedNavigation::getHomeRouteSync(AppScope::instance().teamContext(), SessionAccess::sessionContext(),
                                                     RoleBasedNavigation::isExpandedWidth(int(width)));
    });
    AppRouter::setPermissionCheck([](const QString& guardKey) -> std::optional<QString> {
        AppRouter* router = AppRouter::current();
        const bool expanded = router ? RoleBasedNavigation::isExpandedWidth(int(router->windowWidth()))
                                     : RoleBasedNavigation::isExpanded();
        return PermissionUtils::checkRoutePermission(AppScope::instance().teamContext(), guardKey, expanded, router);
    });
}

/*
 * Runs the shell's sign-outs, lists the drawer's links and opens outside URLs, for QML through one
 * shared instance. A sign-out passes three stages: the router may hold it while editors are asked,
 * a coroutine then awaits the auth service or its override, and the login page follows only if the
 * object that asked still exists. The rail and the drawer share these stages but part after a
 * failure: the rail still goes to login, the drawer shows a toast and stays.
 */
#include "theme/shell/shell_actions.h"

#include "config/brand_config.h"
#include "core/app_router.h"
#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/service_locator.h"
#include "state/app_scope.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "core/permission_utils.h"
#include "core/role_based_navigation.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QTimer>
#include <QUrl>

namespace {
// Exceptions are left to the two calling tasks, which treat a failure differently.
QCoro::Task<void> signOut(const QString& reason)
{
    if (ShellActions::signOutOverride)
        co_await ShellActions::signOutOverride(reason);
    else
        co_await ServiceLocator::instance().authService().signOut(reason);
}

// After the sign-out: the editors were asked before it started (afterEditorsLetGo).
void goToLogin()
{
    if (auto* router = AppScope::instance().router())
        router->goAsked(QStringLiteral("/login"));
}

}  // namespace

ShellActions& ShellActions::instance()
{
    // Allocated once and not deleted here, so the address handed to QML stays valid however late
    // the engine is torn down.
    static ShellActions* actions = new ShellActions();
    return *actions;
}

ShellActions* ShellActions::create(QQmlEngine*, QJSEngine*)
{
    // The engine would otherwise take the object returned from create() as its own and delete it,
    // while instance() went on handing out the same pointer.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ShellActions::afterEditorsLetGo(std::function<void()> signOut)
{
    // Signing out ends the session, and the router then drops every page without asking: the
    // editors ask before, while a Save still has the session to go through.
    AppRouter* router = AppScope::instance().router();
    // A true result means the router has taken the callback and runs it once the editors agree.
    // Calling it here as well would end the session under an open question.
    if (router && router->holdForLeaving(QStringLiteral("/login"), signOut))
        return;
    signOut();
}

void ShellActions::signOutFromRail(QObject* slot)
{
    // The editors' answer can come after the slot is gone, hence a QPointer and not the raw
    // pointer. The task takes it by value, so the coroutine keeps its own copy once this lambda is
    // destroyed.
    afterEditorsLetGo([slot = QPointer<QObject>(slot)] { signOutFromRailTask(slot); });
}

void ShellActions::signOutFromDrawer(QObject* drawer)
{
    afterEditorsLetGo([drawer = QPointer<QObject>(drawer)] { signOutFromDrawerTask(drawer); });
}

QCoro::Task<void> ShellActions::signOutFromRailTask(QPointer<QObject> slot)
{
    try {
        co_await signOut(QStringLiteral("user_initiated_rail_menu"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[UserAvatarSlot] signOut failed: ") + QString::fromUtf8(e.what()));
    }
    // Reached after a failed sign-out too, since the catch above only logs.
    if (slot)
        goToLogin();
}

QCoro::Task<void> ShellActions::signOutFromDrawerTask(QPointer<QObject> drawer)
{
    // Held weakly, as the request may end or be deleted before the sign-out does; closeSpinner
    // checks for both.
    QPointer<DialogRequest> spinner = DialogService::instance().openLoading(QString(), false);
    auto closeSpinner = [spinner] {
        if (spinner && !spinner->isFinished())
            spinner->requestClose();
    };
    // Carries the error out of the catch block, so that success and failure both pass through
    // closeSpinner. Only its presence matters later: the toast has a fixed text.
    std::optional<QString> failure;
    try {
        co_await signOut(QStringLiteral("user_manual_drawer"));
        debugPrint(QStringLiteral("Sign out completed, navigating to login."));
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The spinner belongs to the window, not to the drawer: it goes whether or not the drawer is
    // still there (the router removes the drawer's page when the session ends).
    closeSpinner();
    if (!drawer)
        co_return;
    if (failure) {
        showToast(QStringLiteral("Logout failed"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    // The drawer is the timer's context object: if it is destroyed before the event loop comes
    // round, the navigation is dropped with it.
    QTimer::singleShot(0, drawer, [] { goToLogin(); });
}

// Reads the team and the session anew on each call, so a list already handed out does not follow a
// later change of rights. Home, Messaging and Profile are added for everyone; the order of the
// appends is the order of the entries.
QVariantList ShellActions::drawerEntries() const
{
    const auto* team = AppScope::instance().teamContext();
    const auto session = ServiceLocator::instance().authService().sessionContext();
    auto entry = [](const char* label, const char* icon, const QString& path) {
        return QVariantMap{
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("icon"), QStringLiteral("assets/icons/") + QString::fromUtf8(icon) + QStringLiteral(".svg")},
            {QStringLiteral("path"), path}};
    };
    QVariantList out;
    out << entry("Home", "home", RoleBasedNavigation::getHomeRouteSync());
    // The feed's guard asks the social flag inside a team.
    if (PermissionUtils::hasPermission(team, QStringLiteral("social_media_view")))
        out << entry("Updates", "updates", QStringLiteral("/updates"));
    if (RoleBasedNavigation::canAccessRoute(team, session, QStringLiteral("/office")))
        out << entry("Office", "office", QStringLiteral("/office"));
    if (RoleBasedNavigation::canAccessRoute(team, session, QStringLiteral("/goals")))
        out << entry("Goals", "target", QStringLiteral("/goals"));
    if (RoleBasedNavigation::canAccessRoute(team, session, QStringLiteral("/content")))
        out << entry("Content", "conversation", QStringLiteral("/content"));
    // The command center's pages the narrow layout has no column for, under the menu's rights.
    out << entry("Messaging", "messaging", QStringLiteral("/messaging"));
    if (PermissionUtils::hasPermission(team, QStringLiteral("reviews_view")))
        out << entry("Reviews", "star", QStringLiteral("/reviews"));
    // Viewing the campaigns; the page opens under the analytics guard.
    if (PermissionUtils::hasPermission(team, QStringLiteral("ads_view")) &&
        PermissionUtils::hasPermission(team, QStringLiteral("analytics_access")))
        out << entry("Ads", "campaign", QStringLiteral("/ads"));
    if (PermissionUtils::hasPermission(team, QStringLiteral("supporters_view")))
        out << entry("Supporters", "supporter", QStringLiteral("/my-supporters"));
    out << entry("Profile", "profile", QStringLiteral("/profile"));
    return out;
}

QString ShellActions::publicPageUrl(const QString& path) const { return BrandConfig::publicSiteUrl() + path; }

void ShellActions::openExternal(const QString& url, QObject* view)
{
    // Only decides whether a toast is shown, not whether the link opens. With a null view a
    // failure stays silent.
    QPointer<QObject> alive(view);
    bool opened = false;
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (u.isValid() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto"))) {
        try {
            opened = urlLauncher ? urlLauncher(url) : QDesktopServices::openUrl(u);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error launching URL: ") + QString::fromUtf8(e.what()));
        }
    }
    if (!opened && alive)
        showToast(QStringLiteral("Could not open link"), {}, ToastVariant::error);
}

#include "core/role_based_navigation.h"

#include "utils/debug_print.h"
#include "services/session_access.h"
#include "services/window_manager.h"
#include "view_models/team_context_view_model.h"

#include <QGuiApplication>
#include <QWindow>

bool RoleBasedNavigation::isExpanded()
{
    QWindow* window = WindowManager::instance().window();
    if (!window) {
        const auto windows = QGuiApplication::topLevelWindows();
        window = windows.isEmpty() ? nullptr : windows.first();
    }
    return window ? isExpandedWidth(window->width()) : true;
}

QString RoleBasedNavigation::_homeForBreakpoint(bool expanded)
{
    return expanded ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home");
}

namespace {
bool g_walkUnderWay = false;
}  // namespace

void RoleBasedNavigation::setWalkUnderWay(bool underWay) { g_walkUnderWay = underWay; }
bool RoleBasedNavigation::walkUnderWay() { return g_walkUnderWay; }

QString RoleBasedNavigation::_homeForSession(const SessionContext& s, bool expanded)
{
    if (s.hasOwnWorkspace) {
        if (s.isOwnWorkspaceOnboarded())
            return _homeForBreakpoint(expanded);
        return g_walkUnderWay ? QStringLiteral("/onboarding/walker") : QStringLiteral("/onboarding/welcome");
    }
    if (!s.teamMemberships.isEmpty())
        return _homeForBreakpoint(expanded);
    if (!s.supporterOf.isEmpty())
        return QStringLiteral("/supporter-home");
    return QStringLiteral("/onboarding/welcome");
}

QString RoleBasedNavigation::getHomeRouteSync(const TeamContextViewModel* team, const std::optional<SessionContext>& session,
                                              bool expanded)
{
    if (session)
        return _homeForSession(*session, expanded);
    if (!team)
        debugPrint(QStringLiteral("[RoleBasedNav] Error determining home route: no TeamContextViewModel"));
    else if (team->hasCurrentTeam())
        return _homeForBreakpoint(expanded);
    debugPrint(QStringLiteral("[RoleBasedNav] No cached session - forcing re-auth"));
    return QStringLiteral("/login");
}

QString RoleBasedNavigation::getHomeRouteSync()
{
    return getHomeRouteSync(TeamContextViewModel::appWide(), SessionAccess::sessionContext(), isExpanded());
}

QCoro::Task<QString> RoleBasedNavigation::getHomeRoute(QPointer<QObject> view, QPointer<TeamContextViewModel> team, bool expanded)
{
    const bool hadView = view != nullptr;
    auto mounted = [&] { return !hadView || view; };
    try {
        const auto session = co_await SessionAccess::fetchSessionContext(1);
        if (session && mounted())
            co_return _homeForSession(*session, expanded);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[RoleBasedNav] Error fetching session context: ") + QString::fromUtf8(e.what()));
    }
    if (mounted()) {
        if (!team)
            debugPrint(QStringLiteral("[RoleBasedNav] No team context available: no TeamContextViewModel"));
        else if (team->hasCurrentTeam())
            co_return _homeForBreakpoint(expanded);
    }
    debugPrint(QStringLiteral("[RoleBasedNav] ⚠️ No session context - forcing re-auth"));
    co_return QStringLiteral("/login");
}

QCoro::Task<QString> RoleBasedNavigation::getHomeRoute()
{
    co_return co_await getHomeRoute(nullptr, TeamContextViewModel::appWide(), isExpanded());
}

bool RoleBasedNavigation::_isPublicRoute(const QString& path)
{
    return path == QLatin1String("/profile") || path == QLatin1String("/settings") || path == QLatin1String("/notifications") ||
           path == QLatin1String("/contact");
}

bool RoleBasedNavigation::_isLeader(const std::optional<SessionContext>& session) { return session && session->hasOwnWorkspace; }

bool RoleBasedNavigation::canAccessRoute(const TeamContextViewModel* team, const std::optional<SessionContext>& session,
                                         const QString& path)
{
    if (_isPublicRoute(path))
        return true;
    if (!team)
        return false;
    if (!team->hasCurrentTeam())
        return _isLeader(session);
    // "/office" opens the tasks board and "/contacts" the contact list, so they ask the same flags
    // as those pages.
    static const QList<QPair<QString, QString>> drawer{
        {QStringLiteral("/tasks"), QStringLiteral("task_view")},
        {QStringLiteral("/office"), QStringLiteral("task_view")},
        {QStringLiteral("/calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("/content"), QStringLiteral("content_management")},
        {QStringLiteral("/associates"), QStringLiteral("team_view")},
        {QStringLiteral("/notes"), QStringLiteral("notes_management")},
        {QStringLiteral("/analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("/goals"), QStringLiteral("goals_view")},
        {QStringLiteral("/contacts"), QStringLiteral("contacts_view")},
    };
    for (const auto& [key, permission] : drawer)
        if (key == path)
            return team->hasPermission(permission);
    return false;
}

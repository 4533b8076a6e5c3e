#include "core/permission_utils.h"

#include "core/permission_labels.h"
#include "utils/debug_print.h"
#include "services/auth_service.h"
#include "services/service_locator.h"
#include "services/session_access.h"
#include "services/user_feedback.h"
#include "core/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QPointer>
#include <QTimer>

namespace {
const TeamContextViewModel* appTeamContext() { return TeamContextViewModel::appWide(); }
}  // namespace

const QList<QPair<QString, QString>>& PermissionUtils::routePermissions()
{
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("/tasks"), QStringLiteral("task_view")},
        {QStringLiteral("/calendar"), QStringLiteral("calendar_view")},
        {QStringLiteral("/analytics"), QStringLiteral("analytics_access")},
        {QStringLiteral("/audit"), QStringLiteral("analytics_access")},
        {QStringLiteral("/team"), QStringLiteral("team_view")},
        // The member editor grants rights and removes members: viewing the team is not enough.
        {QStringLiteral("/team/member/edit"), QStringLiteral("team_management")},
        {QStringLiteral("/notes"), QStringLiteral("notes_management")},
        {QStringLiteral("/contacts"), QStringLiteral("contacts_view")},
        {QStringLiteral("/content"), QStringLiteral("content_management")},
        {QStringLiteral("/updates"), QStringLiteral("social_media_view")},
        // The reviews and a review's page, opened from the menus or from a link in a conversation.
        {QStringLiteral("/reviews"), QStringLiteral("reviews_view")},
        {QStringLiteral("/digests"), QStringLiteral("content_management")},
        {QStringLiteral("/digest"), QStringLiteral("content_management")},
        {QStringLiteral("/decisions"), QStringLiteral("mandates_view")},
        {QStringLiteral("/documents"), QStringLiteral("files_management")},
        {QStringLiteral("/conversation"), QStringLiteral("ai_chat")},
        {QStringLiteral("/chat"), QStringLiteral("ai_chat")},
        {QStringLiteral("/my-leaders"), QStringLiteral("leader_support_view")},
        {QStringLiteral("/goals"), QStringLiteral("goals_view")},
        {QStringLiteral("/profile/brand-kit"), QStringLiteral("brand_kit_view")},
        {QStringLiteral("/profile/what-i-make"), QStringLiteral("skill_usage")},
        // The menu shows the playbooks only to a member who may view them; the route holds the same.
        {QStringLiteral("/profile/playbooks"), QStringLiteral("playbook_view")},
        {QStringLiteral("/configurations/whatsapp-templates"), QStringLiteral("messaging_view")},
        // The menu's "Competitors" entry and the page ask the same flag.
        {QStringLiteral("/profile/competitors"), QStringLiteral("social_media_view")},
    };
    return table;
}

QString PermissionUtils::actingAccountId()
{
    if (const auto* team = appTeamContext(); team && team->currentLeaderId())
        return *team->currentLeaderId();
    if (const auto& user = ServiceLocator::instance().authService().currentUser())
        return user->id;
    if (const auto session = SessionAccess::sessionContext())
        return session->userId;
    return {};
}

bool PermissionUtils::isOwnRecord(const std::optional<QString>& ownerId)
{
    if (!ownerId || ownerId->isEmpty())
        return true;
    const QString acting = actingAccountId();
    return acting.isEmpty() || acting == *ownerId;
}

bool PermissionUtils::isTeamMember(const TeamContextViewModel* team) { return team && team->hasCurrentTeam(); }
bool PermissionUtils::isTeamMember() { return isTeamMember(appTeamContext()); }

bool PermissionUtils::hasPermission(const TeamContextViewModel* team, const QString& permission)
{
    debugPrint(QStringLiteral("[PermissionUtils] hasPermission(") + permission + QStringLiteral("): teamContext=") +
               (team ? QStringLiteral("TeamContextViewModel") : QStringLiteral("null")) + QStringLiteral(", currentTeam=") +
               (team && team->hasCurrentTeam() ? team->currentLeaderName() : QStringLiteral("null")));
    if (!isTeamMember(team)) {
        debugPrint(QStringLiteral("[PermissionUtils] No team context, returning true"));
        return true;
    }
    const bool result = team->hasPermission(permission);
    debugPrint(QStringLiteral("[PermissionUtils] teamContext.hasPermission(") + permission + QStringLiteral(") = ") +
               (result ? QStringLiteral("true") : QStringLiteral("false")));
    const QStringList available = TeamMemberPermissions::wireKeys();
    debugPrint(QStringLiteral("[PermissionUtils] Available permissions: [") + available.join(QStringLiteral(", ")) +
               QStringLiteral("]"));
    return result;
}

bool PermissionUtils::hasPermission(const QString& permission) { return hasPermission(appTeamContext(), permission); }

std::optional<QString> PermissionUtils::getRequiredPermission(const QString& location)
{
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    for (const auto& [key, permission] : routePermissions())
        if (key == path)
            return permission;
    for (const auto& [key, permission] : routePermissions())
        if (path.startsWith(key))
            return permission;
    return std::nullopt;
}

std::optional<QString> PermissionUtils::checkRoutePermission(const TeamContextViewModel* team, const QString& location,
                                                             bool expanded, QObject* viewContext)
{
    if (!isTeamMember(team))
        return std::nullopt;
    const auto required = getRequiredPermission(location);
    if (!required)
        return std::nullopt;
    if (hasPermission(team, *required))
        return std::nullopt;
    QPointer<QObject> guard(viewContext);
    const bool hadContext = viewContext != nullptr;
    const QString permission = *required;
    QTimer::singleShot(0, [guard, hadContext, permission] {
        if (hadContext && !guard)
            return;  // the page that asked is gone
        _showPermissionDeniedToast(guard, permission);
    });
    return RoleBasedNavigation::getHomeRouteSync(team, SessionAccess::sessionContext(), expanded);
}

std::optional<QString> PermissionUtils::checkRoutePermission(const QString& location)
{
    return checkRoutePermission(appTeamContext(), location, RoleBasedNavigation::isExpanded(),
                                appViewContext ? appViewContext() : nullptr);
}

void PermissionUtils::_showPermissionDeniedToast(QObject*, const QString& permission)
{
    notifyUser(QStringLiteral("Access denied"),
               QStringLiteral("You don't have permission to access ") + getPermissionDisplayName(permission).toLower(),
               ToastVariant::warning, 3000);
}

QString PermissionUtils::getPermissionDisplayName(const QString& permission)
{
    return PermissionLabels::permissionName(permission);
}

QString PermissionUtils::getRoleDisplayName(const QString& role) { return PermissionLabels::roleName(role); }

int PermissionUtils::countEnabledPermissions(const TeamMemberPermissions& p) { return PermissionLabels::countEnabled(p); }

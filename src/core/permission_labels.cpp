/*
 * Gives permission keys and team roles their display names and counts how many rights a member
 * holds. Both name lookups hand back their input when they do not know it, so a new key from the
 * service shows up raw instead of blank.
 */
#include "core/permission_labels.h"

#include <QHash>

namespace {
const QHash<QString, QString>& displayNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Two keys, analytics_access and analytics_view, share one label, so a label cannot be
    // mapped back to its key.
    static const QHash<QString, QString> names{
        {QStringLiteral("content_management"), QStringLiteral("Content Management")},
        {QStringLiteral("content_approval"), QStringLiteral("Content Approval")},
        {QStringLiteral("team_management"), QStringLiteral("Team Management")},
        {QStringLiteral("team_view"), QStringLiteral("View Team")},
        {QStringLiteral("task_management"), QStringLiteral("Task Management")},
        {QStringLiteral("task_view"), QStringLiteral("View Tasks")},
        {QStringLiteral("calendar_management"), QStringLiteral("Calendar Management")},
        {QStringLiteral("calendar_view"), QStringLiteral("View Calendar")},
        {QStringLiteral("analytics_access"), QStringLiteral("View Analytics")},
        {QStringLiteral("analytics_export"), QStringLiteral("Export Analytics")},
        {QStringLiteral("analytics_view"), QStringLiteral("View Analytics")},
        {QStringLiteral("social_media_management"), QStringLiteral("Social Media Management")},
        {QStringLiteral("social_media_view"), QStringLiteral("View Social Media")},
        {QStringLiteral("notes_management"), QStringLiteral("Manage Notes")},
        {QStringLiteral("files_management"), QStringLiteral("Manage Files")},
        {QStringLiteral("goals_management"), QStringLiteral("Manage Goals")},
        {QStringLiteral("goals_view"), QStringLiteral("View Goals")},
        {QStringLiteral("leader_support_view"), QStringLiteral("View Leaders")},
        {QStringLiteral("leader_support_manage"), QStringLiteral("Manage Leader Support")},
    };
    return names;
}

}  // namespace

// The lookup is case-sensitive, unlike roleName; the second argument is the fallback.
QString PermissionLabels::permissionName(const QString& permission) { return displayNames().value(permission, permission); }

QString PermissionLabels::roleName(const QString& role)
{
    const QString upper = role.toUpper();
    if (upper == QLatin1String("ADMIN"))
        return QStringLiteral("Administrator");
    if (upper == QLatin1String("MEMBER"))
        return QStringLiteral("Team Member");
    if (upper == QLatin1String("VIEWER"))
        return QStringLiteral("Viewer");
    // Returns the role as passed in, not the upper-cased copy.
    return role;
}

int PermissionLabels::countEnabled(const TeamMemberPermissions& p)
{
    // The total covers just the flags listed here, so a new permission must be added by hand. The
    // leader support keys named above have no entry.
    const std::optional<bool> counted[] = {p.contentManagement, p.contentApproval, p.teamManagement,        p.teamView,
                                           p.taskManagement,    p.taskView,        p.calendarManagement,    p.calendarView,
                                           p.analyticsView,     p.analyticsExport, p.socialMediaManagement, p.socialMediaView,
                                           p.notesManagement,   p.filesManagement, p.goalsManagement,       p.goalsView};
    int n = 0;
    for (const auto& f : counted)
        n += f.value_or(false) ? 1 : 0;
    return n;
}

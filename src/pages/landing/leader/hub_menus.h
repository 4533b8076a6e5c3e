#pragma once
// The command center's menu sections as data: which rows a user sees by the permission flags of
// the team the requests act for (an own account sees every row), with their icons, labels,
// routes and badge dots.
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>

namespace HubMenus {

struct Access {
    bool isTeamMember = false;
    std::function<bool(const QString&)> hasPermission;
    // The permission rule: every entry shows for an own account; for a member, by its flag.
    bool allows(const char* flag) const;
};

// {title, rows: [{icon, label, route, badge, action}]} for OFFICE, REPORTS ON, PEOPLE (left out
// when it has no row), NOTIFICATIONS and SETTINGS, in that order. `action` is "push" (the
// route), "theme", "onboarding" or "logout".
QVariantList sections(const Access& access, const QString& themeLabel);
// The ANALYTICS rows: "Overview" and the seven platforms, a platform not in `connected` with its
// dot ({icon, label, route, badge, connected}).
QVariantList analyticsRows(const QSet<QString>& connected);
// "System", "Light" or "Dark" for the theme mode.
QString themeLabel(const QString& mode);

}  // namespace HubMenus

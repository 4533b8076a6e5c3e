#pragma once
// Permission checks for pages and route guards. While no team is selected (the user works in the
// own account) every permission holds; while a team is selected a permission holds only when the
// current membership's flag is exactly true. Permission names are the snake_case wire keys.
#include "models/session_context.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class TeamContextViewModel;

class PermissionUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The team context is the caller's; nullptr counts as none (own account). The overloads
    // without one use the app-wide team context.
    static bool hasPermission(const TeamContextViewModel* team, const QString& permission);
    static bool hasPermission(const QString& permission);
    static bool isTeamMember(const TeamContextViewModel* team);
    static bool isTeamMember();
    // The permission a location needs (query ignored; exact key, else first key that prefixes the
    // path), or none.
    static std::optional<QString> getRequiredPermission(const QString& location);
    // The redirect of a permission-guarded route: none to stay, else the session's home. A refusal
    // shows the "Access denied" toast at the end of the frame while `viewContext` is still alive
    // (nullptr: always).
    static std::optional<QString> checkRoutePermission(const TeamContextViewModel* team, const QString& location, bool expanded,
                                                       QObject* viewContext = nullptr);
    static std::optional<QString> checkRoutePermission(const QString& location);
    static QString getPermissionDisplayName(const QString& permission);
    static QString getRoleDisplayName(const QString& role);
    static int countEnabledPermissions(const TeamMemberPermissions& permissions);

    // The account requests act as: the leader acted for inside a team, else the signed-in user
    // (empty while neither is known).
    static QString actingAccountId();
    // Whether a record kept for `ownerId` is the acting account's own: the service changes only
    // those (another account's public records are there to read). A record that names no owner,
    // or an acting account not known yet, counts as own.
    static bool isOwnRecord(const std::optional<QString>& ownerId);

    // The view a refusal of the overload without a team context outlives (the app's router): the
    // app scope puts it in place when it is made; until then none, and the toast always shows.
    static inline std::function<QObject*()> appViewContext;

    // The route table, in order.
    static const QList<QPair<QString, QString>>& routePermissions();

    // QML: the same checks against the app-wide team context.
    Q_INVOKABLE bool can(const QString& permission) const { return hasPermission(permission); }
    Q_INVOKABLE QString roleLabel(const QString& role) const { return getRoleDisplayName(role); }

    static void _showPermissionDeniedToast(QObject* viewContext, const QString& permission);
};

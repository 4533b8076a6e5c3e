#pragma once
// Where a signed-in user lands: the home path from the session context and the window width.
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class TeamContextViewModel;

class RoleBasedNavigation {
public:
    static constexpr int expandedMinWidth = 840;
    static bool isExpandedWidth(int width) { return width >= expandedMinWidth; }
    // Whether the app window is at least 840 logical pixels wide (true while there is no window).
    static bool isExpanded();

    // Whether the signed-in owner's onboarding walk is under way, as the service's walker state
    // said at start-up or at sign-in: an owner not onboarded then has the walker as home, so a
    // restart mid-walk resumes it instead of starting over at the welcome page.
    static void setWalkUnderWay(bool underWay);
    static bool walkUnderWay();

    // The home decision table.
    static QString _homeForSession(const SessionContext& session, bool expanded);
    static QString _homeForBreakpoint(bool expanded);

    // The home at once: from the cached session, else the breakpoint home while a team is
    // selected, else "/login".
    static QString getHomeRouteSync(const TeamContextViewModel* team, const std::optional<SessionContext>& session,
                                    bool expanded);
    static QString getHomeRouteSync();
    // The home after fetching the session once; "/login" when it cannot decide. `view` is the
    // asker: once it is gone the answer is "/login" and nothing more is read.
    static QCoro::Task<QString> getHomeRoute(QPointer<QObject> view, QPointer<TeamContextViewModel> team, bool expanded);
    static QCoro::Task<QString> getHomeRoute();

    // Whether the app drawer may show an entry for `path`.
    static bool canAccessRoute(const TeamContextViewModel* team, const std::optional<SessionContext>& session,
                               const QString& path);
    static bool _isLeader(const std::optional<SessionContext>& session);
    static bool _isPublicRoute(const QString& path);
};

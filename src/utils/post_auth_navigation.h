#pragma once
// Runs once right after a successful sign-in: sets up the team context for the capacities the
// user has, then navigates home.
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

class TeamContextViewModel;

class PostAuthNavigation {
public:
    // Replacing navigation to a path.
    using Navigate = std::function<void(const QString& path)>;

    // `view` is the page that asked: every step after it is gone is skipped (nullptr: no page).
    static QCoro::Task<void> handlePostAuth(QPointer<QObject> view, SessionContext session, QPointer<TeamContextViewModel> team,
                                            Navigate navigate);
    // With the app-wide team context and router.
    static QCoro::Task<void> handlePostAuth(QPointer<QObject> view, SessionContext session);
};

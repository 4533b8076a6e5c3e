#pragma once
// Runs once right after a successful sign-in: sets up the team context for the capacities the
// user has, then navigates home.
#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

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

    // Whether the owner's onboarding walk is under way (the service's walker state has answered
    // substeps and one left): a sign-in or restart then resumes the walker instead of starting
    // over at the welcome page. Unset: the walker's state from the service; any failure counts
    // as not under way. Tests replace it.
    static QCoro::Task<bool> walkUnderWay();
    // At a start with a kept session, before the router resolves its first route: an owner not
    // onboarded has the walk asked about, so the home is the walker when it is under way.
    static QCoro::Task<void> prepareSignedInStart();
    // The background confirmation of a kept session has read the session afresh: the team acted
    // for takes the rights it now has, or, its membership gone, ends and the user goes where a
    // sign-in with no team chosen goes; else the walk is asked again for it, and a user still on
    // the home the start took from the kept context goes to the home of the fresh one. `currentPath` is the router's path (empty: no router yet, whose
    // first route then reads the fresh context itself). A team that ended takes what was kept and
    // shown for it along (as a switch does), and the start's route goes through `afresh` (by
    // default `navigate`), which makes its page again even on the path already shown.
    static QCoro::Task<void> followConfirmedSession(Navigate navigate, std::function<QString()> currentPath,
                                                    Navigate afresh = {});
    // Where a start that opened on `startHome` goes once the confirmed home is `freshHome`, the user
    // now at `currentPath`: nowhere when the home is the same (the two breakpoint homes are one) or
    // the user has moved on; a user gone further into an onboarding no longer needed goes home too.
    // `answered`: the user has begun answering on the start's page, which counts as moving on.
    static std::optional<QString> rerouteAfterConfirmation(const QString& startHome, const QString& freshHome,
                                                           const QString& currentPath, bool answered = false);
    // The home the start took from the kept context, until a confirmation has followed it.
    static inline std::optional<QString> startHome;
    // The user has begun answering on the page the start opened (a text typed on the welcome page
    // asked again): what is typed there is the user's until they leave it, so a
    // confirmation no longer takes them from it to another onboarding page. A new start forgets it.
    static void startPageAnswered() { _startPageAnswered = true; }
    static inline std::function<QCoro::Task<bool>()> walkProbe;

private:
    static inline bool _startPageAnswered = false;
};

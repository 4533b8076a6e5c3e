/*
 * Runs the requests that the connect steps share, as coroutine actions of the base view model.
 * commitStep sends the step's answer and leaves for the walker on success; refreshConnections
 * rereads through the derived class's rereadConnections after a return to the foreground. Both
 * record the kind of work under way, and after an await both test alive before touching the object
 * again.
 */
#include "pages/onboarding_v2/walker_connect_step_view_model.h"

#include "core/current_router_go.h"
#include "core/permission_utils.h"
#include "pages/onboarding_v2/onboarding_step_commit.h"
#include "view_models/chat/app_lifecycle_watch.h"

WalkerConnectStepViewModel::WalkerConnectStepViewModel(QString page, QObject* parent)
    : AsyncViewModel(parent), _page(std::move(page))
{
    // The service refuses a member without both rights the connection routes and the commit.
    _ownerRuns = !PermissionUtils::hasPermission(QStringLiteral("social_media_accounts_management")) ||
                 !PermissionUtils::hasPermission(QStringLiteral("profile_manage"));
    connect(this, &AsyncViewModel::loadingChanged, this, &WalkerConnectStepViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &WalkerConnectStepViewModel::changed);
    watchAppLifecycle(
        this, [this] { appBackgrounded(); }, [this] { appResumed(); });
    _navigate = goOnCurrentRouter;
    // The skeleton shows until the first read; a step the owner runs reads nothing.
    setLoading(!_ownerRuns);
}

void WalkerConnectStepViewModel::startWork(Work work)
{
    _work = work;
    emit changed();
}

void WalkerConnectStepViewModel::commitStep(Commit call, std::function<bool()> failureOnPage)
{
    auto action = [this, call = std::move(call),
                   failureOnPage = std::move(failureOnPage)](const Alive& alive) -> QCoro::Task<QString> {
        // Cleared before startWork, whose changed signal then tells the page of both the new work
        // and the vanished error.
        _commitError.clear();
        startWork(Work::commit);
        auto committing = StepCommit::commitFailure(call, _page);
        const QString failure = co_await std::move(committing);
        if (!alive)
            co_return {};
        startWork(Work::none);
        if (failure.isEmpty()) {
            // Leaving is the last thing the action does: the page may be gone right after.
            _navigate(QStringLiteral("/onboarding/walker"));
            co_return {};
        }
        // Asked after the answer is in, so it judges the page as it is now. A returned text
        // becomes the page's error; otherwise the text goes to _commitError and the action ends
        // without one.
        if (failureOnPage())
            co_return failure;
        _commitError = failure;
        emit changed();
        co_return {};
    };
    run(std::move(action), {});
}

void WalkerConnectStepViewModel::refreshConnections()
{
    // A refresh gives way to a request already running, whose Work value it would overwrite.
    if (_ownerRuns || loading() || busy())
        return;
    auto action = [this](const Alive& alive) -> QCoro::Task<QString> {
        startWork(Work::refresh);
        auto reading = rereadConnections(alive);
        co_await std::move(reading);
        if (!alive)
            co_return {};
        startWork(Work::none);
        co_return {};
    };
    run(std::move(action), {});
}

void WalkerConnectStepViewModel::appResumed()
{
    // A resume without an earlier appBackgrounded reads nothing again.
    if (!_away)
        return;
    _away = false;
    refreshConnections();
}

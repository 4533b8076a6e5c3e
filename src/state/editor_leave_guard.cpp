#include "state/editor_leave_guard.h"

#include "core/app_router.h"
#include "state/app_scope.h"
#include "utils/debug_print.h"

namespace {
EditorLeaveGuard::KeysOnStaying& keysOnStaying()
{
    static EditorLeaveGuard::KeysOnStaying keys;
    return keys;
}
}  // namespace

void EditorLeaveGuard::setKeysOnStaying(KeysOnStaying keys) { keysOnStaying() = std::move(keys); }

EditorLeaveGuard::EditorLeaveGuard(std::function<bool()> hasUnsaved, Settle settle, QObject* parent)
    : QObject(parent), _hasUnsaved(std::move(hasUnsaved)), _settle(std::move(settle))
{}

EditorLeaveGuard::~EditorLeaveGuard() { release(); }

void EditorLeaveGuard::arm()
{
    release();
    AppRouter* router = AppScope::instance().router();
    if (!router)
        return;
    _router = router;
    _path = router->pathBeingShown();
    router->setLeaveGuard(this, [this](const QString& from, const QString& to, std::function<void()> proceed) {
        return holdLeave(from, to, std::move(proceed));
    });
}

void EditorLeaveGuard::release()
{
    if (_router)
        _router->setLeaveGuard(this, {});
    _router = nullptr;
}

bool EditorLeaveGuard::holdLeave(const QString& fromPath, const QString&, std::function<void()> proceed)
{
    if (fromPath != _path || !_hasUnsaved || !_hasUnsaved())
        return false;
    // Noted before the question takes the keys: where the user was typing on the page.
    std::function<void()> stay = keysOnStaying() ? keysOnStaying()(parent()) : nullptr;
    // The question is modal: while it is up the user leaves no other way. (Its answer reaches
    // the editor a moment after the dialog has closed; a navigation in that moment is asked
    // about again rather than dropped.)
    [](Settle settle, std::function<void()> proceed, std::function<void()> stay) -> QCoro::Task<void> {
        bool goOn = false;
        try {
            auto task = settle();
            goOn = co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[EditorLeaveGuard] the question failed: ") + QString::fromUtf8(e.what()));
        }
        // A save may close the editor before its answer comes back: the navigation the user
        // asked for still goes on (the router checks that it is still there itself).
        if (goOn)
            proceed();
        else if (stay)
            stay();
    }(_settle, std::move(proceed), std::move(stay));
    return true;
}

/*
 * Ties a back callback to the path shown at construction, registering it with the router while
 * active.
 */
#include "state/page_back_guard.h"

#include "core/app_router.h"
#include "state/app_scope.h"

PageBackGuard::PageBackGuard(std::function<void()> onBack, QObject* parent) : QObject(parent), _onBack(std::move(onBack))
{
    _router = AppScope::instance().router();
    if (_router)
        _path = _router->pathBeingShown();
}

PageBackGuard::~PageBackGuard()
{
    // The registered lambda captures this guard, so it has to be withdrawn before the guard is
    // gone.
    if (_router)
        _router->setBackGuard(this, _path, {});
}

void PageBackGuard::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    if (!_router)
        return;
    if (active)
        _router->setBackGuard(this, _path, [this] { _onBack(); });
    else
        _router->setBackGuard(this, _path, {});
}

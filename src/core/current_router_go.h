#pragma once
// Where a view model's moves go unless a test hands it a navigation of its own: the router the
// root view shows, when there is one.
#include "core/app_router.h"

#include <QString>

inline void goOnCurrentRouter(const QString& location)
{
    if (auto* router = AppRouter::current())
        router->go(location);
}

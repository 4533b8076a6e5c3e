#pragma once
// The app's root window as a start shows it, for the router suites that drive the whole app.
#include "core/app_router.h"
#include "main/root_window.h"
#include "state/app_scope.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// A new router (owned by `owner`) in the app scope, the root view loaded in a new root window and
// the window shown, active and exposed; fails the case when any of it does not happen.
inline void showRootWindow(QObject* owner, QPointer<AppRouter>& router, std::unique_ptr<RootWindow>& app, QQuickWindow*& window)
{
    router = AppRouter::createRouter(owner);
    AppScope::instance().setRouter(router);
    app = std::make_unique<RootWindow>();
    window = app->createWindow();
    QVERIFY(app->loadRootView());
    QVERIFY(window);
    window->show();
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

#pragma once
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/app_router.h"
#include "main/root_window.h"
#include "services/ui_error_reporter.h"

// The root view: owns the router, shows its pages in the app's one window, publishes the app-wide UI context, runs the
// deferred initialisation once after the first frame and logs every lifecycle change.
class MyApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool quitAfterStartup = false;  // benchmarks and start-up tests: quit once deferred init is done
    };
    MyApp(Options options, RootWindow& window);
    ~MyApp() override;

    bool load();
    AppRouter* router() const { return _router; }

private:
    void _createRouter();
    void _build();
    void _onLifecycle(Qt::ApplicationState state);
    QCoro::Task<void> _deferredInitialization();
    QCoro::Task<void> _probeKeychainOnResume();

    Options _options;
    RootWindow& _window;
    QPointer<AppRouter> _router;
    bool _deferredQueued = false;
    Qt::ApplicationState _lastState = Qt::ApplicationInactive;
};

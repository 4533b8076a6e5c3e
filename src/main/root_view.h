#pragma once
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <functional>
#include <memory>

#include "config/app_router.h"
#include "services/ui_error_reporter.h"

// The root view: owns the router and the window, publishes the app-wide UI context, runs the
// deferred initialisation once after the first frame and logs every lifecycle change.
class MyApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool quitAfterStartup = false;  // benchmarks and start-up tests: quit once deferred init is done
    };
    explicit MyApp(Options options);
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
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QPointer<AppRouter> _router;
    bool _deferredQueued = false;
    Qt::ApplicationState _lastState = Qt::ApplicationInactive;
};

#include "main/root_view.h"

#include "core/app_modules.h"
#include "core/app_router.h"
#include "main/frame_start.h"
#include "services/connectivity_service.h"
#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"
#include "services/notification_service.h"
#include "services/secure_store.h"
#include "services/service_locator.h"
#include "services/update_service.h"
#include "services/widget_orchestrator.h"
#include "services/window_manager.h"
#include "state/app_scope.h"
#include "theme/app_theme.h"
#include "utils/app_restart.h"
#include "utils/app_scale.h"

#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

namespace {
QString stateName(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return QStringLiteral("resumed");
    case Qt::ApplicationInactive: return QStringLiteral("inactive");
    case Qt::ApplicationHidden: return QStringLiteral("hidden");
    case Qt::ApplicationSuspended: return QStringLiteral("paused");
    }
    return QStringLiteral("inactive");
}

// The system's text scale: the screen's logical DPI against the 96 DPI the design is drawn for.
double systemTextScale()
{
    if (const QByteArray forced = qgetenv("APP_SYSTEM_TEXT_SCALE"); !forced.isEmpty())
        return forced.toDouble();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}
}  // namespace

MyApp::MyApp(Options options, RootWindow& window) : _options(options), _window(window)
{
    // Registered as a lifecycle observer for the life of the root view.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &MyApp::_onLifecycle);
    // The splash's window may have become active before the root view existed: that change is
    // the root view's first, so it is logged and probed like any later one.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        QTimer::singleShot(0, this, [this] { _onLifecycle(Qt::ApplicationActive); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { FileLogger::log(QStringLiteral("[LIFECYCLE] state=detached")); });
    _createRouter();
    connect(&AppRestart::notifier(), &AppRestart::valueChanged, this, [this](int value) {
        if (value > 0)
            _createRouter();
        AppScope::instance().renew(value);
        _build();
    });
}

MyApp::~MyApp() { disconnect(qApp, nullptr, this, nullptr); }

void MyApp::_createRouter()
{
    AppRouter* previous = _router;
    // The window's own width: the first location resolves on the side of the breakpoint it is on.
    const QQuickWindow* window = _window.window();
    _router = AppRouter::createRouter(this, window ? window->width() : 0);
    AppScope::instance().setRouter(_router);
    if (previous)
        previous->deleteLater();
}

bool MyApp::load()
{
    AppScale::instance().setSystemTextScale(systemTextScale());
    AppTheme::registerFonts();
    if (!_window.loadRootView())
        return false;
    QQuickWindow* window = _window.window();
    connect(window, &QWindow::widthChanged, this, &MyApp::_build);
    connect(window, &QWindow::heightChanged, this, &MyApp::_build);
    _build();
    return true;
}

void MyApp::_build()
{
    // Runs on every build of the app shell (resize, theme, restart): constant work only.
    // The app context is the window only once the root view is in it, never the splash.
    QQuickWindow* quick = _window.rootView() ? _window.window() : nullptr;
    DioClient::appContext = quick;
    ServiceLocator::instance().notificationService();
    if (_deferredQueued || !quick)
        return;
    _deferredQueued = true;
    // The widget orchestrator tells its listeners once per drawn frame of the root window.
    WidgetOrchestrator::afterNextFrame = [root = QPointer<QQuickWindow>(quick)](QObject* context,
                                                                                std::function<void()> callback) {
        if (!root || !root->isVisible()) {
            QTimer::singleShot(0, context, std::move(callback));
            return;
        }
        QObject::connect(root, &QQuickWindow::frameSwapped, context, std::move(callback), Qt::SingleShotConnection);
        root->update();
    };
    // Streamed answers reach the transcript as a frame of the root window starts.
    FrameStart::pace(quick);
    // The deferred services start once the root view's first frame is out.
    connect(
        &_window, &RootWindow::rootViewFirstFrame, this, [this] { _deferredInitialization(); }, Qt::SingleShotConnection);
}

QCoro::Task<void> MyApp::_deferredInitialization()
{
    QPointer<MyApp> self(this);
    debugPrint(QStringLiteral("[MAIN] 🔄 Starting deferred initialization..."));
    try {
        co_await NotificationService::instance().init();
        debugPrint(QStringLiteral("[MAIN] ✅ NotificationService fully initialized (deferred)"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MAIN] ❌ NotificationService full initialization failed: ") + QString::fromUtf8(e.what()));
    }
    try {
        co_await ServiceLocator::instance().connectivityService().init();
        debugPrint(QStringLiteral("[MAIN] ✅ ConnectivityService initialized (deferred)"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MAIN] ❌ ConnectivityService initialization failed: ") + QString::fromUtf8(e.what()));
    }
    try {
        co_await AppModules::initialize();
        debugPrint(QStringLiteral("[MAIN] ✅ AppModules initialized (deferred)"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MAIN] ❌ AppModules initialization failed: ") + QString::fromUtf8(e.what()));
        ServiceLocator::instance().markWidgetOrchestratorFailed();
    }
    debugPrint(QStringLiteral("[MAIN] ✅ Deferred initialization complete"));
    if (self && _options.quitAfterStartup)
        QTimer::singleShot(300, qApp, [] { QCoreApplication::quit(); });
}

void MyApp::_onLifecycle(Qt::ApplicationState state)
{
    FileLogger::log(QStringLiteral("[LIFECYCLE] state=") + stateName(state));
    if (state == Qt::ApplicationActive && _lastState != Qt::ApplicationActive) {
        _probeKeychainOnResume();
        UpdateService::instance().checkForUpdate();
    }
    _lastState = state;
}

QCoro::Task<void> MyApp::_probeKeychainOnResume()
{
    try {
        // The platform store itself, past the process cache: the probe reports what it holds.
        const auto access = co_await SecureStore::readFromStore(QStringLiteral("access_token"));
        const auto refresh = co_await SecureStore::readFromStore(QStringLiteral("refresh_token"));
        auto p = [](const std::optional<QString>& v) { return v ? QStringLiteral("present") : QStringLiteral("NULL"); };
        FileLogger::log(QStringLiteral("[LIFECYCLE_PROBE] resume: access_token=") + p(access) +
                        QStringLiteral(" refresh_token=") + p(refresh));
    } catch (const std::exception& e) {
        FileLogger::log(QStringLiteral("[LIFECYCLE_PROBE] resume KEYCHAIN_ERROR: ") + QString::fromUtf8(e.what()));
    }
}

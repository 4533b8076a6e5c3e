#include "main/main.h"

#include "config/brand_config.h"
#include "main/app_wiring.h"
#include "main/root_view.h"
#include "main/root_window.h"
#include "pages/auth/auth_state.h"
#include "services/app_version.h"
#include "services/auth_service.h"
#include "services/box_store.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"
#include "services/notification_service.h"
#include "services/secure_store.h"
#include "services/service_locator.h"
#include "services/ui_error_reporter.h"
#include "services/update_service.h"
#include "services/window_manager.h"
#include "state/app_scope.h"
#include "theme/logic/ui_logic.h"
#include "services/identity_module.h"
#include "core/post_auth_navigation.h"

#include <QCoro/QCoroTask>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>

namespace {
void logStarted(const QString& line) { FileLogger::log(line); }

QString presence(const std::optional<QString>& v)
{
    return (v && !v->isEmpty()) ? QStringLiteral("true") : QStringLiteral("false");
}

QCoro::Task<void> startUp(MyApp::Options options, RootWindow* rootWindow, std::unique_ptr<MyApp>* rootOut)
{
    // Gone once the event loop has ended (the window closed during start-up).
    const QPointer<RootWindow> window(rootWindow);
    // 2. The one window, painted with the splash before any network step; window control, then
    // show and focus once the window is ready.
    try {
        QQuickWindow* shown = rootWindow->createWindow();
        QObject::connect(rootWindow, &RootWindow::splashPainted, rootWindow, [rootWindow] {
            debugPrint(QStringLiteral("[MAIN] Splash window painted"));
            // The root view's files and the UI's fonts, while the steps below wait on the store
            // and the network.
            rootWindow->prepareRootView(AuthService::userKeptFromLastRun());
            BoxStore::instance().prepareInBackground();
            QTimer::singleShot(0, rootWindow, [rootWindow] { rootWindow->registerFonts(); });
        });
        WindowManager::instance().ensureInitialized();
        WindowManager::instance().waitUntilReadyToShow([] {
            WindowManager::instance().show();
            WindowManager::instance().focus();
        });
        WindowManager::instance().attach(shown);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MAIN] ❌ Window manager initialization failed: ") + QString::fromUtf8(e.what()));
        logStarted(QStringLiteral("[MAIN] Window manager initialization failed: ") + QString::fromUtf8(e.what()));
    }

    // 3. A second chance to show the window, five seconds in.
    QTimer::singleShot(5000, qApp, [] {
        try {
            if (!WindowManager::instance().isVisible()) {
                WindowManager::instance().show();
                WindowManager::instance().focus();
            }
        } catch (...) {
        }
    });

    // 4. From here on every console line is recorded.
    ConsoleLogService::instance().initialize();

    // 5. Every QML error from here on is also reported under the UI-error tag.
    UiErrorHook::install();

    // 6.
    co_await AppVersion::initialize();

    // 7. Started, not awaited.
    UpdateService::instance().checkForUpdate();

    // 8. Secure-store probe.
    try {
        // The platform store itself, past the process cache: the probe reports what it holds.
        const auto access = co_await SecureStore::readFromStore(QStringLiteral("access_token"));
        const auto refresh = co_await SecureStore::readFromStore(QStringLiteral("refresh_token"));
        const auto expiry = co_await SecureStore::readFromStore(QStringLiteral("token_expires_at"));
        FileLogger::log(QStringLiteral("[COLD_START] Keychain probe: access=") + presence(access) + QStringLiteral(" refresh=") +
                        presence(refresh) + QStringLiteral(" expiry=") + expiry.value_or(QStringLiteral("null")));
    } catch (const std::exception& e) {
        FileLogger::log(QStringLiteral("[COLD_START] Keychain probe FAILED: ") + QString::fromUtf8(e.what()));
    }

    // 9. No push service on this platform.
    debugPrint(QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"));
    FileLogger::log(QStringLiteral("[MAIN] Firebase skipped (not supported on this platform)"));

    // 10.
    debugPrint(QStringLiteral("[MAIN] About to initialize DioClient..."));
    try {
        co_await DioClient::instance().init();
        debugPrint(QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully"));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MAIN] ❌ DioClient initialization failed: ") + QString::fromUtf8(e.what()));
    }

    // 11.
    debugPrint(QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."));
    co_await ServiceLocator::instance().notificationService().initCritical();
    debugPrint(QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"));

    // 12.
    debugPrint(QStringLiteral("[MAIN] About to initialize AuthService..."));
    try {
        co_await ServiceLocator::instance().authService().initialize();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[MAIN] ❌ AuthService initialization failed: ") + QString::fromUtf8(e.what()));
    }

    // 13.
    const bool authenticated = ServiceLocator::instance().authService().hasUser();
    authState().setAuthenticated(authenticated);
    debugPrint(QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: ") +
               (authenticated ? QStringLiteral("true") : QStringLiteral("false")));

    // The team acted for and its scope come back before the router resolves its first route.
    if (authenticated) {
        co_await AppScope::instance().restoreSelections();
        // A restart in the middle of the onboarding walk opens the walker where the service has it.
        co_await PostAuthNavigation::prepareSignedInStart();
    }

    // 14.
    debugPrint(QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"));
    FileLogger::log(QStringLiteral("[APP_START] Application started - logging system initialized"));

    // 15. Not when the splash was closed while start-up waited (the process is ending).
    if (!window || QCoreApplication::closingDown())
        co_return;
    // The splash has drawn the font change, so the page's first frame lays out its text once.
    co_await rootWindow->fontsSettled();
    if (!window || QCoreApplication::closingDown())
        co_return;
    debugPrint(QStringLiteral("[MAIN] 🎉 Running app..."));
    *rootOut = std::make_unique<MyApp>(options, *rootWindow);
    if (!(*rootOut)->load()) {
        debugPrint(QStringLiteral("[MAIN] ❌ Root view failed to load"));
        QCoreApplication::exit(1);
        co_return;
    }
    debugPrint(QStringLiteral("[MAIN] 🎉 App is now running!"));
}
}  // namespace

int appMain(int argc, char** argv)
{
    // 1.
    debugPrint(QStringLiteral("[MAIN] 🚀 App starting..."));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
#ifdef Q_OS_LINUX
    // Video plays through Qt Multimedia's FFmpeg backend: the GStreamer one needs plugin packages
    // a desktop may not have.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
#endif
    // The windows' graphics, and how the camera pages' web engine gets its own (before the
    // application object exists; the engine itself loads only with such a page).
    WebGraphics::chooseForStart();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(BrandConfig::appName());
    QGuiApplication::setOrganizationName(BrandConfig::appName());
    QGuiApplication::setApplicationVersion(QStringLiteral(APP_VERSION_STRING));
    // Browser sign-in: a start that only carries the sign-in callback hands it to the running app
    // and exits before any window exists, and before the font worker below starts: a worker still
    // reading fonts while the application object goes would abort the exit.
    if (IdentityModule::handleStartup(app.arguments()))
        return 0;

    // The font database's first use reads the platform's font configuration and the cache of every
    // installed font (fontconfig's start): a worker does it while the window and its splash are
    // made, so the UI fonts' registration after the splash and the page's first text find it done.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });

    // What the services raise reaches the toast queue, the router and the dialog service.
    wireServicesToViews();

    MyApp::Options options;
    options.quitAfterStartup = app.arguments().contains(QStringLiteral("--quit-after-startup"));

    RootWindow rootWindow;

    std::unique_ptr<MyApp> root;
    QTimer::singleShot(0, &app, [&] { startUp(options, &rootWindow, &root); });
    const int rc = app.exec();
    root.reset();
    return rc;
}

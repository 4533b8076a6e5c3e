// The app's one window: painted with the brand's splash in the stored theme before the root view
// exists, then given the root view, which replaces the splash once it has drawn a frame.
#include "queued_work.h"
#include "main/root_window.h"
#include "main/root_view.h"
#include "pages/auth/auth_state.h"
#include "main/window_fit.h"
#include "main/frame_start.h"
#include "services/frame_pacing.h"
#include "core/app_router.h"
#include "config/brand_config.h"
#include "providers/theme_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "state/app_scope.h"
#include "state/editor_leave_guard.h"
#include "state/floating_composer_session.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"
#include "visual_tree.h"
#include "theme/app_theme.h"
#include "theme/dialog_service.h"
#include "theme/unsaved_edits.h"
#include "view_models/async_view_model.h"
#include "theme/elegant_toast.h"
#include "theme/painted_items.h"
#include "theme/shell_chrome.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickImageProvider>
#include <QtMath>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <functional>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

namespace {
// Whether an item of that object name is anywhere under `item` in the visual tree, shown or not.
bool holdsItemNamed(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return true;
    const auto kids = item->childItems();
    return std::any_of(kids.begin(), kids.end(), [&](QQuickItem* kid) { return holdsItemNamed(kid, name); });
}

// A router of `parent`'s made the app's own, as at start-up.
QPointer<AppRouter> installRouter(QObject* parent)
{
    QPointer<AppRouter> router = AppRouter::createRouter(parent);
    AppScope::instance().setRouter(router);
    return router;
}

// The app's router with the homes by width, as a start has them; the returned guard signs out,
// forgets the homes and deletes the router as the case ends.
[[nodiscard]] auto installRouterWithHomes(QObject* parent, QPointer<AppRouter>& router)
{
    AppRouter::setHomeRouteProvider([](double width) { return AppRouter::breakpointHome(width); });
    router = installRouter(parent);
    return qScopeGuard([&router] {
        authState().setAuthenticated(false);
        AppRouter::setHomeRouteProvider({});
        delete router;
    });
}

// An onboarding page's view model as its leave guard sees it: words typed, and a Save that is the
// page's own "Continue", whose answer the test holds and gives.
class GoingOnEditor : public AsyncViewModel {
    Q_OBJECT
public:
    using AsyncViewModel::AsyncViewModel;
    bool typed = true;
    bool keepsTheWords = false;  // the page's own check refuses them: nothing is sent
    int steps = 1;               // actions the save runs one after another, each answered apart
    void goOn()
    {
        if (!keepsTheWords)
            saveSteps();
    }
    QCoro::Task<void> saveSteps()
    {
        for (int step = 1; step <= steps; ++step) {
            const bool last = step == steps;
            auto task = act(
                [this]() -> QCoro::Task<void> {
                    co_await qCoro(this, &GoingOnEditor::answered);
                    if (_refused)
                        throw std::runtime_error("refused");
                },
                Outcome{.failText = QStringLiteral("We couldn't save that."), .failAsError = true},
                [this, last] {
                    if (last)
                        typed = false;
                });
            if (!co_await std::move(task))
                co_return;
        }
    }
    void answer(bool refused)
    {
        _refused = refused;
        emit answered();
    }
signals:
    void answered();

private:
    bool _refused = false;
};

// The app's window at a desktop size, shown and exposed.
QQuickWindow* showDesktopWindow(RootWindow& app)
{
    QQuickWindow* window = app.createWindow();
    window->resize(1440, 900);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}
}  // namespace

class RootWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The splash's mark is the brand's: fixed here, not left to whichever test class ran before.
    void initTestCase()
    {
        if (BrandConfig::brand().isEmpty())
            BrandConfig::initialize(QStringLiteral("mendara"));
    }
    // What the views ask to be made asynchronously is made by the app's own controller, a short
    // slice at a time, not by the window's: its slices are long enough to push a frame past 16 ms.
    void asynchronousObjectsAreMadeInShortSlices()
    {
        TestEnv env;
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        window->show();
        QQmlEngine* engine = qmlEngine(window);
        QVERIFY(engine);
        auto* controller = dynamic_cast<SlicedIncubationController*>(engine->incubationController());
        QVERIFY(controller);
        QCOMPARE(controller->sliceMs(), SlicedIncubationController::defaultSliceMs);
        QQmlComponent component(engine);
        component.setData("import QtQuick\nItem { Repeater { model: 200; Item {} } }", QUrl());
        QQmlIncubator incubator(QQmlIncubator::Asynchronous);
        component.create(incubator);
        QVERIFY(incubator.isLoading());
        QTRY_VERIFY(incubator.isReady());
        delete incubator.object();
    }

    // The splash takes the background of the theme the user chose last time; the brand's mark loads.
    void splashPaintsTheStoredTheme_data()
    {
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "light" << false;
        QTest::newRow("dark") << "dark" << true;
        QTest::newRow("system") << "system" << AppTheme::platformPrefersDark();
        QTest::newRow("nothing stored") << "" << AppTheme::platformPrefersDark();
    }
    void splashPaintsTheStoredTheme()
    {
        QFETCH(QString, stored);
        QFETCH(bool, dark);
        TestEnv env;
        if (!stored.isEmpty())
            ThemeProvider().setThemeMode(stored);
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        QCOMPARE(window->color(), AppTheme::pair(QStringLiteral("bg"))->pick(dark));
        // Frameless before it is first shown: the window draws its own caption buttons.
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window->flags().testFlag(Qt::Window));
        QSignalSpy painted(&app, &RootWindow::splashPainted);
        window->show();
        QVERIFY(painted.wait(10000));
        QVERIFY(app.splash());
        QVERIFY(!app.rootView());
        auto* mark = app.splash()->findChild<QQuickItem*>(QStringLiteral("splashMark"));
        QVERIFY(mark);
        QCOMPARE(mark->property("status").toInt(), 1);  // Image.Ready
        // The mark is drawn in the theme's text colour at its centre line.
        const QImage shot = window->grabWindow();
        const QPointF centre = mark->mapToScene(QPointF(mark->width() / 2, mark->height() / 2));
        bool tinted = false;
        for (int dx = -40; dx <= 40 && !tinted; ++dx) {
            const QColor c = shot.pixelColor(int(centre.x()) + dx, int(centre.y()));
            tinted = c == AppTheme::pair(QStringLiteral("txtPrimary"))->pick(dark);
        }
        QVERIFY(tinted);
    }

    // The sign-in page's logo is the splash's mark at the same size and tint: the page's first
    // frame shows the very image the splash drew, not one read and tinted again.
    void signInLogoIsTheSplashMarkDrawnOnce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void signInLogoIsTheSplashMarkDrawnOnce()
    {
        QFETCH(QString, stored);
        TestEnv env;
        // The splash reads the stored choice; the page follows the theme the app scope applies.
        ThemeProvider().setThemeMode(stored);
        AppTheme::instance().setModeOverride(stored);
        const auto followStored = qScopeGuard([] { AppTheme::instance().setModeOverride(QString()); });
        QPointer<AppRouter> router = installRouter(this);
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        QSignalSpy painted(&app, &RootWindow::splashPainted);
        QSignalSpy firstFrame(&app, &RootWindow::rootViewFirstFrame);
        window->show();
        QVERIFY(painted.wait(10000));
        auto* mark = app.splash()->findChild<QQuickItem*>(QStringLiteral("splashMark"));
        QVERIFY(mark);
        QCOMPARE(mark->property("status").toInt(), 1);  // Image.Ready
        const QUrl markSource = mark->property("source").toUrl();
        const QSize markSize = mark->property("sourceSize").toSize();
        app.prepareRootView();
        QVERIFY(app.loadRootView());
        QVERIFY(firstFrame.wait(10000));

        auto* logo = window->findChild<QQuickItem*>(QStringLiteral("authLogo"));
        QVERIFY(logo);
        QVERIFY(logo->isVisible());
        const qreal dpr = window->effectiveDevicePixelRatio();
        const QImage shown = SvgIcon::drawnIcon(SvgIcon::resolvePath(logo->property("source").toString()),
                                                QSize(qCeil(logo->width() * dpr), qCeil(logo->height() * dpr)),
                                                logo->property("color").value<QColor>(), dpr);
        QVERIFY(!shown.isNull());
        auto* provider = dynamic_cast<QQuickImageProvider*>(qmlEngine(window)->imageProvider(markSource.host()));
        QVERIFY(provider);
        QSize size;
        const QImage splashMark = provider->requestImage(markSource.path().mid(1), &size,
                                                         QSize(qCeil(markSize.width() * dpr), qCeil(markSize.height() * dpr)));
        QCOMPARE(size, shown.size());
        QCOMPARE(splashMark.cacheKey(), shown.cacheKey());
        delete router;
    }

    // Nothing of the root view (router, pages) is in the window until it is loaded; then the splash
    // takes no input at once, and goes after the first frame with the root view, which is told once.
    void rootViewReplacesTheSplashAfterItsFirstFrame()
    {
        TestEnv env;
        QPointer<AppRouter> router = installRouter(this);
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        QSignalSpy painted(&app, &RootWindow::splashPainted);
        QSignalSpy firstFrame(&app, &RootWindow::rootViewFirstFrame);
        window->show();
        QVERIFY(painted.wait(10000));
        // Its files are loaded while the splash shows; nothing of it is made until it is loaded.
        app.prepareRootView();
        QVERIFY(apptest::waitForFrame(window));  // the splash drawn again while the files load
        QVERIFY(!window->findChild<QQuickItem*>(QStringLiteral("rootNavigator")));
        QCOMPARE(firstFrame.count(), 0);

        QVERIFY(app.loadRootView());
        QPointer<QQuickItem> splash = app.splash();
        QVERIFY(splash);
        QVERIFY(!splash->isEnabled());
        QVERIFY(window->findChild<QQuickItem*>(QStringLiteral("rootNavigator")));
        QVERIFY(firstFrame.wait(10000));
        QTRY_VERIFY(!splash);
        // The window now follows the theme through the root view.
        QCOMPARE(window->color(), AppTheme::instance().bg());
        QVERIFY(apptest::waitForFrame(window));  // a later frame tells nobody again
        QCOMPARE(firstFrame.count(), 1);
        QCOMPARE(painted.count(), 1);
        delete router;
    }

    // A signed-in start's first frame after the splash is the shell around the page's skeleton:
    // the page, the floating composer and a toast asked for before it come over the frames that
    // follow, none of them made (or its files loaded) for that frame.
    void signedInFirstFrameIsTheShellAroundTheSkeleton()
    {
        TestEnv env;
        QPointer<AppRouter> router;
        const auto restore = installRouterWithHomes(this, router);
        authState().setAuthenticated(true);
        RootWindow app;
        QQuickWindow* window = showDesktopWindow(app);
        QVERIFY(window);
        router->go(QStringLiteral("/tasks"));
        const auto holds = [&](QQuickItem* item, const QString& name) { return holdsItemNamed(item, name); };
        QStringList atFirstFrame;
        bool framed = true;
        connect(&app, &RootWindow::rootViewFirstFrame, this, [&] {
            framed = ShellChromeState::instance().firstFrameShown();
            for (const QString& name :
                 {QStringLiteral("desktopShell"), QStringLiteral("leftRail"), QStringLiteral("pageSkeleton"),
                  QStringLiteral("floatingComposer"), QStringLiteral("toast")})
                if (holds(window->contentItem(), name))
                    atFirstFrame << name;
        });
        QVERIFY(app.loadRootView());
        QVERIFY(!ShellChromeState::instance().firstFrameShown());
        // As the offline notice or an update's is, while the first frame is still to come.
        ToastQueue::instance().show(QStringLiteral("Offline"), QStringLiteral("Showing what was kept."), ToastVariant::info,
                                    60000);
        QTRY_VERIFY_WITH_TIMEOUT(ShellChromeState::instance().firstFrameShown(), 10000);
        QCOMPARE(atFirstFrame,
                 (QStringList{QStringLiteral("desktopShell"), QStringLiteral("leftRail"), QStringLiteral("pageSkeleton")}));
        QVERIFY(!framed);
        QTRY_VERIFY_WITH_TIMEOUT(holds(window->contentItem(), QStringLiteral("floatingComposer")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(holds(window->contentItem(), QStringLiteral("toast")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!holds(window->contentItem(), QStringLiteral("pageSkeleton")), 10000);
        ToastQueue::instance().clear();
    }

    // The first page is made behind its skeleton in longer slices (nothing but the skeleton's
    // shimmer is drawn between them), and once it is in its place, or given up for a navigation
    // that came first, the slices are short again for everything the page makes later.
    void firstPageIsMadeInLongerSlicesThenShortOnes_data()
    {
        QTest::addColumn<bool>("navigateAway");
        QTest::newRow("page made") << false;
        QTest::newRow("navigation while it is made") << true;
    }
    void firstPageIsMadeInLongerSlicesThenShortOnes()
    {
        QFETCH(bool, navigateAway);
        TestEnv env;
        QPointer<AppRouter> router;
        const auto restore = installRouterWithHomes(this, router);
        authState().setAuthenticated(true);
        RootWindow app;
        QQuickWindow* window = showDesktopWindow(app);
        QVERIFY(window);
        router->go(QStringLiteral("/tasks"));
        auto* controller = dynamic_cast<SlicedIncubationController*>(qmlEngine(window)->incubationController());
        QVERIFY(controller);
        ShellChromeState& chrome = ShellChromeState::instance();
        QList<QPair<bool, int>> seen;
        QObject watch;  // the connection goes with the case, whichever way it ends
        connect(&chrome, &ShellChromeState::firstPageMakingChanged, &watch, [&] {
            seen.append({chrome.firstPageMaking(), controller->sliceMs()});
            if (navigateAway && chrome.firstPageMaking())
                QTimer::singleShot(0, router, [router] { router->go(QStringLiteral("/settings")); });
        });
        QVERIFY(app.loadRootView());
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() == 2, 10000);
        QCOMPARE(seen.at(0).first, true);
        QVERIFY2(seen.at(0).second > SlicedIncubationController::defaultSliceMs, qPrintable(QString::number(seen.at(0).second)));
        QVERIFY(seen.at(0).second < 16);
        QCOMPARE(seen.at(1), (QPair<bool, int>{false, SlicedIncubationController::defaultSliceMs}));
        QTRY_VERIFY_WITH_TIMEOUT(!holdsItemNamed(window->contentItem(), QStringLiteral("pageSkeleton")), 10000);
        QCOMPARE(controller->sliceMs(), SlicedIncubationController::defaultSliceMs);
        QVERIFY(!chrome.firstPageMaking());
    }

    // A window closed while the root view's files (and the shell's, for a start that will most
    // likely show it) are still loading goes cleanly, the files never made into a view.
    void windowClosedWhileTheRootViewLoads()
    {
        TestEnv env;
        QPointer<AppRouter> router = installRouter(this);
        {
            RootWindow app;
            QQuickWindow* window = app.createWindow();
            window->show();
            app.prepareRootView(true);
        }
        QTest::qWait(50);  // a spell for a load still under way to come back to a window that is gone; checks nothing
        delete router;
    }

    // A restored start resolves its first location for the window's own width: a narrow window
    // opens on the narrow home and never shows the desktop one first.
    void restoredStartOpensTheHomeOfTheWindowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("home");
        QTest::newRow("narrow") << 700 << "/unified-home";
        QTest::newRow("just below the breakpoint") << 839 << "/unified-home";
        QTest::newRow("at the breakpoint") << 840 << "/dashboard";
        QTest::newRow("desktop") << 1280 << "/dashboard";
    }
    void restoredStartOpensTheHomeOfTheWindowsWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, home);
        TestEnv env;
        AppRouter::setHomeRouteProvider([](double w) { return AppRouter::breakpointHome(w); });
        authState().setAuthenticated(true);
        auto restore = qScopeGuard([] {
            authState().setAuthenticated(false);
            AppRouter::setHomeRouteProvider({});
        });
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        window->setMinimumWidth(480);
        window->resize(width, 800);
        QCOMPARE(window->width(), width);
        MyApp root(MyApp::Options{}, app);
        QVERIFY(root.router());
        QCOMPARE(root.router()->location(), home);
        QCOMPARE(root.router()->homePath(), home);
    }

    // A backend that never answers keeps the splash up: its close button, reached by keyboard, closes the window.
    // Work queued for the window's next frame runs as that frame starts, before its items are
    // laid out and drawn, once however often it was asked for; a context gone by then is skipped.
    void framePacingRunsAtTheNextFrameStart()
    {
        QQuickWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FrameStart::pace(&window);
        auto unpace = qScopeGuard([&] { FrameStart::stop(&window); });
        QVERIFY(FramePacing::atNextFrameStart);
        QStringList order;
        connect(
            &window, &QQuickWindow::beforeSynchronizing, this, [&] { order << QStringLiteral("sync"); }, Qt::DirectConnection);
        auto gone = std::make_unique<QObject>();
        FramePacing::atNextFrameStart(this, [&] { order << QStringLiteral("a"); });
        FramePacing::atNextFrameStart(this, [&] { order << QStringLiteral("b"); });
        FramePacing::atNextFrameStart(gone.get(), [&] { order << QStringLiteral("gone"); });
        gone.reset();
        QCOMPARE(order, QStringList{});  // nothing before the frame
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        QVERIFY(swapped.wait(5000));
        // (A frame already on its way when the work was queued may synchronise first.)
        const qsizetype first = order.indexOf(QStringLiteral("a"));
        QVERIFY2(first >= 0, qPrintable(order.join(QLatin1Char(' '))));
        QCOMPARE(order.mid(first, 3), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("sync")}));
        QVERIFY(!order.contains(QStringLiteral("gone")));
        // Work still queued when the pacing stops is not lost: it runs once the event loop turns.
        order.clear();
        FramePacing::atNextFrameStart(this, [&] { order << QStringLiteral("late"); });
        FrameStart::stop(&window);
        QVERIFY(!FramePacing::atNextFrameStart);
        QCOMPARE(order, QStringList{});
        QTRY_COMPARE(order, QStringList{QStringLiteral("late")});
    }

    // Where the window opens on screens of every size: its designed size where there is room,
    // shrunk to the available area where there is not (minimum included), centred in that area.
    void windowIsFittedToTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        const QSize minimum(480, 560);
        QTest::newRow("roomy desktop") << QRect(0, 0, 1920, 1040) << QRect(320, 120, 1280, 800) << minimum;
        QTest::newRow("exact fit") << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << minimum;
        QTest::newRow("narrow laptop") << QRect(0, 0, 1024, 728) << QRect(0, 0, 1024, 728) << minimum;
        QTest::newRow("second screen, task bar on top") << QRect(1920, 40, 1366, 728) << QRect(1963, 40, 1280, 728) << minimum;
        QTest::newRow("shorter than the minimum") << QRect(0, 0, 853, 450) << QRect(0, 0, 853, 450) << QSize(480, 450);
        QTest::newRow("no screen known") << QRect() << QRect(0, 0, 1280, 800) << minimum;
    }
    void windowIsFittedToTheAvailableArea()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        const WindowFit fit = fitWindowToScreen(QSize(1280, 800), QSize(480, 560), available);
        QCOMPARE(fit.geometry, geometry);
        QCOMPARE(fit.minimum, minimum);
    }

    // The app's window as created, on the screen it opens on (a desktop here; a small laptop
    // screen in the suite's second run): inside the available area, so its caption buttons are too.
    void windowFitsTheScreen()
    {
        TestEnv env;
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->geometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                        .arg(window->width())
                                                                        .arg(window->height())
                                                                        .arg(available.width())
                                                                        .arg(available.height())));
        QCOMPARE(window->size(), QSize(1280, 800).boundedTo(available.size()));
        QCOMPARE(window->x() - available.x(), (available.width() - window->width()) / 2);
        QCOMPARE(window->y() - available.y(), (available.height() - window->height()) / 2);
        QVERIFY(window->minimumHeight() <= available.height());
    }

    // The fonts are registered while the splash shows, and the root view waits until the window
    // has synchronised a frame since: Qt Quick lays out a window's whole text again at the first
    // frame after a change of the fonts, which must fall on the splash, not on the page.
    void fontChangeIsDrawnByTheSplash()
    {
        TestEnv env;
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        QSignalSpy painted(&app, &RootWindow::splashPainted);
        window->show();
        QVERIFY(painted.wait(10000));
        QSignalSpy synced(window, &QQuickWindow::afterSynchronizing);
        app.registerFonts();
        QCOMPARE(synced.count(), 0);
        QElapsedTimer clock;
        clock.start();
        apptest::waitForOrThrow(app.fontsSettled(5000));
        QVERIFY(synced.count() >= 1);
        QVERIFY(clock.elapsed() < 5000);
        // Settled once, it resumes at once.
        const int frames = synced.count();
        apptest::waitForOrThrow(app.fontsSettled(5000));
        QCOMPARE(synced.count(), frames);
    }

    // A window that draws no frames (never shown) does not hold the start-up back.
    void fontsSettleAtOnceWithoutFrames()
    {
        TestEnv env;
        RootWindow app;
        app.createWindow();
        QElapsedTimer clock;
        clock.start();
        apptest::waitForOrThrow(app.fontsSettled(5000));
        QVERIFY(clock.elapsed() < 1000);
    }

    void splashCloseButtonClosesTheWindow()
    {
        TestEnv env;
        // Closing the test's only window must not end the test run.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        auto restore = qScopeGuard([] { QGuiApplication::setQuitOnLastWindowClosed(true); });
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* close = app.splash()->findChild<QQuickItem*>(QStringLiteral("splashCloseButton"));
        QVERIFY(close);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(close->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!window->isVisible());
    }

    // Closing the window with a conversation open leaves nothing behind: the views report no error
    // as they go (the composer once read its own items after the window had taken them), and
    // every row a list or repeater gives back on the way is deleted with the window, none left to
    // the application's own end (where a row that lays its text out once more finds the font
    // database gone and aborts the process).
    void closingWithAConversationOpenLeavesNothingBehind()
    {
        TestEnv env;
        QPointer<AppRouter> router;
        const auto signOut = installRouterWithHomes(this, router);
        static QStringList errors;
        errors.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            // What the views' scripts report as they go.
            if (message.contains(QLatin1String("TypeError")) || message.contains(QLatin1String("ReferenceError")))
                errors << message;
            if (previous)
                previous(type, context, message);
        });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        {
            RootWindow app;
            QQuickWindow* window = showDesktopWindow(app);
            QVERIFY(window);
            QVERIFY(app.loadRootView());
            authState().setAuthenticated(true);
            router->go(QStringLiteral("/chat"));
            // The page's chat is the composer's, as it is while a conversation is shown.
            QTRY_VERIFY_WITH_TIMEOUT(AppScope::instance().composer()->chatService() != nullptr, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(holdsItemNamed(window->contentItem(), QStringLiteral("floatingComposer")), 10000);
            QVERIFY(apptest::waitForFrame(window));
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QStringList left;
        for (QObject* child : qApp->children())
            if (qobject_cast<QQuickItem*>(child))
                left << QString::fromLatin1(child->metaObject()->className());
        QVERIFY2(left.isEmpty(), qPrintable(QString::number(left.size()) + QStringLiteral(" left: ") + left.join(u' ')));
        QVERIFY(!AppScope::instance().composer()->chatService());
    }

    // Closing the window with unsaved edits asks first, as leaving them does: an edited document in
    // the panel asks the panel's question, a shown editor its own. The window closes once the edits
    // were discarded, and stays when the user stays or the question goes without a choice; with
    // nothing edited it closes at once.
    void closingWithUnsavedEditsAsksFirst_data()
    {
        QTest::addColumn<bool>("editor");  // a shown editor holds the edits, else the document panel
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");  // -1: closed without a choice
        QTest::addColumn<bool>("closes");
        using A = ArtifactPanelController::UnsavedAnswer;
        QTest::newRow("document, nothing edited") << false << false << int(A::cancel) << true;
        QTest::newRow("document, cancel") << false << true << int(A::cancel) << false;
        QTest::newRow("document, no choice") << false << true << -1 << false;
        QTest::newRow("document, discard") << false << true << int(A::discard) << true;
        QTest::newRow("editor, nothing edited") << true << false << int(A::cancel) << true;
        QTest::newRow("editor, discarded") << true << true << int(A::discard) << true;
        QTest::newRow("editor, cancelled") << true << true << int(A::cancel) << false;
    }
    void closingWithUnsavedEditsAsksFirst()
    {
        QFETCH(bool, editor);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        TestEnv env;
        QGuiApplication::setQuitOnLastWindowClosed(false);
        auto restore = qScopeGuard([] {
            QGuiApplication::setQuitOnLastWindowClosed(true);
            ArtifactPanelController::askUnsaved = {};
            AppScope::instance().artifactPanel()->close();
        });
        QPointer<AppRouter> router = installRouter(this);
        auto dropRouter = qScopeGuard([&] { delete router; });
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(app.loadRootView());

        ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        int asked = 0;
        std::unique_ptr<EditorLeaveGuard> shownEditor;
        if (editor) {
            QTRY_VERIFY(!router->location().isEmpty());
            shownEditor = std::make_unique<EditorLeaveGuard>([&] { return edited; },
                                                             [&]() -> QCoro::Task<bool> {
                                                                 ++asked;
                                                                 co_return answer ==
                                                                     int(ArtifactPanelController::UnsavedAnswer::discard);
                                                             });
            shownEditor->arm();
        } else {
            panel->openFromBytes("name\nAna\n", QStringLiteral("people.csv"));
            if (edited)
                static_cast<CsvBuffer*>(panel->current()->artifact.get())->setCellById(0, 0, QStringLiteral("Ben"));
            ArtifactPanelController::askUnsaved =
                [&](QString) -> QCoro::Task<std::optional<ArtifactPanelController::UnsavedAnswer>> {
                ++asked;
                if (answer < 0)
                    co_return std::nullopt;
                co_return ArtifactPanelController::UnsavedAnswer(answer);
            };
        }
        window->close();
        if (closes) {
            QTRY_VERIFY(!window->isVisible());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 10000);
            QVERIFY(apptest::waitForQueuedWork());  // the answer has been acted on
            QVERIFY(window->isVisible());
            QVERIFY(!app.isAskingBeforeClose());
            if (!editor)
                QVERIFY(panel->isDirty());
        }
        QCOMPARE(asked, edited ? 1 : 0);
    }

    // Closing the window on a page whose Save is its own "Continue" (the onboarding steps): Save
    // sends what was typed and the window closes once it went through; a refused save, or words
    // the page keeps back without sending, keep the window open with them.
    void closingWhereSaveGoesOnClosesOnceSaved_data()
    {
        QTest::addColumn<QString>("save");  // "through", "refused" by the service, "kept" by the page
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("closes");
        QTest::newRow("went through") << "through" << 1 << true;
        QTest::newRow("went through in two steps") << "through" << 2 << true;
        QTest::newRow("refused") << "refused" << 1 << false;
        QTest::newRow("second step refused") << "refused" << 2 << false;
        QTest::newRow("kept back") << "kept" << 1 << false;
    }
    void closingWhereSaveGoesOnClosesOnceSaved()
    {
        QFETCH(QString, save);
        QFETCH(int, steps);
        QFETCH(bool, closes);
        TestEnv env;
        QGuiApplication::setQuitOnLastWindowClosed(false);
        auto restore = qScopeGuard([] { QGuiApplication::setQuitOnLastWindowClosed(true); });
        QPointer<AppRouter> router = installRouter(this);
        auto dropRouter = qScopeGuard([&] { delete router; });
        RootWindow app;
        QQuickWindow* window = app.createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(app.loadRootView());
        QTRY_VERIFY(!router->location().isEmpty());

        GoingOnEditor editor;
        editor.keepsTheWords = save == QLatin1String("kept");
        editor.steps = steps;
        guardSavedByGoingOn(
            &editor, [&] { return !editor.busy() && editor.typed; },
            QStringLiteral("Do you want to save your changes before leaving?"), [&] { editor.goOn(); });
        DialogService& dialogs = DialogService::instance();
        QTRY_VERIFY(dialogs.hasHost());  // the root view's dialog host
        QSignalSpy asked(&dialogs, &DialogService::opened);
        window->close();
        QVERIFY(asked.count() == 1 || asked.wait());
        QVERIFY(window->isVisible());
        dialogs.openRequests().first()->finish(QStringLiteral("save"));
        for (int step = 1; save != QLatin1String("kept") && step <= steps; ++step) {
            QTRY_VERIFY(editor.busy());
            // The steps before the last one go through; a refusal comes at the last.
            editor.answer(save == QLatin1String("refused") && step == steps);
            if (step < steps) {
                // The end of this step is told, then a close it let go would be queued in turn.
                QVERIFY(apptest::waitForQueuedWork());
                QVERIFY(apptest::waitForQueuedWork());
                QVERIFY(apptest::waitForQueuedWork());
                QVERIFY(window->isVisible());
            }
        }
        if (closes) {
            QTRY_VERIFY(!window->isVisible());
        } else {
            QTRY_VERIFY(!editor.busy());
            QVERIFY(apptest::waitForQueuedWork());  // the answer has been acted on
            QVERIFY(window->isVisible());
            QVERIFY(editor.typed);
        }
    }
};

APP_TEST_CLASS(RootWindowTest)
#include "test_root_window.moc"

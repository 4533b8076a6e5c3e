#include "main/root_window.h"

#include "config/brand_config.h"
#include "main/window_fit.h"
#include "providers/theme_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "state/app_scope.h"
#include "theme/app_theme.h"
#include "theme/bundled_images.h"
#include "theme/painted_items.h"
#include "theme/shell_chrome.h"
#include "view_models/chat/answer_images.h"

#include <QCoro/QCoroSignal>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QUrl>
#include <stdexcept>

namespace {
// The brand's mark (drawn in black) tinted with the splash's text colour, as the sign-in page
// shows it, without loading the design system's modules before the first frame.
class SplashMarkProvider : public QQuickImageProvider {
public:
    // `dpr`: the pixel density of the screen the window opens on, as the page's logo is drawn for it.
    SplashMarkProvider(QString path, QColor tint, qreal dpr)
        : QQuickImageProvider(QQuickImageProvider::Image), _path(std::move(path)), _tint(tint), _dpr(dpr)
    {}
    QImage requestImage(const QString&, QSize* size, const QSize& requestedSize) override
    {
        if (requestedSize.isValid() && !requestedSize.isEmpty()) {
            // Drawn as the sign-in page's logo draws the same mark at the same size and tint, and
            // kept in the icons' cache: the page's first frame finds it there instead of reading
            // and tinting the file once more. Handed over in plain pixels, as before.
            QImage drawn = SvgIcon::drawnIcon(_path, requestedSize, _tint, _dpr);
            if (!drawn.isNull()) {
                drawn.setDevicePixelRatio(1.0);
                if (size)
                    *size = drawn.size();
                return drawn;
            }
        }
        // Not probed: loading every image format plugin costs more than the splash's whole frame.
        QImage image = readBundledImage(_path);
        if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
            image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), _tint);
        painter.end();
        if (size)
            *size = image.size();
        return image;
    }

private:
    QString _path;
    QColor _tint;
    qreal _dpr;
};

const QUrl kWindowUrl(QStringLiteral("qrc:/App/Views/main/qml/AppWindow.qml"));
const QUrl kRootViewUrl(QStringLiteral("qrc:/App/Views/main/qml/AppRoot.qml"));
// The route a signed-in start shows first (the page registry's "ShellRoute").
const QUrl kShellRouteUrl(QStringLiteral("qrc:/App/Views/main/qml/ShellRoute.qml"));

// The incubation slice while the first page is made behind its skeleton.
constexpr int kFirstPageSliceMs = 12;

void reportErrors(const QQmlComponent& component)
{
    for (const QQmlError& error : component.errors())
        qWarning().noquote() << error.toString();
}
}  // namespace

RootWindow::RootWindow(QObject* parent) : QObject(parent), _engine(std::make_unique<QQmlApplicationEngine>())
{
    _engine->addImportPath(QStringLiteral("qrc:/"));
    // Set before the window is made, which would otherwise hand the engine its own.
    _engine->setIncubationController(&_incubation);
    // While the first page is made behind its skeleton, the frames between two slices draw only
    // the shell and the skeleton's shimmer, a fraction of a frame's time: longer slices leave the
    // page fewer of those frames to wait through, and each such frame still comes within 16 ms.
    connect(&ShellChromeState::instance(), &ShellChromeState::firstPageMakingChanged, this, [this] {
        _incubation.setSliceMs(ShellChromeState::instance().firstPageMaking() ? kFirstPageSliceMs
                                                                              : SlicedIncubationController::defaultSliceMs);
    });
    _engine->addImageProvider(QLatin1String(AnswerImages::kProviderId), new AnswerImageProvider);
    // The engine's errors reach the UI error hook (installed at start-up) through its standard
    // console presentation, which therefore stays on.
    _engine->setOutputWarningsToStandardError(true);
}

// The window and the root view in it go before the engine that made them. As they go, every list
// and repeater gives its rows back for deletion in a later turn of the event loop, handing them to
// the application meanwhile; the loop has ended by now, so they are deleted here, while the
// application still exists. Left to the application's own end, a row that lays its text out once
// more as it goes (an editor's width following its parent) finds the font database gone, and the
// process aborts.
RootWindow::~RootWindow()
{
    delete _window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _preparedRootView.reset();
    _preparedShell.reset();
    _engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellChromeState::instance().setFirstFrameShown(true);
}

QQuickWindow* RootWindow::createWindow()
{
    if (_window)
        return _window;
    // The theme the user chose last time, so the splash does not flash the other one.
    const ThemeProvider stored;
    const QString mode = stored.themeMode();
    const bool dark = mode == QLatin1String("dark") || (mode != QLatin1String("light") && AppTheme::platformPrefersDark());
    const QColor foreground = AppTheme::pair(QStringLiteral("txtPrimary"))->pick(dark);
    _engine->removeImageProvider(QStringLiteral("splash"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    _engine->addImageProvider(QStringLiteral("splash"),
                              new SplashMarkProvider(QStringLiteral(":/") + BrandConfig::asset(QStringLiteral("splash_logo.png")),
                                                     foreground, screen ? screen->devicePixelRatio() : 1.0));
    const QVariantMap look{
        {QStringLiteral("splashBackground"), AppTheme::pair(QStringLiteral("bg"))->pick(dark)},
        {QStringLiteral("splashForeground"), foreground},
        // The focus ring's colour (the theme's FocusRing): the accent, darker on light.
        {QStringLiteral("splashRing"), dark ? AppTheme::accent() : AppTheme::accent().darker(125)},
        // The tint in the address: images are cached per address across engines.
        {QStringLiteral("splashImage"), QUrl(QStringLiteral("image://splash/mark-") + foreground.name().mid(1))},
        {QStringLiteral("title"), BrandConfig::appName()},
    };
    QQmlComponent component(_engine.get(), kWindowUrl);
    QObject* object = component.createWithInitialProperties(look);
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        reportErrors(component);
        delete object;
        throw std::runtime_error("the window could not be created");
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    // The window draws its own caption buttons and resize edges. Set here rather than bound in the
    // window's file: the first lookup of a name in QML's Qt namespace builds the table of all its
    // enums, a twentieth of the instructions before the splash's frame, which the root view then
    // pays after that frame instead.
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    // Never larger than the screen it opens on, so its caption buttons stay in reach.
    if (const QScreen* screen = window->screen()) {
        const WindowFit fit = fitWindowToScreen(window->size(), window->minimumSize(), screen->availableGeometry());
        window->setMinimumSize(fit.minimum);
        window->setGeometry(fit.geometry);
    }
    _window = window;
    window->installEventFilter(this);
    _splash = window->findChild<QQuickItem*>(QStringLiteral("splash"));
    // Reported at the swap when the frame is drawn on this thread: queued, it would wait behind the
    // start-up's steps that run meanwhile. A render thread's swap is handed over.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (QThread::currentThread() == thread())
                emit splashPainted();
            else
                QMetaObject::invokeMethod(this, &RootWindow::splashPainted, Qt::QueuedConnection);
        },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    return window;
}

bool RootWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window && event->type() == QEvent::Close && !_closeSettled && _rootView) {
        const ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        if (panel && panel->isDirty()) {
            event->ignore();
            if (!_askingBeforeClose)
                _closeAfterSettlingEdits();
            return true;
        }
        // An editor with unsaved edits asks as for any other way out of it; the window closes
        // once it let go, and stays (with the edits) when the user stays.
        const QPointer<RootWindow> self(this);
        AppRouter* router = AppScope::instance().router();
        if (router && router->holdForLeaving(QString(), [self] {
                if (self)
                    self->_closeAfterEditorsLetGo();
            })) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<void> RootWindow::_closeAfterSettlingEdits()
{
    const QPointer<RootWindow> self(this);
    const QPointer<ArtifactPanelController> panel(AppScope::instance().artifactPanel());
    _askingBeforeClose = true;
    bool settled = true;
    if (panel) {
        auto settle = panel->settleUnsavedEdits();
        settled = co_await std::move(settle);
    }
    if (!self)
        co_return;
    _askingBeforeClose = false;
    if (!settled || !_window)
        co_return;
    // Saved elsewhere or discarded: this close goes through even though the panel still differs
    // from the document's source.
    _closeAfterEditorsLetGo();
}

void RootWindow::_closeAfterEditorsLetGo()
{
    _closeSettled = true;
    // Queued: an answer given at once would close from inside the close being refused, which Qt
    // ignores.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_window)
                _window->close();
        },
        Qt::QueuedConnection);
}

void RootWindow::registerFonts()
{
    if (_fontsRegistered)
        return;
    _fontsRegistered = true;
    AppTheme::registerFonts();
    if (!_window)
        return;
    // The next synchronisation takes up the font change; one that is under way holds this thread,
    // so any that follows this connection starts after the fonts are in.
    connect(
        _window, &QQuickWindow::afterSynchronizing, this, [synced = _fontsSynced] { synced->store(true); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    _window->update();
}

QCoro::Task<void> RootWindow::fontsSettled(int limitMs)
{
    const QPointer<RootWindow> self(this);
    registerFonts();
    if (!_window || !_window->isExposed())
        co_return;
    QElapsedTimer waited;
    waited.start();
    while (self && _window && _window->isExposed() && !_fontsSynced->load() && waited.elapsed() < limitMs)
        co_await qCoro(_window.data(), &QQuickWindow::frameSwapped, std::chrono::milliseconds(limitMs - waited.elapsed()));
}

void RootWindow::prepareRootView(bool withShell)
{
    if (_rootView || _preparedRootView || !_engine)
        return;
    _preparedRootView = std::make_unique<QQmlComponent>(_engine.get(), kRootViewUrl, QQmlComponent::Asynchronous);
    if (withShell)
        _preparedShell = std::make_unique<QQmlComponent>(_engine.get(), kShellRouteUrl, QQmlComponent::Asynchronous);
}

bool RootWindow::loadRootView()
{
    if (_rootView)
        return true;
    if (!_window)
        return false;
    // The pages' first frame carries only what it shows; the rest follows it.
    ShellChromeState::instance().setFirstFrameShown(false);
    QQmlComponent component(_engine.get(), kRootViewUrl);
    QObject* object = component.beginCreate(_engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        reportErrors(component);
        delete object;
        ShellChromeState::instance().setFirstFrameShown(true);
        return false;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(_window);
    // In the window before its bindings complete, so it sees the window from its first binding;
    // created after the splash, so it is drawn above it.
    item->setParentItem(_window->contentItem());
    component.completeCreate();
    if (component.isError()) {
        reportErrors(component);
        delete item;
        ShellChromeState::instance().setFirstFrameShown(true);
        return false;
    }
    _rootView = item;
    _preparedRootView.reset();
    _preparedShell.reset();
    // Covered by the root view from now on: a click or a Tab must not reach the splash.
    if (_splash)
        _splash->setEnabled(false);
    _watchRootViewFrame();
    return true;
}

void RootWindow::_watchRootViewFrame()
{
    // A frame already synchronised without the root view may still be swapped after this point
    // (on a threaded render loop): only a swap that follows a synchronisation from now on counts.
    _rootSynced->store(false);
    connect(
        _window, &QQuickWindow::afterSynchronizing, this, [synced = _rootSynced] { synced->store(true); },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    auto fired = std::make_shared<std::atomic<bool>>(false);
    _frameWatch = connect(
        _window, &QQuickWindow::frameSwapped, this,
        [this, synced = _rootSynced, fired] {
            if (!synced->load() || fired->exchange(true))
                return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    disconnect(_frameWatch);
                    if (_splash)
                        _splash->deleteLater();
                    emit rootViewFirstFrame();
                    ShellChromeState::instance().setFirstFrameShown(true);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    _window->update();
}

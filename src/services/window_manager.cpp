/*
 * Controls one root window through a process-wide object that QML and C++ share. attach must come
 * first for the window calls to have any effect: until then show, focus, close and the like do
 * nothing and are not replayed, and only callbacks given to waitUntilReadyToShow are kept. On
 * Windows a native event filter also reads the window and the maximise button's rectangle from the
 * manager at each hit-test, so changes to either take effect at once.
 */
#include "services/window_manager.h"

#include <QCoreApplication>
#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <windows.h>
#include <windowsx.h>
#endif

#include <QGuiApplication>
#include <QJSEngine>
#include <stdexcept>

WindowManager& WindowManager::instance()
{
    static WindowManager* manager = new WindowManager();
    return *manager;
}

WindowManager* WindowManager::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine could take ownership of the singleton and delete it, though C++
    // still uses it through instance().
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void WindowManager::ensureInitialized()
{
    // The cast also yields null for a missing application or a plain QCoreApplication, so both
    // throw.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("no GUI application");
}

void WindowManager::waitUntilReadyToShow(std::function<void()> callback)
{
    if (_window) {
        callback();
        return;
    }
    _pending.push_back(std::move(callback));
}

void WindowManager::attach(QQuickWindow* window)
{
    // Set before the callbacks run, so they can already call show() or focus(), and a nested
    // waitUntilReadyToShow runs at once instead of being queued.
    _window = window;
    _installNativeHitTest();
    connect(window, &QWindow::windowStateChanged, this, &WindowManager::windowStateChanged);
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& cb : pending)
        cb();
}

bool WindowManager::isVisible() const { return _window && _window->isVisible(); }
// The states are flags, so the bit is tested rather than the whole value compared.
bool WindowManager::isMaximized() const { return _window && (_window->windowStates() & Qt::WindowMaximized); }

void WindowManager::show()
{
    if (_window)
        _window->show();
}
void WindowManager::focus()
{
    if (_window) {
        _window->raise();
        _window->requestActivate();
    }
}
void WindowManager::minimize()
{
    if (_window)
        _window->showMinimized();
}
void WindowManager::maximize()
{
    if (_window)
        _window->showMaximized();
}
void WindowManager::restore()
{
    if (_window)
        _window->showNormal();
}
void WindowManager::toggleMaximize() { isMaximized() ? restore() : maximize(); }
void WindowManager::close()
{
    if (_window)
        _window->close();
}
void WindowManager::startDrag()
{
    if (_window)
        _window->startSystemMove();
}

// Edges combine as bits: top (1) and left (2) give 3, the top-left corner. Zero names no edge and
// is ignored.
void WindowManager::startResize(int edges)
{
    if (_window && edges != 0)
        _window->startSystemResize(Qt::Edges(edges));
}

void WindowManager::setMaximizeButtonRect(const QRectF& rect) { _maximizeRect = rect; }

#ifdef Q_OS_WIN
namespace {
// Answers HTMAXBUTTON over the shell's own maximise button so Windows 11 shows its snap layouts;
// everything else keeps the default hit-test.
class MaximizeHitTest : public QAbstractNativeEventFilter {
public:
    explicit MaximizeHitTest(WindowManager* manager) : _manager(manager) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        if (type != "windows_generic_MSG" || !_manager->window())
            return false;
        auto* msg = static_cast<MSG*>(message);
        // Only hit-tests of the root window are answered; those of other windows pass through.
        if (msg->message != WM_NCHITTEST || HWND(_manager->window()->winId()) != msg->hwnd)
            return false;
        POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        ScreenToClient(msg->hwnd, &p);
        // The message carries physical pixels but the rectangle is in Qt's logical ones: at a
        // ratio of 1.5, a client point of (1500, 30) is tested as (1000, 20).
        const qreal ratio = _manager->window()->devicePixelRatio();
        if (_manager->maximizeButtonRect().contains(QPointF(p.x / ratio, p.y / ratio))) {
            *result = HTMAXBUTTON;
            return true;
        }
        return false;
    }

private:
    WindowManager* _manager;
};
}  // namespace

void WindowManager::_installNativeHitTest()
{
    // One filter serves the whole process, so attaching again adds no second one; it asks the
    // manager for the current window each time.
    static MaximizeHitTest* filter = nullptr;
    if (!filter) {
        filter = new MaximizeHitTest(this);
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
}
#else
// Other platforms have no snap-layouts flyout to answer for.
void WindowManager::_installNativeHitTest() {}
#endif

#include "services/window_manager.h"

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
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void WindowManager::ensureInitialized()
{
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
    _window = window;
    connect(window, &QWindow::windowStateChanged, this, &WindowManager::windowStateChanged);
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& cb : pending)
        cb();
}

bool WindowManager::isVisible() const { return _window && _window->isVisible(); }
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

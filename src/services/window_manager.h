#pragma once
// Desktop window control over the root window: show, focus, minimise, maximise, restore, close,
// drag. Calls made before the window exists are kept until it is attached.
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <functional>

class WindowManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool maximized READ isMaximized NOTIFY windowStateChanged)
public:
    static WindowManager& instance();
    static WindowManager* create(QQmlEngine*, QJSEngine*);

    // Fails (throws std::runtime_error) when the platform has no window system to control.
    void ensureInitialized();
    // Runs `callback` once the window is ready to be shown (at once when it already is).
    void waitUntilReadyToShow(std::function<void()> callback);
    void attach(QQuickWindow* window);
    QQuickWindow* window() const { return _window; }

    bool isVisible() const;
    bool isMaximized() const;
    Q_INVOKABLE void show();
    Q_INVOKABLE void focus();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void maximize();
    Q_INVOKABLE void restore();
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    Q_INVOKABLE void startDrag();
    // Resizes from an edge or corner (Qt::Edges as an int), as the system's own frame would.
    Q_INVOKABLE void startResize(int edges);
    // Where the maximise caption button is, in window coordinates: on Windows the native hit-test
    // answers "maximise button" there, so the system's snap layouts open on hover.
    Q_INVOKABLE void setMaximizeButtonRect(const QRectF& rect);
    QRectF maximizeButtonRect() const { return _maximizeRect; }

signals:
    void windowStateChanged();

private:
    WindowManager() = default;
    QPointer<QQuickWindow> _window;
    std::vector<std::function<void()>> _pending;
    QRectF _maximizeRect;
    void _installNativeHitTest();
};

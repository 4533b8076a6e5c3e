#pragma once
// A QML scene given as text, shown in its own window, and a wait for the window's next frame:
// what the benches that time a first painted frame share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

inline std::unique_ptr<QQuickWindow> createWindow(QQmlEngine& engine, const char* scene)
{
    QQmlComponent component(&engine);
    // A local URL: under any other scheme the engine resolves the scene's module imports
    // asynchronously and the component is not ready when it is created.
    component.setData(scene, QUrl(QStringLiteral("qrc:/bench/scene.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "scene did not load: %s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    root.release();
    return std::unique_ptr<QQuickWindow>(window);
}

inline void waitFrame(QQuickWindow* window)
{
    bool framed = false;
    auto c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { framed = true; });
    window->requestUpdate();
    QElapsedTimer t;
    t.start();
    while (!framed && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
}

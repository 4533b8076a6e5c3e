// The start-up bench's reference: a plain Qt Quick window of the app's size and colour, built
// against Qt Quick alone so that it loads what any Qt Quick window loads and nothing of the app.
// Prints its marker on its first frame, then quits (or, with "--stay", stays open and idle).
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 800; visible: true; color: \"#F5F1E8\" }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [stay] {
            std::printf("BARE_WINDOW_FRAME\n");
            std::fflush(stdout);
            if (!stay)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return app.exec();
}

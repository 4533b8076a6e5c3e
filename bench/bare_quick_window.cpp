// The start-up bench's reference: a plain Qt Quick window of the app's size and colour, built
// against Qt Quick alone so that it loads what any Qt Quick window loads and nothing of the app.
// Prints its marker on its first frame, then quits (or, with "--stay", stays open and idle).
// With "--text DIR" it also registers the UI family's font files found in DIR, as the app
// registers them, and shows one line of text in each size and weight the sign-in page uses: what
// text alone costs on top of the bare window. With "--controls" it also shows the stock controls
// the sign-in page is built on (Qt Quick Controls' Basic style: an email field, a password field
// and a button): what the page's toolkit costs before any of the app's own code.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

// Its own function, so that the bench's instruction count (callgrind's --dump-before) can stop at it.
extern "C" __attribute__((noinline)) void bareWindowFirstFrame()
{
    std::printf("BARE_WINDOW_FRAME\n");
    std::fflush(stdout);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool stay = args.contains(QStringLiteral("--stay"));
    const qsizetype textAt = args.indexOf(QStringLiteral("--text"));
    const bool controls = args.contains(QStringLiteral("--controls"));
    QByteArray qml = controls ? "import QtQuick\nimport QtQuick.Controls.Basic\n" : "import QtQuick\n";
    qml += "Window { width: 1280; height: 800; visible: true; color: \"#F5F1E8\"\n";
    if (textAt > 0 && textAt + 1 < args.size()) {
        const QDir fonts(args.at(textAt + 1));
        for (const QString& file : fonts.entryList({QStringLiteral("Inter-*.otf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        qml += "Column { x: 40; y: 40; spacing: 8\n"
               "  Repeater { model: [[10,400],[11,300],[12,400],[12,500],[13,400],[14,400],[14,500],[14,600],[15,500],\n"
               "                     [15,600],[16,400],[18,400],[18,600],[20,600],[22,700]]\n"
               "    Text { text: \"Welcome back: please sign in to your account\"; textFormat: Text.PlainText\n"
               "           font.family: \"Inter\"; font.pixelSize: modelData[0]; font.weight: modelData[1] } } }\n";
    }
    if (controls)
        qml += "Column { x: 640; y: 40; spacing: 12\n"
               "  TextField { width: 360; placeholderText: \"Email\" }\n"
               "  TextField { width: 360; placeholderText: \"Password\"; echoMode: TextInput.Password }\n"
               "  Button { width: 360; text: \"Sign in\" } }\n";
    qml += "}";
    QQmlApplicationEngine engine;
    engine.loadData(qml);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [stay] {
            bareWindowFirstFrame();
            if (!stay)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return app.exec();
}

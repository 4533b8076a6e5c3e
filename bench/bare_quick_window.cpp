// The start-up bench's reference: a plain Qt Quick window of the app's size and colour, built
// against Qt Quick alone so that it loads what any Qt Quick window loads and nothing of the app.
// Prints its marker on its first frame, then quits (or, with "--stay", stays open and idle).
// With "--text DIR" it also registers the UI family's font files found in DIR, as the app
// registers them, and shows one line of text in each size and weight the sign-in page uses: what
// text alone costs on top of the bare window. With "--controls" it also shows the stock controls
// the sign-in page is built on (Qt Quick Controls' Basic style: an email field, a password field
// and a button): what the page's toolkit costs before any of the app's own code.
// Built a second time as bare_quick_window_steps (BARE_WINDOW_START_STEPS), where "--start-steps"
// also does once what every start does before the sign-in page settles, after its first frame so
// that none of it is on the frame's path: one secure-store read through qtkeychain, a SQLite file
// opened in WAL mode with one table (as the widget cache is), and one HTTP request to the app's
// local service address. With "--text" and "--controls" that is the floor under the idle sign-in
// page's memory: the toolkit and the start's own steps, none of the app's code.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#ifdef BARE_WINDOW_START_STEPS
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

namespace {
// Each step as the app takes it; their results do not matter, only what they load and keep.
void takeStartSteps(QObject* owner)
{
    auto* read = new QKeychain::ReadPasswordJob(QStringLiteral("bare_quick_window"), owner);
    read->setInsecureFallback(false);
    read->setKey(QStringLiteral("access_token"));
    read->start();

    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("steps"));
    db.setDatabaseName(dir + QStringLiteral("/steps.sqlite"));
    if (db.open()) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS box_steps (owner TEXT NOT NULL, key TEXT NOT NULL, "
                                  "value TEXT NOT NULL, PRIMARY KEY (owner, key)) WITHOUT ROWID"));
    }

    auto* network = new QNetworkAccessManager(owner);
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9999/"))));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
}  // namespace
#endif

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
#ifdef BARE_WINDOW_START_STEPS
    const bool startSteps = args.contains(QStringLiteral("--start-steps"));
#else
    const bool startSteps = false;
#endif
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
        [stay, startSteps] {
            bareWindowFirstFrame();
#ifdef BARE_WINDOW_START_STEPS
            if (startSteps)
                takeStartSteps(qApp);
#else
            Q_UNUSED(startSteps);
#endif
            if (!stay)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return app.exec();
}

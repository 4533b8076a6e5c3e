// The benches' shared start and frame timing, compiled once for all of them.
#include "bench_scene.h"
#include "bench_service.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <algorithm>
#include <cstdio>

namespace bench {

// Writes the QML text of the scenes, steps a window frame by frame and stages the local service,
// so that a bench adds only its own measurement. The timing functions start a clock, change the
// scene and stop once a frame has been waited for, so the change's own work is in the figure. The
// service functions share the process-wide HTTP client: signIn() starts it, and askInboxBare() and
// markAnswers() then work on that same instance.
std::string pageScene(const char* module, const char* page, const char* bindings, int width, int height)
{
    // The separator comes only with bindings: "route: 1" gives "anchors.fill: parent; route: 1",
    // an empty string adds nothing. The pointer is read at once, so it must not be null.
    const std::string extra = *bindings ? std::string("; ") + bindings : std::string();
    return std::string("import QtQuick\nimport ") + module + "\nWindow {\n    width: " + std::to_string(width) +
           "; height: " + std::to_string(height) + "; visible: true\n    property alias page: benchPage\n    " + page +
           " { id: benchPage; anchors.fill: parent" + extra + " }\n}";
}

std::string bareListScene(int rowHeight, const char* first, int firstY, const char* second, int secondY)
{
    // `first` and `second` are pasted in as property names ("name" becomes modelData.name), so
    // each has to be a plain identifier that is also a key of the row maps. The window's `rows` is
    // the property timeBareRows() sets.
    return std::string(R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    ListView {
        anchors.fill: parent; model: rows
        delegate: Rectangle {
            required property var modelData
            width: ListView.view.width; height: )") +
           std::to_string(rowHeight) + R"(; color: "#f4efe9"
            Text { x: 16; y: )" +
           std::to_string(firstY) + "; text: modelData." + first +
           R"(; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 16; y: )" +
           std::to_string(secondY) + "; text: modelData." + second +
           R"(; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
})";
}

bool frameUntil(QQuickWindow* window, const std::function<bool()>& shown, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The condition is asked only after a frame, so one that already holds still costs a
        // frame, and with `frames` at 0 it is never asked.
        waitFrame(window);
        if (shown())
            return true;
    }
    return false;
}

bool frameUntilVisible(QQuickWindow* window, const QString& name, int frames)
{
    return frameUntil(
        window,
        [&] {
            if (name.isEmpty())
                return true;
            // Looked up again after each frame, since the item may not exist until a later one.
            // isVisible() is also false while a parent is hidden.
            QQuickItem* item = findItem(window->contentItem(), name);
            return item && item->isVisible();
        },
        frames);
}

double timeToVisibleItem(QQuickWindow* window, const std::function<QString()>& act, int frames)
{
    QElapsedTimer t;
    t.start();
    // act() is evaluated as an argument, after the clock started and before the first wait, so its
    // own work counts.
    frameUntilVisible(window, act(), frames);
    return elapsedMs(t);
}

std::vector<double> scrollFrames(QQuickWindow* window, QQuickItem* view, int frames)
{
    std::vector<double> out;
    QMetaObject::invokeMethod(view, "positionViewAtBeginning");
    // The jump to the top gets a frame of its own, which keeps it out of the first sample.
    waitFrame(window);
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer t;
        t.start();
        // Writing contentY moves the list at once, without a flick's animation: three frames move
        // it 900 px. The update() below asks for a frame even when the move changes nothing on
        // screen.
        view->setProperty("contentY", view->property("contentY").toDouble() + 300);
        window->update();
        waitFrame(window);
        out.push_back(elapsedMs(t));
    }
    return out;
}

double timeBareRows(QQuickWindow* window, const std::function<QVariantList()>& rows)
{
    QElapsedTimer t;
    t.start();
    // rows() runs inside the timed span, so building the list is part of the figure, as is the
    // delegates' creation.
    window->setProperty("rows", rows());
    window->update();
    waitFrame(window);
    return elapsedMs(t);
}

double timeBareSearch(QQuickWindow* window, const QStringList& names, const char* second,
                      const std::function<QString(int)>& secondOf, const QString& text)
{
    return timeBareRows(window, [&] {
        QVariantList rows;
        // Lowered once for all rows, while each name is lowered as it is compared. An empty text
        // is contained in everything and keeps every row.
        const QString needle = text.toLower();
        for (int i = 0; i < names.size(); ++i) {
            const QString other = secondOf(i);
            if (names[i].toLower().contains(needle) || other.toLower().contains(needle))
                rows << QVariantMap{{"name", names[i]}, {QLatin1String(second), other}};
        }
        return rows;
    });
}

void quietRun()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type >= QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    BrandConfig::initialize(QStringLiteral("mendara"));
}

int countArgument(int argc, char** argv, int index, int fallback)
{
    // The fallback serves only an absent argument: "0", "-4" or a word that is no number gives 1.
    return argc > index ? std::max(1, QString::fromLocal8Bit(argv[index]).toInt()) : fallback;
}

bool serviceStarted(const LocalServiceFixture& service)
{
    if (!service.isRunning())
        std::fprintf(stderr, "local service did not start: %s\n", qPrintable(service.errorString()));
    return service.isRunning();
}

QString signIn(TestEnv& env, LocalServiceFixture& service, const QString& userId)
{
    const QString token = service.issueToken(userId, QStringLiteral("mendara"));
    // Both values go into the store before init() starts the client on them; waitFor() runs the
    // event loop until that start is done.
    env.secureStore->values.insert(QStringLiteral("access_token"), token);
    env.secureStore->values.insert(QStringLiteral("token_expires_at"), apptest::tokenExpiryInAnHour());
    QCoro::waitFor(DioClient::instance().init());
    return token;
}

QMetaObject::Connection markAnswers(QObject* context, const QElapsedTimer& t, QLatin1String pathEnd, qint64& at)
{
    return QObject::connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, context,
                            [&t, pathEnd, &at](QNetworkReply* reply) {
                                // path() leaves the query out, so "?limit=25" does not spoil the
                                // match. Each further match overwrites `at`, which ends up holding
                                // the latest.
                                if (reply->url().path().endsWith(pathEnd))
                                    at = t.nsecsElapsed();
                            });
}

void scriptInboxAccounts(LocalServiceFixture& service, int pages)
{
    ordered_json accounts = ordered_json::array();
    // With 2 pages the ids are page-0 and page-1, the same ones askInboxBare() sends as pageId.
    for (int i = 0; i < pages; ++i)
        accounts.push_back({{"id", "bench-page-" + std::to_string(i)},
                            {"platform", "FACEBOOK"},
                            {"platformUserId", "page-" + std::to_string(i)}});
    service.script("api", "GET", "/sm-accounts/:userId", 200,
                   ordered_json{{"status", "success"}, {"data", {{"accounts", accounts}}}}, 1);
    service.script("api", "GET", "/sm-accounts/:userId", 200,
                   ordered_json{{"status", "success"}, {"data", {{"accounts", ordered_json::array()}}}}, 1);
}

std::pair<double, double> askInboxBare(int pages)
{
    QElapsedTimer t;
    t.start();
    double first = -1, last = -1;
    int answered = 0;
    // Path and options are taken by value because the coroutine outlives the loop pass that made
    // them. The counters and `one` itself are reached by reference and must stay alive while
    // requests are pending.
    auto one = [&](QString path, RequestOptions o) -> QCoro::Task<void> {
        try {
            co_await DioClient::instance().get(path, o);
        } catch (...) {
        }
        if (++answered == 1)
            first = elapsedMs(t);
        // Three pages make four requests: the first answer sets `first`, the fourth sets `last`.
        if (answered == pages + 1)
            last = elapsedMs(t);
    };
    for (int i = 0; i < pages; ++i) {
        RequestOptions o;
        o.query = {{QStringLiteral("platform"), QStringLiteral("facebook")},
                   {QStringLiteral("pageId"), QStringLiteral("page-%1").arg(i)},
                   {QStringLiteral("limit"), QStringLiteral("25")}};
        one(QStringLiteral("/social-messaging/conversations"), o);
    }
    RequestOptions w;
    w.query = {{QStringLiteral("limit"), QStringLiteral("25")}};
    one(QStringLiteral("/whatsapp/messaging/conversations"), w);
    spinUntil([&] { return answered == pages + 1; });
    return {first, last};
}

bool localPortsFree()
{
    for (int port : kLocalPorts) {
        // The probe is destroyed at the end of each pass, which gives the port back before the
        // next one is tried.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, port))
            return false;
    }
    return true;
}

SceneBench::FramesAtOnce::FramesAtOnce()
{
    // framesAtOnce_ is declared before app_, so this runs before the application and its platform
    // plugin start. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

// Members are built in the order of their declaration, so Qt has already taken its own options out
// of argc and argv when the counts are read: "-platform offscreen 5" leaves 5 as the first
// argument.
SceneBench::SceneBench(int& argc, char** argv, int defaultRuns, int defaultCount)
    : app_(argc, argv), runs(countArgument(argc, argv, 1, defaultRuns)), count(countArgument(argc, argv, 2, defaultCount))
{}

}  // namespace bench

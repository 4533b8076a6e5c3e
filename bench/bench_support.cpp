// The benches' shared start and frame timing, compiled once for all of them.
#include "bench_scene.h"
#include "bench_service.h"

#include <algorithm>
#include <cstdio>

namespace bench {

std::string pageScene(const char* module, const char* page, const char* bindings, int width, int height)
{
    const std::string extra = *bindings ? std::string("; ") + bindings : std::string();
    return std::string("import QtQuick\nimport ") + module + "\nWindow {\n    width: " + std::to_string(width) +
           "; height: " + std::to_string(height) + "; visible: true\n    property alias page: benchPage\n    " + page +
           " { id: benchPage; anchors.fill: parent" + extra + " }\n}";
}

std::string bareListScene(int rowHeight, const char* first, int firstY, const char* second, int secondY)
{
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
            QQuickItem* item = findItem(window->contentItem(), name);
            return item && item->isVisible();
        },
        frames);
}

double timeToVisibleItem(QQuickWindow* window, const std::function<QString()>& act, int frames)
{
    QElapsedTimer t;
    t.start();
    frameUntilVisible(window, act(), frames);
    return elapsedMs(t);
}

double timeBareRows(QQuickWindow* window, const std::function<QVariantList()>& rows)
{
    QElapsedTimer t;
    t.start();
    window->setProperty("rows", rows());
    window->update();
    waitFrame(window);
    return elapsedMs(t);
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
    env.secureStore->values.insert(QStringLiteral("access_token"), token);
    env.secureStore->values.insert(QStringLiteral("token_expires_at"), apptest::tokenExpiryInAnHour());
    QCoro::waitFor(DioClient::instance().init());
    return token;
}

SceneBench::FramesAtOnce::FramesAtOnce()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

SceneBench::SceneBench(int& argc, char** argv, int defaultRuns, int defaultCount)
    : app_(argc, argv), runs(countArgument(argc, argv, 1, defaultRuns)), count(countArgument(argc, argv, 2, defaultCount))
{}

}  // namespace bench

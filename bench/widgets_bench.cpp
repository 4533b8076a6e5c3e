// The home widget framework's two figures, each against a bare reference measured in the same run,
// alternating:
//   cold start: 40 widgets from the cache (box store opened anew, orchestrator created, cache read,
//   providers asked) to the first frame that shows them, against the same scene fed a list built
//   in memory;
//   stream throughput: module updates read from the local service's event stream and applied by
//   the orchestrator (parse, memory, cache write), against a bare network manager only cutting the
//   same body into lines.
// Prints figures; never fails on them.
#include "bench_service.h"
#include "build_paths.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "providers/widget_providers.h"
#include "scene_window.h"
#include "services/box_store.h"
#include "services/dio_client.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "test_env.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>

namespace {
// The cache seed, the registered providers, the in-memory list and the size check in
// coldStartFromCache all use this count, and the stream wraps its module numbers at it.
constexpr int kWidgets = 40;

const char* kScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var widgets: []
    Flow {
        anchors.fill: parent; anchors.margins: 24; spacing: 24
        Repeater {
            model: widgets
            Rectangle {
                width: 420; height: 96; radius: 8; color: "#f4efe9"
                Column {
                    anchors.fill: parent; anchors.margins: 12
                    Text { text: modelData.title; font.pixelSize: 16; textFormat: Text.PlainText }
                    Text { text: modelData.subtitle || ""; font.pixelSize: 13; textFormat: Text.PlainText }
                }
            }
        }
    }
})";

// The number is padded to two digits, so 3 gives bench_module_03. Seed, providers and stream
// events all build their ids here, which is what makes cached data and updates land on a
// registered module.
QString moduleId(int i) { return QStringLiteral("bench_module_%1").arg(i, 2, 10, QLatin1Char('0')); }

// Three rows and a remainder of 2 match the "Showing 3 of 5 rows" subtitle that coldStartInMemory
// writes by hand. The stream passes numbers past 39, so update 41, addressed to module 01, carries
// "Row 0 of module 41".
ordered_json moduleData(int i)
{
    ordered_json items = ordered_json::array();
    for (int k = 0; k < 3; ++k)
        items.push_back(
            {{"id", "row" + std::to_string(k)}, {"title", "Row " + std::to_string(k) + " of module " + std::to_string(i)}});
    return ordered_json{{"shapeId", Json::sstr(moduleId(i))}, {"previewItems", items}, {"previewRemainder", 2}};
}

// Shows the list in a fresh window and waits for its first frame; returns the milliseconds since `t`.
double showAndWaitForFrame(QQmlEngine& engine, const QVariantList& widgets, const QElapsedTimer& t)
{
    const auto window = createWindow(engine, kScene);
    bool framed = false;
    // Connected only once createWindow has returned, so a frame swapped during that call is not
    // counted.
    QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] { framed = true; });
    window->setProperty("widgets", widgets);
    QEventLoop loop;
    // Sleeps between events instead of spinning; only a swapped frame ends the wait.
    while (!framed)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // Nanoseconds keep the fraction that whole milliseconds would drop: 16,700,000 ns gives 16.7.
    return double(t.nsecsElapsed()) / 1e6;
}

// The locator's orchestrator, as the app's module start-up leaves it: 40 generic providers.
WidgetOrchestrator& orchestrator()
{
    // Built on the first call, which falls inside the first timed cold start; later runs get the
    // same object back, so its memory has to be cleared between them.
    static WidgetOrchestrator* o = [] {
        auto* created = new WidgetOrchestrator();
        for (int i = 0; i < kWidgets; ++i)
            created->registerProvider(std::make_unique<GenericListWidgetProvider>(
                moduleId(i), 10, QStringLiteral("Module %1").arg(i), 57548, QStringLiteral("rows")));
        ServiceLocator::instance().registerWidgetOrchestrator(created);
        return created;
    }();
    return *o;
}

// The clock starts before the store is reopened, so opening, reading, converting to variants and
// painting all count. The boxes folder must already hold the modules main saved.
double coldStartFromCache(QQmlEngine& engine, const QString& boxes)
{
    QElapsedTimer t;
    t.start();
    BoxStore::setRootForTesting(boxes);  // the store closed, opened again as at start-up
    // The orchestrator outlives each run; without this a later run could be answered from memory
    // instead of from the boxes.
    orchestrator().clearModuleDataInMemory();
    // The local service is not started until the cold starts are over, so this part has to manage
    // on the cache alone.
    const QList<HomeWidget> list = QCoro::waitFor(orchestrator().getAllWidgets({.skipBackgroundFetch = true}));
    QVariantList widgets;
    for (const auto& w : list)
        widgets << w.toVariantMap();
    // A short list would paint faster and flatter the cached figure, so a wrong count ends the
    // program instead of being timed.
    if (widgets.size() != kWidgets) {
        std::fprintf(stderr, "expected %d cached widgets, got %lld\n", kWidgets, qlonglong(widgets.size()));
        std::exit(1);
    }
    return showAndWaitForFrame(engine, widgets, t);
}

// Uses the same scene and count as the cached run, with just the two keys the scene's delegate
// reads, so the difference between the two is the cost of getting the list.
double coldStartInMemory(QQmlEngine& engine)
{
    QElapsedTimer t;
    t.start();
    QVariantList widgets;
    for (int i = 0; i < kWidgets; ++i)
        widgets << QVariantMap{{QStringLiteral("title"), QStringLiteral("Module %1").arg(i)},
                               {QStringLiteral("subtitle"), QStringLiteral("Showing 3 of 5 rows")}};
    return showAndWaitForFrame(engine, widgets, t);
}

// Sorts its own copy, leaving the caller's order alone. An even count takes the upper middle: 1,
// 2, 3, 4 gives 3. An empty list gives 0, which the ratio line in main checks for before dividing.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Finishes when the widget list is there, which can be before the stream has been read; main
// therefore goes on waiting on isFetching.
QCoro::Task<int> streamViaOrchestrator(WidgetOrchestrator* o)
{
    co_await o->getAllWidgets();
    co_return 0;
}

// The url and token are taken by value so that the coroutine holds its own copies while it is
// suspended.
QCoro::Task<int> streamBare(QNetworkAccessManager* nam, QUrl url, QString token)
{
    QNetworkRequest req(url);
    req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    req.setRawHeader("X-Brand", "mendara");
    req.setRawHeader("Accept", "text/event-stream");
    QNetworkReply* reply = nam->get(req);
    int events = 0;
    QByteArray pending;
    while (true) {
        // Waits only with nothing buffered and the reply still open; waiting on bytes that have
        // already arrived could idle until the 30 s limit.
        if (reply->bytesAvailable() == 0 && !reply->isFinished())
            co_await qCoro(reply).waitForReadyRead(std::chrono::milliseconds(30000));
        pending += reply->readAll();
        qsizetype nl;
        // Cuts whole lines and leaves an unfinished tail for the next read: "event: mod" stays in
        // pending until the rest and its newline arrive. Since pending starts at a line's
        // beginning, startsWith counts each update once, by its event line and not its data line.
        while ((nl = pending.indexOf('\n')) >= 0) {
            if (pending.startsWith("event: module-update"))
                ++events;
            pending.remove(0, nl + 1);
        }
        // A finished reply may still hold unread bytes, so both conditions are needed before
        // leaving.
        if (reply->isFinished() && reply->bytesAvailable() == 0)
            break;
    }
    reply->deleteLater();
    co_return events;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    const int updates = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2000;
    // A binary already named in the environment wins over the built-in path.
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", build_paths::localServiceBin);
    BrandConfig::initialize(QStringLiteral("mendara"));
    TestEnv env;
    const QString boxes = env.path() + QStringLiteral("/Documents");

    // The cache as a previous session left it: 40 modules.
    {
        BoxStore::setRootForTesting(boxes);
        WidgetCacheService cache;
        for (int i = 0; i < kWidgets; ++i)
            QCoro::waitFor(
                cache.saveModuleData(moduleId(i), moduleData(i), QDateTime::currentDateTime(), QStringLiteral("h%1").arg(i)));
    }
    QQmlEngine engine;
    coldStartInMemory(engine);  // warm the QML type loader once for both
    QList<double> cached, bare;
    for (int r = 0; r < runs; ++r) {
        cached << coldStartFromCache(engine, boxes);
        bare << coldStartInMemory(engine);
    }
    std::printf("widgets_bench: cold start, %d cached widgets to the first frame, median of %d\n", kWidgets, runs);
    std::printf("  from the cache %8.2f ms   in memory %8.2f ms\n", median(cached), median(bare));

    LocalServiceFixture service;
    if (!bench::serviceStarted(service))
        return 1;
    const QString token = bench::signIn(env, service, QStringLiteral("usr-mendara-owner"));
    QString body;
    // Updates go round the modules in turn: 2000 over 40 modules is 50 each.
    for (int i = 0; i < updates; ++i) {
        const ordered_json u{{"module", Json::sstr(moduleId(i % kWidgets))},
                             {"data", moduleData(i)},
                             {"hash", "h" + std::to_string(i)},
                             {"computedAt", "2026-12-15T09:00:00Z"}};
        // dump() without an indent stays on one line, so a single data line holds it; the blank
        // line closes the event.
        body += QStringLiteral("event: module-update\ndata: ") + Json::qstr(u.dump()) + QStringLiteral("\n\n");
    }
    body += QStringLiteral("event: complete\ndata: {}\n\n");
    const ordered_json script{{"path", "/dashboard/stream"}, {"text", Json::sstr(body)}, {"times", 0}};
    service.script(script);

    QNetworkAccessManager nam;
    const QUrl url(service.baseUrl(MicroserviceHost::api) + QStringLiteral("/dashboard/stream"));
    QList<double> viaOrchestrator, viaBare;
    // At least three rounds however few runs are asked for: 7 runs give 3, 20 give 10.
    for (int r = 0; r < std::max(3, runs / 2); ++r) {
        WidgetOrchestrator o;  // no providers: the figure is the stream and the cache writes
        QElapsedTimer t;
        t.start();
        QCoro::waitFor(streamViaOrchestrator(&o));
        QEventLoop loop;
        // The time must cover the stream to its end, not just the first list.
        while (o.isFetching())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        viaOrchestrator << double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const int seen = QCoro::waitFor(streamBare(&nam, url, token));
        viaBare << double(t.nsecsElapsed()) / 1e6;
        // A miscount is only reported; the round's time stays in the figures.
        if (seen != updates)
            std::fprintf(stderr, "bare reader saw %d of %d updates\n", seen, updates);
    }
    const double o = median(viaOrchestrator), b = median(viaBare);
    // Measured as UTF-8, the size on the wire, since QString counts UTF-16 units.
    std::printf("widgets_bench: stream throughput, %d module updates (%.0f KiB)\n", updates,
                double(body.toUtf8().size()) / 1024.0);
    // Milliseconds become seconds first: 2000 updates in 500 ms print as 4000 updates/s.
    std::printf("  orchestrator %8.1f ms (%.0f updates/s)   bare %8.1f ms (%.0f updates/s)\n", o, updates / (o / 1000.0), b,
                updates / (b / 1000.0));
    std::printf("  ratio cold start %.2f, stream %.2f\n", median(bare) > 0 ? median(cached) / median(bare) : 0.0,
                b > 0 ? o / b : 0.0);
    BoxStore::setRootForTesting(QString());
    return 0;
}

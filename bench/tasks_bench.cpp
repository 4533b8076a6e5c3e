// The tasks page with 2,000 and 5,000 tasks: from opening the page to its first painted frame with
// the tasks shown, as a list and as a board, cold (the service answers the list) and cached (the
// data cache's copy answers at once); then a filter change to its next frame. Each against a bare
// reference in the same run, alternating: a ListView of the same number of plain rows built from
// a list in memory. Prints figures and the ratios last; never fails on them.
#include "bench_service.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "scene_window.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

namespace {

const char* kPageScene = R"(
import QtQuick
import App.Views.Tasks
Window {
    width: 1440; height: 900; visible: true
    property alias page: tasks
    property real pageWidth: 899
    TasksPage { id: tasks; anchors.fill: parent; windowWidth: pageWidth }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    ListView {
        anchors.fill: parent; spacing: 8; model: rows
        delegate: Rectangle {
            required property var modelData
            width: ListView.view.width; height: 72; radius: 10; color: "#f4efe9"
            Text { x: 12; y: 12; text: modelData.title; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 12; y: 40; text: modelData.status; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
})";

ordered_json tasksBody(int n)
{
    static const char* statuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
    static const char* priorities[] = {"HIGH", "MEDIUM", "LOW"};
    ordered_json data = ordered_json::array();
    for (int i = 0; i < n; ++i) {
        ordered_json t = {{"id", "bench-" + std::to_string(i)},
                          {"title", "Bench task number " + std::to_string(i)},
                          {"description", "Something to do about item " + std::to_string(i)},
                          {"status", statuses[i % 5]},
                          {"priority", priorities[i % 3]},
                          {"childCount", i % 7 == 0 ? 2 : 0},
                          {"tags", {"t" + std::to_string(i % 11)}},
                          {"effectiveTags", {"t" + std::to_string(i % 11)}},
                          {"createdAt", "2026-01-01T09:00:00.000Z"},
                          {"updatedAt", "2026-01-02T09:00:00.000Z"}};
        if (i % 4)
            t["dueDate"] = "2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 9) + "T12:00:00.000Z";
        data.push_back(std::move(t));
    }
    return {{"status", "success"}, {"data", data}};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Opens the page and waits for the first frame after its tasks are in.
double openPage(QQmlEngine& engine, qreal width, double* filterMs)
{
    QElapsedTimer t;
    t.start();
    auto window = createWindow(engine, kPageScene);
    window->setProperty("pageWidth", width);
    QObject* page = window->property("page").value<QObject*>();
    QObject* vm = page->property("viewModel").value<QObject*>();
    while (vm->property("loading").toBool() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    waitFrame(window.get());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (filterMs) {
        QElapsedTimer f;
        f.start();
        QVariantMap state{
            {"statuses", QStringList{"PENDING", "BLOCKED"}}, {"dueDate", "upcoming"}, {"sort", "priority"}, {"ascending", true}};
        QMetaObject::invokeMethod(vm, "applyFilters", Q_ARG(QVariantMap, state));
        waitFrame(window.get());
        *filterMs = double(f.nsecsElapsed()) / 1e6;
    }
    return ms;
}

double openBare(QQmlEngine& engine, int n)
{
    QElapsedTimer t;
    t.start();
    QVariantList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows << QVariantMap{{"title", QStringLiteral("Bench task number %1").arg(i)}, {"status", QStringLiteral("PENDING")}};
    auto window = createWindow(engine, kBareScene);
    window->setProperty("rows", rows);
    waitFrame(window.get());
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    bench::prepareServiceRun();
    TestEnv env;
    LocalServiceFixture service;
    if (!service.isRunning()) {
        std::fprintf(stderr, "local service did not start: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    env.secureStore->values.insert(QStringLiteral("access_token"),
                                   service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara")));
    env.secureStore->values.insert(QStringLiteral("token_expires_at"),
                                   QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    QCoro::waitFor(DioClient::instance().init());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    std::vector<QString> ratios;
    for (const int n : {2000, 5000}) {
        const ordered_json body = tasksBody(n);
        for (const bool board : {false, true}) {
            std::vector<double> cold, cached, filter, bare;
            for (int r = 0; r < runs; ++r) {
                QCoro::waitFor(DataCache::clearAll());
                service.script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, body, 0);
                cold.push_back(openPage(engine, board ? 1200 : 899, nullptr));
                bare.push_back(openBare(engine, n));
                double f = 0;
                cached.push_back(openPage(engine, board ? 1200 : 899, &f));
                filter.push_back(f);
                service.clearScripts();
            }
            const char* view = board ? "board" : "list";
            std::printf("tasks_bench: %d tasks, %s: cold %.1f ms, cached %.1f ms, filter change %.1f ms; bare list %.1f ms "
                        "(medians of %d)\n",
                        n, view, median(cold), median(cached), median(filter), median(bare), runs);
            ratios.push_back(QString::asprintf("%d %s: cold %.2fx, cached %.2fx", n, view,
                                               median(cold) / std::max(0.001, median(bare)),
                                               median(cached) / std::max(0.001, median(bare))));
        }
    }
    for (const auto& r : ratios)
        std::printf("tasks_bench ratio to the bare list: %s\n", qPrintable(r));
    return 0;
}

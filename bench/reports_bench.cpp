// The reports page's subjects face over 2,000 subjects in 30 states: a reload to the first painted
// face (the list read over the local service, grouped by state and district, the closed sections
// drawn), and opening one state section (its districts and subject cards built and drawn). Against
// a bare reference in the same run, alternating: the same answer's bytes parsed, grouped by state
// into a plain list and drawn as 30 rows. Prints figures and the ratio last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/reports/reports_page_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

bool reportsSpinUntil(const std::function<bool()>& done, int limitMs = 120000) { return bench::spinUntil(done, limitMs); }

const std::string kReportsPageScene = bench::pageScene("App.Views.Reports", "ReportsPage",
                                                       "route: ({ inputs: { kind: \"subjects\" } })");

const char* kReportsBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    Column {
        Repeater {
            model: rows
            delegate: Rectangle {
                required property var modelData
                width: 820; height: 56; color: "#f4efe9"
                Text { x: 16; y: 8; text: modelData.state; font.pixelSize: 15; textFormat: Text.PlainText }
                Text { x: 16; y: 30; text: modelData.count + " Subjects"; font.pixelSize: 12 }
            }
        }
    }
})";

QString stateName(int i) { return QStringLiteral("State %1").arg(i, 2, 10, QLatin1Char('0')); }

// A reload to the first frame that shows the first state's header.
double reloadToFace(QQuickWindow* window, ReportsPageViewModel* vm)
{
    QElapsedTimer t;
    t.start();
    vm->reload();
    reportsSpinUntil([vm] { return !vm->loading(); });
    bench::frameUntil(window, [&] {
        return bench::findItem(window->contentItem(), QStringLiteral("sectionHeader_") + stateName(0)) != nullptr;
    });
    return bench::elapsedMs(t);
}

// Opening a state to the first frame that shows its first subject card.
double openSection(QQuickWindow* window, ReportsPageViewModel* vm, const QString& state)
{
    const auto districts = vm->districtsOf(state);
    const QString first = districts.isEmpty()
                              ? QString()
                              : districts.first().toMap().value("cards").toList().first().toMap().value("id").toString();
    QElapsedTimer t;
    t.start();
    vm->toggleSection(state);
    bench::frameUntil(window, [&] {
        return bench::findItem(window->contentItem(), QStringLiteral("strip_") + first + QStringLiteral("_Yesterday")) != nullptr;
    });
    const double ms = bench::elapsedMs(t);
    vm->toggleSection(state);
    waitFrame(window);
    return ms;
}

double bareFace(QQuickWindow* window, const QByteArray& body)
{
    return bench::timeBareRows(window, [&] {
        const auto json = Json::parse(body);
        std::map<std::string, int> counts;
        for (const auto& s : json["data"]["subjects"])
            ++counts[s["region"]["state"].get<std::string>()];
        QVariantList rows;
        for (const auto& [state, n] : counts)
            rows << QVariantMap{{"state", QString::fromStdString(state)}, {"count", n}};
        return rows;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 2000);
    if (!setup.started())
        return 1;
    // An account of its own with `count` subjects in 30 states, five districts each.
    const QString owner = QStringLiteral("usr-bench-reports");
    for (int i = 0; i < setup.count; ++i)
        setup.service.insertRecord(
            QStringLiteral("report_subjects"),
            {{"id", "bench-sub-" + std::to_string(i)},
             {"name", "Subject " + std::to_string(i)},
             {"category", i % 3 ? "PERSON" : "REGION"},
             {"region", {{"state", stateName(i % 30).toStdString()}, {"district", "District " + std::to_string(i % 5)}}}},
            QStringLiteral("mendara"), owner);
    const QString token = setup.signIn(owner);
    const auto answer = setup.service.request(MicroserviceHost::api, "GET", QStringLiteral("/reports"), nullptr,
                                              {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
    const QByteArray body = QByteArray::fromStdString(answer.json.dump());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kReportsPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<ReportsPageViewModel*>();
    reportsSpinUntil([vm] { return !vm->loading(); });
    waitFrame(window.get());
    auto bare = createWindow(engine, kReportsBareScene);
    waitFrame(bare.get());

    std::vector<double> face_ms, open_ms, bare_ms;
    for (int r = 0; r < setup.runs; ++r) {
        if (r % 2 == 1)
            bare_ms.push_back(bareFace(bare.get(), body));
        face_ms.push_back(reloadToFace(window.get(), vm));
        open_ms.push_back(openSection(window.get(), vm, stateName(r % 30)));
        if (r % 2 == 0)
            bare_ms.push_back(bareFace(bare.get(), body));
    }
    const double faceMedian = bench::median(face_ms);
    const double bareMedian = bench::median(bare_ms);
    std::printf("reports_bench: %d subjects in 30 states, a reload to the painted face: %.1f ms (longest %.1f ms); opening a "
                "state section (%d subjects) to its painted cards: %.1f ms (longest %.1f ms); bare parsed and grouped list "
                "%.1f ms (medians of %d)\n",
                setup.count, faceMedian, *std::max_element(face_ms.begin(), face_ms.end()), setup.count / 30,
                bench::median(open_ms), *std::max_element(open_ms.begin(), open_ms.end()), bareMedian, setup.runs);
    std::printf("reports_bench ratio of the face to the bare list: %.2fx\n", bench::ratio(faceMedian, bareMedian));
    return 0;
}

// The input streams page over 100 streams: the list's answer to its painted cards (from the
// reload to the first frame showing the hundredth card's place filled), and a Pause from the menu
// to the list repainted after the page reads it again (PATCH, then GET, then the frame showing the
// card "Paused"). Against bare references in the same run, alternating: a ListView filled from the
// same 100 rows read with one GET, and the same PATCH and GET with a ListView refilled. Prints
// figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "models/json_variant.h"
#include "pages/input_streams/input_streams_page_view_model.h"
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
#include <vector>

namespace {

using bench::elapsedMs;
using bench::findItem;
using bench::median;
using bench::spinUntil;

// The scene's root window exposes the page it hosts as a "page" property, through which main
// reaches the view model.
const std::string kPageScene = bench::pageScene("App.Views.Watching", "InputStreamsPage");

// Setting rows replaces the whole model, so each refill makes its delegates anew. A row takes 96 +
// 12 = 108 px, so nine rows touch the 900 px window (eight end at 864); beyond those the ListView
// makes only what its cache margin asks for, not all 100.
const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    ListView {
        anchors.fill: parent; model: rows; spacing: 12
        delegate: Rectangle {
            required property var modelData
            width: ListView.view.width; height: 96; color: "#f4efe9"
            Text { x: 16; y: 10; text: modelData.status + "  " + modelData.name; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 16; y: 40; text: modelData.source; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
})";

// Blocks until the answer is in, turning the event loop meanwhile, so the request, the parsing and
// the conversion all fall inside the caller's timing.
QVariantList bareRows()
{
    RequestOptions o;
    // Both statuses are asked for, so a stream that barePause has just paused stays in the answer
    // and the list keeps its size from round to round.
    o.query = {{QStringLiteral("status"), QStringLiteral("ACTIVE,PAUSED")}, {QStringLiteral("limit"), QStringLiteral("100")}};
    const DioResponse r = QCoro::waitFor(DioClient::instance().get(QStringLiteral("/bios/input-streams"), o));
    return Json::toVariant(r.json()["data"]["items"]).toList();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10);
    if (!setup.started())
        return 1;
    // A bench account of its own with 100 polled streams.
    const std::string owner = "usr-bench-streams";
    // Providers cycle by i % 3 (34 twitter, 33 news, 33 reddit) and cadences run from 15 to 120
    // minutes by i % 8. The ids matter: barePause patches bench-ins-99 by name.
    for (int i = 0; i < 100; ++i)
        setup.service.insertRecord(
            QStringLiteral("input_streams"),
            {{"id", "bench-ins-" + std::to_string(i)},
             {"provider", i % 3 == 0 ? "twitter" : (i % 3 == 1 ? "news" : "reddit")},
             {"name", "Bench stream " + std::to_string(i)},
             {"source", "source" + std::to_string(i)},
             {"kind", "POLL"},
             {"cadenceMinutes", 15 * (1 + i % 8)},
             {"status", "ACTIVE"},
             {"createdAt", "2026-10-01T09:" + std::string(i < 10 ? "0" : "") + std::to_string(i % 60) + ":00.000Z"}},
            QStringLiteral("mendara"), QString::fromStdString(owner));
    // Comes after the rows are inserted and before the page is made, because the page's first load
    // is expected to find this owner's 100 streams.
    setup.signIn(QString::fromStdString(owner));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<InputStreamsPageViewModel*>();
    // The first load and its frame stay outside the figures; the rounds time reloads of a page
    // already built.
    spinUntil([&] { return !vm->loading() && vm->list()->count() == 100; });
    waitFrame(window.get());
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    auto pageLoad = [&] {
        QElapsedTimer t;
        t.start();
        vm->reload();
        spinUntil([&] { return !vm->loading() && vm->list()->count() == 100; });
        // A filled model does not mean made cards: up to ten frames are given for the first card's
        // item to appear, and the bound keeps a missing card from hanging the run.
        for (int i = 0; i < 10 && !findItem(window->contentItem(), QStringLiteral("streamCard_0")); ++i)
            waitFrame(window.get());
        // One more frame, since an item can be in the tree before it has been painted.
        waitFrame(window.get());
        return elapsedMs(t);
    };
    auto bareLoad = [&] {
        QElapsedTimer t;
        t.start();
        bare->setProperty("rows", bareRows());
        bare->update();
        waitFrame(bare.get());
        return elapsedMs(t);
    };
    auto pagePause = [&](int r) {
        const QString id = vm->list()->rows()->idAt(0);
        // The direction follows the row's present status, not the round number, so each call asks
        // for a real change.
        const bool pausing = vm->list()->rows()->record(id).toMap().value(QStringLiteral("status")) == QLatin1String("active");
        QElapsedTimer t;
        t.start();
        if (pausing)
            vm->pause(id);
        else
            vm->resume(id);
        const QString want = pausing ? QStringLiteral("paused") : QStringLiteral("active");
        // The new status alone does not end the wait; loading must be over too, so the time covers
        // the page reading its list again.
        spinUntil([&] {
            return !vm->loading() && vm->list()->rows()->record(id).toMap().value(QStringLiteral("status")).toString() == want;
        });
        waitFrame(window.get());
        Q_UNUSED(r);
        return elapsedMs(t);
    };
    auto barePause = [&](int r) {
        QElapsedTimer t;
        t.start();
        // Even rounds pause and odd ones resume; the stream starts ACTIVE, so round 0 already
        // changes it.
        const ordered_json body = {{"status", r % 2 == 0 ? "PAUSED" : "ACTIVE"}};
        QCoro::waitFor(DioClient::instance().patch(QStringLiteral("/bios/input-streams/bench-ins-99"), body));
        // The PATCH has been answered by now, so this GET reads the list after the change.
        bare->setProperty("rows", bareRows());
        bare->update();
        waitFrame(bare.get());
        return elapsedMs(t);
    };

    std::vector<double> load_ms, bareLoad_ms, pause_ms, barePause_ms;
    // The order flips each round: page then bare in round 0, bare then page in round 1, so that
    // drift or warm-up does not always favour the same side.
    for (int r = 0; r < setup.runs; ++r) {
        if (r % 2 == 1)
            bareLoad_ms.push_back(bareLoad());
        load_ms.push_back(pageLoad());
        if (r % 2 == 0)
            bareLoad_ms.push_back(bareLoad());
        if (r % 2 == 1)
            barePause_ms.push_back(barePause(r));
        pause_ms.push_back(pagePause(r));
        if (r % 2 == 0)
            barePause_ms.push_back(barePause(r));
    }
    std::printf("input_streams_bench: 100 streams, answer to painted cards %.1f ms; bare list %.1f ms (medians of %d)\n",
                median(load_ms), median(bareLoad_ms), setup.runs);
    std::printf("input_streams_bench: a Pause to the list repainted after reload %.1f ms; bare PATCH, GET and refill %.1f ms\n",
                median(pause_ms), median(barePause_ms));
    // A page median of 50 ms over a bare one of 20 ms prints 2.50x; the 0.001 floor keeps the
    // divisor above zero.
    std::printf("input_streams_bench ratio to the bare list: load %.2fx, pause %.2fx\n",
                median(load_ms) / std::max(0.001, median(bareLoad_ms)), median(pause_ms) / std::max(0.001, median(barePause_ms)));
    return 0;
}

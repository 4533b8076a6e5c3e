// The notifications inbox over 2,000 notifications in the local service, in two figures:
//   1. from the list's answer arriving to the first painted frame of the inbox showing its first
//      row (parsing every entry, building the rows, drawing the visible ones);
//   2. from a tap on an unread row to the first frame that shows it read (the read mark is shown
//      before its request; the request's answer is not waited for).
// Against a bare reference in the same run, alternating: the same answer's bytes parsed into plain
// maps and handed to a ListView of plain rows, to its first frame; and one field of one plain row
// changed, to its frame. Every wait is bounded, so a frame or answer that never comes ends the
// round instead of hanging the bench. Prints the figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "models/json_variant.h"
#include "pages/notifications_page/notifications_page_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "utils/app_clock.h"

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

using bench::findItem;
using bench::frameUntil;
using bench::median;
bool spinUntil(const std::function<bool()>& done, int limitMs = 30000) { return bench::spinUntil(done, limitMs); }

const std::string kPageScene = bench::pageScene("App.Views.Reviews", "NotificationsPage");

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    property alias list: view
    ListView {
        id: view
        anchors.fill: parent; model: rows
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "bareRow_" + index
            width: ListView.view.width; height: 92; color: modelData.read ? "transparent" : "#f4efe9"
            Text { x: 58; y: 20; text: modelData.title; font.pixelSize: 16; font.weight: modelData.read ? 400 : 500; textFormat: Text.PlainText }
            Text { x: 58; y: 46; text: modelData.body; font.pixelSize: 13; textFormat: Text.PlainText }
            Rectangle { visible: !modelData.read; x: parent.width - 28; y: 28; width: 8; height: 8; radius: 4; color: "#8B7BB8" }
        }
    }
})";

// Figure 1: the inbox asked again, from its answer's arrival to the frame with its first row.
double inboxLoad(QQuickWindow* window, NotificationsPageViewModel* vm)
{
    QElapsedTimer t;
    qint64 answeredAt = -1;
    const auto answer = bench::markAnswers(window, t, QLatin1String("/push-notification"), answeredAt);
    t.start();
    vm->reload();
    const bool loaded = spinUntil([&] { return !vm->loading(); });
    QObject::disconnect(answer);
    if (!loaded || answeredAt < 0 || vm->rows()->count() == 0)
        return -1;
    if (!frameUntil(window, [&] {
            QQuickItem* row = findItem(window->contentItem(), QStringLiteral("notificationRow_0"));
            return row && row->isVisible();
        }))
        return -1;
    return double(t.nsecsElapsed() - answeredAt) / 1e6;
}

// Its reference: the same bytes parsed into plain rows for a plain list, to its first frame.
double bareLoad(QQuickWindow* window, const QByteArray& body)
{
    window->setProperty("rows", QVariantList());
    waitFrame(window);
    QElapsedTimer t;
    t.start();
    const QVariant rows = Json::toVariant(Json::parse(body));
    window->setProperty("rows", rows);
    if (!frameUntil(window, [&] { return findItem(window->contentItem(), QStringLiteral("bareRow_0")) != nullptr; }))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

// Figure 2: a tap on an unread row among the first shown, to the frame that shows it read.
double inboxTap(QQuickWindow* window, NotificationsPageViewModel* vm, int row)
{
    QQuickItem* item = findItem(window->contentItem(), QStringLiteral("notificationRow_%1").arg(row));
    if (!item || vm->rows()->get(row).toMap().value(QStringLiteral("read")).toBool())
        return -1;
    QElapsedTimer t;
    t.start();
    vm->tap(row);
    const bool shown = frameUntil(
        window,
        [&] {
            QQuickItem* dot = findItem(item, QStringLiteral("unreadDot"));
            return dot && !dot->isVisible();
        },
        5);
    return shown ? double(t.nsecsElapsed()) / 1e6 : -1;
}

double bareTap(QQuickWindow* window, int row)
{
    QVariantList rows = window->property("rows").toList();
    if (row >= rows.size())
        return -1;
    QElapsedTimer t;
    t.start();
    QVariantMap changed = rows.at(row).toMap();
    changed.insert(QStringLiteral("read"), !changed.value(QStringLiteral("read")).toBool());
    rows[row] = changed;
    window->setProperty("rows", rows);
    waitFrame(window);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 2000);
    if (!setup.started())
        return 1;
    for (int i = 0; i < setup.count; ++i)
        setup.service.insertRecord(
            QStringLiteral("notifications"),
            {{"id", "bench-ntf-" + std::to_string(i)},
             {"title", "Bench notification " + std::to_string(i)},
             {"body", "Something the assistant flagged for you, number " + std::to_string(i) + "."},
             {"read", i % 4 == 0},
             {"createdAt", "2026-12-1" + std::to_string(i % 7) + "T0" + std::to_string(i % 10) + ":00:00.000Z"},
             {"data", ordered_json::object()}},
            QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
    const QString token = setup.signIn(QStringLiteral("usr-mendara-owner"));
    const auto answer = setup.service.request(MicroserviceHost::api, "GET", QStringLiteral("/push-notification"), nullptr,
                                              {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
    if (answer.status != 200) {
        std::fprintf(stderr, "the inbox did not answer: %d\n", answer.status);
        return 1;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<NotificationsPageViewModel*>();
    if (!vm || !spinUntil([&] { return !vm->loading() && vm->rows()->count() > 0; })) {
        std::fprintf(stderr, "the inbox did not load\n");
        return 1;
    }
    waitFrame(window.get());
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> load_ms, bareLoad_ms, tap_ms, bareTap_ms;
    bench::Samples keep;
    for (int r = 0; r < setup.runs; ++r) {
        bench::inTurn(
            r, [&] { keep(load_ms, inboxLoad(window.get(), vm)); },
            [&] { keep(bareLoad_ms, bareLoad(bare.get(), answer.body)); });
        // Taps on the first rows that are unread (every fourth is read), reloaded each round.
        for (int row = 0, taps = 0; row < 8 && taps < 3; ++row) {
            if (vm->rows()->get(row).toMap().value(QStringLiteral("read")).toBool())
                continue;
            ++taps;
            bench::inTurn(
                r, [&] { keep(tap_ms, inboxTap(window.get(), vm, row)); }, [&] { keep(bareTap_ms, bareTap(bare.get(), row)); });
        }
        // The read marks' requests end before the next round asks again (bounded: no answer, no hang).
        spinUntil([&] { return !vm->busy(); }, 2000);
        QElapsedTimer settle;
        settle.start();
        spinUntil([&] { return settle.elapsed() > 50; }, 200);
    }
    const double loadMedian = median(load_ms), bareLoadMedian = median(bareLoad_ms);
    const double tapMedian = median(tap_ms), bareTapMedian = median(bareTap_ms);
    std::printf("notifications_bench: %d notifications, %d rounds (medians), %d measurements lost to a bounded wait\n",
                setup.count, setup.runs, keep.lost);
    std::printf("  answer to the painted inbox: %.1f ms (longest %.1f ms); bare plain list from the same bytes %.1f ms\n",
                loadMedian, load_ms.empty() ? 0.0 : *std::max_element(load_ms.begin(), load_ms.end()), bareLoadMedian);
    std::printf("  a tap's read mark to its frame: %.1f ms (longest %.1f ms); bare row change %.1f ms\n", tapMedian,
                tap_ms.empty() ? 0.0 : *std::max_element(tap_ms.begin(), tap_ms.end()), bareTapMedian);
    std::printf("notifications_bench ratio to the bare list: load %.2fx, tap %.2fx\n", bench::ratio(loadMedian, bareLoadMedian),
                bench::ratio(tapMedian, bareTapMedian));
    return 0;
}

// The "Personalize" hub and the tracker list against the local service.
// 1. The hub opened with its profile and prompts already in the data cache (a second visit within
//    two hours): from the page made to the first frame that paints its blocks (the profile card's
//    name and the last tracker row). Against a bare reference in the same run, alternating: the
//    same cached profile and prompts read through the same cache and handed to a plain Column of
//    texts, to its first frame.
// 2. `count` news trackers (1,000 by default) paged to the end, 20 a page, the next page asked at
//    80 % of the scroll: from the first page shown to the last row in, stepping the list to its end
//    a frame at a time. Against a bare ListView handed the same pages, read through the same
//    service call, when its end comes within the same 20 % of its extent.
// Prints figures and the ratios last; never fails on them. Every wait is bounded.
// Arguments: runs (10), trackers (1000).
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "models/json_variant.h"
#include "pages/profile/tracker_list_view_model.h"
#include "scene_window.h"
#include "services/data_cache.h"
#include "services/profile_service.h"
#include "services/tracking_service.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::findItem;
using bench::median;

const char* kHubScene = R"(
import QtQuick
import App.Views.Profile
Window {
    width: 1440; height: 900; visible: true
    property Item page: null
    Component { id: hub; ProfilePage { anchors.fill: parent } }
    function open() { page = hub.createObject(contentItem) }
    function close() { if (page) { page.destroy(); page = null } }
})";

// The hub's texts as plain rows: the profile's name, e-mail and introduction, then a row per prompt.
const char* kBareHubScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    Column {
        x: 280; y: 16; width: 880; spacing: 12
        Repeater {
            model: rows
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "bareRow" + index
                width: 880; height: 56; radius: 12; color: "#f4efe9"
                Text { x: 16; y: 18; width: 848; text: modelData; elide: Text.ElideRight; font.pixelSize: 15; textFormat: Text.PlainText }
            }
        }
    }
})";

const char* kListScene = R"(
import QtQuick
import App.Views.Profile
Window {
    width: 1440; height: 900; visible: true
    property Item page: null
    Component { id: list; TrackerListPage { anchors.fill: parent; route: ({ inputs: { type: "news" } }) } }
    function open() { page = list.createObject(contentItem) }
    function close() { if (page) { page.destroy(); page = null } }
})";

const char* kBareListScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property alias view: view
    property alias feeds: feeds
    function addPage(rows) { for (const r of rows) feeds.append(r) }
    ListModel { id: feeds }
    ListView {
        id: view
        anchors.fill: parent
        clip: true
        spacing: 12
        model: feeds
        delegate: Rectangle {
            required property string name
            required property string url
            width: ListView.view.width; height: 84; radius: 12; color: "#f4efe9"
            Text { x: 68; y: 16; text: name; font.pixelSize: 15; font.bold: true; textFormat: Text.PlainText }
            Text { x: 68; y: 44; text: url; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
})";

const char* kOwner = "usr-bench-personalize";

// Whether the hub shows its blocks: the profile's name and the last tracker row, painted.
bool hubBlocksShown(QQuickWindow* window)
{
    QQuickItem* name = findItem(window->contentItem(), QStringLiteral("profileName"));
    QQuickItem* lastTracker = findItem(window->contentItem(), QStringLiteral("trackerRow_instagram"));
    return name && name->isVisible() && !name->property("text").toString().isEmpty() && lastTracker && lastTracker->isVisible();
}

double hubOpen(QQuickWindow* window)
{
    QElapsedTimer t;
    t.start();
    QMetaObject::invokeMethod(window, "open");
    if (!bench::spinUntil(
            [&] {
                waitFrame(window);
                return hubBlocksShown(window);
            },
            20000))
        std::fprintf(stderr, "the hub's blocks were not painted\n");
    const double ms = bench::elapsedMs(t);
    QMetaObject::invokeMethod(window, "close");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFrame(window);
    return ms;
}

// The bare reference: the same cached answers read through the cache, their texts to the frame.
double bareHubOpen(QQuickWindow* window)
{
    QElapsedTimer t;
    t.start();
    const ordered_json profile = QCoro::waitFor(ProfileService::ownProfile());
    const ordered_json prompts = QCoro::waitFor(ProfileService::prompts());
    QStringList rows{Json::string(profile, "name"), Json::string(profile, "email"), Json::string(profile, "introduction")};
    if (prompts.is_object())
        for (auto it = prompts.begin(); it != prompts.end(); ++it)
            rows << (it->is_string() ? Json::qstr(it->get<std::string>()) : Json::qstr(it->dump()));
    window->setProperty("rows", rows);
    const QString last = QStringLiteral("bareRow%1").arg(rows.size() - 1);
    bench::frameUntilVisible(window, last, 20);
    const double ms = bench::elapsedMs(t);
    window->setProperty("rows", QStringList());
    waitFrame(window);
    return ms;
}

// One drag of the list up by `px`, as a finger or a mouse does (the list reports its scroll to its
// pages only while it moves under the user's hand or a flick).
void dragUp(QQuickWindow* window, int px)
{
    const QPoint from(window->width() / 2, window->height() / 2 + px / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(window, from - QPoint(0, px * i / 8), 4);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, px), 4);
}

// Drags `view` up a frame at a time until `rows()` reaches `want`; `nearEnd` runs before each drag
// and while a page is awaited. Milliseconds, or -1 when the rows stopped coming.
double walkToEnd(QQuickWindow* window, QQuickItem* view, int want, const std::function<int()>& rows,
                 const std::function<void()>& nearEnd)
{
    QElapsedTimer t;
    t.start();
    const auto atEnd = [&] {
        return view->property("contentY").toReal() >=
               view->property("originY").toReal() + view->property("contentHeight").toReal() - view->height() - 1;
    };
    int stalls = 0;
    while (rows() < want && t.elapsed() < 240000) {
        nearEnd();
        const int before = rows();
        if (!atEnd()) {
            dragUp(window, 400);
            waitFrame(window);
        } else if (!bench::spinUntil(
                       [&] {
                           nearEnd();
                           return rows() != before;
                       },
                       2000)) {
            // At the end and nothing asked yet: one more drag against the end.
            if (++stalls > 10)
                return -1;
            dragUp(window, 200);
            waitFrame(window);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return rows() >= want ? bench::elapsedMs(t) : -1;
}

double listWalk(QQuickWindow* window, int count)
{
    QMetaObject::invokeMethod(window, "open");
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page ? page->property("viewModel").value<TrackerListViewModel*>() : nullptr;
    if (!vm || !bench::spinUntil([&] { return vm->list()->count() > 0; }, 30000)) {
        std::fprintf(stderr, "the first page of trackers did not come\n");
        return -1;
    }
    QQuickItem* view = findItem(qobject_cast<QQuickItem*>(page), QStringLiteral("itemList"));
    if (!view) {
        std::fprintf(stderr, "the tracker list has no list view\n");
        return -1;
    }
    waitFrame(window);
    const double ms = walkToEnd(
        window, view, count, [&] { return vm->list()->count(); }, [] {});
    QMetaObject::invokeMethod(window, "close");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFrame(window);
    return ms;
}

double bareListWalk(QQuickWindow* window, int count)
{
    auto* view = window->property("view").value<QQuickItem*>();
    QObject* feeds = window->property("feeds").value<QObject*>();
    QMetaObject::invokeMethod(feeds, "clear");
    int next = 1;
    bool more = true;
    bool asking = false;
    const auto rows = [&] { return feeds->property("count").toInt(); };
    const auto fetch = [&] {
        asking = true;
        const auto page = QCoro::waitFor(TrackingService::getTrackedItems(PaginationParams(next, 20), QStringLiteral("news")));
        QVariantList out;
        for (const auto& item : page.items)
            out << QVariantMap{{QStringLiteral("name"), item.value(QStringLiteral("name"))},
                               {QStringLiteral("url"), item.value(QStringLiteral("url"))}};
        QMetaObject::invokeMethod(window, "addPage", Q_ARG(QVariant, QVariant(out)));
        more = page.pagination.hasNext;
        ++next;
        asking = false;
    };
    fetch();
    waitFrame(window);
    const double ms = walkToEnd(window, view, count, rows, [&] {
        const qreal extent = view->property("contentHeight").toReal() - view->height();
        if (more && !asking && extent > 0 && view->property("contentY").toReal() >= 0.8 * extent)
            fetch();
    });
    view->setProperty("contentY", 0);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 1000);
    if (!setup.started())
        return 1;
    const std::string owner = kOwner;
    setup.service.insertRecord(QStringLiteral("users"),
                               {{"id", owner},
                                {"email", "bench.personalize@mendara.example"},
                                {"name", "Bench Personalize"},
                                {"introduction", "Organiser of the bench estates."},
                                {"role", "OWNER"},
                                {"brand", "mendara"}},
                               QStringLiteral("mendara"), QString::fromStdString(owner));
    for (int i = 0; i < setup.count; ++i)
        setup.service.insertRecord(QStringLiteral("tracked_items"),
                                   {{"id", "bench-trk-" + std::to_string(i)},
                                    {"trackerType", "news"},
                                    {"name", "Feed " + std::to_string(i)},
                                    {"url", "https://feeds.example/" + std::to_string(i) + "/rss.xml"},
                                    {"createdAt", "2026-12-01T00:00:00.000Z"}},
                                   QStringLiteral("mendara"), QString::fromStdString(owner));
    setup.signIn(QString::fromStdString(owner));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // The cache made warm once: every measured opening is a visit within the two hours.
    QCoro::waitFor(ProfileService::ownProfile());
    QCoro::waitFor(ProfileService::prompts());

    auto hub = createWindow(engine, kHubScene);
    auto bareHub = createWindow(engine, kBareHubScene);
    if (!hub || !bareHub) {
        std::fprintf(stderr, "the hub scenes did not load\n");
        return 1;
    }
    hubOpen(hub.get());  // the components compiled once, outside the figures
    std::vector<double> hub_ms, bare_hub_ms;
    for (int r = 0; r < setup.runs; ++r) {
        if (r % 2 == 1)
            bare_hub_ms.push_back(bareHubOpen(bareHub.get()));
        hub_ms.push_back(hubOpen(hub.get()));
        if (r % 2 == 0)
            bare_hub_ms.push_back(bareHubOpen(bareHub.get()));
    }
    hub.reset();
    bareHub.reset();

    auto list = createWindow(engine, kListScene);
    auto bareList = createWindow(engine, kBareListScene);
    if (!list || !bareList) {
        std::fprintf(stderr, "the list scenes did not load\n");
        return 1;
    }
    const int listRuns = std::max(1, setup.runs / 3);
    std::vector<double> list_ms, bare_list_ms;
    for (int r = 0; r < listRuns; ++r) {
        if (r % 2 == 1)
            bare_list_ms.push_back(bareListWalk(bareList.get(), setup.count));
        list_ms.push_back(listWalk(list.get(), setup.count));
        if (r % 2 == 0)
            bare_list_ms.push_back(bareListWalk(bareList.get(), setup.count));
    }

    const double hubMedian = median(hub_ms), bareHubMedian = median(bare_hub_ms);
    const double listMedian = median(list_ms), bareListMedian = median(bare_list_ms);
    std::printf("personalize_bench: the hub from a warm cache to its first painted blocks: %.1f ms (longest %.1f ms); "
                "bare texts from the same cache %.1f ms (medians of %d)\n",
                hubMedian, *std::max_element(hub_ms.begin(), hub_ms.end()), bareHubMedian, setup.runs);
    std::printf("personalize_bench: %d trackers paged to the end, 20 a page: %.0f ms; bare list %.0f ms (medians of %d)\n",
                setup.count, listMedian, bareListMedian, listRuns);
    std::printf("personalize_bench ratio to the bare hub: %.2fx\n", bench::ratio(hubMedian, bareHubMedian));
    std::printf("personalize_bench ratio to the bare list: %.2fx\n", bench::ratio(listMedian, bareListMedian));
    return 0;
}

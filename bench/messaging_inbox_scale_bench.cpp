// The messaging inbox at real size: 5,000 conversations from 200 sources (199 Facebook pages and
// the WhatsApp inbox, 25 conversations each, answered as fast as the local service can), drawn by
// the real page. Four figures, from the accounts in hand:
//   1. to the first painted frame showing the first tile;
//   2. to the frame after the last merge (every row in the model, the list drawn);
//   3. the longest stall of the main thread meanwhile (the longest gap between two turns of the
//      event loop: a merge that rebuilt everything shows here);
//   4. scrolling the loaded list a screen at a time: the 99th percentile of the frame times.
// Against bare references in the same run, alternating (pairs A B B A): the same 5,000 rows as
// plain maps handed at once to a ListView of plain rows, to its first frame, and the same scroll;
// and the same 200 answers asked bare through the client, to the first and the last (what the
// service and the wire cost, which no list can go under).
// Prints the figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/messaging/messaging_view_model.h"
#include "scene_window.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "wait_for.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <ctime>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::findItem;
using bench::median;
using bench::percentile;
constexpr int kPerSource = 25;

const std::string kPageScene = bench::pageScene("App.Views.Messaging", "MessagingPage");

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    property alias list: view
    ListView {
        id: view
        objectName: "bareList"
        anchors.fill: parent; model: rows
        delegate: Item {
            required property var modelData
            required property int index
            objectName: "bareRow_" + index
            width: ListView.view.width; height: 72
            Rectangle { x: 16; y: 14; width: 44; height: 44; radius: 22; color: "#eee8f6" }
            Text { x: 72; y: 14; text: modelData.name; font.pixelSize: 15; font.weight: 500; textFormat: Text.PlainText }
            Text { x: parent.width - 80; y: 14; text: modelData.time; font.pixelSize: 11; textFormat: Text.PlainText }
            Text { x: 72; y: 40; text: modelData.snippet; font.pixelSize: 13; textFormat: Text.PlainText }
        }
    }
})";

// One source's 25 conversations, their times interleaved with every other source's.
ordered_json sourceAnswer(int source, int sources)
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < kPerSource; ++i) {
        const int n = i * sources + source;  // 0 … 4999 across the sources
        const int minutes = 5000 - n;        // newest first within a source, interleaved across them
        char time[32];
        std::snprintf(time, sizeof time, "2026-12-%02dT%02d:%02d:00+0000", 10 + minutes / 1440, (minutes / 60) % 24,
                      minutes % 60);
        list.push_back(
            {{"id", "c-" + std::to_string(source) + "-" + std::to_string(i)},
             {"snippet", "Message " + std::to_string(n) + " about the flooded underpass"},
             {"updated_time", time},
             {"unread_count", n % 3},
             {"participants",
              {{"data", ordered_json::array({{{"id", "u" + std::to_string(n)}, {"name", bench::personName(n).toStdString()}},
                                             {{"id", "page-" + std::to_string(source)}, {"name", "Page"}}})}}}});
    }
    return {{"status", "success"}, {"data", {{"data", list}, {"paging", {{"cursors", {{"after", nullptr}}}}}}}};
}

// The accounts and every source's answer, for one load.
void script(LocalServiceFixture& service, int sources, const std::vector<ordered_json>& answers)
{
    bench::scriptInboxAccounts(service, sources - 1);
    for (int i = 0; i + 1 < sources; ++i)
        service.script("api", "GET", "/social-messaging/conversations", 200, answers[i], 1);
    service.script("api", "GET", "/whatsapp/messaging/conversations", 200, answers[sources - 1], 1);
}

// The longest gap between two turns of the event loop while it runs, in wall time and in the
// main thread's own CPU time: on a machine loaded by others the wall gap also holds the time the
// thread waited for a core, its CPU time only the work the turn did.
qint64 threadCpuNs()
{
#ifdef Q_OS_LINUX
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#else
    return 0;
#endif
}

struct StallProbe {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    qint64 lastCpu = 0, longestCpu = 0;
    StallProbe()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            longest = std::max(longest, now - last);
            longestCpu = std::max(longestCpu, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        });
    }
    void start()
    {
        clock.start();
        last = 0;
        longest = 0;
        lastCpu = threadCpuNs();
        longestCpu = 0;
        timer.start();
    }
    double stop()
    {
        timer.stop();
        return double(longest) / 1e6;
    }
    double longestCpuMs() const { return double(longestCpu) / 1e6; }
};

struct Figures {
    double first = -1, last = -1, stall = -1, stallCpu = -1;
};

Figures inboxRound(QQuickWindow* window, MessagingViewModel* vm, LocalServiceFixture& service, int sources,
                   const std::vector<ordered_json>& answers, StallProbe& probe)
{
    script(service, sources, answers);
    const int total = sources * kPerSource;
    QElapsedTimer t;
    auto started = QObject::connect(vm, &MessagingViewModel::accountsChanged, vm, [&] {
        if (!t.isValid()) {
            t.start();
            probe.start();
        }
    });
    vm->refresh();
    Figures f;
    const bool firstShown = bench::spinUntil([&] {
        if (!t.isValid() || vm->rows()->count() == 0)
            return false;
        waitFrame(window);
        QQuickItem* tile = findItem(window->contentItem(), QStringLiteral("tile_0"));
        return tile && tile->isVisible();
    });
    if (firstShown)
        f.first = bench::elapsedMs(t);
    const bool all = bench::spinUntil([&] { return vm->rows()->count() == total && !vm->conversationsLoading(); });
    waitFrame(window);
    if (all)
        f.last = bench::elapsedMs(t);
    f.stall = probe.stop();
    f.stallCpu = probe.longestCpuMs();
    QObject::disconnect(started);
    return f;
}

double bareRound(QQuickWindow* window, const QVariantList& rows, StallProbe& probe, double* stall, double* stallCpu)
{
    window->setProperty("rows", QVariantList());
    waitFrame(window);
    probe.start();
    QElapsedTimer t;
    t.start();
    window->setProperty("rows", rows);
    const bool shown = bench::frameUntil(window, [&] { return findItem(window->contentItem(), QStringLiteral("bareRow_0")); });
    const double ms = bench::elapsedMs(t);
    *stall = probe.stop();
    *stallCpu = probe.longestCpuMs();
    return shown ? ms : -1;
}

// The same answers asked through the client alone, all at once: to the first and the last answer.
std::pair<double, double> bareRequests(LocalServiceFixture& service, int sources, const std::vector<ordered_json>& answers)
{
    script(service, sources, answers);
    // The accounts as the inbox reads them, outside the timing.
    for (int i = 0; i < 2; ++i)
        apptest::waitForOrThrow(DioClient::instance().get(QStringLiteral("/sm-accounts/usr-mendara-owner")));
    return bench::askInboxBare(sources - 1);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 6, 5000);
    if (!setup.started())
        return 1;
    const int sources = std::max(2, setup.count / kPerSource);
    std::vector<ordered_json> answers;
    QVariantList bareRows;
    for (int s = 0; s < sources; ++s) {
        answers.push_back(sourceAnswer(s, sources));
        for (const auto& c : answers.back()["data"]["data"])
            bareRows << QVariantMap{{QStringLiteral("name"), QString::fromStdString(c["participants"]["data"][0]["name"])},
                                    {QStringLiteral("time"), QStringLiteral("3d ago")},
                                    {QStringLiteral("snippet"), QString::fromStdString(c["snippet"])}};
    }
    setup.signIn(QStringLiteral("usr-mendara-owner"));
    apptest::waitForOrThrow(AuthService::instance().fetchSessionContext());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The page's own first load runs against the seed before the rounds.
    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<MessagingViewModel*>();
    if (!vm || !bench::spinUntil([&] { return !vm->loading() && !vm->conversationsLoading(); })) {
        std::fprintf(stderr, "the inbox did not load\n");
        return 1;
    }
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());
    auto* pageList = qobject_cast<QQuickItem*>(findItem(window->contentItem(), QStringLiteral("messagingList")));
    auto* bareList = findItem(bare->contentItem(), QStringLiteral("bareList"));
    if (!pageList || !bareList) {
        std::fprintf(stderr, "the lists are not there\n");
        return 1;
    }

    StallProbe probe;
    std::vector<double> first, last, stall, stallCpu, bareFirst, bareStall, bareStallCpu, scroll, bareScroll, wireFirst, wireLast;
    int lost = 0;
    auto inbox = [&] {
        const Figures f = inboxRound(window.get(), vm, setup.service, sources, answers, probe);
        if (f.first < 0 || f.last < 0) {
            ++lost;
            return;
        }
        first.push_back(f.first);
        last.push_back(f.last);
        stall.push_back(f.stall);
        stallCpu.push_back(f.stallCpu);
        // The page's list is made again with every load: looked up each round.
        if (auto* list = findItem(window->contentItem(), QStringLiteral("messagingList"))) {
            const auto frames = bench::scrollFrames(window.get(), list, 40);
            scroll.insert(scroll.end(), frames.begin(), frames.end());
        }
    };
    auto plain = [&] {
        double s = 0, sCpu = 0;
        const double ms = bareRound(bare.get(), bareRows, probe, &s, &sCpu);
        if (ms < 0) {
            ++lost;
            return;
        }
        bareFirst.push_back(ms);
        bareStall.push_back(s);
        bareStallCpu.push_back(sCpu);
        const auto frames = bench::scrollFrames(bare.get(), bareList, 40);
        bareScroll.insert(bareScroll.end(), frames.begin(), frames.end());
    };
    auto wire = [&] {
        const auto [f, l] = bareRequests(setup.service, sources, answers);
        if (f < 0 || l < 0) {
            ++lost;
            return;
        }
        wireFirst.push_back(f);
        wireLast.push_back(l);
    };
    for (int r = 0; r < setup.runs; ++r) {
        // Pairs A B B A.
        if (r % 2 == 0) {
            inbox();
            plain();
            wire();
        } else {
            wire();
            plain();
            inbox();
        }
    }
    const double bareMs = median(bareFirst);
    std::printf("messaging_inbox_scale_bench: %d conversations from %d sources, %d rounds (medians), %d lost to a bounded wait\n",
                sources * kPerSource, sources, setup.runs, lost);
    std::printf("  inbox: first tile painted %.1f ms, every row in %.1f ms, longest main-thread stall %.1f ms (%.1f ms of the "
                "thread's CPU time in its longest turn)\n",
                median(first), median(last), median(stall), median(stallCpu));
    std::printf("  bare list of the same rows: first frame %.1f ms, longest stall %.1f ms (%.1f ms CPU)\n", bareMs,
                median(bareStall), median(bareStallCpu));
    std::printf("  the same answers asked bare through the client: first %.1f ms, last %.1f ms\n", median(wireFirst),
                median(wireLast));
    std::printf("  scrolling a screen a frame: inbox p99 %.1f ms (longest %.1f ms), bare p99 %.1f ms\n", percentile(scroll, 0.99),
                scroll.empty() ? 0.0 : *std::max_element(scroll.begin(), scroll.end()), percentile(bareScroll, 0.99));
    const double wireMs = median(wireLast);
    std::printf("messaging_inbox_scale_bench ratio to the bare list: first tile %.2fx, every row %.2fx, scroll p99 %.2fx; "
                "every row to the bare answers and list %.2fx\n",
                median(first) / std::max(0.001, bareMs), median(last) / std::max(0.001, bareMs),
                percentile(scroll, 0.99) / std::max(0.001, percentile(bareScroll, 0.99)),
                median(last) / std::max(0.001, wireMs + bareMs));
    return 0;
}

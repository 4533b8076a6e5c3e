// The notes page over 5,000 notes in the local service, in two figures:
//   1. the first page: from its answer arriving to the first painted frame with its rows;
//   2. a further page: from a scroll to 85 % of the extent (the list reports it as a user's scroll
//      does) to the first painted frame with the page's rows appended;
//   3. every page down to the end (200 pages of 25 at 5,000), each from its answer's arrival to
//      its painted frame: the 99th percentile and the longest, which grew with the notes already
//      loaded while every page re-read them all;
//   4. the whole list then scrolled from the top 300 px a frame: the 99th percentile of the frame
//      times and the longest.
// Against a bare reference in the same run, alternating: a ListView of plain rows given the same
// 25 rows, then 25 more once the same next page came back from the service. Every wait is bounded: a page that never comes (a scroll that asks for
// nothing, an answer that never arrives) ends the round as a lost measurement, never a hang.
// Prints the figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "utils/app_clock.h"
#include "widgets/pagination/paginated_list_controller.h"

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
using bench::median;
bool spinUntil(const std::function<bool()>& done, int limitMs = 20000) { return bench::spinUntil(done, limitMs); }

const std::string kPageScene = bench::pageScene("App.Views.Decisions", "NotesPage");

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property alias list: view
    ListModel { id: rows }
    function add(page) { for (let i = 0; i < page.length; ++i) rows.append(page[i]) }
    function clearRows() { rows.clear() }
    ListView {
        id: view
        anchors.fill: parent; model: rows
        delegate: Rectangle {
            required property string title
            required property string content
            width: ListView.view.width; height: 96; color: "#f4efe9"
            Text { x: 16; y: 12; text: title; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 16; y: 40; width: parent.width - 32; text: content; font.pixelSize: 13; elide: Text.ElideRight; textFormat: Text.PlainText }
        }
    }
})";

// Figure 1: page 1 asked again, from its answer's arrival to the frame that shows it.
double firstPage(QQuickWindow* window, PaginatedListController* list)
{
    QElapsedTimer t;
    qint64 answeredAt = -1;
    const auto answer = bench::markAnswers(window, t, QLatin1String("/notes"), answeredAt);
    t.start();
    list->refresh();
    const bool loaded = spinUntil(
        [&] { return answeredAt >= 0 && list->stateName() == QLatin1String("loaded") && list->count() > 0; });
    QObject::disconnect(answer);
    if (!loaded)
        return -1;
    waitFrame(window);
    return double(t.nsecsElapsed() - answeredAt) / 1e6;
}

// Figure 2: the list scrolled to 85 % of its extent and told so as a user's scroll tells it, to
// the frame with the next page's rows.
double furtherPage(QQuickWindow* window, PaginatedListController* list, double* fromAnswer = nullptr)
{
    auto* view = findItem(window->contentItem(), QStringLiteral("itemList"));
    if (!view || list->hasReachedEnd())
        return -1;
    const double extent = view->property("maxExtent").toDouble();
    const double originY = view->property("originY").toDouble();
    view->setProperty("contentY", originY + extent * 0.86);
    waitFrame(window);
    const int before = list->count();
    QElapsedTimer t;
    qint64 answeredAt = -1;
    const auto answer = bench::markAnswers(window, t, QLatin1String("/notes"), answeredAt);
    t.start();
    QMetaObject::invokeMethod(view, "report");
    // Nothing asked (the position did not count as near the end): keep.lost, not waited for.
    if (!list->isLoadingMore() && list->count() == before) {
        QObject::disconnect(answer);
        return -1;
    }
    const bool came = spinUntil([&] { return list->count() > before && !list->isLoadingMore(); }, 10000);
    QObject::disconnect(answer);
    if (!came)
        return -1;
    // Rows appended below the view change nothing on screen, and a frame with nothing to paint
    // is never swapped: the window is asked to paint, so the frame after the rows is timed.
    window->update();
    waitFrame(window);
    if (fromAnswer)
        *fromAnswer = answeredAt < 0 ? -1 : double(t.nsecsElapsed() - answeredAt) / 1e6;
    return double(t.nsecsElapsed()) / 1e6;
}

double bareFirst(QQuickWindow* window, const QVariantList& page)
{
    QMetaObject::invokeMethod(window, "clearRows");
    waitFrame(window);
    QElapsedTimer t;
    t.start();
    QMetaObject::invokeMethod(window, "add", Q_ARG(QVariant, QVariant(page)));
    waitFrame(window);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 5000);
    if (!setup.started())
        return 1;
    const int seeded = int(
        setup.service.records(QStringLiteral("notes"), QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner")).size());
    for (int i = seeded; i < setup.count; ++i)
        setup.service.insertRecord(
            QStringLiteral("notes"),
            {{"id", "bench-note-" + std::to_string(i)},
             {"title", "Bench note " + std::to_string(i)},
             {"content", "Something worth keeping, written down as note number " + std::to_string(i) + "."},
             {"ownerId", "usr-mendara-owner"},
             {"userId", "usr-mendara-owner"},
             {"tags", ordered_json::array({"bench"})},
             {"isPrivate", false}},
            QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
    const QString token = setup.signIn(QStringLiteral("usr-mendara-owner"));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    QObject* vm = page ? page->property("viewModel").value<QObject*>() : nullptr;
    auto* list = vm ? vm->property("list").value<PaginatedListController*>() : nullptr;
    if (!list || !spinUntil([&] { return list->count() > 0; })) {
        std::fprintf(stderr, "the notes did not load\n");
        return 1;
    }
    waitFrame(window.get());
    QVariantList pageRows;
    for (int i = 0; i < 25; ++i)
        pageRows << QVariantMap{{"title", QStringLiteral("Bench note %1").arg(i)},
                                {"content", QStringLiteral("Something worth keeping, written down as note number %1.").arg(i)}};
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> first_ms, further_ms, bareFirst_ms, bareFurther_ms;
    bench::Samples keep;
    for (int r = 0; r < setup.runs; ++r) {
        if (r % 2 == 1)
            keep(bareFirst_ms, bareFirst(bare.get(), pageRows));
        keep(first_ms, firstPage(window.get(), list));
        keep(further_ms, furtherPage(window.get(), list));
        if (r % 2 == 0)
            keep(bareFirst_ms, bareFirst(bare.get(), pageRows));
        // The bare list's further page: 25 more rows appended to what it shows.
        // The bare further page asks the service for the same next page first, as the page does.
        QElapsedTimer t;
        t.start();
        RequestOptions next;
        next.query = {{QStringLiteral("page"), QString::number(2 + r % 10)}, {QStringLiteral("limit"), QStringLiteral("25")}};
        bool answered = false;
        auto ask = [&]() -> QCoro::Task<void> {
            try {
                co_await DioClient::instance().get(QStringLiteral("/notes"), next);
            } catch (...) {
            }
            answered = true;
        };
        ask();
        if (!spinUntil([&] { return answered; }, 10000)) {
            ++keep.lost;
            continue;
        }
        QMetaObject::invokeMethod(bare.get(), "add", Q_ARG(QVariant, QVariant(pageRows)));
        waitFrame(bare.get());
        bareFurther_ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Figure 3: page 1 again, then every page to the end; the bare list appends the same 25 rows
    // to as many rows as the page holds.
    std::vector<double> deep_ms, bareDeep_ms;
    firstPage(window.get(), list);
    QMetaObject::invokeMethod(bare.get(), "clearRows");
    QMetaObject::invokeMethod(bare.get(), "add", Q_ARG(QVariant, QVariant(pageRows)));
    waitFrame(bare.get());
    for (int p = 0; p < setup.count / 25 && !list->hasReachedEnd(); ++p) {
        double fromAnswer = -1;
        if (furtherPage(window.get(), list, &fromAnswer) < 0 || fromAnswer < 0) {
            ++keep.lost;
            break;
        }
        deep_ms.push_back(fromAnswer);
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(bare.get(), "add", Q_ARG(QVariant, QVariant(pageRows)));
        waitFrame(bare.get());
        bareDeep_ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Figure 4 over everything now loaded, against the bare list of as many rows, in turns.
    std::vector<double> scroll_ms, bareScroll_ms;
    auto* pageView = findItem(window->contentItem(), QStringLiteral("itemList"));
    auto* bareView = bare->property("list").value<QQuickItem*>();
    for (int r = 0; pageView && bareView && r < 4; ++r)
        bench::inTurn(
            r,
            [&] {
                const auto frames = bench::scrollFrames(window.get(), pageView, 60);
                scroll_ms.insert(scroll_ms.end(), frames.begin(), frames.end());
            },
            [&] {
                const auto frames = bench::scrollFrames(bare.get(), bareView, 60);
                bareScroll_ms.insert(bareScroll_ms.end(), frames.begin(), frames.end());
            });
    const double firstMedian = median(first_ms), furtherMedian = median(further_ms);
    const double bareFirstMedian = median(bareFirst_ms), bareFurtherMedian = median(bareFurther_ms);
    std::printf("notes_bench: %d notes, %d rounds (medians), %d measurements lost to a bounded wait\n", setup.count, setup.runs,
                keep.lost);
    std::printf("  first page, answer to painted rows: %.1f ms; bare list of the same 25 rows %.1f ms\n", firstMedian,
                bareFirstMedian);
    std::printf("  further page, scroll at 85 %% to its frame: %.1f ms; bare next page asked and appended %.1f ms\n",
                furtherMedian, bareFurtherMedian);
    const double deepP99 = bench::percentile(deep_ms, 0.99), bareDeepP99 = bench::percentile(bareDeep_ms, 0.99);
    std::printf("  every page to the end (%d pages, to %d notes), answer to its frame: p99 %.1f ms, longest %.1f ms; bare "
                "append p99 %.1f ms\n",
                int(deep_ms.size()), list->count(), deepP99,
                deep_ms.empty() ? 0.0 : *std::max_element(deep_ms.begin(), deep_ms.end()), bareDeepP99);
    const double scrollP99 = bench::percentile(scroll_ms, 0.99), bareScrollP99 = bench::percentile(bareScroll_ms, 0.99);
    std::printf("  the %d notes scrolled 300 px a frame (%d frames): p99 %.1f ms, longest %.1f ms; bare list of as many rows "
                "p99 %.1f ms, longest %.1f ms\n",
                list->count(), int(scroll_ms.size()), scrollP99,
                scroll_ms.empty() ? 0.0 : *std::max_element(scroll_ms.begin(), scroll_ms.end()), bareScrollP99,
                bareScroll_ms.empty() ? 0.0 : *std::max_element(bareScroll_ms.begin(), bareScroll_ms.end()));
    std::printf("notes_bench ratio to the bare list: first %.2fx, further %.2fx, every page p99 %.2fx, scroll p99 %.2fx\n",
                bench::ratio(firstMedian, bareFirstMedian), bench::ratio(furtherMedian, bareFurtherMedian),
                bench::ratio(deepP99, bareDeepP99), bench::ratio(scrollP99, bareScrollP99));
    return 0;
}

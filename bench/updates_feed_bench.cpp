// The updates feed over 1,000 items in the local service (50 pages of 20): from a further page's
// answer arriving to the first painted frame that shows its first row (reading every item,
// appending its rows, drawing the new ones as the view sits at the end). Against a bare reference
// in the same run, alternating page by page: the same answer's bytes parsed into plain maps and
// appended to a ListView of plain rows, to the frame that shows the first of them. Every wait is
// bounded, so a frame or answer that never comes ends the page instead of hanging the bench.
// Prints the figures and the ratio last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "models/json_variant.h"
#include "pages/updates/updates_page_view_model.h"
#include "scene_window.h"
#include "services/data_cache.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrlQuery>
#include <cstdio>
#include <vector>

namespace {

using bench::findItem;
using bench::frameUntil;
using bench::median;

constexpr int kPageSize = 20;

const std::string kFeedScene = bench::pageScene("App.Views.Reviews", "UpdatesPage");

const char* kBareFeedScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property alias list: view
    function addRows(rows, first) { for (let i = 0; i < rows.length; ++i) plain.append(rows[i]); view.positionViewAtIndex(first, ListView.Beginning) }
    function clearRows() { plain.clear() }
    ListModel { id: plain }
    ListView {
        id: view
        anchors.fill: parent; model: plain; spacing: 8
        delegate: Rectangle {
            required property string title
            required property string summary
            required property int index
            objectName: "bareUpdate_" + index
            width: Math.min(800, ListView.view.width - 40); x: (ListView.view.width - width) / 2
            height: 120; radius: 12; color: "#f7f3ee"
            Text { x: 16; y: 14; width: parent.width - 32; text: title; font.pixelSize: 16; font.weight: 600; elide: Text.ElideRight; textFormat: Text.PlainText }
            Text { x: 16; y: 44; width: parent.width - 32; text: summary; font.pixelSize: 14; wrapMode: Text.Wrap; maximumLineCount: 3; textFormat: Text.PlainText }
        }
    }
})";

ordered_json feedItem(int i)
{
    // Newest first: item 0 is the latest, one a quarter of an hour apart.
    const std::string when =
        QDateTime(QDate(2026, 12, 18), QTime(23, 45), Qt::UTC).addSecs(-900LL * i).toString(Qt::ISODateWithMs).toStdString();
    static const char* const platforms[] = {"twitter", "news", "youtube", "instagram", "reddit"};
    return {{"id", "bench-update-" + std::to_string(i)},
            {"title", bench::personName(i).toStdString() + " on the transit levy (" + std::to_string(i + 1) + ")"},
            {"summary", "What was said about the levy and the harbour bridge, with the turnout figures the ward "
                        "office published this morning, item " +
                            std::to_string(i) + "."},
            {"url", "https://example.org/updates/" + std::to_string(i)},
            {"platform", platforms[i % 5]},
            {"relevanceScore", 5 + (i % 5)},
            {"publishedAt", when}};
}

// The page number of a feed request, or -1 for any other request.
int feedPageOf(QNetworkReply* reply)
{
    const QUrl url = reply->url();
    if (!url.path().endsWith(QLatin1String("/content/all")))
        return -1;
    bool ok = false;
    const int page = QUrlQuery(url).queryItemValue(QStringLiteral("page")).toInt(&ok);
    return ok ? page : -1;
}

// One further page: the view moved to its end asks for it; from its answer to the frame that
// shows its first row, the view brought to that row (as a reader scrolls on into the new page; it
// stays far enough from the end that no later page is asked for meanwhile). -1 when it never came.
double furtherPage(QQuickWindow* window, UpdatesPageViewModel* vm, int page)
{
    QQuickItem* list = findItem(window->contentItem(), QStringLiteral("updatesList"));
    if (!list)
        return -1;
    QElapsedTimer t;
    t.start();
    qint64 answeredAt = -1;
    const auto answer = QObject::connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, window,
                                         [&](QNetworkReply* reply) {
                                             if (feedPageOf(reply) == page)
                                                 answeredAt = t.nsecsElapsed();
                                         });
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    const int firstIndex = page * kPageSize;
    const QString firstRow = QStringLiteral("updateRow_%1").arg(firstIndex);
    bool moved = false;
    const bool shown = frameUntil(
        window,
        [&] {
            if (answeredAt < 0 || vm->list()->count() < firstIndex + kPageSize)
                return false;
            if (!moved) {
                moved = true;
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, firstIndex), Q_ARG(int, 0));
            }
            QQuickItem* row = findItem(window->contentItem(), firstRow);
            return row && row->isVisible();
        },
        1000);
    QObject::disconnect(answer);
    if (!shown)
        return -1;
    return double(t.nsecsElapsed() - answeredAt) / 1e6;
}

// Its reference: the same page's bytes parsed into plain rows appended to a plain list, the view
// brought to the first of them, to the frame that shows it.
double bareFurtherPage(QQuickWindow* window, const QByteArray& body, int page)
{
    QElapsedTimer t;
    t.start();
    const QVariant rows = Json::toVariant(Json::parse(body));
    QMetaObject::invokeMethod(window, "addRows", Q_ARG(QVariant, rows), Q_ARG(QVariant, page * kPageSize));
    const QString firstRow = QStringLiteral("bareUpdate_%1").arg(page * kPageSize);
    if (!frameUntil(window, [&] {
            QQuickItem* row = findItem(window->contentItem(), firstRow);
            return row && row->isVisible();
        }))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 2, 1000);
    if (!setup.started())
        return 1;
    // An account of its own (no seeded feed) with `count` items.
    const QString owner = QStringLiteral("usr-bench-feed");
    for (int i = 0; i < setup.count; ++i)
        setup.service.insertRecord(QStringLiteral("content_feed"), {{"feedType", "all"}, {"item", feedItem(i)}},
                                   QStringLiteral("mendara"), owner);
    const QString token = setup.signIn(owner);
    const int pages = (setup.count + kPageSize - 1) / kPageSize;
    QList<QByteArray> bodies;
    for (int p = 0; p < pages; ++p) {
        const auto answer = setup.service.request(MicroserviceHost::api, "GET",
                                                  QStringLiteral("/content/all?page=%1&limit=%2").arg(p).arg(kPageSize), nullptr,
                                                  {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
        if (answer.status != 200) {
            std::fprintf(stderr, "the feed did not answer page %d: %d\n", p, answer.status);
            return 1;
        }
        bodies << answer.body;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto bare = createWindow(engine, kBareFeedScene);
    waitFrame(bare.get());

    std::vector<double> page_ms, bare_ms;
    int lost = 0;
    for (int r = 0; r < setup.runs; ++r) {
        // Each round from an empty cache and a new page, so every further page is asked of the service.
        QCoro::waitFor(DataCache::clearAll());
        auto window = createWindow(engine, kFeedScene);
        QObject* page = window->property("page").value<QObject*>();
        auto* vm = page ? page->property("viewModel").value<UpdatesPageViewModel*>() : nullptr;
        if (!vm || !bench::spinUntil([&] { return !vm->loading() && vm->list()->count() >= kPageSize; }, 30000)) {
            std::fprintf(stderr, "the feed's first page did not load\n");
            return 1;
        }
        waitFrame(window.get());
        QMetaObject::invokeMethod(bare.get(), "clearRows");
        QMetaObject::invokeMethod(bare.get(), "addRows", Q_ARG(QVariant, Json::toVariant(Json::parse(bodies.at(0)))),
                                  Q_ARG(QVariant, 0));
        waitFrame(bare.get());
        for (int p = 1; p < pages; ++p) {
            const bool bareFirst = p % 2 == 0;
            if (bareFirst) {
                const double b = bareFurtherPage(bare.get(), bodies.at(p), p);
                b < 0 ? void(++lost) : bare_ms.push_back(b);
            }
            const double v = furtherPage(window.get(), vm, p);
            if (v < 0) {
                ++lost;
                std::fprintf(stderr, "page %d of round %d never showed its first row\n", p, r + 1);
                break;
            }
            page_ms.push_back(v);
            if (!bareFirst) {
                const double b = bareFurtherPage(bare.get(), bodies.at(p), p);
                b < 0 ? void(++lost) : bare_ms.push_back(b);
            }
        }
    }
    const double feed = median(page_ms), plain = median(bare_ms);
    std::printf("updates feed, %d items in %d pages, %d rounds (%zu pages measured, %d lost)\n", setup.count, pages, setup.runs,
                page_ms.size(), lost);
    std::printf("  further page, answer to painted rows: median %.1f ms, p90 %.1f ms\n", feed, bench::percentile(page_ms, 0.9));
    std::printf("  bare list, the same bytes parsed and appended: median %.1f ms\n", plain);
    std::printf("Figures this run: further page %.1f ms vs bare %.1f ms (%.2fx)\n", feed, plain, plain > 0 ? feed / plain : 0.0);
    return 0;
}

// The ads page over three platforms of 2,000 campaigns each (the count is the second argument), in
// two figures:
//   1. the answers to the first painted table: from the last of the six statistics and daily
//      answers arriving (the local service's own campaigns plus the made-up ones) to the frame that
//      shows the table's rows (the fold into rollups and sorted campaigns, the synthesis, the
//      table's rows and cells, the drawing; a window grab renders it at once);
//   2. a header tap ("Impressions") to the frame that shows the rows in their new order;
// each against a bare reference in the same run: the same number of plain rows of seven texts
// given at once, and given again reversed. Alternating the two in each round. Every wait is
// bounded. Prints the figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "view_models/ads_view_model.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
bool adsSpinUntil(const std::function<bool()>& done, int limitMs = 180000) { return bench::spinUntil(done, limitMs); }

const char* kAdsPageScene = R"(
import QtQuick
import App.Views.Analytics
Window {
    width: 1440; height: 900; visible: true
    AdsPage { anchors.fill: parent }
})";

const char* kAdsBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    Column {
        Repeater {
            model: rows
            delegate: Row {
                required property var modelData
                required property int index
                objectName: "bareRow" + index
                height: 48; spacing: 16
                Text { width: 300; text: modelData.name; textFormat: Text.PlainText }
                Text { width: 160; text: modelData.accountText; textFormat: Text.PlainText }
                Text { width: 80; text: modelData.platformLabel; textFormat: Text.PlainText }
                Text { width: 110; text: modelData.createdText; textFormat: Text.PlainText }
                Text { width: 110; text: modelData.impressionsText; textFormat: Text.PlainText }
                Text { width: 100; text: modelData.spendText; textFormat: Text.PlainText }
                Text { width: 80; text: modelData.ctrText; textFormat: Text.PlainText }
            }
        }
    }
})";

QQuickItem* tableOf(QQuickWindow* window) { return bench::findItem(window->contentItem(), QStringLiteral("campaignTable")); }

// The campaign name shown by the table's first row (empty when there is no row).
QString firstRowName(QQuickWindow* window)
{
    QQuickItem* table = tableOf(window);
    QQuickItem* row = table ? bench::findItem(table, QStringLiteral("row0")) : nullptr;
    return row ? row->property("modelData").toMap().value(QStringLiteral("name")).toString() : QString();
}

// From a fresh view model's last answer to the frame that shows `expected` rows.
double loadToTable(QQuickWindow* window, AdsViewModel* vm, int expected)
{
    vm->reset();
    waitFrame(window);
    QElapsedTimer t;
    qint64 answeredAt = -1;
    const auto answered = QObject::connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, window,
                                           [&](QNetworkReply* reply) {
                                               if (reply->url().path().startsWith(QLatin1String("/ads-analytics/")))
                                                   answeredAt = t.nsecsElapsed();
                                           });
    t.start();
    vm->reload(false);
    const bool loaded = adsSpinUntil([&] { return vm->hasLoaded() && !vm->isLoading(); });
    QObject::disconnect(answered);
    if (!loaded || answeredAt < 0)
        return -1;
    const QImage frame = window->grabWindow();
    QQuickItem* table = tableOf(window);
    if (frame.isNull() || !table || table->property("rows").toList().size() < expected || firstRowName(window).isEmpty())
        return -1;
    return double(t.nsecsElapsed() - answeredAt) / 1e6;
}

// A tap on the "Impressions" header to the frame that shows the new first row.
double headerTap(QQuickWindow* window)
{
    QQuickItem* header = bench::findItem(tableOf(window), QStringLiteral("header4"));
    if (!header)
        return -1;
    const QPoint at = header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint();
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    const QImage frame = window->grabWindow();
    const double ms = bench::elapsedMs(t);
    return frame.isNull() || firstRowName(window).isEmpty() ? -1 : ms;
}

double bareRows(QQuickWindow* window, const QVariantList& rows)
{
    window->setProperty("rows", QVariantList());
    window->grabWindow();
    QElapsedTimer t;
    t.start();
    window->setProperty("rows", rows);
    const QImage frame = window->grabWindow();
    if (frame.isNull() || !bench::findItem(window->contentItem(), QStringLiteral("bareRow0")))
        return -1;
    return bench::elapsedMs(t);
}

double bareReorder(QQuickWindow* window, QVariantList rows)
{
    std::reverse(rows.begin(), rows.end());
    QElapsedTimer t;
    t.start();
    window->setProperty("rows", rows);
    const QImage frame = window->grabWindow();
    return frame.isNull() ? -1 : bench::elapsedMs(t);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench run(argc, argv, 3, 2000);
    if (!run.started())
        return 1;
    run.signIn(QStringLiteral("usr-mendara-owner"));
    const int status = run.service
                           .request(MicroserviceHost::api, "POST", QStringLiteral("/__test/ads/bulk"),
                                    ordered_json{{"count", run.count}})
                           .status;
    if (status != 200) {
        std::fprintf(stderr, "the bulk hook answered %d\n", status);
        return 1;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto page = createWindow(engine, kAdsPageScene);
    AdsViewModel* vm = AppScope::instance().ads();
    if (!vm || !adsSpinUntil([&] { return vm->hasLoaded() && !vm->isLoading(); })) {
        std::fprintf(stderr, "the ads did not load\n");
        return 1;
    }
    const int expected = 3 * run.count;
    const QVariantList rows = vm->visibleCampaignRows();
    if (rows.size() < expected) {
        std::fprintf(stderr, "only %lld campaigns loaded\n", qint64(rows.size()));
        return 1;
    }
    auto bare = createWindow(engine, kAdsBareScene);

    std::vector<double> load_ms, bareLoad_ms, tap_ms, bareTap_ms;
    bench::Samples keep;
    for (int r = 0; r < run.runs; ++r) {
        bench::inTurn(
            r, [&] { keep(load_ms, loadToTable(page.get(), vm, expected)); },
            [&] { keep(bareLoad_ms, bareRows(bare.get(), rows)); });
        // Two taps a round: descending, then ascending (the third would clear the sort, and the
        // next round's fresh load starts unsorted anyway).
        for (int tap = 0; tap < 2; ++tap) {
            bench::inTurn(
                r, [&] { keep(tap_ms, headerTap(page.get())); }, [&] { keep(bareTap_ms, bareReorder(bare.get(), rows)); });
        }
        // Back to no sort, so the next round's table starts as the first did.
        headerTap(page.get());
    }

    std::printf("ads bench: %d rounds, %lld campaigns over 3 platforms%s\n", run.runs, qint64(rows.size()),
                keep.lost ? qPrintable(QStringLiteral(" (%1 measurements lost)").arg(keep.lost)) : "");
    std::printf("  answers to the painted table   median %9.1f ms   bare rows     %9.1f ms\n", median(load_ms),
                median(bareLoad_ms));
    std::printf("  header tap to its frame        median %9.1f ms   bare reorder  %9.1f ms\n", median(tap_ms),
                median(bareTap_ms));
    const double loadRatio = median(bareLoad_ms) > 0 ? median(load_ms) / median(bareLoad_ms) : 0;
    const double tapRatio = median(bareTap_ms) > 0 ? median(tap_ms) / median(bareTap_ms) : 0;
    std::printf("ratio table/bare %.2f, header tap/bare %.2f\n", loadRatio, tapRatio);
    return 0;
}

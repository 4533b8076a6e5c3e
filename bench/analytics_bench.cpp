// The social analytics over nine accounts of 365 daily snapshots each, in two figures:
//   1. the fold of the snapshots into nine entries and a summary (grouping, ordering by capture
//      time, the derived metrics with their fallbacks), against a bare reference that groups the
//      same records and sums one metric of each;
//   2. the follower chart's first painted frame with its eight lines, from the view model's data
//      answers arriving (a year's range from the local service) to that frame drawn (a window
//      grab renders it at once), against eight bare Shapes in the same window given the same points.
// Alternating the two in each round. Every wait is bounded. Prints the figures and the ratios last;
// never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "models/analytics/social_analytics.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "utils/app_clock.h"
#include "view_models/analytics_view_model.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

using bench::median;
bool spinUntil(const std::function<bool()>& done, int limitMs = 30000) { return bench::spinUntil(done, limitMs); }

// The chart above; its bare reference below it in the same window: eight plain Shapes given the
// same points at once.
const char* kChartScene = R"(
import QtQuick
import QtQuick.Shapes
import App.Core
import App.Views.Analytics
Window {
    width: 1100; height: 700; visible: true
    property alias vm: analytics
    property var lines: []
    AnalyticsViewModel { id: analytics }
    FollowerChart { x: 16; y: 16; width: parent.width - 32; viewModel: analytics }
    Repeater {
        model: lines
        delegate: Shape {
            required property var modelData
            required property int index
            objectName: "bareLine_" + index
            x: 58; y: 420; width: 1010; height: 200
            ShapePath { strokeWidth: 2; strokeColor: "#1DA1F2"; fillColor: "transparent"; PathPolyline { path: modelData } }
        }
    }
})";

int countItems(QQuickItem* root, const QString& prefix)
{
    if (!root)
        return 0;
    // "chartLine" exactly (its Repeater is "chartLines"), or "bareLine_" and a number.
    const QString name = root->objectName();
    const bool match = prefix.endsWith(QLatin1Char('_')) ? name.startsWith(prefix) : name == prefix;
    int n = match && root->isVisible() ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countItems(child, prefix);
    return n;
}

// Nine accounts, 365 snapshots each, sent day by day as the service does.
QList<AccountAnalyticsRecord> yearOfSnapshots()
{
    QList<AccountAnalyticsRecord> out;
    const char* platforms[] = {"twitter",           "instagram", "Instagram", "facebook", "linkedin",
                               "linkedinCommunity", "youtube",   "tiktok",    "x"};
    const QDate first(2026, 1, 1);
    for (int day = 0; day < 365; ++day)
        for (int a = 0; a < 9; ++a) {
            ordered_json j{{"id", "s-" + std::to_string(a) + "-" + std::to_string(day)},
                           {"platform", platforms[a]},
                           {"accountId", "acc-" + std::to_string(a)},
                           {"capturedAt", Json::sstr(first.addDays(day).toString(Qt::ISODate)) + "T12:00:00.000Z"},
                           {"metrics",
                            {{"followers_count", 1000 + a * 500 + day * (a + 1)},
                             {"posts_count", 100 + day},
                             {"impressions", 400 + (day % 11) * 37},
                             {"engagementRate", 2.0 + (day % 5) * 0.1},
                             {"url", "https://x.example/acc" + std::to_string(a) + "/"}}}};
            out << AccountAnalyticsRecord::fromJson(j);
        }
    return out;
}

double foldOnce(const QList<AccountAnalyticsRecord>& records)
{
    QElapsedTimer t;
    t.start();
    const auto fold = SocialAnalytics::fold(records, {}, QDateTime::currentDateTime());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return fold.platforms.size() == 9 ? ms : -1;
}

double bareFoldOnce(const QList<AccountAnalyticsRecord>& records)
{
    QElapsedTimer t;
    t.start();
    std::unordered_map<std::string, long long> sums;
    for (const auto& r : records) {
        const auto* f = Json::field(r.metrics, "followers_count");
        sums[Json::sstr(r.platform + QLatin1Char(':') + r.accountId)] += f ? f->get<long long>() : 0;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return sums.size() == 9 ? ms : -1;
}

// From the range's answers having arrived (both of them) to the frame that shows the eight lines:
// the fold, the chart's points, its delegates and the drawing.
double chartPaint(QQuickWindow* window, AnalyticsViewModel* vm)
{
    QElapsedTimer t;
    qint64 answeredAt = -1;
    const auto answered = QObject::connect(
        &DioClient::instance().network(), &QNetworkAccessManager::finished, window, [&](QNetworkReply* reply) {
            const QString path = reply->url().path();
            if (path.endsWith(QLatin1String("/analytics")) || path.endsWith(QLatin1String("/user/social-media-accounts")))
                answeredAt = t.nsecsElapsed();
        });
    t.start();
    vm->refresh();
    const bool loaded = spinUntil([&] { return !vm->loading(); });
    QObject::disconnect(answered);
    if (!loaded || answeredAt < 0 || !vm->isSocialLoaded())
        return -1;
    // The frame is drawn at once (a grab renders the scene as the next frame would).
    const QImage frame = window->grabWindow();
    if (frame.isNull() || countItems(window->contentItem(), QStringLiteral("chartLine")) != 8)
        return -1;
    return double(t.nsecsElapsed() - answeredAt) / 1e6;
}

double barePaint(QQuickWindow* window, const QVariantList& lines)
{
    window->setProperty("lines", QVariantList());
    window->grabWindow();
    QElapsedTimer t;
    t.start();
    window->setProperty("lines", lines);
    const QImage frame = window->grabWindow();
    if (frame.isNull() || countItems(window->contentItem(), QStringLiteral("bareLine_")) != 8)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::SceneBench setup(argc, argv, 10);
    const int runs = setup.runs;
    bench::useBuiltService();

    // 1. The fold.
    const auto records = yearOfSnapshots();
    std::vector<double> fold_ms, bareFold_ms;
    bench::Samples keep;
    for (int r = 0; r < runs; ++r) {
        bench::inTurn(
            r, [&] { keep(fold_ms, foldOnce(records)); }, [&] { keep(bareFold_ms, bareFoldOnce(records)); });
    }

    // 2. The chart's first paint, a year's range from the local service.
    TestEnv env;
    LocalServiceFixture service;
    if (!bench::serviceStarted(service))
        return 1;
    bench::signIn(env, service, QStringLiteral("usr-mendara-owner"));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kChartScene);
    auto* vm = window->property("vm").value<AnalyticsViewModel*>();
    vm->setTimeRange(QStringLiteral("1Y"));
    if (!vm || !spinUntil([&] { return !vm->loading() && vm->chartVisible(); })) {
        std::fprintf(stderr, "the analytics did not load\n");
        return 1;
    }
    QVariantList lines;
    for (int i = 0; i < vm->chartLines().size(); ++i)
        lines << QVariant(vm->linePoints(i, 1010, 200));
    waitFrame(window.get());
    std::vector<double> paint_ms, barePaint_ms;
    for (int r = 0; r < runs; ++r) {
        bench::inTurn(
            r, [&] { keep(paint_ms, chartPaint(window.get(), vm)); },
            [&] { keep(barePaint_ms, barePaint(window.get(), lines)); });
    }

    std::printf("analytics bench: %d rounds, %lld snapshots, %d lines of %d points%s\n", runs, qint64(records.size()),
                int(vm->chartLines().size()), int(vm->platforms().isEmpty() ? 0 : vm->platforms().first().followerHistory.size()),
                keep.lost ? qPrintable(QStringLiteral(" (%1 measurements lost)").arg(keep.lost)) : "");
    std::printf("  fold of 9 x 365 snapshots     median %8.3f ms   bare grouping %8.3f ms\n", median(fold_ms),
                median(bareFold_ms));
    std::printf("  chart first paint (8 lines)   median %8.3f ms   bare shapes   %8.3f ms\n", median(paint_ms),
                median(barePaint_ms));
    const double foldRatio = median(bareFold_ms) > 0 ? median(fold_ms) / median(bareFold_ms) : 0;
    const double paintRatio = median(barePaint_ms) > 0 ? median(paint_ms) / median(barePaint_ms) : 0;
    std::printf("ratio fold/bare %.2f, chart paint/bare %.2f\n", foldRatio, paintRatio);
    return 0;
}

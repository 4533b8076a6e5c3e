// The audit detail page over an audit of ten users with every section: a reload from the answer to
// the painted tabbed view (the tab bar with its eleven tabs and the overview drawn), and a tab
// switch to that user's painted sections. Against a bare reference in the same run, alternating:
// the same answer's bytes parsed and its eleven tab labels drawn as plain rows. Prints figures and
// the ratio last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/audit/audit_detail_view_model.h"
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

// The reportId in this route is the id of the record main() inserts, so the two must stay equal,
// and the record must exist before a window is created from this scene.
const std::string kAuditPageScene = bench::pageScene("App.Views.Reports", "AuditDetailPage",
                                                     "route: ({ inputs: { reportId: \"bench-audit\" } })");

// The delegate reads only modelData.label, so every row bareTabs() builds has to be a map with
// that key.
const char* kAuditBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    Row {
        Repeater {
            model: rows
            delegate: Text { required property var modelData; text: modelData.label; font.pixelSize: 15; textFormat: Text.PlainText; padding: 12 }
        }
    }
})";

// Builds the aiAnalysis part of the audit record. Each per-user section is an object keyed by user
// id, so `users` must be the same ids that main() stores in auditedUserIds. Every user gets the
// same amount of content, which keeps the work of a tab switch comparable whichever user's tab is
// opened.
nlohmann::ordered_json benchAnalysis(const std::vector<std::string>& users)
{
    nlohmann::ordered_json a{
        {"dashboardTeaser", "Ten accounts compared"},
        {"executiveBriefing", "A briefing of some length about the ten accounts."},
        {"competitiveAnalysis",
         {{"headToHeadVerdict", "Close."},
          {"narrativeOverlap", nlohmann::ordered_json::array({{{"topic", "Buses"}, {"insight", "Shared"}}})}}}};
    // Indexing with a missing key creates it, so the first user creates the "narratives",
    // "opportunities" and other section objects and later users add their own key to them.
    for (const auto& u : users) {
        a["narratives"][u] = nlohmann::ordered_json::array();
        // Eight themes per user: odd numbers rise and even ones decline, so four of each.
        for (int i = 0; i < 8; ++i)
            a["narratives"][u].push_back({{"narrative", "Theme " + std::to_string(i)},
                                          {"engagementTrend", i % 2 ? "rising" : "declining"},
                                          {"description", "What the theme is about."},
                                          {"recommendation", "What to do next."}});
        a["opportunities"][u] = {{"captured", {{{"topic", "Clips"}, {"details", "Reached many."}}}},
                                 {"missed", {{{"topic", "Floods"}, {"reason", "No post."}}}},
                                 {"upcoming", {{{"topic", "Budget"}, {"suggestedAction", "Prepare."}}}}};
        a["contentEffectiveness"][u] = {
            {"bestPerformingPosts",
             nlohmann::ordered_json::array({{{"content", std::string(150, 'a')}, {"whyItWorked", "Clear."}},
                                            {{"content", "Two"}, {"whyItWorked", "Timed."}},
                                            {{"content", "Three"}, {"whyItWorked", "Visual."}}})},
            {"underperformingPosts", nlohmann::ordered_json::array({{{"content", "Thanks"}, {"whyItFailed", "Vague."}}})},
            {"contentMix", {{"recommendation", "More video."}}}};
        // Braces holding only key and value pairs become an object, as in sentimentBreakdown (62 +
        // 25 + 13 = 100), while the two plain strings of riskSignals become an array.
        a["audienceIntelligence"][u] = {{"audienceProfile", "Parents aged 30 to 55."},
                                        {"sentimentBreakdown", {{"positive", 62}, {"neutral", 25}, {"negative", 13}}},
                                        {"riskSignals", {"A rumour", "Slow answers"}}};
        // switchTab() stops its clock on the item named section_recommendations, so this block and
        // that wait belong together.
        a["recommendations"][u] = nlohmann::ordered_json::array(
            {{{"priority", "critical"}, {"action", "Answer"}, {"rationale", "Shared"}},
             {{"priority", "high"}, {"action", "Post"}}});
    }
    return a;
}

// A reload to the first frame that shows the last user's tab.
double reloadToTabs(QQuickWindow* window, AuditDetailViewModel* vm)
{
    QElapsedTimer t;
    // The clock starts before reload(), so the whole wait on loading() is inside the figure.
    t.start();
    vm->reload();
    // spinUntil() tests its condition before it turns any events, so this waits only if loading()
    // is already true when reload() returns.
    bench::spinUntil([vm] { return !vm->loading(); });
    // The view may come back drawn as it was: a frame is asked for, so the one that shows it counts.
    window->update();
    // With the default ten users the tabs run from the overview at 0 to the tenth user at 10, so
    // tab_10 is the last one; the name is tied to that count.
    bench::frameUntil(window, [&] { return bench::findItem(window->contentItem(), QStringLiteral("tab_10")) != nullptr; });
    return bench::elapsedMs(t);
}

// A tab switch to the first frame that shows that user's recommendations section.
double switchTab(QQuickWindow* window, AuditDetailViewModel* vm, int tab)
{
    QElapsedTimer t;
    t.start();
    vm->setCurrentTab(tab);
    bench::frameUntil(
        window, [&] { return bench::findItem(window->contentItem(), QStringLiteral("section_recommendations")) != nullptr; });
    // Read before going back to the overview, so the return trip is not counted.
    const double ms = bench::elapsedMs(t);
    // Every measurement, here and in the next round's reload, then starts from the overview; the
    // wait lets that view be drawn first.
    vm->setCurrentTab(0);
    waitFrame(window);
    return ms;
}

// The parse happens inside the callback along with building the rows, on the same bytes each
// round. Ten audited ids plus "Overview" give eleven labels.
double bareTabs(QQuickWindow* window, const QByteArray& body)
{
    return bench::timeBareRows(window, [&] {
        const auto json = Json::parse(body);
        QVariantList rows{QVariantMap{{"label", QStringLiteral("Overview")}}};
        for (const auto& id : json["data"]["auditedUserIds"])
            rows << QVariantMap{{"label", QString::fromStdString(id.get<std::string>())}};
        return rows;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 10);
    if (!setup.started())
        return 1;
    const QString owner = QStringLiteral("usr-bench-audits");
    // The owner is the first audited user and the loop starts at 1, so `users` ends up with
    // exactly `count` ids.
    std::vector<std::string> users{owner.toStdString()};
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    for (int i = 1; i < setup.count; ++i) {
        users.push_back("bench-cmp-" + std::to_string(i));
        // Only odd numbers get an entry in auditedUsers: with ten users, five are named, and the
        // owner and the even ones are present by id alone.
        if (i % 2)
            names[users.back()] = bench::personName(i).toStdString();
    }
    setup.service.insertRecord(QStringLiteral("sm_audits"),
                               {{"id", "bench-audit"},
                                {"status", "COMPLETED"},
                                {"startDate", "2026-03-07"},
                                {"endDate", "2026-04-06"},
                                {"platforms", {"TWITTER", "Instagram"}},
                                {"includeCompetitors", true},
                                {"auditedUserIds", users},
                                {"userCount", users.size()},
                                {"auditedUsers", names},
                                {"aiAnalysis", benchAnalysis(users)},
                                {"createdAt", "2026-04-06T10:00:00.000Z"}},
                               QStringLiteral("mendara"), owner);
    const QString token = setup.signIn(owner);
    // The body is taken from the service's own answer, not from the record inserted above, so the
    // reference parses what the endpoint returns. It is serialised once here, outside any timing.
    const auto answer = setup.service.request(MicroserviceHost::api, "GET", QStringLiteral("/sm-audit/reports/bench-audit"),
                                              nullptr, {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
    const QByteArray body = QByteArray::fromStdString(answer.json.dump());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kAuditPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<AuditDetailViewModel*>();
    // The page's first load and first frame finish before the rounds begin, so the samples hold
    // reloads of an existing page only.
    bench::spinUntil([vm] { return !vm->loading(); });
    waitFrame(window.get());
    auto bare = createWindow(engine, kAuditBareScene);
    waitFrame(bare.get());

    std::vector<double> tabs_ms, switch_ms, bare_ms;
    for (int r = 0; r < setup.runs; ++r) {
        // Odd rounds run the reference first and even rounds run it last, so each round adds one
        // sample to every list and neither side always goes first.
        if (r % 2 == 1)
            bare_ms.push_back(bareTabs(bare.get(), body));
        tabs_ms.push_back(reloadToTabs(window.get(), vm));
        // Rounds 0 to 9 open tabs 1 to 10 and round 10 starts again at 1; the result is never 0,
        // the overview the switch starts from.
        switch_ms.push_back(switchTab(window.get(), vm, 1 + r % setup.count));
        if (r % 2 == 0)
            bare_ms.push_back(bareTabs(bare.get(), body));
    }
    const double tabsMedian = bench::median(tabs_ms);
    const double bareMedian = bench::median(bare_ms);
    std::printf("audits_bench: an audit of %d users with every section, a reload to the painted tabbed view: %.1f ms (longest "
                "%.1f ms); a tab switch to the painted sections: %.1f ms (longest %.1f ms); bare parsed tab labels %.1f ms "
                "(medians of %d)\n",
                setup.count, tabsMedian, *std::max_element(tabs_ms.begin(), tabs_ms.end()), bench::median(switch_ms),
                *std::max_element(switch_ms.begin(), switch_ms.end()), bareMedian, setup.runs);
    // The ratio covers the reload only; the tab switch is printed above without a reference of its
    // own.
    std::printf("audits_bench ratio of the tabbed view to the bare labels: %.2fx\n", bench::ratio(tabsMedian, bareMedian));
    return 0;
}

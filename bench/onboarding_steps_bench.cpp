// The step-based onboarding, one polling tick: a 40-step status (every step an entry, the three
// older substep maps with 10 substeps each) parsed from its text and shown, to the frame that
// paints the progress header and the step card. Two statuses alternate (the running step moves
// on, so the chips and the card change every tick). Reference in the same run, alternating: a
// bare column of as many text rows given new texts, timed to its frame. Prints the medians and
// the ratio last; never fails on them.
#include "bench_scene.h"
#include "config/brand_config.h"
#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_status.h"
#include "providers/onboarding_provider.h"
#include "scene_window.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_Views_SettingsPlugin)

namespace {
using bench::elapsedMs;
using bench::median;
using namespace StepOnboarding;

const char* kStepsScene = R"(
import QtQuick
import App.Core
import App.Views.Settings
Window {
    width: 1200; height: 900; visible: true
    OnboardingProvider { id: provider; objectName: "provider" }
    Column {
        x: 40; y: 24; width: 720; spacing: 24
        OnboardingProgress { width: parent.width; chips: provider.chips; progress: provider.progress; progressLabel: provider.progressLabel }
        OnboardingStepCard { width: parent.width; step: provider.shownStep }
    }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1200; height: 900; visible: true
    property var rows: []
    Column { width: 720; Repeater { model: rows; Text { width: 720; text: modelData } } }
})";

constexpr int kSteps = 40;

std::string configText()
{
    ordered_json steps = ordered_json::array();
    for (int i = 0; i < kSteps; ++i)
        steps.push_back({{"id", "step_" + std::to_string(i)},
                         {"order", i},
                         {"title", "Step number " + std::to_string(i + 1)},
                         {"icon", i % 2 ? "research" : "twitter"},
                         {"type", "AUTOMATED"}});
    return ordered_json{{"version", "1.0.0"}, {"steps", steps}}.dump();
}

// Step `running` in progress, those before it done; the substep maps with 10 substeps each.
std::string statusText(int running)
{
    ordered_json entries = ordered_json::object();
    for (int i = 0; i < kSteps; ++i)
        entries["step_" + std::to_string(i)] = {{"status", i < running    ? "COMPLETED"
                                                           : i == running ? "IN_PROGRESS"
                                                                          : "PENDING"},
                                                {"message", i == running ? "Working on it" : ""}};
    ordered_json body{
        {"status", "success"},
        {"data",
         {{"overallStatus", "IN_PROGRESS"}, {"currentStepId", "step_" + std::to_string(running)}, {"stepStatuses", entries}}}};
    for (const char* map : {"research", "twitter", "discovery"}) {
        ordered_json subs = ordered_json::object();
        for (int k = 0; k < 10; ++k)
            subs["sub_step_" + std::to_string(k)] = {{"status", k < running % 10 ? "completed" : "in_progress"},
                                                     {"title", "Substep " + std::to_string(k)}};
        body["data"][map] = subs;
    }
    return body.dump();
}

QVariantList bareRows(int running)
{
    QVariantList rows;
    for (int i = 0; i < kSteps + 10; ++i)
        rows << QStringLiteral("Row %1 of tick %2").arg(i).arg(running);
    return rows;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    BrandConfig::initialize(QStringLiteral("mendara"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto steps = createWindow(engine, kStepsScene);
    auto bare = createWindow(engine, kBareScene);
    waitFrame(steps.get());
    waitFrame(bare.get());
    auto* provider = steps->findChild<OnboardingProvider*>(QStringLiteral("provider"));
    if (!provider) {
        std::printf("no provider in the scene\n");
        return 1;
    }
    const std::string config = configText();
    const std::string texts[2] = {statusText(11), statusText(12)};
    std::vector<double> shown, parsed, reference;
    for (int i = 0; i < 2 * rounds + 2; ++i) {
        QElapsedTimer t;
        t.start();
        auto status = OnboardingStatus::fromJson(Json::parse(texts[i % 2]));
        auto cfg = OnboardingConfig::fromJson(Json::parse(config));
        const double parseMs = elapsedMs(t);
        provider->showLoaded(std::move(cfg), std::move(status));
        waitFrame(steps.get());
        const double tick = elapsedMs(t);
        const double bareMs = bench::timeBareRows(bare.get(), [i] { return bareRows(11 + i % 2); });
        if (i < 2)
            continue;  // components compiled before the figures
        shown.push_back(tick);
        parsed.push_back(parseMs);
        reference.push_back(bareMs);
    }
    std::printf("one polling tick, a %d-step status with 3 x 10 older substeps, parsed and painted, %d ticks (median ms)\n",
                kSteps, 2 * rounds);
    std::printf("  parse: %.2f   parse and paint: %.2f (p90 %.2f)   bare rows: %.2f\n", median(parsed), median(shown),
                bench::percentile(shown, 0.9), median(reference));
    std::printf("ratio tick/bare %.2f\n", median(shown) / median(reference));
    return 0;
}

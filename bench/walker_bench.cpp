// The onboarding walker, one figure: a 30-substep walk against the local service, each step timed
// from the press of the card's Continue (the commit, the state read again, the next card built)
// to the first painted frame that shows the next substep's title. Against a bare reference in the
// same run, alternating: the same two requests (the commit and the state read) through the HTTP
// client, then a plain label set to the next title (the bare window draws no frame offscreen
// here, so the reference stops at the label). Every wait is bounded: a
// step that never shows its next card ends the round as a lost measurement. Prints the figures
// and the ratio last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "scene_window.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_Views_SettingsPlugin)

namespace {
using bench::elapsedMs;
using bench::findItem;
using bench::median;

constexpr int kSteps = 30;

const char* kWalkerScene = R"(
import QtQuick
import App.Views.Settings
Window {
    width: 1280; height: 860; visible: true
    OnboardingWalkerPage { anchors.fill: parent }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1280; height: 860; visible: true
    property string label
    Text { objectName: "bareLabel"; x: 24; y: 24; text: label; textFormat: Text.PlainText }
})";

QString stepTitle(int i) { return QStringLiteral("Step %1").arg(i + 1); }

void pickWalk(LocalServiceFixture& service)
{
    nlohmann::ordered_json substeps = nlohmann::ordered_json::array();
    for (int i = 0; i < kSteps; ++i)
        substeps.push_back({{"moduleId", "bench"},
                            {"substepId", "s" + std::to_string(i)},
                            {"kind", "module"},
                            {"answerType", "text"},
                            {"title", stepTitle(i).toStdString()},
                            {"config", {{"question", "What should we know?"}, {"draft", "Renters first"}}}});
    service.request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"),
                    {{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"substeps", substeps}});
}

bool titleShown(QQuickWindow* window, const QString& title)
{
    QQuickItem* item = findItem(window->contentItem(), QStringLiteral("substepTitle"));
    return item && item->isVisible() && item->property("text").toString() == title;
}

// One walk of the page: the time of each step, or none when a step was lost.
std::vector<double> walkPage(QQmlEngine& engine, LocalServiceFixture& service)
{
    pickWalk(service);
    auto window = createWindow(engine, kWalkerScene);
    std::vector<double> out;
    if (!bench::frameUntil(
            window.get(), [&] { return titleShown(window.get(), stepTitle(0)); }, 400)) {
        std::fprintf(stderr, "walker_bench: the walk's first card never showed\n");
        return out;
    }
    for (int i = 0; i + 1 < kSteps; ++i) {
        QQuickItem* card = findItem(window->contentItem(), QStringLiteral("textEditCard"));
        QQuickItem* button = card ? findItem(card, QStringLiteral("submitButton")) : nullptr;
        if (!button)
            return {};
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(button, "clicked");
        if (!bench::frameUntil(
                window.get(), [&] { return titleShown(window.get(), stepTitle(i + 1)); }, 400))
            return {};
        out.push_back(elapsedMs(t));
    }
    return out;
}

// The bare step: the commit and the state read, then the label.
QCoro::Task<void> benchStep(OnboardingWalkerApi& api, int i, QQuickWindow* window, bool* done)
{
    try {
        nlohmann::ordered_json outputs = nlohmann::ordered_json::object();
        outputs["text"] = "Renters first";
        co_await api.commitSubstep(outputs, QStringLiteral("bench"), QStringLiteral("s%1").arg(i));
        const WalkerState state = co_await api.getState();
        window->setProperty("label", state.currentSubstep ? state.currentSubstep->title.value_or(QString()) : QString());
        window->update();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walker_bench: a bare step failed: %s\n", e.what());
    }
    *done = true;
}

std::vector<double> walkBare(QQmlEngine& engine, LocalServiceFixture& service)
{
    pickWalk(service);
    auto window = createWindow(engine, kBareScene);
    OnboardingWalkerApi api;
    std::vector<double> out;
    for (int i = 0; i + 1 < kSteps; ++i) {
        QElapsedTimer t;
        t.start();
        bool done = false;
        auto task = benchStep(api, i, window.get(), &done);
        if (!bench::spinUntil([&] { return done; }, 10000))
            return {};
        const QQuickItem* label = findItem(window->contentItem(), QStringLiteral("bareLabel"));
        if (!label || label->property("text").toString() != stepTitle(i + 1))
            return {};
        out.push_back(elapsedMs(t));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 5);
    if (!setup.started())
        return 1;
    setup.signIn(QStringLiteral("usr-mendara-owner"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // One walk of each first, unmeasured: the engine compiles the page's components there.
    walkPage(engine, setup.service);
    walkBare(engine, setup.service);
    std::vector<double> page, bare;
    int lost = 0;
    for (int r = 0; r < setup.runs; ++r) {
        auto p = walkPage(engine, setup.service);
        auto b = walkBare(engine, setup.service);
        lost += (p.empty() ? 1 : 0) + (b.empty() ? 1 : 0);
        page.insert(page.end(), p.begin(), p.end());
        bare.insert(bare.end(), b.begin(), b.end());
    }
    if (page.empty() || bare.empty()) {
        std::fprintf(stderr, "walker_bench: no walk was measured (%d lost)\n", lost);
        return 1;
    }
    std::printf("walker_bench: %d-substep walk, %d runs, %d lost\n", kSteps, setup.runs, lost);
    std::printf("walker_bench: press to next painted card: median %.2f ms, p90 %.2f ms, longest %.2f ms\n", median(page),
                bench::percentile(page, 0.9), *std::max_element(page.begin(), page.end()));
    std::printf("walker_bench: bare (commit + state read + label set): median %.2f ms, p90 %.2f ms\n", median(bare),
                bench::percentile(bare, 0.9));
    std::printf("walker_bench ratio to the bare requests: median %.2fx, p90 %.2fx\n", median(page) / median(bare),
                bench::percentile(page, 0.9) / bench::percentile(bare, 0.9));
    return 0;
}

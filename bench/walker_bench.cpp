// The onboarding walker, one figure: a 30-substep walk against the local service, each step timed
// from the press of the card's Continue (the commit, the state read again, the next card built)
// to the first painted frame that shows the next substep's title. Against a bare reference in the
// same run, alternating: the same two requests (the commit and the state read) through the HTTP
// client, then a plain label set to the next title (the bare window draws no frame offscreen
// here, so the reference stops at the label). Every wait is bounded: a
// step that never shows its next card ends the round as a lost measurement. Prints the figures
// and the ratio last; never fails on them.
// More figures for the capability picker card over a 300-entry catalogue: from its start to the
// painted card, every row the window shows made (against the same request through the HTTP
// client alone); to every row of the catalogue made, the last of them painted; and from a tick
// (Space on a row) to the frame that shows it. The engine makes what is asked to be made
// asynchronously in the app's own slices, as the app's root window has it. The card's reference
// is the same request through the HTTP client and a bare ListView of the 300 rows it answers
// (a name on a band each), from the request to that list's painted frame.
#include "bench_scene.h"
#include "bench_service.h"
#include "main/sliced_incubation.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "scene_window.h"

#include <QElapsedTimer>
#include <QKeyEvent>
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

const std::string kWalkerScene = bench::pageScene("App.Views.Settings", "OnboardingWalkerPage", "", 1280, 860);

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

constexpr int kCatalogue = 300;

const char* kPickerScene = R"(
import QtQuick
import App.Views.Settings
Window {
    width: 1280; height: 860; visible: true
    ModulePickerCard {
        width: 720
        descriptor: ({ moduleId: "module-picker", substepId: "picker", answerType: "multiSelect", config: {} })
    }
})";

// The catalogue's answer, scripted for every generate call.
void scriptCatalogue(LocalServiceFixture& service)
{
    static const char* groups[] = {"listening", "presence", "operational", "business", "other"};
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (int i = 0; i < kCatalogue; ++i)
        entries.push_back({{"id", "e" + std::to_string(i)},
                           {"displayName", "Capability " + std::to_string(i)},
                           {"userFacingDescription", "What capability " + std::to_string(i) + " does for you."},
                           {"status", i % 17 == 0 ? "coming-soon" : "shipped"},
                           {"isUserPickable", true},
                           {"outcomeGroup", groups[i % 5]},
                           {"defaultChecked", i % 3 == 0}});
    service.clearScripts();
    service.script(QStringLiteral("api"), QStringLiteral("POST"),
                   QStringLiteral("/onboarding/substep/module-picker/picker/generate"), 200,
                   nlohmann::ordered_json{{"entries", entries}}, 0);
}

void collectRows(QQuickItem* item, std::vector<QQuickItem*>& out)
{
    if (item->objectName().startsWith(QLatin1String("module-row-")))
        out.push_back(item);
    for (QQuickItem* child : item->childItems())
        collectRows(child, out);
}

// The card's rows: all of them made (each with its tick line), or only those whose top lies in
// the window. Rows not laid out yet all sit at the top, so they count as shown.
bool rowsMade(QQuickWindow* window, bool all)
{
    std::vector<QQuickItem*> rows;
    collectRows(window->contentItem(), rows);
    int made = 0;
    for (QQuickItem* row : rows) {
        if (!row->isVisible() || row->height() <= 0)
            return false;
        if (!all && row->mapToScene(QPointF(0, 0)).y() >= window->height())
            continue;
        if (!findItem(row, QStringLiteral("moduleLine")))
            return false;
        ++made;
    }
    return all ? made == kCatalogue : made > 0;
}

// From the card's start (its request) to the painted card, then to every row made; then a tick
// to its frame. Each is read as a frame is swapped, from what that frame drew (the software
// renderer draws on this thread, so nothing changes between the frame's sync and its swap): a
// wait for the frame turns the event loop on past it, and whatever the card does after the frame
// (its next rows) is no part of the time to it.
bool pickerOnce(QQmlEngine& engine, double* toCard, double* toFull, double* toTick)
{
    double cardAt = -1, fullAt = -1;
    QElapsedTimer t;
    t.start();
    auto window = createWindow(engine, kPickerScene);
    QObject::connect(
        window.get(), &QQuickWindow::frameSwapped, window.get(),
        [&] {
            const double at = elapsedMs(t);
            if (cardAt < 0 && rowsMade(window.get(), false))
                cardAt = at;
            if (cardAt >= 0 && fullAt < 0 && rowsMade(window.get(), true))
                fullAt = at;
        },
        Qt::DirectConnection);
    if (!bench::frameUntil(
            window.get(), [&] { return cardAt >= 0; }, 400))
        return false;
    *toCard = cardAt;
    if (!bench::frameUntil(
            window.get(), [&] { return fullAt >= 0; }, 400))
        return false;
    *toFull = fullAt;
    QQuickItem* row = findItem(window->contentItem(), QStringLiteral("module-row-e1"));
    QQuickItem* line = row ? findItem(row, QStringLiteral("moduleLine")) : nullptr;
    QQuickItem* box = line ? findItem(line, QStringLiteral("checkbox")) : nullptr;
    if (!box)
        return false;
    const bool before = box->property("checked").toBool();
    line->forceActiveFocus();
    t.restart();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(window.get(), &press);
    QCoreApplication::sendEvent(window.get(), &release);
    if (!bench::frameUntil(
            window.get(), [&] { return box->property("checked").toBool() != before; }, 100))
        return false;
    *toTick = elapsedMs(t);
    return true;
}

const char* kBareListScene = R"(
import QtQuick
Window {
    width: 1280; height: 860; visible: true
    property var rows: []
    ListView {
        objectName: "bareList"
        width: 720; height: parent.height; model: rows
        delegate: Rectangle {
            required property var modelData
            required property int index
            width: ListView.view.width; height: 44; color: index % 2 ? "#f4efe9" : "#ffffff"
            Text { x: 12; y: 12; text: modelData; font.pixelSize: 15; textFormat: Text.PlainText }
        }
    }
})";

// The bare catalogue: the same request through the HTTP client, parsed; its names handed to a
// bare list when one is given.
QCoro::Task<void> bareCatalogue(bool* done, QQuickWindow* list = nullptr)
{
    try {
        OnboardingWalkerApi api;
        const ModulePickerCatalog catalogue = co_await api.generateModulePicker();
        if (list) {
            QStringList names;
            for (const auto& e : catalogue.entries)
                names << e.displayName;
            list->setProperty("rows", names);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walker_bench: the bare catalogue failed: %s\n", e.what());
    }
    *done = true;
}

// From the request to the bare list's painted frame with its rows, read as that frame is swapped.
double bareListOnce(QQmlEngine& engine)
{
    double paintedAt = -1;
    QElapsedTimer t;
    t.start();
    auto window = createWindow(engine, kBareListScene);
    bool done = false;
    auto task = bareCatalogue(&done, window.get());
    if (!bench::spinUntil([&] { return done; }, 10000))
        return -1;
    QQuickItem* list = findItem(window->contentItem(), QStringLiteral("bareList"));
    if (!list || list->property("count").toInt() != kCatalogue)
        return -1;
    QObject::connect(
        window.get(), &QQuickWindow::frameSwapped, window.get(), [&] { paintedAt = elapsedMs(t); }, Qt::DirectConnection);
    window->update();
    if (!bench::frameUntil(
            window.get(), [&] { return paintedAt >= 0; }, 10))
        return -1;
    return paintedAt;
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

    // The capability picker over a 300-entry catalogue.
    SlicedIncubationController incubation;
    engine.setIncubationController(&incubation);
    scriptCatalogue(setup.service);
    double card = 0, full = 0, tick = 0;
    pickerOnce(engine, &card, &full, &tick);  // unmeasured: compiles the card
    std::vector<double> cards, fulls, ticks, bareCards, bareLists;
    bareListOnce(engine);  // unmeasured: compiles the bare list
    for (int r = 0; r < setup.runs * 2; ++r) {
        if (pickerOnce(engine, &card, &full, &tick)) {
            cards.push_back(card);
            fulls.push_back(full);
            ticks.push_back(tick);
        }
        QElapsedTimer t;
        t.start();
        bool done = false;
        auto task = bareCatalogue(&done);
        if (bench::spinUntil([&] { return done; }, 10000))
            bareCards.push_back(elapsedMs(t));
        if (const double ms = bareListOnce(engine); ms >= 0)
            bareLists.push_back(ms);
    }
    if (cards.empty() || bareCards.empty() || bareLists.empty()) {
        std::fprintf(stderr, "walker_bench: the picker was never measured\n");
        return 1;
    }
    std::printf(
        "walker_bench: %d-entry catalogue, card start (window, request, answer) to painted card: median %.2f ms, p90 %.2f ms\n",
        kCatalogue, median(cards), bench::percentile(cards, 0.9));
    std::printf("walker_bench: %d-entry catalogue, card start to every row made and painted: median %.2f ms, p90 %.2f ms\n",
                kCatalogue, median(fulls), bench::percentile(fulls, 0.9));
    std::printf("walker_bench: bare catalogue request: median %.2f ms\n", median(bareCards));
    std::printf("walker_bench: bare catalogue request and a bare list of its %d rows painted: median %.2f ms\n", kCatalogue,
                median(bareLists));
    std::printf("walker_bench: a tick to its frame: median %.2f ms, p90 %.2f ms\n", median(ticks), bench::percentile(ticks, 0.9));
    std::printf("walker_bench catalogue ratio to the bare request: median %.2fx\n", median(cards) / median(bareCards));
    std::printf("walker_bench catalogue ratio to the bare request and list: painted card %.2fx, every row made %.2fx\n",
                median(cards) / median(bareLists), median(fulls) / median(bareLists));
    return 0;
}

// The research page, two figures against the local service.
//  1. Eight sections whose generations answer in a staggered, shuffled order (each held back by
//     the service between 40 and 320 ms): from the page's start to the first painted section
//     editor and to the frame that shows all eight. Reference in the same run, alternating: the
//     same eight requests through the walker client with the same delays, timed to the first and
//     the last answer.
//  2. A keystroke in a section of 200 lines, eight sections loaded: from the key event to the
//     frame that shows the character. Reference: the same key into a bare TextEdit of 200 lines.
// Prints the figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "scene_window.h"
#include "services/onboarding/onboarding_walker_api.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_Views_SettingsPlugin)

namespace {
using bench::elapsedMs;
using bench::findItem;
using bench::median;

constexpr int kSections = 8;
constexpr int kLongLines = 200;
// The service's delay of each section's answer, in the order of the sections.
const int kDelays[kSections] = {200, 40, 320, 120, 80, 280, 160, 240};

const std::string kPageScene = bench::pageScene("App.Views.Settings", "OnboardingResearchPage", "", 1280, 860);

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1280; height: 860; visible: true
    property string lines
    TextEdit { objectName: "bareEditor"; width: 1000; height: 800; text: lines; textFormat: TextEdit.PlainText; focus: true }
})";

QString sectionId(int i) { return QStringLiteral("s%1").arg(i); }

void pickWalk(LocalServiceFixture& service, bool longFirst)
{
    nlohmann::ordered_json substeps = nlohmann::ordered_json::array();
    for (int i = 0; i < kSections; ++i) {
        nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
        const int lines = longFirst && i == 0 ? kLongLines : 3;
        for (int l = 0; l < lines; ++l)
            candidates.push_back({{"label", "Finding " + std::to_string(l + 1) + " of section " + std::to_string(i + 1)}});
        substeps.push_back({{"moduleId", "research"},
                            {"substepId", sectionId(i).toStdString()},
                            {"kind", "research"},
                            {"answerType", "text"},
                            {"title", "Section " + std::to_string(i + 1)},
                            {"candidates", candidates}});
    }
    service.request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"),
                    {{"brand", "mendara"}, {"userId", "usr-mendara-staff"}, {"substeps", substeps}});
}

void holdBack(LocalServiceFixture& service)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (int i = 0; i < kSections; ++i)
        entries.push_back({{"role", "api"},
                           {"method", "POST"},
                           {"path", "/onboarding/substep/research/" + sectionId(i).toStdString() + "/generate"},
                           {"passThrough", true},
                           {"delayMs", kDelays[i]}});
    service.script(entries);
}

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    if (item->objectName() == name && item->isVisible())
        out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, name, out);
}
int editorsShown(QQuickWindow* window)
{
    QList<QQuickItem*> editors;
    collect(window->contentItem(), QStringLiteral("sectionEditor"), editors);
    return int(editors.size());
}

struct Arrival {
    double first = -1;
    double last = -1;
};

// One start of the page: when its first and its last section showed.
Arrival startPage(QQmlEngine& engine, LocalServiceFixture& service)
{
    pickWalk(service, false);
    holdBack(service);
    QElapsedTimer t;
    t.start();
    auto window = createWindow(engine, kPageScene);
    Arrival a;
    for (int frame = 0; frame < 2000 && a.last < 0; ++frame) {
        waitFrame(window.get());
        const int shown = editorsShown(window.get());
        if (shown > 0 && a.first < 0)
            a.first = elapsedMs(t);
        if (shown == kSections)
            a.last = elapsedMs(t);
    }
    return a;
}

// The same eight generations through the client, with the same delays.
Arrival startBare(LocalServiceFixture& service)
{
    pickWalk(service, false);
    holdBack(service);
    OnboardingWalkerApi api;
    QElapsedTimer t;
    t.start();
    Arrival a;
    int answered = 0;
    std::vector<QCoro::Task<void>> tasks;
    for (int i = 0; i < kSections; ++i)
        tasks.push_back(
            [](OnboardingWalkerApi& api, QString id, int* answered, Arrival* a, QElapsedTimer* t) -> QCoro::Task<void> {
                try {
                    co_await api.generateSubstep(QStringLiteral("research"), id);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "research_bench: a bare generation failed: %s\n", e.what());
                }
                if (++*answered == 1)
                    a->first = elapsedMs(*t);
                if (*answered == kSections)
                    a->last = elapsedMs(*t);
            }(api, sectionId(i), &answered, &a, &t));
    bench::spinUntil([&] { return answered == kSections; }, 20000);
    return a;
}

void sendKey(QQuickWindow* window, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QString(c));
    QGuiApplication::sendEvent(window, &press);
    QGuiApplication::sendEvent(window, &release);
}

// `keys` keystrokes into `edit`, which has the focus, each timed to the frame that shows it;
// nothing when one never showed.
std::vector<double> typeInto(QQuickWindow* window, QQuickItem* edit, int keys)
{
    std::vector<double> out;
    for (int k = 0; k < keys; ++k) {
        const int before = edit->property("text").toString().size();
        QElapsedTimer t;
        t.start();
        sendKey(window, QLatin1Char('x'));
        if (!bench::frameUntil(
                window, [&] { return edit->property("text").toString().size() == before + 1; }, 20))
            return {};
        out.push_back(elapsedMs(t));
    }
    return out;
}

// Keystrokes into the 200-line section, each timed to the frame that shows it.
std::vector<double> typeIntoPage(QQmlEngine& engine, LocalServiceFixture& service, int keys)
{
    pickWalk(service, true);
    auto window = createWindow(engine, kPageScene);
    if (!bench::frameUntil(
            window.get(), [&] { return editorsShown(window.get()) == kSections; }, 2000))
        return {};
    QList<QQuickItem*> editors;
    collect(window->contentItem(), QStringLiteral("sectionEditor"), editors);
    QQuickItem* field = editors.value(0);
    QQuickItem* edit = field ? findItem(field, QStringLiteral("editor")) : nullptr;
    if (!edit)
        return {};
    edit->forceActiveFocus();
    edit->setProperty("cursorPosition", 0);
    waitFrame(window.get());
    return typeInto(window.get(), edit, keys);
}

std::vector<double> typeIntoBare(QQmlEngine& engine, int keys)
{
    auto window = createWindow(engine, kBareScene);
    QStringList lines;
    for (int l = 0; l < kLongLines; ++l)
        lines << QStringLiteral("- Finding %1 of section 1").arg(l + 1);
    window->setProperty("lines", lines.join(QLatin1Char('\n')));
    QQuickItem* edit = findItem(window->contentItem(), QStringLiteral("bareEditor"));
    if (!edit)
        return {};
    edit->forceActiveFocus();
    waitFrame(window.get());
    return typeInto(window.get(), edit, keys);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 5);
    if (!setup.started())
        return 1;
    // The team member: the research has no guess about them, so the sections start at once.
    setup.signIn(QStringLiteral("usr-mendara-staff"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // One of each first, unmeasured: the engine compiles the page's components there.
    startPage(engine, setup.service);
    startBare(setup.service);
    std::vector<double> pageFirst, pageLast, bareFirst, bareLast, pageKeys, bareKeys;
    int lost = 0;
    for (int r = 0; r < setup.runs; ++r) {
        const Arrival p = startPage(engine, setup.service);
        const Arrival b = startBare(setup.service);
        if (p.last < 0 || b.last < 0) {
            ++lost;
            continue;
        }
        pageFirst.push_back(p.first);
        pageLast.push_back(p.last);
        bareFirst.push_back(b.first);
        bareLast.push_back(b.last);
        auto pk = typeIntoPage(engine, setup.service, 10);
        auto bk = typeIntoBare(engine, 10);
        if (pk.empty() || bk.empty())
            ++lost;
        pageKeys.insert(pageKeys.end(), pk.begin(), pk.end());
        bareKeys.insert(bareKeys.end(), bk.begin(), bk.end());
    }
    if (pageLast.empty() || pageKeys.empty() || bareKeys.empty()) {
        std::fprintf(stderr, "research_bench: nothing was measured (%d lost)\n", lost);
        return 1;
    }
    std::printf("research_bench: %d sections, answers held back 40 to 320 ms, %d runs, %d lost\n", kSections, setup.runs, lost);
    std::printf("research_bench: first painted section: median %.2f ms; bare first answer: median %.2f ms\n", median(pageFirst),
                median(bareFirst));
    std::printf("research_bench: last painted section: median %.2f ms; bare last answer: median %.2f ms\n", median(pageLast),
                median(bareLast));
    std::printf("research_bench: keystroke in a %d-line section to its frame: median %.2f ms, p90 %.2f ms; bare TextEdit: "
                "median %.2f ms, p90 %.2f ms\n",
                kLongLines, median(pageKeys), bench::percentile(pageKeys, 0.9), median(bareKeys),
                bench::percentile(bareKeys, 0.9));
    std::printf("research_bench ratio to the bare reference: first section %.2fx, last section %.2fx, keystroke %.2fx\n",
                median(pageFirst) / median(bareFirst), median(pageLast) / median(bareLast), median(pageKeys) / median(bareKeys));
    return 0;
}

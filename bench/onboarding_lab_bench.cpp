// The onboarding lab, a persona switch to its painted frame: on the ratify step (to and from
// "established-leader") and on the goals step (to and from "saas"), from setting the frame's
// persona to the frame that shows the step for it. Reference in the same run, alternating: a bare
// column of as many text rows given new texts, timed to its frame. Prints the medians and the
// ratios last; never fails on them.
#include "bench_scene.h"
#include "pages/dev/lab_personas.h"
#include "pages/dev/lab_step_fixtures.h"
#include "scene_window.h"

#include "config/brand_config.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_Views_DevPlugin)

namespace {
using bench::elapsedMs;
using bench::findItem;
using bench::median;

const char* kLabScene = R"(
import QtQuick
import App.Views.Dev
Window {
    width: 1400; height: 900; visible: true
    OnboardingLabPage { objectName: "lab"; anchors.fill: parent }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1400; height: 900; visible: true
    property var rows: []
    Column { width: 1000; Repeater { model: rows; Text { width: 1000; text: modelData; wrapMode: Text.WordWrap } } }
})";

QVariantList goalRows(const QString& personaId)
{
    QVariantList rows;
    for (const LabGoal& g : labGoalsFor(personaId, OnboardingMode::reonboarding))
        rows << g.title << g.why;
    return rows;
}

struct Figures {
    std::vector<double> lab;
    std::vector<double> bare;
};

Figures run(QQuickWindow* lab, QQuickWindow* bare, int step, const QString& persona, int rounds)
{
    QQuickItem* page = findItem(lab->contentItem(), QStringLiteral("lab"));
    page->setProperty("step", step);
    waitFrame(lab);
    const QVariant there = personaToVariant(*labPersonaById(persona));
    const QVariant back = personaToVariant(*labPersonaById(QStringLiteral("b2b-founder")));
    const QVariantList thereRows = goalRows(persona);
    const QVariantList backRows = goalRows(QStringLiteral("b2b-founder"));
    Figures f;
    for (int i = 0; i < 2 * rounds; ++i) {
        const bool out = i % 2 == 0;
        QElapsedTimer t;
        t.start();
        page->setProperty("persona", out ? there : back);
        waitFrame(lab);
        f.lab.push_back(elapsedMs(t));
        f.bare.push_back(bench::timeBareRows(bare, [&] { return out ? thereRows : backRows; }));
    }
    return f;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    BrandConfig::initialize(QStringLiteral("mendara"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto lab = createWindow(engine, kLabScene);
    auto bare = createWindow(engine, kBareScene);
    waitFrame(lab.get());
    waitFrame(bare.get());
    // One unmeasured round each, so the components are compiled before the figures.
    run(lab.get(), bare.get(), 8, QStringLiteral("established-leader"), 1);
    run(lab.get(), bare.get(), 5, QStringLiteral("saas"), 1);
    const Figures ratify = run(lab.get(), bare.get(), 8, QStringLiteral("established-leader"), rounds);
    const Figures goals = run(lab.get(), bare.get(), 5, QStringLiteral("saas"), rounds);
    std::printf("persona switch to its painted frame, %d switches each (median ms)\n", 2 * rounds);
    std::printf("  ratify step (established-leader <-> b2b-founder): %.2f   bare rows: %.2f\n", median(ratify.lab),
                median(ratify.bare));
    std::printf("  goals step (saas <-> b2b-founder):               %.2f   bare rows: %.2f\n", median(goals.lab),
                median(goals.bare));
    std::printf("ratio ratify/bare %.2f, goals/bare %.2f\n", median(ratify.lab) / median(ratify.bare),
                median(goals.lab) / median(goals.bare));
    return 0;
}

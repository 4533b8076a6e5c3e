// The playbooks page over 2,000 rules (notes tagged "playbook:…", in the eight sections): a search
// keystroke to the repainted sections. The page filters what it loaded at every keystroke, without
// a request; the figure runs from the key press in the search field to the first frame that shows
// the first filtered section with its new count. Against a bare reference in the same run,
// alternating: a plain ListView of the same rule texts filtered in memory at the same keystroke.
// Also printed: the key press to the rebuilt rows alone, so that a slow frame and a slow rebuild
// tell apart. Prints figures and the ratio last; never fails on them. Every wait is bounded.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/profile/playbooks_page_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::findItem;
std::vector<double> keyHandledMs;  // key press to the rows rebuilt, before any frame
using bench::median;

const std::string kPlaybooksScene = bench::pageScene("App.Views.Profile", "PlaybooksSetupPage", "route: ({ inputs: {} })");

const char* kBarePlaybooksScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    TextInput { objectName: "bareSearch"; x: 16; y: 16; width: 600; height: 30; font.pixelSize: 15; focus: true }
    ListView {
        y: 60; width: parent.width; height: parent.height - 60; model: rows; clip: true
        delegate: Rectangle {
            required property var modelData
            width: ListView.view.width; height: 56; color: "#f4efe9"
            Text { x: 16; y: 18; width: parent.width - 32; text: modelData; font.pixelSize: 15; wrapMode: Text.Wrap; textFormat: Text.PlainText }
        }
    }
})";

// Seven named sections and one tag outside the table (the "Other" section).
const char* kPlaybookTags[] = {"playbook:permanent",     "playbook:business",   "playbook:brand-voice", "playbook:preferences",
                               "playbook:relationships", "playbook:operations", "playbook:temporary",   "playbook:misc"};
const char* kRuleShapes[] = {"Always copy %1 on anything about the spring fundraiser.",
                             "Never schedule meetings with %1 before 11am.", "Send %1 a short summary after every board call.",
                             "Keep the tone warm but brief when writing to %1.", "Ask before quoting prices to %1's vendors."};

QString ruleText(int i) { return QString::fromLatin1(kRuleShapes[i % 5]).arg(bench::personName(i)); }

// The search the r-th run types: a first name, a space and the first letter of a last name; the
// last letter narrows the rules of that first name to those of one person.
QString playbookSearchOf(int r)
{
    const QString typed = bench::typedName(r);
    return typed.left(typed.indexOf(QLatin1Char(' ')) + 2);
}

// Whether an item named `name` under `root` is visible and shows `label` (a reset list may still
// hold its old rows, about to go, under the same names).
bool playbookLabelShown(QQuickItem* root, const QString& name, const QString& label)
{
    if (!root)
        return false;
    if (root->objectName() == name && root->isVisible() && root->property("label").toString() == label)
        return true;
    const QList<QQuickItem*> children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return playbookLabelShown(child, name, label); });
}

// The first section of the rows as they are now, and whether the window shows it with its count.
bool playbookFirstSectionShown(QQuickWindow* window, PlaybooksPageViewModel* vm)
{
    if (vm->rows()->count() == 0)
        return false;
    const QVariantMap first = vm->rows()->get(0).toMap();
    return playbookLabelShown(window->contentItem(), QStringLiteral("sectionCount_") + first.value("bucket").toString(),
                              QString::number(first.value("count").toInt()));
}

// The window active and the field holding the focus before a key goes in (a key sent while the
// other window still is the active one is lost).
void focusPlaybookField(QQuickWindow* window, QQuickItem* input)
{
    window->requestActivate();
    input->forceActiveFocus();
    if (!bench::spinUntil([&] { return window->isActive() && input->hasActiveFocus(); }, 5000))
        std::fprintf(stderr, "the search field did not take the focus\n");
}

void typeUnmeasured(QQuickWindow* window, const QString& text)
{
    for (const QChar c : text) {
        QTest::keyClick(window, c.toLatin1());
        waitFrame(window);
    }
}

// The last letter of `text` typed into the page's search field (the rest typed before, untimed),
// to the first frame showing the first filtered section; then Escape clears the field.
double playbookKeystroke(QQuickWindow* window, PlaybooksPageViewModel* vm, QQuickItem* input, const QString& text)
{
    focusPlaybookField(window, input);
    typeUnmeasured(window, text.chopped(1));
    QElapsedTimer t;
    t.start();
    QTest::keyClick(window, text.back().toLatin1());
    keyHandledMs.push_back(bench::elapsedMs(t));
    if (!bench::frameUntil(
            window, [&] { return playbookFirstSectionShown(window, vm); }, 20))
        std::fprintf(stderr, "the filtered sections for \"%s\" were not painted\n", qPrintable(text));
    const double ms = bench::elapsedMs(t);
    if (vm->searchText() != text)
        std::fprintf(stderr, "the search holds \"%s\", not \"%s\"\n", qPrintable(vm->searchText()), qPrintable(text));
    QTest::keyClick(window, Qt::Key_Escape);
    bench::frameUntil(
        window, [&] { return vm->searchText().isEmpty() && playbookFirstSectionShown(window, vm); }, 20);
    return ms;
}

QStringList barePlaybookRows(const QStringList& rules, const QString& text)
{
    const QString needle = text.trimmed().toLower();
    QStringList rows;
    for (const QString& rule : rules)
        if (rule.toLower().contains(needle))
            rows << rule;
    return rows;
}

// The same keystroke into the bare scene's field, the rule texts filtered in memory and handed to
// its list, to the frame that shows them.
double bareKeystroke(QQuickWindow* window, QQuickItem* input, const QStringList& rules, const QString& text)
{
    focusPlaybookField(window, input);
    typeUnmeasured(window, text.chopped(1));
    QElapsedTimer t;
    t.start();
    QTest::keyClick(window, text.back().toLatin1());
    window->setProperty("rows", barePlaybookRows(rules, input->property("text").toString()));
    window->update();
    waitFrame(window);
    const double ms = bench::elapsedMs(t);
    input->setProperty("text", QString());
    window->setProperty("rows", rules);
    waitFrame(window);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 2000);
    if (!setup.started())
        return 1;
    // An account of its own (no seeded notes) with `count` rules spread over the sections.
    const std::string owner = "usr-bench-playbooks";
    QStringList rules;
    for (int i = 0; i < setup.count; ++i) {
        rules << ruleText(i);
        const std::string stamp =
            QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC).addSecs(60LL * i).toString(Qt::ISODateWithMs).toStdString();
        setup.service.insertRecord(QStringLiteral("notes"),
                                   {{"id", "bench-rule-" + std::to_string(i)},
                                    {"title", "Rule " + std::to_string(i)},
                                    {"content", rules.last().toStdString()},
                                    {"ownerId", owner},
                                    {"userId", owner},
                                    {"tags", ordered_json::array({kPlaybookTags[i % 8]})},
                                    {"isPrivate", false},
                                    {"createdAt", stamp},
                                    {"updatedAt", stamp}},
                                   QStringLiteral("mendara"), QString::fromStdString(owner));
    }
    const QString token = setup.signIn(QString::fromStdString(owner));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto window = createWindow(engine, kPlaybooksScene);
    QObject* page = window ? window->property("page").value<QObject*>() : nullptr;
    auto* vm = page ? page->property("viewModel").value<PlaybooksPageViewModel*>() : nullptr;
    if (!vm || !bench::spinUntil([&] { return !vm->loading() && vm->rows()->count() > 0; }, 120000)) {
        std::fprintf(stderr, "the rules did not load\n");
        return 1;
    }
    int loaded = 0;
    for (const auto& bucket : vm->buckets())
        loaded += int(bucket.size());
    QQuickItem* search = findItem(window->contentItem(), QStringLiteral("playbookSearch"));
    QQuickItem* input = search ? findItem(search, QStringLiteral("searchInput")) : nullptr;
    if (!input || !bench::frameUntil(
                      window.get(), [&] { return playbookFirstSectionShown(window.get(), vm); }, 40)) {
        std::fprintf(stderr, "the rules were not painted with their search field\n");
        return 1;
    }
    auto bare = createWindow(engine, kBarePlaybooksScene);
    QQuickItem* bareInput = findItem(bare->contentItem(), QStringLiteral("bareSearch"));
    bare->setProperty("rows", rules);
    waitFrame(bare.get());

    std::vector<double> page_ms, bare_ms;
    for (int r = 0; r < setup.runs; ++r) {
        const QString text = playbookSearchOf(r);
        if (r % 2 == 1)
            bare_ms.push_back(bareKeystroke(bare.get(), bareInput, rules, text));
        page_ms.push_back(playbookKeystroke(window.get(), vm, input, text));
        if (r % 2 == 0)
            bare_ms.push_back(bareKeystroke(bare.get(), bareInput, rules, text));
    }
    const double pageMedian = median(page_ms);
    const double bareMedian = median(bare_ms);
    std::printf("playbooks_bench: %d playbook rules (%d loaded), a search keystroke to the repainted sections: %.1f ms "
                "(longest %.1f ms); bare filtered list %.1f ms (medians of %d)\n",
                setup.count, loaded, pageMedian, page_ms.empty() ? 0.0 : *std::max_element(page_ms.begin(), page_ms.end()),
                bareMedian, setup.runs);
    std::printf("playbooks_bench: of which the key press to the rebuilt rows, before the frame: %.1f ms (median)\n",
                median(keyHandledMs));
    std::printf("playbooks_bench ratio to the bare list: %.2fx\n", bench::ratio(pageMedian, bareMedian));
    return 0;
}

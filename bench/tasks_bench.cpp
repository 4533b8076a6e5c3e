// The tasks page with 2,000 and 5,000 tasks, each figure against a bare reference measured in the
// same run, alternating, with the ratios printed last. Never fails on a figure; it prints whether
// the goals below are met.
//   open          from opening the page to its first painted frame with the tasks shown, as a list
//                 and as a board, cold (the service answers the list) and cached (the data cache's
//                 copy answers at once); then a filter change to its next frame (goal: under 50 ms
//                 at 5,000 tasks). Reference: a ListView of as many plain rows from memory; and
//                 the floor under a cold open: the same answer asked through the HTTP client and
//                 parsed, as any client of the service must, plus that bare list; and for the board
//                 a bare board: its five columns of plain cards from memory, each card's texts
//                 plain texts (what Qt Quick itself costs to show the board's cards).
//   column scroll a board column scrolled 400 px a step to its end: each step to its painted frame,
//                 median and 99th percentile. Reference: a bare column of as many plain rows.
//   status change one card of the board moved to another column by a status change, from the
//                 service's answer (its reply finished) to the painted frame that shows the card in
//                 its new column (goal: under 16 ms at 5,000 tasks), and from the press. Reference:
//                 a row moved from one bare column to the top of another.
//   cache         the data cache's own share of a cold open: a fetched list of the tasks handed
//                 through the cache (stored for the next open) to its caller, against the same
//                 fetcher awaited alone; then whatever the store still does on the window's thread
//                 until it is done.
//   cards         the board's card alone: 24 cards (a screen of the board) made from rows in memory
//                 and painted, against 24 of the bare board's plain cards; each card's objects.
//   render        no figure: pictures of the board in a 1600 and an 800 px window and of the list in
//                 an 899 px one, in the light and the dark theme, saved as board_<width>_<theme>.png
//                 and list_899_<theme>.png in the folder given after the parts, for a person to
//                 compare a card's look before and after a change.
// Arguments: runs (5), then optionally the sizes ("2000,5000") and the parts
// ("open,scroll,status,cache"; "board" for the board's open alone; "render" and a folder).
#include "bench_figures.h"
#include "bench_service.h"
#include "bench_views.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "scene_window.h"
#include "services/data_cache.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "test_env.h"
#include "theme/app_theme.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::percentile;

const char* kPageScene = R"(
import QtQuick
import App.Views.Tasks
Window {
    width: 1440; height: 900; visible: true
    property alias page: tasks
    property real pageWidth: 899
    TasksPage { id: tasks; anchors.fill: parent; windowWidth: pageWidth }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    ListView {
        anchors.fill: parent; spacing: 8; model: rows
        delegate: Rectangle {
            required property var modelData
            width: ListView.view.width; height: 72; radius: 10; color: "#f4efe9"
            Text { x: 12; y: 12; text: modelData.title; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 12; y: 40; text: modelData.status; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
})";

// The floor of the board's first paint in Qt Quick itself: five columns of the board's width side
// by side, each a ListView of plain cards from memory showing what a board card shows (the title,
// the description, the status, the due date, the assignee and a tag, each a plain text).
const char* kBareBoardScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var columns: []
    Row {
        x: 16; y: 200; spacing: 20
        Repeater {
            model: columns
            delegate: ListView {
                required property var modelData
                width: 320; height: 680; spacing: 8; clip: true
                model: modelData
                delegate: Rectangle {
                    required property var modelData
                    width: ListView.view.width; height: texts.implicitHeight + 24; radius: 6; color: "#f4efe9"
                    Column {
                        id: texts
                        x: 12; y: 12; width: parent.width - 24; spacing: 6
                        Text { width: parent.width; text: modelData.title; font.pixelSize: 15; font.bold: true; wrapMode: Text.Wrap; textFormat: Text.PlainText }
                        Text { width: parent.width; text: modelData.description; font.pixelSize: 12; wrapMode: Text.Wrap; textFormat: Text.PlainText }
                        Row {
                            spacing: 6
                            Text { text: modelData.status; font.pixelSize: 12; textFormat: Text.PlainText }
                            Text { text: modelData.due; font.pixelSize: 12; textFormat: Text.PlainText }
                            Text { text: modelData.assignee; font.pixelSize: 12; textFormat: Text.PlainText }
                        }
                        Text { text: modelData.tag; font.pixelSize: 12; textFormat: Text.PlainText }
                    }
                }
            }
        }
    }
})";

// Two bare columns of the board's size: `rows` fills the first, `move(i)` takes its row i to the
// top of the second.
const char* kBareColumnsScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    function fill() { from.clear(); to.clear(); for (const r of rows) from.append(r) }
    function move(i) { const r = from.get(i); to.insert(0, { title: r.title, status: "BLOCKED" }); from.remove(i) }
    ListModel { id: from }
    ListModel { id: to }
    Component {
        id: card
        Rectangle {
            required property string title
            required property string status
            width: ListView.view.width; height: 72; radius: 10; color: "#f4efe9"
            Text { x: 12; y: 12; text: title; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 12; y: 40; text: status; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
    ListView { objectName: "bareColumn"; x: 16; y: 84; width: 272; height: 800; spacing: 8; clip: true; model: from; delegate: card }
    ListView { x: 300; y: 84; width: 272; height: 800; spacing: 8; clip: true; model: to; delegate: card }
})";

// 24 board cards, a screen of the board, in a column, from rows in memory: what the card itself
// costs, with no page, view or fetch around it. `bare` shows the bare board's plain card instead.
const char* kCardsScene = R"(
import QtQuick
import App.Views.Tasks
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    property bool bare: false
    Row {
        x: 16; y: 16; spacing: 20
        Repeater {
            model: 4
            Column {
                required property int index
                readonly property int column: index
                width: 296; spacing: 8
                Repeater {
                    model: rows.slice(column * 6, column * 6 + 6)
                    delegate: bare ? bareCard : boardCard
                }
            }
        }
    }
    Component {
        id: boardCard
        TaskBoardCard { required property var modelData; width: 296; task: modelData }
    }
    Component {
        id: bareCard
        Rectangle {
            required property var modelData
            width: 296; height: texts.implicitHeight + 24; radius: 6; color: "#f4efe9"
            Column {
                id: texts
                x: 12; y: 12; width: parent.width - 24; spacing: 6
                Text { width: parent.width; text: modelData.title; font.pixelSize: 15; font.bold: true; wrapMode: Text.Wrap; textFormat: Text.PlainText }
                Text { width: parent.width; text: modelData.description; font.pixelSize: 12; wrapMode: Text.Wrap; textFormat: Text.PlainText }
                Row {
                    spacing: 6
                    Text { text: modelData.statusLabel; font.pixelSize: 12; textFormat: Text.PlainText }
                    Text { text: modelData.dueText; font.pixelSize: 12; textFormat: Text.PlainText }
                    Text { text: modelData.assigneeName; font.pixelSize: 12; textFormat: Text.PlainText }
                }
                Text { text: modelData.tags[0]; font.pixelSize: 12; textFormat: Text.PlainText }
            }
        }
    }
})";

const char* kStatuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};

ordered_json benchTask(int i, const char* status)
{
    static const char* priorities[] = {"HIGH", "MEDIUM", "LOW"};
    ordered_json t = {{"id", "bench-" + std::to_string(i)},
                      {"title", "Bench task number " + std::to_string(i)},
                      {"description", "Something to do about item " + std::to_string(i)},
                      {"status", status},
                      {"priority", priorities[i % 3]},
                      {"childCount", i % 7 == 0 ? 2 : 0},
                      {"tags", {"t" + std::to_string(i % 11)}},
                      {"effectiveTags", {"t" + std::to_string(i % 11)}},
                      {"createdAt", "2026-01-01T09:00:00.000Z"},
                      {"updatedAt", "2026-01-02T09:00:00.000Z"}};
    if (i % 4)
        t["dueDate"] = "2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 9) + "T12:00:00.000Z";
    return t;
}

ordered_json tasksBody(int n)
{
    ordered_json data = ordered_json::array();
    for (int i = 0; i < n; ++i)
        data.push_back(benchTask(i, kStatuses[i % 5]));
    return {{"status", "success"}, {"data", data}};
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Sleeps between events, as the app's own event loop does: a wait that polled would take a core
// from the threads the app reads its answers on, which on the two cores a bench is pinned to
// times the bench, not the app.
void waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    QTimer guard;  // its time-out wakes the wait once the time is up
    guard.setSingleShot(true);
    guard.start(ms);
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Every item under `root` (itself included) named `name`.
void findItems(QQuickItem* root, const QString& name, QList<QQuickItem*>& out)
{
    if (!root)
        return;
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* child : root->childItems())
        findItems(child, name, out);
}
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    findItems(root, name, found);
    return found.value(0);
}
QQuickItem* findListView(QQuickItem* root)
{
    if (!root)
        return nullptr;
    if (root->inherits("QQuickListView"))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* hit = findListView(child))
            return hit;
    return nullptr;
}

QObject* viewModelOf(QQuickWindow* window)
{
    QObject* page = window->property("page").value<QObject*>();
    return page->property("viewModel").value<QObject*>();
}

// Where a cold or cached open's time went: the page made (its window created), the tasks in (the
// page no longer loading), the first frame with them painted.
struct OpenPhases {
    double made = 0;
    double loaded = 0;
    double painted = 0;
    int cards = 0;        // the board's cards made by that frame
    int cardObjects = 0;  // the objects of one card: itself, its items, handlers, layers and the like
    int cardItems = 0;    // of which items
};

int countCards(QQuickItem* item)
{
    if (!item)
        return 0;
    int n = item->objectName().startsWith(QLatin1String("boardCard_")) ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        n += countCards(child);
    return n;
}

// The first board card under `item`, if any.
QQuickItem* firstCard(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (item->objectName().startsWith(QLatin1String("boardCard_")))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* hit = firstCard(child))
            return hit;
    return nullptr;
}

int countItems(QQuickItem* item)
{
    int n = 1;
    for (QQuickItem* child : item->childItems())
        n += countItems(child);
    return n;
}

// Every object a card holds: its QObject children and its items' children (an item's visual
// children are not always its QObject children), each counted once.
int countObjects(QObject* root)
{
    QSet<QObject*> seen;
    QList<QObject*> todo{root};
    while (!todo.isEmpty()) {
        QObject* o = todo.takeLast();
        if (!o || seen.contains(o))
            continue;
        seen.insert(o);
        todo << o->children();
        if (auto* item = qobject_cast<QQuickItem*>(o))
            for (QQuickItem* child : item->childItems())
                todo << child;
    }
    return int(seen.size());
}

// Opens the page and waits for the first frame after its tasks are in.
std::unique_ptr<QQuickWindow> openPageWindow(QQmlEngine& engine, qreal width, double* ms, OpenPhases* phases = nullptr)
{
    QElapsedTimer t;
    t.start();
    auto window = createWindow(engine, kPageScene);
    window->setProperty("pageWidth", width);
    const double made = msSince(t);
    QObject* vm = viewModelOf(window.get());
    waitUntil([vm] { return !vm->property("loading").toBool(); }, 60000);
    const double loaded = msSince(t);
    waitFrame(window.get());
    if (ms)
        *ms = msSince(t);
    if (phases) {
        QQuickItem* card = firstCard(window->contentItem());
        *phases = {made,
                   loaded - made,
                   msSince(t) - loaded,
                   countCards(window->contentItem()),
                   card ? countObjects(card) : 0,
                   card ? countItems(card) : 0};
    }
    return window;
}

double openPage(QQmlEngine& engine, qreal width, double* filterMs, OpenPhases* phases = nullptr)
{
    double ms = 0;
    auto window = openPageWindow(engine, width, &ms, phases);
    if (filterMs) {
        QObject* vm = viewModelOf(window.get());
        QElapsedTimer f;
        f.start();
        QVariantMap state{
            {"statuses", QStringList{"PENDING", "BLOCKED"}}, {"dueDate", "upcoming"}, {"sort", "priority"}, {"ascending", true}};
        QMetaObject::invokeMethod(vm, "applyFilters", Q_ARG(QVariantMap, state));
        waitFrame(window.get());
        *filterMs = msSince(f);
    }
    return ms;
}

QVariantList bareRows(int n)
{
    QVariantList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows << QVariantMap{{"title", QStringLiteral("Bench task number %1").arg(i)}, {"status", QStringLiteral("PENDING")}};
    return rows;
}

double openBare(QQmlEngine& engine, int n)
{
    QElapsedTimer t;
    t.start();
    const QVariantList rows = bareRows(n);
    auto window = createWindow(engine, kBareScene);
    window->setProperty("rows", rows);
    waitFrame(window.get());
    return msSince(t);
}

// The bare board of `n` tasks, a fifth in each column, timed to its first frame.
double openBareBoard(QQmlEngine& engine, int n)
{
    QElapsedTimer t;
    t.start();
    QVariantList columns;
    for (int c = 0; c < 5; ++c) {
        QVariantList rows;
        rows.reserve(n / 5);
        for (int i = c; i < n; i += 5)
            rows << QVariantMap{{"title", QStringLiteral("Bench task number %1").arg(i)},
                                {"description", QStringLiteral("Something to do about item %1").arg(i)},
                                {"status", QString::fromLatin1(kStatuses[c])},
                                {"due", QStringLiteral("Due in %1 days").arg(i % 9)},
                                {"assignee", QStringLiteral("Unassigned")},
                                {"tag", QStringLiteral("t%1").arg(i % 11)}};
        columns << QVariant(rows);
    }
    auto window = createWindow(engine, kBareBoardScene);
    window->setProperty("columns", columns);
    waitFrame(window.get());
    return msSince(t);
}

// The same list asked through the HTTP client and parsed, nothing more: what any client pays
// before it has a row to show.
QCoro::Task<void> askBare(bool* done)
{
    try {
        RequestOptions options;
        options.maxResponseBytes = RequestOptions::kOffThreadMaxResponseBytes;
        auto call = DioClient::instance().get(QStringLiteral("/tasks"), options);
        const DioResponse r = co_await std::move(call);
        const ordered_json body = r.json();
        if (!body.contains("data") || !body["data"].is_array())
            std::fprintf(stderr, "tasks_bench: the bare request read no list\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tasks_bench: the bare request failed: %s\n", e.what());
    }
    *done = true;
}

double requestBare()
{
    QElapsedTimer t;
    t.start();
    bool done = false;
    auto task = askBare(&done);
    waitUntil([&] { return done; });
    return msSince(t);
}

// Scrolls `view` 400 px a step to its end; each step's time to its painted frame.
std::vector<double> scrollSteps(QQuickWindow* window, QQuickItem* view)
{
    std::vector<double> steps;
    if (!view)
        return steps;
    waitFrame(window);
    view->setProperty("contentY", view->property("originY").toReal());
    waitFrame(window);
    for (int k = 0; k < 400; ++k) {
        const qreal end = view->property("originY").toReal() + view->property("contentHeight").toReal() - view->height();
        const qreal y = view->property("contentY").toReal();
        if (y >= end - 1)
            break;
        QElapsedTimer t;
        t.start();
        view->setProperty("contentY", std::min(end, y + 400));
        waitFrame(window);
        steps.push_back(msSince(t));
    }
    return steps;
}

// The board's columns named for `column` (found once: the columns stay while tasks change).
QList<QQuickItem*> boardColumns(QQuickWindow* window, const QString& column)
{
    QList<QQuickItem*> columns;
    findItems(window->contentItem(), QStringLiteral("boardColumn_") + column, columns);
    return columns;
}

// Whether one of `columns` shows the card of `id` showing `status`. Only those columns are
// searched: a walk of the whole window on every frame costs more than the change measured.
bool cardShownIn(const QList<QQuickItem*>& columns, const QString& id, const QString& status)
{
    for (QQuickItem* c : columns) {
        QList<QQuickItem*> cards;
        findItems(c, QStringLiteral("boardCard_") + id, cards);
        for (QQuickItem* card : cards)
            if (card->isVisible() && card->property("task").toMap().value(QStringLiteral("status")).toString() == status)
                return true;
    }
    return false;
}

struct StatusChange {
    double fromAnswer = -1;
    double fromPress = -1;
    double serviceRead = -1;  // the answer to the service's word that the task changed
};

// On an open board: the status of "bench-9" (cancelled, among the first due) set to BLOCKED, so
// that its card lands at the top of the "Stuck" column.
StatusChange changeStatus(LocalServiceFixture& service, QQuickWindow* window)
{
    const QString id = QStringLiteral("bench-9");
    const QString path = QStringLiteral("/tasks/") + id + QStringLiteral("/status");
    service.script(QStringLiteral("api"), QStringLiteral("PUT"), path, 200,
                   {{"status", "success"}, {"data", benchTask(9, "BLOCKED")}}, 1);
    StatusChange out;
    QElapsedTimer t;
    double answeredAt = -1;
    // The manager tells a reply's end before the reply's own listeners hear of it: the moment the
    // answer is in, before the client reads it.
    auto c = QObject::connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, window,
                              [&](QNetworkReply* reply) {
                                  // The client sends every method as a custom verb.
                                  if (reply->url().path().endsWith(path))
                                      answeredAt = msSince(t);
                              });
    double toldAt = -1;
    auto told = QObject::connect(&EntityChanges::instance(), &EntityChanges::changed, window,
                                 [&](const QString&, const QString& changed) {
                                     if (changed == id && toldAt < 0)
                                         toldAt = msSince(t);
                                 });
    // The first painted frame after the answer that has the card in its new column, timed as the
    // frame is swapped, before the bench looks for the card.
    const QList<QQuickItem*> blocked = boardColumns(window, QStringLiteral("BLOCKED"));
    double shownAt = -1;
    auto painted = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const double at = msSince(t);
        if (answeredAt >= 0 && shownAt < 0 && cardShownIn(blocked, id, QStringLiteral("BLOCKED")))
            shownAt = at;
    });
    waitFrame(window);
    waitFrame(window);
    t.start();
    QMetaObject::invokeMethod(viewModelOf(window), "setStatus", Q_ARG(QString, id), Q_ARG(QString, QStringLiteral("BLOCKED")));
    waitUntil([&] { return shownAt >= 0; });
    QObject::disconnect(c);
    QObject::disconnect(told);
    QObject::disconnect(painted);
    if (shownAt >= 0) {
        out.fromPress = shownAt;
        out.fromAnswer = shownAt - answeredAt;
        if (toldAt >= 0)
            out.serviceRead = toldAt - answeredAt;
    }
    return out;
}

double bareStatusChange(QQuickWindow* window)
{
    waitFrame(window);
    QElapsedTimer t;
    t.start();
    QMetaObject::invokeMethod(window, "move", Q_ARG(QVariant, 3));
    waitFrame(window);
    return msSince(t);
}

// Pictures only: the theme's fades are let run out on the clock before each grab.
void settle(QQuickWindow* window, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    waitFrame(window);
}

void renderBoard(QQmlEngine& engine, const QString& dir)
{
    // 899: the list, whose cards share the board card's status pill and tag chips.
    for (const int width : {1600, 800, 899}) {
        // The page picks its board from a 900 px window; the narrow board is the same page in a
        // narrower window.
        auto window = openPageWindow(engine, width == 899 ? 899 : std::max(width, 900), nullptr);
        window->resize(width, 900);
        for (const bool dark : {false, true}) {
            AppTheme::instance().setModeOverride(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            settle(window.get(), 600);
            const QString path = QStringLiteral("%1/%2_%3_%4.png")
                                     .arg(dir, width == 899 ? QStringLiteral("list") : QStringLiteral("board"))
                                     .arg(width)
                                     .arg(dark ? "dark" : "light");
            window->grabWindow().save(path);
            std::printf("tasks_bench: saved %s\n", qPrintable(path));
        }
        AppTheme::instance().setModeOverride(QString());
    }
}

// Rows as the page hands them to its board cards, of every kind a board shows: with steps, overdue,
// without a date, done, with one to four tags.
QVariantList cardRows(int n)
{
    static const char* labels[] = {"Not started", "Working on it", "Stuck", "Done", "Cancelled"};
    QVariantList rows;
    for (int i = 0; i < n; ++i) {
        const int s = i % 5;
        QStringList tags;
        for (int k = 0; k <= i % 4; ++k)
            tags << QStringLiteral("t%1").arg((i + k) % 11);
        const bool dated = i % 4 != 0;
        rows << QVariantMap{{"id", QStringLiteral("bench-%1").arg(i)},
                            {"key", QStringLiteral("bench-%1").arg(i)},
                            {"title", QStringLiteral("Bench task number %1").arg(i)},
                            {"description", QStringLiteral("Something to do about item %1").arg(i)},
                            {"statusKey", QString::fromLatin1(kStatuses[s])},
                            {"statusChoice", QString::fromLatin1(kStatuses[s])},
                            {"statusLabel", QString::fromLatin1(labels[s])},
                            {"dueText", dated ? QStringLiteral("%1 Feb").arg(1 + i % 27) : QString()},
                            {"overdue", dated && i % 3 == 0},
                            {"assigned", i % 2 == 0},
                            {"assigneeName", i % 2 == 0 ? QStringLiteral("Ana Lima") : QString()},
                            {"tags", tags},
                            {"childCount", i % 7 == 0 ? 2 : 0},
                            {"percent", i % 7 == 0 ? 50 : 0}};
    }
    return rows;
}

// 24 cards made and painted, board cards or the bare board's; `objects` gets one card's objects.
// `made` gets the time to the cards made, before their layout and paint.
double openCards(QQmlEngine& engine, const QVariantList& rows, bool bare, int* objects = nullptr, double* made = nullptr)
{
    QElapsedTimer t;
    t.start();
    auto window = createWindow(engine, kCardsScene);
    window->setProperty("bare", bare);
    window->setProperty("rows", rows);
    if (made)
        *made = msSince(t);
    waitFrame(window.get());
    const double ms = msSince(t);
    if (objects) {
        QQuickItem* card = firstCard(window->contentItem());
        *objects = card ? countObjects(card) : 0;
    }
    return ms;
}

void printScroll(const char* what, const std::vector<double>& v)
{
    std::printf("  %s: median %.1f ms, p99 %.1f ms, longest %.1f ms (%zu steps)\n", what, percentile(v, 0.5), percentile(v, 0.99),
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()), v.size());
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QList<int> sizes{2000, 5000};
    if (argc > 2) {
        sizes.clear();
        for (const QString& n : QString::fromLocal8Bit(argv[2]).split(QLatin1Char(',')))
            sizes << n.toInt();
    }
    const QStringList parts = argc > 3 ? QString::fromLocal8Bit(argv[3]).split(QLatin1Char(','))
                                       : QStringList{QStringLiteral("open"), QStringLiteral("scroll"), QStringLiteral("status"),
                                                     QStringLiteral("cache")};
    bench::prepareServiceRun();
    TestEnv env;
    LocalServiceFixture service;
    if (!bench::serviceStarted(service))
        return 1;
    env.secureStore->values.insert(QStringLiteral("access_token"),
                                   service.issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara")));
    env.secureStore->values.insert(QStringLiteral("token_expires_at"),
                                   QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    QCoro::waitFor(DioClient::instance().init());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    std::vector<QString> ratios;
    std::vector<QString> goals;
    if (parts.contains(QStringLiteral("cards"))) {
        const QVariantList rows = cardRows(24);
        std::vector<double> cards, bare, cardsMade, bareMade;
        int objects = 0;
        openCards(engine, rows, false);  // the card's type compiled and its icons drawn once
        for (int r = 0; r < runs * 4; ++r) {
            double made = 0;
            cards.push_back(openCards(engine, rows, false, &objects, &made));
            cardsMade.push_back(made);
            bare.push_back(openCards(engine, rows, true, nullptr, &made));
            bareMade.push_back(made);
        }
        std::printf("tasks_bench: 24 board cards made and painted %.2f ms (%.3f ms a card; made %.2f ms, laid out and "
                    "painted %.2f ms), 24 bare cards %.2f ms (made %.2f ms) (medians of %d); one card is %d objects\n",
                    median(cards), median(cards) / 24, median(cardsMade), median(cards) - median(cardsMade), median(bare),
                    median(bareMade), runs * 4, objects);
        ratios.push_back(QString::asprintf("24 board cards: %.2fx 24 bare cards", median(cards) / std::max(0.001, median(bare))));
    }
    for (const int n : sizes) {
        const ordered_json body = tasksBody(n);
        if (parts.contains(QStringLiteral("render"))) {
            QCoro::waitFor(DataCache::clearAll());
            service.script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, body, 0);
            renderBoard(engine, argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("."));
            service.clearScripts();
        }
        if (parts.contains(QStringLiteral("cache"))) {
            const ordered_json& rows = body["data"];
            DataCache::JsonFetcher fetch = [&rows]() -> QCoro::Task<ordered_json> { co_return ordered_json(rows); };
            std::vector<double> through, alone, after;
            for (int r = 0; r < runs * 3; ++r) {
                QElapsedTimer t;
                t.start();
                const ordered_json fetched = apptest::waitForOrThrow(fetch());
                alone.push_back(msSince(t));
                t.restart();
                const ordered_json handed = apptest::waitForOrThrow(
                    DataCache::getOrFetchJson(300, fetch, QStringLiteral("bench_tasks"), true));
                through.push_back(msSince(t));
                // What is left of the store for the window's thread: its landing, once made.
                QThreadPool::globalInstance()->waitForDone();
                t.restart();
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                after.push_back(msSince(t));
            }
            std::printf("tasks_bench: %d tasks through the data cache: to the caller %.2f ms, then %.2f ms on the window's "
                        "thread; the fetcher alone %.2f ms (medians of %d)\n",
                        n, median(through), median(after), median(alone), runs * 3);
            ratios.push_back(QString::asprintf("%d through the data cache, to the caller: %.2fx the fetcher alone", n,
                                               median(through) / std::max(0.001, median(alone))));
            QCoro::waitFor(DataCache::clearAll());
        }
        for (const bool board : {false, true}) {
            // "board" opens the board alone.
            if (!parts.contains(QStringLiteral("open")) && !(board && parts.contains(QStringLiteral("board"))))
                continue;
            std::vector<double> cold, cached, filter, bare, floor, made, loaded, painted, cards, bareBoard;
            int cardObjects = 0, cardItems = 0;
            for (int r = 0; r < runs; ++r) {
                QCoro::waitFor(DataCache::clearAll());
                service.script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, body, 0);
                OpenPhases phases;
                cold.push_back(openPage(engine, board ? 1200 : 899, nullptr, &phases));
                made.push_back(phases.made);
                loaded.push_back(phases.loaded);
                painted.push_back(phases.painted);
                cards.push_back(phases.cards);
                cardObjects = phases.cardObjects;
                cardItems = phases.cardItems;
                bare.push_back(openBare(engine, n));
                floor.push_back(requestBare() + bare.back());
                if (board)
                    bareBoard.push_back(openBareBoard(engine, n));
                double f = 0;
                cached.push_back(openPage(engine, board ? 1200 : 899, &f));
                filter.push_back(f);
                service.clearScripts();
            }
            const char* view = board ? "board" : "list";
            std::printf("tasks_bench: %d tasks, %s: cold %.1f ms, cached %.1f ms, filter change %.1f ms; bare list %.1f ms, "
                        "bare request and bare list %.1f ms (medians of %d)\n",
                        n, view, median(cold), median(cached), median(filter), median(bare), median(floor), runs);
            std::printf("tasks_bench: %d tasks, %s, the cold open's parts: the page made %.1f ms, its tasks in %.1f ms, "
                        "their first frame %.1f ms (medians); %.0f cards made\n",
                        n, view, median(made), median(loaded), median(painted), median(cards));
            if (board)
                std::printf("tasks_bench: %d tasks, board: one card is %d objects, %d of them items\n", n, cardObjects,
                            cardItems);
            if (board)
                std::printf("tasks_bench: %d tasks, a bare board (five columns of plain cards from memory, the card's texts "
                            "each a plain text): %.1f ms, %.2fx the bare list (medians)\n",
                            n, median(bareBoard), median(bareBoard) / std::max(0.001, median(bare)));
            ratios.push_back(QString::asprintf("%d %s: cold %.2fx, cached %.2fx (cold to the bare request and list %.2fx)", n,
                                               view, median(cold) / std::max(0.001, median(bare)),
                                               median(cached) / std::max(0.001, median(bare)),
                                               median(cold) / std::max(0.001, median(floor))));
            if (board)
                ratios.push_back(QString::asprintf("%d board: cold %.2fx the bare board, which is %.2fx the bare list", n,
                                                   median(cold) / std::max(0.001, median(bareBoard)),
                                                   median(bareBoard) / std::max(0.001, median(bare))));
            if (n == 5000)
                goals.push_back(QString::asprintf("filter change at 5,000 tasks, %s: %.1f ms (goal under 50 ms: %s)", view,
                                                  median(filter), median(filter) < 50 ? "met" : "missed"));
        }

        // A board column scrolled, and one status change on the board.
        if (!parts.contains(QStringLiteral("scroll")) && !parts.contains(QStringLiteral("status")))
            continue;
        std::vector<double> scroll, bareScroll, fromAnswer, fromPress, serviceRead, bareMove;
        const QVariantList rows = bareRows(n / 5);
        for (int r = 0; r < runs; ++r) {
            QCoro::waitFor(DataCache::clearAll());
            service.script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/tasks"), 200, body, 0);
            if (parts.contains(QStringLiteral("scroll"))) {
                auto window = openPageWindow(engine, 1200, nullptr);
                QQuickItem* column = findItem(window->contentItem(), QStringLiteral("boardColumn_PENDING"));
                const auto steps = scrollSteps(window.get(), findListView(column));
                scroll.insert(scroll.end(), steps.begin(), steps.end());
            }
            {
                auto window = createWindow(engine, kBareColumnsScene);
                window->setProperty("rows", rows);
                QMetaObject::invokeMethod(window.get(), "fill");
                const auto steps = scrollSteps(window.get(), findItem(window->contentItem(), QStringLiteral("bareColumn")));
                bareScroll.insert(bareScroll.end(), steps.begin(), steps.end());
                bareMove.push_back(bareStatusChange(window.get()));
            }
            if (parts.contains(QStringLiteral("status"))) {
                auto window = openPageWindow(engine, 1200, nullptr);
                const StatusChange change = changeStatus(service, window.get());
                if (change.fromAnswer >= 0) {
                    fromAnswer.push_back(change.fromAnswer);
                    fromPress.push_back(change.fromPress);
                    if (change.serviceRead >= 0)
                        serviceRead.push_back(change.serviceRead);
                } else {
                    std::fprintf(stderr, "tasks_bench: the changed card never showed in its new column\n");
                }
            }
            service.clearScripts();
        }
        std::printf("tasks_bench: %d tasks, board column of %d cards scrolled 400 px a step (%d runs):\n", n, n / 5, runs);
        printScroll("board column", scroll);
        printScroll("bare column", bareScroll);
        std::printf("tasks_bench: %d tasks, one status change on the board: answer to frame %.1f ms (of which the service's "
                    "reading of the answer %.1f ms), press to frame %.1f ms; bare row moved %.1f ms (medians of %zu)\n",
                    n, median(fromAnswer), serviceRead.empty() ? -1.0 : median(serviceRead), median(fromPress), median(bareMove),
                    fromAnswer.size());
        ratios.push_back(QString::asprintf("%d board column scroll: median %.2fx, p99 %.2fx", n,
                                           percentile(scroll, 0.5) / std::max(0.001, percentile(bareScroll, 0.5)),
                                           percentile(scroll, 0.99) / std::max(0.001, percentile(bareScroll, 0.99))));
        ratios.push_back(QString::asprintf("%d status change, answer to frame: %.2fx", n,
                                           median(fromAnswer) / std::max(0.001, median(bareMove))));
        if (n == 5000)
            goals.push_back(QString::asprintf("status change at 5,000 tasks, answer to frame: %.1f ms (goal under 16 ms: %s)",
                                              median(fromAnswer),
                                              !fromAnswer.empty() && median(fromAnswer) < 16 ? "met" : "missed"));
    }
    for (const auto& g : goals)
        std::printf("tasks_bench goal: %s\n", qPrintable(g));
    for (const auto& r : ratios)
        std::printf("tasks_bench ratio to the bare reference: %s\n", qPrintable(r));
    return 0;
}

// The team page scrolled to its end through a team of 200 members in the local service, which
// answers 20 a page: the page asks for the next page once the end of its list comes within 200 px,
// and the walk moves the list `step` px a frame until all 200 cards are in and the end is shown.
// The walk starts once the first page is shown (the page asks for the second at once: the first
// does not fill the window). Reported: every frame's cost (from the step, or from a page's answer
// when that came first, to the painted frame; frames an animation, the spinner's or the scroll
// bar's, drew with nothing else to do are left out), as median, 99th percentile and longest; the
// frames in which a page's cards came in, one by one; and the longest stretch the main thread was
// busy. Against a bare reference in the same run, alternating: a GridView of two columns over a
// ListModel to which the same rows are appended 20 at a time when its end comes within 200 px (a
// GridView of Qt 6.4 makes each cell anew as it comes into view; these cells are two plain texts).
// Goal: no frame over 32 ms. Prints figures and the ratios last; never fails on them.
// Arguments: runs (3), step in px (200).
#include "bench_figures.h"
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "main/sliced_incubation.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::percentile;

constexpr int kSpinLimitMs = 30000;
void spinUntil(const std::function<bool()>& done, int limitMs = kSpinLimitMs) { bench::spinUntil(done, limitMs); }

constexpr int kMembers = 200;
constexpr int kPage = 20;
const char* kOwner = "usr-mendara-owner";

const std::string kPageScene = bench::pageScene("App.Views.Office", "TeamPage");

// Two columns of 80 px cards 20 px apart, as the page lays them out at this width, with the same
// name and e-mail and nothing else.
const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property alias grid: grid
    property alias members: members
    function addPage(rows) { for (const r of rows) members.append(r) }
    ListModel { id: members }
    GridView {
        id: grid
        anchors.fill: parent
        leftMargin: 16; rightMargin: 16; topMargin: 16; bottomMargin: 16
        clip: true
        cellWidth: Math.floor((width - 32) / 2); cellHeight: 100
        model: members
        delegate: Rectangle {
            required property string name
            required property string email
            width: GridView.view.cellWidth - 10; height: 80; radius: 12; color: "#f4efe9"
            Text { x: 76; y: 16; text: name; font.pixelSize: 15; textFormat: Text.PlainText }
            Text { x: 76; y: 40; text: email; font.pixelSize: 12; textFormat: Text.PlainText }
        }
    }
})";

const char* kRoles[] = {"MEMBER", "ADMIN", "MEMBER", "VIEWER"};

QString nameOf(int i) { return bench::personName(i); }
QString emailOf(int i) { return QStringLiteral("member%1@example.org").arg(i); }

double longest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The window's frame after what changed, then a quiet moment (the window draws only when its scene
// changed, so no further frame is waited for).
void settle(QQuickWindow* window)
{
    waitFrame(window);
    spinUntil([] { return false; }, 300);
}

// The page's scrolling view: its member list, or in the page as it was the Flickable around its Grid.
QQuickItem* findScroller(QQuickItem* root)
{
    if (!root)
        return nullptr;
    if (root->inherits("QQuickFlickable") &&
        (root->objectName() == QLatin1String("memberGrid") || root->objectName() == QLatin1String("teamList")))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* hit = findScroller(child))
            return hit;
    return nullptr;
}

struct Walk {
    std::vector<double> frames;      // every frame's cost
    std::vector<double> pageFrames;  // the frames in which a page's rows came in, in order
    double gapMs = 0;                // the longest stretch without a turn of the event loop
    double seconds = 0;
    int rows = 0;
    bool reachedEnd = false;
};

// Moves `view` down `step` px a frame to its end until `want` rows are in. `rows` counts them;
// `answeredAt` (ms on the walk's clock, negative when none) is set by the caller's hook when a page's
// answer is in; `nearEnd` runs before each step (the bare reference appends its next page there).
Walk walkDown(QQuickWindow* window, QQuickItem* view, qreal step, int want, const std::function<int()>& rows,
              const std::function<void(const QElapsedTimer&, double*)>& hookAnswers, const std::function<void()>& nearEnd)
{
    Walk w;
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e6; };
    double answeredAt = -1;
    hookAnswers(clock, &answeredAt);
    // A frame's cost runs from the first thing since the last frame that asked for work: the step,
    // or a page's answer (taken from the last frame on when it came before it); a frame in which
    // rows came in without either runs from the last frame. A frame the spinner's animation drew
    // with nothing else to do is left out.
    double steppedAt = -1;
    double lastSwap = now();
    int rowsAtLastFrame = rows();
    auto swaps = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const double t = now();
        const int n = rows();
        double from = steppedAt;
        if (answeredAt >= 0) {
            const double answer = std::max(answeredAt, lastSwap);
            from = from < 0 ? answer : std::min(from, answer);
        }
        if (n != rowsAtLastFrame && from < 0)
            from = lastSwap;
        if (from >= 0) {
            w.frames.push_back(t - from);
            if (n != rowsAtLastFrame)
                w.pageFrames.push_back(t - from);
        }
        rowsAtLastFrame = n;
        steppedAt = -1;
        answeredAt = -1;
        lastSwap = t;
    });
    double lastBeat = now();
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double t = now();
        w.gapMs = std::max(w.gapMs, t - lastBeat);
        lastBeat = t;
    });
    heartbeat.start();
    const auto endY = [&] {
        return view->property("originY").toReal() + view->property("contentHeight").toReal() +
               view->property("bottomMargin").toReal() - view->height();
    };
    while (clock.elapsed() < 300000) {
        nearEnd();
        const qreal y = view->property("contentY").toReal();
        const qreal end = endY();
        if (y < end - 0.5) {
            steppedAt = now();
            view->setProperty("contentY", std::min(end, y + step));
            waitFrame(window);
        } else if (rows() < want) {
            // At the end with the next page on its way: the frames that come are its.
            const int before = rows();
            spinUntil([&] { return rows() != before; }, 20000);
            if (rows() == before)
                break;  // no page came
            waitFrame(window);
        } else {
            break;
        }
        // The delegates the view gave back are deleted later, which only an event loop does: the
        // bench's loop runs them here as the app's would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    heartbeat.stop();
    QObject::disconnect(swaps);
    w.seconds = double(clock.nsecsElapsed()) / 1e9;
    w.rows = rows();
    w.reachedEnd = w.rows >= want && view->property("contentY").toReal() >= endY() - 0.5;
    return w;
}

Walk walkPage(QQmlEngine& engine, qreal step)
{
    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    QObject* team = page->property("viewModel").value<QObject*>();
    QObject* list = team->property("list").value<QObject*>();
    const auto rows = [list] { return list->property("count").toInt(); };
    spinUntil([&] { return rows() > 0 && !team->property("loading").toBool(); });
    settle(window.get());
    QQuickItem* view = findScroller(window->contentItem());
    if (!view) {
        std::fprintf(stderr, "team_bench: the member list was not found\n");
        std::exit(1);
    }
    QMetaObject::Connection answers;
    Walk w = walkDown(
        window.get(), view, step, kMembers, rows,
        [&](const QElapsedTimer& clock, double* answeredAt) {
            // The manager tells a reply's end before the client reads it: the moment the page is in.
            answers = QObject::connect(&DioClient::instance().network(), &QNetworkAccessManager::finished, window.get(),
                                       [&clock, answeredAt](QNetworkReply* reply) {
                                           if (reply->url().path().endsWith(QLatin1String("/teams/members")))
                                               *answeredAt = double(clock.nsecsElapsed()) / 1e6;
                                       });
        },
        [] {});
    QObject::disconnect(answers);
    return w;
}

Walk walkBare(QQmlEngine& engine, qreal step, const QVariantList& all)
{
    auto window = createWindow(engine, kBareScene);
    auto* view = window->property("grid").value<QQuickItem*>();
    QObject* members = window->property("members").value<QObject*>();
    const auto rows = [members] { return members->property("count").toInt(); };
    const auto addPage = [&] {
        const int from = rows();
        QMetaObject::invokeMethod(window.get(), "addPage", Q_ARG(QVariant, QVariant(all.mid(from, kPage))));
    };
    addPage();
    settle(window.get());
    double* answered = nullptr;
    const QElapsedTimer* walkClock = nullptr;
    bool asked = false;
    Walk w = walkDown(
        window.get(), view, step, kMembers, rows,
        [&](const QElapsedTimer& clock, double* answeredAt) {
            walkClock = &clock;
            answered = answeredAt;
        },
        [&] {
            // The next page "arrives" on the next turn of the event loop once the end is within 200 px.
            const qreal end = view->property("originY").toReal() + view->property("contentHeight").toReal() - view->height();
            if (asked || rows() >= kMembers || view->property("contentY").toReal() < end - 200)
                return;
            asked = true;
            QTimer::singleShot(0, window.get(), [&] {
                *answered = double(walkClock->nsecsElapsed()) / 1e6;
                addPage();
                asked = false;
            });
        });
    return w;
}

void printWalk(const char* name, const Walk& w)
{
    std::printf("  %-5s %5.2f s, %3d rows%s, %4zu frames: median %6.2f ms, p99 %6.2f ms, longest %6.2f ms; longest main-thread "
                "gap %6.2f ms\n",
                name, w.seconds, w.rows, w.reachedEnd ? "" : " (end not reached)", w.frames.size(), percentile(w.frames, 0.5),
                percentile(w.frames, 0.99), longest(w.frames), w.gapMs);
    std::printf("  %-5s the %zu frames with a page coming in:", "", w.pageFrames.size());
    for (double f : w.pageFrames)
        std::printf(" %.1f", f);
    std::printf(" ms\n");
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 3, 200);
    if (!setup.started())
        return 1;
    const qreal step = setup.count;
    // The owner's team filled up to 200 with members who have no account of their own (their name
    // and address on the membership), joined after the seeded ones, so they come last.
    int seeded = 0;
    for (const auto& m : setup.service.records(QStringLiteral("team_memberships"), QStringLiteral("mendara")))
        seeded += m.value("leaderId", "") == kOwner && m.value("status", "ACTIVE") != "REMOVED";
    QVariantList all;
    for (int i = 0; i < kMembers - seeded; ++i) {
        char joined[40];
        std::snprintf(joined, sizeof joined, "2026-10-%02dT%02d:%02d:00.000Z", 1 + i / 240, (i / 60) % 4 + 8, i % 60);
        setup.service.insertRecord(QStringLiteral("team_memberships"),
                                   {{"id", "tm-bench-" + std::to_string(i)},
                                    {"leaderId", kOwner},
                                    {"memberUserId", "usr-bench-" + std::to_string(i)},
                                    {"memberName", nameOf(i).toStdString()},
                                    {"memberEmail", emailOf(i).toStdString()},
                                    {"role", kRoles[i % 4]},
                                    {"isPrimary", i % 25 == 0},
                                    {"status", i % 9 == 0 ? "INVITED" : "ACTIVE"},
                                    {"joinedAt", joined},
                                    {"permissions", {{"task_view", true}}}},
                                   QStringLiteral("mendara"));
    }
    const QString token = setup.service.issueToken(QString::fromLatin1(kOwner), QStringLiteral("mendara"));
    // The bare grid's rows: the same members, in the order the service pages them.
    const auto answer = setup.service.request(MicroserviceHost::api, "GET",
                                              QStringLiteral("/teams/members?page=1&limit=%1").arg(kMembers), nullptr,
                                              {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
    if (answer.json.is_object() && answer.json.contains("data") && answer.json["data"].contains("items"))
        for (const auto& m : answer.json["data"]["items"])
            all << QVariantMap{{"name", QString::fromStdString(m.value("name", std::string()))},
                               {"email", QString::fromStdString(m.value("email", std::string()))}};
    if (all.size() != kMembers) {
        std::fprintf(stderr, "team_bench: the service lists %d members, not %d\n", int(all.size()), kMembers);
        return 1;
    }
    setup.env.secureStore->values.insert(QStringLiteral("access_token"), token);
    setup.env.secureStore->values.insert(QStringLiteral("token_expires_at"),
                                         QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    QCoro::waitFor(DioClient::instance().init());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // As in the app: objects the views ask to be made asynchronously are made between frames, a
    // short slice at a time.
    SlicedIncubationController incubation;
    engine.setIncubationController(&incubation);

    // One walk of each first, unmeasured: the engine compiles the page's components there.
    walkPage(engine, step);
    walkBare(engine, step, all);
    Walk page, bare;
    const auto add = [](Walk& into, const Walk& w) {
        into.frames.insert(into.frames.end(), w.frames.begin(), w.frames.end());
        into.pageFrames.insert(into.pageFrames.end(), w.pageFrames.begin(), w.pageFrames.end());
        into.gapMs = std::max(into.gapMs, w.gapMs);
    };
    std::printf("team_bench: %d members, %d a page, the list moved %.0f px a frame to its end (%d runs)\n", kMembers, kPage, step,
                setup.runs);
    for (int r = 0; r < setup.runs; ++r) {
        // Alternating which goes first.
        Walk p, b;
        if (r % 2 == 0) {
            p = walkPage(engine, step);
            b = walkBare(engine, step, all);
        } else {
            b = walkBare(engine, step, all);
            p = walkPage(engine, step);
        }
        printWalk("page", p);
        printWalk("bare", b);
        add(page, p);
        add(bare, b);
    }
    std::printf("team_bench: all runs, page: frames median %.2f ms, p99 %.2f ms, longest %.2f ms; page frames median %.2f ms, "
                "longest %.2f ms; gap %.2f ms\n",
                percentile(page.frames, 0.5), percentile(page.frames, 0.99), longest(page.frames),
                percentile(page.pageFrames, 0.5), longest(page.pageFrames), page.gapMs);
    std::printf("team_bench: all runs, bare: frames median %.2f ms, p99 %.2f ms, longest %.2f ms; page frames median %.2f ms, "
                "longest %.2f ms; gap %.2f ms\n",
                percentile(bare.frames, 0.5), percentile(bare.frames, 0.99), longest(bare.frames),
                percentile(bare.pageFrames, 0.5), longest(bare.pageFrames), bare.gapMs);
    std::printf("team_bench goal: no frame over 32 ms: longest %.2f ms (%s)\n", longest(page.frames),
                longest(page.frames) <= 32 ? "met" : "missed");
    std::printf("team_bench ratio to the bare grid: frame median %.2fx, p99 %.2fx, longest %.2fx, page frame longest %.2fx\n",
                percentile(page.frames, 0.5) / std::max(0.001, percentile(bare.frames, 0.5)),
                percentile(page.frames, 0.99) / std::max(0.001, percentile(bare.frames, 0.99)),
                longest(page.frames) / std::max(0.001, longest(bare.frames)),
                longest(page.pageFrames) / std::max(0.001, longest(bare.pageFrames)));
    return 0;
}

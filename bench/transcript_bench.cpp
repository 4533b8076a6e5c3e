// Figures of the conversation page's transcript, each against a bare reference measured in the
// same run, the two alternating:
//   token to paint: an answer of many tokens (50,000 unless told) arriving one a millisecond, from
//   the moment a token reaches the chat service to the frame that paints it (median and 99th
//   percentile), and the longest main-thread stall, through the real transcript (Markdown blocks,
//   one update a frame) against a plain Text that appends every token;
//   open: the local service's seeded 10,000-message conversation from the chat view's start to the
//   first frame that shows its rows, with the process's memory before and after, and after paging
//   back through older pages; against a bare GET of the same page shown as plain rows.
//   memory: two long answers (50,000 and 40,000 tokens by default, about 0.8 MB of text) streamed
//   into one transcript as fast as its frames take them, with the process's resident memory and
//   the heap in use before, after each answer and once the answers' rows have left the view
//   (`transcript_bench memory [first] [second]` runs only this).
//   huge: four oversized answers shown in the real transcript, one after another: a conversation
//   opened whose answer is 1 MB of ordinary Markdown, one answer event of 10 MB streamed in network
//   sized chunks, a message that is a single 10 MB word, and a 1 MB code block; for each the
//   longest main-thread gap and the frame times (median, 99th percentile, longest) while it is
//   shown, then while the list scrolls through it to its end (`transcript_bench huge [markdown|stream|word|code]` runs
//   only this, or one of its cases).
//   walk: the reader scrolls the seeded 10,000-message conversation from its newest message back
//   to its first by moving the real transcript view up a step every frame (400 px unless told),
//   the view paging back as it goes: the whole walk's time, the frame times (median, 99th
//   percentile, longest), the longest main-thread gap, and the resident memory at the top; against
//   the same walk through a plain list that holds all 10,000 messages as plain text rows, walked
//   first so that its figure is not raised by the transcript's heap
//   (`transcript_bench walk [step]` runs only this).
// Prints figures; never fails on them.
#include "bench_memory.h"
#include "bench_service.h"
#include "bench_views.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "main/frame_start.h"
#include "services/chat_service.h"
#include "services/dio_client.h"
#include "scene_window.h"
#include "test_env.h"
#include "view_models/chat/chat_view_model.h"
#include "view_models/chat/markdown_block_model.h"
#include "visual_tree.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
const char* kTranscriptScene = R"(
import QtQuick
import App.Core
import App.Views.Chat
Window {
    width: 1000; height: 800; visible: true
    property alias vm: model
    property alias view: transcript
    ChatViewModel { id: model; conversationId: ""; refreshIntervalMs: 3600000 }
    ChatTranscriptView { id: transcript; anchors.fill: parent; view: model }
})";

// The transcript with something that moves in every frame, as a busy indicator does: a window with
// nothing to change paints no frame, so without it a quiet stretch (an event still being read)
// would count as one long frame.
const char* kHugeScene = R"(
import QtQuick
import App.Core
import App.Views.Chat
Window {
    width: 1000; height: 800; visible: true
    property alias vm: model
    property alias view: transcript
    ChatViewModel { id: model; conversationId: ""; refreshIntervalMs: 3600000 }
    ChatTranscriptView { id: transcript; anchors.fill: parent; view: model }
    Rectangle {
        width: 12; height: 12; color: "gray"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
})";

// The least a plain-text renderer does on the same stream: finished paragraphs stay laid out, only
// the one being written grows, and the view follows the end.
const char* kBareStreamScene = R"(
import QtQuick
Window {
    width: 1000; height: 800; visible: true
    property alias text: answer.text
    function finishParagraph(t) { done.append({ t: t }) }
    ListModel { id: done }
    Flickable {
        anchors.fill: parent; contentHeight: column.height; clip: true
        contentY: Math.max(0, contentHeight - height)
        Column {
            id: column; width: parent.width - 32; x: 16; spacing: 10
            Repeater {
                model: done
                delegate: Text { required property string t; width: column.width; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: t }
            }
            Text { id: answer; width: column.width; wrapMode: Text.Wrap; textFormat: Text.PlainText }
        }
    }
})";

const char* kBareListScene = R"(
import QtQuick
Window {
    width: 1000; height: 800; visible: true
    property var rows: []
    property alias list: list
    ListView {
        id: list
        anchors.fill: parent; model: rows
        delegate: Text { width: ListView.view.width; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: modelData; padding: 12 }
    }
})";

// The heap the allocator hands out now, in KiB (-1 where it cannot tell).
long heapInUseKb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

// The heap the allocator holds free (not handed back to the system), in KiB.
long heapFreeHeldKb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return long(info.fordblks / 1024);
#else
    return -1;
#endif
}

// How many items under `item` are (or derive from) `className`: the text items an answer's blocks
// hold alive.
int countItems(QQuickItem* item, const char* className)
{
    if (!item)
        return 0;
    int n = item->inherits(className) ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        n += countItems(child, className);
    return n;
}

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// Token i of a long answer: words, a paragraph break every 60 tokens, a code block now and then,
// so the answer is many blocks as real answers are.
QString tokenText(int i)
{
    if (i % 600 == 599)
        return QStringLiteral("\n\n```python\ndef step(n):\n    return n + 1\n```\n\n");
    if (i % 60 == 59)
        return QStringLiteral("end.\n\n");
    return QStringLiteral("word%1 ").arg(i % 97);
}

QByteArray tokenLine(int i)
{
    const QByteArray text = tokenText(i).toUtf8().replace("\\", "\\\\").replace("\n", "\\n").replace("\"", "\\\"");
    return "data: {\"text\":\"" + text + "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n";
}

struct StreamFigures {
    double medianMs = 0, p99Ms = 0, stallMs = 0, seconds = 0;
    // Where the median goes: arrival to the scene taking the token in, from there to its paint, and
    // the frames' own time from the start of their synchronisation to their swap.
    double toSceneMs = 0, toPaintMs = 0, frameMs = 0;
};

// The arrival times of one run: delivered tokens wait for the scene to take them in, then for the
// frame that paints them.
struct StreamRun {
    std::vector<double> arrivals;                    // delivered, not yet in the scene
    std::vector<std::pair<double, double>> readied;  // in the scene (arrival, taken in), waiting for a frame
    std::vector<double> latencies, toScene, toPaint, frames;
    double frameStart = -1;
    QElapsedTimer clock;
    double now() const { return double(clock.nsecsElapsed()) / 1e6; }
    void ready()
    {
        const double t = now();
        for (double a : arrivals) {
            readied.emplace_back(a, t);
            toScene.push_back(t - a);
        }
        arrivals.clear();
    }
    void painted()
    {
        const double t = now();
        for (const auto& [a, in] : readied) {
            latencies.push_back(t - a);
            toPaint.push_back(t - in);
        }
        readied.clear();
        if (frameStart >= 0)
            frames.push_back(t - frameStart);
        frameStart = -1;
    }
};

// Feeds `tokens` tokens, one a millisecond. `deliver(i, run)` hands token i over; it, or a later
// update of the scene, calls run.ready() once the tokens delivered so far are in the scene.
StreamFigures runStream(QQuickWindow* window, int tokens, const std::function<void(int, StreamRun&)>& deliver)
{
    StreamRun run;
    run.clock.start();
    auto frames = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { run.painted(); });
    auto syncs = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window, [&] { run.frameStart = run.now(); }, Qt::DirectConnection);
    double lastBeat = run.now(), stall = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double t = run.now();
        stall = std::max(stall, t - lastBeat);
        lastBeat = t;
    });
    int next = 0;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    feeder.setInterval(1);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        // Tokens due by now arrive together, as they would off a socket after a busy moment.
        const int due = std::min(tokens, int(run.now()) + 1);
        while (next < due) {
            run.arrivals.push_back(run.now());
            deliver(next, run);
            ++next;
        }
        if (next >= tokens)
            feeder.stop();
    });
    heartbeat.start();
    feeder.start();
    QElapsedTimer wall;
    wall.start();
    while ((next < tokens || !run.arrivals.empty() || !run.readied.empty()) && wall.elapsed() < 900000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!run.readied.empty())
            window->requestUpdate();
    }
    heartbeat.stop();
    QObject::disconnect(frames);
    QObject::disconnect(syncs);
    StreamFigures f;
    f.toSceneMs = quantile(run.toScene, 0.5);
    f.toPaintMs = quantile(run.toPaint, 0.5);
    f.frameMs = quantile(run.frames, 0.5);
    f.medianMs = quantile(run.latencies, 0.5);
    f.p99Ms = quantile(run.latencies, 0.99);
    f.stallMs = stall;
    f.seconds = double(wall.elapsed()) / 1000.0;
    return f;
}

StreamFigures streamThroughTranscript(QQmlEngine& engine, int tokens)
{
    auto window = createWindow(engine, kTranscriptScene);
    // As in the app, the window's frames pace the streamed answer.
    FrameStart::pace(window.get());
    waitFrame(window.get());
    auto* vm = window->property("vm").value<ChatViewModel*>();
    vm->start();
    ChatService* chat = vm->chat();
    chat->beginStreamForTesting();
    waitFrame(window.get());
    // The answer's block model comes with the placeholder's row; each of its updates brings the
    // tokens given so far into the scene.
    MarkdownBlockModel* blocks = nullptr;
    QMetaObject::Connection applied;
    const StreamFigures figures = runStream(window.get(), tokens, [&](int i, StreamRun& run) {
        chat->processStreamBytes(tokenLine(i));
        if (blocks)
            return;
        blocks = apptest::findInVisualTree<MarkdownBlockModel>(window->contentItem(),
                                                               [](MarkdownBlockModel* m) { return m->streaming(); });
        if (blocks) {
            applied = QObject::connect(blocks, &MarkdownBlockModel::applied, [&run] { run.ready(); });
        } else if (i >= 500) {
            // Without the answer's blocks no token is ever seen as painted: stop instead of waiting.
            std::fprintf(stderr, "the streaming answer's blocks were not found\n");
            std::exit(1);
        }
    });
    QObject::disconnect(applied);
    chat->processStreamBytes("data: [DONE]\n");
    FrameStart::stop(window.get());
    return figures;
}

StreamFigures streamThroughBareText(QQmlEngine& engine, int tokens)
{
    auto window = createWindow(engine, kBareStreamScene);
    waitFrame(window.get());
    QString text;
    return runStream(window.get(), tokens, [&](int i, StreamRun& run) {
        text += tokenText(i);
        // Every finished paragraph moves out of the growing text.
        for (qsizetype end = text.indexOf(QLatin1String("\n\n")); end >= 0; end = text.indexOf(QLatin1String("\n\n"))) {
            if (end > 0)
                QMetaObject::invokeMethod(window.get(), "finishParagraph", Q_ARG(QVariant, QVariant(text.left(end))));
            text.remove(0, end + 2);
        }
        window->setProperty("text", text);
        run.ready();
    });
}

struct OpenFigures {
    double ms = 0;
    long rssBefore = 0, rssAfter = 0, rssPaged = 0;
    int rows = 0;
};

OpenFigures openThroughTranscript(QQmlEngine& engine, const QString& id, int olderPages)
{
    OpenFigures f;
    auto window = createWindow(engine, kTranscriptScene);
    waitFrame(window.get());
    f.rssBefore = bench::residentKb();
    auto* vm = window->property("vm").value<ChatViewModel*>();
    ChatService* chat = vm->chat();
    QElapsedTimer t;
    bool shown = false;
    auto c = QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] {
        if (!shown && !chat->isLoading() && !chat->messages().isEmpty()) {
            shown = true;
            f.ms = double(t.nsecsElapsed()) / 1e6;
        }
    });
    vm->setConversationId(id);
    t.start();
    vm->start();
    while (!shown && t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!chat->isLoading() && !chat->messages().isEmpty())
            window->requestUpdate();
    }
    QObject::disconnect(c);
    f.rssAfter = bench::residentKb();
    for (int p = 0; p < olderPages && chat->hasMoreMessages(); ++p) {
        auto task = chat->loadOlderMessages();
        QCoro::waitFor(std::move(task));
        waitFrame(window.get());
    }
    f.rssPaged = bench::residentKb();
    f.rows = int(chat->messages().size());
    return f;
}

double openThroughBareList(QQmlEngine& engine, QNetworkAccessManager& nam, const QUrl& url, const QString& token)
{
    auto window = createWindow(engine, kBareListScene);
    waitFrame(window.get());
    QElapsedTimer t;
    t.start();
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("X-Brand", "mendara");
    std::unique_ptr<QNetworkReply> reply(nam.get(request));
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto body = nlohmann::ordered_json::parse(reply->readAll().toStdString(), nullptr, false);
    QStringList rows;
    if (body.is_object() && body.contains("data") && body["data"].contains("messages"))
        for (const auto& m : body["data"]["messages"])
            rows << QString::fromStdString(m.value("content", std::string()));
    window->setProperty("rows", rows);
    waitFrame(window.get());
    return double(t.nsecsElapsed()) / 1e6;
}

struct MemoryFigures {
    long rssBefore = 0, heapBefore = 0;
    long rssFirst = 0, heapFirst = 0;
    long rssStreamed = 0, heapStreamed = 0;  // the second answer's tokens all in, before it ends
    long rssSecond = 0, heapSecond = 0;
    long rssSettled = 0, heapSettled = 0, freeHeldSettled = 0,
         freeHeldBefore = 0;                   // one and a half seconds after the second answer ended
    long rssCollected = 0, heapCollected = 0;  // after the script engine collected its garbage
    long rssLeft = 0, heapLeft = 0;
    // Text items alive in the window after each answer and once out of view.
    int textsFirst = 0, textsSecond = 0, textsLeft = 0;
    qsizetype textChars = 0;
};

// Streams one answer of `tokens` tokens into the chat, a burst of tokens between frames, and
// lets it settle; `beforeEnd` runs once the last token is in, before the stream ends.
void streamAnswer(QQuickWindow* window, ChatService* chat, int tokens, const std::function<void()>& beforeEnd = {})
{
    chat->beginStreamForTesting();
    int next = 0;
    while (next < tokens) {
        for (int k = 0; k < 200 && next < tokens; ++k)
            chat->processStreamBytes(tokenLine(next++));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    if (beforeEnd) {
        waitFrame(window);
        beforeEnd();
    }
    chat->processStreamBytes("data: [DONE]\n");
    for (int i = 0; i < 10; ++i)
        waitFrame(window);
}

MemoryFigures twoLongAnswers(QQmlEngine& engine, int first, int second)
{
    MemoryFigures f;
    auto window = createWindow(engine, kTranscriptScene);
    FrameStart::pace(window.get());
    waitFrame(window.get());
    auto* vm = window->property("vm").value<ChatViewModel*>();
    vm->start();
    ChatService* chat = vm->chat();
    for (int i = 0; i < 5; ++i)
        waitFrame(window.get());
    f.rssBefore = bench::residentKb();
    f.heapBefore = heapInUseKb();
    f.freeHeldBefore = heapFreeHeldKb();
    streamAnswer(window.get(), chat, first);
    f.rssFirst = bench::residentKb();
    f.heapFirst = heapInUseKb();
    f.textsFirst = countItems(window->contentItem(), "QQuickTextEdit");
    streamAnswer(window.get(), chat, second, [&] {
        f.rssStreamed = bench::residentKb();
        f.heapStreamed = heapInUseKb();
    });
    f.rssSecond = bench::residentKb();
    f.heapSecond = heapInUseKb();
    f.textsSecond = countItems(window->contentItem(), "QQuickTextEdit");
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500)
        waitFrame(window.get());
    f.rssSettled = bench::residentKb();
    f.heapSettled = heapInUseKb();
    f.freeHeldSettled = heapFreeHeldKb();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFrame(window.get());
    f.rssCollected = bench::residentKb();
    f.heapCollected = heapInUseKb();
    for (const auto& m : chat->messages())
        f.textChars += m.content.size();
    // The reader goes back to the top: the answers' rows leave the view.
    auto* list = apptest::findInVisualTree<QQuickItem>(
        window->contentItem(), [](QQuickItem* item) { return item->objectName() == QLatin1String("transcriptList"); });
    if (list)
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    for (int i = 0; i < 20; ++i)
        waitFrame(window.get());
    f.rssLeft = bench::residentKb();
    f.heapLeft = heapInUseKb();
    f.textsLeft = countItems(window->contentItem(), "QQuickTextEdit");
    FrameStart::stop(window.get());
    return f;
}

void printMemory(const MemoryFigures& m, int first, int second)
{
    std::printf("transcript_bench: two long answers (%d and %d tokens, %lld characters) streamed into one transcript\n", first,
                second, static_cast<long long>(m.textChars));
    std::printf("  resident  %8ld KiB before, %8ld after the first, %8ld with the second streamed, %8ld after it (+%ld), "
                "%8ld settled 1.5 s later (+%ld), %8ld once out of view\n",
                m.rssBefore, m.rssFirst, m.rssStreamed, m.rssSecond, m.rssSecond - m.rssBefore, m.rssSettled,
                m.rssSettled - m.rssBefore, m.rssLeft);
    std::printf("  heap used %8ld KiB before, %8ld after the first, %8ld with the second streamed, %8ld after it (+%ld), "
                "%8ld settled 1.5 s later (+%ld), %8ld once out of view\n",
                m.heapBefore, m.heapFirst, m.heapStreamed, m.heapSecond, m.heapSecond - m.heapBefore, m.heapSettled,
                m.heapSettled - m.heapBefore, m.heapLeft);
    std::printf("  heap held free by the allocator: %ld KiB before, %ld KiB settled\n", m.freeHeldBefore, m.freeHeldSettled);
    std::printf("  once the script engine collected its garbage: resident %ld KiB, heap used %ld KiB\n", m.rssCollected,
                m.heapCollected);
    std::printf("  text items alive: %d after the first, %d after the second, %d once out of view\n", m.textsFirst, m.textsSecond,
                m.textsLeft);
}

// ---------------------------------------------------------------- huge answers

// About `bytes` of ordinary Markdown: headings, paragraphs, lists and code blocks in turn.
QString ordinaryMarkdown(qsizetype bytes)
{
    QString out;
    out.reserve(bytes + 4096);
    for (int section = 0; out.size() < bytes; ++section) {
        out += QStringLiteral("## Section %1\n\n").arg(section);
        for (int p = 0; p < 3; ++p) {
            for (int w = 0; w < 90; ++w)
                out += QStringLiteral("word%1 ").arg((section * 7 + p * 13 + w) % 97);
            out += QStringLiteral("with **bold**, *emphasis* and `code`.\n\n");
        }
        for (int i = 0; i < 6; ++i)
            out += QStringLiteral("- item %1 of the list with a [link](https://example.com/%1)\n").arg(i);
        out += QStringLiteral("\n```python\n");
        for (int i = 0; i < 12; ++i)
            out += QStringLiteral("def step_%1(n):\n    return n + %1  # comment\n").arg(i);
        out += QStringLiteral("```\n\n");
    }
    return out;
}

QString singleWord(qsizetype chars)
{
    QString out;
    out.reserve(chars);
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    while (out.size() < chars)
        out += letters;
    out.truncate(chars);
    return out;
}

QString codeBlock(qsizetype bytes)
{
    QString out = QStringLiteral("```cpp\n");
    for (int i = 0; out.size() < bytes; ++i)
        out += QStringLiteral("int value_%1 = compute(%1) + 42; // the %1th step\n").arg(i);
    out += QStringLiteral("```\n");
    return out;
}

struct Timing {
    std::vector<double> frames;  // between successive painted frames
    double gapMs = 0;            // the longest main-thread gap
    double seconds = 0;
};

// Runs the event loop, asking for a frame all the time, until `done()` holds (or `limitMs`), and
// records the frames and the main thread's longest gap. `step()` runs once a frame.
Timing measure(QQuickWindow* window, const std::function<bool()>& done, const std::function<void()>& step, int limitMs)
{
    Timing t;
    QElapsedTimer clock;
    clock.start();
    double lastFrame = -1;
    auto c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (lastFrame >= 0)
            t.frames.push_back(now - lastFrame);
        lastFrame = now;
        if (step)
            step();
    });
    double lastBeat = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        t.gapMs = std::max(t.gapMs, now - lastBeat);
        lastBeat = now;
    });
    heartbeat.start();
    while (!done() && clock.elapsed() < limitMs) {
        window->requestUpdate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double now = double(clock.nsecsElapsed()) / 1e6;
    t.gapMs = std::max(t.gapMs, now - lastBeat);
    heartbeat.stop();
    QObject::disconnect(c);
    t.seconds = now / 1000.0;
    return t;
}

void printTiming(const char* what, const Timing& t)
{
    const double longest = t.frames.empty() ? 0 : *std::max_element(t.frames.begin(), t.frames.end());
    std::printf("  %-9s longest gap %8.1f ms  frames: median %6.1f ms  p99 %8.1f ms  max %8.1f ms  (%zu frames, %.1f s)\n", what,
                t.gapMs, quantile(t.frames, 0.5), quantile(t.frames, 0.99), longest, t.frames.size(), t.seconds);
}

struct WalkFigures {
    double seconds = 0, frameMedianMs = 0, frameP99Ms = 0, frameMaxMs = 0, gapMs = 0;
    // The frames in which rows came in or left, and the others.
    double pagedMaxMs = 0, otherP99Ms = 0, otherMaxMs = 0;
    int pagedFrames = 0;
    long rssBefore = 0, rssTop = 0;
    int frames = 0, rowsAtTop = 0;
    bool reachedFirst = false;
};

QQuickItem* transcriptList(QQuickWindow* window)
{
    return apptest::findInVisualTree<QQuickItem>(
        window->contentItem(), [](QQuickItem* item) { return item->objectName() == QLatin1String("transcriptList"); });
}

// Shows the answer, then scrolls the list from the top to the end, 400 px a frame.
void showAndScroll(QQuickWindow* window, const char* name, const std::function<void()>& show, const std::function<bool()>& shown)
{
    std::printf("transcript_bench huge: %s\n", name);
    // Shown once the answer is in and a second went by with it: a window with nothing to change
    // paints no frames, so the wait is timed, not counted in frames.
    QElapsedTimer since;
    show();
    const Timing showing = measure(
        window,
        [&] {
            if (!shown())
                return false;
            if (!since.isValid())
                since.start();
            return since.elapsed() >= 1000;
        },
        {}, 60000);
    printTiming("shown", showing);
    QQuickItem* list = transcriptList(window);
    if (!list) {
        std::printf("  (no transcript list to scroll)\n");
        return;
    }
    list->setProperty("contentY", 0);
    waitFrame(window);
    double lastY = -1;
    int still = 0;
    const Timing scrolling = measure(
        window, [&] { return still >= 5; },
        [&] {
            const double height = list->property("contentHeight").toDouble() - list->height();
            const double y = std::min(height, list->property("contentY").toDouble() + 400);
            list->setProperty("contentY", y);
            still = (y == lastY) ? still + 1 : 0;
            lastY = y;
        },
        60000);
    printTiming("scrolled", scrolling);
    std::printf("  content height %.0f px\n", list->property("contentHeight").toDouble());
}

ordered_json conversationPage(const QString& id, const QString& answer)
{
    return ordered_json{{"status", "success"},
                        {"data",
                         {{"id", id.toStdString()},
                          {"title", "Huge"},
                          {"totalMessages", 2},
                          {"messages",
                           {{{"id", "huge-q"}, {"content", "Tell me everything."}, {"role", "user"}},
                            {{"id", "huge-a"}, {"content", answer.toStdString()}, {"role", "assistant"}}}}}}};
}

void openHuge(QQmlEngine& engine, LocalServiceFixture& service, const char* name, const QString& answer)
{
    const QString id = QStringLiteral("conv-huge");
    service.clearScripts();
    service.script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 200,
                   conversationPage(id, answer), 0);
    auto window = createWindow(engine, kHugeScene);
    FrameStart::pace(window.get());
    waitFrame(window.get());
    auto* vm = window->property("vm").value<ChatViewModel*>();
    ChatService* chat = vm->chat();
    showAndScroll(
        window.get(), name,
        [&] {
            vm->setConversationId(id);
            vm->start();
        },
        [&] { return !chat->isLoading() && chat->messages().size() == 2; });
    FrameStart::stop(window.get());
    service.clearScripts();
}

void streamHuge(QQmlEngine& engine, const char* name, const QString& answer)
{
    auto window = createWindow(engine, kHugeScene);
    FrameStart::pace(window.get());
    waitFrame(window.get());
    auto* vm = window->property("vm").value<ChatViewModel*>();
    vm->start();
    ChatService* chat = vm->chat();
    waitFrame(window.get());
    const QByteArray line =
        "data: " +
        QByteArray::fromStdString(
            ordered_json{{"text", answer.toStdString()}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}.dump()) +
        "\n";
    // The event arrives as a socket hands it over: 64 KiB every 16 ms, then the end marker.
    qsizetype sent = 0;
    QTimer feeder;
    feeder.setInterval(16);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        const qsizetype n = std::min<qsizetype>(64 * 1024, line.size() - sent);
        chat->processStreamBytes(QByteArrayView(line.constData() + sent, n));
        sent += n;
        if (sent == line.size()) {
            chat->processStreamBytes("data: [DONE]\n");
            feeder.stop();
        }
    });
    showAndScroll(
        window.get(), name,
        [&] {
            chat->beginStreamForTesting();
            feeder.start();
        },
        [&] { return sent == line.size() && !chat->isStreaming(); });
    FrameStart::stop(window.get());
}

// `only` picks one case: "markdown", "stream", "word" or "code"; empty runs all four.
void hugeAnswers(QQmlEngine& engine, LocalServiceFixture& service, const QByteArray& only)
{
    if (only.isEmpty() || only == "markdown")
        openHuge(engine, service, "a conversation whose answer is 1 MB of Markdown", ordinaryMarkdown(1 << 20));
    if (only.isEmpty() || only == "stream")
        streamHuge(engine, "one 10 MB answer event, streamed", ordinaryMarkdown(10 << 20));
    if (only.isEmpty() || only == "word")
        openHuge(engine, service, "a message that is one 10 MB word", singleWord(10 << 20));
    if (only.isEmpty() || only == "code")
        openHuge(engine, service, "a 1 MB code block", codeBlock(1 << 20));
}

// Moves `flickable` up by `step` every frame until `atTop` holds, timing the frames and the gaps
// of the main thread between them.
WalkFigures walkUp(
    QQuickWindow* window, QQuickItem* flickable, qreal step, const std::function<bool()>& atTop,
    const std::function<QString()>& rowsKey = [] { return QString(); }, const std::function<void()>& readerMoves = [] {})
{
    WalkFigures f;
    f.rssBefore = bench::residentKb();
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e6; };
    std::vector<double> frames, paged, other;
    double lastSwap = -1;
    QString lastRows = rowsKey();
    auto swaps = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const double t = now();
        const QString rows = rowsKey();
        if (lastSwap >= 0) {
            frames.push_back(t - lastSwap);
            (rows != lastRows ? paged : other).push_back(t - lastSwap);
        }
        lastRows = rows;
        lastSwap = t;
    });
    double lastBeat = now(), gap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double t = now();
        gap = std::max(gap, t - lastBeat);
        lastBeat = t;
    });
    heartbeat.start();
    while (!atTop() && clock.elapsed() < 900000) {
        const qreal origin = flickable->property("originY").toReal();
        const qreal y = flickable->property("contentY").toReal();
        readerMoves();
        flickable->setProperty("contentY", std::max(origin, y - step));
        waitFrame(window);
        // The delegates the view gave back are deleted later, which only an event loop does: the
        // bench's loop runs them here as the app's would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    f.reachedFirst = atTop();
    // The frame that shows the top.
    waitFrame(window);
    heartbeat.stop();
    QObject::disconnect(swaps);
    f.seconds = double(clock.nsecsElapsed()) / 1e9;
    f.frames = int(frames.size());
    f.frameMedianMs = quantile(frames, 0.5);
    f.frameP99Ms = quantile(frames, 0.99);
    f.frameMaxMs = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    f.gapMs = gap;
    f.pagedFrames = int(paged.size());
    f.pagedMaxMs = paged.empty() ? 0 : *std::max_element(paged.begin(), paged.end());
    f.otherP99Ms = quantile(other, 0.99);
    f.otherMaxMs = other.empty() ? 0 : *std::max_element(other.begin(), other.end());
    f.rssTop = bench::residentKb();
    return f;
}

bool atListTop(QQuickItem* list) { return list->property("contentY").toReal() <= list->property("originY").toReal() + 0.5; }

WalkFigures walkThroughTranscript(QQmlEngine& engine, const QString& id, const QString& firstId, qreal step)
{
    auto window = createWindow(engine, kTranscriptScene);
    waitFrame(window.get());
    auto* vm = window->property("vm").value<ChatViewModel*>();
    ChatService* chat = vm->chat();
    vm->setConversationId(id);
    vm->start();
    QQuickItem* view = window->property("view").value<QQuickItem*>();
    QElapsedTimer t;
    t.start();
    while (!(view && view->property("opened").toBool()) && t.elapsed() < 30000)
        waitFrame(window.get());
    for (int i = 0; i < 5; ++i)
        waitFrame(window.get());
    QQuickItem* list = transcriptList(window.get());
    if (!list) {
        std::fprintf(stderr, "the transcript's list was not found\n");
        std::exit(1);
    }
    WalkFigures f = walkUp(
        window.get(), list, step,
        [&] {
            return !chat->hasMoreMessages() && !chat->isLoadingOlder() && !chat->messages().isEmpty() &&
                   chat->messages().first().id == firstId && atListTop(list);
        },
        [&] { return chat->messages().isEmpty() ? QString() : chat->messages().first().id + chat->messages().last().id; },
        // A position set from here is no reader's move, and what holds the view in place (the end
        // on opening, the reader's row for a moment after a page lands) would hold it against the
        // walk: the view is told the move is the reader's, as a scroll of the wheel tells it.
        [&] { QMetaObject::invokeMethod(view, "readerJumped"); });
    f.rowsAtTop = int(chat->messages().size());
    return f;
}

// Every message of the conversation, oldest first, read page by page as the transcript reads them.
QStringList allContents(QNetworkAccessManager& nam, const QString& base, const QString& token, QString* firstId)
{
    QList<QStringList> pages;
    for (int page = 1;; ++page) {
        QNetworkRequest request(QUrl(base + QStringLiteral("?page=%1&limit=50").arg(page)));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("X-Brand", "mendara");
        std::unique_ptr<QNetworkReply> reply(nam.get(request));
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto body = nlohmann::ordered_json::parse(reply->readAll().toStdString(), nullptr, false);
        if (!body.is_object() || !body.contains("data") || !body["data"].contains("messages") || body["data"]["messages"].empty())
            break;
        QStringList rows;
        for (const auto& m : body["data"]["messages"])
            rows << QString::fromStdString(m.value("content", std::string()));
        *firstId = QString::fromStdString(body["data"]["messages"][0].value("id", std::string()));
        pages.prepend(rows);
        if (page > 1000)
            break;
    }
    QStringList all;
    for (const auto& p : pages)
        all << p;
    return all;
}

WalkFigures walkThroughPlainList(QQmlEngine& engine, const QStringList& rows, qreal step)
{
    auto window = createWindow(engine, kBareListScene);
    waitFrame(window.get());
    window->setProperty("rows", rows);
    waitFrame(window.get());
    auto* list = window->property("list").value<QQuickItem*>();
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    for (int i = 0; i < 5; ++i)
        waitFrame(window.get());
    WalkFigures f = walkUp(window.get(), list, step, [&] { return atListTop(list); });
    f.reachedFirst = true;
    f.rowsAtTop = int(rows.size());
    return f;
}

void printWalk(const char* name, const WalkFigures& w)
{
    std::printf("  %-10s %7.1f s, %5d frames: frame median %6.2f ms  p99 %7.2f ms  max %7.2f ms; longest main-thread gap "
                "%7.2f ms\n",
                name, w.seconds, w.frames, w.frameMedianMs, w.frameP99Ms, w.frameMaxMs, w.gapMs);
    if (w.pagedFrames > 0)
        std::printf(
            "  %-10s %d frames with rows coming in or leaving, longest %7.2f ms; the others p99 %7.2f ms, longest %7.2f ms\n", "",
            w.pagedFrames, w.pagedMaxMs, w.otherP99Ms, w.otherMaxMs);
    std::printf("  %-10s resident %ld KiB at the top (%+ld KiB over the walk), %d rows held%s\n", "", w.rssTop,
                w.rssTop - w.rssBefore, w.rowsAtTop, w.reachedFirst ? "" : ", the first message NOT reached");
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool memoryOnly = argc > 1 && QByteArray(argv[1]) == "memory";
    const bool hugeOnly = argc > 1 && QByteArray(argv[1]) == "huge";
    const bool walkOnly = argc > 1 && QByteArray(argv[1]) == "walk";
    if (memoryOnly || walkOnly) {
        // Shift the arguments: `memory [first] [second]`.
        --argc;
        ++argv;
    }
    const int tokens = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 50000;
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    bench::prepareServiceRun();
    TestEnv env;
    LocalServiceFixture service;
    if (!bench::serviceStarted(service))
        return 1;
    const QString token = bench::signIn(env, service, QStringLiteral("usr-mendara-owner"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    if (hugeOnly) {
        // Each case's figures as soon as they are known: a case can take minutes.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        hugeAnswers(engine, service, argc > 2 ? QByteArray(argv[2]) : QByteArray());
        return 0;
    }
    if (memoryOnly) {
        const int first = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 50000;
        const int second = argc > 2 ? std::max(100, QString::fromLocal8Bit(argv[2]).toInt()) : 40000;
        printMemory(twoLongAnswers(engine, first, second), first, second);
        return 0;
    }

    const QString id = QStringLiteral("conv-mendara-long-history");
    const QString conversationUrl = service.baseUrl(MicroserviceHost::api) + QStringLiteral("/conversations/") + id;
    QNetworkAccessManager nam;
    const auto walk = [&](qreal step) {
        QString firstId;
        const QStringList rows = allContents(nam, conversationUrl, token, &firstId);
        const WalkFigures plain = walkThroughPlainList(engine, rows, step);
        const WalkFigures real = walkThroughTranscript(engine, id, firstId, step);
        std::printf("transcript_bench: scrolling the %lld-message conversation from its newest message to its first, %.0f px a "
                    "frame\n",
                    static_cast<long long>(rows.size()), step);
        printWalk("transcript", real);
        printWalk("plain list", plain);
        return std::pair{real, plain};
    };
    if (walkOnly) {
        const qreal step = argc > 1 ? std::max(50, QString::fromLocal8Bit(argv[1]).toInt()) : 400;
        const auto [real, plain] = walk(step);
        std::printf("ratios (transcript / plain list): walk %.2f, longest frame %.2f, resident at the top %.2f\n",
                    plain.seconds > 0 ? real.seconds / plain.seconds : 0,
                    plain.frameMaxMs > 0 ? real.frameMaxMs / plain.frameMaxMs : 0,
                    plain.rssTop > 0 ? double(real.rssTop) / double(plain.rssTop) : 0);
        return 0;
    }

    // Token to paint: the transcript, then the bare plain text, on the same arrival schedule.
    const StreamFigures real = streamThroughTranscript(engine, tokens);
    const StreamFigures bare = streamThroughBareText(engine, tokens);
    std::printf("transcript_bench: %d tokens arriving one a millisecond, arrival to the frame that paints it\n", tokens);
    std::printf("  transcript   median %7.2f ms  p99 %7.2f ms  longest stall %7.2f ms  (%.1f s)\n", real.medianMs, real.p99Ms,
                real.stallMs, real.seconds);
    std::printf("  plain text   median %7.2f ms  p99 %7.2f ms  longest stall %7.2f ms  (%.1f s)\n", bare.medianMs, bare.p99Ms,
                bare.stallMs, bare.seconds);
    for (const auto& [name, f] : {std::pair{"transcript", real}, std::pair{"plain text", bare}})
        std::printf("  %-12s medians: arrival to the scene %6.2f ms, the scene to its paint %6.2f ms, a frame %6.2f ms\n", name,
                    f.toSceneMs, f.toPaintMs, f.frameMs);

    // Open: the seeded long conversation, alternating with the bare fetch of the same page.
    const QUrl url(conversationUrl + QStringLiteral("?page=1&limit=50"));
    QList<double> opens, bareOpens;
    OpenFigures last;
    for (int r = 0; r < runs; ++r) {
        last = openThroughTranscript(engine, id, r == runs - 1 ? 20 : 0);
        opens << last.ms;
        bareOpens << openThroughBareList(engine, nam, url, token);
    }
    std::printf("transcript_bench: opening the 10,000-message conversation to its first painted frame, median of %d\n", runs);
    std::printf("  transcript %8.2f ms   bare fetch and list %8.2f ms\n", median(opens), median(bareOpens));
    std::printf("  memory: %ld KiB before, %ld KiB after opening, %ld KiB after 20 older pages (%d messages held)\n",
                last.rssBefore, last.rssAfter, last.rssPaged, last.rows);
    // The walk last: its pages leave the most behind in the heap.
    const auto [walked, plainWalk] = walk(400);
    std::printf("ratios (transcript / bare): token median %.2f, p99 %.2f; open %.2f; walk %.2f, resident at the top %.2f\n",
                bare.medianMs > 0 ? real.medianMs / bare.medianMs : 0, bare.p99Ms > 0 ? real.p99Ms / bare.p99Ms : 0,
                median(bareOpens) > 0 ? median(opens) / median(bareOpens) : 0,
                plainWalk.seconds > 0 ? walked.seconds / plainWalk.seconds : 0,
                plainWalk.rssTop > 0 ? double(walked.rssTop) / double(plainWalk.rssTop) : 0);
    return 0;
}

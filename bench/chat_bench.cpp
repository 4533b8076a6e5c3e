// Figures of the conversation engine: token-to-notification latency, the longest main-thread
// stall on a long answer, throughput against a bare loop that only appends the same text, and the
// memory of a long conversation. Printed, never judged; a notification that never arrives is
// counted as a failure.
#include "bench_memory.h"
#include "models/conversation.h"
#include "services/chat_service.h"
#include "services/console_log_service.h"
#include "services/preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
QByteArray tokenText(int i) { return "tok" + QByteArray::number(i) + ' '; }

QByteArray tokenLine(int i)
{
    return "data: {\"text\":\"" + tokenText(i) + "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n";
}

double percentile(std::vector<double> values, int pct)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * size_t(pct) / 100)];
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The app's own console path stays in: every token prints its line through the capture into
    // the console, which goes to /dev/null here so the figures stay readable.
    if (!std::freopen("/dev/null", "w", stderr))
        std::printf("note: the console could not be sent to /dev/null; it stays on stderr\n");
    ConsoleLogService::instance().initialize();
    QTemporaryDir dir;
    Preferences::setFileForTesting(dir.path() + QStringLiteral("/p.ini"));

    // 1. Latency: tokens handed to the stream handler one a millisecond, each until the change
    //    notification that carries it. Tokens are announced at most once a frame (here, with no
    //    window to pace them, on the model's own 16 ms clock), so most wait for the next one; a
    //    token whose notification never arrives is a failure.
    {
        ChatService chat;
        chat.beginStreamForTesting();
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> waiting;  // arrival times of the tokens not yet announced
        std::vector<double> us;
        QObject::connect(chat.messageModel(), &QAbstractItemModel::dataChanged, [&] {
            const qint64 now = clock.nsecsElapsed();
            for (qint64 arrived : waiting)
                us.push_back(double(now - arrived) / 1000.0);
            waiting.clear();
        });
        const int tokens = 2000;
        for (int i = 0; i < tokens; ++i) {
            while (clock.nsecsElapsed() < qint64(i) * 1000000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            waiting.push_back(clock.nsecsElapsed());
            chat.processStreamBytes(tokenLine(i));
        }
        QElapsedTimer grace;
        grace.start();
        while (!waiting.empty() && grace.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const size_t missed = waiting.size();
        std::printf("token -> change notification: median %.1f us, p99 %.1f us (%d tokens one a millisecond, in-process), "
                    "%zu without a notification%s\n",
                    percentile(us, 50), percentile(us, 99), tokens, missed, missed ? " (FAILED)" : "");
    }
    // 2. A long answer of 50 000 tokens in 4 KiB network-sized chunks: the longest time the event
    //    loop is held by one chunk (with the events it queued), and the whole against a bare loop
    //    that only appends the same text.
    {
        const int tokens = 50000;
        QByteArray stream;
        for (int i = 0; i < tokens; ++i)
            stream += tokenLine(i);
        stream += "data: [DONE]\n";
        const qsizetype chunk = 4096;

        ChatService chat;
        chat.beginStreamForTesting();
        QElapsedTimer whole;
        whole.start();
        double longestMs = 0;
        std::vector<double> chunkMs;
        for (qsizetype off = 0; off < stream.size(); off += chunk) {
            QElapsedTimer one;
            one.start();
            chat.processStreamBytes(QByteArrayView(stream.constData() + off, std::min(chunk, stream.size() - off)));
            QCoreApplication::processEvents();
            const double ms = double(one.nsecsElapsed()) / 1e6;
            chunkMs.push_back(ms);
            longestMs = std::max(longestMs, ms);
        }
        const double appS = double(whole.nsecsElapsed()) / 1e9;
        const qsizetype answerChars = chat.messages().isEmpty() ? 0 : chat.messages().last().content.size();

        // The bare reference: the same token texts appended to one string, chunk by chunk.
        QElapsedTimer bare;
        bare.start();
        QString text;
        for (int i = 0; i < tokens; ++i)
            text += QString::fromUtf8(tokenText(i));
        const double bareS = std::max(1e-9, double(bare.nsecsElapsed()) / 1e9);

        std::printf("long answer: %d tokens (%.1f MiB) in %.3f s = %.0f tokens/s; answer %lld chars (expected %lld)%s\n", tokens,
                    double(stream.size()) / 1048576.0, appS, tokens / appS, (long long)answerChars, (long long)text.size(),
                    answerChars == text.size() ? "" : " (FAILED)");
        std::printf("main-thread stall per 4 KiB chunk: median %.3f ms, p99 %.3f ms, longest %.3f ms (%zu chunks)\n",
                    percentile(chunkMs, 50), percentile(chunkMs, 99), longestMs, chunkMs.size());
        std::printf("against a bare append loop: %.3f s vs %.6f s = %.0fx\n", appS, bareS, appS / bareS);
    }
    // 3. Memory: a conversation page of 5000 messages, parsed and normalised into the transcript.
    {
        ordered_json conv = {{"id", "c1"}, {"title", "Long"}, {"messages", ordered_json::array()}};
        for (int i = 0; i < 5000; ++i)
            conv["messages"].push_back({{"id", "m" + std::to_string(i)},
                                        {"content", std::string(200, 'x')},
                                        {"role", i % 2 ? "assistant" : "user"},
                                        {"metadata", {{"role", i % 2 ? "assistant" : "user"}}},
                                        {"createdAt", "2024-05-01T10:00:00Z"}});
        const long before = bench::residentKb();
        QElapsedTimer t;
        t.start();
        Conversation c = Conversation::fromJson(conv);
        ChatService chat;
        const auto list = ChatService::applyBroadcastOrdering(chat.processInterrupts(*c.messages));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const long after = bench::residentKb();
        std::printf("conversation of %lld messages: parsed and normalised in %.1f ms, ~%ld KiB resident (%.2f KiB/message)\n",
                    (long long)list.size(), ms, after - before, double(after - before) / double(list.size()));
    }
    return 0;
}

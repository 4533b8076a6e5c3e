// Figures of the conversation engine: token-to-notification latency, throughput on a long answer,
// and the memory of a long conversation. Printed, never judged.
#include "models/conversation.h"
#include "services/chat_service.h"
#include "services/preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : -1;
}

QByteArray tokenLine(int i)
{
    return "data: {\"text\":\"tok" + QByteArray::number(i) + " \",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n";
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});  // the per-token console line
    QTemporaryDir dir;
    Preferences::setFileForTesting(dir.path() + QStringLiteral("/p.ini"));

    // 1. Latency: one token handed to the stream handler until the service's change notification.
    {
        ChatService chat;
        chat.beginStreamForTesting();
        QElapsedTimer t;
        qint64 notifiedAt = 0;
        QObject::connect(chat.messageModel(), &QAbstractItemModel::dataChanged, [&] { notifiedAt = t.nsecsElapsed(); });
        std::vector<double> us;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray line = tokenLine(i);
            t.start();
            chat.processStreamBytes(line);
            us.push_back(double(notifiedAt) / 1000.0);
        }
        std::sort(us.begin(), us.end());
        std::printf("token -> change notification: median %.1f us, p99 %.1f us (2000 tokens, in-process)\n", us[us.size() / 2],
                    us[us.size() * 99 / 100]);
    }
    // 2. Throughput: a long answer of 50 000 tokens in 4 KiB network-sized chunks.
    {
        ChatService chat;
        chat.beginStreamForTesting();
        QByteArray stream;
        const int tokens = 50000;
        for (int i = 0; i < tokens; ++i)
            stream += tokenLine(i);
        stream += "data: [DONE]\n";
        QElapsedTimer t;
        t.start();
        for (qsizetype off = 0; off < stream.size(); off += 4096)
            chat.processStreamBytes(QByteArrayView(stream.constData() + off, std::min<qsizetype>(4096, stream.size() - off)));
        const double s = double(t.nsecsElapsed()) / 1e9;
        std::printf("long answer: %d tokens (%.1f MiB) in %.3f s = %.0f tokens/s, answer %lld chars\n", tokens,
                    double(stream.size()) / 1048576.0, s, tokens / s, (long long)chat.messages().last().content.size());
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
        const long before = rssKb();
        QElapsedTimer t;
        t.start();
        Conversation c = Conversation::fromJson(conv);
        ChatService chat;
        const auto list = ChatService::applyBroadcastOrdering(chat.processInterrupts(*c.messages));
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const long after = rssKb();
        std::printf("conversation of %lld messages: parsed and normalised in %.1f ms, ~%ld KiB resident (%.2f KiB/message)\n",
                    (long long)list.size(), ms, after - before, double(after - before) / double(list.size()));
    }
    return 0;
}

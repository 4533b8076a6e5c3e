#include "hostile_json.h"
#include "services/chat/chat_stream_framer.h"
#include "test_main.h"

namespace {
// "e:<text>" for an event (its "text" or its type), "done", "bad" for a rejected line.
QStringList describe(const QList<ChatStreamFrame>& frames)
{
    QStringList out;
    for (const auto& f : frames) {
        if (f.kind == ChatStreamFrame::done)
            out << "done";
        else if (f.kind == ChatStreamFrame::invalid)
            out << "bad";
        else
            out << "e:" + Json::string(f.json, "text", Json::string(f.json, "type"));
    }
    return out;
}
}  // namespace

class ChatFramingTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("data prefix") << QByteArray("data: {\"text\":\"a\"}\n") << QStringList{"e:a"};
        QTest::newRow("bare json") << QByteArray("{\"text\":\"a\"}\r\n") << QStringList{"e:a"};
        QTest::newRow("done") << QByteArray("data: [DONE]\n") << QStringList{"done"};
        QTest::newRow("bare done") << QByteArray("[DONE]\n") << QStringList{"done"};
        // The marker inside an answer's text is text, not the end of the turn.
        QTest::newRow("done in text") << QByteArray("data: {\"text\":\"say [DONE] now\"}\n") << QStringList{"e:say [DONE] now"};
        QTest::newRow("done with suffix") << QByteArray("data: [DONE] later\n") << QStringList{};
        QTest::newRow("event lines") << QByteArray("event: message\nmessage\nid: 4\nretry: 10\n: comment\n\n") << QStringList{};
        QTest::newRow("message prefix") << QByteArray("message{\"text\":\"m\"}\n") << QStringList{"e:m"};
        QTest::newRow("malformed json") << QByteArray("data: {\"text\":\n{\"text\":\"ok\"}\n") << QStringList{"bad", "e:ok"};
        QTest::newRow("array") << QByteArray("data: {\"a\":1}]\n") << QStringList{"bad"};
        // A line too deep to parse safely is one rejected line; the stream goes on.
        QTest::newRow("deep line") << ("data: " + HostileJson::nestedObjects(15000) + "\ndata: {\"text\":\"ok\"}\n")
                                   << QStringList{"bad", "e:ok"};
        QTest::newRow("brackets in text") << QByteArray("data: {\"text\":\"" + QByteArray(5000, '[') + "\"}\n")
                                          << QStringList{"e:" + QString(5000, '[')};
        QTest::newRow("number overflow") << QByteArray("data: {\"text\":1e999}\ndata: {\"text\":\"ok\"}\n")
                                         << QStringList{"bad", "e:ok"};
        QTest::newRow("no join") << QByteArray("data: {\"text\":\"1\"}\ndata: {\"text\":\"2\"}\n") << QStringList{"e:1", "e:2"};
    }
    void lines()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, frames);
        ChatStreamFramer framer;
        auto got = framer.feed(stream);
        got += framer.finish();
        QCOMPARE(describe(got), frames);
    }

    // Every split point of a stream holding multi-byte characters gives the same events.
    void splitAnywhere()
    {
        const QByteArray stream = QStringLiteral("data: {\"text\":\"héllo wörld €😀\"}\ndata: {\"text\":\"ç\"}\n").toUtf8();
        for (int cut = 1; cut < stream.size(); ++cut) {
            ChatStreamFramer framer;
            auto got = framer.feed(stream.left(cut));
            got += framer.feed(stream.mid(cut));
            QCOMPARE(describe(got), (QStringList{QStringLiteral("e:héllo wörld €😀"), QStringLiteral("e:ç")}));
            QVERIFY(!framer.hasDecodeError());
        }
    }

    void eventSplitOverChunksIsDispatchedOnce()
    {
        ChatStreamFramer framer;
        QVERIFY(framer.feed("data: {\"te").isEmpty());
        QVERIFY(framer.feed("xt\":\"a\"}").isEmpty());
        QCOMPARE(describe(framer.feed("\n")), QStringList{"e:a"});
    }

    // The body may end without a final line break: that last event still counts.
    void lastEventWithoutLineBreak()
    {
        ChatStreamFramer framer;
        QCOMPARE(describe(framer.feed("data: {\"text\":\"a\"}\ndata: {\"text\":\"b\"}")), QStringList{"e:a"});
        QCOMPARE(describe(framer.finish()), QStringList{"e:b"});
    }

    // A line past the bound is dropped as it comes in, never held whole, and reported; the lines
    // after it are read as before. A line within the bound, fed in small chunks, is one event.
    void lineSizeBound_data()
    {
        QTest::addColumn<qsizetype>("textChars");
        QTest::addColumn<bool>("oversized");
        QTest::newRow("just within") << ChatStreamFramer::maxLineChars - 64 << false;
        QTest::newRow("just past") << ChatStreamFramer::maxLineChars << true;
        QTest::newRow("far past") << 2 * ChatStreamFramer::maxLineChars << true;
    }
    void lineSizeBound()
    {
        QFETCH(qsizetype, textChars);
        QFETCH(bool, oversized);
        const QByteArray line = "data: {\"text\":\"" + QByteArray(textChars, 'x') + "\"}\ndata: {\"text\":\"after\"}\n";
        ChatStreamFramer framer;
        QList<ChatStreamFrame> got;
        qsizetype held = 0;
        for (qsizetype at = 0; at < line.size(); at += 256 * 1024) {
            got += framer.feed(line.mid(at, 256 * 1024));
            held = std::max(held, framer.pending().size());
        }
        QVERIFY(held <= ChatStreamFramer::maxLineChars);
        QCOMPARE(framer.hasOversizedLine(), oversized);
        QCOMPARE(got.size(), oversized ? 1 : 2);
        QCOMPARE(Json::string(got.last().json, "text"), QStringLiteral("after"));
        if (!oversized)
            QCOMPARE(Json::string(got.first().json, "text").size(), textChars);
    }

    void invalidUtf8IsReported()
    {
        ChatStreamFramer framer;
        framer.feed(QByteArray("data: {\"text\":\"\xff\xfe\"}\n"));
        QVERIFY(framer.hasDecodeError());
    }
};

APP_TEST_CLASS(ChatFramingTest)
#include "test_chat_framing.moc"

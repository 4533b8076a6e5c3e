// The answer stream's events, fed to a ChatService without a network.
#include "services/chat/chat_message_list_model.h"
#include "services/chat_service.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"
#include "services/chat/chat_stream_framer.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QThreadPool>

namespace {
// Parses a literal. Broken JSON throws, so a typing slip fails the case at once. The ordered type
// keeps keys as written, which also makes a dump predictable.
ordered_json J(const char* text) { return ordered_json::parse(text); }

// Builds a message from the few keys a case cares about; whatever is left out takes what fromJson
// gives a missing key.
Message msg(const char* json) { return Message::fromJson(ordered_json::parse(json)); }

// Points into the service's own list, so the pointer must not be kept across a later feed, which
// may add, replace or remove messages. Null means an empty transcript, as after a turn that failed
// before anything arrived.
const Message* last(const ChatService& s) { return s.messages().isEmpty() ? nullptr : &s.messages().last(); }

// One answer token's event line.
QByteArray token(const QByteArray& text)
{
    // The text goes in unescaped, so it must hold no quote, backslash or control character.
    // isSynthesis sends it to the answer; the same event without it is reasoning. The closing line
    // break is what completes the event.
    return "data: {\"text\":\"" + text + "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n";
}

// A text whose event is longer than the chat service reads on the main thread.
QByteArray longText(char letter) { return QByteArray(ChatService::offThreadEventChars, letter); }
}  // namespace

// Each case feeds raw body bytes into a turn that is already under way and then reads the
// transcript. Short events have taken effect when feed returns; long ones need the thread pool to
// finish and the event loop to run before their text can be checked.
class ChatDispatchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Declared after env so that it is destroyed first, while the environment it was created in
    // still exists.
    std::unique_ptr<ChatService> chat;

    void feed(const QByteArray& text) { chat->processStreamBytes(text); }
    // Long events are read off the main thread one after another, each for as long as the machine
    // takes: waits until the last reading has ended and its result has been handed back.
    static void readsSettle()
    {
        // One round is not enough with several long events. Handing back the first result can
        // start the next reading: with LONG1 and LONG2, round one waits for LONG1, processEvents
        // starts LONG2, the active count is then 1, and round two waits for that. The count is
        // therefore checked after the events have run, not before.
        do {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        } while (QThreadPool::globalInstance()->activeThreadCount() > 0);
    }

private slots:
    // Qt Test runs this before each case and again before each data row, so no row sees the
    // transcript of another.
    void init()
    {
        // The environment comes before the service, which is created inside it. Starting the
        // stream puts one placeholder answer into the transcript, and that is the message the
        // events then fill.
        env = std::make_unique<TestEnv>();
        chat = std::make_unique<ChatService>();
        chat->beginStreamForTesting();
    }
    // Only the service goes here; the environment outlives it and is replaced by the next init.
    void cleanup() { chat.reset(); }

    void tokensBuildAnswerAndReasoning()
    {
        // The spy has to exist before the first token, because the reasoning change is announced
        // during the feed itself.
        QSignalSpy changed(chat->messageModel(), &QAbstractItemModel::dataChanged);
        // The outer type "x" means nothing to the service: metadata.type decides that this is a
        // token, and the missing isSynthesis makes it reasoning.
        feed("data: {\"type\":\"x\",\"text\":\"Let me \",\"metadata\":{\"type\":\"llm_token\"}}\n");
        // Two events in one chunk are taken line by line, so "Hel" and "lo" are appended to the
        // same answer.
        feed("data: {\"text\":\"Hel\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n"
             "data: {\"text\":\"lo\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        // The content is complete straight away; what comes later is the announcement to the view,
        // so this check needs no wait.
        QCOMPARE(last(*chat)->content, QStringLiteral("Hello"));
        QCOMPARE(last(*chat)->reasoning.value(), QStringLiteral("Let me "));
        QCOMPARE(chat->streamingReasoning(), QStringLiteral("Let me "));
        // The reasoning token is announced at once; the answer's two, a moment later, together.
        QTRY_COMPARE(changed.count(), 2);
        // Argument 2 of dataChanged is the list of changed roles. Answer tokens announce the
        // length of the content and no other role, so adding a role here changes what views are
        // told for streamed text.
        QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{ChatMessageListModel::ContentLengthRole});
        // A final message does not replace streamed text.
        feed("data: {\"type\":\"message\",\"text\":\"Other\"}\n");
        // The answer already has text, so the final message's "Other" is dropped;
        // finalMessageFillsEmptyAnswer covers the opposite case.
        QCOMPARE(last(*chat)->content, QStringLiteral("Hello"));
        feed("data: [DONE]\n");
        QVERIFY(!chat->isStreaming());
        QCOMPARE(last(*chat)->status, Status::ACTIVE);
    }

    // An answer event too long to hold ends the answer with an error instead of being buffered;
    // one within the bound, however large, arrives whole.
    void answerEventSizeBound_data()
    {
        QTest::addColumn<qsizetype>("textChars");
        QTest::addColumn<bool>("refused");
        QTest::newRow("10 MB") << qsizetype(10 * 1024 * 1024) << false;
        // The text alone is one character over the bound, so the row does not depend on how much
        // JSON surrounds it. The 10 MB row stays well below the 16 MB named in the error.
        QTest::newRow("over the bound") << ChatStreamFramer::maxLineChars + 1 << true;
    }
    void answerEventSizeBound()
    {
        QFETCH(qsizetype, textChars);
        QFETCH(bool, refused);
        const QByteArray line = "data: {\"text\":\"" + QByteArray(textChars, 'a') +
                                "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n";
        // Network-sized chunks, as a socket hands them over.
        for (qsizetype at = 0; at < line.size() && chat->isStreaming(); at += 64 * 1024)
            feed(line.mid(at, 64 * 1024));
        // The feeding loop checks isStreaming before each chunk, so once the service has refused
        // the line nothing more is sent to the ended turn.
        if (refused) {
            QVERIFY(!chat->isStreaming());
            QVERIFY2(chat->errorText().contains(QStringLiteral("larger than 16 MB")), qPrintable(chat->errorText()));
        } else {
            // No end marker was sent, so an accepted event has to leave the turn open.
            QVERIFY(chat->isStreaming());
            // The whole event may still be with a worker thread here; without this wait the size
            // below could be read before the text has been applied.
            readsSettle();
            // Each 'a' is one byte in UTF-8 and one QChar, so the byte count sent and the
            // character count stored can be compared directly.
            QCOMPARE(last(*chat)->content.size(), textChars);
            QVERIFY(chat->errorText().isEmpty());
        }
    }

    // A long event is read off the main thread; what the stream delivered after it (tokens, the
    // end marker, the end of the body, an error) waits for it and applies in the order it came.
    // Each step is a chunk of the body, or END (the body ended) or ERR (the connection failed);
    // LONG1 and LONG2 stand for answer events longer than the main thread reads.
    void eventsAfterALongOneKeepTheirOrder_data()
    {
        QTest::addColumn<QByteArrayList>("steps");
        QTest::addColumn<QByteArray>("content");  // 1 and 2 stand for the long events' texts
        QTest::addColumn<QString>("error");
        // The end marker is already in the chunk while the long event is being read. Had it been
        // applied at once, the turn would have closed with none of the three texts in it.
        QTest::newRow("tokens and the end marker in the same chunk")
            << QByteArrayList{"LONG1" + token("B") + token("C") + "data: [DONE]\n"} << QByteArray("1BC") << QString();
        QTest::newRow("tokens in later chunks, then the end of the body")
            << QByteArrayList{"LONG1", token("B"), token("C"), "END"} << QByteArray("1BC") << QString();
        // A applies directly, LONG1 goes to a worker, B waits behind it, LONG2 follows B, and C
        // waits for LONG2, which gives A1B2C. Two long events also show that the second does not
        // overtake the first.
        QTest::newRow("a token before, two long ones, a token between")
            << QByteArrayList{token("A") + "LONG1", token("B") + "LONG2" + token("C"), "END"} << QByteArray("A1B2C") << QString();
        // The failure queues like an event, so B, which arrived before it, still reaches the
        // answer. A connection error gets the "Error receiving response: " prefix; an error event
        // from the service, as in the next row, does not.
        QTest::newRow("the connection fails after a long event") << QByteArrayList{"LONG1", token("B"), "ERR"} << QByteArray("1B")
                                                                 << QStringLiteral("Error receiving response: connection reset");
        // The error ends the turn, so the token behind it in the same chunk is dropped and the
        // content stays at the long text.
        QTest::newRow("an error event after a long event")
            << QByteArrayList{"LONG1", "data: {\"type\":\"error\",\"error\":\"model overloaded\"}\n" + token("late")}
            << QByteArray("1") << QStringLiteral("model overloaded");
        // Byte c3 opens a two-byte UTF-8 sequence and 28 is no continuation byte, so the line
        // cannot be decoded. That ends the turn, whereas a line with broken JSON is merely
        // skipped.
        QTest::newRow("bytes that are not UTF-8 after a long event")
            << QByteArrayList{"LONG1", "data: {\"type\":\"text\",\"text\":\"\xc3\x28\"}\n"} << QByteArray("1")
            << QStringLiteral("Error receiving response: FormatException: the answer stream is not valid UTF-8");
        // Without a line break the event is not complete until the body ends, so it is the END
        // step that sends it to be read, and the turn may close only after that reading.
        QTest::newRow("a long event that is the body's last line")
            << QByteArrayList{token("A"), "LONG1WITHOUTBREAK", "END"} << QByteArray("A1") << QString();
    }
    void eventsAfterALongOneKeepTheirOrder()
    {
        QFETCH(QByteArrayList, steps);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        // The letters x and y occur in none of the short tokens, and neither text holds a '1' or
        // '2', so the replacement in the expected content below cannot hit a digit inside a long
        // text.
        const QByteArray long1 = longText('x'), long2 = longText('y');
        for (const QByteArray& step : steps) {
            if (step == "END")
                chat->processStreamEnd();
            else if (step == "ERR")
                chat->processStreamError(QStringLiteral("connection reset"));
            else {
                // The longer marker has to be replaced first: LONG1 is its beginning, and the
                // other order would leave "WITHOUTBREAK" in the chunk. chopped(1) takes off the
                // line break that token() adds.
                QByteArray chunk = step;
                chunk.replace("LONG1WITHOUTBREAK", token(long1).chopped(1))
                    .replace("LONG1", token(long1))
                    .replace("LONG2", token(long2));
                feed(chunk);
            }
        }
        // The steps run without the event loop turning in between, so results posted to the main
        // thread cannot land until here and the later steps really do queue behind the long event.
        readsSettle();
        QVERIFY(!chat->isStreaming());
        QCOMPARE(last(*chat)->content, QString::fromLatin1(content.replace('1', long1).replace('2', long2)));
        QCOMPARE(chat->errorText(), error);
    }

    // A long event's text is decoded where the event is read, off the main thread: every kind of
    // event reads it from there, not from the event's JSON (which then no longer holds it).
    void aLongEventOfEachKindKeepsItsText_data()
    {
        QTest::addColumn<QByteArray>("event");  // TEXT stands for a long text with accents
        QTest::addColumn<QString>("field");     // content, reasoning or status
        QTest::addColumn<bool>("applies");      // false: the event is skipped
        QTest::newRow("answer token") << QByteArray(R"({"text":"TEXT","metadata":{"type":"llm_token","isSynthesis":true}})")
                                      << QStringLiteral("content") << true;
        QTest::newRow("reasoning token") << QByteArray(R"({"text":"TEXT","metadata":{"type":"llm_token"}})")
                                         << QStringLiteral("reasoning") << true;
        // The answer is still empty, so the final message's text is taken; after streamed tokens
        // it would be ignored.
        QTest::newRow("final message") << QByteArray(R"({"type":"message","text":"TEXT"})") << QStringLiteral("content") << true;
        QTest::newRow("plain text") << QByteArray(R"({"type":"text","text":"TEXT"})") << QStringLiteral("content") << true;
        QTest::newRow("interrupt") << QByteArray(R"({"type":"interrupt","text":"TEXT","metadata":{"interruptId":"i-1"}})")
                                   << QStringLiteral("content") << true;
        // The text of a thinking event is shown as the workflow status and is not part of the
        // answer, hence the third field.
        QTest::newRow("thinking") << QByteArray(R"({"text":"TEXT","metadata":{"type":"thinking"}})") << QStringLiteral("status")
                                  << true;
        // The long pad makes the event big enough to be read off the main thread, while its text
        // is the number 5. The event must be skipped there just as a short one is.
        QTest::newRow("a text that is no string")
            << QByteArray(R"({"text":5,"pad":"TEXT","metadata":{"type":"llm_token","isSynthesis":true}})")
            << QStringLiteral("content") << false;
    }
    void aLongEventOfEachKindKeepsItsText()
    {
        QFETCH(QByteArray, event);
        QFETCH(QString, field);
        QFETCH(bool, applies);
        // An accented é is one QChar but two UTF-8 bytes, so for n of them the event carries 2n +
        // 5 text bytes that must come back as n + 5 characters. Decoding byte by byte would give
        // the wrong size, and " ende" shows that the tail is not cut off.
        const QString text = QString(ChatService::offThreadEventChars, QChar(u'é')) + QStringLiteral(" ende");
        feed("data: " + event.replace("TEXT", text.toUtf8()) + "\n");
        // With a single long event one wait and one turn of the event loop are enough; readsSettle
        // is for readings that start one another.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const Message* m = last(*chat);
        QVERIFY(m);
        // Picks the place where this kind of event keeps its text. An absent reasoning or status
        // reads as an empty string, so a skipped event compares as size 0.
        const QString got = field == QLatin1String("content")     ? m->content
                            : field == QLatin1String("reasoning") ? m->reasoning.value_or(QString())
                                                                  : chat->workflowStatus().value_or(QString());
        // Comparing sizes first makes a failure print two numbers; the next check compares the
        // texts as a bool, so that a mismatch does not print both long strings.
        QCOMPARE(got.size(), applies ? text.size() : 0);
        QCOMPARE(got == text, applies);
        if (!applies)
            QVERIFY(chat->isStreaming());  // a skipped event does not end the answer
    }

    // A stopped answer keeps what it showed: the long event still being read arrives to no turn.
    void stopWhileALongEventIsRead()
    {
        // A is applied during the feed. The long token's result cannot have been handed back yet,
        // because the event loop has not run before stopAnswer is called.
        feed(token("A") + token(longText('x')));
        chat->stopAnswer();
        // Lets the abandoned reading finish and deliver its result; without this the check below
        // would pass merely because nothing had arrived yet.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(last(*chat)->content, QStringLiteral("A"));
        QVERIFY(!chat->isStreaming());
    }

    void finalMessageFillsEmptyAnswer()
    {
        // Neither line has the "data: " prefix: bare JSON and a bare end marker are accepted as
        // well.
        feed("{\"type\":\"message\",\"text\":\"Full answer\"}\n[DONE]\n");
        QCOMPARE(last(*chat)->content, QStringLiteral("Full answer"));
    }

    void doneOnlyAsWholePayload()
    {
        // The marker appears here inside a token's text. Searching the line for it, rather than
        // comparing the whole payload, would cut off an answer that quotes it.
        feed("data: {\"text\":\"print('[DONE]')\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        QVERIFY(chat->isStreaming());
        // Both lines come in one chunk, so the rest of a chunk must be ignored once a line in it
        // has ended the turn; "late" would otherwise be appended.
        feed("data: [DONE]\ndata: {\"type\":\"text\",\"text\":\"late\"}\n");
        QVERIFY(!chat->isStreaming());
        QCOMPARE(last(*chat)->content, QStringLiteral("print('[DONE]')"));
    }

    void lastEventWithoutLineBreakAtEndOfBody()
    {
        // "a" is complete at its line break and applies during the feed. "b" has none, so it is
        // held until processStreamEnd treats the remainder as a last line.
        feed("data: {\"type\":\"text\",\"text\":\"a\"}\ndata: {\"type\":\"text\",\"text\":\"b\"}");
        chat->processStreamEnd();
        QVERIFY(!chat->isStreaming());
        QCOMPARE(last(*chat)->content, QStringLiteral("ab"));
    }

    void malformedLinesAreSkipped()
    {
        feed("data: {\"type\":\"text\",\"text\":\"a\"\n"          // broken JSON
             "data: {\"type\":\"text\",\"text\":5}\n"             // a text that is a number
             "data: {\"type\":\"text\",\"metadata\":\"nope\"}\n"  // metadata that is no map
             "data: {\"type\":\"text\",\"text\":\"b\"}\n");
        // The three bad lines fail one by one, neither ending the turn nor leaving text behind, so
        // "b" is the whole content.
        QVERIFY(chat->isStreaming());
        QCOMPARE(last(*chat)->content, QStringLiteral("b"));
    }

    void metaAssignsConversationIdOnce()
    {
        // The notifier belongs to the class, not to this service, so it may still hold an id from
        // before. Taking the clock's time into the id makes it a new value.
        QSignalSpy ids(&ChatService::newConversationNotifier(), &ConversationIdNotifier::valueChanged);
        const QString id = QStringLiteral("c-%1").arg(AppClock::msecsSinceEpoch());
        const QByteArray line = "data: {\"type\":\"meta\",\"conversationId\":\"" + id.toUtf8() + "\"}\n";
        feed(line);
        // The id is already set, so the repeated event must not announce it again: the spy stays
        // at 1.
        feed(line);
        QCOMPARE(chat->conversationId().value(), id);
        QCOMPARE(ids.count(), 1);
    }

    void interruptReplacesPlaceholderAndEndsTurn_data()
    {
        QTest::addColumn<QString>("kind");
        // The rows come from the list of kinds itself, so a newly added kind is tested here
        // without a change to this case.
        for (const QString& k : ChatPayloadKinds::allWire())
            QTest::newRow(qPrintable(k)) << k;
    }
    void interruptReplacesPlaceholderAndEndsTurn()
    {
        QFETCH(QString, kind);
        // This count includes the placeholder. Finding the same number afterwards means that the
        // interrupt took the placeholder's place instead of being added next to it.
        const int before = int(chat->messages().size());
        // The interrupt's id and payload sit under metadata.data here, and the trailing text event
        // checks that nothing more is applied once the interrupt has ended the turn.
        const QByteArray line = "data: {\"type\":\"interrupt\",\"text\":\"Approve?\",\"metadata\":{\"type\":\"interrupt\","
                                "\"data\":{\"interruptId\":\"int-1\",\"payloadKind\":\"" +
                                kind.toUtf8() +
                                "\",\"payload\":{\"items\":[1]},\"proposalIsActingOnBehalf\":false}}}\n"
                                "data: {\"type\":\"text\",\"text\":\"after\"}\n";
        feed(line);
        QVERIFY(!chat->isStreaming());
        QCOMPARE(int(chat->messages().size()), before);
        const Message& m = *last(*chat);
        QCOMPARE(m.messageType.value(), QStringLiteral("interrupt"));
        QCOMPARE(m.interruptId.value(), QStringLiteral("int-1"));
        QCOMPARE(m.status, Status::ACTIVE);
        QCOMPARE(m.content, QStringLiteral("Approve?"));
        // The key is read from the top level of the message's metadata, although the event nested
        // it under data: the fields are lifted when the message is built.
        QCOMPARE(Json::string(m.meta(), "payloadKind"), kind);
        QVERIFY(ChatPayloadKinds::fromWire(Json::string(m.meta(), "payloadKind")));
        QCOMPARE(m.meta()["payload"], J(R"({"items":[1]})"));
        QVERIFY(m.isPendingInterrupt());
        // The event carries no message id, so the service makes one with this prefix.
        QVERIFY(m.id.startsWith(QLatin1String("interrupt-")));
    }

    void toolProgressMergesByKey()
    {
        // Events one and two share a URL and merge into one source. The third has no stage and
        // adds nothing. The fourth has no URL, so its key is made of tool and target, "web:inbox".
        // Four events therefore leave two sources.
        feed("data: "
             "{\"metadata\":{\"type\":\"tool_progress\",\"data\":{\"stage\":\"fetching\",\"url\":\"https://www.example.com/"
             "a\",\"title\":\"A\"}}}\n"
             "data: "
             "{\"metadata\":{\"type\":\"tool_progress\",\"data\":{\"stage\":\"done\",\"url\":\"https://www.example.com/a\"}}}\n"
             "data: {\"metadata\":{\"type\":\"tool_progress\",\"data\":{\"url\":\"https://x.org\"}}}\n"
             "data: "
             "{\"metadata\":{\"type\":\"tool_progress\",\"data\":{\"stage\":\"reading\",\"tool\":\"web\",\"target\":\"inbox\"}}}"
             "\n");
        const auto sources = last(*chat)->toolProgressSources();
        QCOMPARE(sources.size(), 2);
        QCOMPARE(Json::string(sources[0], "state"), QStringLiteral("done"));
        QCOMPARE(Json::string(sources[0], "label"), QStringLiteral("example.com"));
        QCOMPARE(Json::string(sources[0], "title"), QStringLiteral("A"));
        QCOMPARE(Json::string(sources[1], "key"), QStringLiteral("web:inbox"));
        QCOMPARE(chat->toolProgressVariant().size(), 2);
    }

    void statusStepAndThinkingDuration()
    {
        // Each of the three events adds a step. What an event leaves out is filled in: the status
        // gets the icon "settings", the thinking event the text "Thinking...", and the tool event
        // a message made from its toolName.
        feed("data: {\"metadata\":{\"type\":\"status\",\"message\":\"Reading your inbox\",\"data\":{\"thinkingDuration\":2.6}}}\n"
             "data: {\"metadata\":{\"type\":\"thinking\"}}\n"
             "data: {\"metadata\":{\"type\":\"tool_execution\",\"data\":{\"toolName\":\"search_news\",\"icon\":\"news\"}}}\n");
        const Message& m = *last(*chat);
        const auto steps = m.reasoningSteps();
        QCOMPARE(steps.size(), 3);
        QCOMPARE(Json::string(steps[0], "message"), QStringLiteral("Reading your inbox"));
        QCOMPARE(Json::string(steps[0], "icon"), QStringLiteral("settings"));
        QCOMPARE(Json::string(steps[1], "message"), QStringLiteral("Thinking..."));
        QCOMPARE(Json::string(steps[1], "icon"), QStringLiteral("thinking"));
        QCOMPARE(Json::string(steps[2], "message"), QStringLiteral("Working on search_news"));
        // The event's 2.6 is given out as the whole number 3, so it is not cut down to 2.
        QCOMPARE(m.thinkingDuration().value(), 3);
        // The status follows the newest step, so the earlier two have been replaced.
        QCOMPARE(chat->workflowStatus().value(), QStringLiteral("Working on search_news"));
    }

    void artifactPreOpenOncePerFile()
    {
        QSignalSpy preOpen(chat.get(), &ChatService::artifactPreOpenChanged);
        const QByteArray exec = "data: {\"metadata\":{\"type\":\"tool_execution\",\"data\":{\"toolName\":\"create_artifact\","
                                "\"status\":\"executing\",\"args\":{\"fileName\":\"plan.md\",\"kind\":\"markdown\"}}}}\n";
        feed(exec);
        feed(exec);
        // This call is already done, so it must not open anything, even though its file name is
        // new.
        feed("data: {\"metadata\":{\"type\":\"tool_execution\",\"data\":{\"toolName\":\"create_artifact\","
             "\"status\":\"done\",\"args\":{\"fileName\":\"other.md\",\"kind\":\"markdown\"}}}}\n");
        QCOMPARE(preOpen.count(), 1);
        QCOMPARE(chat->artifactPreOpenNotifier()->fileName, QStringLiteral("plan.md"));
        feed("[DONE]\n");
        // A new turn forgets which files were opened, so the same plan.md is announced again and
        // the count goes from 1 to 2.
        chat->beginStreamForTesting();
        feed(exec);
        QCOMPARE(preOpen.count(), 2);
    }

    void artifactsStoredAndAnnouncedOnce()
    {
        QSignalSpy announced(chat.get(), &ChatService::artifactsChanged);
        feed("data: "
             "{\"metadata\":{\"type\":\"artifacts\",\"artifacts\":[{\"artifactId\":\"a1\",\"fileName\":\"r.csv\",\"kind\":"
             "\"csv\"}]}}\n"
             "data: {\"type\":\"message\",\"text\":\"Done\",\"artifacts\":[{\"artifactId\":\"a1\",\"fileName\":\"r.csv\"},"
             "{\"artifactId\":\"a2\",\"fileName\":\"s.md\"}]}\n");
        // a1 comes in both events but is stored once: one from the first event plus a2 from the
        // second makes two.
        QCOMPARE(last(*chat)->artifacts().size(), 2);
        // One announcement per event that brought something new. The notifier then holds just the
        // latest additions, so it lists a2 without a1.
        QCOMPARE(announced.count(), 2);
        QCOMPARE(chat->artifactsNotifier().size(), 1);
        QCOMPARE(chat->artifactsNotifier().first().artifactId, QStringLiteral("a2"));
    }

    void entityChangedBumpsTheBus()
    {
        // The bus is shared by the whole process and its counters keep growing, so the case
        // compares with the values before the feed, not with fixed numbers.
        const int subjects = EntityRefreshBus::instance().subjects();
        const int goals = EntityRefreshBus::instance().goals();
        // The first event names two ids, one of them a number, and still counts as one bump. The
        // goal event has no entityIds at all and must leave its counter alone.
        feed("data: {\"type\":\"entity_changed\",\"entityKind\":\"subject\",\"entityIds\":[\"s1\",2]}\n"
             "data: {\"type\":\"entity_changed\",\"entityKind\":\"task\",\"entityIds\":[]}\n"
             "data: {\"type\":\"entity_changed\",\"entityKind\":\"goal\"}\n");
        QCOMPARE(EntityRefreshBus::instance().subjects(), subjects + 1);
        QCOMPARE(EntityRefreshBus::instance().goals(), goals);
    }

    void errorEventEndsTurn()
    {
        feed("data: {\"type\":\"text\",\"text\":\"partial\"}\ndata: {\"type\":\"error\",\"error\":\"model overloaded\"}\n");
        QVERIFY(!chat->isStreaming());
        // The service's own error text is passed on unchanged, without the prefix that stream
        // failures get.
        QCOMPARE(chat->error().value(), QStringLiteral("model overloaded"));
        QCOMPARE(last(*chat)->content, QStringLiteral("partial"));
    }

    // An answer that ends on an error keeps what arrived, marked as cut short; one that ends as it
    // should is not marked, and a failure before anything arrived leaves no empty bubble.
    void brokenAnswerReadsAsCutShort_data()
    {
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("mark");
        const QByteArray text = "data: {\"type\":\"text\",\"text\":\"partial\"}\n";
        const QString failed = QString::fromLatin1(ChatService::endedFailed);
        QTest::newRow("error event") << text << "error event" << failed;
        QTest::newRow("stream failed") << text << "stream failed" << failed;
        // A regular end writes no mark, and the missing key reads as an empty string in the
        // comparison below.
        QTest::newRow("done") << text << "done" << QString();
        QTest::newRow("error event before any text") << QByteArray() << "error event" << QString();
        QTest::newRow("stream failed before any text") << QByteArray() << "stream failed" << QString();
    }
    void brokenAnswerReadsAsCutShort()
    {
        QFETCH(QByteArray, partial);
        QFETCH(QString, ending);
        QFETCH(QString, mark);
        if (!partial.isEmpty())
            feed(partial);
        if (ending == QLatin1String("error event"))
            feed("data: {\"type\":\"error\",\"error\":\"model overloaded\"}\n");
        else if (ending == QLatin1String("stream failed"))
            chat->processStreamError(QStringLiteral("Connection closed"));
        else
            feed("data: [DONE]\n");
        QVERIFY(!chat->isStreaming());
        // With nothing received the placeholder has been removed and the list is empty. last()
        // would return null, so the case has to stop before the checks on the content.
        if (partial.isEmpty()) {
            QVERIFY(chat->messages().isEmpty());
            return;
        }
        QCOMPARE(last(*chat)->content, QStringLiteral("partial"));
        QCOMPARE(Json::string(last(*chat)->meta(), ChatService::endedEarlyKey), mark);
    }

    void endOfTurnSettlesPlaceholders()
    {
        const int before = int(chat->messages().size());
        chat->processStreamEnd();
        QCOMPARE(int(chat->messages().size()), before - 1);  // nothing arrived: no empty bubble
        chat->beginStreamForTesting();
        // Reasoning alone counts as something received: this placeholder is kept and becomes
        // active, unlike the empty one above.
        feed("data: {\"text\":\"hmm\",\"metadata\":{\"type\":\"llm_token\"}}\n");
        chat->processStreamEnd();
        QCOMPARE(last(*chat)->status, Status::ACTIVE);
        QCOMPARE(last(*chat)->reasoning.value(), QStringLiteral("hmm"));
    }

    void invalidUtf8IsAStreamError()
    {
        feed(QByteArray("data: {\"type\":\"text\",\"text\":\"\xc3\x28\"}\n"));
        QVERIFY(!chat->isStreaming());
        QVERIFY(chat->error()->startsWith(QLatin1String("Error receiving response: ")));
    }

    void progressAndCompleteWithPoll()
    {
        chat.reset(new ChatService());
        chat->beginStreamForTesting();
        feed("data: {\"metadata\":{\"type\":\"progress\",\"message\":\"Sending 3 e-mails\"}}\n"
             "data: "
             "{\"metadata\":{\"type\":\"complete\",\"poll\":{\"conversationId\":\"c9\",\"interval\":60000,\"reason\":\"email_"
             "delivery\"}}}\n");
        // The progress report is a message of its own, so it is searched for by kind and not by
        // position. The pointer is into the service's list and is used up before the next feed.
        const Message* progress = nullptr;
        for (const auto& m : chat->messages())
            if (m.isProgress())
                progress = &m;
        QVERIFY(progress);
        QCOMPARE(progress->content, QStringLiteral("Sending 3 e-mails"));
        QCOMPARE(chat->pollingStatus().value(), QStringLiteral("Waiting for email delivery..."));
        QVERIFY(chat->isPolling());
        // A poll interval that is not an integer fails that event only.
        feed("data: {\"metadata\":{\"type\":\"complete\",\"poll\":{\"conversationId\":\"c9\",\"interval\":\"soon\"}}}\n");
        // The second complete event names a poll that cannot be started, and the poll from the
        // first one is not left running either.
        QVERIFY(!chat->isPolling());
    }

    void broadcastOrdering()
    {
        // Either the broadcastProgress flag or the broadcast_service source makes a message a
        // progress report. An assistant message with neither acts as the acknowledgement, and the
        // user's message is something else.
        const Message p1 = msg(R"({"id":"p1","metadata":{"broadcastProgress":true,"role":"assistant"}})");
        const Message p2 = msg(R"({"id":"p2","metadata":{"source":"broadcast_service","role":"assistant"}})");
        const Message a = msg(R"({"id":"a","role":"assistant"})");
        const Message x = msg(R"({"id":"x","role":"user"})");
        auto ids = [](const QList<Message>& l) {
            QStringList out;
            for (const auto& m : l)
                out << m.id;
            return out;
        };
        QCOMPARE(ids(ChatService::applyBroadcastOrdering({p1, p2, a})), (QStringList{"a", "p1", "p2"}));
        // The user's message stands between report and acknowledgement, so they are not neighbours
        // and the order stays as it was.
        QCOMPARE(ids(ChatService::applyBroadcastOrdering({p1, x, a})), (QStringList{"p1", "x", "a"}));
        QCOMPARE(ids(ChatService::applyBroadcastOrdering({a, p1})), (QStringList{"a", "p1"}));
        QCOMPARE(ids(ChatService::applyBroadcastOrdering({p1})), (QStringList{"p1"}));

        // The one-pass ordering gives what swapping progress with a following acknowledgement until
        // nothing moves gives, for every list of up to seven reports, acknowledgements and others.
        auto bubbled = [](QList<Message> list) {
            // For p1, p2, a the first pass gives p1, a, p2, the second a, p1, p2, and the third
            // swaps nothing and ends the loop. Reports never pass each other, so their own order
            // is kept.
            for (bool swapped = true; swapped;) {
                swapped = false;
                for (int i = 0; i + 1 < list.size(); ++i)
                    if (ChatService::isBroadcastProgress(list.at(i)) && ChatService::isSynthesisAck(list.at(i + 1))) {
                        list.swapItemsAt(i, i + 1);
                        swapped = true;
                    }
            }
            return list;
        };
        const Message kinds[3] = {p1, a, x};
        // Every length from 0 to 7 is tried with 3^length lists, which makes 3280 in all; length 0
        // is the one empty list.
        for (int length = 0; length <= 7; ++length) {
            int combinations = 1;
            for (int k = 0; k < length; ++k)
                combinations *= 3;
            for (int c = 0; c < combinations; ++c) {
                QList<Message> list;
                // Reads c as a base-3 number, lowest digit first, each digit choosing a kind. For
                // length 3 and c = 5 the digits are 2, 1, 0, which gives x, a, p1.
                for (int k = 0, rest = c; k < length; ++k, rest /= 3) {
                    Message m = kinds[rest % 3];
                    // The position added to the id tells equal kinds apart; without it two reports
                    // that changed places would go unnoticed.
                    m.id += QString::number(k);
                    list << m;
                }
                // The ordering works on the list it is given, so it gets a copy and the original
                // stays as input for the slow version.
                QList<Message> inPlace = list;
                ChatTranscript::orderBroadcastsInPlace(inPlace);
                QCOMPARE(ids(inPlace), ids(bubbled(list)));
            }
        }
    }

    void interruptPassExpiresOldRequests()
    {
        // 61 and 59 minutes lie on either side of the one-hour limit, with a minute to spare so
        // that the time the case itself takes does not matter.
        const QString old = AppClock::now().addSecs(-61 * 60).toString(Qt::ISODate);
        const QString recent = AppClock::now().addSecs(-59 * 60).toString(Qt::ISODate);
        const Message stale = msg(qPrintable(
            QStringLiteral(R"({"id":"s","createdAt":"%1","metadata":{"type":"interrupt","interruptStatus":"PENDING"}})")
                .arg(old)));
        const Message fresh = msg(qPrintable(
            QStringLiteral(
                R"({"id":"f","createdAt":"%1","metadata":{"type":"interrupt","interruptStatus":"PENDING","interruptId":"i-f"}})")
                .arg(recent)));
        const auto out = chat->processInterrupts({stale, fresh});
        QCOMPARE(out[0].content, QStringLiteral("⏰ This action has expired (no response within 1 hour)"));
        QVERIFY(!out[0].isPendingInterrupt());  // an expired request is never offered as actionable
        // For the request that is still open, the type and id are taken from the metadata into the
        // message's own fields.
        QCOMPARE(out[1].messageType.value(), QStringLiteral("interrupt"));
        QCOMPARE(out[1].interruptId.value(), QStringLiteral("i-f"));
        QVERIFY(out[1].isPendingInterrupt());
    }

    void optimisticResolutions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("payloadKind");
        // A null pointer stands for an answer given without an event, where the action alone
        // decides.
        QTest::addColumn<std::shared_ptr<ChatResumeEvent>>("event");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        using P = std::shared_ptr<ChatResumeEvent>;
        QTest::newRow("approve") << "APPROVE"
                                 << "" << P() << "approved"
                                 << "";
        QTest::newRow("other action") << "SNOOZE"
                                      << "" << P() << "declined"
                                      << "";
        // The same event as in the next row: the payload kind strategy-draft-v2 is what turns
        // "approved" into "finalized".
        QTest::newRow("finalize v2") << "APPROVE"
                                     << "strategy-draft-v2" << P(new ConfirmProposalEventV1("i")) << "finalized"
                                     << "";
        QTest::newRow("confirm") << "APPROVE"
                                 << "goal-proposal-v1" << P(new ConfirmProposalEventV1("i")) << "approved"
                                 << "";
        QTest::newRow("cancel") << "REJECT"
                                << "" << P(new CancelProposalEventV1("i")) << "declined"
                                << "";
        QTest::newRow("refine") << "REJECT"
                                << "" << P(new RefineProposalEventV1("i", "less")) << "refined"
                                << R"({"instructions":"less"})";
        QTest::newRow("prereq") << "APPROVE"
                                << "" << P(new ConfirmPrerequisiteEventV1("i")) << "approved"
                                << "";
        QTest::newRow("cancel prereq") << "REJECT"
                                       << "" << P(new CancelPrerequisiteEventV1("i")) << "declined"
                                       << "";
        QTest::newRow("answer") << "APPROVE"
                                << "" << P(new AnswerQuestionEventV1("i", {}, std::nullopt, true)) << "answered"
                                << R"({"confirmed":true})";
        // A batch answered item by item settles as what was decided.
        QTest::newRow("batch, all approved")
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"approve"}}})"
            << "" << P() << "approved"
            << R"({"decisions":{"a":{"decision":"approve"},"b":{"decision":"approve"}},"counts":{"approved":2,"declined":0,"rework":0,"other":0}})";
        // With a single decision that is a rejection, declined equals the number of items, so the
        // batch as a whole settles as declined.
        QTest::newRow("batch, all declined")
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"reject"}}})"
            << "" << P() << "declined"
            << R"({"decisions":{"a":{"decision":"reject"}},"counts":{"approved":0,"declined":1,"rework":0,"other":0}})";
        // One approve, one rework and the unknown "later", which is counted under other, give no
        // common outcome, so the batch settles as "answered".
        QTest::newRow("batch, mixed")
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"rework","feedback":"x"},"c":{"decision":"later"}}})"
            << "" << P() << "answered"
            << R"({"decisions":{"a":{"decision":"approve"},"b":{"decision":"rework","feedback":"x"},"c":{"decision":"later"}},"counts":{"approved":1,"declined":0,"rework":1,"other":1}})";
        // Valid JSON of another type is handled like an unknown action such as SNOOZE, so it
        // declines and carries no payload.
        QTest::newRow("other JSON is no batch") << R"({"type":"other","decisions":{}})"
                                                << "" << P() << "declined"
                                                << "";
    }
    void optimisticResolutions()
    {
        QFETCH(QString, action);
        QFETCH(QString, payloadKind);
        QFETCH(std::shared_ptr<ChatResumeEvent>, event);
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        // An empty string in the table means no payload kind at all, so it is passed as nullopt
        // and not as an empty kind.
        const auto r = ChatService::deriveOptimisticResolution(
            action, payloadKind.isEmpty() ? std::nullopt : std::optional(payloadKind), event.get());
        QCOMPARE(r.kind.value(), kind);
        // The dump is compared as text, so the order of the keys counts: decisions before counts,
        // and the counts in the order the rows write them. A missing payload compares as an empty
        // string.
        QCOMPARE(r.payload ? QString::fromStdString(r.payload->dump()) : QString(), payload);
    }

    void logsRedactAttachmentAndSignedUrls()
    {
        // In JSON "\/" is just an escaped slash, so after parsing the addresses hold plain
        // slashes. One address stands inside a message's text, the other in an attachment's url
        // field.
        const ordered_json body = J(R"({"history":[{"role":"user","content":"see https:\/\/cdn.x/f.pdf?sig=abc&exp=1 now"}],
            "attachments":[{"id":"a","url":"https:\/\/cdn.x/upload/a.png","fileName":"a.png"}]})");
        const QString logged = ChatService::redactedBodyForLog(body);
        QVERIFY(!logged.contains(QLatin1String("sig=abc")));
        QVERIFY(!logged.contains(QLatin1String("upload/a.png")));
        // For an address inside text just the query is replaced, so the log still shows which file
        // was meant.
        QVERIFY(logged.contains(QLatin1String("https://cdn.x/f.pdf?[redacted]")));
        // The check above has ruled out "upload/a.png", so this match is the attachment's
        // fileName, which stays readable in the log.
        QVERIFY(logged.contains(QLatin1String("a.png")));
    }
};

APP_TEST_CLASS(ChatDispatchTest)
#include "test_chat_dispatch.moc"

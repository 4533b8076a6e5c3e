// The parts of the chat engine on their own: the event reducer over a bare transcript, the
// notifications a streamed token causes, the transcript's in-place assignment and the broadcast
// poller with a scripted fetch.
#include "services/chat/broadcast_poller.h"
#include "services/chat/chat_event_reducer.h"
#include "services/chat/chat_interrupt_rules.h"
#include "services/chat_service.h"
#include "services/frame_pacing.h"
#include "test_env.h"
#include "test_main.h"
#include "transcript_recorder.h"
#include "view_models/chat/markdown_block_model.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QScopeGuard>

namespace {
Message message(const QString& id, const QString& role, const QString& content = {})
{
    Message m;
    m.id = id;
    m.content = content;
    m.metadata = ordered_json{{"role", Json::sstr(role)}};
    return m;
}
}  // namespace

class ChatReducerTest : public QObject {
    Q_OBJECT

private slots:
    // Each event kind, applied to a transcript holding one user message and the turn's
    // placeholder: what the transcript reports and what the outcome asks of the chat.
    void eventsOverABareTranscript_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("outcome");
        const QString turnMeta = QString::number(unsigned(MessageField::metadata));
        QTest::newRow("answer token") << R"({"text":"Hi","metadata":{"type":"llm_token","isSynthesis":true}})"
                                      << QStringList{"change 1 " + QString::number(unsigned(MessageField::content))} << "";
        QTest::newRow("reasoning token") << R"({"text":"Hm","metadata":{"type":"llm_token"}})"
                                         << QStringList{"change 1 " + QString::number(unsigned(MessageField::reasoning))} << "";
        QTest::newRow("status step") << R"({"metadata":{"type":"status","message":"Reading"}})"
                                     << QStringList{"change 1 " + turnMeta} << "status=Reading";
        QTest::newRow("progress") << R"({"metadata":{"type":"progress","message":"1 of 3"}})" << QStringList{"insert 2-2"} << "";
        QTest::newRow("interrupt") << R"({"type":"interrupt","text":"Ok?","metadata":{"type":"interrupt","interruptId":"i1"}})"
                                   << QStringList{"change 1 " + QString::number(unsigned(MessageField::all))} << "end status=";
        QTest::newRow("meta") << R"({"type":"meta","conversationId":"c7"})" << QStringList{} << "id=c7";
        QTest::newRow("interrupt stored") << R"({"type":"interrupt_created","interruptId":"i2"})" << QStringList{}
                                          << "reload status=";
        QTest::newRow("complete with poll") << R"({"metadata":{"type":"complete","poll":{"conversationId":"c7"}}})"
                                            << QStringList{} << "poll status=";
        QTest::newRow("error") << R"({"type":"error","error":"boom"})" << QStringList{} << "end error=boom";
        QTest::newRow("entity") << R"({"type":"entity_changed","entityKind":"goal","entityIds":["g"]})" << QStringList{}
                                << "entity=goal";
    }
    void eventsOverABareTranscript()
    {
        QFETCH(QString, event);
        QFETCH(QStringList, calls);
        QFETCH(QString, outcome);
        ChatTranscript transcript;
        transcript.append(message(QStringLiteral("u1"), QStringLiteral("user"), QStringLiteral("Hello")));
        const Message placeholder = ChatTranscript::assistantPlaceholder(QString());
        transcript.append(placeholder);
        TranscriptRecorder recorder;
        transcript.setObserver(&recorder);
        ChatTurn turn;
        turn.begin(placeholder.id);

        const ChatEventOutcome out = ChatEventReducer::reduce(transcript, turn, ordered_json::parse(event.toStdString()));
        QCOMPARE(recorder.calls, calls);
        QStringList said;
        if (out.endTurn)
            said << QStringLiteral("end");
        if (out.reload)
            said << QStringLiteral("reload");
        if (out.poll)
            said << QStringLiteral("poll");
        if (out.assignedConversationId)
            said << QStringLiteral("id=") + *out.assignedConversationId;
        if (out.workflowStatus)
            said << QStringLiteral("status=") + out.workflowStatus->value_or(QString());
        if (out.error)
            said << QStringLiteral("error=") + *out.error;
        if (out.entityChanged)
            said << QStringLiteral("entity=") + out.entityChanged->entityKind;
        QCOMPARE(said.join(QLatin1Char(' ')), outcome);
        QCOMPARE(transcript.at(0).content, QStringLiteral("Hello"));  // the user's message is never touched
    }

    void settleDropsEmptyPlaceholdersAndActivatesTheRest()
    {
        Message empty = ChatTranscript::assistantPlaceholder(QString());
        Message thought = ChatTranscript::assistantPlaceholder(QString());
        thought.reasoning = QStringLiteral("hmm");
        Message user = message(QStringLiteral("temp-user-1"), QStringLiteral("user"), QStringLiteral("q"));
        user.status = Status::PENDING;
        const auto settled = ChatEventReducer::settle({user, empty, thought});
        QCOMPARE(settled.size(), 2);
        QCOMPARE(settled.at(0).id, user.id);
        QCOMPARE(settled.at(1).id, thought.id);
        for (const auto& m : settled)
            QCOMPARE(m.status, Status::ACTIVE);
    }

    // A streamed token reaches observers as one changed role of one row: no property of the
    // service is announced, so bindings on its other properties stay untouched. Tokens that come
    // within a frame of the last announcement wait for the next one.
    void aTokenNotifiesOnlyTheAnswerThatChanged()
    {
        TestEnv env;
        ChatService chat;
        chat.beginStreamForTesting();
        chat.processStreamBytes("data: {\"text\":\"a\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");

        const QMetaObject* mo = chat.metaObject();
        QList<QMetaObject::Connection> connections;
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            connections << connect(&chat, m, this, metaObject()->method(metaObject()->indexOfSlot("recordSignal()")));
        }
        _signals = 0;
        QSignalSpy rows(chat.messageModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(chat.messageModel(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(chat.messageModel(), &QAbstractItemModel::modelReset);

        chat.processStreamBytes("data: {\"text\":\"b\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        QCOMPARE(_signals, 0);
        QCOMPARE(rows.count(), 0);  // within the frame of "a"
        QTRY_COMPARE(rows.count(), 1);
        const int last = int(chat.messages().size()) - 1;
        QCOMPARE(rows.at(0).at(0).toModelIndex().row(), last);
        QCOMPARE(rows.at(0).at(1).toModelIndex().row(), last);
        // The length, not the content: a view taking the content into QML would copy the whole
        // growing answer every frame.
        QCOMPARE(rows.at(0).at(2).value<QList<int>>(), QList<int>{ChatMessageListModel::ContentLengthRole});
        QCOMPARE(inserted.count() + reset.count(), 0);

        // A reasoning token announces the streaming reasoning and nothing else.
        QSignalSpy reasoning(&chat, &ChatService::streamingReasoningChanged);
        chat.processStreamBytes("data: {\"text\":\"r\",\"metadata\":{\"type\":\"llm_token\"}}\n");
        QCOMPARE(reasoning.count(), 1);
        QCOMPARE(_signals, 1);
        for (const auto& c : connections)
            disconnect(c);
    }

    // A long answer at a token a millisecond: every announcement copies the whole text into the
    // views, so they come at most once a frame, the first at once and the last with the final
    // text; a row inserted meanwhile comes after the waiting announcement, which names its row
    // as it was.
    void tokensAreAnnouncedOncePerFrame()
    {
        TestEnv env;
        ChatService chat;
        chat.beginStreamForTesting();
        auto* model = chat.messageModel();
        const int row = int(chat.messages().size()) - 1;
        QList<QPair<int, QString>> notices;  // row and the content it showed then
        connect(model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex& from) {
            notices << qMakePair(from.row(), model->data(from, ChatMessageListModel::ContentRole).toString());
        });
        QElapsedTimer clock;
        clock.start();
        QString expected;
        for (int i = 0; i < 200; ++i) {
            const QString token = QStringLiteral("w%1 ").arg(i);
            expected += token;
            chat.processStreamBytes("data: {\"text\":\"" + token.toUtf8() +
                                    "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
            if (i == 0)
                QCOMPARE(notices.size(), 1);  // the first token of a quiet stream is not held back
            QTest::qWait(1);                  // tokens spread over time as a stream brings them: the pacing is what is tested
        }
        QTRY_COMPARE(notices.last().second, expected);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(notices.size() <= elapsed / ChatMessageListModel::tokenNoticeMs + 2,
                 qPrintable(QStringLiteral("%1 notices in %2 ms").arg(notices.size()).arg(elapsed)));
        for (const auto& n : notices)
            QCOMPARE(n.first, row);

        // A token waiting when rows move is announced first, for the row it grew.
        const auto token = [&](const char* text) {
            chat.processStreamBytes(QByteArray("data: {\"text\":\"") + text +
                                    "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        };
        token("x");  // announced at once: the stream was quiet
        notices.clear();
        token("y");
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QVERIFY(notices.isEmpty());
        model->transcript().prepend({message(QStringLiteral("m-older"), QStringLiteral("user"), QStringLiteral("older"))});
        QCOMPARE(inserted.count(), 1);
        // The waiting token, then the content its run owed, both for the row as it was.
        QCOMPARE(notices.size(), 2);
        for (const auto& n : notices) {
            QCOMPARE(n.first, row);
            QCOMPARE(n.second, expected + QStringLiteral("xy"));
        }
    }

    // A long answer read by its Markdown view every frame is held once. While it streams the view
    // keeps no share of the row's text, so each token is appended to the row's own buffer instead
    // of copying the whole answer; once it settles the
    // row keeps no spare room and the view holds the row's buffer rather than a copy of its own.
    void aStreamedAnswerIsHeldOnce()
    {
        TestEnv env;
        ChatService chat;
        chat.beginStreamForTesting();
        auto* model = chat.messageModel();
        const int row = int(chat.messages().size()) - 1;
        MarkdownBlockModel view;
        view.setSource(model);
        view.setSourceRow(row);
        view.setStreaming(true);
        const auto content = [&] { return chat.messages().at(row).content; };
        QString expected;
        for (int i = 0; i < 3000; ++i) {
            const QByteArray word = QByteArray("word") + QByteArray::number(i) + (i % 40 == 39 ? "\\n\\n" : " ");
            const bool thought = i < 100;
            chat.processStreamBytes("data: {\"text\":\"" + word + "\",\"metadata\":{\"type\":\"llm_token\"" +
                                    (thought ? "" : ",\"isSynthesis\":true") + "}}\n");
            if (!thought)
                expected += QString::fromLatin1(word).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            model->flushTokenNotice();  // a frame: the view reads the row
            const Message& m = chat.messages().at(row);
            const auto shared = [](const QString& text) { return !text.isEmpty() && !text.isDetached(); };
            if (shared(m.content) || (m.reasoning && shared(*m.reasoning)))
                QFAIL(qPrintable(QStringLiteral("the row's text is shared after token %1: the next one copies it").arg(i)));
        }
        QCOMPARE(content(), expected);
        QCOMPARE(view.shownText(), expected);

        chat.processStreamBytes("data: [DONE]\n");
        view.setStreaming(false);
        QCOMPARE(content(), expected);
        QVERIFY2(content().capacity() <= expected.size() + expected.size() / 8,
                 qPrintable(QStringLiteral("%1 characters in room for %2").arg(content().capacity()).arg(expected.size())));
        QVERIFY(view.shownText().isSharedWith(chat.messages().at(row).content));
        QVERIFY(view.blocks().last().html.endsWith(QStringLiteral("word2999")));
    }

    // Paced by a window, tokens wait for the start of its next frame, however many come, and go
    // out together then: one notice per frame, with the whole text so far.
    void pacedTokensGoOutAsTheFrameStarts()
    {
        TestEnv env;
        std::vector<std::function<void()>> frames;
        FramePacing::atNextFrameStart = [&](QObject*, std::function<void()> callback) { frames.push_back(std::move(callback)); };
        auto unpace = qScopeGuard([] { FramePacing::atNextFrameStart = nullptr; });
        ChatService chat;
        chat.beginStreamForTesting();
        auto* model = chat.messageModel();
        QSignalSpy notices(model, &QAbstractItemModel::dataChanged);
        for (const char* text : {"Hel", "lo", " there"})
            chat.processStreamBytes(QByteArray("data: {\"text\":\"") + text +
                                    "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        QTest::qWait(2 * ChatMessageListModel::tokenNoticeMs);  // twice the notice period, for a timer that must not exist
        QCOMPARE(notices.count(), 0);                           // no timer of its own
        QCOMPARE(frames.size(), size_t(1));
        std::exchange(frames, {}).front()();
        QCOMPARE(notices.count(), 1);
        const QModelIndex row = notices.first().at(0).toModelIndex();
        QCOMPARE(model->data(row, ChatMessageListModel::ContentLengthRole).toInt(), 11);
        QVERIFY(frames.empty());  // nothing more was waiting
    }

    // The content role of a streamed answer is announced once, when its streaming ends (or before
    // rows move), so the views see the final text; in between every notice names the length.
    void streamedContentIsAnnouncedWhenTheAnswerSettles()
    {
        TestEnv env;
        ChatService chat;
        chat.beginStreamForTesting();
        auto* model = chat.messageModel();
        QList<QPair<QList<int>, QString>> notices;  // roles named and the content then
        connect(model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                    notices << qMakePair(roles, model->data(from, ChatMessageListModel::ContentRole).toString());
                });
        const auto names = [&](int role) {
            int n = 0;
            for (const auto& notice : notices)
                n += notice.first.isEmpty() || notice.first.contains(role) ? 1 : 0;
            return n;
        };
        const auto token = [&](const char* text) {
            chat.processStreamBytes(QByteArray("data: {\"text\":\"") + text +
                                    "\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        };
        token("Hel");
        token("lo");
        QTRY_COMPARE(names(ChatMessageListModel::ContentLengthRole), 2);
        QCOMPARE(names(ChatMessageListModel::ContentRole), 0);
        const int row = int(chat.messages().size()) - 1;
        QCOMPARE(model->data(model->index(row), ChatMessageListModel::ContentLengthRole).toInt(), 5);

        // A row coming in moves the answer: its content goes out first, for the row it had.
        token(" there");
        model->flushTokenNotice();
        notices.clear();
        model->transcript().prepend({message(QStringLiteral("m-older"), QStringLiteral("user"), QStringLiteral("older"))});
        QCOMPARE(names(ChatMessageListModel::ContentRole), 1);
        QCOMPARE(notices.first().second, QStringLiteral("Hello there"));

        // The end of the stream settles the row: its content comes with that change.
        token("!");
        model->flushTokenNotice();
        notices.clear();
        chat.processStreamBytes("data: [DONE]\n");
        QCOMPARE(names(ChatMessageListModel::ContentRole), 1);
        QCOMPARE(names(ChatMessageListModel::StatusRole), 1);
        QCOMPARE(notices.last().second, QStringLiteral("Hello there!"));
        notices.clear();
        model->flushContentNotice();  // nothing is owed any more
        QVERIFY(notices.isEmpty());
    }

    // A reload that brings the same messages replaces only the rows that differ; the view keeps
    // its rows and scroll position.
    void assignKeepsRowsWhenTheMessagesAreTheSame()
    {
        ChatTranscript transcript;
        const QList<Message> first = {message("a", "user", "x"), message("b", "assistant", "y")};
        transcript.reset(first);
        TranscriptRecorder recorder;
        transcript.setObserver(&recorder);
        transcript.assign(first);
        QCOMPARE(recorder.calls, QStringList{});
        QList<Message> edited = first;
        edited[1].content = QStringLiteral("y2");
        transcript.assign(edited);
        QCOMPARE(recorder.calls, QStringList{"change 1 " + QString::number(unsigned(MessageField::all))});
        transcript.assign({message("a", "user", "x")});
        QCOMPARE(recorder.calls.last(), QStringLiteral("reset"));
    }

    // The poller reports only new or changed progress reports and stops at a completed one.
    void pollerReportsChangesAndStopsOnCompletion()
    {
        BroadcastPoller poller;
        QList<QList<Message>> replies;
        auto report = [](const char* id, const char* text) {
            Message m = message(QString::fromLatin1(id), QStringLiteral("assistant"), QString::fromLatin1(text));
            m.metadata = ordered_json{{"role", "assistant"}, {"broadcastProgress", true}};
            return m;
        };
        replies << QList<Message>{report("p1", "Sent 1 of 3")} << QList<Message>{report("p1", "Sent 1 of 3")}
                << QList<Message>{report("p1", "Completed: 3 of 3")};
        poller.setFetch([&](QString) -> QCoro::Task<std::optional<Conversation>> {
            Conversation c;
            c.messages = replies.isEmpty() ? QList<Message>{} : replies.takeFirst();
            co_return c;
        });
        QStringList seen;
        connect(&poller, &BroadcastPoller::reportChanged, this, [&](const Message& m) { seen << m.content; });
        QSignalSpy completed(&poller, &BroadcastPoller::completed);
        poller.start(ordered_json{{"conversationId", "c1"}, {"interval", 10}, {"reason", "broadcast"}}, {});
        QCOMPARE(poller.status().value(), QStringLiteral("Waiting for broadcast results..."));
        QVERIFY(QTest::qWaitFor([&] { return completed.count() == 1; }, 3000));
        QCOMPARE(seen, (QStringList{"Sent 1 of 3", "Completed: 3 of 3"}));
        QVERIFY(!poller.isPolling());
        QVERIFY(!poller.status());
    }

    // A new turn gives way only the open requests: they expire as superseded; a settled card keeps
    // its resolution.
    void newTurnSupersedesOnlyOpenRequests()
    {
        ChatTranscript transcript;
        Message open = message(QStringLiteral("i-open"), QStringLiteral("assistant"), QStringLiteral("Approve?"));
        open.messageType = QStringLiteral("interrupt");
        open.metadata = ordered_json{{"type", "interrupt"}, {"interruptStatus", "PENDING"}};
        Message settled = open;
        settled.id = QStringLiteral("i-done");
        settled.metadata = ordered_json{{"type", "interrupt"}, {"interruptStatus", "RESOLVED"}, {"resolutionKind", "approved"}};
        transcript.reset({open, settled});
        ChatInterruptRules::supersedePendingInterrupts(transcript);
        const ordered_json& a = transcript.at(0).meta();
        QCOMPARE(Json::string(a, "interruptStatus"), QStringLiteral("EXPIRED"));
        QCOMPARE(Json::string(a, "resolution"), QStringLiteral("superseded_by_new_message"));
        QCOMPARE(Json::string(a, "resolutionKind"), QStringLiteral("superseded"));
        const ordered_json& b = transcript.at(1).meta();
        QCOMPARE(Json::string(b, "interruptStatus"), QStringLiteral("RESOLVED"));
        QCOMPARE(Json::string(b, "resolutionKind"), QStringLiteral("approved"));
        QVERIFY(!Json::field(b, "resolution"));
    }

public slots:
    void recordSignal() { ++_signals; }

private:
    int _signals = 0;
};

APP_TEST_CLASS(ChatReducerTest)
#include "test_chat_reducer.moc"

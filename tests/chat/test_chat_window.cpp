// Paging through a long conversation: a page put beside the rows shown is ordered as the whole
// list would be without touching the rows shown, and the transcript holds a bounded window of
// pages that leave and come back as the reader moves, the rows of this session kept meanwhile.
#include "local_service_fixture.h"
#include "services/chat/chat_interrupt_rules.h"
#include "services/chat_service.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "chat_idle.h"
#include "test_main.h"
#include "transcript_recorder.h"
#include "utils/app_clock.h"
#include "wait_for.h"

#include <QSignalSpy>

namespace {
// One message per letter: U user, A the assistant's acknowledgement, R a broadcast report, P an
// open approval request, Q one this session answered (the service still says pending), X one
// open for longer than requests live, S one the service settled after this session answered it.
Message fixtureMessage(QChar kind, int n)
{
    Message m;
    m.id = QStringLiteral("%1%2").arg(kind).arg(n);
    m.content = QStringLiteral("text of ") + m.id;
    m.createdAt = m.updatedAt = AppClock::now().addSecs(-60);
    const auto interrupt = [&](const char* status) {
        return ordered_json{
            {"type", "interrupt"}, {"interruptId", Json::sstr(m.id)}, {"interruptStatus", status}, {"role", "assistant"}};
    };
    switch (kind.toLatin1()) {
    case 'U': m.metadata = ordered_json{{"role", "user"}}; break;
    case 'A': m.metadata = ordered_json{{"role", "assistant"}}; break;
    case 'R': m.metadata = ordered_json{{"broadcastProgress", true}, {"role", "assistant"}}; break;
    case 'P':
    case 'Q': m.metadata = interrupt("PENDING"); break;
    case 'X':
        m.metadata = interrupt("PENDING");
        m.createdAt = m.updatedAt = AppClock::now().addSecs(-2 * 3600);
        break;
    case 'S': m.metadata = interrupt("RESOLVED"); break;
    }
    return m;
}

QList<Message> fixture(const QString& letters, int from)
{
    QList<Message> out;
    for (int i = 0; i < letters.size(); ++i)
        out << fixtureMessage(letters.at(i), from + i);
    return out;
}

QStringList ids(const QList<Message>& list)
{
    QStringList out;
    for (const auto& m : list)
        out << m.id;
    return out;
}

// Ids of the local service's long conversation: the oldest first.
QString rowId(int i) { return QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')); }

// The rows are consecutive messages of the conversation (no gap, no duplicate), ending with the
// one given (when it is not -1).
bool consecutive(const QList<Message>& rows, QString* why)
{
    for (int i = 1; i < rows.size(); ++i) {
        const int a = rows.at(i - 1).id.mid(1).toInt();
        const int b = rows.at(i).id.mid(1).toInt();
        if (b != a + 1) {
            *why = QStringLiteral("%1 follows %2").arg(rows.at(i).id, rows.at(i - 1).id);
            return false;
        }
    }
    return true;
}
}  // namespace

class ChatWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    static constexpr int pages = ChatService::windowPages + 4;
    static constexpr int total = pages * ChatService::pageSize;

    // Pages back until the window has left the newest end.
    bool pageBackPastTheWindow(ChatService& chat)
    {
        for (int i = 0; i < ChatService::windowPages + 1 && !chat.hasNewerMessages(); ++i)
            if (!apptest::waitForOrThrow(chat.loadOlderMessages()))
                return false;
        return chat.hasNewerMessages();
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        ordered_json list = ordered_json::array();
        for (int i = 0; i < total; ++i)
            list.push_back({{"id", rowId(i).toStdString()},
                            {"content", "message " + std::to_string(i)},
                            {"role", i % 2 ? "assistant" : "user"},
                            {"createdAt", "2026-01-01T10:00:00Z"}});
        service->insertRecord("conversations", {{"id", "conv-window"}, {"title", "Window"}, {"messages", list}}, "mendara",
                              "usr-mendara-owner");
    }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->clearScripts();
        apptest::holdToken(*env, *service);
    }

    // A page put beside the rows shown (older in front, newer after) gives the list that
    // normalising the whole conversation at once gives, and only inserts: no row shown is
    // replaced, removed or reset.
    void pageAgreesWithTheWholeList_data()
    {
        QTest::addColumn<QString>("left");      // the older part
        QTest::addColumn<QString>("right");     // the newer part
        QTest::addColumn<QString>("answered");  // requests answered in this session
        QTest::newRow("acknowledgement after the seam") << "UAUR"
                                                        << "AU"
                                                        << "";
        QTest::newRow("reports on both sides") << "URR"
                                               << "AARU"
                                               << "";
        QTest::newRow("acknowledgement between reports of the newer part") << "UR"
                                                                           << "RAU"
                                                                           << "";
        QTest::newRow("acknowledgements on both sides") << "URA"
                                                        << "RA"
                                                        << "";
        QTest::newRow("only reports and acknowledgements") << "RRRR"
                                                           << "AAAA"
                                                           << "";
        QTest::newRow("acknowledgement shown before reports") << "UAR"
                                                              << "RRUA"
                                                              << "";
        QTest::newRow("answered request before the seam") << "UQ"
                                                          << "AU"
                                                          << "Q1";
        QTest::newRow("answered request after the seam") << "UR"
                                                         << "QAU"
                                                         << "Q2";
        QTest::newRow("expired and open requests") << "UXR"
                                                   << "PA"
                                                   << "";
        QTest::newRow("settled copy and answered request") << "US"
                                                           << "QR"
                                                           << "S1,Q2";
        QTest::newRow("report before a request") << "UR"
                                                 << "PAR"
                                                 << "";
        QTest::newRow("no broadcast") << "UAU"
                                      << "UAU"
                                      << "";
        QTest::newRow("one row each side") << "R"
                                           << "A"
                                           << "";
    }
    void pageAgreesWithTheWholeList()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, answered);
        const QList<Message> older = fixture(left, 0);
        const QList<Message> newer = fixture(right, int(left.size()));
        ChatInterruptRules answeredRules;
        {
            ChatTranscript none;
            for (const QString& id : answered.split(QLatin1Char(','), Qt::SkipEmptyParts))
                answeredRules.resolveOptimistically(none, id, QStringLiteral("APPROVE"), nullptr);
        }
        ChatInterruptRules wholeRules = answeredRules;
        const QList<Message> expected = ChatTranscript::applyBroadcastOrdering(wholeRules.processInterrupts(older + newer));

        for (const bool atFront : {true, false}) {
            ChatInterruptRules rules = answeredRules;
            // What is shown: one part normalised on its own, as loaded earlier.
            QList<Message> shown = rules.processInterrupts(atFront ? newer : older);
            ChatTranscript::orderBroadcastsInPlace(shown);
            ChatTranscript transcript;
            transcript.reset(shown);
            TranscriptRecorder recorder;
            transcript.setObserver(&recorder);
            QList<Message> page;
            rules.processInterruptsInto(atFront ? older : newer, AppClock::now(), page);
            QVERIFY(transcript.insertPage(page, atFront));
            const char* side = atFront ? "older page" : "newer page";
            QCOMPARE(ids(transcript.messages()), ids(expected));
            for (int i = 0; i < expected.size(); ++i)
                QVERIFY2(ChatTranscript::sameMessage(transcript.at(i), expected.at(i)), qPrintable(expected.at(i).id));
            for (const QString& call : recorder.calls)
                QVERIFY2(call.startsWith(QLatin1String("insert")), qPrintable(QStringLiteral("%1: %2").arg(side, call)));
            // The rows shown kept their order among themselves.
            QStringList shownIds = ids(shown);
            QStringList after;
            for (const auto& m : transcript.messages())
                if (shownIds.contains(m.id))
                    after << m.id;
            QCOMPARE(after, shownIds);
        }
    }

    // Rows shown out of order at the seam cannot keep their order: nothing is inserted.
    void pageRefusedWhenTheShownRowsAreUnordered()
    {
        ChatTranscript transcript;
        transcript.reset(fixture(QStringLiteral("RAU"), 10));  // a report before an acknowledgement
        QVERIFY(!transcript.insertPage(fixture(QStringLiteral("UR"), 0), true));
        QCOMPARE(ids(transcript.messages()), (QStringList{"R10", "A11", "U12"}));
    }

    // Paging back to the first message and down again: the transcript never holds more than the
    // window, its rows are always consecutive messages, pages that left come back in order, and
    // the rows are only inserted and removed, never reset or replaced.
    void windowDropsAndRefetches()
    {
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-window")));
        QCOMPARE(chat.messages().size(), ChatService::pageSize);
        QCOMPARE(chat.messages().last().id, rowId(total - 1));
        QSignalSpy resets(chat.messageModel(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(chat.messageModel(), &QAbstractItemModel::dataChanged);
        const int window = ChatService::windowPages * ChatService::pageSize;
        QString why;
        int loads = 0;
        while (chat.hasMoreMessages()) {
            QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
            ++loads;
            QVERIFY2(chat.messages().size() <= window, qPrintable(QString::number(chat.messages().size())));
            QVERIFY2(consecutive(chat.messages(), &why), qPrintable(why));
            QCOMPARE(chat.hasNewerMessages(), loads + 1 > ChatService::windowPages);
        }
        QCOMPARE(loads, pages - 1);
        QCOMPARE(chat.messages().first().id, rowId(0));
        QCOMPARE(chat.messages().size(), window);
        QVERIFY(!apptest::waitForOrThrow(chat.loadOlderMessages()));

        while (chat.hasNewerMessages()) {
            const QString before = chat.messages().last().id;
            QVERIFY(apptest::waitForOrThrow(chat.loadNewerMessages()));
            QVERIFY2(chat.messages().size() <= window, qPrintable(QString::number(chat.messages().size())));
            QVERIFY2(consecutive(chat.messages(), &why), qPrintable(why));
            QVERIFY(chat.messages().last().id > before);
        }
        QCOMPARE(chat.messages().last().id, rowId(total - 1));
        QVERIFY(chat.hasMoreMessages());
        QCOMPARE(chat.messages().first().id, rowId(total - window));
        // And back up again from there: the oldest pages come back as well.
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QCOMPARE(chat.messages().first().id, rowId(total - window - ChatService::pageSize));
        QVERIFY2(consecutive(chat.messages(), &why), qPrintable(why));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 0);
    }

    // Far back, the newest page comes back at once: the rest of the window goes.
    void newestPageComesBack()
    {
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-window")));
        QVERIFY(pageBackPastTheWindow(chat));
        apptest::waitForOrThrow(chat.showNewestMessages());
        QVERIFY(!chat.hasNewerMessages());
        QCOMPARE(chat.messages().size(), ChatService::pageSize);
        QCOMPARE(chat.messages().last().id, rowId(total - 1));
        QVERIFY(chat.hasMoreMessages());
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QCOMPARE(chat.messages().size(), 2 * ChatService::pageSize);
        QCOMPARE(chat.messages().first().id, rowId(total - 2 * ChatService::pageSize));
    }

    // What the user sees of a turn survives the window moving: while an answer streams, paging
    // back drops nothing at the newest end (the answer keeps receiving its tokens); the answer of
    // this session, which the service does not hold, leaves with its page and comes back with it.
    void streamingAnswerSurvivesTheWindow()
    {
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-window")));
        chat.beginStreamForTesting();
        chat.processStreamBytes("data: {\"text\":\"first half \",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        const QString answerId = chat.messages().last().id;
        for (int i = 0; i < ChatService::windowPages + 1; ++i)
            QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QVERIFY(!chat.hasNewerMessages());
        QCOMPARE(chat.messages().last().id, answerId);
        chat.processStreamBytes("data: {\"text\":\"second half\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        chat.processStreamBytes("data: [DONE]\n");
        QVERIFY(!chat.isStreaming());
        QCOMPARE(chat.messages().last().content, QStringLiteral("first half second half"));

        // The turn is over: the next page back lets the newest pages go, the answer with them.
        QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        QVERIFY(chat.hasNewerMessages());
        QCOMPARE(chat.messages().size(), ChatService::windowPages * ChatService::pageSize);
        QCOMPARE(chat.messageModel()->indexOfId(answerId), -1);
        // Scrolling down brings every page back, and the answer after the newest one.
        while (chat.hasNewerMessages())
            QVERIFY(apptest::waitForOrThrow(chat.loadNewerMessages()));
        QCOMPARE(chat.messages().last().content, QStringLiteral("first half second half"));
        QCOMPARE(chat.messages().at(chat.messages().size() - 2).id, rowId(total - 1));
        // Once more, brought back at once this time.
        while (!chat.hasNewerMessages())
            QVERIFY(apptest::waitForOrThrow(chat.loadOlderMessages()));
        apptest::waitForOrThrow(chat.showNewestMessages());
        QCOMPARE(chat.messages().last().content, QStringLiteral("first half second half"));
        QCOMPARE(chat.messages().at(chat.messages().size() - 2).id, rowId(total - 1));
    }

    // A turn sent while the window is far back goes after the newest message: the newest page
    // comes back first, then the pending user message and its answer follow it.
    void sendFromFarBackReturnsToTheEnd()
    {
        ChatService chat;
        apptest::waitForOrThrow(chat.initializeConversation(QStringLiteral("conv-window")));
        QVERIFY(pageBackPastTheWindow(chat));
        service->script(ordered_json{
            {"role", "ai"},
            {"method", "POST"},
            {"path", "/conversation/respond"},
            {"status", 200},
            {"events",
             {{{"data", {{"text", "Here it is"}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}, {"held", true}},
              {{"data", "[DONE]"}, {"delayMs", 0}}}}});
        auto sent = chat.sendMessage(QStringLiteral("what now?"));
        QVERIFY(QTest::qWaitFor(
            [&] { return chat.isStreaming() && chat.messages().last().id.startsWith(QLatin1String("temp-ai-")); }, 10000));
        QVERIFY(!chat.hasNewerMessages());
        const int user = int(chat.messages().size()) - 2;
        QCOMPARE(chat.messages().at(user).content, QStringLiteral("what now?"));
        QCOMPARE(chat.messages().at(user).status, Status::PENDING);
        QCOMPARE(chat.messages().at(user - 1).id, rowId(total - 1));
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);
        QCOMPARE(service->releaseHeld(), 1);  // the answer comes once the window has been looked at
        QVERIFY(apptest::waitForOrThrow(std::move(sent)));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().last().content, QStringLiteral("Here it is"));
        QCOMPARE(chat.messages().at(chat.messages().size() - 3).id, rowId(total - 1));
    }
};

APP_TEST_CLASS(ChatWindowTest)
#include "test_chat_window.moc"

// The voice page's logic over a speech service talking to a stand-in server: its lines per state,
// the tap rule, mute, typed turns, the one error report and leaving.
#include "brand_scope.h"
#include "queued_work.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_player.h"
#include "held_answer.h"
#include "voice_test_rigs.h"
#include "fed_audio_capture.h"
#include "models/json_reader.h"
#include "console_lines.h"
#include "services/console_log_service.h"
#include "view_models/speech_page_model.h"
#include "test_env.h"
#include "test_main.h"
#include "theme/elegant_toast.h"

#include <QtTest/QtTest>

using State = SpeechService::State;

namespace {

struct Rig {
    FedAudioCapture* capture = nullptr;
    FakePlayer* player = nullptr;
    std::unique_ptr<SpeechService> service;
    std::unique_ptr<SpeechPageModel> page;
    Rig()
    {
        auto c = std::make_unique<FedAudioCapture>();
        capture = c.get();
        auto p = std::make_unique<FakePlayer>();
        player = p.get();
        service = std::make_unique<SpeechService>(std::move(c), std::move(p));
        service->setTokenSource([] { return fixedToken(QStringLiteral("tok")); });
        page = std::make_unique<SpeechPageModel>(service.get());
    }
};

QStringList types(const FakeVoiceServer& s)
{
    QStringList out;
    for (const auto& t : s.texts)
        out << Json::string(Json::parse(t.toUtf8()), "type");
    return out;
}

QStringList toastTitles()
{
    QStringList out;
    for (const auto& t : ToastQueue::instance().history())
        out << t.title;
    return out;
}
// An initialised page whose tap opened a conversation with `server`.
void tapToStart(FakeVoiceServer& server, Rig& rig)
{
    useAsAiRole(server);
    rig.page->initialize();
    QTRY_VERIFY(rig.page->initialized());
    rig.page->tap();
    QTRY_COMPARE(types(server).size(), 1);
}
}  // namespace

class TestSpeechPage : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> _env;

private slots:
    void initTestCase() { _env = std::make_unique<TestEnv>(); }
    void init() { ToastQueue::instance().clearHistory(); }
    void cleanup() { EnvConfig::clearLocalPortOverrides(); }
    void cleanupTestCase()
    {
        BrandConfig::resetForTesting();
        _env.reset();
    }

    void lines_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<bool>("mute");
        QTest::newRow("idle, Quorvel") << "quorvel" << State::idle << "Ready"
                                       << "Tap anywhere to start speaking with Quorvel" << false << false;
        // The hint names the brand the app runs as.
        QTest::newRow("idle, Mendara") << "mendara" << State::idle << "Ready"
                                       << "Tap anywhere to start speaking with Mendara Nerio" << false << false;
        QTest::newRow("connecting") << "mendara" << State::connecting << "Connecting..."
                                    << "Establishing connection..." << true << true;
        QTest::newRow("listening") << "mendara" << State::listening << "Listening..."
                                   << "Ask me anything" << true << true;
        QTest::newRow("processing") << "mendara" << State::processing << "Thinking..."
                                    << "Processing your request" << true << true;
        QTest::newRow("speaking") << "mendara" << State::speaking << "Speaking..."
                                  << "I'm responding" << true << true;
        QTest::newRow("error") << "quorvel" << State::error << "Ready"
                               << "Tap anywhere to start speaking with Quorvel" << false << true;
    }
    void lines()
    {
        QFETCH(QString, brand);
        QFETCH(State, state);
        QFETCH(QString, status);
        QFETCH(QString, instruction);
        QFETCH(bool, ring);
        QFETCH(bool, mute);
        BrandScope scope(brand);
        Rig rig;
        rig.service->setState(state);
        QCOMPARE(rig.page->statusText(), status);
        QCOMPARE(rig.page->instructionText(), instruction);
        QCOMPARE(rig.page->ringActive(), ring);
        QCOMPARE(rig.page->showMute(), mute);
        QCOMPARE(rig.page->isProcessing(), state == State::processing);
    }

    // A tap in idle starts the conversation (unmuted); in connecting or listening it does nothing;
    // in speaking each tap sends one interrupt.
    void tapRule()
    {
        FakeVoiceServer server;
        useAsAiRole(server);
        Rig rig;
        rig.page->tap();  // not initialised yet: nothing
        QCOMPARE(rig.service->state(), State::idle);
        rig.page->initialize();
        QTRY_VERIFY(rig.page->initialized());
        rig.service->toggleMute();
        rig.page->tap();
        QCOMPARE(rig.service->state(), State::connecting);
        rig.page->tap();
        QTRY_COMPARE(types(server), QStringList{"start_session"});
        QVERIFY(!rig.service->isMuted());
        server.send(QStringLiteral(R"({"type":"session_started"})"));
        QTRY_COMPARE(types(server).size(), 2);
        server.sendBinary(QByteArray("RIFF") + QByteArray(40, '\x01'));
        QTRY_COMPARE(rig.service->state(), State::speaking);
        rig.page->tap();
        rig.page->tap();
        QTRY_COMPARE(types(server), (QStringList{"start_session", "ready_for_greeting", "interrupt", "interrupt"}));
        QTRY_VERIFY(rig.player->playing);
        rig.player->finish();
        QTRY_COMPARE(rig.service->state(), State::listening);
        rig.page->tap();
        QVERIFY(server.roundTrip());
        QCOMPARE(types(server).size(), 4);
    }

    // Typing on an idle page starts a conversation and sends the text once the socket is open.
    void typedTurnStartsAConversation()
    {
        FakeVoiceServer server;
        useAsAiRole(server);
        Rig rig;
        rig.page->initialize();
        QTRY_VERIFY(rig.page->initialized());
        rig.page->sendText(QStringLiteral("what is on today"));
        QTRY_COMPARE(types(server), (QStringList{"start_session", "text_input"}));
        QVERIFY(rig.service->transcript().endsWith(QLatin1String("User: what is on today")));
        const QString first = rig.service->sessionId();
        // The speak action restarts the conversation with a new session.
        QSignalSpy closed(&server, &FakeVoiceServer::connected);
        rig.page->speakFromInput();
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(rig.service->sessionId() != first);
        QTRY_VERIFY(types(server).contains(QStringLiteral("end_session")));
    }

    // While the tap's conversation still connects (its token still being read, or its socket's
    // handshake under way): a typed turn goes out once, after the session was asked for, and
    // shows in the transcript then; the speak action restarts it, and the start it overtook
    // fails nothing. No error, the page stays.
    void whileConnecting_data()
    {
        QTest::addColumn<bool>("duringHandshake");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("sent");
        const QStringList turn{"start_session", "text_input"};
        QTest::newRow("typed, token being read") << false << true << turn;
        QTest::newRow("typed, handshake under way") << true << true << turn;
        QTest::newRow("spoken again, token being read") << false << false << QStringList{"start_session"};
    }
    void whileConnecting()
    {
        QFETCH(bool, duringHandshake);
        QFETCH(bool, typed);
        QFETCH(QStringList, sent);
        FakeVoiceServer server;
        useAsAiRole(server);
        Rig rig;
        apptest::HeldAnswer token;
        rig.service->setTokenSource([&token]() -> QCoro::Task<std::optional<QString>> {
            co_await token;
            co_return QStringLiteral("tok");
        });
        QSignalSpy closed(rig.page.get(), &SpeechPageModel::closeRequested);
        QSignalSpy connections(&server, &FakeVoiceServer::connected);
        rig.page->initialize();
        QTRY_VERIFY(rig.page->initialized());
        rig.page->tap();
        QCOMPARE(token.asked(), 1);
        if (duringHandshake) {
            server.holdHandshakes();
            token.release();  // the socket opens now; its handshake waits on the server
        }
        QCOMPARE(rig.service->state(), State::connecting);
        QVERIFY(!rig.service->isConnected());
        if (typed)
            rig.page->sendText(QStringLiteral("book a table"));
        else
            rig.page->speakFromInput();
        QVERIFY(rig.service->transcript().isEmpty());
        if (duringHandshake)
            server.releaseHandshakes();
        token.release();  // every read still waiting answers now
        QTRY_COMPARE(types(server), sent);
        QVERIFY(server.roundTrip());  // nothing more was sent
        QCOMPARE(types(server), sent);
        if (typed) {
            QCOMPARE(Json::string(*Json::field(Json::parse(server.texts.last().toUtf8()), "data"), "text"),
                     QStringLiteral("book a table"));
            QCOMPARE(rig.service->transcript().count(QStringLiteral("User: book a table")), 1);
        }
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(connections.size(), 1);
        QCOMPARE(closed.size(), 0);
        QCOMPARE(toastTitles(), QStringList{});
        QVERIFY(rig.service->isConnected());
        QVERIFY(rig.service->state() != State::error);
    }

    // A start that fails reports "Connection failed" once and closes the page; the error state
    // that follows adds no second toast; a typed turn is dropped.
    void oneErrorReport()
    {
        QTcpServer closedPort;
        closedPort.listen(QHostAddress::LocalHost, 0);
        const int port = closedPort.serverPort();
        closedPort.close();
        EnvConfig::overrideLocalPortsForTesting(1, 2, 3, port);
        Rig rig;
        QSignalSpy close(rig.page.get(), &SpeechPageModel::closeRequested);
        rig.page->initialize();
        QTRY_VERIFY(rig.page->initialized());
        rig.page->sendText(QStringLiteral("dropped"));
        QTRY_COMPARE_WITH_TIMEOUT(close.size(), 1, 10000);
        QVERIFY(apptest::waitForQueuedWork());  // the error state's own steps have run
        QCOMPARE(toastTitles(), QStringList{"Connection failed"});
        QCOMPARE(rig.service->state(), State::idle);
        QCOMPARE(rig.service->transcript(), QString());
    }

    void refusedMicrophone()
    {
        Rig rig;
        rig.capture->permission = false;
        QSignalSpy close(rig.page.get(), &SpeechPageModel::closeRequested);
        rig.page->initialize();
        // Not while the page is still being made: the close waits for the event loop.
        QCOMPARE(close.size(), 0);
        QTRY_COMPARE(close.size(), 1);
        QVERIFY(!rig.page->initialized());
        QCOMPARE(toastTitles(), QStringList{"Unable to start voice service"});
    }

    // The service failing under a running conversation: one toast, the conversation stopped.
    void serviceErrorClosesThePage()
    {
        FakeVoiceServer server;
        Rig rig;
        QSignalSpy close(rig.page.get(), &SpeechPageModel::closeRequested);
        tapToStart(server, rig);
        server.send(QStringLiteral(R"({"type":"error","data":{"code":"quota","message":"Over quota"}})"));
        server.send(QStringLiteral(R"({"type":"error","data":{"code":"quota","message":"Over quota"}})"));
        QTRY_COMPARE_WITH_TIMEOUT(close.size(), 1, 10000);
        // The client hangs up after the first error: the second one meets a closed conversation.
        QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 10000);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(toastTitles(), QStringList{"Voice service encountered an error"});
        QCOMPARE(rig.service->state(), State::idle);
        QCOMPARE(close.size(), 1);
    }

    // Leaving ends the conversation first.
    void cancelStopsThenCloses()
    {
        FakeVoiceServer server;
        Rig rig;
        QSignalSpy close(rig.page.get(), &SpeechPageModel::closeRequested);
        tapToStart(server, rig);
        rig.page->cancel();
        QTRY_COMPARE(close.size(), 1);
        QCOMPARE(rig.service->state(), State::idle);
        QTRY_COMPARE(types(server).last(), QStringLiteral("end_session"));
        QCOMPARE(toastTitles(), QStringList{});
    }

    // A stop that throws (the capture device went away) is logged and the page leaves at once,
    // not when the wait for the stop gives up.
    void cancelWhoseStopThrowsClosesAtOnce()
    {
        FakeVoiceServer server;
        Rig rig;
        ConsoleLogService::instance().initialize();
        QSignalSpy close(rig.page.get(), &SpeechPageModel::closeRequested);
        tapToStart(server, rig);
        ConsoleLogService::instance().clear();
        rig.capture->failStop = true;
        rig.page->cancel();
        QTRY_COMPARE(close.size(), 1);
        QCOMPARE(apptest::consoleLines(QStringLiteral("SpeechPage: stopConversation timed out")), QStringList{});
        QCOMPARE(apptest::consoleLines(QStringLiteral("SpeechPage: stopConversation failed")),
                 QStringList{QStringLiteral("SpeechPage: stopConversation failed: capture device went away")});
        QCOMPARE(toastTitles(), QStringList{});
    }

    // A page taken away without its close button (the shell popped it) still ends the conversation.
    void removedPageEndsTheConversation()
    {
        FakeVoiceServer server;
        Rig rig;
        tapToStart(server, rig);
        rig.page.reset();
        QCOMPARE(rig.service->state(), State::idle);
        QTRY_COMPARE(types(server).last(), QStringLiteral("end_session"));
    }
};

APP_TEST_CLASS(TestSpeechPage)
#include "test_speech_page.moc"

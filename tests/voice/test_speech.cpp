// The voice conversation: its socket protocol against a stand-in server, the reply clips' queue,
// and a spoken exchange with the local service (recognised speech, scripted reply, spoken clips).
#include "config/env_config.h"
#include "fake_player.h"
#include "voice_test_rigs.h"
#include "fed_audio_capture.h"
#include "local_service_fixture.h"
#include "models/json_reader.h"
#include "services/speech_service.h"
#include "speech_audio.h"
#include "test_env.h"
#include "test_main.h"

#include <QtTest/QtTest>

using State = SpeechService::State;

namespace {

// Each test drives the real SpeechService through this rig: audio goes in at `capture`, clips come
// out at `player`, and what the service sends is noted as it goes. Both raw pointers are borrowed,
// since the objects themselves move into `service`, so use them only while `service` lives. The
// signal handlers hold `this`, so a Rig has to stay where it was constructed.
struct Rig {
    FedAudioCapture* capture = nullptr;
    // Stays null when a real player is passed in, so a test that does so must not touch it.
    FakePlayer* player = nullptr;
    std::unique_ptr<SpeechService> service;
    QStringList sent;  // "type" of each message sent
    // Counts audioSent signals on the client side, which can run ahead of the frames the server
    // has received.
    int audioFrames = 0;
    explicit Rig(const QString& tok = QStringLiteral("tok"), std::unique_ptr<AudioPlayer> realPlayer = nullptr)
    {
        auto c = std::make_unique<FedAudioCapture>();
        capture = c.get();
        std::unique_ptr<AudioPlayer> p;
        if (realPlayer) {
            p = std::move(realPlayer);
        } else {
            auto fake = std::make_unique<FakePlayer>();
            player = fake.get();
            p = std::move(fake);
        }
        service = std::make_unique<SpeechService>(std::move(c), std::move(p));
        // The token is captured by value, because the source is called later, when the
        // constructor's argument may be gone.
        service->setTokenSource([tok] { return fixedToken(tok); });
        QObject::connect(service.get(), &SpeechService::messageSent, service.get(),
                         [this](const QString& m) { sent << Json::string(Json::parse(m.toUtf8()), "type"); });
        QObject::connect(service.get(), &SpeechService::audioSent, service.get(), [this](int) { ++audioFrames; });
    }
};

// 64 bytes that start with "RIFF": enough to be named .wav and to pass through the fake player,
// but not decodable audio.
QByteArray wavClip() { return QByteArray("RIFF") + QByteArray(60, '\x01'); }
// The types are joined in order of arrival, so one string comparison checks which messages came,
// how many, and in what order.
QString serverTypes(const FakeVoiceServer& s)
{
    QStringList out;
    for (const auto& t : s.texts)
        out << Json::string(Json::parse(t.toUtf8()), "type");
    return out.join(QLatin1Char(','));
}
}  // namespace

// Each test builds its own server and rig. Where both are used together the server is declared
// first, so the rig is destroyed while its server still exists.
class TestSpeech : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> _env;
    // Filled only by the spoken exchange test. Being a member, it is still released in
    // cleanupTestCase when a failed check returns from that test early.
    std::unique_ptr<LocalServiceFixture> _service;

    // A conversation connected to `server`, past "session_started" and its greeting request.
    void openSession(Rig& rig, FakeVoiceServer& server)
    {
        // Has to come before startConversation, which opens the connection.
        useAsAiRole(server);
        rig.service->startConversation();
        // The first text is "start_session". The reply is held back until it has arrived, and the
        // second text is then the greeting request that the reply triggers.
        QTRY_COMPARE(server.texts.size(), 1);
        server.send(QStringLiteral(R"({"type":"session_started","data":{}})"));
        QTRY_COMPARE(server.texts.size(), 2);
    }

private slots:
    void initTestCase() { _env = std::make_unique<TestEnv>(); }
    // Runs after every test function and every data row, so a port set for one test is not still
    // in force for the next.
    void cleanup() { EnvConfig::clearLocalPortOverrides(); }
    void cleanupTestCase()
    {
        // The service goes first, while the environment created before it is still there.
        _service.reset();
        _env.reset();
    }

    // The scheme follows the base (https gives wss, http gives ws), the port is kept and any path
    // such as /api/v2 is replaced. In the token "a b+" the space becomes %20 and the plus %2B,
    // because a bare plus in a query is often read as a space.
    void socketUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no port") << "https://ai.example.com"
                                 << "wss://ai.example.com/quorvel/ws/s-1?token=a%20b%2B";
        QTest::newRow("port, path dropped") << "http://127.0.0.1:9996/api/v2"
                                            << "ws://127.0.0.1:9996/quorvel/ws/s-1?token=a%20b%2B";
    }
    void socketUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        QCOMPARE(SpeechService::socketUrl(base, QStringLiteral("s-1"), QStringLiteral("a b+")).toString(QUrl::FullyEncoded),
                 expected);
    }

    void clipFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        // Lengths are given explicitly because a QByteArray built from a plain literal stops at
        // the first zero byte. The format comes from the leading bytes and falls back to wav:
        // "OggS" is not recognised, and FF FB alone, though it starts like an MPEG frame, is too
        // short to count.
        QTest::newRow("MPEG frame FF FB") << QByteArray("\xff\xfb\x90\x00", 4) << "mp3";
        QTest::newRow("MPEG frame FF F3") << QByteArray("\xff\xf3\x90\x00", 4) << "mp3";
        QTest::newRow("ID3 tag") << QByteArray("ID3\x04\x00\x00", 6) << "mp3";
        QTest::newRow("RIFF") << QByteArray("RIFF\x24\x00\x00\x00WAVE", 12) << "wav";
        QTest::newRow("unknown") << QByteArray("OggS\x00", 5) << "wav";
        QTest::newRow("too short") << QByteArray("\xff\xfb", 2) << "wav";
    }
    void clipFormat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        QCOMPARE(SpeechService::clipFormat(bytes), format);
    }

    // The session opens with "start_session" (its keys in order, the declared audio whatever the
    // platform delivers); one greeting request however often the server says the session started.
    void sessionStartAndGreeting()
    {
        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        QVERIFY(server.path.startsWith(QLatin1String("/quorvel/ws/")));
        // "/quorvel/ws/" is 12 characters long, so what follows it is the session id.
        QCOMPARE(server.path.mid(12), rig.service->sessionId());
        QCOMPARE(server.query, QStringLiteral("token=tok"));
        const auto start = Json::parse(server.texts[0].toUtf8());
        const QString userId = Json::string(start["data"], "userId");
        QVERIFY(userId.startsWith(QLatin1String("user-")));
        // Compares the serialised text as a whole, so a changed key order or an extra field fails
        // too. Only the user id differs between runs, so it is read from the message and put in at
        // %1.
        QCOMPARE(QString::fromStdString(start.dump()),
                 QStringLiteral(R"({"type":"start_session","data":{"userId":"%1","config":{"sampleRate":16000,"channels":1,)"
                                R"("encoding":"LINEAR16","chunkSizeMs":100,"languageCode":"en-US"}}})")
                     .arg(userId));
        QCOMPARE(server.texts[1], QStringLiteral(R"({"type":"ready_for_greeting"})"));
        server.send(QStringLiteral(R"({"type":"session_started"})"));
        QVERIFY(server.roundTrip());  // handled, and nothing sent for it
        // Without the round trip this could pass simply because the client had not read the second
        // message yet.
        QCOMPARE(server.texts.size(), 2);
        QCOMPARE(rig.service->state(), State::connecting);
        // No greeting clip: listening starts 3 s after the last "session_started".
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::listening, 4000);
        QVERIFY(rig.capture->isCapturing());
    }

    // A later clip never cuts the one playing; listening resumes when the last has played.
    void clipsQueue()
    {
        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        server.sendBinary(wavClip());
        server.sendBinary(QByteArray("ID3") + QByteArray(40, '\x02'));
        QTRY_COMPARE(rig.player->sources.size(), 1);
        // Counts only waiting clips: of the two sent, the first is already with the player.
        QTRY_COMPARE(rig.service->queuedClips(), 1);
        QCOMPARE(rig.service->state(), State::speaking);
        QVERIFY(rig.player->sources[0].endsWith(QLatin1String(".wav")));
        // The player gets its source before it plays, so the test waits for playback before ending
        // the clip.
        QTRY_VERIFY(rig.player->playing);
        rig.player->finish();
        QTRY_COMPARE(rig.player->sources.size(), 2);
        QVERIFY(rig.player->sources[1].endsWith(QLatin1String(".mp3")));
        QVERIFY(!QFile::exists(rig.player->sources[0]));  // the played clip's file is gone
        QCOMPARE(rig.service->state(), State::speaking);
        // The microphone stays off between clips as well; it is the end of the last one that turns
        // it on.
        QVERIFY(!rig.capture->isCapturing());
        QTRY_VERIFY(rig.player->playing);
        rig.player->finish();
        QTRY_COMPARE(rig.service->state(), State::listening);
        QVERIFY(rig.capture->isCapturing());
        QVERIFY(!QFile::exists(rig.player->sources[1]));
    }

    // An MP3 (here behind an ID3 tag) whose duration reads as zero is played as it is: the same
    // bytes are not handed over again under a .wav name.
    void zeroDurationMp3PlaysOnce()
    {
        FakeVoiceServer server;
        Rig rig;
        // Set before the clip is sent, so that the service reads zero the first time it asks.
        rig.player->duration = 0;
        openSession(rig, server);
        const QByteArray clip = QByteArray("ID3") + QByteArray(40, '\x02');
        server.sendBinary(clip);
        QTRY_VERIFY_WITH_TIMEOUT(rig.player->playing, 10000);
        QVERIFY(server.roundTrip());
        // Checked after a full round trip, which leaves time for a second hand-over to show up.
        QCOMPARE(rig.player->sources.size(), 1);
        QVERIFY(rig.player->sources[0].endsWith(QLatin1String(".mp3")));
        QCOMPARE(rig.player->contents[0], clip);
        rig.player->finish();
        QTRY_COMPARE(rig.service->state(), State::listening);
        QVERIFY(!QFile::exists(rig.player->sources[0]));
    }

    // An acknowledged interrupt drops the clips that have not started; the one playing goes on.
    void interruptDropsQueuedClips()
    {
        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        server.sendBinary(wavClip());
        server.sendBinary(wavClip());
        server.sendBinary(wavClip());
        // Three clips sent, one playing, so two are waiting.
        QTRY_COMPARE(rig.service->queuedClips(), 2);
        QTRY_VERIFY(rig.player->playing);
        rig.service->sendInterrupt();
        // The acknowledgement is sent only once the request has reached the server, in the order
        // of a real exchange.
        QTRY_COMPARE(serverTypes(server).split(QLatin1Char(',')).last(), QStringLiteral("interrupt"));
        server.send(QStringLiteral(R"({"type":"interrupt_acknowledged"})"));
        QTRY_COMPARE(rig.service->queuedClips(), 0);
        QVERIFY(rig.player->playing);
        rig.player->finish();
        QTRY_VERIFY(rig.capture->isCapturing());
        // Still one source after the playing clip has ended: the dropped clips never reached the
        // player.
        QCOMPARE(rig.player->sources.size(), 1);
        QCOMPARE(rig.service->state(), State::listening);
    }

    // Speech while listening: "speech_started" before any audio, then "speech_complete" with the
    // count of frames sent (pre-roll included) 1 s after the fifth quiet chunk.
    void utteranceMessages()
    {
        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::listening, 4000);
        // Starts at -1 so that "never sent" cannot be mistaken for "sent before any audio", which
        // is 0.
        int framesAtStart = -1;
        QObject::connect(rig.service.get(), &SpeechService::messageSent, this, [&](const QString& m) {
            // Adds the frames the server has received to those the client reports sent, so audio
            // on either side ahead of "speech_started" makes this non-zero.
            if (m.contains(QLatin1String("speech_started")))
                framesAtStart = int(server.binaries.size()) + rig.audioFrames;
        });
        for (int i = 0; i < 3; ++i)
            rig.capture->push(speech_audio::silence(100));
        for (int i = 0; i < 5; ++i)
            rig.capture->push(speech_audio::tone(100, 0.2));
        for (int i = 0; i < 6; ++i)
            rig.capture->push(speech_audio::silence(100));
        // Read without waiting for events: pushing the chunks must itself have sent
        // "speech_started".
        QCOMPARE(framesAtStart, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::processing, 10000);
        QTRY_COMPARE(serverTypes(server), QStringLiteral("start_session,ready_for_greeting,speech_started,speech_complete"));
        const auto complete = Json::parse(server.texts.last().toUtf8());
        // All chunks pushed are counted: 3 quiet ones before the speech as pre-roll, 5 of tone and
        // 6 quiet ones after it, 3 + 5 + 6 = 14.
        QCOMPARE(Json::integer(complete["data"], "audioChunks"), 14);
        QTRY_COMPARE(server.binaries.size(), 14);
        QVERIFY(Json::integer(complete["data"], "speechDuration") >= 900);
    }

    // An error about speech, told by its code or by its message, returns the conversation to
    // listening. Any other, including one with no data at all, ends in the error state.
    void serverErrors_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<State>("state");
        QTest::newRow("speech processing code")
            << R"({"type":"error","data":{"code":"speech_processing_error","message":"x"}})" << State::listening;
        QTest::newRow("message about speech") << R"({"type":"error","data":{"message":"no speech found"}})" << State::listening;
        QTest::newRow("anything else") << R"({"type":"error","data":{"code":"quota","message":"Over quota"}})" << State::error;
        QTest::newRow("no data") << R"({"type":"error"})" << State::error;
    }
    void serverErrors()
    {
        QFETCH(QString, message);
        QFETCH(State, state);
        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        // Moves the conversation to processing first, so that either expected state is a change
        // brought about by the error.
        server.send(QStringLiteral(R"({"type":"processing_started"})"));
        QTRY_COMPARE(rig.service->state(), State::processing);
        server.send(message);
        QTRY_COMPARE(rig.service->state(), state);
    }

    // Transcript lines from the server and typed turns; typed text only while connected.
    void transcriptAndTyping()
    {
        // Never connected: typed text leaves no trace in the transcript, and stopping still
        // completes, with an empty transcript and the idle state.
        Rig offline;
        offline.service->sendTextInput(QStringLiteral("lost"));
        QCOMPARE(offline.service->transcript(), QString());
        auto stopped = offline.service->stopConversation();
        QCOMPARE(apptest::waitForOrThrow(std::move(stopped)), QString());
        QCOMPARE(offline.service->state(), State::idle);

        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        server.send(QStringLiteral(R"({"type":"transcript","data":{"transcript":"hello there","confidence":0.9}})"));
        // A transcript message without text adds no line, not even a blank one, as the expected
        // transcript below shows.
        server.send(QStringLiteral(R"({"type":"transcript","data":{}})"));
        server.send(QStringLiteral(R"({"type":"llm_response","data":{"text":"Hi."}})"));
        // Entries are separated by a blank line. Recognised speech has no prefix, replies get "AI:
        // " and typed turns "User: ".
        QTRY_COMPARE(rig.service->transcript(), QStringLiteral("hello there\n\nAI: Hi."));
        rig.service->sendTextInput(QStringLiteral("book a table"));
        QTRY_COMPARE(Json::string(Json::parse(server.texts.last().toUtf8())["data"], "text"), QStringLiteral("book a table"));
        auto stopping = rig.service->stopConversation();
        // Stopping hands the transcript over and clears it, so the caller has to keep the returned
        // text.
        QCOMPARE(apptest::waitForOrThrow(std::move(stopping)), QStringLiteral("hello there\n\nAI: Hi.\n\nUser: book a table"));
        QCOMPARE(rig.service->transcript(), QString());
        QTRY_COMPARE(serverTypes(server).split(QLatin1Char(',')).last(), QStringLiteral("end_session"));
        QTRY_COMPARE(server.disconnects, 1);
    }

    // A connect that fails (nothing listens, or no token) yields false and leaves "connecting".
    void failedConnect_data()
    {
        QTest::addColumn<QString>("tok");
        QTest::newRow("nothing listening") << "tok";
        QTest::newRow("no token") << "";
    }
    void failedConnect()
    {
        QFETCH(QString, tok);
        // Listening on port 0 lets the system choose a free port; closing the socket again leaves
        // a port number where a connection is refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const int port = closed.serverPort();
        closed.close();
        EnvConfig::overrideLocalPortsForTesting(1, 2, 3, port);
        Rig rig(tok);
        auto start = rig.service->startConversation();
        QCOMPARE(apptest::waitForOrThrow(std::move(start)), false);
        QCOMPARE(rig.service->state(), State::error);
        QVERIFY(!rig.service->isConnected());
    }

    // The socket ending under a running conversation is an error.
    void serverHangsUp()
    {
        FakeVoiceServer server;
        Rig rig;
        openSession(rig, server);
        // openSession has already had "session_started" answered, so the greeting fallback is
        // pending when the socket closes.
        server.client->close();
        QTRY_COMPARE(rig.service->state(), State::error);
        QVERIFY(!rig.service->isConnected());
        // The greeting fallback does not bring a dead conversation back to listening.
        QTest::qWait(SpeechService::greetingFallbackMs + 300);  // past the fallback's own length: that length is what is tested
        QCOMPARE(rig.service->state(), State::error);
        QVERIFY(!rig.capture->isCapturing());
    }

    // A spoken exchange with the local service, played through libmpv with no audio output:
    // the greeting clip, the sentence detected and sent, its transcript, the reply text and both
    // reply clips, and listening again.
    void spokenExchangeAgainstTheLocalService()
    {
        const QByteArray pcm = speech_audio::spoken(QStringLiteral("see you tomorrow"));
        // Checked before the local service is started, so a machine without the speech tools fails
        // at once and with a clear reason.
        QVERIFY2(!pcm.isEmpty(), "espeak-ng and sox make the test audio");
        APP_START_LOCAL_SERVICE(_service, "mendara");
        const QString tok = _service->issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
        // The ports are known only once the service runs, and must be in place before the
        // conversation connects.
        EnvConfig::overrideLocalPortsForTesting(_service->apiPort(), _service->authPort(), _service->smPort(),
                                                _service->aiPort());
        qputenv("APP_AUDIO_OUTPUT", "null");
        Rig rig(tok, createMpvAudioPlayer(nullptr));
        QList<State> states;
        // Records each change of state, because a short one such as the greeting's speaking could
        // fall between two polls. The signal can also fire with the state unchanged, so repeats
        // are skipped.
        QObject::connect(rig.service.get(), &SpeechService::changed, this, [&] {
            if (states.isEmpty() || states.last() != rig.service->state())
                states << rig.service->state();
        });
        auto start = rig.service->startConversation();
        QVERIFY(apptest::waitForOrThrow(std::move(start)));
        // The greeting plays, then the service listens.
        QTRY_VERIFY_WITH_TIMEOUT(states.contains(State::speaking), 8000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::listening, 10000);
        // The trailing silence has to outlast the end-of-speech detection: five quiet chunks of
        // 100 ms plus the 1 s wait make 1.5 s, well within 2.5 s.
        rig.capture->playRealTime(speech_audio::silence(500) + pcm + speech_audio::silence(2500));
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::processing, 15000);
        // The reply follows the recognised sentence, so once "AI: " is there the user's line can
        // be checked as well. The text is lower-cased because the recogniser may capitalise it.
        QTRY_VERIFY_WITH_TIMEOUT(rig.service->transcript().contains(QLatin1String("AI: ")), 10000);
        const QString transcript = rig.service->transcript().toLower();
        QVERIFY2(transcript.contains(QLatin1String("see you tomorrow")), qPrintable(transcript));
        QVERIFY(rig.sent.contains(QStringLiteral("speech_started")));
        QVERIFY(rig.sent.contains(QStringLiteral("speech_complete")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::speaking, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::listening, 15000);
        // Listening resumes only after the last clip, so nothing may be left waiting here.
        QCOMPARE(rig.service->queuedClips(), 0);
        auto stop = rig.service->stopConversation();
        apptest::waitForOrThrow(std::move(stop));
        QCOMPARE(rig.service->state(), State::idle);
    }
};

APP_TEST_CLASS(TestSpeech)
#include "test_speech.moc"

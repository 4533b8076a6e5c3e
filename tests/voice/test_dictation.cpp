// Dictation: the service's protocol against a stand-in server and the local service's recogniser,
// and the field rewrite of the controllers that share it.
#include "config/env_config.h"
#include "voice_test_rigs.h"
#include "fed_audio_capture.h"
#include "held_answer.h"
#include "local_service_fixture.h"
#include "services/transcription_service.h"
#include "services/voice_dictation_controller.h"
#include "composer_thread.h"
#include "speech_audio.h"
#include "test_env.h"
#include "test_main.h"

#include <QtTest/QtTest>

using State = TranscriptionService::State;

namespace {

// A text field as the controller sees one.
class Field : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int cursorPosition MEMBER cursorPosition)
public:
    explicit Field(const QString& t = {}) : text(t) {}
    QString text;
    int cursorPosition = 0;
};

// The floating composer's field, kept in step with the composer session as its host keeps it:
// the session's draft is put in, and what the field holds is the session's draft.
class ComposerField : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int cursorPosition MEMBER cursorPosition)
public:
    explicit ComposerField(FloatingComposerSession& session)
    {
        connect(&session, &FloatingComposerSession::changed, this, [this, &session] { setText(session.draft()); });
        connect(this, &ComposerField::textChanged, &session, [this, &session] { session.setDraft(_text); });
    }
    QString text() const { return _text; }
    void setText(const QString& t)
    {
        if (t == _text)
            return;
        _text = t;
        emit textChanged();
    }
    int cursorPosition = 0;

signals:
    void textChanged();

private:
    QString _text;
};

struct Rig {
    FedAudioCapture* capture = nullptr;
    std::unique_ptr<TranscriptionService> service;
    explicit Rig(const QString& tok = QStringLiteral("tok en/+"))
    {
        auto c = std::make_unique<FedAudioCapture>();
        capture = c.get();
        service = std::make_unique<TranscriptionService>(std::move(c));
        service->setTokenSource([tok] { return fixedToken(tok); });
    }
};
// A server that says "ready" at once, and a dictation recording against it.
void startRecording(FakeVoiceServer& server, Rig& rig)
{
    server.onConnect = QStringLiteral(R"({"type":"ready"})");
    useAsAiRole(server);
    rig.service->start();
    QTRY_COMPARE(rig.service->state(), State::recording);
}
}  // namespace

class TestDictation : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> _env;
    std::unique_ptr<LocalServiceFixture> _service;

private slots:
    void initTestCase() { _env = std::make_unique<TestEnv>(); }
    void cleanup() { EnvConfig::clearLocalPortOverrides(); }
    void cleanupTestCase()
    {
        _service.reset();
        _env.reset();
    }

    void compose_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word after word") << "Hello"
                                         << "world"
                                         << "Hello world";
        QTest::newRow("prefix ends in a blank") << "Hello "
                                                << "world"
                                                << "Hello world";
        QTest::newRow("prefix ends in a line feed") << "Hello\n"
                                                    << "world"
                                                    << "Hello\nworld";
        QTest::newRow("prefix ends in a tab") << "a\t"
                                              << "b"
                                              << "a\tb";
        QTest::newRow("empty prefix") << ""
                                      << "world"
                                      << "world";
        QTest::newRow("nothing heard yet") << "Hello"
                                           << ""
                                           << "Hello";
    }
    void compose()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, transcript);
        QFETCH(QString, expected);
        QCOMPARE(VoiceDictationController::compose(prefix, transcript), expected);
    }

    void socketUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https") << "https://ai.example.com"
                               << "wss://ai.example.com/quorvel/ws/transcribe?token=a+b%2Fc%2B";
        QTest::newRow("http with port and path") << "http://127.0.0.1:9996/v1"
                                                 << "ws://127.0.0.1:9996/v1/quorvel/ws/transcribe?token=a+b%2Fc%2B";
    }
    void socketUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        QCOMPARE(TranscriptionService::socketUrl(base, QStringLiteral("a b/c+")).toString(QUrl::FullyEncoded), expected);
    }

    // What the server sends, and the live transcript and state that follow.
    void serverMessages_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("error");
        QTest::newRow("partial only") << QStringList{R"({"type":"partial","text":"how are"})"} << "how are"
                                      << "recording"
                                      << "";
        QTest::newRow("final then partial") << QStringList{R"({"type":"final","text":" Good morning "})",
                                                           R"({"type":"partial","text":"how are"})"}
                                            << "Good morning how are"
                                            << "recording"
                                            << "";
        QTest::newRow("blank final clears the partial")
            << QStringList{R"({"type":"partial","text":"um"})", R"({"type":"final","text":"   "})"} << ""
            << "recording"
            << "";
        QTest::newRow("two finals joined") << QStringList{R"({"type":"final","text":"one"})", R"({"type":"final","text":"two"})"}
                                           << "one two"
                                           << "recording"
                                           << "";
        QTest::newRow("malformed and unknown ignored")
            << QStringList{"not json", "[1,2]", R"({"type":"speech_start"})", R"({"type":"partial","text":"ok"})"} << "ok"
            << "recording"
            << "";
        QTest::newRow("transcribing") << QStringList{R"({"type":"transcribing"})"} << ""
                                      << "transcribing"
                                      << "";
        QTest::newRow("server error") << QStringList{R"({"type":"error","code":"x","message":"Quota exceeded"})"} << ""
                                      << "error"
                                      << "Quota exceeded";
        QTest::newRow("server error without message") << QStringList{R"({"type":"error"})"} << ""
                                                      << "error"
                                                      << "Unknown error";
    }
    void serverMessages()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, live);
        QFETCH(QString, state);
        QFETCH(QString, error);
        FakeVoiceServer server;
        Rig rig;
        startRecording(server, rig);
        QCOMPARE(server.path, QStringLiteral("/quorvel/ws/transcribe"));
        QCOMPARE(server.query, QStringLiteral("token=tok+en%2F%2B"));
        for (const auto& m : messages)
            server.send(m);
        QVERIFY(server.roundTrip());  // everything sent has been handled
        QCOMPARE(rig.service->liveTranscript(), live);
        QCOMPARE(TranscriptionService::stateName(rig.service->state()), state);
        QCOMPARE(rig.service->error(), error);
    }

    void startFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("microphone refused") << 0 << "Microphone permission denied";
        QTest::newRow("no token") << 1 << "No auth token available";
        QTest::newRow("closed before ready") << 2
                                             << R"(WS closed during handshake (code=1000 reason="")"
                                                "). Likely an auth or backend routing problem.";
        QTest::newRow("capture refuses to start") << 3 << "capture refused to start";
    }
    void startFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, error);
        FakeVoiceServer server;
        if (kind == 3)
            server.onConnect = QStringLiteral(R"({"type":"ready"})");
        connect(&server, &FakeVoiceServer::connected, &server, [&] {
            if (kind == 2)
                server.client->close();
        });
        useAsAiRole(server);
        Rig rig(kind == 1 ? QString() : QStringLiteral("tok"));
        rig.capture->permission = kind != 0;
        rig.capture->failStart = kind == 3;
        rig.service->start();
        QTRY_COMPARE(rig.service->state(), State::error);
        QCOMPARE(rig.service->error(), error);
        QVERIFY(!rig.capture->isCapturing());
    }

    // A token store that answers late (a keychain behind a busy bus) still starts the dictation,
    // and one stopped while the read is out stands down when the token comes.
    void slowTokenStoreStillStarts()
    {
        FakeVoiceServer server;
        server.onConnect = QStringLiteral(R"({"type":"ready"})");
        useAsAiRole(server);
        Rig rig;
        apptest::HeldAnswer held;
        rig.service->setTokenSource([&held]() -> QCoro::Task<std::optional<QString>> {
            co_await held;
            co_return QStringLiteral("tok");
        });
        QStringList states;
        connect(rig.service.get(), &TranscriptionService::changed, this,
                [&] { states << TranscriptionService::stateName(rig.service->state()); });
        rig.service->start();
        QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);
        // The store's answer comes 4 s later, past any patience a timer would give it: here the
        // length is what is tested, and nothing but the product's own timers races it.
        QTimer::singleShot(4000, this, [&held] { held.release(); });
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::recording, 30000);
        QVERIFY2(!states.contains(QStringLiteral("error")), qPrintable(states.join(QLatin1Char(' '))));
        QCOMPARE(rig.service->error(), QString());
        QVERIFY(rig.capture->isCapturing());
        server.client->close();  // the server ends it
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::idle, 10000);

        // Stopped while the read is out: the late token opens nothing and the dictation is over.
        held.hold();
        QSignalSpy connections(&server, &FakeVoiceServer::connected);
        rig.service->start();
        QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 2, 10000);
        rig.service->stop();
        QCOMPARE(rig.service->state(), State::stopping);
        held.release();
        QCOMPARE(held.answered(), 2);
        QCOMPARE(rig.service->state(), State::idle);
        QCOMPARE(rig.service->error(), QString());
        QCOMPARE(connections.count(), 0);
    }

    // Audio goes out chunk by chunk while recording; the level list follows, at most 32 long.
    void chunksAndLevels()
    {
        FakeVoiceServer server;
        Rig rig;
        startRecording(server, rig);
        rig.capture->push(QByteArray("\x01", 1));
        for (int i = 0; i < 40; ++i)
            rig.capture->push(speech_audio::tone(100, 0.005 * (i + 1)));
        QTRY_COMPARE(server.binaries.size(), 41);
        QCOMPARE(server.binaries.first(), QByteArray("\x01", 1));
        QCOMPARE(rig.service->levels().size(), 32);
        QVERIFY(std::abs(rig.service->levels().last() - 0.2) < 1e-3);
    }

    // After a loud chunk, 2 s without one stops the dictation by itself; a quiet speaker never is.
    void silenceStops()
    {
        FakeVoiceServer server;
        Rig rig;
        startRecording(server, rig);
        rig.capture->push(speech_audio::tone(100, 0.005));
        QTest::qWait(2300);  // past the 2 s silence length: that length is what is tested
        QCOMPARE(rig.service->state(), State::recording);
        rig.capture->push(speech_audio::tone(100, 0.1));
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::stopping, 10000);
        QTRY_COMPARE(server.texts, QStringList{R"({"type":"stop"})"});
        QVERIFY(!rig.capture->isCapturing());
    }

    // A server that never sends its last word: the stopped dictation closes after its time-out
    // instead of waiting for ever.
    void stopWithoutFinalTimesOut()
    {
        FakeVoiceServer server;
        Rig rig;
        rig.service->setFinalTimeoutMs(400);
        startRecording(server, rig);
        server.send(QStringLiteral(R"({"type":"partial","text":"half a"})"));
        QTRY_COMPARE(rig.service->liveTranscript(), QStringLiteral("half a"));
        rig.service->stop();
        QCOMPARE(rig.service->state(), State::stopping);
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::idle, 10000);
        QTRY_COMPARE(server.disconnects, 1);
        // What was heard stays in the field.
        QCOMPARE(rig.service->liveTranscript(), QStringLiteral("half a"));
    }

    // Only the controller that started the dictation rewrites its field; a second start while
    // one runs is ignored.
    void onlyTheStarterWritesItsField()
    {
        FakeVoiceServer server;
        server.onConnect = QStringLiteral(R"({"type":"ready"})");
        useAsAiRole(server);
        Rig rig;
        Field fieldA(QStringLiteral("Hello")), fieldB(QStringLiteral("typed elsewhere"));
        VoiceDictationController a(rig.service.get()), b(rig.service.get());
        a.setField(&fieldA);
        b.setField(&fieldB);
        a.toggle();
        QTRY_COMPARE(rig.service->state(), State::recording);
        QVERIFY(a.isActive() && b.isActive());
        b.toggle();  // any bar's toggle stops the one dictation there is
        QCOMPARE(rig.service->state(), State::stopping);
        server.send(QStringLiteral(R"({"type":"final","text":"world"})"));
        QTRY_COMPARE(fieldA.text, QStringLiteral("Hello world"));
        QCOMPARE(fieldA.cursorPosition, 11);
        QCOMPARE(fieldB.text, QStringLiteral("typed elsewhere"));
        server.client->close();
        QTRY_COMPARE(rig.service->state(), State::idle);
        QCOMPARE(fieldB.text, QStringLiteral("typed elsewhere"));
    }

    // Dictating into the floating composer: once its field holds something else than the words
    // dictated so far (another conversation's or team's draft shown, or the user typed), the
    // rest of the dictation writes nothing there. A switch stops the dictation; what was heard
    // before it stays with the draft it was dictated into.
    void dictationLeavesAFieldThatHoldsSomethingElse_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another conversation opened") << QStringLiteral("conversation");
        QTest::newRow("another team's workspace") << QStringLiteral("team");
        QTest::newRow("typed during the dictation") << QStringLiteral("typed");
    }
    void dictationLeavesAFieldThatHoldsSomethingElse()
    {
        QFETCH(QString, change);
        FakeVoiceServer server;
        server.onConnect = QStringLiteral(R"({"type":"ready"})");
        useAsAiRole(server);
        Rig rig;
        apptest::BoundComposer composer;
        auto& [session, host] = composer;
        ComposerField field(session);
        VoiceDictationController dictation(rig.service.get());
        dictation.setField(&field);
        InputBarModel bar;
        bar.setVoice(&dictation);
        host.setBar(&bar);
        const QString other = QStringLiteral("The other draft, typed by hand");
        // The draft the change brings into the field, typed earlier where it belongs.
        if (change == QLatin1String("conversation")) {
            session.attach(nullptr, QStringLiteral("conv-b"), {});
            field.setText(other);
        } else if (change == QLatin1String("team")) {
            session.switchAccount(QString(), QStringLiteral("usr-leader-2"));
            session.attach(nullptr, QStringLiteral("conv-a"), {});
            field.setText(other);
            session.switchAccount(QStringLiteral("usr-leader-2"), QString());
        }
        session.attach(nullptr, QStringLiteral("conv-a"), {});
        QCOMPARE(field.text(), QString());
        field.setText(QStringLiteral("Note:"));

        dictation.toggle();
        QTRY_COMPARE(rig.service->state(), State::recording);
        server.send(QStringLiteral(R"({"type":"partial","text":"book the venue"})"));
        QTRY_COMPARE(field.text(), QStringLiteral("Note: book the venue"));
        QCOMPARE(session.draft(), QStringLiteral("Note: book the venue"));

        QString shown = other;
        if (change == QLatin1String("conversation"))
            session.attach(nullptr, QStringLiteral("conv-b"), {});
        else if (change == QLatin1String("team"))
            session.switchAccount(QString(), QStringLiteral("usr-leader-2"));
        else
            field.setText(shown = QStringLiteral("Note: book the venue, and call Sam"));
        QCOMPARE(field.text(), shown);
        server.send(QStringLiteral(R"({"type":"partial","text":"book the venue for friday"})"));
        QTRY_COMPARE(rig.service->liveTranscript(), QStringLiteral("book the venue for friday"));
        server.send(QStringLiteral(R"({"type":"final","text":"book the venue for friday at noon"})"));
        QTRY_COMPARE(rig.service->liveTranscript(), QStringLiteral("book the venue for friday at noon"));
        QCOMPARE(field.text(), shown);
        QCOMPARE(session.draft(), shown);
        if (change == QLatin1String("typed"))
            return;
        QTRY_VERIFY(server.texts.contains(QStringLiteral(R"({"type":"stop"})")));
        QCOMPARE(rig.service->state(), State::stopping);
        // Back where the dictation ran: what was heard before the switch is there.
        if (change == QLatin1String("conversation"))
            session.attach(nullptr, QStringLiteral("conv-a"), {});
        else
            session.switchAccount(QStringLiteral("usr-leader-2"), QString());
        QCOMPARE(field.text(), QStringLiteral("Note: book the venue"));
    }

    // A spoken sentence through the local service's recogniser: ready, partial text while the
    // audio plays, then transcribing, the final text and the close.
    void spokenSentenceAgainstTheLocalService()
    {
        const QByteArray pcm = speech_audio::spoken(QStringLiteral("see you tomorrow"));
        QVERIFY2(!pcm.isEmpty(), "espeak-ng and sox make the test audio");
        if (!_service)
            APP_START_LOCAL_SERVICE(_service, "mendara");
        const QString tok = _service->issueToken(QStringLiteral("usr-mendara-owner"), QStringLiteral("mendara"));
        EnvConfig::overrideLocalPortsForTesting(_service->apiPort(), _service->authPort(), _service->smPort(),
                                                _service->aiPort());
        Rig rig(tok);
        Field field(QStringLiteral("Note:"));
        VoiceDictationController controller(rig.service.get());
        controller.setField(&field);
        QStringList partials;
        connect(rig.service.get(), &TranscriptionService::changed, this, [&] {
            if (rig.service->state() == State::recording && !rig.service->liveTranscript().isEmpty() &&
                (partials.isEmpty() || partials.last() != rig.service->liveTranscript()))
                partials << rig.service->liveTranscript();
        });
        // The recogniser's start and its partials take what the machine gives them: the sentence's
        // path is checked here, not how fast a busy machine recognises it, so neither the ready
        // deadline nor the silence stop may end the recording first.
        rig.service->setReadyDeadline(120000);
        rig.service->setSilenceStop(120000);
        controller.toggle();
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::recording, 120000);
        rig.capture->playRealTime(speech_audio::silence(300) + pcm + speech_audio::silence(500));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.capture->playing(), 60000);
        QTRY_VERIFY2_WITH_TIMEOUT(!partials.isEmpty(), "partial text arrives while recording", 60000);
        QCOMPARE(rig.service->state(), State::recording);
        QSignalSpy states(rig.service.get(), &TranscriptionService::changed);
        controller.toggle();
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::idle, 10000);
        const QString heard = rig.service->liveTranscript().toLower();
        QVERIFY2(heard.contains(QLatin1String("see")) && heard.contains(QLatin1String("tomorrow")), qPrintable(heard));
        QVERIFY(field.text.startsWith(QLatin1String("Note: ")));
        QCOMPARE(field.text, VoiceDictationController::compose(QStringLiteral("Note:"), rig.service->liveTranscript()));
    }

    // A token the service does not know is refused at the handshake.
    void badTokenIsRefused()
    {
        if (!_service)
            APP_START_LOCAL_SERVICE(_service, "mendara");
        EnvConfig::overrideLocalPortsForTesting(_service->apiPort(), _service->authPort(), _service->smPort(),
                                                _service->aiPort());
        Rig rig(QStringLiteral("not-a-token"));
        rig.service->start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.service->state(), State::error, 5000);
        QVERIFY(!rig.service->error().isEmpty());
    }
};

APP_TEST_CLASS(TestDictation)
#include "test_dictation.moc"

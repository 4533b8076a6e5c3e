// Voice activity detection over made-up signals, played through the detector in 100 ms chunks with
// the conversation's end-of-speech timer (1 s) simulated in chunk time.
#include "services/voice_activity.h"
#include "speech_audio.h"
#include "test_main.h"

#include <QtTest/QtTest>

using Phase = VoiceActivityDetector::Phase;

namespace {

constexpr int chunkBytes = 3200;  // 100 ms at 16 kHz
constexpr int timerChunks = 10;   // the 1 s timer, in chunks

struct Run {
    QStringList events;              // "start", "complete:<n>", "resume"
    QList<QByteArray> sent;          // audio frames in the order sent
    QList<int> sentAt;               // index of the chunk whose step sent each frame
    QList<int> startedAt;            // chunk index of each "speech_started"
    bool framesBeforeStart = false;  // an audio frame went out with no utterance open
};

Run play(VoiceActivityDetector& vad, const QByteArray& signal, bool muted = false)
{
    Run run;
    Phase phase = Phase::listening;
    int due = -1;
    bool open = false;
    const int chunks = int((signal.size() + chunkBytes - 1) / chunkBytes);
    for (int i = 0; i < chunks; ++i) {
        if (due >= 0 && i >= due) {
            due = -1;
            if (auto n = vad.endOfSpeech(phase)) {
                run.events << QStringLiteral("complete:%1").arg(*n);
                phase = Phase::processing;
                open = false;
            }
        }
        const auto step = vad.feed(signal.mid(qsizetype(i) * chunkBytes, chunkBytes), phase, muted);
        if (step.speechStarted) {
            run.events << QStringLiteral("start");
            run.startedAt << i;
            open = true;
        }
        if (!step.frames.isEmpty() && !open)
            run.framesBeforeStart = true;
        for (const auto& f : step.frames) {
            run.sent << f;
            run.sentAt << i;
        }
        if (step.cancelTimer)
            due = -1;
        if (step.armTimer)
            due = i + timerChunks;
        if (step.resumeListening) {
            phase = Phase::listening;
            run.events << QStringLiteral("resume");
        }
    }
    return run;
}

QByteArray cat(std::initializer_list<QByteArray> parts)
{
    QByteArray out;
    for (const auto& p : parts)
        out += p;
    return out;
}

// Noise whose level climbs from `from` to `to` over `ms`, a chunk at a time.
QByteArray drifting(int ms, double from, double to)
{
    QByteArray out;
    const int n = ms / 100;
    for (int i = 0; i < n; ++i)
        out += speech_audio::noise(100, from + (to - from) * i / std::max(1, n - 1), unsigned(i + 7));
    return out;
}

}  // namespace

class TestVoiceActivity : public QObject {
    Q_OBJECT
private slots:
    void volume_data()
    {
        QTest::addColumn<QByteArray>("pcm");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << QByteArray() << 0.0;
        QTest::newRow("one byte") << QByteArray("\x7f", 1) << 0.0;
        QTest::newRow("full scale negative") << QByteArray("\x00\x80", 2) << 1.0;
        // 16384 / 32768 = 0.5; the odd last byte is left out.
        QTest::newRow("half scale, odd tail") << QByteArray("\x00\x40\x00\xc0\x55", 5) << 0.5;
        QTest::newRow("silence") << speech_audio::silence(100) << 0.0;
        QTest::newRow("tone 0.2") << speech_audio::tone(100, 0.2) << 0.2;
    }
    void volume()
    {
        QFETCH(QByteArray, pcm);
        QFETCH(double, expected);
        QVERIFY2(std::abs(voice::chunkVolume(pcm) - expected) < 2e-3, qPrintable(QString::number(voice::chunkVolume(pcm))));
    }

    void threshold_data()
    {
        QTest::addColumn<QList<double>>("history");
        QTest::addColumn<double>("expected");
        QTest::newRow("fewer than three") << QList<double>{0.9, 0.9} << 0.05;
        QTest::newRow("quiet room clamps up") << QList<double>{0.02, 0.02, 0.02, 0.02, 0.02, 0.9, 0.9} << 0.05;
        QTest::newRow("loud room clamps down") << QList<double>{0.6, 0.6, 0.6, 0.6, 0.6} << 0.12;
        QTest::newRow("in range") << QList<double>{0.3, 0.3, 0.3, 0.3, 0.3, 0.0, 0.0, 0.0} << 0.09;
        QTest::newRow("three only: all of them") << QList<double>{0.2, 0.3, 0.4} << 0.09;
    }
    void threshold()
    {
        QFETCH(QList<double>, history);
        QFETCH(double, expected);
        QCOMPARE(qRound(voice::adaptiveThreshold(history) * 1e6), qRound(expected * 1e6));
    }

    // Whole signals: how many utterances open and close, and how many frames each declares.
    void wholeSignals_data()
    {
        using namespace speech_audio;
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("silence") << silence(3000) << false << QStringList{};
        QTest::newRow("noise floor drifting up below the threshold") << drifting(6000, 0.004, 0.045) << false << QStringList{};
        // 3 pre-roll chunks, 10 loud, 5 quiet until the timer is armed, 9 more before it fires (the
        // tenth arrives as it fires and is not part of the utterance).
        QTest::newRow("one word") << cat({silence(500), tone(1000, 0.2), silence(2500)}) << false
                                  << QStringList{"start", "complete:27"};
        QTest::newRow("word over a steady noise floor")
            << cat({noise(1000, 0.02), tone(800, 0.25), noise(2500, 0.02, 3)}) << false << QStringList{"start", "complete:25"};
        // A 300 ms pause between two words stays inside the utterance, and its chunks are sent.
        QTest::newRow("two words, short pause")
            << cat({silence(500), tone(500, 0.2), silence(300), tone(500, 0.2), silence(2500)}) << false
            << QStringList{"start", "complete:30"};
        // Four quiet chunks then speech again: no timer was armed, the run starts over.
        QTest::newRow("four quiet chunks do not end it")
            << cat({silence(500), tone(500, 0.2), silence(400), tone(500, 0.2), silence(2500)}) << false
            << QStringList{"start", "complete:31"};
        // Speech inside the 1 s window cancels the timer; the next five quiet chunks arm it again.
        // 4 at the onset, 4 loud, 9 quiet, 3 loud, then 5 quiet and 9 more before the timer fires.
        QTest::newRow("speech within the window")
            << cat({silence(500), tone(500, 0.2), silence(900), tone(300, 0.2), silence(2500)}) << false
            << QStringList{"start", "complete:34"};
        QTest::newRow("muted speaker") << cat({silence(500), tone(1000, 0.2), silence(2500)}) << true
                                       << QStringList{"start", "complete:0"};
        // Speech while the first utterance is being processed returns to listening; the next loud
        // chunk opens the second utterance, its pre-roll holding the chunk that resumed listening.
        QTest::newRow("speaking again while processing")
            << cat({silence(500), tone(500, 0.2), silence(1600), tone(600, 0.2), silence(2500)}) << false
            << QStringList{"start", "complete:22", "resume", "start", "complete:22"};
    }
    void wholeSignals()
    {
        QFETCH(QByteArray, signal);
        QFETCH(bool, muted);
        QFETCH(QStringList, events);
        VoiceActivityDetector vad;
        const Run run = play(vad, signal, muted);
        QCOMPARE(run.events, events);
        QVERIFY2(!run.framesBeforeStart, "an audio frame went out before \"speech_started\"");
        int declared = 0;
        for (const auto& e : run.events)
            if (e.startsWith(QLatin1String("complete:")))
                declared += e.mid(9).toInt();
        QCOMPARE(run.sent.size(), declared);
    }

    // The onset chunk and the audio just before it go out with the utterance, so the first word
    // arrives whole.
    void onsetIsSentWithPreRoll()
    {
        using namespace speech_audio;
        const QByteArray lead = noise(500, 0.01, 9);
        const QByteArray word = tone(1000, 0.2);
        VoiceActivityDetector vad;
        const Run run = play(vad, lead + word + silence(2500));
        QCOMPARE(run.startedAt, QList<int>{5});
        QVERIFY(run.sent.size() >= 4);
        // 300 ms of the quiet lead, then the onset chunk, all sent by the onset's step.
        QCOMPARE(run.sent[0], lead.mid(2 * chunkBytes, chunkBytes));
        QCOMPARE(run.sent[2], lead.mid(4 * chunkBytes, chunkBytes));
        QCOMPARE(run.sent[3], word.left(chunkBytes));
        QCOMPARE(run.sentAt.mid(0, 4), (QList<int>{5, 5, 5, 5}));
    }

    // Pre-roll is a short window and is dropped when capture restarts.
    void preRollIsBounded()
    {
        using namespace speech_audio;
        VoiceActivityDetector vad;
        for (int i = 0; i < 30; ++i)
            vad.feed(silence(100), Phase::listening, false);
        auto step = vad.feed(tone(100, 0.3), Phase::listening, false);
        QCOMPARE(step.frames.size(), VoiceActivityDetector::preRollBytes / chunkBytes + 1);

        VoiceActivityDetector restarted;
        for (int i = 0; i < 3; ++i)
            restarted.feed(silence(100), Phase::listening, false);
        restarted.clearPreRoll();
        step = restarted.feed(tone(100, 0.3), Phase::listening, false);
        QCOMPARE(step.frames.size(), 1);
    }

    // A timer that fires after the phase moved on ends nothing.
    void lateTimerEndsNothing()
    {
        VoiceActivityDetector vad;
        vad.feed(speech_audio::tone(100, 0.3), Phase::listening, false);
        QVERIFY(vad.hasStartedSpeech());
        QVERIFY(!vad.endOfSpeech(Phase::other).has_value());
        QVERIFY(vad.hasStartedSpeech());
        QCOMPARE(vad.endOfSpeech(Phase::listening), std::optional<int>(1));
        QVERIFY(!vad.hasStartedSpeech());
    }
};

APP_TEST_CLASS(TestVoiceActivity)
#include "test_voice_activity.moc"

// The voice-note recorder button over the AAC recorder fed with made-up audio: the clock, the file
// it hands over (and that it plays back for as long as was recorded), cancel, leaving, the cap.
#include "fed_audio_capture.h"
#include "services/audio_player.h"
#include "services/voice_note_recorder.h"
#include "speech_audio.h"
#include "test_main.h"
#include "widgets/voice_recorder_button/voice_recorder_button_model.h"

#include <QtTest/QtTest>

namespace {
struct Rig {
    FedAudioCapture* capture = nullptr;
    std::unique_ptr<VoiceRecorderButtonModel> button;
    Rig()
    {
        auto c = std::make_unique<FedAudioCapture>();
        capture = c.get();
        button = std::make_unique<VoiceRecorderButtonModel>(createAacVoiceNoteRecorder(std::move(c), nullptr));
    }
};

// How long a file plays, as the app's player reads it (libmpv, no audio output).
qint64 playedDurationMs(const QString& path)
{
    qputenv("APP_AUDIO_OUTPUT", "null");
    auto player = createMpvAudioPlayer(nullptr);
    qint64 duration = -1;
    QObject::connect(player.get(), &AudioPlayer::durationChanged, player.get(), [&](qint64 ms) { duration = ms; });
    player->setSource(path);
    QTest::qWaitFor([&duration] { return duration > 0; }, 10000);
    return duration;
}
}  // namespace

class TestRecorder : public QObject {
    Q_OBJECT
private slots:
    void formatDuration_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("65 s") << qint64(65'400) << "01:05";
        QTest::newRow("just under the hour") << qint64(3'599'999) << "59:59";
        // Past the hour the minutes count on: 61 minutes never reads as one.
        QTest::newRow("61 minutes") << qint64(61 * 60'000) << "61:00";
    }
    void formatDuration()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(VoiceRecorderButtonModel::formatDuration(ms), text);
    }

    // Two seconds recorded: one file handed over (however often Stop is pressed), an AAC .m4a in
    // the temporary folder that plays for two seconds.
    void recordsAFileThatPlaysBack()
    {
        Rig rig;
        QSignalSpy recorded(rig.button.get(), &VoiceRecorderButtonModel::recorded);
        rig.button->start();
        QVERIFY(rig.button->recording());
        QCOMPARE(rig.capture->lastSettings.sampleRate, 44100);
        QVERIFY(!rig.capture->lastSettings.autoGain && !rig.capture->lastSettings.echoCancellation &&
                !rig.capture->lastSettings.noiseSuppression);
        const QString path = rig.button->filePath();
        QVERIFY2(QRegularExpression(QStringLiteral("^voice_note_\\d{13}\\.m4a$")).match(QFileInfo(path).fileName()).hasMatch(),
                 qPrintable(path));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        const QByteArray audio = speech_audio::tone(2000, 0.2, 440.0, 44100);
        for (qsizetype at = 0; at < audio.size(); at += 8820)
            rig.capture->push(audio.mid(at, 8820));
        rig.button->stop();
        rig.button->stop();
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0][0].toString(), path);
        QVERIFY(!rig.button->recording());
        QVERIFY(!rig.capture->isCapturing());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(12).mid(4, 4), QByteArray("ftyp"));
        f.close();
        const qint64 played = playedDurationMs(path);
        QVERIFY2(std::abs(played - 2000) < 150, qPrintable(QString::number(played)));
        QFile::remove(path);
    }

    // The clock moves in 250 ms steps, and the length cap stops the recording and hands it over.
    void clockAndCap()
    {
        Rig rig;
        rig.button->setMaxDurationMs(1200);
        QSignalSpy recorded(rig.button.get(), &VoiceRecorderButtonModel::recorded);
        QSignalSpy changed(rig.button.get(), &VoiceRecorderButtonModel::changed);
        // Every text the clock showed: on a loaded machine the second's tick and the cap can fall
        // between two polls.
        QStringList shown;
        QObject::connect(rig.button.get(), &VoiceRecorderButtonModel::changed, rig.button.get(),
                         [&] { shown << rig.button->elapsedText(); });
        rig.button->start();
        rig.capture->push(speech_audio::tone(1000, 0.2, 440.0, 44100));
        QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, 3000);
        QVERIFY2(shown.contains(QStringLiteral("00:01")), qPrintable(shown.join(QLatin1Char(' '))));
        QVERIFY(recorded[0][1].toLongLong() >= 1200);
        QVERIFY(changed.size() >= 4);  // a tick every 250 ms
        QVERIFY(!rig.button->recording());
        QFile::remove(recorded[0][0].toString());
    }

    void cancelDeletesTheFile()
    {
        Rig rig;
        QSignalSpy recorded(rig.button.get(), &VoiceRecorderButtonModel::recorded);
        QSignalSpy cancelled(rig.button.get(), &VoiceRecorderButtonModel::cancelled);
        rig.button->start();
        const QString path = rig.button->filePath();
        rig.capture->push(speech_audio::tone(500, 0.2, 440.0, 44100));
        QVERIFY(QFile::exists(path));
        rig.button->cancel();
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(recorded.size(), 0);
        QVERIFY(!QFile::exists(path));
    }

    void leavingWhileRecordingDeletesTheFile()
    {
        Rig rig;
        rig.button->start();
        const QString path = rig.button->filePath();
        QVERIFY(QFile::exists(path));
        rig.button.reset();
        QVERIFY(!QFile::exists(path));
    }

    // A refused microphone or a failed start leaves the idle button with a message; the next
    // attempt clears it first.
    void refusals()
    {
        Rig rig;
        rig.capture->permission = false;
        rig.button->start();
        QVERIFY(!rig.button->recording() && !rig.button->busy());
        QCOMPARE(rig.button->errorText(), QStringLiteral("Microphone is off. Turn it on in Settings to record a voice note."));
        rig.capture->permission = true;
        rig.capture->failStart = true;
        QSignalSpy changed(rig.button.get(), &VoiceRecorderButtonModel::changed);
        rig.button->start();
        QCOMPARE(rig.button->errorText(), QStringLiteral("Could not start recording. Please try again."));
        QVERIFY(!rig.button->busy());
        rig.capture->failStart = false;
        rig.button->start();
        QCOMPARE(rig.button->errorText(), QString());
        QVERIFY(rig.button->recording());
        rig.button->cancel();
    }
};

APP_TEST_CLASS(TestRecorder)
#include "test_recorder.moc"

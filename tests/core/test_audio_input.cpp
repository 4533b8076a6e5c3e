// The microphone behind its run-time module: the module opens and serves an input across the
// module boundary, and a capture whose module is missing says so instead of failing silently.
#include "build_paths.h"
#include "main/audio_input_module.h"
#include "services/audio_capture.h"
#include "test_main.h"
#include "utils/runtime_library.h"

#include <memory>

class AudioInputTest : public QObject {
    Q_OBJECT
private slots:
    void theModuleServesAnInput()
    {
        RuntimeLibrary library({QString::fromUtf8(build_paths::qtAudioModule)});
        AudioInputModuleEntry create = nullptr;
        QVERIFY2(library.resolve(create, kAudioInputModuleEntry), qPrintable(library.errorString()));
        std::unique_ptr<AudioInputModule> input(create());
        QVERIFY(input);
        // This machine may have no input device: starting then fails with a reason, never silently.
        const bool supported = input->supports(16000, 1);
        QString error;
        int chunks = 0;
        const bool started = input->start(
            16000, 1, 6400, [&](const QByteArray&) { ++chunks; }, [](const QString&) {}, error);
        if (!started)
            QVERIFY(!error.isEmpty());
        else
            QVERIFY(supported);
        input->stop();
        input->stop();
        input.reset();
        // Nothing is delivered once the input is gone.
        const int before = chunks;
        QTest::qWait(50);  // chunks would come on the device's own period, not on an event to wait for
        QCOMPARE(chunks, before);
    }

    // The test executable has no module beside it, as an app whose module was not installed.
    void aMissingModuleIsReported()
    {
        auto capture = createQtAudioCapture(nullptr);
        QVERIFY(!capture->hasPermission());
        QVERIFY(!capture->start(AudioCapture::Settings{}));
        QCOMPARE(capture->errorString(), QStringLiteral("Audio input is not available"));
        QVERIFY(!capture->isCapturing());
        capture->stop();
    }
};

APP_TEST_CLASS(AudioInputTest)
#include "test_audio_input.moc"

// What the voice suite adds to the shared set-up: a microphone the test owns (a fed capture that may be
// used) and a driver ("voice") that puts the shared speech service into a state.
#include "config/brand_config.h"
#include "quick_test_setup.h"
#include "services/speech_service.h"
#include "services/voice_note_recorder.h"
#include "support/fed_audio_capture.h"
#include "theme/elegant_toast.h"

#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>

class VoiceDriver : public QObject {
    Q_OBJECT
public:
    // "idle", "connecting", "listening", "processing", "speaking", "error"
    Q_INVOKABLE void setSpeechState(const QString& name)
    {
        const auto e = QMetaEnum::fromType<SpeechService::State>();
        SpeechService::instance().setState(SpeechService::State(e.keyToValue(name.toLatin1().constData())));
    }
    Q_INVOKABLE QStringList toasts() const
    {
        QStringList out;
        for (const auto& t : ToastQueue::instance().history())
            out << t.title;
        return out;
    }
};

namespace {
class VoiceQmlHooks : public apptest::QuickTestHooks {
public:
    explicit VoiceQmlHooks(TestEnv&)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        AudioCapture::factory = [](QObject* parent) { return std::make_unique<FedAudioCapture>(parent); };
        VoiceNoteRecorder::factory = [](QObject* parent) {
            return createAacVoiceNoteRecorder(std::make_unique<FedAudioCapture>(), parent);
        };
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("voice"), &_driver);
    }

private:
    VoiceDriver _driver;
};
}  // namespace

APP_QUICK_TEST_HOOKS(VoiceQmlHooks)

#include "voice_qml_hooks.moc"

// Runs the voice views' QML cases against the statically linked App modules, with a microphone
// the test owns (a fed capture that may be used) and a driver that puts the shared speech service
// into a state.
#include "config/brand_config.h"
#include "services/speech_service.h"
#include "services/voice_note_recorder.h"
#include "support/fed_audio_capture.h"
#include "support/test_env.h"
#include "theme/elegant_toast.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>

// Quick Test calls the setup object's slots by name: applicationAvailable installs the
// environment, brand and capture factories before an engine exists, then qmlEngineAvailable gives
// the engine its import path and context properties. QML cases set the shared speech service's
// state through "voice" and read toast titles back from the shared queue. Both outlive a single
// case, so state can carry over to the next.
Q_IMPORT_QML_PLUGIN(App_BasePlugin)
Q_IMPORT_QML_PLUGIN(App_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

class VoiceDriver : public QObject {
    Q_OBJECT
public:
    // "idle", "connecting", "listening", "processing", "speaking", "error"
    Q_INVOKABLE void setSpeechState(const QString& name)
    {
        // The name must match an enumerator exactly, case included: "idle" gives State::idle,
        // while an unknown name gives -1.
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

class VoiceQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        _env = std::make_unique<TestEnv>();
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        AudioCapture::factory = [](QObject* parent) { return std::make_unique<FedAudioCapture>(parent); };
        // Only the microphone is replaced here; recording still goes through the AAC recorder,
        // which takes ownership of its capture.
        VoiceNoteRecorder::factory = [](QObject* parent) {
            return createAacVoiceNoteRecorder(std::make_unique<FedAudioCapture>(), parent);
        };
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // When unset, no directory is made and QML sees an empty string.
        QString renderDir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!renderDir.isEmpty())
            QDir().mkpath(renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("appRenderDir"), renderDir);
        engine->rootContext()->setContextProperty(QStringLiteral("voice"), &_driver);
    }
    // The setup object outlives the application, so the environment is released here while the
    // application still exists.
    void cleanupTestCase() { _env.reset(); }

private:
    std::unique_ptr<TestEnv> _env;
    VoiceDriver _driver;
};

QUICK_TEST_MAIN_WITH_SETUP(test_voice_qml, VoiceQmlSetup)

#include "main.moc"

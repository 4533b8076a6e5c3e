#pragma once
// The platform's microphone lives in a module of its own, opened with the first recording: Qt
// Multimedia and the sound server's libraries it brings (about a dozen) would otherwise load with
// every start of the app. The module and the app share one Qt, so the interface passes Qt values;
// it is a plain abstract class, so the module needs nothing of the app's own code.
#include <QByteArray>
#include <QString>
#include <functional>

class AudioInputModule {
public:
    virtual ~AudioInputModule() = default;
    // Whether the default input exists and takes 16-bit PCM at this rate and channel count.
    virtual bool supports(int sampleRate, int channels) = 0;
    // Starts the default input, handing over chunks of about `bufferBytes`; `onFailure` when the
    // running stream fails. False, with `error` set, when it cannot start.
    virtual bool start(int sampleRate, int channels, int bufferBytes, std::function<void(const QByteArray&)> onChunk,
                       std::function<void(const QString&)> onFailure, QString& error) = 0;
    // Stops delivering; harmless when not started. No callback runs after it.
    virtual void stop() = 0;
};

// The module's one exported function: a new input, owned by the caller.
using AudioInputModuleEntry = AudioInputModule* (*)();
inline constexpr const char* kAudioInputModuleEntry = "app_create_audio_input";
// The module's file, beside the executable.
inline constexpr const char* kAudioInputModuleName = "app_qt_audio";

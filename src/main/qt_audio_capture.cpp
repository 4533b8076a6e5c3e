/*
 * Records the microphone through a module loaded at the first permission check or start, and
 * passes its chunks and failures on as signals. The input object is made once and kept for later
 * recordings; a new start first ends the running one. Stopping does not load the module, and
 * destruction stops the input before freeing it.
 */
#include "main/audio_input_module.h"
#include "services/audio_capture.h"
#include "utils/runtime_library.h"

#include <QPointer>
#include <memory>

namespace {

// The input module's entry, opened the first time the microphone is asked for; null where the
// module is missing (recording then reports the input unavailable).
AudioInputModuleEntry moduleEntry()
{
    // Resolved once per process: a null result is kept too, so a missing module is not looked for
    // again.
    static const AudioInputModuleEntry entry = [] {
        // Static, so it outlives this lambda: the entry and the inputs it makes run code from this
        // library.
        static RuntimeLibrary library({RuntimeLibrary::besideExecutable(kAudioInputModuleName)});
        return library.resolveOrWarn<AudioInputModuleEntry>(kAudioInputModuleEntry, "[Voice] Audio input module unavailable:");
    }();
    return entry;
}

class QtAudioCapture : public AudioCapture {
public:
    explicit QtAudioCapture(QObject* parent) : AudioCapture(parent) {}
    ~QtAudioCapture() override { stop(); }

    bool hasPermission() override
    {
        // Asked for the default settings only; a start with others can still be refused.
        const Settings defaults;
        return input() && _input->supports(defaults.sampleRate, defaults.channels);
    }

    bool start(const Settings& settings) override
    {
        stop();
        _error.clear();
        if (!input()) {
            _error = QStringLiteral("Audio input is not available");
            return false;
        }
        // The module keeps both callbacks, so they hold a guarded pointer and do nothing once this
        // object is gone.
        const QPointer<QtAudioCapture> self(this);
        auto onChunk = [self](const QByteArray& data) {
            if (self)
                emit self->chunk(data);
        };
        auto onFailure = [self](const QString& message) {
            if (self)
                emit self->streamError(message);
        };
        // About 100 ms per chunk, the cadence the voice protocol declares.
        const int bufferBytes = settings.sampleRate * settings.channels * 2 / 5;
        _capturing = _input->start(settings.sampleRate, settings.channels, bufferBytes, onChunk, onFailure, _error);
        return _capturing;
    }

    void stop() override
    {
        if (_input)
            _input->stop();
        _capturing = false;
    }
    bool isCapturing() const override { return _capturing; }
    QString errorString() const override { return _error; }

private:
    AudioInputModule* input()
    {
        if (!_input)
            if (const AudioInputModuleEntry create = moduleEntry())
                _input.reset(create());
        return _input.get();
    }

    std::unique_ptr<AudioInputModule> _input;
    bool _capturing = false;
    QString _error;
};

}  // namespace

std::unique_ptr<AudioCapture> createQtAudioCapture(QObject* parent) { return std::make_unique<QtAudioCapture>(parent); }

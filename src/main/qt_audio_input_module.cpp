// The audio input module: Qt Multimedia's default audio input behind AudioInputModule. Built as a
// module of its own next to the executable (see audio_input_module.h), never into the app.
#include "main/audio_input_module.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>

namespace {

// Shared by the support check and the start, so both ask the device for the same format.
QAudioFormat format(int sampleRate, int channels)
{
    QAudioFormat f;
    f.setSampleRate(sampleRate);
    f.setChannelCount(channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

class QtAudioInput final : public AudioInputModule {
public:
    ~QtAudioInput() override { stop(); }

    bool supports(int sampleRate, int channels) override
    {
        // Looked up on each call, so a changed system default is taken up by the next check or
        // start.
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        return !device.isNull() && device.isFormatSupported(format(sampleRate, channels));
    }

    bool start(int sampleRate, int channels, int bufferBytes, std::function<void(const QByteArray&)> onChunk,
               std::function<void(const QString&)> onFailure, QString& error) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            error = QStringLiteral("No audio input device");
            return false;
        }
        const QAudioFormat fmt = format(sampleRate, channels);
        if (!device.isFormatSupported(fmt)) {
            error = QStringLiteral("The audio input does not support 16-bit mono PCM at %1 Hz").arg(sampleRate);
            return false;
        }
        // Gain control, echo cancellation and noise suppression are the platform's own on the
        // desktop; Qt's audio source offers no switch for them.
        _source = new QAudioSource(device, fmt);
        // Must come before the source starts: Qt ignores a buffer size set on a running source.
        _source->setBufferSize(bufferBytes);
        // Pull mode: the source owns the returned device, which is null when it could not start.
        _device = _source->start();
        if (!_device || _source->error() != QAudio::NoError) {
            error = QStringLiteral("Could not open the audio input");
            // Disposes of the source that failed to open, leaving nothing for the next start to
            // clear.
            stop();
            return false;
        }
        // The connections live on `_context`, so none outlives this input.
        QObject::connect(_device, &QIODevice::readyRead, &_context, [this, onChunk = std::move(onChunk)] {
            if (_device) {
                // Takes all that has arrived, so a chunk's size can differ from `bufferBytes`.
                const QByteArray data = _device->readAll();
                if (!data.isEmpty())
                    onChunk(data);
            }
        });
        // Connected only after a successful start: a failure to open is reported through `error`
        // and the return value instead.
        QObject::connect(_source, &QAudioSource::stateChanged, &_context,
                         [this, onFailure = std::move(onFailure)](QAudio::State) {
                             // An underrun is only a gap in the data, not the end of the stream,
                             // so it is not reported.
                             if (_source && _source->error() != QAudio::NoError && _source->error() != QAudio::UnderrunError)
                                 onFailure(QStringLiteral("Audio input failed (%1)").arg(int(_source->error())));
                         });
        return true;
    }

    void stop() override
    {
        // Both disconnections precede the source's stop, which changes its state and could
        // otherwise call back into the owner.
        if (_device)
            QObject::disconnect(_device, nullptr, &_context, nullptr);
        if (_source) {
            QObject::disconnect(_source, nullptr, &_context, nullptr);
            _source->stop();
            // Deferred, because a callback may call this method while the source or its device is
            // still emitting the signal.
            _source->deleteLater();
        }
        // Cleared by hand, as the source lives on until the event loop deletes it; a second stop
        // then finds nothing to do.
        _source = nullptr;
        _device = nullptr;
    }

private:
    QObject _context;
    QPointer<QAudioSource> _source;
    // Owned by the source and deleted with it, hence never deleted here.
    QPointer<QIODevice> _device;
};

}  // namespace

// C linkage keeps the exported name unmangled; it must match `kAudioInputModuleEntry`, by which
// the app looks it up.
extern "C" Q_DECL_EXPORT AudioInputModule* app_create_audio_input() { return new QtAudioInput; }

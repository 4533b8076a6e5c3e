#include "services/audio_capture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>

namespace {

class QtAudioCapture : public AudioCapture {
public:
    explicit QtAudioCapture(QObject* parent) : AudioCapture(parent) {}
    ~QtAudioCapture() override { stop(); }

    bool hasPermission() override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        return !device.isNull() && device.isFormatSupported(format(Settings{}));
    }

    bool start(const Settings& settings) override
    {
        stop();
        _error.clear();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            _error = QStringLiteral("No audio input device");
            return false;
        }
        const QAudioFormat fmt = format(settings);
        if (!device.isFormatSupported(fmt)) {
            _error = QStringLiteral("The audio input does not support 16-bit mono PCM at %1 Hz").arg(settings.sampleRate);
            return false;
        }
        // Gain control, echo cancellation and noise suppression are the platform's own on the
        // desktop; Qt's audio source offers no switch for them.
        _source = new QAudioSource(device, fmt, this);
        // About 100 ms per chunk, the cadence the voice protocol declares.
        _source->setBufferSize(settings.sampleRate * settings.channels * 2 / 5);
        _device = _source->start();
        if (!_device || _source->error() != QAudio::NoError) {
            _error = QStringLiteral("Could not open the audio input");
            stop();
            return false;
        }
        connect(_device, &QIODevice::readyRead, this, [this] {
            if (_device) {
                const QByteArray data = _device->readAll();
                if (!data.isEmpty())
                    emit chunk(data);
            }
        });
        connect(_source, &QAudioSource::stateChanged, this, [this](QAudio::State) {
            if (_source && _source->error() != QAudio::NoError && _source->error() != QAudio::UnderrunError)
                emit streamError(QStringLiteral("Audio input failed (%1)").arg(int(_source->error())));
        });
        return true;
    }

    void stop() override
    {
        if (_source) {
            _source->disconnect(this);
            _source->stop();
            _source->deleteLater();
        }
        _source = nullptr;
        _device = nullptr;
    }
    bool isCapturing() const override { return _source != nullptr; }
    QString errorString() const override { return _error; }

private:
    static QAudioFormat format(const Settings& s)
    {
        QAudioFormat f;
        f.setSampleRate(s.sampleRate);
        f.setChannelCount(s.channels);
        f.setSampleFormat(QAudioFormat::Int16);
        return f;
    }

    QPointer<QAudioSource> _source;
    QPointer<QIODevice> _device;
    QString _error;
};

}  // namespace

std::unique_ptr<AudioCapture> createQtAudioCapture(QObject* parent) { return std::make_unique<QtAudioCapture>(parent); }

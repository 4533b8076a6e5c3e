#pragma once
// The microphone as a stream of 16-bit little-endian mono PCM chunks. The app captures through Qt
// Multimedia's audio source; tests hand in a capture they feed with recorded PCM, so nothing here
// needs a real device.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class AudioCapture : public QObject {
    Q_OBJECT
public:
    struct Settings {
        int sampleRate = 16000;
        int channels = 1;
        int bitRate = 128000;
        // Requested of the platform; a desktop audio source may not offer them.
        bool autoGain = true;
        bool echoCancellation = true;
        bool noiseSuppression = true;
    };

    using QObject::QObject;
    ~AudioCapture() override = default;

    // Whether the input may be used. A device that is missing or cannot be opened counts as refused.
    virtual bool hasPermission() = 0;
    // Starts delivering `chunk`s; false, with errorString(), when capture cannot start.
    virtual bool start(const Settings& settings) = 0;
    // Stops delivering; harmless when not capturing.
    virtual void stop() = 0;
    virtual bool isCapturing() const = 0;
    virtual QString errorString() const = 0;

    // The process's capture factory; tests replace it.
    static std::unique_ptr<AudioCapture> create(QObject* parent = nullptr);
    static inline std::function<std::unique_ptr<AudioCapture>(QObject*)> factory;

signals:
    void chunk(const QByteArray& pcm);
    // The running stream failed (the device went away).
    void streamError(const QString& message);
};

// Qt Multimedia's default audio input behind the interface (built into the start-up library).
std::unique_ptr<AudioCapture> createQtAudioCapture(QObject* parent);

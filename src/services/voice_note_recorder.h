#pragma once
// Records the microphone into a compressed voice-note file (AAC in an .m4a container). Each
// recorder button has its own. The app's recorder encodes the captured PCM with FFmpeg's
// libraries; tests build one over a capture they feed.
#include "services/audio_capture.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class VoiceNoteRecorder : public QObject {
    Q_OBJECT
public:
    struct Settings {
        int sampleRate = 44100;
        int channels = 1;
        int bitRate = 128000;
    };

    using QObject::QObject;
    ~VoiceNoteRecorder() override = default;

    virtual bool hasPermission() = 0;
    // Starts writing `path`; false, with errorString(), when the input or the file cannot be opened.
    virtual bool start(const QString& path, const Settings& settings) = 0;
    // Finishes the file; its path, or "" when nothing was recording.
    virtual QString stop() = 0;
    virtual bool isRecording() const = 0;
    virtual QString errorString() const = 0;

    // The process's recorder factory (the AAC recorder over the platform's capture); tests replace it.
    static std::unique_ptr<VoiceNoteRecorder> create(QObject* parent = nullptr);
    static inline std::function<std::unique_ptr<VoiceNoteRecorder>(QObject*)> factory;
};

// AAC-LC in an MPEG-4 audio file from the PCM of `capture` (built into the start-up library).
std::unique_ptr<VoiceNoteRecorder> createAacVoiceNoteRecorder(std::unique_ptr<AudioCapture> capture, QObject* parent);

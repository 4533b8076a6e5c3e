#pragma once
// The voice-note recorder button's logic: start, stop and cancel under a busy guard, the 250 ms
// clock, a length cap that stops the recording by itself, and the file handed to the owner (who
// decides what to do with it). Each button has its own recorder.
#include "core/qml_properties.h"
#include "services/voice_note_recorder.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class VoiceRecorderButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, recording, changed, _recording)
    READ_PROPERTY(bool, busy, changed, _busy)
    READ_PROPERTY(QString, elapsedText, changed, formatDuration(_elapsedMs))
    READ_PROPERTY(QString, errorText, changed, _error)
    WRITE_PROPERTY(int, maxDurationMs, setMaxDurationMs, changed, _maxMs)
public:
    static constexpr int tickMs = 250;
    // Ten minutes: a voice note, not a dictaphone; the recording stops and is handed over there.
    static constexpr int defaultMaxDurationMs = 10 * 60 * 1000;

    explicit VoiceRecorderButtonModel(QObject* parent = nullptr) : VoiceRecorderButtonModel(nullptr, parent) {}
    // A button over a given recorder (tests); the process's recorder factory when null.
    VoiceRecorderButtonModel(std::unique_ptr<VoiceNoteRecorder> recorder, QObject* parent = nullptr);
    ~VoiceRecorderButtonModel() override;

    qint64 elapsedMs() const { return _elapsedMs; }
    void setMaxDurationMs(int ms);
    QString filePath() const { return _path; }

    // "MM:SS" with the minutes counted on past the hour ("61:05"), so a long recording never reads
    // as a short one.
    static QString formatDuration(qint64 ms);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void cancel();

signals:
    void changed();
    // A finished recording: the .m4a file and its length.
    void recorded(const QString& path, qint64 durationMs);
    void cancelled();

private:
    void tick();
    void reset();

    std::unique_ptr<VoiceNoteRecorder> _recorder;
    QTimer _ticker;
    QElapsedTimer _clock;
    QString _path;
    qint64 _elapsedMs = 0;
    int _maxMs = defaultMaxDurationMs;
    bool _recording = false;
    bool _busy = false;
    QString _error;
};

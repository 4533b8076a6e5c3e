#pragma once
// Live dictation: the microphone streamed as raw PCM over the transcription socket of the AI
// backend, partial and final text back. One process-wide service; each text field's dictation
// controller starts it and follows its live transcript. There is one dictation at a time.
#include "services/audio_capture.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

class TranscriptionService : public QObject {
    Q_OBJECT
public:
    enum class State { idle, connecting, recording, stopping, transcribing, error };
    Q_ENUM(State)

    static constexpr int readyDeadlineMs = 6000;
    static constexpr int silenceStopMs = 2000;
    static constexpr int levelHistory = 32;
    static constexpr double speechLevel = 0.01;

    // The process's service, with the platform's capture.
    static TranscriptionService& instance();
    // A service of its own (tests): the given capture, or the platform's when none.
    explicit TranscriptionService(std::unique_ptr<AudioCapture> capture = nullptr, QObject* parent = nullptr);
    ~TranscriptionService() override;

    // From idle or error: connects and, once the server is ready, captures. Completes when the
    // socket is being opened or the start failed. `owner` is the controller that started it: only
    // it writes the transcript into its field.
    QCoro::Task<void> start(QObject* owner = nullptr);
    // From recording or connecting: stops capture and asks the server for the final text.
    QCoro::Task<void> stop();

    State state() const { return _state; }
    static QString stateName(State s);
    QString liveTranscript() const;
    const QList<qreal>& levels() const { return _levels; }
    QString error() const { return _error; }
    QObject* owner() const { return _owner.data(); }

    // "wss://host/base/quorvel/ws/transcribe?token=..." from the AI base URL.
    static QUrl socketUrl(const QString& aiBaseUrl, const QString& token);

    // Where the access token comes from (AuthService by default).
    using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;
    void setTokenSource(TokenSource source) { _tokenSource = std::move(source); }
    // How long a connection may wait for the recogniser's "ready" before it fails, and how long a
    // silence after speech lasts before the recording stops by itself. A caller that is about
    // neither (a whole sentence through a recogniser on a busy machine) lengthens them.
    void setReadyDeadline(int ms) { _readyDeadline.setInterval(ms); }
    void setSilenceStop(int ms) { _silenceTimer.setInterval(ms); }
    // How long a stopped dictation waits for the server's last word before it gives up.
    void setFinalTimeoutMs(int ms) { _finalTimeoutMs = ms; }
    AudioCapture* capture() const { return _capture.get(); }

signals:
    // State, partial or final text changed.
    void changed();
    // A new level list was published (every chunk).
    void levelsChanged();

private:
    void setState(State s);
    void fail(const QString& code, const QString& message);
    void teardown();
    void onText(const QByteArray& frame);
    void onClosed();
    void startCapture();
    void onChunk(const QByteArray& pcm);
    void log(const QString& line) const;

    std::unique_ptr<AudioCapture> _capture;
    QWebSocket* _socket = nullptr;
    QTimer _readyDeadline;
    QTimer _silenceTimer;
    QTimer _finalTimer;
    bool _firstSpeech = false;
    bool _handshakeDone = false;
    QList<qreal> _levels;
    State _state = State::idle;
    QString _partial;
    QString _final;
    QString _error;
    QPointer<QObject> _owner;
    TokenSource _tokenSource;
    int _finalTimeoutMs = 10000;
    // Bumped by each start and teardown: a start still awaiting its token after a newer one began
    // (or after a failure) stands down.
    quint64 _generation = 0;
};

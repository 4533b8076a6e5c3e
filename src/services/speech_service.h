#pragma once
// A spoken conversation with the assistant: the conversation socket, the microphone with voice
// activity detection, and playback of the spoken replies. One process-wide service; the voice
// conversation page drives it.
#include "services/audio_capture.h"
#include "services/audio_player.h"
#include "services/voice_activity.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include "models/nlohmann_json.h"
#include <optional>

class QWebSocket;

class SpeechService : public QObject {
    Q_OBJECT
public:
    enum class State { idle, connecting, listening, processing, speaking, error };
    Q_ENUM(State)

    static constexpr int greetingFallbackMs = 3000;
    static constexpr int endOfSpeechMs = 1000;
    static constexpr int handshakeTimeoutMs = 10000;

    static SpeechService& instance();
    // A service of its own (tests): the given capture and player, or the platform's.
    explicit SpeechService(std::unique_ptr<AudioCapture> capture = nullptr, std::unique_ptr<AudioPlayer> player = nullptr,
                           QObject* parent = nullptr);
    ~SpeechService() override;

    // Checks the microphone; throws "Microphone permission required" when it may not be used.
    QCoro::Task<void> initialize();
    // A new session: true once the socket is open and "start_session" went out.
    QCoro::Task<bool> startConversation();
    // Ends the session; yields the conversation's transcript and clears it.
    QCoro::Task<QString> stopConversation();
    void sendInterrupt();
    // A typed turn. While the conversation still connects it is held and goes out (and into the
    // transcript) once the socket is open; the conversation's end or a failed connection drops it.
    void sendTextInput(const QString& text);
    void toggleMute();

    State state() const { return _state; }
    static QString stateName(State s);
    void setState(State s);
    bool isMuted() const { return _muted; }
    // The socket's handshake finished and the session was asked for.
    bool isConnected() const { return _socket != nullptr && _open; }
    QString transcript() const { return _transcript; }
    QString sessionId() const { return _sessionId; }
    const VoiceActivityDetector& detector() const { return _vad; }
    // Reply clips written but not started yet (they wait for the one playing).
    int queuedClips() const { return int(_clipQueue.size()); }

    // "wss://host[:port]/quorvel/ws/<session>?token=..." from the AI base URL (its path dropped).
    static QUrl socketUrl(const QString& aiBaseUrl, const QString& sessionId, const QString& token);
    // "mp3" or "wav" by the clip's first bytes.
    static QString clipFormat(const QByteArray& bytes);

    // Where the access token comes from (a refreshed token from the secure store by default).
    using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;
    void setTokenSource(TokenSource source) { _tokenSource = std::move(source); }
    AudioCapture* capture() const { return _capture.get(); }

signals:
    void changed();
    // Every message the service sent, as JSON text (for tests and diagnostics; never logged as is).
    void messageSent(const QString& json);
    // Each audio frame sent, with its byte count.
    void audioSent(int bytes);

private:
    QCoro::Task<bool> connectSocket();
    void send(const nlohmann::ordered_json& message);
    void onText(const QString& text);
    void onClip(const QByteArray& bytes);
    void playNextClip();
    void clipEnded(bool failed, const QString& error);
    void dropQueuedClips();
    void startListening();
    void stopListening();
    void onChunk(const QByteArray& pcm);
    void endOfSpeech();
    void setUpGreeting();
    void dropSocket();
    void haltAfterSocketLoss();
    VoiceActivityDetector::Phase phase() const;
    void log(const QString& line) const;

    std::unique_ptr<AudioCapture> _capture;
    std::unique_ptr<AudioPlayer> _player;
    QWebSocket* _socket = nullptr;
    bool _open = false;
    // Typed while connecting, in order.
    QStringList _heldTurns;
    State _state = State::idle;
    QString _sessionId;
    bool _greetingRequested = false;
    bool _awaitingGreeting = false;
    QTimer _greetingTimer;
    QTimer _endOfSpeechTimer;
    bool _muted = false;
    QString _transcript;
    VoiceActivityDetector _vad;
    QElapsedTimer _speechStart;
    bool _captureStarted = false;
    // The clip playing and the ones waiting behind it, as temporary files.
    QString _clipFile;
    QStringList _clipQueue;
    bool _clipPlaying = false;
    qint64 _clipDuration = -1;
    TokenSource _tokenSource;
    quint64 _generation = 0;
};

/*
 * Runs one spoken conversation over a WebSocket: microphone audio goes out as binary frames, JSON
 * text messages steer the session, and incoming clips are written to temp files and played in
 * order. startConversation() connects through connectSocket(); after that onText(), onClip(), the
 * detector's steps and two timers move the state. Recording and playback alternate: a clip stops
 * the capture, and the end of the last queued clip starts it again. Each connection attempt and
 * each stop raises _generation, and a suspended connect that wakes to a different number returns
 * false and leaves the state alone.
 */
#include "services/speech_service.h"

#include "config/env_config.h"
#include "models/json_reader.h"
#include "services/dio_client.h"
#include "services/secure_store.h"
#include "services/deferred_delete.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkRequest>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <stdexcept>
#include <utility>

namespace {
// Turns the end of a handshake (opened, or closed before it opened) into one awaitable signal.
class HandshakeRelay : public QObject {
    Q_OBJECT
public:
    // The first report wins: a refused connection reports both an error and a close.
    void finish(bool opened)
    {
        if (_finished)
            return;
        // Set before the signal goes out, so a report that arrives while done() is being handled
        // already finds the relay finished.
        _finished = true;
        emit done(opened);
    }
signals:
    void done(bool opened);

private:
    bool _finished = false;
};

// Used for the session id and for clip file names; without braces the text fits both a URL path
// and a file name.
QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
}  // namespace

SpeechService& SpeechService::instance()
{
    // A static pointer and not a static object, so no destructor runs for it during static
    // destruction at process exit.
    static auto* service = new SpeechService();
    return *service;
}

// A null capture or player is replaced by the one create() gives. Timers, capture and player are
// wired once here, while the socket's signals are connected anew for each connection in
// connectSocket().
SpeechService::SpeechService(std::unique_ptr<AudioCapture> capture, std::unique_ptr<AudioPlayer> player, QObject* parent)
    : QObject(parent), _capture(capture ? std::move(capture) : AudioCapture::create()),
      _player(player ? std::move(player) : AudioPlayer::create())
{
    _greetingTimer.setSingleShot(true);
    _greetingTimer.setInterval(greetingFallbackMs);
    connect(&_greetingTimer, &QTimer::timeout, this, [this] {
        // setUpGreeting() starts the timer on each session_started, even a repeated one whose
        // greeting has already come. The flag is false then, and the timer ends without effect.
        if (!_awaitingGreeting)
            return;
        log(QStringLiteral("No greeting received after 3 seconds, starting to listen"));
        _awaitingGreeting = false;
        startListening();
    });
    _endOfSpeechTimer.setSingleShot(true);
    _endOfSpeechTimer.setInterval(endOfSpeechMs);
    connect(&_endOfSpeechTimer, &QTimer::timeout, this, &SpeechService::endOfSpeech);

    connect(_capture.get(), &AudioCapture::chunk, this, &SpeechService::onChunk);
    connect(_capture.get(), &AudioCapture::streamError, this, [this](const QString& e) {
        log(QStringLiteral("Recording error: ") + e);
        setState(State::error);
    });
    connect(_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 ms) { _clipDuration = ms; });
    // playNextClip() only sets the source; playback begins here, once the player reports it ready.
    // stopConversation() clears _clipPlaying, so a source that becomes ready after a stop is not
    // played.
    connect(_player.get(), &AudioPlayer::sourceReady, this, [this] {
        if (!_clipPlaying)
            return;
        if (_clipDuration <= 0)
            log(QStringLiteral("clip reports no duration yet (%1 bytes), playing it as it is").arg(QFileInfo(_clipFile).size()));
        _player->play();
    });
    // A clip that fails ends the same way as one that completes, so a broken clip does not block
    // those queued behind it.
    connect(_player.get(), &AudioPlayer::completed, this, [this] { clipEnded(false, {}); });
    connect(_player.get(), &AudioPlayer::failed, this, [this](const QString& e) { clipEnded(true, e); });

    // A failed refresh is only logged and the stored token is read anyway; connectSocket() deals
    // with an absent one. The lambda captures nothing, which matters for a coroutine: captures
    // live in the closure object, not in the coroutine frame, and could be gone after a
    // suspension.
    _tokenSource = []() -> QCoro::Task<std::optional<QString>> {
        try {
            // Refreshes an expiring token first; the answer itself is not needed.
            co_await DioClient::instance().ensureValidToken();
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("SpeechService: token refresh failed: ") + QString::fromUtf8(e.what()));
        }
        auto read = SecureStore::readFromStore(QStringLiteral("access_token"));
        co_return co_await std::move(read);
    };
}

SpeechService::~SpeechService()
{
    ++_generation;
    dropQueuedClips();
    // The clip being played has already been taken out of the queue, so its file needs a removal
    // of its own.
    if (!_clipFile.isEmpty())
        QFile::remove(_clipFile);
    if (_socket) {
        // Disconnected first, because abort() can emit signals and the handlers would then run on
        // an object that is being destroyed. Deleting the socket also takes it off this object's
        // list of children, so it is not deleted twice.
        _socket->disconnect(this);
        _socket->abort();
        delete _socket;
    }
}

QString SpeechService::stateName(State s) { return QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(s))); }

void SpeechService::log(const QString& line) const { debugPrint(QStringLiteral("SpeechService: ") + line); }

void SpeechService::setState(State s)
{
    // Setting the same state again is silent. Code that changes the transcript or the mute flag
    // therefore emits changed() itself.
    if (s == _state)
        return;
    _state = s;
    log(QStringLiteral("state -> SpeechState.") + stateName(s));
    emit changed();
}

// Only the scheme, host and port of the base are used; a path on it is dropped. "https" gives wss
// and any other scheme ws. The session id and token are percent-encoded, so a token "a+b=" becomes
// "token=a%2Bb%3D" and a slash or ampersand in either value cannot end its part early.
QUrl SpeechService::socketUrl(const QString& aiBaseUrl, const QString& sessionId, const QString& token)
{
    const QUrl base(aiBaseUrl);
    QString url = base.scheme() == QLatin1String("https") ? QStringLiteral("wss://") : QStringLiteral("ws://");
    url += base.host();
    // QUrl::port() returns -1 when the URL names no port, and the scheme's default then applies.
    if (base.port() != -1)
        url += QLatin1Char(':') + QString::number(base.port());
    url += QStringLiteral("/quorvel/ws/") + QString::fromLatin1(QUrl::toPercentEncoding(sessionId)) + QStringLiteral("?token=") +
           QString::fromLatin1(QUrl::toPercentEncoding(token));
    return QUrl(url, QUrl::StrictMode);
}

QString SpeechService::clipFormat(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return QStringLiteral("wav");
    // The casts matter because char may be signed, and a byte 0xFF would then compare as -1. FF FB
    // counts as mp3: 0xFB & 0xE0 is 0xE0 and 0xFB & 0x06 is 0x02. FF F1, as an ADTS AAC stream can
    // begin, does not, since 0xF1 & 0x06 is 0.
    const auto b0 = quint8(bytes[0]), b1 = quint8(bytes[1]);
    // An MPEG audio frame (sync bits and a layer), or an ID3 tag in front of one.
    if ((b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x06) != 0) || bytes.startsWith("ID3"))
        return QStringLiteral("mp3");
    if (bytes.startsWith("RIFF"))
        return QStringLiteral("wav");
    debugPrint(QStringLiteral("🔊 [SpeechService] Unknown audio format, treating as WAV"));
    return QStringLiteral("wav");
}

QCoro::Task<void> SpeechService::initialize()
{
    // The desktop has no audio session to configure; only the microphone is checked.
    if (!_capture->hasPermission()) {
        log(QStringLiteral("Microphone permission denied"));
        log(QStringLiteral("Failed to initialize: Microphone permission required"));
        // Thrown inside a coroutine, so it surfaces where the task is awaited and not at the call
        // itself.
        throw std::runtime_error("Microphone permission required");
    }
    co_return;
}

QCoro::Task<bool> SpeechService::startConversation()
{
    // The service may be destroyed while this coroutine is suspended. The pointer turns null then,
    // so it has to be tested after each co_await before a member is touched.
    QPointer<SpeechService> self(this);
    if (_state != State::idle) {
        auto stopping = stopConversation();
        co_await std::move(stopping);
        if (!self)
            co_return false;
    }
    _sessionId = newUuid();
    _transcript.clear();
    _greetingRequested = false;
    _awaitingGreeting = false;
    _vad.resetUtterance();
    setState(State::connecting);
    quint64 generation = _generation;
    try {
        // A QCoro task starts running at the call, so connectSocket() has already raised
        // _generation when it returns. If it was 4, the attempt makes it 5 and 5 is recorded; a
        // stop during the handshake makes it 6, and the comparison after the await fails.
        auto connecting = connectSocket();
        generation = _generation;  // the connection's own, taken as it began
        const bool ok = co_await std::move(connecting);
        if (!self)
            co_return false;
        // Stopped, or a newer start began meanwhile: the state and its report are that one's.
        if (generation != _generation)
            co_return false;
        // A failed connect does not stay "connecting" until the user gives up.
        if (!ok && _state == State::connecting) {
            _heldTurns.clear();
            setState(State::error);
        }
        co_return ok;
    } catch (const std::exception& e) {
        if (!self || generation != _generation)
            co_return false;
        log(QStringLiteral("Failed to start conversation: ") + QString::fromUtf8(e.what()));
        _heldTurns.clear();
        // On its false returns connectSocket() has already given up its socket or never made one.
        // An exception can skip that step, so it is done here.
        dropSocket();
        setState(State::error);
        co_return false;
    }
}

QCoro::Task<bool> SpeechService::connectSocket()
{
    QPointer<SpeechService> self(this);
    const quint64 generation = ++_generation;
    const QUrl base(EnvConfig::aiBaseUrl());
    log(QStringLiteral("Connecting (environment ") + EnvConfig::environmentName().toUpper() + QStringLiteral(", host ") +
        base.host() + QStringLiteral(", port ") + QString::number(base.port()) + QLatin1Char(')'));
    auto tokenTask = _tokenSource();
    const std::optional<QString> token = co_await std::move(tokenTask);
    // No socket has been made by this attempt yet, so a stop or a newer start during the token
    // read needs no cleanup.
    if (!self || generation != _generation)
        co_return false;
    log(QStringLiteral("Access token: ") +
        (token && !token->isEmpty() ? QStringLiteral("Found (%1 chars)").arg(token->size()) : QStringLiteral("Not found")));
    if (!token || token->isEmpty()) {
        log(QStringLiteral("No auth token available - cannot connect to WebSocket"));
        log(QStringLiteral("Failed to connect: Authentication required: No access token found"));
        co_return false;
    }
    const QUrl url = socketUrl(EnvConfig::aiBaseUrl(), _sessionId, *token);
    // The query holds the access token, so it is removed before the URL is logged.
    log(QStringLiteral("Connecting to ") + url.toString(QUrl::RemoveQuery));

    _socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    QWebSocket* socket = _socket;
    // A stop during the handshake drops the socket and schedules its deletion. The raw pointer
    // then serves only for comparison with _socket, and this one tells whether it may still be
    // dereferenced.
    const QPointer<QWebSocket> socketAlive(socket);
    // The socket's reports reach the wait on a later turn of the event loop: the socket is closed
    // below, which it does not survive from inside its own signal.
    auto relay = makeDeferred<HandshakeRelay>();
    connect(
        socket, &QWebSocket::connected, relay.get(), [r = relay.get()] { r->finish(true); }, Qt::QueuedConnection);
    connect(
        socket, &QWebSocket::disconnected, relay.get(), [r = relay.get()] { r->finish(false); }, Qt::QueuedConnection);
    connect(
        socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), relay.get(),
        [r = relay.get()](QAbstractSocket::SocketError) { r->finish(false); }, Qt::QueuedConnection);
    auto handshake = qCoro(relay.get(), &HandshakeRelay::done, std::chrono::milliseconds(handshakeTimeoutMs));
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QStringLiteral("websocket")});
    socket->open(QNetworkRequest(url), options);
    const auto opened = co_await std::move(handshake);
    // The relay has done its job: a later error or close of the socket (closing it below emits
    // one) must not reach the finished wait.
    if (socketAlive)
        QObject::disconnect(socket, nullptr, relay.get(), nullptr);
    if (!self || generation != _generation || _socket != socket)
        co_return false;
    // The result is an optional: empty means the wait timed out, false means the socket failed or
    // closed before it opened.
    if (!opened || !*opened) {
        if (!opened)
            log(QStringLiteral("WebSocket connection timeout after 10 seconds"));
        else
            log(QStringLiteral("Failed to connect: ") + socket->errorString());
        dropSocket();
        co_return false;
    }
    // These handlers are connected only after a successful handshake, so a failed one is reported
    // through the return value and not through haltAfterSocketLoss().
    connect(socket, &QWebSocket::textMessageReceived, this, &SpeechService::onText);
    connect(socket, &QWebSocket::binaryMessageReceived, this, &SpeechService::onClip);
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                log(QStringLiteral("WebSocket stream error: ") + socket->errorString());
                if (_state != State::idle)
                    haltAfterSocketLoss();
            });
    // Runs only for a close that did not begin in dropSocket(), which disconnects this object from
    // the socket before closing it.
    connect(socket, &QWebSocket::disconnected, this, [this] {
        log(QStringLiteral("WebSocket connection closed/done"));
        dropSocket();
        if (_state != State::idle)
            haltAfterSocketLoss();
    });
    // The userId is built from the current time in milliseconds, not from the signed-in user. The
    // config describes the audio that onChunk() sends, so it has to agree with what the capture
    // delivers: 100 ms at 16000 samples a second, mono and 16 bits, is 1600 samples or 3200 bytes.
    nlohmann::ordered_json start = {{"type", "start_session"},
                                    {"data",
                                     {{"userId", "user-" + std::to_string(AppClock::msecsSinceEpoch())},
                                      {"config",
                                       {{"sampleRate", 16000},
                                        {"channels", 1},
                                        {"encoding", "LINEAR16"},
                                        {"chunkSizeMs", 100},
                                        {"languageCode", "en-US"}}}}}};
    _open = true;
    send(start);
    // std::exchange empties the member before the loop starts, so sendTextInput(), which can
    // append to _heldTurns, does not alter the list being walked. The turns follow start_session
    // on the wire.
    for (const QString& turn : std::exchange(_heldTurns, {}))
        sendTextInput(turn);
    // The state is not changed on success. It leaves connecting later, through a server message,
    // the first clip or the greeting timer.
    co_return true;
}

void SpeechService::haltAfterSocketLoss()
{
    // Nothing may move the conversation on once its socket is gone: no greeting fallback, no
    // listening, no end of speech.
    _greetingTimer.stop();
    _awaitingGreeting = false;
    stopListening();
    setState(State::error);
}

// May be called with no socket and then does nothing. _socket is cleared before close(), so a
// nested call returns at once, and disconnecting first keeps a close made here from being handled
// as a lost connection. deleteLater() is needed because the socket's own disconnected signal can
// lead here.
void SpeechService::dropSocket()
{
    if (!_socket)
        return;
    QWebSocket* s = _socket;
    _socket = nullptr;
    _open = false;
    s->disconnect(this);
    s->close(QWebSocketProtocol::CloseCodeNormal);
    s->deleteLater();
    emit changed();
}

void SpeechService::send(const nlohmann::ordered_json& message)
{
    const std::string type = message.value("type", "");
    log(QStringLiteral("Sending message type: ") + QString::fromStdString(type));
    if (!_socket) {
        log(QStringLiteral("Cannot send message - channel is null"));
        return;
    }
    const std::string wire = message.dump();
    // User ids and texts never reach the log.
    nlohmann::ordered_json shown = message;
    if (shown.contains("data") && shown["data"].is_object()) {
        if (shown["data"].contains("userId"))
            shown["data"]["userId"] = "[USER_ID_REDACTED]";
        if (shown["data"].contains("text"))
            shown["data"]["text"] = "[TEXT_REDACTED]";
    }
    // The size logged is that of the real message, not of the redacted copy.
    log(QString::fromStdString(shown.dump()) + QStringLiteral(" (%1 bytes)").arg(wire.size()));
    _socket->sendTextMessage(QString::fromStdString(wire));
    // Listeners receive the full message; the redaction applies to the log alone.
    emit messageSent(QString::fromStdString(wire));
}

void SpeechService::onText(const QString& text)
{
    const ordered_json msg = Json::parse(text.toUtf8());
    if (msg.is_discarded() || !msg.is_object()) {
        log(QStringLiteral("Error processing WebSocket message: not a JSON object"));
        return;
    }
    const QString type = Json::string(msg, "type");
    const ordered_json* dataField = Json::field(msg, "data");
    // A missing or non-object "data" becomes an empty object, so the branches below can read their
    // fields without testing for it.
    const ordered_json data = dataField && dataField->is_object() ? *dataField : ordered_json::object();
    if (type == QLatin1String("session_started")) {
        setUpGreeting();
    } else if (type == QLatin1String("greeting_ready") || type == QLatin1String("greeting_sent") ||
               type == QLatin1String("speech_started_acknowledged") || type == QLatin1String("speech_complete_acknowledged") ||
               type == QLatin1String("audio_sent") || type == QLatin1String("session_complete")) {
        log(QStringLiteral("Server: ") + type);
    } else if (type == QLatin1String("audio_chunk_received")) {
    } else if (type == QLatin1String("processing_started")) {
        setState(State::processing);
    } else if (type == QLatin1String("transcript")) {
        const QString heard = Json::string(data, "transcript");
        log(QStringLiteral("Transcript received (confidence %1)").arg(Json::real(data, "confidence", 0.0)));
        if (!heard.isEmpty()) {
            // Heard pieces are joined by one line break and the other turns set off by a blank
            // line: "hello", "world" and the answer "hi" give "hello\nworld\n\nAI: hi".
            _transcript += (_transcript.isEmpty() ? QString() : QStringLiteral("\n")) + heard;
            emit changed();
        }
    } else if (type == QLatin1String("llm_response")) {
        _transcript += QStringLiteral("\n\nAI: ") + Json::string(data, "text");
        emit changed();
    } else if (type == QLatin1String("interrupt_acknowledged")) {
        // The clip playing runs to its end; what waits behind it is no longer wanted.
        dropQueuedClips();
        // Only the state changes here. If a clip stopped the capture, recording starts again in
        // clipEnded() when that clip is over.
        setState(State::listening);
    } else if (type == QLatin1String("reconnect_successful")) {
        setState(State::listening);
    } else if (type == QLatin1String("error")) {
        const QString message = Json::string(data, "message", QStringLiteral("Unknown error"));
        const QString code = Json::string(data, "code", QStringLiteral("unknown"));
        log(QStringLiteral("Server error (code: ") + code + QStringLiteral("): ") + message);
        // Such an error does not end the conversation: the current utterance is discarded and
        // listening goes on. The search in the message is case-sensitive, so "Speech" alone does
        // not match; other errors lead to the error state.
        if (code == QLatin1String("speech_processing_error") || message.contains(QLatin1String("speech"))) {
            log(QStringLiteral("Speech processing error - this might be a server-side issue"));
            _vad.resetUtterance();
            _endOfSpeechTimer.stop();
            setState(State::listening);
        } else {
            setState(State::error);
        }
    } else {
        log(QStringLiteral("Unknown message type: ") + type);
    }
}

void SpeechService::setUpGreeting()
{
    // A repeated session_started does not ask for a second greeting, but it does start the
    // fallback timer afresh.
    if (!_greetingRequested) {
        send({{"type", "ready_for_greeting"}});
        _greetingRequested = true;
        _awaitingGreeting = true;
    }
    _greetingTimer.start();
}

void SpeechService::onClip(const QByteArray& bytes)
{
    // The first clip to arrive counts as the greeting, whatever it holds, and cancels the fallback
    // that would start the microphone.
    if (_awaitingGreeting) {
        _awaitingGreeting = false;
        _greetingTimer.stop();
    }
    setState(State::speaking);
    if (_capture->isCapturing()) {
        debugPrint(QStringLiteral("🔊 [SpeechService] Stopping recording during playback to prevent feedback"));
        stopListening();
    }
    const QString format = clipFormat(bytes);
    const QString path = QDir::tempPath() + QStringLiteral("/response_") + newUuid() + QLatin1Char('.') + format;
    QFile f(path);
    QString failure;
    // The byte count is compared as well, since a write can stop short without open() having
    // failed.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        failure = QStringLiteral("Temp file creation failed");
    f.close();
    if (failure.isEmpty() && !QFileInfo::exists(path))
        failure = QStringLiteral("Temp file creation failed");
    else if (failure.isEmpty() && QFileInfo(path).size() == 0)
        failure = QStringLiteral("Temp file is empty");
    if (!failure.isEmpty()) {
        debugPrint(QStringLiteral("🔊 [SpeechService] Error playing response audio: ") + failure);
        QFile::remove(path);
        // With another clip playing or queued, clipEnded() will carry the conversation on. Only
        // when there is none does the microphone have to be started from here.
        if (!_clipPlaying && _clipQueue.isEmpty()) {
            _greetingTimer.stop();
            if (_awaitingGreeting)
                setState(State::listening);
            else
                startListening();
        }
        return;
    }
    // A later clip waits for the one playing: the answer is heard whole and in order.
    _clipQueue.append(path);
    if (!_clipPlaying)
        playNextClip();
}

void SpeechService::playNextClip()
{
    // The queue must not be empty, as takeFirst() requires an element. onClip() appends just
    // before calling and clipEnded() tests first.
    _clipFile = _clipQueue.takeFirst();
    _clipPlaying = true;
    _clipDuration = -1;
    _player->setSource(_clipFile);
}

void SpeechService::clipEnded(bool failed, const QString& error)
{
    // stopConversation() clears the flag before pausing the player, so a late report from the
    // player does not restart the microphone after a stop.
    if (!_clipPlaying)
        return;
    _clipPlaying = false;
    if (failed)
        debugPrint(QStringLiteral("🔊 [SpeechService] Error playing response audio: ") + error);
    else
        debugPrint(QStringLiteral("🔊 [SpeechService] Playback completed"));
    if (!QFile::remove(_clipFile) && QFileInfo::exists(_clipFile))
        debugPrint(QStringLiteral("🔊 [SpeechService] Error deleting temp file: ") + _clipFile);
    _clipFile.clear();
    // With clips A, B and C received in a row, the end of A starts B and the end of B starts C;
    // the microphone comes back only after C.
    if (!_clipQueue.isEmpty()) {
        playNextClip();
        return;
    }
    _greetingTimer.stop();
    if (_awaitingGreeting) {
        setState(State::listening);
        return;
    }
    debugPrint(QStringLiteral("🔊 [SpeechService] Greeting completed, starting to listen"));
    startListening();
}

void SpeechService::dropQueuedClips()
{
    for (const auto& path : std::as_const(_clipQueue))
        QFile::remove(path);
    _clipQueue.clear();
}

VoiceActivityDetector::Phase SpeechService::phase() const
{
    if (_state == State::listening)
        return VoiceActivityDetector::Phase::listening;
    if (_state == State::processing)
        return VoiceActivityDetector::Phase::processing;
    return VoiceActivityDetector::Phase::other;
}

void SpeechService::startListening()
{
    // Set before the capture starts, because onChunk() discards audio in any state but listening
    // and processing. A failed start replaces it with error.
    setState(State::listening);
    _vad.clearPreRoll();
    if (!_capture->start(AudioCapture::Settings{})) {
        debugPrint(QStringLiteral("🔊 [SpeechService] Failed to start recording: ") + _capture->errorString());
        setState(State::error);
        return;
    }
    _captureStarted = true;
}

void SpeechService::stopListening()
{
    _capture->stop();
    _endOfSpeechTimer.stop();
    // Stopping a QTimer emits no signal, so the detector has to be told that the timer it asked
    // for will not fire.
    _vad.timerCancelled();
}

void SpeechService::onChunk(const QByteArray& pcm)
{
    // Audio is also examined while the server is processing, so that the user can start speaking
    // again; resumeListening below then returns the state to listening.
    if (_state != State::listening && _state != State::processing)
        return;
    const auto step = _vad.feed(pcm, phase(), _muted);
    if (step.cancelTimer) {
        _endOfSpeechTimer.stop();
        log(QStringLiteral("Speech detected (adaptive VAD), cancelled silence timer"));
    }
    // The detector decides and the steps are carried out in this order: speech_started goes out
    // before the frames, so the server learns of the utterance before it receives its audio.
    if (step.speechStarted) {
        _speechStart.start();
        send({{"type", "speech_started"}});
    }
    for (const auto& frame : step.frames) {
        if (!_socket) {
            log(QStringLiteral("Cannot send audio - not connected"));
            break;
        }
        _socket->sendBinaryMessage(frame);
        emit audioSent(int(frame.size()));
    }
    if (step.armTimer) {
        log(QStringLiteral("Silence detected (%1 consecutive chunks), starting 1000ms timer").arg(_vad.silentRun()));
        _endOfSpeechTimer.start();
    }
    if (step.resumeListening)
        setState(State::listening);
}

void SpeechService::endOfSpeech()
{
    // The state may have changed since the timer was armed, so the detector checks again. An empty
    // result means that nothing is to be reported.
    const auto chunks = _vad.endOfSpeech(phase());
    if (!chunks) {
        log(QStringLiteral("Silence timer triggered but conditions not met - state: SpeechState.") + stateName(_state));
        return;
    }
    log(QStringLiteral("End of speech detected (1000ms silence), sending speech_complete"));
    setState(State::processing);
    // The duration runs from speech_started to now and so includes the closing silence: 2000 ms of
    // speech and the 1000 ms timer give at least 3000.
    send({{"type", "speech_complete"}, {"data", {{"speechDuration", _speechStart.elapsed()}, {"audioChunks", *chunks}}}});
}

void SpeechService::sendInterrupt()
{
    if (!_socket) {
        log(QStringLiteral("Cannot send interrupt - not connected"));
        return;
    }
    log(QStringLiteral("Sending interrupt"));
    // Neither the state nor the clip queue changes here; both wait for the server's
    // interrupt_acknowledged in onText().
    send({{"type", "interrupt"}, {"data", {{"reason", "user_interrupt"}}}});
}

void SpeechService::sendTextInput(const QString& text)
{
    if (!isConnected()) {
        if (_state == State::connecting) {
            log(QStringLiteral("Text input held until connected"));
            _heldTurns << text;
            return;
        }
        log(QStringLiteral("Cannot send text input - not connected"));
        return;
    }
    send({{"type", "text_input"}, {"data", {{"text", text.toStdString()}}}});
    // The transcript grows only when the turn is sent, so a turn held while connecting appears
    // once, after the connection is up.
    _transcript += QStringLiteral("\n\nUser: ") + text;
    emit changed();
}

void SpeechService::toggleMute()
{
    // The capture keeps running while muted; the flag is handed to the detector with each chunk.
    _muted = !_muted;
    log(QStringLiteral("Mute ") + (_muted ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    emit changed();
}

QCoro::Task<QString> SpeechService::stopConversation()
{
    // Raised first, so a connect that is still suspended gives up when it wakes. Nothing is
    // awaited in this function, so the whole cleanup is done by the time the call returns its
    // task.
    ++_generation;
    _heldTurns.clear();
    stopListening();
    _greetingTimer.stop();
    _awaitingGreeting = false;
    _greetingRequested = false;
    _muted = false;
    _vad.resetUtterance();
    _clipPlaying = false;
    _player->pause();
    dropQueuedClips();
    if (!_clipFile.isEmpty()) {
        QFile::remove(_clipFile);
        _clipFile.clear();
    }
    if (_socket) {
        log(QStringLiteral("Sending end_session message"));
        // Sent while the socket is still open; dropSocket() then closes it in an orderly way,
        // unlike the abort() in the destructor.
        send({{"type", "end_session"}});
        dropSocket();
    }
    setState(State::idle);
    const QString transcript = _transcript;
    _transcript.clear();
    // setState() emits nothing if the state was idle already, and when it does emit, the
    // transcript is not cleared yet. This signal shows listeners the empty one.
    emit changed();
    co_return transcript;
}

#include "speech_service.moc"

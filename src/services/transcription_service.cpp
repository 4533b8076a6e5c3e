/*
 * Runs one dictation at a time as a state machine driven by a socket, the microphone and three
 * timers. start() reads a token and opens the socket; the server's "ready" starts the capture,
 * whose chunks are sent on while recording. stop() or a silence after speech ends the capture and
 * asks for the last text, and the server's close or a timer then brings the service back to idle.
 * Failures go through fail(), which ends in error. Both endings release socket, timers and capture
 * through teardown() before the state changes, so listeners find them already gone.
 */
#include "services/transcription_service.h"

#include "config/env_config.h"
#include "models/json_reader.h"
#include "services/auth_service.h"
#include "services/voice_activity.h"
#include "utils/debug_print.h"

#include <QMetaEnum>
#include <QUrlQuery>
#include <QWebSocket>

// Created on first use and never deleted, so its destructor does not run at process exit.
TranscriptionService& TranscriptionService::instance()
{
    static auto* service = new TranscriptionService();
    return *service;
}

TranscriptionService::TranscriptionService(std::unique_ptr<AudioCapture> capture, QObject* parent)
    : QObject(parent), _capture(capture ? std::move(capture) : AudioCapture::create())
{
    _readyDeadline.setSingleShot(true);
    _readyDeadline.setInterval(readyDeadlineMs);
    // The state is checked again because a stop during connecting leaves this timer running; the
    // timeout must not turn that stop into an error.
    connect(&_readyDeadline, &QTimer::timeout, this, [this] {
        if (_state == State::connecting)
            fail(QStringLiteral("connect_timeout"), QStringLiteral("Did not receive ready from server within 6000ms"));
    });
    // Armed only by a loud chunk in onChunk, so a recording in which nobody has spoken yet is not
    // stopped by it.
    _silenceTimer.setSingleShot(true);
    _silenceTimer.setInterval(silenceStopMs);
    connect(&_silenceTimer, &QTimer::timeout, this, [this] {
        log(QStringLiteral("silence timeout after speech — auto-stopping"));
        // stop() never suspends, so it has finished by the time it returns and the task can be
        // dropped.
        auto task = stop();
        Q_UNUSED(task);
    });
    // A server that never sends its last "final" nor closes: give up rather than stay stopping.
    _finalTimer.setSingleShot(true);
    // The time runs from stop() and is not restarted by "transcribing", so both states share a
    // single wait.
    connect(&_finalTimer, &QTimer::timeout, this, [this] {
        if (_state == State::stopping || _state == State::transcribing) {
            log(QStringLiteral("no final transcript within %1ms after stop — closing").arg(_finalTimeoutMs));
            teardown();
            setState(State::idle);
        }
    });
    connect(_capture.get(), &AudioCapture::chunk, this, &TranscriptionService::onChunk);
    connect(_capture.get(), &AudioCapture::streamError, this,
            [this](const QString& e) { log(QStringLiteral("recorder stream error: ") + e); });
    _tokenSource = [] { return AuthService::instance().getAccessToken(); };
}

TranscriptionService::~TranscriptionService()
{
    ++_generation;
    if (_socket) {
        // Disconnected before the abort, so that no signal it causes reaches a service that is
        // being destroyed.
        _socket->disconnect(this);
        _socket->abort();
        delete _socket;
    }
}

QString TranscriptionService::stateName(State s) { return QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(s))); }

void TranscriptionService::log(const QString& line) const { debugPrint(QStringLiteral("🎙️ ") + line); }

// Settled text first, then the phrase still being recognised: "hello there" and "how" give "hello
// there how". The blank is added only when both parts exist.
QString TranscriptionService::liveTranscript() const
{
    if (_final.isEmpty())
        return _partial;
    if (_partial.isEmpty())
        return _final;
    return _final + QLatin1Char(' ') + _partial;
}

QUrl TranscriptionService::socketUrl(const QString& aiBaseUrl, const QString& token)
{
    QString base = aiBaseUrl;
    if (base.startsWith(QLatin1String("https")))
        base.replace(0, 5, QStringLiteral("wss"));
    else if (const int at = base.indexOf(QLatin1String("http")); at >= 0)
        base.replace(at, 4, QStringLiteral("ws"));
    // The token as a query component: blanks as "+", everything else outside the unreserved set
    // percent-encoded.
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token, " "));
    // Only blanks were left unencoded above, so a plus sign in the token is already "%2B" and
    // stays distinct from a blank: "a+b c" becomes "a%2Bb+c".
    encoded.replace(QLatin1Char(' '), QLatin1Char('+'));
    return QUrl(base + QStringLiteral("/quorvel/ws/transcribe?token=") + encoded, QUrl::StrictMode);
}

void TranscriptionService::setState(State s)
{
    // Repeating the current state emits nothing. Otherwise the state is stored before the signal,
    // so a listener reads the new one.
    if (s == _state)
        return;
    _state = s;
    log(QStringLiteral("state -> TranscriptionState.") + stateName(s));
    emit changed();
}

QCoro::Task<void> TranscriptionService::start(QObject* owner)
{
    if (_state != State::idle && _state != State::error) {
        log(QStringLiteral("start() ignored (state=TranscriptionState.") + stateName(_state) + QLatin1Char(')'));
        co_return;
    }
    const quint64 generation = ++_generation;
    // The service may be destroyed while the token is awaited; this pointer then turns null.
    QPointer<TranscriptionService> self(this);
    // The old texts, error and levels are cleared before the state changes, so the listeners told
    // of connecting do not see the previous dictation.
    _owner = owner;
    _partial.clear();
    _final.clear();
    _error.clear();
    _levels = {};
    emit levelsChanged();
    setState(State::connecting);
    try {
        if (!_capture->hasPermission()) {
            fail(QStringLiteral("permission_denied"), QStringLiteral("Microphone permission denied"));
            co_return;
        }
        // The desktop has no audio session to configure.
        // The token read takes as long as the store takes (a keychain behind a busy bus, a
        // refresh in flight): giving up on a timer fails a dictation that would have started.
        // A stop, a teardown or a newer start in the meantime stands this one down.
        auto tokenTask = _tokenSource();
        const std::optional<QString> read = co_await std::move(tokenTask);
        // The pointer is tested first, since reading _generation of a destroyed service would be
        // invalid. A different number means a newer start owns the state: if this one is 1 and the
        // service is at 2, it leaves without touching anything.
        if (!self || generation != _generation)
            co_return;
        if (_state != State::connecting) {
            // Stopped while the store was read: nothing was said, nothing to wait for.
            log(QStringLiteral("start: stopped before the token came — not connecting"));
            // A stop does not change the generation, so only the state reveals it. The teardown
            // also cancels the final-text timer that stop() armed.
            teardown();
            setState(State::idle);
            co_return;
        }
        const QString token = read.value_or(QString());
        if (token.isEmpty()) {
            fail(QStringLiteral("not_authenticated"), QStringLiteral("No auth token available"));
            co_return;
        }
        log(QStringLiteral("start: JWT fetched (len=%1)").arg(token.size()));
        const QUrl url = socketUrl(EnvConfig::aiBaseUrl(), token);
        // The query carries the token, so it is removed before the address is logged.
        log(QStringLiteral("start: connecting WS to ") + url.toString(QUrl::RemoveQuery));

        _handshakeDone = false;
        _socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        // Text and binary frames take the same route, both as UTF-8 JSON.
        connect(_socket, &QWebSocket::textMessageReceived, this, [this](const QString& m) { onText(m.toUtf8()); });
        connect(_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& m) { onText(m); });
        connect(_socket, &QWebSocket::connected, this, [this] { _handshakeDone = true; });
        connect(_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                [this](QAbstractSocket::SocketError e) {
                    if (!_socket)
                        return;
                    // Read before fail(), whose teardown lets go of the socket.
                    const QString text = _socket->errorString();
                    log(QStringLiteral("WS error: ") + text);
                    // The server hanging up after the handshake is the close rule's to judge.
                    if (_handshakeDone && e == QAbstractSocket::RemoteHostClosedError)
                        return;
                    if (_state != State::idle && _state != State::error)
                        fail(QStringLiteral("ws_error"), text);
                });
        connect(_socket, &QWebSocket::disconnected, this, &TranscriptionService::onClosed);
        // Opened only after the handlers are connected. The deadline starts here, so the time
        // spent reading the token does not count against the server.
        _socket->open(url);
        _readyDeadline.start();
    } catch (const std::exception& e) {
        if (self)
            fail(QStringLiteral("start_error"), QString::fromUtf8(e.what()));
    }
}

void TranscriptionService::onClosed()
{
    if (!_socket)
        return;
    // Code and reason are copied out first, because each handled case below drops the socket.
    const int code = int(_socket->closeCode());
    const QString reason = _socket->closeReason();
    log(QStringLiteral("WS closed by server code=%1 reason=%2").arg(code).arg(reason));
    switch (_state) {
    case State::connecting:
        fail(QStringLiteral("ws_closed_before_ready"),
             QStringLiteral("WS closed during handshake (code=%1 reason=\"%2\"). Likely an auth or backend routing problem.")
                 .arg(code)
                 .arg(reason));
        break;
    // From recording onwards a close is a normal end, whatever its code. The transcript is not
    // cleared and stays readable in idle.
    case State::recording:
    case State::stopping:
    case State::transcribing:
        teardown();
        setState(State::idle);
        break;
    default: break;
    }
}

void TranscriptionService::onText(const QByteArray& frame)
{
    const ordered_json o = Json::parse(frame);
    // Unreadable input is logged, cut to 200 bytes, and ignored; the dictation goes on.
    if (o.is_discarded() || !o.is_object()) {
        log(QStringLiteral("malformed server message: ") + QString::fromUtf8(frame.left(200)));
        return;
    }
    const QString type = Json::string(o, "type");
    if (type == QLatin1String("ready")) {
        _readyDeadline.stop();
        // A "ready" that arrives after a stop must not open the microphone, hence the state check.
        if (_state == State::connecting)
            startCapture();
    } else if (type == QLatin1String("partial")) {
        // A partial replaces the one before it, whereas a final text is appended to those already
        // settled.
        _partial = Json::string(o, "text");
        emit changed();
    } else if (type == QLatin1String("transcribing")) {
        setState(State::transcribing);
    } else if (type == QLatin1String("final")) {
        const QString text = Json::string(o, "text").trimmed();
        // An empty final adds no blank but still clears the partial below. The state is left
        // alone: the close or the timer ends the dictation.
        if (!text.isEmpty())
            _final += (_final.isEmpty() ? QString() : QStringLiteral(" ")) + text;
        _partial.clear();
        emit changed();
    } else if (type == QLatin1String("error")) {
        const QString code = Json::string(o, "code");
        const QString message = Json::string(o, "message");
        fail(code.isEmpty() ? QStringLiteral("server_error") : code,
             message.isEmpty() ? QStringLiteral("Unknown error") : message);
    }
    // "speech_start", "speech_stop" and anything else: nothing to do.
}

void TranscriptionService::startCapture()
{
    AudioCapture::Settings settings;  // 16 kHz mono 16-bit, gain control and clean-up requested
    _firstSpeech = false;
    if (!_capture->start(settings)) {
        fail(QStringLiteral("recorder_start_failed"), _capture->errorString());
        return;
    }
    // Chunks are accepted only from here on; one delivered while the capture was still starting is
    // dropped by onChunk.
    setState(State::recording);
}

void TranscriptionService::onChunk(const QByteArray& pcm)
{
    if (_state != State::recording || !_socket || !_socket->isValid())
        return;
    _socket->sendBinaryMessage(pcm);
    // Fewer than two bytes hold no complete 16-bit sample, so there is no level to compute,
    // although the bytes were sent.
    if (pcm.size() < 2)
        return;
    const double level = voice::chunkVolume(pcm);
    QList<qreal> next = _levels;
    // Keeps the newest 32 levels: the 33rd pushes out the oldest.
    if (next.size() >= levelHistory)
        next.removeFirst();
    next.append(level);
    _levels = next;
    emit levelsChanged();
    if (level > speechLevel) {
        if (!_firstSpeech) {
            _firstSpeech = true;
            log(QStringLiteral("first speech detected (rms=%1)").arg(level, 0, 'f', 4));
        }
        // Each chunk above the threshold restarts the countdown, so it runs out only after a full
        // interval without one. A level of exactly 0.01 does not count as speech.
        _silenceTimer.start();
    }
}

QCoro::Task<void> TranscriptionService::stop()
{
    if (_state != State::recording && _state != State::connecting)
        co_return;
    // The state changes before the capture stops, so a chunk flushed by that stop is no longer
    // sent.
    setState(State::stopping);
    _capture->stop();
    _silenceTimer.stop();
    // While still connecting there may be no open socket, and then nothing is sent; the timer
    // below still ends the wait.
    if (_socket && _socket->isValid())
        _socket->sendTextMessage(QStringLiteral("{\"type\":\"stop\"}"));
    _finalTimer.start(_finalTimeoutMs);
    co_return;
}

void TranscriptionService::fail(const QString& code, const QString& message)
{
    log(QStringLiteral("FAIL ") + code + QStringLiteral(": ") + message);
    // Set before the state changes, so a listener that sees error can already read the message.
    _error = message;
    teardown();
    setState(State::error);
    // setState() is silent if the state was already error; this signal announces the new message
    // in that case too.
    emit changed();
}

// Can be called repeatedly and with no socket. It leaves state and transcript alone, so the caller
// sets the state that follows.
void TranscriptionService::teardown()
{
    _readyDeadline.stop();
    _silenceTimer.stop();
    _finalTimer.stop();
    _capture->stop();
    if (_socket) {
        QWebSocket* s = _socket;
        // The member is cleared and the signals cut before closing, so the close does not come
        // back through onClosed(). Deletion is deferred because this often runs inside one of the
        // socket's own signals.
        _socket = nullptr;
        s->disconnect(this);
        s->close();
        s->deleteLater();
    }
}

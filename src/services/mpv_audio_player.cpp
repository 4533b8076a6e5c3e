/*
 * Plays audio through libmpv, which is loaded at run time when the first source is set. Commands
 * go to mpv asynchronously, and their outcome comes back as mpv events: a wakeup from mpv's thread
 * queues drain() on the player's own thread, which turns the events into the player's signals.
 * setSource() has to come first, since play, pause and seek do nothing until an mpv instance
 * exists.
 */
#include "services/audio_player.h"
#include "utils/runtime_library.h"

#include <QMetaObject>
#include <QPointer>
#include <QUrl>
#include <clocale>
#include <mpv/client.h>

// A factory, when one is set, takes the place of the libmpv player for every caller of create().
std::unique_ptr<AudioPlayer> AudioPlayer::create(QObject* parent)
{
    if (factory)
        return factory(parent);
    return createMpvAudioPlayer(parent);
}

namespace {

// The one list of libmpv functions in use. It is expanded twice, to declare the pointers in Mpv
// and to resolve them by name, so a function added here gets both.
#define APP_MPV_FUNCTIONS(X)   \
    X(mpv_create)              \
    X(mpv_initialize)          \
    X(mpv_terminate_destroy)   \
    X(mpv_set_option_string)   \
    X(mpv_set_property_string) \
    X(mpv_observe_property)    \
    X(mpv_set_wakeup_callback) \
    X(mpv_command_async)       \
    X(mpv_wait_event)          \
    X(mpv_error_string)

// libmpv's functions, from the library opened the first time a player needs it (never at start-up).
struct Mpv {
// decltype only reads the function's type from the header, so the program needs no link to libmpv.
#define APP_MPV_DECLARE(name) decltype(&::name) name = nullptr;
    APP_MPV_FUNCTIONS(APP_MPV_DECLARE)
#undef APP_MPV_DECLARE
};

// Null where libmpv is not installed or lacks a function: playback then reports itself unavailable.
const Mpv* mpv()
{
    // Runs once per process and keeps its result, a failure included: after a null, libmpv is not
    // looked for again until the next start.
    static const Mpv* const loaded = []() -> const Mpv* {
        // The library and the table are static because the returned pointer, and the function
        // pointers behind it, are used long after this lambda has returned.
        static RuntimeLibrary library({QStringLiteral("libmpv.so.2"), QStringLiteral("libmpv-2.dll"), QStringLiteral("mpv-2.dll"),
                                       QStringLiteral("libmpv.2.dylib")});
        static Mpv api;
#define APP_MPV_RESOLVE(name) library.resolve(api.name, #name);
        APP_MPV_FUNCTIONS(APP_MPV_RESOLVE)
#undef APP_MPV_RESOLVE
        if (!library.errorString().isEmpty()) {
            qWarning().noquote() << "[AudioPlayer] libmpv unavailable:" << library.errorString();
            return nullptr;
        }
        return &api;
    }();
    return loaded;
}

class MpvAudioPlayer : public AudioPlayer {
public:
    explicit MpvAudioPlayer(QObject* parent) : AudioPlayer(parent) {}
    // The callback holds a bare pointer to this object, so it is removed before mpv is torn down.
    // Drain calls still queued are dropped by Qt together with their receiver.
    ~MpvAudioPlayer() override
    {
        if (_mpv) {
            _api->mpv_set_wakeup_callback(_mpv, nullptr, nullptr);
            _api->mpv_terminate_destroy(_mpv);
        }
    }

    void setSource(const QString& url) override
    {
        if (!ensureStarted()) {
            emit failed(QStringLiteral("Audio playback is not available"));
            return;
        }
        // Marks a load whose outcome is open. drain() clears it, and ends the busy state, on the
        // file-loaded event or on an end-of-file error.
        _loading = true;
        _sourceFailed = false;
        emit busyChanged(true);
        const QByteArray u = url.toUtf8();
        // Loaded paused: the caller starts playback once it knows the source is still wanted.
        _api->mpv_set_property_string(_mpv, "pause", "yes");
        // The array holds bare pointers, so `u` has to outlive the command call. "replace" stops
        // whatever is loaded now.
        const char* cmd[] = {"loadfile", u.constData(), "replace", nullptr};
        // A negative result means the command was not queued. No event will follow, so the busy
        // state is undone here.
        if (_api->mpv_command_async(_mpv, 0, cmd) < 0) {
            _loading = false;
            emit busyChanged(false);
            emit failed(QStringLiteral("Couldn't open the audio"));
        }
    }
    void play() override { setPause(false); }
    void pause() override { setPause(true); }
    void seek(qint64 positionMs) override
    {
        if (!_mpv)
            return;
        // mpv takes seconds as text: 1500 ms becomes "1.500", and a negative position becomes
        // "0.000".
        const QByteArray seconds = QByteArray::number(double(std::max<qint64>(0, positionMs)) / 1000.0, 'f', 3);
        const char* cmd[] = {"seek", seconds.constData(), "absolute", nullptr};
        _api->mpv_command_async(_mpv, 0, cmd);
    }
    bool isPlaying() const override { return _playing; }

private:
    // The player's mpv instance, started with its first source: a page that holds a player it
    // never plays (a digest's audio, the speech service) opens no library.
    bool ensureStarted()
    {
        if (_mpv)
            return true;
        // A start that failed once is not tried again by this player.
        if (_startFailed || !(_api = mpv()))
            return false;
        // Set ahead of the attempt, so that each early return below leaves it set; only a complete
        // start clears it.
        _startFailed = true;
        // libmpv refuses to start under a locale whose decimal mark is not ".".
        std::setlocale(LC_NUMERIC, "C");
        _mpv = _api->mpv_create();
        if (!_mpv)
            return false;
        // These options go in between create and initialize. "idle" keeps mpv waiting for commands
        // while no file is loaded.
        _api->mpv_set_option_string(_mpv, "vid", "no");
        _api->mpv_set_option_string(_mpv, "video", "no");
        _api->mpv_set_option_string(_mpv, "terminal", "no");
        _api->mpv_set_option_string(_mpv, "idle", "yes");
        const QByteArray ao = qEnvironmentVariable("APP_AUDIO_OUTPUT").toUtf8();
        if (!ao.isEmpty())
            _api->mpv_set_option_string(_mpv, "ao", ao.constData());
        // _mpv goes back to null because the other methods take a non-null handle for a started
        // player.
        if (_api->mpv_initialize(_mpv) < 0) {
            _api->mpv_terminate_destroy(_mpv);
            _mpv = nullptr;
            return false;
        }
        // Names and formats must match the comparisons in drain(), or the changes are silently
        // passed over.
        _api->mpv_observe_property(_mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
        _api->mpv_observe_property(_mpv, 0, "duration", MPV_FORMAT_DOUBLE);
        _api->mpv_observe_property(_mpv, 0, "pause", MPV_FORMAT_FLAG);
        _api->mpv_observe_property(_mpv, 0, "paused-for-cache", MPV_FORMAT_FLAG);
        // mpv wakes us from its own thread; the events are read on the event loop.
        _api->mpv_set_wakeup_callback(
            _mpv,
            [](void* self) {
                // The client API must not be called from inside the wakeup callback, hence the
                // queued call.
                QMetaObject::invokeMethod(
                    static_cast<MpvAudioPlayer*>(self), [p = static_cast<MpvAudioPlayer*>(self)] { p->drain(); },
                    Qt::QueuedConnection);
            },
            this);
        _startFailed = false;
        return true;
    }
    void setPause(bool paused)
    {
        if (_mpv)
            _api->mpv_set_property_string(_mpv, "pause", paused ? "yes" : "no");
    }
    void drain()
    {
        // One wakeup can stand for several events, so the queue is read until it is empty; a
        // timeout of 0 never blocks. An event's data is valid only until the next mpv_wait_event,
        // so it is used up within its turn.
        while (_mpv) {
            mpv_event* e = _api->mpv_wait_event(_mpv, 0);
            if (!e || e->event_id == MPV_EVENT_NONE)
                return;
            switch (e->event_id) {
            case MPV_EVENT_FILE_LOADED:
                if (_loading) {
                    _loading = false;
                    emit busyChanged(false);
                    emit sourceReady();
                }
                break;
            // Replacing a file ends the old one with a reason that neither branch matches, so no
            // completed() is sent for it and _loading stays set for the new file.
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<mpv_event_end_file*>(e->data);
                if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    _loading = false;
                    emit busyChanged(false);
                    // A source that fails while playing (no audio output) leaves mpv unpaused
                    // with nothing to play: it is not playing.
                    if (_playing) {
                        _playing = false;
                        emit playingChanged(false);
                    }
                    _sourceFailed = true;  // mpv reports "pause"=no next: nothing plays for all that
                    emit failed(QString::fromUtf8(_api->mpv_error_string(end->error)));
                } else if (end->reason == MPV_END_FILE_REASON_EOF) {
                    // mpv's "pause" can still be "no" at the end of a file, so the playing state
                    // is reset here, before completed() is sent.
                    _playing = false;
                    emit playingChanged(false);
                    emit completed();
                }
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                // A property without a value arrives with another format and no data, so the
                // format is checked before the pointer is read. Times go from seconds to whole
                // milliseconds, cut off: 2.0009 becomes 2000.
                const auto* p = static_cast<mpv_event_property*>(e->data);
                const QByteArray name(p->name);
                if (p->format == MPV_FORMAT_DOUBLE && name == "time-pos")
                    emit positionChanged(qint64(*static_cast<double*>(p->data) * 1000));
                else if (p->format == MPV_FORMAT_DOUBLE && name == "duration")
                    emit durationChanged(qint64(*static_cast<double*>(p->data) * 1000));
                else if (p->format == MPV_FORMAT_FLAG && name == "paused-for-cache")
                    emit busyChanged(*static_cast<int*>(p->data) != 0);
                else if (p->format == MPV_FORMAT_FLAG && name == "pause") {
                    const bool playing = !*static_cast<int*>(p->data);
                    if (playing && _sourceFailed)
                        break;
                    // Only a real change is signalled; mpv may report a value that is already
                    // known.
                    if (playing != _playing) {
                        _playing = playing;
                        emit playingChanged(playing);
                    }
                }
                break;
            }
            default: break;
            }
        }
    }

    // Set before _mpv is created, so it is non-null whenever _mpv is.
    const Mpv* _api = nullptr;
    mpv_handle* _mpv = nullptr;
    bool _startFailed = false;
    bool _loading = false;
    bool _sourceFailed = false;  // the loaded file ended with an error; a new source clears it
    bool _playing = false;
};

}  // namespace

std::unique_ptr<AudioPlayer> createMpvAudioPlayer(QObject* parent) { return std::make_unique<MpvAudioPlayer>(parent); }

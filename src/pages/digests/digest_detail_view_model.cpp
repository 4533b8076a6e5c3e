/*
 * Loads one digest, or the latest when the id is empty, and plays its audio, asking the service to
 * generate it first if there is none. A tap enters at togglePlayPause and ends in playFromSource,
 * which sets the source once and leaves the first play to the player's sourceReady signal. The
 * player's signals keep the playing, position and duration fields up to date; the card's texts and
 * slider are computed from these, and audioChanged announces each change.
 */
#include "pages/digests/digest_detail_view_model.h"

#include "repositories/digest_repository.h"
#include "services/digest_service.h"
#include "utils/debug_print.h"
#include "widgets/mixins/screen_context_mixins.h"
#include "utils/web_address.h"

#include <QUrl>
#include <cmath>

DigestDetailViewModel::DigestDetailViewModel(QObject* parent) : AsyncViewModel(parent), _player(AudioPlayer::create(this))
{
    connect(this, &AsyncViewModel::busyChanged, this, &DigestDetailViewModel::audioChanged);
    // Without a player the page still loads its digest; togglePlayPause and seekTo then return
    // early.
    if (!_player)
        return;
    connect(_player.get(), &AudioPlayer::playingChanged, this, [this](bool playing) {
        // Without a source set nothing can play: a report of playing after a failure (mpv
        // unpauses once its failed file has ended) does not undo that failure.
        if (playing && !_sourceSet)
            return;
        _playing = playing;
        if (playing)
            _ended = false;
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::busyChanged, this, [this](bool busy) {
        _audioBusy = busy;
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 ms) {
        _positionMs = std::max<qint64>(0, ms);
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 ms) {
        // A length of 0 or less is ignored, so the last known duration stands.
        if (ms > 0) {
            _durationMs = ms;
            emit audioChanged();
        }
    });
    connect(_player.get(), &AudioPlayer::completed, this, [this] {
        // Remembered so that the next tap starts from the beginning; with _playing cleared as
        // well, that tap plays instead of pausing.
        _ended = true;
        _playing = false;
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::sourceReady, this, [this] {
        // Only a source that a tap is waiting for starts to play; a further ready report changes
        // nothing.
        if (!_waitingForSource)
            return;
        _waitingForSource = false;
        _player->play();
    });
    connect(_player.get(), &AudioPlayer::failed, this, [this](const QString& message) {
        // A failed source (never loaded, or dropped mid-play) plays nothing: the card shows the
        // play button again, and the next tap sets the source again.
        _sourceSet = false;
        _waitingForSource = false;
        _playing = false;
        _audioBusy = false;
        // Called after the flags are reset, because it emits audioChanged and the card then reads
        // them.
        playFailed(message);
    });
}

DigestDetailViewModel::~DigestDetailViewModel()
{
    // The player stops before the rest of the page goes.
    if (_player)
        _player->disconnect(this);
    // Disconnected first, so that nothing the player signals while it is destroyed reaches the
    // lambdas of an object already being torn down.
    _player.reset();
}

QString DigestDetailViewModel::title() const
{
    return _digest ? DigestService::nameOfType(_digest->digestType) : QStringLiteral("Digest");
}

QString DigestDetailViewModel::audioTitle() const
{
    if (generating())
        return QStringLiteral("Preparing audio...");
    return (_digest && _digest->hasAudio()) || _playing ? QStringLiteral("Listen to your brief")
                                                        : QStringLiteral("Tap to generate audio");
}

QString DigestDetailViewModel::audioSubtitle() const
{
    if (generating())
        return QStringLiteral("This may take a few seconds");
    return formatDuration(_positionMs) + QStringLiteral(" / ") + formatDuration(_durationMs);
}

// The played share from 0 to 1: 30000 of 120000 ms gives 0.25. An unknown duration gives 0 instead
// of a division by zero, and a position past the end is held at 1.
double DigestDetailViewModel::sliderValue() const
{
    if (_durationMs < 1)
        return 0;
    return std::clamp(double(_positionMs) / double(_durationMs), 0.0, 1.0);
}

// Whole seconds, rounded down, as minutes and two-digit seconds: 65400 ms gives "1:05". Hours are
// not split off, so one hour reads "60:00".
QString DigestDetailViewModel::formatDuration(qint64 ms)
{
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The digest as screen context: a missing or blank summary leaves its key out, and the audio
// appears only as a yes or no, without its address.
ordered_json DigestDetailViewModel::envelope(const Digest& digest)
{
    ordered_json j{{"id", Json::sstr(digest.id)},
                   {"digestType", Json::sstr(digest.digestType)},
                   {"createdAt", Json::sstr(digest.createdAt.toString(Qt::ISODateWithMs))}};
    if (digest.summary && !digest.summary->trimmed().isEmpty())
        j["summary"] = Json::sstr(*digest.summary);
    j["hasAudio"] = digest.hasAudio();
    return j;
}

void DigestDetailViewModel::start(const QString& digestId)
{
    _id = digestId;
    // A QCoro coroutine starts at once and runs on after its Task is dropped, so nothing has to
    // keep this one.
    auto task = loadDigest();
}

void DigestDetailViewModel::retry() { auto task = loadDigest(); }

QCoro::Task<void> DigestDetailViewModel::loadDigest()
{
    const QString id = _id;
    // Captures the id by value and not the page, so the request itself touches no member. The
    // repository is a local of the coroutine and so lives through the await.
    auto fetch = [id]() -> QCoro::Task<std::optional<Digest>> {
        DigestRepository repository;
        // The page shows its own error view: no toast as well.
        repository.options.setQuiet();
        if (id.isEmpty()) {
            auto latest = repository.readLatestDigest();
            co_return co_await std::move(latest);
        }
        auto one = repository.readDigest(id);
        co_return co_await std::move(one);
    };
    auto apply = [this](std::optional<Digest> digest) {
        _digest = std::move(digest);
        setEmpty(!_digest);
        emit digestChanged();
        emit audioChanged();
    };
    auto task = load(fetch, apply, loadFailedText);
    co_await std::move(task);
}

void DigestDetailViewModel::togglePlayPause()
{
    if (!_digest || busy() || !_player)
        return;
    if (_playing) {
        // _playing is not changed here; it follows when the player reports the pause.
        _player->pause();
        return;
    }
    if (!_digest->hasAudio()) {
        auto task = generateThenPlay();
        return;
    }
    playFromSource();
}

QCoro::Task<void> DigestDetailViewModel::generateThenPlay()
{
    // The service voices the brief while the request is open; taps meanwhile are ignored (the
    // action's busy flag), and a page closed meanwhile hears nothing of the answer.
    const QString id = _digest->id;
    // Shared by the two lambdas: the call writes the address and onSuccess reads it.
    auto url = std::make_shared<QString>();
    Call call = [id, url]() -> QCoro::Task<void> {
        DigestRepository repository;
        // The card says it failed ("Failed to generate audio"): one failure, one toast.
        repository.options.setQuiet();
        auto generate = repository.generateAudio(id);
        const auto answer = co_await std::move(generate);
        const auto address = answer ? Json::optString(*answer, "audioUrl") : std::nullopt;
        // Throwing ends the call before an unusable address is stored.
        if (!address || !isWebAddress(*address))
            throw std::runtime_error("no audio address on the web in the answer");
        *url = *address;
    };
    auto onSuccess = [this, url] {
        if (!_digest)
            return;
        try {
            // The digest is rebuilt through its JSON form with the new address put in. This has to
            // come before playFromSource, which reads the address from _digest.
            ordered_json j = _digest->toJson();
            j["audioUrl"] = Json::sstr(*url);
            _digest = Digest::fromJson(j);
        } catch (const std::exception& e) {
            playFailed(QString::fromUtf8(e.what()));
            return;
        }
        emit digestChanged();
        emit audioChanged();
        playFromSource();
    };
    auto task = act(call, Outcome{.failTitle = QStringLiteral("Failed to generate audio")}, onSuccess);
    co_await std::move(task);
}

void DigestDetailViewModel::playFromSource()
{
    if (!_sourceSet) {
        const QString address = _digest->audioUrl.value_or(QString());
        if (!isWebAddress(address)) {
            playFailed(QStringLiteral("the audio address is not on the web: ") + QUrl(address).scheme());
            return;
        }
        // Set once in the page's life; later taps play what is loaded.
        _sourceSet = true;
        // Both flags go up before setSource, so a ready or failed signal raised inside that call
        // would find them set and not be overwritten afterwards.
        _waitingForSource = true;
        _player->setSource(address);
        return;
    }
    // Still loading: the sourceReady handler will start the playback this tap asks for.
    if (_waitingForSource)
        return;
    if (_ended) {
        _ended = false;
        _positionMs = 0;
        _player->seek(0);
    }
    _player->play();
}

// The detail goes only to the debug log; the user sees one fixed text.
void DigestDetailViewModel::playFailed(const QString& error)
{
    debugPrint(QStringLiteral("[DigestDetail] Audio error: ") + error);
    emit audioChanged();
    notifyUser(QStringLiteral("Failed to play audio"), {}, ToastVariant::error);
}

void DigestDetailViewModel::seekTo(double fraction)
{
    // NaN has to be refused here, because clamp would let it through and llround has no defined
    // result for it.
    if (!_player || _durationMs < 1 || !std::isfinite(fraction))
        return;
    _player->seek(std::llround(std::clamp(fraction, 0.0, 1.0) * double(_durationMs)));
}

void DigestDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The lambda reads _digest when it is called, not when it is bound, so it gives nothing until
    // a digest is loaded and the current one after that.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> {
        if (!_digest)
            return std::nullopt;
        return envelope(*_digest);
    });
}

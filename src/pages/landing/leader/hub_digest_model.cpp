/*
 * Loads the latest digest and drives its audio from a single play button. A press may first have
 * to generate the audio, then create the player, then load the source; later presses only pause,
 * resume or replay. The player reports back through signals, whose handlers update the flags and
 * times that the card reads after each changed.
 */
#include "pages/landing/leader/hub_digest_model.h"

#include "pages/unified_home_page/home_surface_rules.h"
#include "repositories/digest_repository.h"
#include "services/audio_player.h"
#include "services/digest_service.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"
#include "utils/web_address.h"

#include <QTime>

HubDigestModel::HubDigestModel(QObject* parent) : AsyncViewModel(parent)
{
    setLoading(true);
    // The status line follows the load, including one that failed and applied nothing.
    connect(this, &AsyncViewModel::loadingChanged, this, &HubDigestModel::changed);
    _deps.latest = []() -> QCoro::Task<std::optional<Digest>> {
        DigestRepository repository;
        // The card says a failed read itself: no toast as well.
        repository.options.setQuiet();
        co_return co_await repository.readLatestDigest();
    };
    _deps.generateAudio = [](QString id) -> QCoro::Task<std::optional<ordered_json>> {
        DigestRepository repository;
        co_return co_await repository.generateAudio(id);
    };
    _deps.player = [](QObject* p) { return AudioPlayer::create(p); };
    _deps.hour = [] { return AppClock::now().time().hour(); };
}

// Defined here, where AudioPlayer is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
HubDigestModel::~HubDigestModel() = default;

QString HubDigestModel::digestName() const
{
    // The clock is the fallback when the dependencies were set without an hour.
    return DigestService::digestNameForHour(_deps.hour ? _deps.hour() : AppClock::now().time().hour());
}

QString HubDigestModel::elapsedText() const { return HomeSurfaceRules::clockText(_positionMs); }
QString HubDigestModel::totalText() const { return HomeSurfaceRules::clockText(_durationMs); }
double HubDigestModel::progress() const { return HomeSurfaceRules::progress(_positionMs, _durationMs); }

QString HubDigestModel::statusText() const
{
    // Loading comes first, so it hides the audio state while both are true.
    if (loading())
        return QStringLiteral("Loading...");
    if (_generating)
        return QStringLiteral("Preparing audio...");
    return QStringLiteral("Tap to listen");
}

QCoro::Task<void> HubDigestModel::loadDigest()
{
    auto latest = _deps.latest;
    auto fetch = [latest]() -> QCoro::Task<std::optional<Digest>> {
        try {
            auto task = latest();
            co_return co_await std::move(task);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[CCC] Error loading digest: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto apply = [this](std::optional<Digest> digest) {
        _digest = std::move(digest);
        emit changed();
    };
    // Nothing of this model is touched after the load: the page may have gone while it ran. A
    // failed read is the card's error with Try again, never a card with nothing to play.
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(loadFailedText));
    co_await std::move(task);
}

void HubDigestModel::_ensurePlayer()
{
    // The player is made on the first press that needs it and then kept, so the signals below are
    // connected once.
    if (_player || !_deps.player)
        return;
    _player = _deps.player(this);
    if (!_player)
        return;
    AudioPlayer* p = _player.get();
    connect(p, &AudioPlayer::playingChanged, this, [this](bool playing) {
        _playing = playing;
        if (playing) {
            // Sound has started, so the wait is over and an earlier end no longer counts.
            _audioBusy = false;
            _ended = false;
        }
        emit changed();
    });
    connect(p, &AudioPlayer::positionChanged, this, [this](qint64 ms) {
        _positionMs = ms;
        emit changed();
    });
    connect(p, &AudioPlayer::durationChanged, this, [this](qint64 ms) {
        _durationMs = ms;
        emit changed();
    });
    connect(p, &AudioPlayer::sourceReady, this, [this] {
        _audioBusy = false;
        emit changed();
        if (_playWhenReady && _player) {
            // Cleared before playing, so one press starts the audio once and a later sourceReady
            // does not start it again.
            _playWhenReady = false;
            _player->play();
        }
    });
    connect(p, &AudioPlayer::failed, this, [this](const QString& message) {
        debugPrint(QStringLiteral("[CCC] Audio error: ") + message);
        _audioBusy = false;
        _playing = false;
        emit changed();
    });
    connect(p, &AudioPlayer::completed, this, [this] {
        // Remembered for the next press, which then seeks to zero before it plays.
        _ended = true;
        _playing = false;
        emit changed();
    });
}

QCoro::Task<void> HubDigestModel::onToggle()
{
    // A press while the audio is being generated is dropped, so it cannot ask for a second
    // generation.
    if (!_digest || _generating)
        co_return;
    if (_playing) {
        if (_player)
            _player->pause();
        co_return;
    }
    // Taken before the first wait, because the model may be destroyed while the audio is
    // generated.
    const Alive alive = lifetime();
    try {
        if (!_digest->hasAudio()) {
            _generating = true;
            emit changed();
            const QString id = _digest->id;
            auto generate = _deps.generateAudio;
            auto task = generate(id);
            const std::optional<ordered_json> data = co_await std::move(task);
            if (!alive)
                co_return;
            const QString url = data ? Json::string(*data, "audioUrl") : QString();
            _generating = false;
            // No data, or data without a usable address, ends the press here. The digest still has
            // no audio, so the next press asks again.
            if (!isWebAddress(url)) {
                emit changed();
                co_return;
            }
            // The digest is rebuilt from its own JSON with the new address added, so hasAudio()
            // and audioUrl are read from it as from a loaded one.
            ordered_json j = _digest->toJson();
            j["audioUrl"] = Json::sstr(url);
            _digest = Digest::fromJson(j);
            emit changed();
        }
        _ensurePlayer();
        if (!_player)
            co_return;
        // Empty until an address has been handed to the player. The first press loads and returns;
        // the second finds the source set and goes straight on to play.
        if (_source.isEmpty()) {
            if (!isWebAddress(_digest->audioUrl.value_or(QString()))) {
                debugPrint(QStringLiteral("[CCC] Audio error: the brief's audio address is not on the web"));
                co_return;
            }
            _source = _digest->audioUrl.value_or(QString());
            _audioBusy = true;
            emit changed();
            // Plays once the source is loaded.
            _playWhenReady = true;
            // The flag is already set, so sourceReady finds it even if it is raised during this
            // call.
            _player->setSource(_source);
            co_return;
        }
        if (_ended) {
            // The audio ended: this press plays it again from the start.
            _player->seek(0);
            _ended = false;
        }
        _player->play();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[CCC] Audio error: ") + QString::fromUtf8(e.what()));
        // The error may arrive after the model has gone. If it is still there, clearing the flag
        // lets the button work again.
        if (alive) {
            _generating = false;
            emit changed();
        }
    }
}

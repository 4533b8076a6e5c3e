/*
 * Turns a link, or bytes already at hand, into a file in a temporary folder and keeps the playback
 * state that goes with it. load() and reload() reach keep() directly or through fetch(); success
 * there calls onLocalCopyReady(), which for audio hands the path to the player, and failure is
 * left in _error and _expired. Players report into _playing, _positionMs and _durationMs, from
 * which slider values and texts are computed on each read.
 */
#include "services/artifact_panel/media_artifacts.h"

#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/media_time.h"
#include "services/audio_player.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

MediaArtifact::MediaArtifact(DocumentFormat format, QString url, std::optional<QByteArray> bytes, QObject* parent)
    : UrlArtifact(format, std::move(url), parent)
{
    // An empty body counts as none.
    if (bytes && !bytes->isEmpty())
        _pendingBytes = std::move(bytes);
}

MediaArtifact::~MediaArtifact() = default;

void MediaArtifact::load()
{
    if (_started)
        return;
    _started = true;
    if (!_pendingBytes) {
        fetch();
        return;
    }
    ++_reloads;
    const QByteArray bytes = *std::exchange(_pendingBytes, std::nullopt);
    if (keep(bytes))
        onLocalCopyReady();
    emit changed();
}

void MediaArtifact::reload()
{
    if (_fetching)
        return;
    // Set here too, so that a load() after an early reload() does not start a second fetch.
    _started = true;
    fetch();
}

void MediaArtifact::reportUnreadable() { setFailed(false); }

void MediaArtifact::setFailed(bool expired)
{
    if (_error && _expired == expired)
        return;
    _error = true;
    _expired = expired;
    emit changed();
}

bool MediaArtifact::keep(const QByteArray& bytes)
{
    // Taking the suffix from the URL's path leaves the query out: "/a/Clip.MP4?x=1" gives "mp4".
    // An empty suffix, or a long one such as "backup" with 6 letters, falls back to the format's
    // own extension.
    QString extension = QFileInfo(QUrl(url()).path()).suffix().toLower();
    if (extension.isEmpty() || extension.size() > 5)
        extension = DocumentFormats::saveExtension(format());
    // The new folder stays local until the file is committed, so a failed write removes it on
    // return and leaves the previous _folder and _localUrl in place.
    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->isValid() ? folder->filePath(QStringLiteral("document.") + extension) : QString();
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        _error = true;
        _expired = false;
        return false;
    }
    // Assigning removes the previous temporary folder together with the file in it.
    _folder = std::move(folder);
    _localUrl = QUrl::fromLocalFile(path);
    _error = false;
    _expired = false;
    return true;
}

void MediaArtifact::fetch()
{
    const int generation = ++_generation;
    _fetching = true;
    _error = false;
    _expired = false;
    ++_reloads;
    emit changed();
    // Everything is passed as parameters because these are copied into the coroutine's frame;
    // captures would live in the lambda object, which is gone by the time a suspended download
    // resumes.
    [](QPointer<MediaArtifact> self, QString url, int generation) -> QCoro::Task<void> {
        int status = 0;
        bool failed = false;
        QByteArray bytes;
        try {
            // Without the client's toast: the viewer shows the failure in place.
            auto task = ArtifactIO::fetchUrl(url, false, true);
            bytes = co_await std::move(task);
        } catch (const ArtifactError& e) {
            failed = true;
            status = e.httpStatus;
        } catch (const std::exception&) {
            failed = true;
        }
        // The artifact may be destroyed during the wait, so `self` is tested before the generation
        // is read through it.
        if (!self || self->_generation != generation)
            co_return;
        self->_fetching = false;
        if (failed) {
            self->_error = true;
            self->_expired = isExpiredStatus(status);
        } else if (self->keep(bytes)) {
            // Runs before changed() is emitted, so listeners already see what the subclass set,
            // such as audio's _loadingPlayer.
            self->onLocalCopyReady();
        }
        emit self->changed();
    }(QPointer<MediaArtifact>(this), url(), generation);
}

// ----- played media ----------------------------------------------------------------------------

PlayedArtifact::PlayedArtifact(DocumentFormat format, QString url, std::optional<QByteArray> bytes, QObject* parent)
    : MediaArtifact(format, std::move(url), std::move(bytes), parent)
{
    // Audio's isLoading depends on the fetch state but notifies through playerChanged(), so
    // changed() has to be passed on for its bindings to update.
    connect(this, &Artifact::changed, this, &PlayedArtifact::playerChanged);
}

double PlayedArtifact::sliderMaximum() const { return MediaTime::scrubber(_durationMs, _positionMs).maximum; }
double PlayedArtifact::sliderValue() const { return MediaTime::scrubber(_durationMs, _positionMs).value; }
QString PlayedArtifact::positionText() const { return MediaTime::format(_positionMs); }
QString PlayedArtifact::durationText() const { return MediaTime::format(_durationMs); }

void PlayedArtifact::takePlaying(bool playing)
{
    _playing = playing;
    emit playerChanged();
}

void PlayedArtifact::takePosition(qint64 ms)
{
    _positionMs = std::max<qint64>(0, ms);
    emit playerChanged();
}

void PlayedArtifact::takeDuration(qint64 ms)
{
    _durationMs = std::max<qint64>(0, ms);
    emit playerChanged();
}

std::optional<qint64> PlayedArtifact::seekTarget(double sliderValue) const
{
    // Written as a negation so that NaN, for which >= is false, is refused along with negative
    // values.
    if (_durationMs <= 0 || !(sliderValue >= 0))
        return std::nullopt;
    // With a duration of 90000, a slider value of 95000.7 gives 90000 and 1500.9 gives 1500.
    return qint64(std::min(sliderValue, sliderMaximum()));
}

// ----- audio -----------------------------------------------------------------------------------

AudioArtifact::AudioArtifact(QString url, std::optional<QByteArray> bytes, QObject* parent)
    : PlayedArtifact(DocumentFormat::audio, std::move(url), std::move(bytes), parent), _player(AudioPlayer::create(this))
{
    connect(_player.get(), &AudioPlayer::sourceReady, this, [this] {
        _loadingPlayer = false;
        _player->play();
        emit playerChanged();
    });
    connect(_player.get(), &AudioPlayer::failed, this, [this](const QString&) {
        _loadingPlayer = false;
        // This emits nothing when the same error is already set, so the cleared _loadingPlayer is
        // announced separately below.
        setFailed(false);
        emit playerChanged();
    });
    connect(_player.get(), &AudioPlayer::playingChanged, this, &AudioArtifact::takePlaying);
    connect(_player.get(), &AudioPlayer::durationChanged, this, &AudioArtifact::takeDuration);
    connect(_player.get(), &AudioPlayer::positionChanged, this, &AudioArtifact::takePosition);
}

AudioArtifact::~AudioArtifact()
{
    // The player stops before the local copy it reads is removed.
    _player.reset();
}

void AudioArtifact::onLocalCopyReady()
{
    // Raised before setSource(), so that a ready or failed signal sent during that call is not
    // overwritten.
    _loadingPlayer = true;
    _player->setSource(localUrl().toLocalFile());
}

void AudioArtifact::togglePlay()
{
    if (_playing)
        _player->pause();
    else
        _player->play();
}

void AudioArtifact::seekTo(double sliderValue)
{
    if (const auto ms = seekTarget(sliderValue))
        _player->seek(*ms);
}

// ----- video -----------------------------------------------------------------------------------

VideoArtifact::VideoArtifact(QString url, std::optional<QByteArray> bytes, QObject* parent)
    : PlayedArtifact(DocumentFormat::video, std::move(url), std::move(bytes), parent)
{}

void VideoArtifact::onVisibilityChanged(bool visible)
{
    if (!visible && _initialized && _playing)
        emit pauseRequested();
}

void VideoArtifact::attachPlayer(QObject* player)
{
    // Without this the earlier player, if it still exists, would go on writing its clock over the
    // new one's.
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    _player = player;
    if (!player)
        return;
    // Connected by name: the services know the player only as an object with these members.
    connect(player, SIGNAL(positionChanged(qint64)), this, SLOT(takePosition(qint64)));
    connect(player, SIGNAL(durationChanged(qint64)), this, SLOT(takeDuration(qint64)));
    // A player that says nothing of its buffer has nothing buffered ahead.
    if (player->metaObject()->indexOfSignal("bufferProgressChanged(float)") >= 0)
        connect(player, SIGNAL(bufferProgressChanged(float)), this, SLOT(takeBufferProgress(float)));
    // The signals tell only of later changes, so the current values are read once here. A missing
    // property reads as 0.
    _positionMs = std::max<qint64>(0, player->property("position").toLongLong());
    _durationMs = std::max<qint64>(0, player->property("duration").toLongLong());
    _bufferProgress = player->property("bufferProgress").toDouble();
    emit playerChanged();
}

void VideoArtifact::takeBufferProgress(float progress)
{
    _bufferProgress = progress;
    emit playerChanged();
}

double VideoArtifact::bufferedValue() const { return MediaTime::bufferedEnd(_durationMs, _positionMs, _bufferProgress); }

void VideoArtifact::seekTo(double sliderValue)
{
    // The QPointer is null once the player is destroyed, and the seek is then dropped. _positionMs
    // is not touched here; it follows from the player's positionChanged.
    if (const auto ms = seekTarget(sliderValue); ms && _player)
        _player->setProperty("position", *ms);
}

void VideoArtifact::reportLoaded()
{
    if (_initialized)
        return;
    _initialized = true;
    emit changed();
}

void VideoArtifact::reportPlaying(bool playing)
{
    if (playing != _playing)
        takePlaying(playing);
}

#pragma once
// The artifacts the panel shows without editing: a picture, a PDF, audio and video. Each keeps a
// local copy of the file, fetched once through the panel's I/O (the bearer goes only to the API
// base), so that the viewers and players read a plain file whatever the link needs; Word and
// PowerPoint files stay plain URL artifacts, offered for download.
#include "services/artifact_panel/artifacts.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class AudioPlayer;

class MediaArtifact : public UrlArtifact {
    Q_OBJECT
    // The local copy's file URL; empty until it is fetched.
    Q_PROPERTY(QUrl localUrl READ localUrl NOTIFY changed)
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    // The link was refused with 401, 403 or 410: a new one must be asked for.
    Q_PROPERTY(bool isExpired READ isExpired NOTIFY changed)
    // Raised by every fetch again, so that a viewer made for the previous copy is made anew.
    Q_PROPERTY(int reloadCount READ reloadCount NOTIFY changed)
public:
    // `bytes`: the file when the opener fetched it already.
    MediaArtifact(DocumentFormat format, QString url, std::optional<QByteArray> bytes = std::nullopt, QObject* parent = nullptr);
    ~MediaArtifact() override;
    QUrl localUrl() const { return _localUrl; }
    bool isFetching() const { return _fetching; }
    bool hasError() const { return _error; }
    bool isExpired() const { return _expired; }
    int reloadCount() const { return _reloads; }

    // Makes the local copy, once: the viewer asks when it is shown (the opener fetches nothing for
    // media).
    Q_INVOKABLE void load();
    // Fetches the file again (after a failure); nothing while a fetch runs.
    Q_INVOKABLE void reload();
    // The viewer could not read the local copy.
    Q_INVOKABLE void reportUnreadable();

    // A refusal the user can only answer by asking for a new link.
    static bool isExpiredStatus(int httpStatus) { return httpStatus == 401 || httpStatus == 403 || httpStatus == 410; }

protected:
    virtual void onLocalCopyReady() {}
    void setFailed(bool expired);

private:
    void fetch();
    bool keep(const QByteArray& bytes);

    std::optional<QByteArray> _pendingBytes;
    bool _started = false;
    bool _fetching = false;
    bool _error = false;
    bool _expired = false;
    int _reloads = 0;
    int _generation = 0;
    QUrl _localUrl;
    std::unique_ptr<QTemporaryDir> _folder;
};

// Media a player plays: whether it plays, and the player's clock in the slider's units and as
// texts, kept as the player last reported it.
class PlayedArtifact : public MediaArtifact {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playerChanged)
    Q_PROPERTY(double sliderMaximum READ sliderMaximum NOTIFY playerChanged)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY playerChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY playerChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY playerChanged)
public:
    PlayedArtifact(DocumentFormat format, QString url, std::optional<QByteArray> bytes, QObject* parent);
    bool isPlaying() const { return _playing; }
    double sliderMaximum() const;
    double sliderValue() const;
    QString positionText() const;
    QString durationText() const;

signals:
    void playerChanged();

protected slots:
    // The player's reports (a negative time counts as none).
    void takePlaying(bool playing);
    void takePosition(qint64 ms);
    void takeDuration(qint64 ms);

protected:
    // Where a slider value seeks to, in milliseconds (the fraction dropped, kept inside the
    // duration); none until the duration is known, or for a value that is no number.
    std::optional<qint64> seekTarget(double sliderValue) const;

    bool _playing = false;
    qint64 _durationMs = 0;
    qint64 _positionMs = 0;
};

// Loads the file into the audio player and starts playing once it is ready; hiding the panel does
// not pause it.
class AudioArtifact : public PlayedArtifact {
    Q_OBJECT
    // Fetching the file or loading it into the player.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY playerChanged)
    Q_PROPERTY(bool hasDuration READ hasDuration NOTIFY playerChanged)
public:
    explicit AudioArtifact(QString url, std::optional<QByteArray> bytes = std::nullopt, QObject* parent = nullptr);
    ~AudioArtifact() override;
    bool isLoading() const { return !hasError() && (isFetching() || _loadingPlayer); }
    bool hasDuration() const { return _durationMs > 0; }

    // Pauses when the last report said playing, plays otherwise.
    Q_INVOKABLE void togglePlay();
    // A slider value, in milliseconds (the fraction is dropped); nothing until the duration is known.
    Q_INVOKABLE void seekTo(double sliderValue);

protected:
    void onLocalCopyReady() override;

private:
    std::unique_ptr<AudioPlayer> _player;
    bool _loadingPlayer = false;
};

// The video plays in the view's own player (Qt Multimedia); the artifact keeps what outlives a
// view: whether the player came up, whether it failed, and that hiding the panel pauses it. It also
// reads the player's clock, so that the view shows texts and ranges instead of 64-bit times.
class VideoArtifact : public PlayedArtifact {
    Q_OBJECT
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY changed)
    // The end of the progress bar's buffered part, in the slider's units.
    Q_PROPERTY(double bufferedValue READ bufferedValue NOTIFY playerChanged)
public:
    explicit VideoArtifact(QString url, std::optional<QByteArray> bytes = std::nullopt, QObject* parent = nullptr);
    bool isInitialized() const { return _initialized; }
    double bufferedValue() const;
    void onVisibilityChanged(bool visible) override;

    // The view's player (anything with a 64-bit "position" and "duration" and their change
    // signals, and optionally a "bufferProgress" from 0 to 1) reports its clock here; seeking
    // writes its position.
    Q_INVOKABLE void attachPlayer(QObject* player);
    // A slider value, in milliseconds (the fraction is dropped), kept inside the duration.
    Q_INVOKABLE void seekTo(double sliderValue);
    // The view's player reports here.
    Q_INVOKABLE void reportLoaded();
    Q_INVOKABLE void reportPlaying(bool playing);

signals:
    // Hiding the panel while the video plays; showing it again does not resume.
    void pauseRequested();

private slots:
    void takeBufferProgress(float progress);

private:
    QPointer<QObject> _player;
    bool _initialized = false;
    double _bufferProgress = 0;
};

#pragma once
// The command center's digest card: the latest digest, its audio generated on the first press
// of play when it has none, and one player whose source is loaded once. A press after the audio
// ended plays it again from the start.
#include "models/digest.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AudioPlayer;

class HubDigestModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasDigest READ hasDigest NOTIFY changed)
    Q_PROPERTY(QString digestName READ digestName NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool audioBusy READ audioBusy NOTIFY changed)
    Q_PROPERTY(bool generatingAudio READ generatingAudio NOTIFY changed)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // "Loading...", "Preparing audio..." or "Tap to listen" while no time is shown.
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool showTimes READ showTimes NOTIFY changed)
public:
    explicit HubDigestModel(QObject* parent = nullptr);
    ~HubDigestModel() override;

    struct Dependencies {
        std::function<QCoro::Task<std::optional<Digest>>()> latest;
        std::function<QCoro::Task<std::optional<ordered_json>>(QString)> generateAudio;
        std::function<std::unique_ptr<AudioPlayer>(QObject*)> player;
        std::function<int()> hour;  // the current local hour
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    bool hasDigest() const { return _digest.has_value(); }
    const std::optional<Digest>& digest() const { return _digest; }
    QString digestName() const;
    bool playing() const { return _playing; }
    bool audioBusy() const { return _audioBusy; }
    bool generatingAudio() const { return _generating; }
    qint64 positionMs() const { return _positionMs; }
    qint64 durationMs() const { return _durationMs; }
    QString elapsedText() const;
    QString totalText() const;
    double progress() const;
    QString statusText() const;
    bool showTimes() const { return _playing || _positionMs > 0; }
    // The source the player holds (empty: none yet).
    QString loadedSource() const { return _source; }

    Q_INVOKABLE void start() { auto task = loadDigest(); }
    Q_INVOKABLE void togglePlayPause() { auto task = onToggle(); }
    QCoro::Task<void> loadDigest();
    QCoro::Task<void> onToggle();

signals:
    void changed();

private:
    void _ensurePlayer();

    Dependencies _deps;
    std::optional<Digest> _digest;
    std::unique_ptr<AudioPlayer> _player;
    QString _source;
    bool _playing = false;
    bool _audioBusy = false;
    bool _generating = false;
    bool _ended = false;
    bool _playWhenReady = false;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
};

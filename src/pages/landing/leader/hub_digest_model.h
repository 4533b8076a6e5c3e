#pragma once
// The command center's digest card: the latest digest, its audio generated on the first press
// of play when it has none, and one player whose source is loaded once. A press after the audio
// ended plays it again from the start. A latest digest that could not be read is the card's error
// with "Try again".
#include "core/qml_properties.h"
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
    READ_PROPERTY(bool, hasDigest, changed, _digest.has_value())
    COMPUTED_PROPERTY(QString, digestName, changed)
    READ_PROPERTY(bool, playing, changed, _playing)
    READ_PROPERTY(bool, audioBusy, changed, _audioBusy)
    READ_PROPERTY(bool, generatingAudio, changed, _generating)
    READ_PROPERTY(qint64, positionMs, changed, _positionMs)
    READ_PROPERTY(qint64, durationMs, changed, _durationMs)
    COMPUTED_PROPERTY(QString, elapsedText, changed)
    COMPUTED_PROPERTY(QString, totalText, changed)
    COMPUTED_PROPERTY(double, progress, changed)
    // "Loading...", "Preparing audio..." or "Tap to listen" while no time is shown.
    COMPUTED_PROPERTY(QString, statusText, changed)
    READ_PROPERTY(bool, showTimes, changed, _playing || _positionMs > 0)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your latest digest just now. Please try again.");
    explicit HubDigestModel(QObject* parent = nullptr);
    ~HubDigestModel() override;

    struct Dependencies {
        std::function<QCoro::Task<std::optional<Digest>>()> latest;  // throws when the read failed
        std::function<QCoro::Task<std::optional<ordered_json>>(QString)> generateAudio;
        std::function<std::unique_ptr<AudioPlayer>(QObject*)> player;
        std::function<int()> hour;  // the current local hour
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    const std::optional<Digest>& digest() const { return _digest; }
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

#pragma once
// One brief: the latest (no id) or one by id, with its audio card. The first tap on the card has
// the service voice the brief (taps are ignored while it does), later taps play and pause; a tap
// after the end plays from the start. A failed read shows the error with Retry; "No digest
// available" only when there is none.
#include "core/qml_properties.h"
#include "models/digest.h"
#include "services/audio_player.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class DigestDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QString, title, digestChanged)
    READ_PROPERTY(bool, hasDigest, digestChanged, _digest.has_value())
    READ_PROPERTY(QString, dateText, digestChanged, _digest ? _digest->formattedDate() : QString())
    READ_PROPERTY(QString, timeText, digestChanged, _digest ? _digest->timeOfDay() : QString())
    READ_PROPERTY(QString, content, digestChanged, _digest ? _digest->content : QString())
    COMPUTED_PROPERTY(QString, audioTitle, audioChanged)
    COMPUTED_PROPERTY(QString, audioSubtitle, audioChanged)
    // The card's button shows a spinner (the player loads or buffers, or the audio is made).
    READ_PROPERTY(bool, audioSpinner, audioChanged, _audioBusy || generating())
    READ_PROPERTY(bool, playing, audioChanged, _playing)
    // The audio is being made: the card's one action runs.
    READ_PROPERTY(bool, generating, audioChanged, busy())
    COMPUTED_PROPERTY(double, sliderValue, audioChanged)
public:
    static inline const QString loadFailedText = QStringLiteral("Couldn't load the digest.");

    explicit DigestDetailViewModel(QObject* parent = nullptr);
    ~DigestDetailViewModel() override;

    const std::optional<Digest>& digest() const { return _digest; }

    // Loads the latest brief for an empty id, else that brief.
    Q_INVOKABLE void start(const QString& digestId);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void togglePlayPause();
    // The slider's value (0..1) times the duration, to the nearest millisecond.
    Q_INVOKABLE void seekTo(double fraction);
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

    // "1:05": whole minutes (never hours) and the seconds padded.
    static QString formatDuration(qint64 ms);
    // What the assistant is told of the brief: id, digestType, createdAt, summary (when not
    // blank), hasAudio.
    static ordered_json envelope(const Digest& digest);

signals:
    void digestChanged();
    void audioChanged();

private:
    QCoro::Task<void> loadDigest();
    QCoro::Task<void> generateThenPlay();
    void playFromSource();
    void playFailed(const QString& error);

    QString _id;
    std::optional<Digest> _digest;
    std::unique_ptr<AudioPlayer> _player;
    bool _sourceSet = false;
    bool _waitingForSource = false;
    bool _ended = false;
    bool _playing = false;
    bool _audioBusy = false;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
};

#pragma once
// A player that plays nothing: it records what the page asks of it, and the test reports what a
// real player would (loaded, playing, position, end, failure).
#include "services/audio_player.h"

#include <QStringList>

class BriefFakePlayer : public AudioPlayer {
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;
    void setSource(const QString& url) override
    {
        calls << QStringLiteral("source ") + url;
        emit busyChanged(true);
    }
    void play() override
    {
        calls << QStringLiteral("play");
        _playing = true;
        emit playingChanged(true);
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        _playing = false;
        emit playingChanged(false);
    }
    void seek(qint64 positionMs) override { calls << QStringLiteral("seek ") + QString::number(positionMs); }
    bool isPlaying() const override { return _playing; }

    void loaded()
    {
        emit busyChanged(false);
        emit sourceReady();
    }
    void ended()
    {
        _playing = false;
        emit playingChanged(false);
        emit completed();
    }
    void fail() { emit failed(QStringLiteral("cannot open")); }
    void report(qint64 positionMs, qint64 durationMs)
    {
        emit durationChanged(durationMs);
        emit positionChanged(positionMs);
    }

    QStringList calls;

private:
    bool _playing = false;
};

#pragma once
// A player that plays nothing: it records what it was given (and the file's bytes at that moment)
// and finishes a clip when the test says so, or by itself after `autoCompleteMs`.
#include "services/audio_player.h"

#include <QFile>
#include <QTimer>

class FakePlayer : public AudioPlayer {
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;
    QStringList sources;
    QList<QByteArray> contents;
    int autoCompleteMs = -1;
    qint64 duration = 1000;  // what it reports for every clip
    bool playing = false;

    void setSource(const QString& url) override
    {
        sources << url;
        QFile f(url);
        contents << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        QTimer::singleShot(0, this, [this] {
            emit durationChanged(duration);
            emit sourceReady();
        });
    }
    void play() override
    {
        playing = true;
        if (autoCompleteMs >= 0)
            QTimer::singleShot(autoCompleteMs, this, &FakePlayer::finish);
    }
    void pause() override { playing = false; }
    void seek(qint64) override {}
    bool isPlaying() const override { return playing; }
    void finish()
    {
        if (!playing)
            return;
        playing = false;
        emit completed();
    }
};

#pragma once
// A player that plays nothing: it records what the app asks of it (the sources, the seeks, how
// often it was told to play) and says it plays or pauses at once; the case decides when a source
// is ready, ends or fails by emitting the player's own signals.
#include "services/audio_player.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace apptest {

class RecordingAudioPlayer : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    void setSource(const QString& url) override { sources << url; }
    void play() override
    {
        ++plays;
        playing = true;
        emit playingChanged(true);
    }
    void pause() override
    {
        playing = false;
        emit playingChanged(false);
    }
    void seek(qint64 ms) override { seeks << ms; }
    bool isPlaying() const override { return playing; }

    QStringList sources;
    QList<qint64> seeks;
    int plays = 0;
    bool playing = false;
};

// A player factory for the app that leaves the player it made last in `made`.
inline std::function<std::unique_ptr<AudioPlayer>(QObject*)> recordingPlayerInto(RecordingAudioPlayer*& made)
{
    return [&made](QObject* parent) {
        auto p = std::make_unique<RecordingAudioPlayer>(parent);
        made = p.get();
        return std::unique_ptr<AudioPlayer>(std::move(p));
    };
}

}  // namespace apptest

#pragma once
// An audio player for digest audio: set a source address, play, pause, seek, and reports of the
// position, the duration and the playing state. The app plays through libmpv; tests hand in a
// player of their own.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioPlayer() override = default;

    // Loads the address (replacing what played before); completes through sourceReady or failed.
    virtual void setSource(const QString& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual bool isPlaying() const = 0;

    // The process's player factory; tests replace it.
    static std::unique_ptr<AudioPlayer> create(QObject* parent = nullptr);
    static inline std::function<std::unique_ptr<AudioPlayer>(QObject*)> factory;

signals:
    void sourceReady();
    void failed(const QString& message);
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void playingChanged(bool playing);
    void completed();
    // Loading the source, or waiting for more of it (buffering); false once it plays on or stops.
    void busyChanged(bool loadingOrBuffering);
};

// libmpv behind the interface; video off, and the audio output a setting ("null" in CI).
std::unique_ptr<AudioPlayer> createMpvAudioPlayer(QObject* parent);

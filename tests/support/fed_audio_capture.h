#pragma once
// A capture the test feeds: chunks pushed at once, or recorded PCM played out at real time in
// 100 ms chunks, as a microphone would deliver it. `permission` false refuses the device;
// `failStop` makes stopping throw, as a device that went away mid-stream may.
#include "services/audio_capture.h"

#include <QByteArray>
#include <QTimer>
#include <stdexcept>

class FedAudioCapture : public AudioCapture {
    Q_OBJECT
public:
    using AudioCapture::AudioCapture;

    bool permission = true;
    bool failStart = false;
    bool failStop = false;
    int starts = 0;
    Settings lastSettings;

    bool hasPermission() override { return permission; }
    bool start(const Settings& settings) override
    {
        if (failStart) {
            _error = QStringLiteral("capture refused to start");
            return false;
        }
        lastSettings = settings;
        ++starts;
        _capturing = true;
        return true;
    }
    void stop() override
    {
        if (failStop)
            throw std::runtime_error("capture device went away");
        _capturing = false;
        _timer.stop();
    }
    bool isCapturing() const override { return _capturing; }
    QString errorString() const override { return _error; }

    // One chunk, delivered now when capturing (dropped otherwise, as a stopped device would).
    void push(const QByteArray& pcm)
    {
        if (_capturing)
            emit chunk(pcm);
    }
    // Plays `pcm` out in chunks of `chunkMs` at real time; appends to what is still queued.
    void playRealTime(const QByteArray& pcm, int chunkMs = 100, int sampleRate = 16000)
    {
        _pending += pcm;
        _chunkBytes = sampleRate * 2 * chunkMs / 1000;
        if (!_timer.isActive()) {
            _timer.setInterval(chunkMs);
            _timer.setTimerType(Qt::PreciseTimer);
            connect(&_timer, &QTimer::timeout, this, &FedAudioCapture::tick, Qt::UniqueConnection);
            _timer.start();
        }
    }
    bool playing() const { return _timer.isActive(); }
    qsizetype queuedBytes() const { return _pending.size(); }

signals:
    void chunkDelivered(qint64 bytesLeft);

private:
    void tick()
    {
        if (_pending.isEmpty()) {
            _timer.stop();
            return;
        }
        const QByteArray piece = _pending.left(_chunkBytes);
        _pending.remove(0, piece.size());
        push(piece);
        emit chunkDelivered(_pending.size());
    }

    QTimer _timer;
    QByteArray _pending;
    int _chunkBytes = 3200;
    bool _capturing = false;
    QString _error;
};

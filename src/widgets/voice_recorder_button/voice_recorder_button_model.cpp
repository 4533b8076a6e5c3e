/*
 * Runs one recording at a time as a small state machine: idle, recording, and busy during a
 * transition. A successful start launches a clock and a ticker; each tick refreshes the elapsed
 * time and may call stop at the cap. Both stop and cancel end the recorder and go through reset,
 * but stop hands the file over while cancel deletes it.
 */
#include "widgets/voice_recorder_button/voice_recorder_button_model.h"

#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

VoiceRecorderButtonModel::VoiceRecorderButtonModel(std::unique_ptr<VoiceNoteRecorder> recorder, QObject* parent)
    : QObject(parent), _recorder(recorder ? std::move(recorder) : VoiceNoteRecorder::create())
{
    _ticker.setInterval(tickMs);
    connect(&_ticker, &QTimer::timeout, this, &VoiceRecorderButtonModel::tick);
}

VoiceRecorderButtonModel::~VoiceRecorderButtonModel()
{
    _ticker.stop();
    // Leaving while recording: the partial file is not wanted by anyone.
    if (_recording) {
        const QString path = _recorder->stop();
        QFile::remove(path.isEmpty() ? _path : path);
    }
}

void VoiceRecorderButtonModel::setMaxDurationMs(int ms)
{
    // Zero and negative caps are ignored and the old one stays. A cap changed while recording
    // applies from the next tick.
    if (ms <= 0 || ms == _maxMs)
        return;
    _maxMs = ms;
    emit changed();
}

QString VoiceRecorderButtonModel::formatDuration(qint64 ms)
{
    // Whole seconds, rounded down: 59,999 ms reads 00:59, and negative input reads 00:00.
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void VoiceRecorderButtonModel::start()
{
    if (_busy || _recording)
        return;
    // Set before the signal, so a handler that calls start again is turned away.
    _busy = true;
    _error.clear();
    emit changed();
    if (!_recorder->hasPermission()) {
        _busy = false;
        _error = QStringLiteral("Microphone is off. Turn it on in Settings to record a voice note.");
        emit changed();
        return;
    }
    const QString path = QDir::tempPath() + QStringLiteral("/voice_note_") + QString::number(AppClock::msecsSinceEpoch()) +
                         QStringLiteral(".m4a");
    if (!_recorder->start(path, VoiceNoteRecorder::Settings{})) {
        debugPrint(QStringLiteral("[VoiceRecorderButton] start failed: ") + _recorder->errorString());
        _busy = false;
        _recording = false;
        _error = QStringLiteral("Could not start recording. Please try again.");
        emit changed();
        return;
    }
    _recording = true;
    _busy = false;
    _path = path;
    _elapsedMs = 0;
    _clock.start();
    _ticker.start();
    emit changed();
}

void VoiceRecorderButtonModel::tick()
{
    if (!_recording || !_clock.isValid())
        return;
    // Read from the clock rather than counted in ticks, so a late timer loses no time.
    _elapsedMs = _clock.elapsed();
    emit changed();
    if (_elapsedMs >= _maxMs)
        stop();
}

void VoiceRecorderButtonModel::stop()
{
    if (!_recording || _busy)
        return;
    _busy = true;
    _ticker.stop();
    emit changed();
    // Duration and path are taken before reset, which invalidates the clock and clears the path.
    const qint64 duration = _clock.isValid() ? _clock.elapsed() : 0;
    const QString stopped = _recorder->stop();
    const QString path = _path.isEmpty() ? stopped : _path;
    reset();
    // Emitted after reset, so a handler finds the button idle and may start again. Without a file
    // there is no signal.
    if (!path.isEmpty() && QFile::exists(path))
        emit recorded(path, duration);
}

void VoiceRecorderButtonModel::cancel()
{
    if (!_recording || _busy)
        return;
    _busy = true;
    _ticker.stop();
    emit changed();
    const QString stopped = _recorder->stop();
    QFile::remove(_path.isEmpty() ? stopped : _path);
    reset();
    emit cancelled();
}

void VoiceRecorderButtonModel::reset()
{
    // Leaves the ticker and the error text alone: callers stop the ticker first, and an error
    // stays until the next start.
    _recording = false;
    _busy = false;
    _clock.invalidate();
    _path.clear();
    _elapsedMs = 0;
    emit changed();
}

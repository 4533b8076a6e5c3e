/*
 * Turns a sequence of audio chunks into utterances by comparing their loudness with a moving
 * threshold. feed() takes the chunks in capture order: it measures one, updates the history, then
 * sets the utterance flags and collects the frames to send. Audio heard while no utterance is open
 * waits in the pre-roll and leaves with the chunk that opens one. endOfSpeech() closes the
 * utterance when the timer requested by feed() fires.
 */
#include "services/voice_activity.h"

#include <algorithm>
#include <cmath>

namespace voice {

double chunkVolume(const QByteArray& pcm)
{
    const qsizetype samples = pcm.size() / 2;
    if (samples == 0)
        return 0.0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pcm.constData());
    double sum = 0.0;
    for (qsizetype i = 0; i < samples; ++i) {
        // The low byte comes first: bytes 00 80 give 0x8000, which is -32768 as qint16 and -1.0
        // after scaling.
        const auto s = qint16(quint16(bytes[2 * i]) | quint16(bytes[2 * i + 1]) << 8);
        const double x = double(s) / 32768.0;
        sum += x * x;
    }
    return std::sqrt(sum / double(samples));
}

double adaptiveThreshold(const QList<double>& history)
{
    if (history.size() < 3)
        return 0.05;
    const qsizetype n = std::min<qsizetype>(5, history.size());
    double sum = 0.0;
    for (qsizetype i = 0; i < n; ++i)
        sum += history[i];
    // A mean of 0.3 gives 0.09; a mean of 0.5 gives 0.15 and is held at 0.12, so a loud stretch
    // cannot push the threshold out of reach.
    return std::clamp(sum / double(n) * 0.3, 0.05, 0.12);
}

}  // namespace voice

VoiceActivityDetector::Step VoiceActivityDetector::feed(const QByteArray& chunk, Phase phase, bool muted)
{
    Step step;
    step.volume = voice::chunkVolume(chunk);
    // Appended before the threshold is taken. Once more than five volumes are held, the oldest
    // five exclude this one, so a sudden loud chunk does not raise its own threshold.
    _history.append(step.volume);
    while (_history.size() > historySize)
        _history.removeFirst();
    step.threshold = voice::adaptiveThreshold(_history);
    step.speech = step.volume > step.threshold;

    if (step.speech) {
        _silentRun = 0;
        if (_timerPending) {
            _timerPending = false;
            step.cancelTimer = true;
        }
        if (!_started && phase == Phase::listening) {
            _started = true;
            _sent = 0;
            step.speechStarted = true;
            if (!muted) {
                step.frames = _preRoll;
                _sent += int(_preRoll.size());
            }
            // Dropped when muted too, so audio captured before the onset is not sent later. When
            // not muted, the current chunk follows the pre-roll frames below: three held chunks
            // make _sent 4.
            clearPreRoll();
        }
        if (phase == Phase::processing)
            step.resumeListening = true;
    } else {
        ++_silentRun;
        // The pending flag keeps later quiet chunks from arming the timer again.
        if (!_timerPending && _started && phase == Phase::listening && _silentRun >= silentChunksBeforeTimer) {
            _timerPending = true;
            step.armTimer = true;
        }
    }

    if (_started) {
        // Inside an utterance every chunk goes out, the quiet ones between words included.
        if (!muted) {
            step.frames.append(chunk);
            ++_sent;
        }
    } else if (!chunk.isEmpty()) {
        _preRoll.append(chunk);
        _preRollSize += int(chunk.size());
        // With 3200-byte chunks three fit exactly and a fourth pushes the first out. The newest
        // chunk stays even when it alone exceeds the limit.
        while (_preRoll.size() > 1 && _preRollSize > preRollBytes) {
            _preRollSize -= int(_preRoll.first().size());
            _preRoll.removeFirst();
        }
    }
    return step;
}

std::optional<int> VoiceActivityDetector::endOfSpeech(Phase phase)
{
    // Cleared even when nullopt follows, since the timer has fired and feed() must be able to arm
    // it again.
    _timerPending = false;
    if (phase != Phase::listening || !_started)
        return std::nullopt;
    const int chunks = _sent;
    _started = false;
    _sent = 0;
    _silentRun = 0;
    return chunks;
}

void VoiceActivityDetector::clearPreRoll()
{
    _preRoll.clear();
    _preRollSize = 0;
}

void VoiceActivityDetector::resetUtterance()
{
    _started = false;
    _sent = 0;
    _timerPending = false;
    clearPreRoll();
}

#pragma once
// Voice activity detection of the spoken conversation: the volume of each captured chunk, a
// threshold that follows the recent volumes, and the utterance it opens and closes. No timers and
// no socket here: each step says what the conversation must send and whether its end-of-speech
// timer is to be armed or cancelled, so the rules can be checked over recorded or made-up signals.
#include <QByteArray>
#include <QList>
#include <optional>

namespace voice {
// Root mean square of signed 16-bit little-endian samples scaled to [-1, 1); an odd last byte is
// ignored, fewer than two bytes give 0.
double chunkVolume(const QByteArray& pcm);
// 0.05 with fewer than 3 volumes; otherwise 0.3 times the mean of the oldest five (all when fewer),
// clamped to [0.05, 0.12].
double adaptiveThreshold(const QList<double>& history);
}  // namespace voice

class VoiceActivityDetector {
public:
    static constexpr int historySize = 10;
    static constexpr int silentChunksBeforeTimer = 5;
    // Audio kept from before an utterance's onset and sent with it, so the start of the first word
    // is not cut off: about 300 ms of 16 kHz mono 16-bit audio.
    static constexpr int preRollBytes = 9600;

    enum class Phase { listening, processing, other };

    struct Step {
        double volume = 0;
        double threshold = 0;
        bool speech = false;           // louder than the threshold
        bool speechStarted = false;    // "speech_started" goes out now, before `frames`
        QList<QByteArray> frames;      // audio frames to send, in this order
        bool armTimer = false;         // arm the end-of-speech timer
        bool cancelTimer = false;      // cancel the pending end-of-speech timer
        bool resumeListening = false;  // speech while the previous utterance is being processed
    };

    // One captured chunk in the conversation's current phase.
    Step feed(const QByteArray& chunk, Phase phase, bool muted);
    // The end-of-speech timer fired: the audio frame count for "speech_complete" when the utterance
    // ends now, nullopt when the phase or the utterance no longer allow it.
    std::optional<int> endOfSpeech(Phase phase);

    // The pending timer was cancelled from outside (capture paused for a reply clip).
    void timerCancelled() { _timerPending = false; }
    // Capture (re)starts: audio held from before is stale.
    void clearPreRoll();
    // A conversation starts or stops, or the server gave up on the utterance: no utterance is open.
    // The volume history and the silent run carry over.
    void resetUtterance();

    bool hasStartedSpeech() const { return _started; }
    int sentChunks() const { return _sent; }
    int silentRun() const { return _silentRun; }
    bool timerPending() const { return _timerPending; }
    const QList<double>& history() const { return _history; }

private:
    QList<double> _history;
    QList<QByteArray> _preRoll;
    int _preRollSize = 0;
    int _silentRun = 0;
    int _sent = 0;
    bool _started = false;
    bool _timerPending = false;
};

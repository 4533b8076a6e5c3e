#pragma once
// Test audio: sentences spoken by espeak-ng, resampled to 16 kHz mono 16-bit PCM by sox, and
// made-up signals (silence, tones, noise) at a chosen level.
#include <QByteArray>
#include <QString>

namespace speech_audio {
// Raw PCM of `text` spoken by espeak-ng (empty when espeak-ng or sox is missing).
QByteArray spoken(const QString& text, int sampleRate = 16000);
// The same as a WAV file's bytes at espeak-ng's own rate.
QByteArray spokenWav(const QString& text);
// `ms` of silence.
QByteArray silence(int ms, int sampleRate = 16000);
// A sine tone of root-mean-square level `rms` (0..0.7).
QByteArray tone(int ms, double rms, double hz = 440.0, int sampleRate = 16000);
// Uniform noise of root-mean-square level `rms`, from a fixed seed.
QByteArray noise(int ms, double rms, unsigned seed = 1, int sampleRate = 16000);
}  // namespace speech_audio

/*
 * Builds test audio in two ways: speech goes through external programs and temporary files that
 * are read back into memory, while tones and noise are computed sample by sample and packed by one
 * shared helper as 16-bit little-endian mono. Speech that cannot be produced comes back as an
 * empty array.
 */
#include "speech_audio.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>

namespace speech_audio {

namespace {
QByteArray runEspeak(const QString& text, const QString& wavPath)
{
    QProcess p;
    p.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                                          QStringLiteral("150"), QStringLiteral("-w"), wavPath, QStringLiteral("--stdin")});
    if (!p.waitForStarted(5000))
        return {};
    // The text goes in through stdin, so a leading dash is not taken for an option; closing the
    // channel marks its end.
    p.write(text.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QByteArray("ok") : QByteArray();
}
void append(QByteArray& out, double x)
{
    // The upper bound stops one step short of 1.0, which would scale to 32768 and wrap negative in
    // a qint16. For example, 0.5 becomes 16384, stored as bytes 00 40.
    const auto s = qint16(std::lround(std::clamp(x, -1.0, 32767.0 / 32768.0) * 32768.0));
    out.append(char(s & 0xff));
    out.append(char((s >> 8) & 0xff));
}
}  // namespace

QByteArray spokenWav(const QString& text)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("s.wav"));
    if (runEspeak(text, wav).isEmpty())
        return {};
    // The bytes are read before `dir` goes out of scope and deletes the folder.
    QFile f(wav);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray spoken(const QString& text, int sampleRate)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("s.wav"));
    const QString raw = dir.filePath(QStringLiteral("s.raw"));
    if (runEspeak(text, wav).isEmpty())
        return {};
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {wav, QStringLiteral("-r"), QString::number(sampleRate), QStringLiteral("-c"), QStringLiteral("1"),
               QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"), QStringLiteral("signed-integer"),
               QStringLiteral("-L"), QStringLiteral("-t"), QStringLiteral("raw"), raw});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return {};
    QFile f(raw);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Samples are counted before doubling to bytes, so the length stays even: 20 ms at 16000 Hz is 320
// samples, 640 bytes.
QByteArray silence(int ms, int sampleRate) { return QByteArray(qsizetype(sampleRate) * ms / 1000 * 2, '\0'); }

QByteArray tone(int ms, double rms, double hz, int sampleRate)
{
    QByteArray out;
    const qsizetype n = qsizetype(sampleRate) * ms / 1000;
    // A sine's peak is √2 times its RMS, so an `rms` above about 0.707 gets clipped in append().
    const double amplitude = rms * std::sqrt(2.0);
    for (qsizetype i = 0; i < n; ++i)
        append(out, amplitude * std::sin(2.0 * M_PI * hz * double(i) / sampleRate));
    return out;
}

QByteArray noise(int ms, double rms, unsigned seed, int sampleRate)
{
    QByteArray out;
    std::mt19937 gen(seed);
    // Uniform on [-a, a] has a root mean square of a / sqrt(3).
    std::uniform_real_distribution<double> dist(-rms * std::sqrt(3.0), rms * std::sqrt(3.0));
    const qsizetype n = qsizetype(sampleRate) * ms / 1000;
    for (qsizetype i = 0; i < n; ++i)
        append(out, dist(gen));
    return out;
}

}  // namespace speech_audio

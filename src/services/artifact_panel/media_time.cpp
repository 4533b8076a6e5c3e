/*
 * Turns millisecond counts into clock texts and slider numbers; bufferedEnd() builds on
 * scrubber(), so both marks share one range.
 */
#include "services/artifact_panel/media_time.h"

#include <algorithm>

namespace MediaTime {
QString format(qint64 ms)
{
    // Partial seconds are dropped: 247999 ms becomes 247 s, shown as "04:07".
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    const qint64 seconds = total % 60;
    const QString tail = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + tail : tail;
}

ScrubberRange scrubber(qint64 durationMs, qint64 positionMs)
{
    constexpr qint64 kMaximum = qint64(1) << 30;
    const qint64 duration = std::max<qint64>(0, durationMs);
    ScrubberRange range;
    range.maximum = double(std::clamp<qint64>(duration, 1, kMaximum));
    // Without a duration the range is 0 to 1, so a position of 5000 gives 1, the slider's end.
    const qint64 upper = duration == 0 ? 1 : duration;
    range.value = std::clamp(double(std::clamp<qint64>(positionMs, 0, upper)), 0.0, range.maximum);
    return range;
}

double bufferedEnd(qint64 durationMs, qint64 positionMs, double bufferProgress)
{
    if (durationMs <= 0)
        return 0;
    const ScrubberRange range = scrubber(durationMs, positionMs);
    return bufferProgress >= 1 ? range.maximum : range.value;
}
}  // namespace MediaTime

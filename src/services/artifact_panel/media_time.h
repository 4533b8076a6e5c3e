#pragma once
// The media viewers' clock texts and the audio scrubber's range, as plain functions.
#include <QString>
#include <QtGlobal>

namespace MediaTime {
// "04:07" below an hour, "1:04:07" from one hour on; negative times read as zero.
QString format(qint64 ms);

struct ScrubberRange {
    double maximum = 1;  // never below 1, never above 2^30 milliseconds
    double value = 0;    // inside 0 ... maximum
};
// The slider's range and place for a duration (0 when not known yet) and a position.
ScrubberRange scrubber(qint64 durationMs, qint64 positionMs);
}  // namespace MediaTime

#pragma once
// The media viewers' clock texts, the scrubber's range and the video's buffered part, as plain
// functions.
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
// Where the buffered part of the video's progress bar ends, in the scrubber's units (0 while the
// duration is not known). The player reads a complete local copy, so once its buffer is full
// (`bufferProgress` 1) everything up to the end is ready; while it is still filling, only what lies
// before the position counts.
double bufferedEnd(qint64 durationMs, qint64 positionMs, double bufferProgress);
}  // namespace MediaTime

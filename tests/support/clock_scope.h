#pragma once
// Moves the app's clock for a block or a case, then puts it back where it ran before: on the
// suite's own day when the whole suite runs moved (APP_CLOCK_NOW), not on the real clock. A case
// that fails half way still gives the clock back, so the next case runs on the right day.
#include "utils/app_clock.h"

#include <QDateTime>

class ClockScope {
public:
    ClockScope() : _offsetMs(AppClock::msecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()) {}
    explicit ClockScope(const QDateTime& now) : ClockScope() { AppClock::setNow(now); }
    ~ClockScope() { AppClock::setNow(QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + _offsetMs)); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    qint64 _offsetMs;
};

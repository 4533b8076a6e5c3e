#pragma once
// The one wall clock of the app. Every "now" the app reads (what a date is called, what is
// overdue, when a token expires, what a new record is stamped with) comes from here, so a test can
// say which day it runs on and the whole suite can be run as if on another day.
//
// The clock runs at the real rate from a shifted start: APP_CLOCK_NOW (an ISO date and time; with
// no zone marker it is local time) moves "now" there when the process first reads the clock, and
// setNow() moves it again. Elapsed times (timers, timeouts) are unaffected; they read the
// monotonic clock and never this one.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace AppClock {

QDateTime now();     // local time
QDateTime nowUtc();  // the same instant in UTC
QDate today();       // the local date of now()
qint64 msecsSinceEpoch();
qint64 secsSinceEpoch();

// Moves the clock so that it reads `instant` now and runs on from there. An invalid instant
// puts it back on the real clock.
void setNow(const QDateTime& instant);
// An instant as APP_CLOCK_NOW and the local service's --now read it: "2026-12-10T12:00:00",
// "2026-12-10T12:00:00Z", "2026-12-10T12:00:00+13:00" or a bare "2026-12-10" (local noon).
QDateTime parseInstant(const QString& text);

}  // namespace AppClock

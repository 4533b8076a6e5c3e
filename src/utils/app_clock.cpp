#include "utils/app_clock.h"

#include <QtGlobal>
#include <atomic>
#include <mutex>

namespace {

// How far the app's clock is ahead of the real one, in milliseconds. Read from several threads
// (work run on the thread pool stamps what it makes), written at start-up and by tests.
std::atomic<qint64> g_offset{0};
std::once_flag g_fromEnvironment;

qint64 realMsecs() { return QDateTime::currentMSecsSinceEpoch(); }

void readEnvironment()
{
    std::call_once(g_fromEnvironment, [] {
        const QString text = qEnvironmentVariable("APP_CLOCK_NOW");
        if (text.isEmpty())
            return;
        const QDateTime instant = AppClock::parseInstant(text);
        if (instant.isValid())
            g_offset = instant.toMSecsSinceEpoch() - realMsecs();
        else
            qWarning("APP_CLOCK_NOW=%s is no date and time; the real clock is used", qPrintable(text));
    });
}

}  // namespace

QDateTime AppClock::parseInstant(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 10) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        return day.isValid() ? QDateTime(day, QTime(12, 0)) : QDateTime();
    }
    const QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (parsed.isValid() || parsed.timeSpec() != Qt::LocalTime)
        return parsed;
    // A local time the clocks skip (the hour lost when summer time starts) is read with the offset
    // in force before the change, as the local service's reading does: 02:30 on a night that jumps
    // from 02:00 to 03:00 is 03:30.
    const QDateTime asUtc = QDateTime::fromString(t + QLatin1Char('Z'), Qt::ISODateWithMs);
    if (!asUtc.isValid())
        return parsed;
    const qint64 utcMs = asUtc.toMSecsSinceEpoch();
    const int offsetBefore = QDateTime::fromMSecsSinceEpoch(utcMs - 24LL * 3600 * 1000).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(utcMs - qint64(offsetBefore) * 1000);
}

qint64 AppClock::msecsSinceEpoch()
{
    readEnvironment();
    return realMsecs() + g_offset.load();
}

qint64 AppClock::secsSinceEpoch() { return msecsSinceEpoch() / 1000; }

QDateTime AppClock::now() { return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch()); }

QDateTime AppClock::nowUtc() { return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch(), Qt::UTC); }

QDate AppClock::today() { return now().date(); }

void AppClock::setNow(const QDateTime& instant)
{
    readEnvironment();
    g_offset = instant.isValid() ? instant.toMSecsSinceEpoch() - realMsecs() : 0;
}

/*
 * Shortens counts and ages for display. Counts get one decimal above a thousand, while ages step
 * through ever larger units and drop the remainder.
 */
#include "utils/format_utils.h"

#include "utils/app_clock.h"

QString formatCount(qint64 n)
{
    // The larger unit is tested first: 2500000 gives "2.5M", 1500 gives "1.5K" and 999 stays
    // "999".
    if (n >= 1000000)
        return QString::number(double(n) / 1000000.0, 'f', 1) + QLatin1Char('M');
    if (n >= 1000)
        return QString::number(double(n) / 1000.0, 'f', 1) + QLatin1Char('K');
    return QString::number(n);
}

QString formatRelativeTime(const std::optional<QDateTime>& time, const QDateTime& now)
{
    if (!time || !time->isValid())
        return QStringLiteral("Never");
    // Whole microseconds; QDateTime keeps milliseconds, so the difference is exact at that grain.
    const qint64 micros = time->msecsTo(now) * 1000;
    const qint64 seconds = micros / 1000000;
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral("s ago");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 30)
        return QString::number(days) + QStringLiteral("d ago");
    // Months are 30 days and years 365, not calendar ones: 45 days is "1mo ago" and 400 days "1y
    // ago".
    if (days < 365)
        return QString::number(days / 30) + QStringLiteral("mo ago");
    return QString::number(days / 365) + QStringLiteral("y ago");
}

// Uses the app's clock, so a shifted "now" also moves these ages.
QString formatRelativeTime(const std::optional<QDateTime>& time) { return formatRelativeTime(time, AppClock::now()); }

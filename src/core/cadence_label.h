#pragma once
// A routine's schedule as a short English phrase: an interval in minutes wins over a cron
// expression; a five-field cron of a fixed time every day, on weekdays or on one weekday reads in
// words; anything else is "On a custom schedule". The cron's own hour is shown (no time zone).
#include <QString>
#include <optional>

QString cadenceLabel(const std::optional<QString>& cronExpression, const std::optional<qint64>& intervalMinutes);
// "Every day", "Every 2 hours", "Every 90 minutes", ... for a positive number of minutes.
QString intervalLabel(qint64 minutes);
// The 12-hour clock time of an hour and minute: 0:00 is 12:00 AM, 13:05 is 1:05 PM.
QString clockTime(qint64 hour, qint64 minute);

/*
 * Turns a schedule into an English phrase. cadenceLabel hands a positive interval straight to
 * intervalLabel; otherwise it trims the cron text and passes it to cronPhrase, which splits it
 * into fields and builds the words with cronWeekdayName and clockTime. The cron helpers answer
 * nullopt for what they can't put into words, and cadenceLabel turns that into the custom-schedule
 * text.
 */
#include "core/cadence_label.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString customScheduleText = QStringLiteral("On a custom schedule");

// A plain decimal integer (an optional minus sign, digits); a star, list, range or step is not.
std::optional<qint64> cronPlainInteger(const QString& field)
{
    // The limit of nine digits means toLongLong below can neither overflow nor fail.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!digits.match(field).hasMatch())
        return std::nullopt;
    return field.toLongLong();
}

// Expects upper case, which cronPhrase supplies. Both 0 and 7 are Sunday; a list such as "1,3"
// matches no key and gives nullopt.
std::optional<QString> cronWeekdayName(const QString& field)
{
    static const QHash<QString, QString> numeric = {
        {QStringLiteral("0"), QStringLiteral("Sunday")},   {QStringLiteral("1"), QStringLiteral("Monday")},
        {QStringLiteral("2"), QStringLiteral("Tuesday")},  {QStringLiteral("3"), QStringLiteral("Wednesday")},
        {QStringLiteral("4"), QStringLiteral("Thursday")}, {QStringLiteral("5"), QStringLiteral("Friday")},
        {QStringLiteral("6"), QStringLiteral("Saturday")}, {QStringLiteral("7"), QStringLiteral("Sunday")}};
    static const QHash<QString, QString> letters = {
        {QStringLiteral("SUN"), QStringLiteral("Sunday")},   {QStringLiteral("MON"), QStringLiteral("Monday")},
        {QStringLiteral("TUE"), QStringLiteral("Tuesday")},  {QStringLiteral("WED"), QStringLiteral("Wednesday")},
        {QStringLiteral("THU"), QStringLiteral("Thursday")}, {QStringLiteral("FRI"), QStringLiteral("Friday")},
        {QStringLiteral("SAT"), QStringLiteral("Saturday")}};
    if (const auto it = numeric.constFind(field); it != numeric.constEnd())
        return *it;
    if (const auto it = letters.constFind(field); it != letters.constEnd())
        return *it;
    return std::nullopt;
}

std::optional<QString> cronPhrase(const QString& trimmed)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QStringList fields = trimmed.split(whitespace, Qt::SkipEmptyParts);
    if (fields.size() != 5)
        return std::nullopt;
    const auto minute = cronPlainInteger(fields[0]);
    const auto hour = cronPlainInteger(fields[1]);
    // The month must be a star; "?" counts as a wildcard only in the two day fields.
    if (!minute || !hour || fields[3] != QLatin1String("*"))
        return std::nullopt;
    const QString time = clockTime(*hour, *minute);
    const auto any = [](const QString& f) { return f == QLatin1String("*") || f == QLatin1String("?"); };
    const bool anyDayOfMonth = any(fields[2]);
    const bool anyDayOfWeek = any(fields[4]);
    if (!anyDayOfMonth)
        return std::nullopt;
    if (anyDayOfWeek)
        return QStringLiteral("Every day at ") + time;
    // Upper-casing lets "mon-fri" and "mon" match too: "0 9 * * mon" ends as "Every Monday at 9:00
    // AM".
    const QString dow = fields[4].toUpper();
    if (dow == QLatin1String("1-5") || dow == QLatin1String("MON-FRI"))
        return QStringLiteral("Weekdays at ") + time;
    const auto name = cronWeekdayName(dow);
    if (!name)
        return std::nullopt;
    return QStringLiteral("Every ") + *name + QStringLiteral(" at ") + time;
}

}  // namespace

QString clockTime(qint64 hour, qint64 minute)
{
    // In C++ % keeps the sign, so 12 is added to bring a negative hour into 0 to 11. Hour 13 gives
    // 1; hours 0 and 12 give 0, which is shown as 12.
    qint64 shown = ((hour % 12) + 12) % 12;
    if (shown == 0)
        shown = 12;
    return QString::number(shown) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')) +
           (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString intervalLabel(qint64 m)
{
    // The larger unit is tried first because a multiple of 1440 is also one of 60: 2880 reads
    // "Every 2 days", not 48 hours.
    if (m % 1440 == 0) {
        const qint64 d = m / 1440;
        return d == 1 ? QStringLiteral("Every day") : QStringLiteral("Every %1 days").arg(d);
    }
    if (m % 60 == 0) {
        const qint64 h = m / 60;
        return h == 1 ? QStringLiteral("Every hour") : QStringLiteral("Every %1 hours").arg(h);
    }
    return m == 1 ? QStringLiteral("Every minute") : QStringLiteral("Every %1 minutes").arg(m);
}

QString cadenceLabel(const std::optional<QString>& cronExpression, const std::optional<qint64>& intervalMinutes)
{
    // A zero or negative interval counts as none, which also keeps 0 from reading "Every 0 days"
    // in intervalLabel.
    if (intervalMinutes && *intervalMinutes > 0)
        return intervalLabel(*intervalMinutes);
    const QString trimmed = cronExpression ? cronExpression->trimmed() : QString();
    if (trimmed.isEmpty())
        return customScheduleText;
    return cronPhrase(trimmed).value_or(customScheduleText);
}

/*
 * Places events on calendar days and words their dates, with one table supplying the name, label,
 * icon and colours of each type. The day rules build on each other: whether an event is all-day
 * decides its day, and that day feeds the single-day lookup, the window lookup and the card texts.
 * The only state is constant tables, so results depend on the arguments and, for timed events, on
 * the local time zone.
 */
#include "utils/calendar/calendar_utils.h"

#include <QHash>
#include <array>

namespace {
// One row per type. The icon is a file stem that need not match the name (social uses "website"),
// and colours are written 0xAARRGGBB.
struct TypeLook {
    EventType type;
    const char* name;
    const char* label;
    const char* icon;
    QRgb indicator;
    QRgb gradientStart;
    QRgb gradientEnd;
};
// clang-format off
const std::array<TypeLook, 14> kTypes{{
    {EventType::event,       "event",       "Event",        "event",        0xFF42A5F5, 0xFF4299E1, 0xFF90CDF4},
    {EventType::deadline,    "deadline",    "Deadline",     "deadline",     0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
    {EventType::milestone,   "milestone",   "Milestone",    "milestone",    0xFFAB47BC, 0xFF9F7AEA, 0xFFC3A6FF},
    {EventType::reminder,    "reminder",    "Reminder",     "reminder",     0xFFFFA726, 0xFFED8936, 0xFFFBD38D},
    {EventType::contentPost, "contentPost", "Content Post", "content_post", 0xFF66BB6A, 0xFF38A169, 0xFF68D391},
    {EventType::meeting,     "meeting",     "Meeting",      "meeting",      0xFF1E88E5, 0xFF3182CE, 0xFF63B3ED},
    {EventType::taskDue,     "taskDue",     "Task Due",     "task_due",     0xFFFFCA28, 0xFFD69E2E, 0xFFF6E05E},
    {EventType::automation,  "automation",  "Automation",   "automation",   0xFF5C6BC0, 0xFF667EEA, 0xFF764BA2},
    {EventType::political,   "political",   "Political",    "political",    0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
    {EventType::social,      "social",      "Social",       "website",      0xFF42A5F5, 0xFF3182CE, 0xFF63B3ED},
    {EventType::content,     "content",     "Content",      "content",      0xFF66BB6A, 0xFF38A169, 0xFF68D391},
    {EventType::special,     "special",     "Special",      "special",      0xFFFFA726, 0xFFD69E2E, 0xFFF6E05E},
    {EventType::religious,   "religious",   "Religious",    "religious",    0xFFAB47BC, 0xFF805AD5, 0xFFB794F6},
    {EventType::patriotic,   "patriotic",   "Patriotic",    "patriotic",    0xFFEF5350, 0xFFE53E3E, 0xFFFC8181},
}};
// clang-format on

const TypeLook& look(EventType type)
{
    for (const auto& t : kTypes)
        if (t.type == type)
            return t;
    // A type without a row gets the look at index 11, special, so inserting or reordering rows
    // above it changes this fallback.
    return kTypes[11];
}

// Asked by both the single-day and the window lookup, so that the two agree on which types recur.
bool recursYearly(EventType type) { return type == EventType::religious || type == EventType::patriotic; }

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthsShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}  // namespace

namespace CalendarUtils {

// The validity checks matter because two invalid values have equal null dates and would otherwise
// count as the same day.
bool isSameDay(const QDateTime& a, const QDateTime& b) { return a.isValid() && b.isValid() && a.date() == b.date(); }

bool isAllDay(const TrackedEvent& event)
{
    // The written form is asked first, since midnight converted to another zone no longer reads
    // 00:00.
    const QDateTime written = event.writtenDate.isValid() ? event.writtenDate : event.date;
    return written.time() == QTime(0, 0);
}

QDate eventDay(const TrackedEvent& event)
{
    // No zone conversion here: 5 March 00:00 at +13:00 is still 4 March in UTC, yet the event
    // belongs to 5 March.
    if (isAllDay(event))
        return (event.writtenDate.isValid() ? event.writtenDate : event.date).date();
    // An event at 23:30 UTC on 4 March falls on 5 March for a reader at +01:00.
    return event.date.toLocalTime().date();
}

bool isSameDayForEventType(const QDate& eventDate, const QDate& day, EventType type)
{
    if (!eventDate.isValid() || !day.isValid())
        return false;
    // The year is ignored in both directions: an event dated 25 December 2020 matches that day in
    // 2019 as well as in 2025.
    if (recursYearly(type))
        return eventDate.month() == day.month() && eventDate.day() == day.day();
    return eventDate == day;
}

QList<TrackedEvent> getEventsForDate(const QDate& day, const QList<TrackedEvent>& events)
{
    QList<TrackedEvent> out;
    for (const auto& e : events)
        if (isSameDayForEventType(eventDay(e), day, e.type))
            out << e;
    return out;
}

QHash<QDate, QList<TrackedEvent>> eventsByDay(const QDate& first, const QDate& last, const QList<TrackedEvent>& events)
{
    QHash<QDate, QList<TrackedEvent>> out;
    // An invalid or reversed window gives an empty map.
    if (!first.isValid() || !last.isValid() || last < first)
        return out;
    for (const auto& e : events) {
        const QDate d = eventDay(e);
        // An invalid day has no month or day from which to build anniversaries.
        if (!d.isValid())
            continue;
        if (!recursYearly(e.type)) {
            if (d >= first && d <= last)
                out[d] << e;
            continue;
        }
        // Its anniversary in each year the window touches (29 February only in leap years).
        for (int year = first.year(); year <= last.year(); ++year) {
            // For a window from 29 December 2025 to 1 February 2026, an event of 6 January 2020
            // tries 6 January 2025, which is before the window, and then 6 January 2026, which is
            // kept.
            const QDate anniversary(year, d.month(), d.day());
            if (anniversary.isValid() && anniversary >= first && anniversary <= last)
                out[anniversary] << e;
        }
    }
    return out;
}

QString dateKey(const QDate& day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString longDate(const QDate& day)
{
    return monthName(day.month()) + QLatin1Char(' ') + QString::number(day.day()) + QStringLiteral(", ") +
           QString::number(day.year());
}

QString formattedDate(const TrackedEvent& event)
{
    const QDate d = eventDay(event);
    // The month of an invalid date is 0, which would index the short names at -1.
    if (!d.isValid())
        return {};
    return QStringLiteral("%1 %2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(QLatin1String(kMonthsShort[d.month() - 1]));
}

QString eventTimeDisplay(const TrackedEvent& event, const QDateTime& now)
{
    const QDate day = eventDay(event);
    // Counts midnights passed, not hours: at 23:50 an event at 00:10 the next day is already
    // "Tomorrow".
    const qint64 d = now.toLocalTime().date().daysTo(day);
    if (d == 0)
        return isAllDay(event) ? QStringLiteral("Today") : event.date.toLocalTime().time().toString(QStringLiteral("HH:mm"));
    if (d == 1)
        return QStringLiteral("Tomorrow");
    if (d == -1)
        return QStringLiteral("Yesterday");
    // Eight or more days ahead, and two or more days back, fall through to the short date.
    if (d >= 2 && d <= 7)
        return QString::number(d) + QLatin1Char('d');
    return formattedDate(event);
}

QString describe(const TrackedEvent& event)
{
    // Passing the texts in one arg() call replaces the markers together, so a "%1" inside a title
    // is not taken for a marker.
    return QStringLiteral("TrackedEvent(id: %1, title: %2, date: %3, type: EventType.%4, status: %5)")
        .arg(event.id, event.title, event.date.toString(Qt::ISODateWithMs), EventTypeUtils::valueName(event.type), event.status);
}

// In C++ the remainder of a negative number is negative, hence the second step: -1 gives 6, "Sat",
// and 7 gives "Sun".
QString weekdayAbbreviation(int sundayBased) { return QLatin1String(kWeekdays[((sundayBased % 7) + 7) % 7]); }

// Wraps the same way from a base of 1: 0 gives "December" and 13 gives "January".
QString monthName(int month) { return QLatin1String(kMonths[((month - 1) % 12 + 12) % 12]); }

}  // namespace CalendarUtils

namespace EventTypeUtils {
QString valueName(EventType type) { return QLatin1String(look(type).name); }
QString label(EventType type) { return QLatin1String(look(type).label); }
QString iconAsset(EventType type) { return QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(look(type).icon)); }
// fromRgba() keeps the alpha byte of the table's value, which the plain QRgb constructor of QColor
// ignores.
QColor getCalendarIndicatorColor(EventType type) { return QColor::fromRgba(look(type).indicator); }
std::pair<QColor, QColor> getEventTypeGradient(EventType type)
{
    return {QColor::fromRgba(look(type).gradientStart), QColor::fromRgba(look(type).gradientEnd)};
}
}  // namespace EventTypeUtils

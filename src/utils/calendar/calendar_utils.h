#pragma once
// The calendar's day rules, shared by the month calendar, the calendar page and its event cards:
// on which calendar day an event falls, the yearly recurrence of religious and patriotic events,
// and the short texts an event card shows. Everything takes "now" from its caller, so the rules
// can be checked against a fixed clock in any time zone.
#include "models/calendar/tracked_event.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace CalendarUtils {

// Year, month and day of the two equal, each read in its own time zone.
bool isSameDay(const QDateTime& a, const QDateTime& b);

// The calendar day an event falls on. An event written at 00:00 in its own zone is an all-day
// event of the date it names, wherever the reader is; an event with a time of day falls on the
// local day of that moment.
QDate eventDay(const TrackedEvent& event);
// Whether the event is an all-day one (written at 00:00 in its own zone).
bool isAllDay(const TrackedEvent& event);

// The recurrence rule: religious and patriotic events occur on their month and day of every
// year, every other type only on its own date.
bool isSameDayForEventType(const QDate& eventDay, const QDate& day, EventType type);

// The events that occur on `day`, in the order given.
QList<TrackedEvent> getEventsForDate(const QDate& day, const QList<TrackedEvent>& events);

// The events of every day from `first` to `last` (inclusive), keyed by day: one pass over the
// events per call, however many days the window holds.
QHash<QDate, QList<TrackedEvent>> eventsByDay(const QDate& first, const QDate& last, const QList<TrackedEvent>& events);

// "2025-03-05" for 5 March 2025.
QString dateKey(const QDate& day);
// "March 5, 2025".
QString longDate(const QDate& day);
// "05 Mar".
QString formattedDate(const TrackedEvent& event);
// The time chip of an event card, by calendar days from today: "Today" for an all-day event of
// today, else its local time "09:05"; "Tomorrow", "Yesterday", "3d" for two to seven days ahead,
// else the short date.
QString eventTimeDisplay(const TrackedEvent& event, const QDateTime& now);
// "TrackedEvent(id: …, title: …, date: …, type: EventType.meeting, status: ACTIVE)" for logs.
QString describe(const TrackedEvent& event);

// "Sun" … "Sat" (0 = Sunday) and "January" … "December" (1 = January), in English in any locale.
QString weekdayAbbreviation(int sundayBased);
QString monthName(int month);

}  // namespace CalendarUtils

namespace EventTypeUtils {
// The declared member name: "contentPost", "taskDue", "meeting".
QString valueName(EventType type);
QString label(EventType type);
// "assets/icons/meeting.svg"
QString iconAsset(EventType type);
QColor getCalendarIndicatorColor(EventType type);
// Start colour first.
std::pair<QColor, QColor> getEventTypeGradient(EventType type);
}  // namespace EventTypeUtils

#pragma once
#include "models/calendar/tracked_event.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

class CalendarEventRepository;

// The calendar page's way to the user's active events.
class EventService {
public:
    // The active events, or nullopt when the fetch failed (an unsuccessful answer is an empty list).
    static QCoro::Task<std::optional<QList<TrackedEvent>>> getActiveEvents();

private:
    static CalendarEventRepository& _repository();
};

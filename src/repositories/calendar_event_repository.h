#pragma once
#include "models/calendar/tracked_event.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>

// The user's tracked calendar events from the backend.
class CalendarEventRepository {
public:
    // GET "/events" with limit=all and status=ACTIVE. A reply whose "status" is not "success"
    // gives an empty page; transport failures propagate.
    QCoro::Task<PaginatedResponse<TrackedEvent>> getEvents();
};

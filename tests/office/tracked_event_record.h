#pragma once
// A calendar entry as the service sends one: `id` on `date` of `type`, titled "Event <id>".
#include "models/calendar/tracked_event.h"

inline TrackedEvent trackedEvent(const QString& id, const QString& date, EventType type = EventType::meeting)
{
    return TrackedEvent::fromJson(ordered_json{{"id", id.toStdString()},
                                               {"userId", "u1"},
                                               {"title", ("Event " + id).toStdString()},
                                               {"date", date.toStdString()},
                                               {"type", EventTypeExtension::toApiString(type).toStdString()},
                                               {"createdAt", "2025-01-01T00:00:00Z"},
                                               {"updatedAt", "2025-01-01T00:00:00Z"}});
}

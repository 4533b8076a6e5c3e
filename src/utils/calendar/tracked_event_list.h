#pragma once
// A loaded list of events handed from a page's view model to the month calendar through QML
// without copying it: the calendar rebuilds its markers when it is given another list (another
// object), not when the same one passes by again.
#include "models/calendar/tracked_event.h"

#include <QList>
#include <QMetaType>
#include <memory>

struct TrackedEventList {
    std::shared_ptr<const QList<TrackedEvent>> events;
    bool operator==(const TrackedEventList& other) const { return events == other.events; }
};
Q_DECLARE_METATYPE(TrackedEventList)

#pragma once
// Which brief belongs to an hour of the day, and the slot table of the four briefs.
#include "models/json_reader.h"

#include <QString>

class DigestService {
public:
    // The slot table, keyed by brief type: "name", "timeRange" {"from", "to", "crossesMidnight"}
    // and "description" of each brief.
    static const ordered_json& slotTable();
    // The brief type of a local hour: 6-9 EARLY_MORNING, 10-13 LATE_MORNING, 14-19 AFTERNOON,
    // any other hour EVENING.
    static QString digestTypeForHour(int hour);
    // The slot's "name" of a brief type, "Daily Brief" when the type has no slot.
    static QString nameOfType(const QString& digestType);
    static QString digestNameForHour(int hour) { return nameOfType(digestTypeForHour(hour)); }
    // The type and the name for the current local hour.
    static QString getCurrentDigestType();
    static QString getCurrentDigestName();
};

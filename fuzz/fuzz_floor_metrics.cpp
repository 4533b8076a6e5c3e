// A floor page's poll answer as the metrics host sends it: read into the live numbers, then into
// what the zone pages show of them (tones, a zone's count, how long ago they were taken). An
// answer may be refused (none); none may crash, read out of bounds or overflow.
#include "fuzz_input.h"
#include "pages/floor/floor_metrics.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    const QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    const std::optional<FloorLiveMetrics> m = FloorLiveMetrics::fromJson(j, now);
    if (!m)
        return 0;
    (void)FloorRules::relativeTime(m->lastUpdated, now);
    (void)FloorRules::cameraTone(m->alertCount, m->avgHumanActivityScore);
    (void)FloorRules::toneAccent(FloorRules::headcountTone(m->totalHumans));
    (void)FloorRules::activityTone(m->avgHumanActivityScore);
    (void)FloorRules::alertTone(m->alertCount);
    for (auto it = m->zoneOccupancy.cbegin(); it != m->zoneOccupancy.cend(); ++it)
        (void)m->occupancyOf(it.key());
    return 0;
}

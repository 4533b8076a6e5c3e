#pragma once
// The live numbers of a business floor as the demo media host reports them, and the rules that turn
// them into what the zone pages show: tones, accents, zone counts and how long ago they were taken.
#include "models/json_reader.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

struct FloorLiveMetrics {
    int totalHumans = 0;
    int avgHumanActivityScore = 0;
    int alertCount = 0;
    QMap<QString, int> zoneOccupancy;
    QDateTime lastUpdated;

    // One poll answer. None when the body is no object or holds a value of the wrong kind (a
    // `metrics` or `zone_occupancy` that is no object, a number field or zone count that is no
    // number): such an answer is dropped like a failed poll. Numbers are truncated; an absent or
    // unparsable `last_updated` gives `now`.
    static std::optional<FloorLiveMetrics> fromJson(const ordered_json& body, const QDateTime& now);
    // The zone's count: the entry whose key is exactly the zone's name, else 0.
    int occupancyOf(const QString& zone) const { return zoneOccupancy.value(zone, 0); }
};

namespace FloorRules {
// "59s ago", "1m ago", "1h ago": the absolute difference in whole seconds, then minutes, then hours.
QString relativeTime(const QDateTime& t, const QDateTime& now);
// The camera tile's tone: 2+ alerts critical, 1 warning, else by the activity score (70+ success,
// 30+ info, below neutral).
QString cameraTone(int alertCount, int activityScore);
// The accent of an ElegantTone (neutral shares the warning colour).
QColor toneAccent(const QString& tone);
// The three stat tiles' tones.
QString headcountTone(int people);
QString activityTone(int score);
QString alertTone(int alerts);
}  // namespace FloorRules

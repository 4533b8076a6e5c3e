/*
 * Turns one JSON answer into a FloorLiveMetrics, and plain numbers into tone names and age texts.
 * fromJson checks the answer section by section and gives up at the first value of the wrong kind,
 * so a caller gets a complete record or none; a missing section only leaves its defaults. The
 * FloorRules functions keep no state, and cameraTone hands over to activityTone when no alert
 * decides.
 */
#include "pages/floor/floor_metrics.h"

#include "theme/app_theme.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
// A number field: absent or null is 0; a number is truncated (and held within an int); anything
// else makes the answer invalid.
std::optional<int> truncatedNumber(const ordered_json* v)
{
    if (!v || v->is_null())
        return 0;
    if (!v->is_number())
        return std::nullopt;
    const double d = v->get<double>();
    if (std::isnan(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // Casting a double outside int's range is undefined behaviour, so both ends are held first:
    // 2.9 gives 2, -2.9 gives -2 and 3000000000 gives 2147483647.
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

// The result points into `object`, so it is good only while that object lives unchanged; null
// means there is no such key.
const ordered_json* member(const ordered_json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QDateTime parseMoment(const QString& text)
{
    QString s = text.trimmed();
    // An ISO date fills ten characters, so index 10 is the separator; a space there becomes the T
    // of the ISO form before parsing.
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid())
        return {};
    // A zone marker makes the moment UTC; without one it stays local time.
    return t.timeSpec() == Qt::LocalTime ? t : t.toUTC();
}
}  // namespace

std::optional<FloorLiveMetrics> FloorLiveMetrics::fromJson(const ordered_json& body, const QDateTime& now)
{
    if (!body.is_object())
        return std::nullopt;
    FloorLiveMetrics m;
    if (const auto* metrics = member(body, "metrics"); metrics && !metrics->is_null()) {
        if (!metrics->is_object())
            return std::nullopt;
        const auto total = truncatedNumber(member(*metrics, "total_humans"));
        const auto score = truncatedNumber(member(*metrics, "avg_human_activity_score"));
        const auto alerts = truncatedNumber(member(*metrics, "alert_count"));
        if (!total || !score || !alerts)
            return std::nullopt;
        m.totalHumans = *total;
        m.avgHumanActivityScore = *score;
        m.alertCount = *alerts;
    }
    if (const auto* zones = member(body, "zone_occupancy"); zones && !zones->is_null()) {
        if (!zones->is_object())
            return std::nullopt;
        for (auto it = zones->begin(); it != zones->end(); ++it) {
            // A zone count must be a number; a null one is no count either.
            if (!it.value().is_number())
                return std::nullopt;
            // truncatedNumber would turn a null into 0, which is why the check above comes first.
            const auto count = truncatedNumber(&it.value());
            if (!count)
                return std::nullopt;
            m.zoneOccupancy.insert(Json::qstr(it.key()), *count);
        }
    }
    // Set before the field is read, so each way of not getting a valid moment leaves `now`
    // standing.
    m.lastUpdated = now;
    if (const auto* updated = member(body, "last_updated"); updated && !updated->is_null()) {
        const QDateTime parsed = parseMoment(Json::asString(*updated).value_or(Json::qstr(updated->dump())));
        if (parsed.isValid())
            m.lastUpdated = parsed;
    }
    return m;
}

QString FloorRules::relativeTime(const QDateTime& t, const QDateTime& now)
{
    // The absolute value makes a host clock that runs ahead read as "ago" too. Each division drops
    // the rest: 119 s is "1m ago", 7199 s is "1h ago".
    const qint64 seconds = std::llabs(now.msecsTo(t)) / 1000;
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral("s ago");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    return QString::number(minutes / 60) + QStringLiteral("h ago");
}

QString FloorRules::cameraTone(int alertCount, int activityScore)
{
    // Alerts outrank activity: 1 alert with score 90 is warning, while 0 alerts with score 45
    // falls through to info.
    if (alertCount >= 2)
        return QStringLiteral("critical");
    if (alertCount == 1)
        return QStringLiteral("warning");
    return activityTone(activityScore);
}

// The theme's tone colours: warning, and neutral where a colour is needed, take the accent.
QColor FloorRules::toneAccent(const QString& tone) { return AppTheme::toneColor(tone); }

QString FloorRules::headcountTone(int people) { return people != 0 ? QStringLiteral("success") : QStringLiteral("neutral"); }

QString FloorRules::activityTone(int score)
{
    return score >= 70 ? QStringLiteral("success") : score >= 30 ? QStringLiteral("info") : QStringLiteral("neutral");
}

QString FloorRules::alertTone(int alerts)
{
    return alerts >= 2 ? QStringLiteral("critical") : alerts == 1 ? QStringLiteral("warning") : QStringLiteral("success");
}

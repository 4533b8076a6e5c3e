#include "models/goal/goal.h"

#include "models/strict_json.h"
#include "models/wire_words.h"
#include "utils/app_clock.h"

#include <algorithm>
#include <cmath>

using Json::sstr;

namespace {
// The first word of a value is the one written; the hyphenated ones are read as well.
constexpr WireWords::Word<GoalStatus> kGoalWords[]{{GoalStatus::active, "active"},      {GoalStatus::offPace, "off_pace"},
                                                   {GoalStatus::offPace, "off-pace"},   {GoalStatus::onPace, "on_pace"},
                                                   {GoalStatus::onPace, "on-pace"},     {GoalStatus::achieved, "achieved"},
                                                   {GoalStatus::abandoned, "abandoned"}};
constexpr WireWords::Word<GoalStatus> kGoalLabels[]{{GoalStatus::active, "Active"},
                                                    {GoalStatus::offPace, "Off pace"},
                                                    {GoalStatus::onPace, "On pace"},
                                                    {GoalStatus::achieved, "Achieved"},
                                                    {GoalStatus::abandoned, "Abandoned"}};
constexpr WireWords::Word<GoalStatus> kGoalTones[]{{GoalStatus::offPace, "warning"},
                                                   {GoalStatus::onPace, "success"},
                                                   {GoalStatus::achieved, "success"},
                                                   {GoalStatus::abandoned, "critical"}};
}  // namespace

GoalStatus GoalStatuses::fromWire(const std::optional<QString>& text)
{
    return WireWords::valueOf(kGoalWords, text.value_or(QString()).toLower(), GoalStatus::pending);
}

QString GoalStatuses::wire(GoalStatus status) { return WireWords::wordOf(kGoalWords, status, "pending"); }

QString GoalStatuses::label(GoalStatus status) { return WireWords::wordOf(kGoalLabels, status, "Pending"); }

QString GoalStatuses::tone(GoalStatus status) { return WireWords::wordOf(kGoalTones, status, "neutral"); }

namespace {
// The date rule: a non-empty text that parses; anything else (null, a number, bad text) is none.
std::optional<QDateTime> date(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::parseDateTime(Json::qstr(f->get_ref<const std::string&>()));
}

// Text fields that are plain text when present: null or missing give the fallback, another type
// fails the parse.
QString text(const ordered_json& j, std::string_view key) { return StrictJson::optString(j, key).value_or(QString()); }

std::optional<double> number(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (!f->is_number())
        StrictJson::typeError(key, "a number", *f);
    return f->get<double>();
}

// Extended ISO-8601 with milliseconds, and "Z" for a time read in UTC; local times go without.
QString iso(const QDateTime& dt)
{
    const bool utc = dt.timeSpec() == Qt::UTC;
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString());
}

QString labelDate(const QDateTime& dt)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = dt.date();
    return QStringLiteral("%1 %2 %3")
        .arg(d.day())
        .arg(QLatin1String(months[std::clamp(d.month(), 1, 12) - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// A whole number without decimals, any other with exactly two.
QString labelNumber(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'f', 2);
}
}  // namespace

Goal Goal::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("a goal must be an object");
    Goal g;
    g.id = Json::string(j, "id");
    g.userId = Json::string(j, "userId");
    g.anchorSubjectId = Json::string(j, "anchorSubjectId");
    g.anchorSubjectName = StrictJson::optString(j, "anchorSubjectName");
    if (const auto* t = Json::field(j, "touches"); t && !t->is_null()) {
        if (!t->is_array())
            StrictJson::typeError("touches", "a list", *t);
        for (const auto& e : *t)
            if (auto s = Json::asString(e))
                g.touches << *s;
    }
    g.parentGoalId = StrictJson::optString(j, "parentGoalId");
    g.name = text(j, "name");
    g.metricName = text(j, "metricName");
    g.metricUnit = StrictJson::optString(j, "metricUnit");
    g.metricDirection = GoalEnums::directionFromWire(StrictJson::optString(j, "metricDirection"));
    g.targetKind = GoalEnums::targetKindFromWire(StrictJson::optString(j, "targetKind"));
    g.targetValue = number(j, "targetValue");
    g.targetDescription = StrictJson::optString(j, "targetDescription");
    g.horizonKind = GoalEnums::horizonKindFromWire(StrictJson::optString(j, "horizonKind"));
    g.horizonStart = date(j, "horizonStart");
    g.horizonEnd = date(j, "horizonEnd");
    g.derivationRaw = StrictJson::optString(j, "derivationRaw");
    g.status = GoalStatuses::fromWire(StrictJson::optString(j, "status"));
    g.currentValue = number(j, "currentValue");
    g.projectedAttainment = number(j, "projectedAttainment");
    g.lastAttainmentAt = date(j, "lastAttainmentAt");
    g.lastTransitionAt = date(j, "lastTransitionAt");
    g.authoredAt = date(j, "authoredAt").value_or(AppClock::now());
    g.updatedAt = date(j, "updatedAt").value_or(AppClock::now());
    g.deletedAt = date(j, "deletedAt");
    return g;
}

ordered_json Goal::toJson() const
{
    ordered_json j = ordered_json::object();
    auto put = [&j](const char* key, const std::optional<QString>& v) {
        if (v)
            j[key] = sstr(*v);
    };
    auto putDate = [&j](const char* key, const std::optional<QDateTime>& v) {
        if (v)
            j[key] = sstr(iso(*v));
    };
    auto putNumber = [&j](const char* key, const std::optional<double>& v) {
        if (v)
            j[key] = *v;
    };
    j["id"] = sstr(id);
    j["userId"] = sstr(userId);
    j["anchorSubjectId"] = sstr(anchorSubjectId);
    put("anchorSubjectName", anchorSubjectName);
    ordered_json t = ordered_json::array();
    for (const auto& s : touches)
        t.push_back(sstr(s));
    j["touches"] = t;
    put("parentGoalId", parentGoalId);
    j["name"] = sstr(name);
    j["metricName"] = sstr(metricName);
    put("metricUnit", metricUnit);
    j["metricDirection"] = sstr(GoalEnums::wire(metricDirection));
    j["targetKind"] = sstr(GoalEnums::wire(targetKind));
    putNumber("targetValue", targetValue);
    put("targetDescription", targetDescription);
    j["horizonKind"] = sstr(GoalEnums::wire(horizonKind));
    putDate("horizonStart", horizonStart);
    putDate("horizonEnd", horizonEnd);
    put("derivationRaw", derivationRaw);
    j["status"] = sstr(GoalStatuses::wire(status));
    putNumber("currentValue", currentValue);
    putNumber("projectedAttainment", projectedAttainment);
    putDate("lastAttainmentAt", lastAttainmentAt);
    putDate("lastTransitionAt", lastTransitionAt);
    j["authoredAt"] = sstr(iso(authoredAt));
    j["updatedAt"] = sstr(iso(updatedAt));
    putDate("deletedAt", deletedAt);
    return j;
}

QString Goal::horizonLabel() const
{
    switch (horizonKind) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("Lifespan of anchor");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    case GoalHorizonKind::window: break;
    }
    if (horizonStart && horizonEnd)
        return labelDate(*horizonStart) + QStringLiteral(" → ") + labelDate(*horizonEnd);
    return QStringLiteral("Window");
}

QString Goal::targetLabel() const
{
    if (targetKind == GoalTargetKind::qualitative) {
        const QString d = targetDescription.value_or(QString()).trimmed();
        return QStringLiteral("target outcome: ") + (d.isEmpty() ? QStringLiteral("—") : d);
    }
    if (!targetValue)
        return QStringLiteral("—");
    const QString unit = metricUnit.value_or(QString()).trimmed();
    return QStringLiteral("target ") + labelNumber(*targetValue) + (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
}

/*
 * Maps a goal between its JSON form and the Goal record, and words its horizon and target for
 * display. One table, goalFields(), pairs each key with a member and the way to read and write it;
 * Goal::fromJson and Goal::toJson both use it, so a field added there is covered in both
 * directions. Readers differ in strictness: optional texts and numbers of a wrong type fail the
 * parse, while a date that cannot be read counts as absent.
 */
#include "models/goal/goal.h"

#include "models/json_fields.h"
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
// `pending` has no row here or in the word table above; label() and wire() supply it as their
// fallback.
constexpr WireWords::Word<GoalStatus> kGoalLabels[]{{GoalStatus::active, "Active"},
                                                    {GoalStatus::offPace, "Off pace"},
                                                    {GoalStatus::onPace, "On pace"},
                                                    {GoalStatus::achieved, "Achieved"},
                                                    {GoalStatus::abandoned, "Abandoned"}};
// `pending` and `active` are left out and therefore get "neutral" from tone().
constexpr WireWords::Word<GoalStatus> kGoalTones[]{{GoalStatus::offPace, "warning"},
                                                   {GoalStatus::onPace, "success"},
                                                   {GoalStatus::achieved, "success"},
                                                   {GoalStatus::abandoned, "critical"}};
}  // namespace

GoalStatus GoalStatuses::fromWire(const std::optional<QString>& text)
{
    // Lower-casing lets "ON_PACE" match; a missing text, an unknown one and "pending" itself all
    // end at the fallback.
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
QString goalText(const ordered_json& j, std::string_view key) { return StrictJson::optString(j, key).value_or(QString()); }

std::optional<double> number(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    // Whole numbers pass too, since JSON integers count as numbers, and are widened to double; a
    // text such as "12" is a type error.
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
    // The month is 0 for an invalid date; the clamp below turns that into index 0, where a bare
    // subtraction would index before the array.
    const QDate d = dt.date();
    return QStringLiteral("%1 %2 %3")
        .arg(d.day())
        .arg(QLatin1String(months[std::clamp(d.month(), 1, 12) - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// A whole number without decimals, any other with exactly two.
QString labelNumber(double v)
{
    // The bound keeps the cast to qint64 within range, and infinities and NaN never reach it. 12.0
    // gives "12", 12.5 gives "12.50".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'f', 2);
}
}  // namespace

namespace {
// An unset value leaves its key out altogether instead of writing null.
template <typename T>
void putWhenSet(ordered_json& j, const char* key, const std::optional<T>& v)
{
    if (v)
        j[key] = JsonFields::wireValue(*v);
}

JsonFields::Field<Goal> dateRow(const char* key, std::optional<QDateTime> Goal::*member)
{
    return JsonFields::field(key, member, &date, [](ordered_json& j, const char* k, const std::optional<QDateTime>& v) {
        if (v)
            j[k] = sstr(iso(*v));
    });
}

// A date always written; an absent one reads as now.
JsonFields::Field<Goal> stampRow(const char* key, QDateTime Goal::*member)
{
    // The fallback also covers a value date() cannot read, not just a missing one. It takes the
    // clock at parse time, so two reads of the same incomplete record can differ.
    return JsonFields::field(
        key, member, [](const ordered_json& j, std::string_view k) { return date(j, k).value_or(AppClock::now()); },
        [](ordered_json& j, const char* k, const QDateTime& v) { j[k] = sstr(iso(v)); });
}

// The keys in the order the service writes them.
const JsonFields::Table<Goal>& goalFields()
{
    using namespace JsonFields;
    using G = Goal;
    // This helper and the next shorten the rows of optional members: the reader rejects a wrong
    // type, the writer omits an unset value. Taking the member pointer as a parameter lets one
    // lambda serve several fields.
    const auto strictText = [](const char* key, std::optional<QString> G::*member) {
        return field(key, member, &StrictJson::optString, &putWhenSet<QString>);
    };
    const auto optNumber = [](const char* key, std::optional<double> G::*member) {
        return field(key, member, &number, &putWhenSet<double>);
    };
    // Built on the first call and shared by later ones. In the status row the text is read first
    // and then mapped, so a number there fails the parse while an unknown word becomes `pending`.
    static const Table<G> table{
        text("id", &G::id),
        text("userId", &G::userId),
        text("anchorSubjectId", &G::anchorSubjectId),
        strictText("anchorSubjectName", &G::anchorSubjectName),
        always("touches", &G::touches, &GoalEnums::touchesFrom),
        strictText("parentGoalId", &G::parentGoalId),
        always("name", &G::name, &goalText),
        always("metricName", &G::metricName, &goalText),
        strictText("metricUnit", &G::metricUnit),
        choice("metricDirection", &G::metricDirection, &StrictJson::optString, &GoalEnums::directionFromWire,
               [](GoalMetricDirection v) { return GoalEnums::wire(v); }),
        choice("targetKind", &G::targetKind, &StrictJson::optString, &GoalEnums::targetKindFromWire,
               [](GoalTargetKind v) { return GoalEnums::wire(v); }),
        optNumber("targetValue", &G::targetValue),
        strictText("targetDescription", &G::targetDescription),
        choice("horizonKind", &G::horizonKind, &StrictJson::optString, &GoalEnums::horizonKindFromWire,
               [](GoalHorizonKind v) { return GoalEnums::wire(v); }),
        dateRow("horizonStart", &G::horizonStart),
        dateRow("horizonEnd", &G::horizonEnd),
        strictText("derivationRaw", &G::derivationRaw),
        choice("status", &G::status, &StrictJson::optString, &GoalStatuses::fromWire, &GoalStatuses::wire),
        optNumber("currentValue", &G::currentValue),
        optNumber("projectedAttainment", &G::projectedAttainment),
        dateRow("lastAttainmentAt", &G::lastAttainmentAt),
        dateRow("lastTransitionAt", &G::lastTransitionAt),
        stampRow("authoredAt", &G::authoredAt),
        stampRow("updatedAt", &G::updatedAt),
        dateRow("deletedAt", &G::deletedAt),
    };
    return table;
}
}  // namespace

Goal Goal::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("a goal must be an object");
    return JsonFields::read(goalFields(), j);
}

ordered_json Goal::toJson() const { return JsonFields::write(goalFields(), *this); }

QString Goal::horizonLabel() const
{
    switch (horizonKind) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("Lifespan of anchor");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    case GoalHorizonKind::window: break;
    }
    // Only a window gets this far. Both ends are needed: with 5 March and 9 April 2027 the label
    // is "5 Mar 2027 → 9 Apr 2027", with one missing just "Window".
    if (horizonStart && horizonEnd)
        return labelDate(*horizonStart) + QStringLiteral(" → ") + labelDate(*horizonEnd);
    return QStringLiteral("Window");
}

QString Goal::targetLabel() const
{
    // A qualitative goal shows its description and ignores any number; a blank description becomes
    // a dash.
    if (targetKind == GoalTargetKind::qualitative) {
        const QString d = targetDescription.value_or(QString()).trimmed();
        return QStringLiteral("target outcome: ") + (d.isEmpty() ? QStringLiteral("—") : d);
    }
    // Without a value the unit would stand alone, so the dash replaces the whole label, the word
    // "target" included.
    if (!targetValue)
        return QStringLiteral("—");
    const QString unit = metricUnit.value_or(QString()).trimmed();
    // 12.5 with the unit "hours" gives "target 12.50 hours"; a blank unit adds no trailing space.
    return QStringLiteral("target ") + labelNumber(*targetValue) + (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
}

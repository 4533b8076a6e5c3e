/*
 * Reads decisions and their actions from JSON, writes them back and supplies display texts.
 * Decision::fromJson wraps the throwing parse and turns a failure into an empty optional, so
 * callers choose between the reason and a simple yes or no. Inside parse, the decision's own
 * fields are checked strictly while DecisionAction::fromJson replaces odd values with defaults.
 * The word tables serve both reading and writing of the enums.
 */
#include "models/decision.h"

#include "models/strict_json.h"
#include "models/wire_words.h"
#include "utils/app_clock.h"

#include <algorithm>

namespace {
// Words in these tables must be in upper case, because the readers raise the incoming text before
// looking it up.
constexpr WireWords::Word<DecisionStatus> kStatusWords[]{{DecisionStatus::ACTIVE, "ACTIVE"},
                                                         {DecisionStatus::PAUSED, "PAUSED"},
                                                         {DecisionStatus::COMPLETED, "COMPLETED"},
                                                         {DecisionStatus::ARCHIVED, "ARCHIVED"}};
// "URGENT" is read as critical and written as "CRITICAL".
constexpr WireWords::Word<DecisionPriority> kPriorityWords[]{{DecisionPriority::LOW, "LOW"},
                                                             {DecisionPriority::MEDIUM, "MEDIUM"},
                                                             {DecisionPriority::HIGH, "HIGH"},
                                                             {DecisionPriority::CRITICAL, "CRITICAL"},
                                                             {DecisionPriority::CRITICAL, "URGENT"}};
constexpr WireWords::Word<DecisionOrigin> kOriginWords[]{{DecisionOrigin::relevancePrompt, "RELEVANCE_PROMPT"},
                                                         {DecisionOrigin::veskaAuthoring, "VESKA_AUTHORING"},
                                                         {DecisionOrigin::manual, "MANUAL"},
                                                         {DecisionOrigin::migration, "MIGRATION"}};
}  // namespace

namespace DecisionEnums {

// Case does not matter: "paused" is read as PAUSED. An absent text becomes an empty one, which
// matches no word and so gives ACTIVE, as an unknown word does.
DecisionStatus statusFromString(const std::optional<QString>& text)
{
    return WireWords::valueOf(kStatusWords, text.value_or(QString()).toUpper(), DecisionStatus::ACTIVE);
}

DecisionPriority priorityFromString(const std::optional<QString>& text)
{
    return WireWords::valueOf(kPriorityWords, text.value_or(QString()).toUpper(), DecisionPriority::MEDIUM);
}

DecisionOrigin originFromString(const std::optional<QString>& text)
{
    return WireWords::valueOf(kOriginWords, text.value_or(QString()).toUpper(), DecisionOrigin::manual);
}

QString statusName(DecisionStatus s) { return WireWords::wordOf(kStatusWords, s, ""); }

QString priorityName(DecisionPriority p) { return WireWords::wordOf(kPriorityWords, p, ""); }

QString originName(DecisionOrigin o) { return WireWords::wordOf(kOriginWords, o, ""); }

}  // namespace DecisionEnums

// Wrong types leave the defaults in place instead of throwing, so one odd field does not cost the
// whole decision.
DecisionAction DecisionAction::fromJson(const ordered_json& j)
{
    DecisionAction a;
    if (const auto* id = Json::field(j, "id"); id && id->is_string())
        a.id = Json::qstr(id->get<std::string>());
    if (const auto* prose = Json::field(j, "prose"); prose && prose->is_string())
        a.prose = Json::qstr(prose->get<std::string>()).trimmed();
    // 5 is the score whenever no usable one arrives. A fraction is truncated, 7.9 to 7, and text
    // is accepted if it is a whole number: " 8 " gives 8, but "7.5" does not convert and gives 5.
    qint64 score = 5;
    if (const auto* s = Json::field(j, "relevanceScore")) {
        if (s->is_number()) {
            score = s->is_number_float() ? Json::truncated(s->get<double>()).value_or(5) : Json::asInt(*s).value_or(5);
        } else if (s->is_string()) {
            bool ok = false;
            const qint64 n = Json::qstr(s->get<std::string>()).trimmed().toLongLong(&ok);
            score = ok ? n : 5;
        }
    }
    // Clamped while still 64 bits wide, so a huge value is limited and not wrapped by the
    // narrowing: 42 and 4294967297 both give 10, and 0 gives 1.
    a.relevanceScore = int(std::clamp<qint64>(score, 1, 10));
    if (const auto* o = Json::field(j, "sortOrder"); o && o->is_number()) {
        const auto n = o->is_number_float() ? Json::truncated(o->get<double>()) : Json::asInt(*o);
        // Limits to the int range before narrowing, so 5000000000 becomes 2147483647 and still
        // sorts last. A number that cannot be converted counts as 0.
        a.sortOrder = int(std::clamp<qint64>(n.value_or(0), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return a;
}

ordered_json DecisionAction::toJson() const
{
    ordered_json j = ordered_json::object();
    // An action without an id is written without the key, not with null.
    if (id)
        j["id"] = Json::sstr(*id);
    j["prose"] = Json::sstr(prose);
    j["relevanceScore"] = relevanceScore;
    j["sortOrder"] = sortOrder;
    return j;
}

Decision Decision::parse(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("type error: a decision must be a map");
    Decision d;
    // Entries that are not objects are skipped, and a value that is not a list leaves the decision
    // without actions.
    if (const auto* list = Json::field(j, "actions"); list && list->is_array())
        for (const auto& v : *list)
            if (v.is_object())
                d.actions << DecisionAction::fromJson(v);
    // The sort is stable, so actions with the same sortOrder keep their received order: A with 2,
    // B with 0 and C with 2 become B, A, C.
    std::stable_sort(d.actions.begin(), d.actions.end(),
                     [](const DecisionAction& a, const DecisionAction& b) { return a.sortOrder < b.sortOrder; });
    d.id = StrictJson::string(j, "id");
    d.userId = StrictJson::string(j, "userId");
    d.condition = StrictJson::string(j, "condition");
    d.action = StrictJson::string(j, "action");
    d.description = StrictJson::string(j, "description");
    d.status = DecisionEnums::statusFromString(StrictJson::optString(j, "status"));
    d.priority = DecisionEnums::priorityFromString(StrictJson::optString(j, "priority"));
    d.origin = DecisionEnums::originFromString(StrictJson::optString(j, "origin"));
    d.triggerCount = StrictJson::optInteger(j, "triggerCount").value_or(0);
    d.lastTriggeredAt = StrictJson::optDateTime(j, "lastTriggeredAt");
    d.deletedAt = StrictJson::optDateTime(j, "deletedAt");
    // Both fallbacks share one reading, so a decision without dates has equal ones.
    const QDateTime now = AppClock::now();
    d.createdAt = StrictJson::optDateTime(j, "createdAt").value_or(now);
    d.updatedAt = StrictJson::optDateTime(j, "updatedAt").value_or(now);
    return d;
}

std::optional<Decision> Decision::fromJson(const ordered_json& j)
{
    try {
        // Catches std::exception and not just ModelParseError, so errors raised by the JSON
        // library also end as no decision. The reason is dropped; call parse to get it.
        return parse(j);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ordered_json Decision::toJson() const
{
    // Unset dates are written as null, so both keys are present in the output.
    auto optIso = [](const std::optional<QDateTime>& dt) {
        return dt ? ordered_json(Json::sstr(StrictJson::isoString(*dt))) : ordered_json(nullptr);
    };
    ordered_json list = ordered_json::array();
    // Written in list order with each sortOrder as stored; nothing is sorted or renumbered here.
    for (const auto& a : actions)
        list.push_back(a.toJson());
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["userId"] = Json::sstr(userId);
    j["condition"] = Json::sstr(condition);
    j["action"] = Json::sstr(action);
    j["description"] = Json::sstr(description);
    j["status"] = Json::sstr(DecisionEnums::statusName(status));
    j["priority"] = Json::sstr(DecisionEnums::priorityName(priority));
    j["triggerCount"] = triggerCount;
    j["lastTriggeredAt"] = optIso(lastTriggeredAt);
    j["createdAt"] = Json::sstr(StrictJson::isoString(createdAt));
    j["updatedAt"] = Json::sstr(StrictJson::isoString(updatedAt));
    j["deletedAt"] = optIso(deletedAt);
    j["actions"] = std::move(list);
    j["origin"] = Json::sstr(DecisionEnums::originName(origin));
    return j;
}

// Replaces only the actions. The new list is not sorted as in parse, and updatedAt keeps its old
// value, so the caller supplies the order it wants.
Decision Decision::copyWith(QList<DecisionAction> newActions) const
{
    Decision d = *this;
    d.actions = std::move(newActions);
    return d;
}

// The limit counts UTF-16 units and excludes the dots: 80 units come back unchanged, 81 become the
// first 80 plus "...", 83 in all.
QString Decision::preview(const QString& text) { return text.size() > 80 ? text.left(80) + QStringLiteral("...") : text; }

QString Decision::statusLabel(DecisionStatus s)
{
    switch (s) {
    case DecisionStatus::ACTIVE: return QStringLiteral("Active");
    case DecisionStatus::PAUSED: return QStringLiteral("Paused");
    case DecisionStatus::COMPLETED: return QStringLiteral("Completed");
    case DecisionStatus::ARCHIVED: return QStringLiteral("Archived");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QString Decision::priorityLabel(DecisionPriority p)
{
    switch (p) {
    case DecisionPriority::LOW: return QStringLiteral("Low");
    case DecisionPriority::MEDIUM: return QStringLiteral("Medium");
    case DecisionPriority::HIGH: return QStringLiteral("High");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    return {};
}

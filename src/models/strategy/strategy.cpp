/*
 * Maps strategy statuses to their wire words, labels and chip tones, and reads a Strategy
 * leniently from JSON. The status functions look a value up in one of three tables and fall back
 * to a default word. Strategy::fromJson builds each field with a small reader that turns a missing
 * value into an empty text, an empty list or none. Related goals, subjects and playbooks are read
 * twice, as plain ids and, when the answer has a "hydrated" object, as id and name pairs.
 */
#include "models/strategy/strategy.h"

#include "models/wire_words.h"
#include "utils/app_clock.h"

#include <cmath>
#include <limits>

namespace {
// Used in both directions, by fromWire and wire, so each status needs its entry here to survive a
// round trip.
constexpr WireWords::Word<StrategyStatus> kStrategyWords[]{
    {StrategyStatus::pending, "PENDING"},   {StrategyStatus::active, "ACTIVE"},       {StrategyStatus::paused, "PAUSED"},
    {StrategyStatus::achieved, "ACHIEVED"}, {StrategyStatus::abandoned, "ABANDONED"}, {StrategyStatus::superseded, "SUPERSEDED"}};
// Pending has no entry: label() gives it the fallback "Draft". A new status left out of this table
// would be shown as "Draft" too.
constexpr WireWords::Word<StrategyStatus> kStrategyLabels[]{{StrategyStatus::active, "Running"},
                                                            {StrategyStatus::paused, "Paused"},
                                                            {StrategyStatus::achieved, "Reached the goal"},
                                                            {StrategyStatus::abandoned, "Stopped"},
                                                            {StrategyStatus::superseded, "Replaced"}};
// Pending is left to the fallback "info" of tone().
constexpr WireWords::Word<StrategyStatus> kStrategyTones[]{{StrategyStatus::active, "success"},
                                                           {StrategyStatus::achieved, "success"},
                                                           {StrategyStatus::paused, "warning"},
                                                           {StrategyStatus::abandoned, "critical"},
                                                           {StrategyStatus::superseded, "neutral"}};
}  // namespace

StrategyStatus StrategyStatuses::fromWire(const std::optional<QString>& text)
{
    // No status becomes an empty text, which matches no word. Only the case is evened out:
    // "paused" is read as paused, while "paused " with a trailing blank becomes pending.
    return WireWords::valueOf(kStrategyWords, text.value_or(QString()).toUpper(), StrategyStatus::pending);
}

QList<StrategyStatus> StrategyStatuses::all()
{
    // Listed by hand, so a new status must be added here as well as to the tables.
    return {StrategyStatus::pending,  StrategyStatus::active,    StrategyStatus::paused,
            StrategyStatus::achieved, StrategyStatus::abandoned, StrategyStatus::superseded};
}

QString StrategyStatuses::wire(StrategyStatus status) { return WireWords::wordOf(kStrategyWords, status, "PENDING"); }

QString StrategyStatuses::label(StrategyStatus status) { return WireWords::wordOf(kStrategyLabels, status, "Draft"); }

QString StrategyStatuses::tone(StrategyStatus status) { return WireWords::wordOf(kStrategyTones, status, "info"); }

namespace {
// Missing gives an empty text, and a value that is no string gives its JSON spelling, so an id
// sent as 42 reads "42".
QString textOf(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? Json::asString(*f).value_or(QString::fromStdString(f->dump())) : QString();
}

// Like textOf, but keeps a missing value apart from an empty text.
std::optional<QString> optTextOf(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    return Json::asString(*f).value_or(QString::fromStdString(f->dump()));
}

QStringList idList(const ordered_json& j, std::string_view key)
{
    QStringList out;
    const auto* f = Json::field(j, key);
    if (!f || !f->is_array())
        return out;
    for (const auto& e : *f) {
        // Null is caught first, since its JSON spelling would otherwise become an id "null". ["a",
        // null, 7, ""] gives "a" and "7"; order and duplicates are kept.
        const QString id = e.is_null() ? QString() : Json::asString(e).value_or(QString::fromStdString(e.dump()));
        if (!id.isEmpty())
            out << id;
    }
    return out;
}

std::optional<qint64> optInteger(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number_integer())
        return f->get<qint64>();
    if (f->is_number_unsigned())
        return f->get<quint64>() > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                               : std::optional<qint64>(qint64(f->get<quint64>()));
    if (f->is_number_float())
        return Json::truncated(f->get<double>());
    // What is left is tried as text: " 45 " gives 45, while "45 min" or true gives none.
    bool ok = false;
    const qint64 v = textOf(j, key).trimmed().toLongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<QDateTime> optInstant(const ordered_json& j, std::string_view key)
{
    const auto t = optTextOf(j, key);
    // An empty text counts as no time and is not handed to the parser.
    if (!t || t->isEmpty())
        return std::nullopt;
    return Json::parseDateTime(*t);
}

std::optional<QList<StrategyReference>> references(const ordered_json& j, std::string_view key)
{
    // None and an empty list are kept apart: {"hydrated": {"goals": []}} gives an empty list for
    // "goals", {"hydrated": {}} gives none.
    const auto* hydrated = Json::field(j, "hydrated");
    if (!hydrated || !hydrated->is_object())
        return std::nullopt;
    const auto* list = Json::field(*hydrated, key);
    if (!list || !list->is_array())
        return std::nullopt;
    QList<StrategyReference> out;
    // Items that are no objects are skipped, so the result can be shorter than the list sent.
    for (const auto& e : *list)
        if (e.is_object())
            out << StrategyReference::fromJson(e);
    return out;
}
}  // namespace

// The values are matched by position, so their order must follow the declaration order of the
// fields: id, then name.
StrategyReference StrategyReference::fromJson(const ordered_json& j) { return {textOf(j, "id"), textOf(j, "name")}; }

Strategy Strategy::fromJson(const ordered_json& j)
{
    Strategy s;
    s.id = textOf(j, "id");
    s.name = textOf(j, "name");
    s.narrative = textOf(j, "narrative");
    s.status = StrategyStatuses::fromWire(optTextOf(j, "status"));
    s.parentStrategyId = optTextOf(j, "parentStrategyId");
    s.goalIds = idList(j, "goalIds");
    s.subjectIds = idList(j, "subjectIds");
    s.playbookIds = idList(j, "playbookIds");
    s.expectedTimeToFirstSignalMin = optInteger(j, "expectedTimeToFirstSignalMin");
    s.expectedTimeToOutcomeMin = optInteger(j, "expectedTimeToOutcomeMin");
    s.reviewCronSchedule = optTextOf(j, "reviewCronSchedule");
    // isDraft() rests on this time and the next, not on status: with proposedAt set and
    // activatedAt missing, the strategy is a draft even if its status reads ACTIVE.
    s.proposedAt = optInstant(j, "proposedAt");
    s.activatedAt = optInstant(j, "activatedAt");
    s.lastReviewedAt = optInstant(j, "lastReviewedAt");
    s.goals = references(j, "goals");
    s.subjects = references(j, "subjects");
    s.playbooks = references(j, "playbooks");
    s.userId = textOf(j, "userId");
    s.aggregationWindowMinutes = optInteger(j, "aggregationWindowMinutes");
    // The one time that is not optional: without a value it becomes the moment of reading, so it
    // then differs from one reading to the next. The other times stay none.
    s.createdAt = optInstant(j, "createdAt").value_or(AppClock::nowUtc());
    s.pausedAt = optInstant(j, "pausedAt");
    s.completedAt = optInstant(j, "completedAt");
    s.abandonedAt = optInstant(j, "abandonedAt");
    s.supersededAt = optInstant(j, "supersededAt");
    return s;
}

/*
 * Reads a routine record into its struct and maps its status to and from the wire words. Text and
 * number fields go through StrictJson, which rejects a wrong type, while dates go through
 * RecordDates, which drops what it cannot read. The sequence models read their ids and dates with
 * the same RecordDates functions.
 */
#include "models/routine/routine.h"

#include "models/strict_json.h"
#include "models/wire_words.h"

namespace {
// One table serves both directions. `unknown` has no row, so each direction needs the fallback it
// passes along.
constexpr WireWords::Word<RoutineStatus> kRoutineWords[]{{RoutineStatus::scheduled, "SCHEDULED"},
                                                         {RoutineStatus::paused, "PAUSED"},
                                                         {RoutineStatus::completed, "COMPLETED"},
                                                         {RoutineStatus::cancelled, "CANCELLED"}};
}  // namespace

namespace RoutineStatusX {
RoutineStatus fromWire(const QString& text) { return WireWords::valueOf(kRoutineWords, text.toUpper(), RoutineStatus::unknown); }

QString toWire(RoutineStatus status) { return WireWords::wordOf(kRoutineWords, status, "SCHEDULED"); }
}  // namespace RoutineStatusX

namespace RecordDates {
std::optional<QDateTime> read(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    const QString text = Json::qstr(f->get_ref<const std::string&>());
    if (text.isEmpty())
        return std::nullopt;
    return Json::parseDateTime(text);
}

QString id(const ordered_json& j)
{
    const auto* f = Json::field(j, "id");
    if (!f)
        return {};
    if (f->is_string() || f->is_number())
        return Json::asString(*f).value_or(QString());
    // Reached by a boolean, an array or an object. The call has to throw, since no return follows
    // it.
    StrictJson::typeError("id", "a string or a number", *f);
}
}  // namespace RecordDates

Routine Routine::fromJson(const ordered_json& j)
{
    Routine r;
    r.id = RecordDates::id(j);
    const QString name = StrictJson::string(j, "name");
    // Trimming only serves the test: "  " becomes "Untitled check-in", but " Weekly " keeps its
    // spaces.
    r.name = name.trimmed().isEmpty() ? QStringLiteral("Untitled check-in") : name;
    r.status = RoutineStatusX::fromWire(StrictJson::string(j, "status"));
    r.description = StrictJson::optString(j, "description");
    r.cronExpression = StrictJson::optString(j, "cronExpression");
    r.intervalMinutes = StrictJson::optTruncated(j, "intervalMinutes");
    // An unreadable time leaves the field empty and the routine still loads, unlike a wrong type
    // in the fields around it.
    r.lastFiredAt = RecordDates::read(j, "lastFiredAt");
    r.lastErrorMessage = StrictJson::optString(j, "lastErrorMessage");
    // Kept by the service only, but their types are checked like the rest of the record.
    StrictJson::optString(j, "routineType");
    StrictJson::optString(j, "timezone");
    StrictJson::optTruncated(j, "fireCount");
    return r;
}

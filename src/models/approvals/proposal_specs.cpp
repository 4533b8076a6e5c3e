/*
 * Turns proposal JSON into typed specs and envelopes, and writes the specs back as JSON. Most
 * record kinds have one static field table that drives both reading and writing, so a row added
 * there takes effect in both directions. An envelope reader first checks that "spec" is an object,
 * lets the spec type read it, then picks up the disposition and names that sit beside it.
 * Enumerations travel as texts whose position in a name list is the enumerator's value, so list
 * order and enum order must stay in step. Goals are read more strictly than the other kinds, and
 * the goal card's edits are merged into a copy of the proposed goal.
 */
#include "models/approvals/proposal_specs.h"

#include "models/json_fields.h"
#include "models/strict_json.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using Json::sstr;

namespace {
// The index of `text` in `names`, or none.
std::optional<int> indexIn(const QStringList& names, const QString& text)
{
    // The match is exact and case-sensitive, so callers that accept any case must fold the text
    // first. A missing text comes back as none rather than -1, which lets each caller pick its own
    // fallback with value_or.
    const int i = names.indexOf(text);
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

using JsonFields::stringOnly;

// A date-time read as ProposalWire::optDate reads it, written with milliseconds when set.
template <typename R>
JsonFields::Field<R> dateRow(const char* key, std::optional<QDateTime> R::*member)
{
    return JsonFields::field(key, member, &ProposalWire::optDate,
                             [](ordered_json& j, const char* k, const std::optional<QDateTime>& v) {
                                 // An unset date writes no key at all, not a null.
                                 if (v)
                                     j[k] = sstr(ProposalWire::isoWithMs(*v));
                             });
}

// A validity day: read keeping the text's offset so its date is the day the text names, written
// back as the same instant in UTC.
template <typename R>
JsonFields::Field<R> dayRow(const char* key, std::optional<QDateTime> R::*member)
{
    return JsonFields::field(
        key, member,
        [](const ordered_json& j, std::string_view k) -> std::optional<QDateTime> {
            const auto* f = Json::field(j, k);
            if (!f || !f->is_string())
                return std::nullopt;
            // The offset has to survive reading: converting to UTC here could move the date, as
            // midnight on 7 March at +02:00 is 22:00 on 6 March in UTC.
            return Json::parseNamedDay(Json::qstr(f->get_ref<const std::string&>()));
        },
        [](ordered_json& j, const char* k, const std::optional<QDateTime>& v) {
            // A value with a fixed offset must become UTC before isoWithMs, which would otherwise
            // turn it into local time and write it without a zone mark. For example
            // 2026-03-07T00:00 at +02:00 is written as 2026-03-06T22:00:00.000Z. Values of any
            // other time spec go to isoWithMs unchanged.
            if (v)
                j[k] = sstr(ProposalWire::isoWithMs(v->timeSpec() == Qt::OffsetFromUTC ? v->toUTC() : *v));
        });
}

// An optional enumeration written, when set, as `toWire(value)`.
template <typename R, typename E, typename Read, typename ToWire>
JsonFields::Field<R> optChoice(const char* key, std::optional<E> R::*member, Read read, ToWire toWire)
{
    // The lambda captures by copy because the tables are static: toWire must still exist long
    // after this call has returned.
    return JsonFields::field(key, member, read, [=](ordered_json& j, const char* k, const std::optional<E>& v) {
        if (v)
            j[k] = sstr(toWire(*v));
    });
}

// A list of sub-records: the elements `parse` accepts (it gives none to skip one), written back
// with each element's toJson, an empty list included.
template <typename R, typename T, typename Parse>
JsonFields::Field<R> records(const char* key, QList<T> R::*member, Parse parse)
{
    return JsonFields::field(
        key, member,
        [=](const ordered_json& j, std::string_view k) {
            QList<T> out;
            // Refused elements are dropped without failing the record, so the result can be
            // shorter than the JSON list; the order of those kept is the payload's.
            for (const auto& e : Json::list(j, k))
                if (auto r = parse(e))
                    out << *r;
            return out;
        },
        [](ordered_json& j, const char* k, const QList<T>& list) {
            // Starting from an explicit array makes an empty list come out as []; a
            // default-constructed JSON value would be null.
            ordered_json a = ordered_json::array();
            for (const auto& e : list)
                a.push_back(e.toJson());
            j[k] = std::move(a);
        });
}

// True only for a JSON true: a number or a text does not count.
bool booleanOnly(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    // The type test has to come before get<bool>(), which throws on a value that is not a boolean.
    return f && f->is_boolean() && f->get<bool>();
}

// A whole number from a JSON number, truncated toward zero; other types give none.
std::optional<qint64> truncatedNumber(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_number())
        return std::nullopt;
    if (f->is_number_float()) {
        const double d = f->get<double>();
        // The range test comes before the cast, since converting a double that does not fit into
        // qint64 is undefined. NaN, the infinities and magnitudes above 9.0e15 give none.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
            return std::nullopt;
        // Truncation goes toward zero on both sides: 2.9 gives 2 and -2.9 gives -2.
        return qint64(std::trunc(d));
    }
    return Json::asInt(*f);
}

// An envelope: its "spec" field read by the proposal kind's own type, its "disposition" by `disposition`,
// then what else it carries by `rest`; none when that field is not an object.
template <typename Envelope, typename Disposition, typename Rest>
std::optional<Envelope> envelopeOf(const ordered_json& j, Disposition disposition, Rest rest)
{
    // Serves the kinds whose spec reader returns a plain spec. Goals have a reader of their own
    // because theirs can fail, and the project, follow-up and check-in kinds go through
    // IndexedProposalPayload.
    const auto* spec = Json::field(j, "spec");
    if (!spec || !spec->is_object())
        return std::nullopt;
    Envelope e;
    e.spec = decltype(e.spec)::fromJson(*spec);
    e.disposition = disposition(ProposalWire::optText(j, "disposition"));
    // Runs last, on an envelope whose spec and disposition are already filled in. The callers'
    // lambdas take the remaining fields from the envelope's JSON, not from the spec.
    rest(e);
    return e;
}

// "update" in any case updates; anything else creates.
template <typename Disposition>
Disposition updateOrCreate(const std::optional<QString>& text)
{
    // A missing disposition becomes an empty text and so also creates. Both enumerators are looked
    // up by name, so any Disposition used here needs an update and a create.
    return text.value_or(QString()).toLower() == QLatin1String("update") ? Disposition::update : Disposition::create;
}
}  // namespace

// ---------------------------------------------------------------- helpers

QString ProposalWire::isoWithMs(const QDateTime& dt)
{
    // Only a UTC value gets the "Z". Anything else is converted to local time and written without
    // a zone mark, so the text alone no longer tells the instant. 09:05 UTC on 7 March 2026 gives
    // "2026-03-07T09:05:00.000Z".
    const bool utc = dt.timeSpec() == Qt::UTC;
    const QDateTime v = utc ? dt : dt.toLocalTime();
    return v.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString());
}

std::optional<QDateTime> ProposalWire::optDate(const ordered_json& j, std::string_view key)
{
    // Only a JSON text is parsed; a number, such as a timestamp, counts as no date.
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::parseDateTime(Json::qstr(f->get_ref<const std::string&>()));
}

std::optional<QString> ProposalWire::optText(const ordered_json& j, std::string_view key) { return stringOnly(j, key); }

QStringList ProposalWire::textList(const ordered_json& j, std::string_view key) { return Json::stringList(j, key); }

ordered_json ProposalWire::toArray(const QStringList& list) { return JsonFields::wireValue(list); }

QStringList ProposalWire::ambiguityQuestions(const ordered_json& j)
{
    // An entry counts only when both its "field" and its "question" are texts, although the field
    // name is then dropped. An entry with a question but no field therefore yields nothing.
    QStringList out;
    for (const auto& a : Json::list(j, "ambiguities")) {
        const auto field = optText(a, "field");
        const auto question = optText(a, "question");
        if (field && question)
            out << *question;
    }
    return out;
}

// ---------------------------------------------------------------- goals

GoalMetricDirection GoalEnums::directionFromWire(const std::optional<QString>& text)
{
    // Both the underscore and the hyphen spelling are accepted in any case, while wire() writes
    // only the underscore one. A missing or unknown text means higher is better.
    const QString t = text.value_or(QString()).toLower();
    return t == QLatin1String("lower_is_better") || t == QLatin1String("lower-is-better") ? GoalMetricDirection::lowerIsBetter
                                                                                          : GoalMetricDirection::higherIsBetter;
}
GoalTargetKind GoalEnums::targetKindFromWire(const std::optional<QString>& text)
{
    return text.value_or(QString()).toLower() == QLatin1String("qualitative") ? GoalTargetKind::qualitative
                                                                              : GoalTargetKind::numeric;
}
GoalHorizonKind GoalEnums::horizonKindFromWire(const std::optional<QString>& text)
{
    // Case is folded and both spellings of the anchor horizon are taken; a missing or unknown text
    // falls through to ongoing, so this never reports a bad value.
    const QString t = text.value_or(QString()).toLower();
    if (t == QLatin1String("window"))
        return GoalHorizonKind::window;
    if (t == QLatin1String("lifespan_of_anchor") || t == QLatin1String("lifespan-of-anchor"))
        return GoalHorizonKind::lifespanOfAnchor;
    return GoalHorizonKind::ongoing;
}
QString GoalEnums::wire(GoalMetricDirection v)
{
    return v == GoalMetricDirection::lowerIsBetter ? QStringLiteral("lower_is_better") : QStringLiteral("higher_is_better");
}
QString GoalEnums::wire(GoalTargetKind v)
{
    return v == GoalTargetKind::qualitative ? QStringLiteral("qualitative") : QStringLiteral("numeric");
}
QString GoalEnums::wire(GoalHorizonKind v)
{
    switch (v) {
    case GoalHorizonKind::window: return QStringLiteral("window");
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("lifespan_of_anchor");
    // Ongoing leaves the switch for the shared return below, which also answers for a value
    // outside the enumerators.
    case GoalHorizonKind::ongoing: break;
    }
    return QStringLiteral("ongoing");
}

QStringList GoalEnums::touchesFrom(const ordered_json& j, std::string_view key)
{
    // The list itself goes through the strict reader, but its elements do not: one that
    // Json::asString cannot give as a text is skipped and the rest are kept.
    QStringList out;
    if (const auto* t = StrictJson::optList(j, key))
        for (const auto& e : *t)
            if (auto text = Json::asString(e))
                out << *text;
    return out;
}

namespace {
// The free texts read leniently; every other field strictly (a wrong type fails the whole goal).
const JsonFields::Table<GoalSpec>& goalFields()
{
    using namespace JsonFields;
    using S = GoalSpec;
    // Built once, on the first call, and shared by GoalSpec::fromJson and toJson. The reader named
    // in a row decides how strict that field is: a StrictJson reader can fail the whole goal,
    // while dateRow treats a value that is not a text as no date.
    static const Table<S> table{
        text("name", &S::name),
        text("anchorSubjectId", &S::anchorSubjectId),
        always("touches", &S::touches, &GoalEnums::touchesFrom),
        whenSet("parentGoalId", &S::parentGoalId, &StrictJson::optString),
        text("metricName", &S::metricName),
        whenNonEmpty("metricUnit", &S::metricUnit, &StrictJson::optString),
        choice("metricDirection", &S::metricDirection, &StrictJson::optString, &GoalEnums::directionFromWire,
               [](GoalMetricDirection v) { return GoalEnums::wire(v); }),
        choice("targetKind", &S::targetKind, &StrictJson::optString, &GoalEnums::targetKindFromWire,
               [](GoalTargetKind v) { return GoalEnums::wire(v); }),
        whenSet("targetValue", &S::targetValue, &StrictJson::optNumber),
        whenNonEmpty("targetDescription", &S::targetDescription, &StrictJson::optString),
        choice("horizonKind", &S::horizonKind, &StrictJson::optString, &GoalEnums::horizonKindFromWire,
               [](GoalHorizonKind v) { return GoalEnums::wire(v); }),
        dateRow("horizonStart", &S::horizonStart),
        dateRow("horizonEnd", &S::horizonEnd),
        whenSet("derivationRaw", &S::derivationRaw, &StrictJson::optString),
        field(
            "derivation", &S::derivation,
            [](const ordered_json& j, std::string_view k) -> std::optional<ordered_json> {
                // Only an object is taken; a text, a list or a number reads as unset instead of
                // failing the goal.
                if (const auto* d = Json::field(j, k); d && d->is_object())
                    return *d;
                return std::nullopt;
            },
            [](ordered_json& j, const char* k, const std::optional<ordered_json>& v) {
                // Unlike the whenSet rows, this key is written even when there is no value, as {}.
                // After one round trip an unset derivation is therefore set, to an empty object.
                j[k] = v.value_or(ordered_json::object());
            }),
        whenSet("updatesGoalId", &S::updatesGoalId, &StrictJson::optString),
    };
    return table;
}
}  // namespace

std::optional<GoalSpec> GoalSpec::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<GoalSpec>(j, [&] { return JsonFields::read(goalFields(), j); });
}

ordered_json GoalSpec::toJson() const { return JsonFields::write(goalFields(), *this); }

std::optional<GoalProposalEnvelope> GoalProposalEnvelope::fromJson(const ordered_json& j)
{
    // Two shapes are accepted: the spec wrapped under "spec", with the existing goal's name beside
    // it, or the bare spec as the whole object.
    if (const auto* spec = Json::field(j, "spec"); spec && spec->is_object()) {
        auto parsed = GoalSpec::fromJson(*spec);
        // A wrapped spec that cannot be read ends the attempt here; the outer object is not then
        // tried as a bare spec.
        if (!parsed)
            return std::nullopt;
        return GoalProposalEnvelope{*parsed, ProposalWire::optText(j, "existingGoalName")};
    }
    // The bare shape is recognised by both keys being present, whatever their values, so some
    // other object is not taken for a goal. It has no envelope around it and so carries no
    // existing goal name.
    if (j.is_object() && j.contains("name") && j.contains("anchorSubjectId"))
        if (auto parsed = GoalSpec::fromJson(j))
            return GoalProposalEnvelope{*parsed, std::nullopt};
    return std::nullopt;
}

GoalSpec GoalSpec::copyWith(const Changes& c) const
{
    // Starts from a full copy, so every field without a change keeps its value, including those
    // that Changes has no say in here, such as touches or derivation.
    GoalSpec s = *this;
    if (c.name)
        s.name = *c.name;
    if (c.metricName)
        s.metricName = *c.metricName;
    // The optional itself is assigned, and only when it is set. A change can thus replace the
    // unit, the target value or the target description, but not clear them.
    if (c.metricUnit)
        s.metricUnit = c.metricUnit;
    if (c.metricDirection)
        s.metricDirection = *c.metricDirection;
    if (c.targetKind)
        s.targetKind = *c.targetKind;
    if (c.targetValue)
        s.targetValue = c.targetValue;
    if (c.targetDescription)
        s.targetDescription = c.targetDescription;
    if (c.horizonKind)
        s.horizonKind = *c.horizonKind;
    return s;
}

GoalProposalAmbiguity GoalProposalAmbiguity::fromJson(const ordered_json& j)
{
    // The suggestion is checked but not kept. A missing, null or text suggestion passes, and any
    // other type is reported as a type error like the other strict fields.
    if (const auto* s = Json::field(j, "suggestion"); s && !s->is_null() && !s->is_string())
        StrictJson::typeError("suggestion", "a text", *s);
    return GoalProposalAmbiguity{Json::string(j, "question")};
}

std::optional<GoalProposal> GoalProposal::fromJson(const ordered_json& j)
{
    return StrictJson::objectOrNone<GoalProposal>(j, [&]() -> std::optional<GoalProposal> {
        GoalProposal p;
        // A missing "proposal", or one that is not an object, leaves the default spec in place and
        // reading goes on. An object that fails to parse as a goal makes the whole result none.
        if (const auto* spec = Json::field(j, "proposal"); spec && spec->is_object()) {
            auto parsed = GoalSpec::fromJson(*spec);
            if (!parsed)
                return std::nullopt;
            p.proposal = *parsed;
        }
        // Missing or null counts as an empty list, a value that is not a list is a type error, and
        // elements that are not objects are skipped. With [{"question":"When?"}, 3] one object
        // remains.
        auto objectsOf = [](const ordered_json& holder, const char* key) {
            QList<ordered_json> out;
            const auto* list = Json::field(holder, key);
            if (!list || list->is_null())
                return out;
            if (!list->is_array())
                StrictJson::typeError(key, "a list", *list);
            for (const auto& e : *list)
                if (e.is_object())
                    out << e;
            return out;
        };
        for (const auto& a : objectsOf(j, "ambiguities"))
            p.ambiguities << GoalProposalAmbiguity::fromJson(a);
        // Stays an empty object when the prerequisites are missing or null, so the two lists
        // looked up in it below simply come out empty and need no separate case.
        ordered_json prerequisites = ordered_json::object();
        if (const auto* pre = Json::field(j, "prerequisites"); pre && !pre->is_null()) {
            if (!pre->is_object())
                StrictJson::typeError("prerequisites", "an object", *pre);
            prerequisites = *pre;
        }
        for (const auto& s : objectsOf(prerequisites, "subjects_to_create"))
            p.subjectsToCreate << SubjectToCreate{Json::string(s, "kind"), Json::string(s, "name")};
        for (const auto& a : objectsOf(prerequisites, "source_adapters_to_discover"))
            p.sourceAdaptersToDiscover << SourceAdapterToDiscover{Json::string(a, "intent"),
                                                                  StrictJson::optString(a, "stream_id")};
        p.reasoning = StrictJson::optString(j, "reasoning");
        p.treeId = StrictJson::optString(j, "tree_id");
        return p;
    });
}

GoalSpec GoalCardCompose::withPicks(const GoalSpec& spec, const std::function<QString(const char*)>& field)
{
    // The three readers return a value for whatever text they get, so all three picks are set and
    // overwrite the spec. The field function must therefore answer for each key with the current
    // choice: an empty "horizonKind" would turn a window into an ongoing goal.
    GoalSpec::Changes picks;
    picks.metricDirection = GoalEnums::directionFromWire(field("metricDirection"));
    picks.targetKind = GoalEnums::targetKindFromWire(field("targetKind"));
    picks.horizonKind = GoalEnums::horizonKindFromWire(field("horizonKind"));
    return spec.copyWith(picks);
}

GoalSpec GoalCardCompose::compose(const GoalSpec& spec, const std::function<QString(const char*)>& field)
{
    auto text = [&](const char* key) { return field(key).trimmed(); };
    // A blank text becomes no change, so clearing one of these fields on the card keeps the
    // proposed value. With "  EUR " typed, the unit becomes "EUR"; with only spaces it stays as
    // proposed.
    auto nonEmpty = [&](const char* key) -> std::optional<QString> {
        const QString t = text(key);
        return t.isEmpty() ? std::nullopt : std::optional(t);
    };
    GoalSpec::Changes changes;
    changes.metricName = nonEmpty("metricName");
    changes.metricUnit = nonEmpty("metricUnit");
    changes.targetDescription = nonEmpty("targetDescription");
    bool ok = false;
    // A plain decimal: grouped text such as "1,000" does not parse and keeps the proposed value.
    const double value = text("targetValue").toDouble(&ok);
    // The parser also accepts words such as "nan" and "inf", which JSON numbers cannot express, so
    // a value must be finite to replace the proposed one.
    if (ok && std::isfinite(value))
        changes.targetValue = value;
    // Picks and typed texts touch different fields, so the order between these two copies does not
    // matter. The name and the dates are then set directly on the result, and the spec passed in
    // stays as it was.
    GoalSpec out = withPicks(spec, field).copyWith(changes);
    // The name is always the field's text, even an empty one.
    out.name = text("name");
    // A typed date moves the day and keeps the proposed time of day and zone (midnight UTC for a
    // window the proposal left open at that end).
    const auto withDate = [&](const char* key, std::optional<QDateTime>& at) {
        // An empty or unreadable date leaves this end of the window alone, which means that
        // emptying the field does not remove a proposed date.
        const std::optional<QDate> day = readDate(text(key));
        if (!day)
            return;
        // With 7 March 14:30 UTC proposed and "2026-03-09" typed, the result is 9 March 14:30 UTC.
        // With nothing proposed it is 9 March 00:00 UTC.
        QDateTime moved = at.value_or(QDateTime(*day, QTime(0, 0), Qt::UTC));
        moved.setDate(*day);
        at = moved;
    };
    withDate("horizonStart", out.horizonStart);
    withDate("horizonEnd", out.horizonEnd);
    return out;
}

QString GoalCardCompose::dateFieldText(const std::optional<QDateTime>& date)
{
    // Shows the day in the date's own zone, the same day that compose() replaces with setDate, so
    // a field left untouched puts back the day it came from. The form is the first one readDate()
    // tries.
    return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

std::optional<QDate> GoalCardCompose::readDate(const QString& text)
{
    // Trims the ends and also collapses runs of inner whitespace, so "7  Mar   2026" fits the
    // single-space formats below.
    const QString t = text.simplified();
    if (t.isEmpty())
        return std::nullopt;
    // The field's own form, and the form the card's summary prints (English month names,
    // whatever the system's language).
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The first format that gives a valid date wins: "2026-03-07", "7 Mar 2026" and "7 March 2026"
    // all read as the same day. A form such as "07/03/2026" matches none of them and gives no
    // date, as does an impossible day such as 31 February.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("d MMM yyyy"), QStringLiteral("d MMMM yyyy")}) {
        const QDate d = english.toDate(t, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- mandates

const QStringList& MandateEnums::actionTypeNames()
{
    // The position of a name is cast to MandateActionType and back, so this order must match the
    // enumerators. Inserting a name in one place only would shift the meaning of those after it.
    static const QStringList n{"EMPTY_ACTION", "NOTIFY", "ALERT", "DRAFT", "EXECUTE", "ESCALATE"};
    return n;
}
const QStringList& MandateEnums::priorityNames()
{
    static const QStringList n{"LOW", "MEDIUM", "HIGH", "URGENT"};
    return n;
}
MandateActionType MandateEnums::actionTypeFromString(const std::optional<QString>& text)
{
    // Any case is accepted: "draft" is folded to "DRAFT", found at index 3 and cast. A missing or
    // unknown text gives NOTIFY.
    return MandateActionType(
        indexIn(actionTypeNames(), text.value_or(QString()).toUpper()).value_or(int(MandateActionType::NOTIFY)));
}
MandateSpecPriority MandateEnums::priorityFromString(const std::optional<QString>& text)
{
    // Works like the action type, with MEDIUM for a missing or unknown text, so reading a priority
    // does not fail.
    return MandateSpecPriority(
        indexIn(priorityNames(), text.value_or(QString()).toUpper()).value_or(int(MandateSpecPriority::MEDIUM)));
}
MandateProposalDisposition MandateEnums::dispositionFromWire(const std::optional<QString>& text)
{
    // Mandates have a third outcome, extend, and so cannot use updateOrCreate. Anything that is
    // neither "update" nor "extend" creates.
    const QString t = text.value_or(QString()).toLower();
    if (t == QLatin1String("update"))
        return MandateProposalDisposition::update;
    if (t == QLatin1String("extend"))
        return MandateProposalDisposition::extend;
    return MandateProposalDisposition::create;
}
// value() returns an empty text for an index outside the list, where at() or operator[] would
// require a valid one.
QString MandateEnums::name(MandateActionType v) { return actionTypeNames().value(int(v)); }
QString MandateEnums::name(MandateSpecPriority v) { return priorityNames().value(int(v)); }

namespace {
const JsonFields::Table<MandateSpec>& mandateFields()
{
    using namespace JsonFields;
    using S = MandateSpec;
    // requiresApproval goes through booleanOnly: a missing key, the text "true" or the number 1
    // all read as false. The texts of actionType and priority are resolved on reading, so an
    // unknown one is written back as its fallback name and not as it arrived.
    static const Table<S> table{
        text("name", &S::name),
        text("condition", &S::condition),
        text("action", &S::action),
        whenSet("description", &S::description, &stringOnly),
        textList("boundTo", &S::boundTo),
        choice("actionType", &S::actionType, &stringOnly, &MandateEnums::actionTypeFromString,
               [](MandateActionType v) { return MandateEnums::name(v); }),
        choice("priority", &S::priority, &stringOnly, &MandateEnums::priorityFromString,
               [](MandateSpecPriority v) { return MandateEnums::name(v); }),
        always("requiresApproval", &S::requiresApproval, &booleanOnly),
        textList("anchorSubjectIds", &S::anchorSubjectIds),
        whenSet("updatesMandateId", &S::updatesMandateId, &stringOnly),
        whenSet("extendsMandateId", &S::extendsMandateId, &stringOnly),
        textList("boundToAddenda", &S::boundToAddenda),
    };
    return table;
}
}  // namespace

MandateSpec MandateSpec::fromJson(const ordered_json& j) { return JsonFields::read(mandateFields(), j); }
ordered_json MandateSpec::toJson() const { return JsonFields::write(mandateFields(), *this); }

std::optional<MandateProposalEnvelope> MandateProposalEnvelope::fromJson(const ordered_json& j)
{
    // The mandate names sit beside the spec in the envelope. boundToAddenda is read from the
    // envelope here and separately from the spec by its own table; the two lists are not merged or
    // compared.
    return envelopeOf<MandateProposalEnvelope>(j, &MandateEnums::dispositionFromWire, [&](MandateProposalEnvelope& e) {
        e.existingMandateName = ProposalWire::optText(j, "existingMandateName");
        e.extendsMandateName = ProposalWire::optText(j, "extendsMandateName");
        e.boundToAddenda = ProposalWire::textList(j, "boundToAddenda");
    });
}

// ---------------------------------------------------------------- playbook rules

const QStringList& PlaybookEnums::scopeWires()
{
    // Kept in the order of PlaybookScope, as the index is cast both ways. The texts are camel case
    // and so must be matched as they stand.
    static const QStringList w{"business",    "permanent",     "temporary",  "brandVoice",
                               "preferences", "relationships", "operations", "custom"};
    return w;
}
PlaybookScope PlaybookEnums::scopeFromWire(const std::optional<QString>& text)
{
    // No case folding here, unlike the mandate names: lower-casing would keep "brandVoice" from
    // ever matching. A missing or unknown scope falls back to index 0, which is written as
    // "business".
    return PlaybookScope(indexIn(scopeWires(), text.value_or(QString())).value_or(0));
}
QString PlaybookEnums::wire(PlaybookScope v) { return scopeWires().value(int(v)); }
PlaybookProposalDisposition PlaybookEnums::dispositionFromWire(const std::optional<QString>& text)
{
    // Comparing the optional directly is enough: an unset one equals no text and so falls through
    // to create. The match is exact, including case.
    if (text == QLatin1String("merge-into-existing"))
        return PlaybookProposalDisposition::mergeIntoExisting;
    if (text == QLatin1String("conflicts-with-existing"))
        return PlaybookProposalDisposition::conflictsWithExisting;
    return PlaybookProposalDisposition::create;
}
namespace {
const QStringList& resolutionWires()
{
    static const QStringList w{"keep-new", "keep-old", "keep-both"};
    return w;
}
}  // namespace
QString PlaybookEnums::wire(PlaybookConflictResolution v) { return resolutionWires().value(int(v)); }
std::optional<PlaybookConflictResolution> PlaybookEnums::resolutionFromWire(const QString& text)
{
    // There is no fallback, so the caller can tell an unknown text from a real choice. "keep-old"
    // gives index 1, and "Keep-Old" gives none.
    if (auto i = indexIn(resolutionWires(), text))
        return PlaybookConflictResolution(*i);
    return std::nullopt;
}

namespace {
const JsonFields::Table<PlaybookValidity>& validityFields()
{
    static const JsonFields::Table<PlaybookValidity> table{dayRow("from", &PlaybookValidity::from),
                                                           dayRow("until", &PlaybookValidity::until)};
    return table;
}

const JsonFields::Table<PlaybookSpec>& playbookFields()
{
    using namespace JsonFields;
    using S = PlaybookSpec;
    // The scope is read with Json::optString, the other texts that may be unset with stringOnly.
    // As elsewhere, an unrecognised scope text is not kept: it is written back as the fallback.
    static const Table<S> table{
        text("content", &S::content),
        choice("scope", &S::scope, &Json::optString, &PlaybookEnums::scopeFromWire,
               [](PlaybookScope v) { return PlaybookEnums::wire(v); }),
        whenNonEmpty("subjectId", &S::subjectId, &stringOnly),
        field(
            "validity", &S::validity,
            [](const ordered_json& j, std::string_view k) -> std::optional<PlaybookValidity> {
                // An empty object still counts as a validity, one that is set but has neither end,
                // whereas a missing key or a value that is not an object leaves the validity
                // unset.
                if (const auto* v = Json::field(j, k); v && v->is_object())
                    return PlaybookValidity::fromJson(*v);
                return std::nullopt;
            },
            [](ordered_json& j, const char* k, const std::optional<PlaybookValidity>& v) {
                if (v)
                    j[k] = v->toJson();
            }),
        whenNonEmpty("customTag", &S::customTag, &stringOnly),
        whenNonEmpty("updatesNoteId", &S::updatesNoteId, &stringOnly),
        whenNonEmpty("mergesIntoNoteId", &S::mergesIntoNoteId, &stringOnly),
    };
    return table;
}

const JsonFields::Table<PlaybookConflict>& conflictFields()
{
    using JsonFields::text;
    using S = PlaybookConflict;
    static const JsonFields::Table<S> table{text("noteId", &S::noteId), text("content", &S::content), text("reason", &S::reason)};
    return table;
}
}  // namespace

PlaybookValidity PlaybookValidity::fromJson(const ordered_json& j) { return JsonFields::read(validityFields(), j); }
ordered_json PlaybookValidity::toJson() const { return JsonFields::write(validityFields(), *this); }
PlaybookSpec PlaybookSpec::fromJson(const ordered_json& j) { return JsonFields::read(playbookFields(), j); }
ordered_json PlaybookSpec::toJson() const { return JsonFields::write(playbookFields(), *this); }
PlaybookConflict PlaybookConflict::fromJson(const ordered_json& j) { return JsonFields::read(conflictFields(), j); }
ordered_json PlaybookConflict::toJson() const { return JsonFields::write(conflictFields(), *this); }

std::optional<PlaybookProposalEnvelope> PlaybookProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<PlaybookProposalEnvelope>(j, &PlaybookEnums::dispositionFromWire, [&](PlaybookProposalEnvelope& e) {
        e.existingNoteContent = ProposalWire::optText(j, "existingNoteContent");
        // Conflicts are collected whatever the disposition says, so a rule marked as create can
        // still carry some. Elements that are not objects are skipped.
        for (const auto& c : Json::list(j, "conflictsWith"))
            if (c.is_object())
                e.conflictsWith << PlaybookConflict::fromJson(c);
    });
}

// ---------------------------------------------------------------- projects

std::optional<ProjectProposalMemberLink> ProjectProposalMemberLink::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    // Kind, id and name are all needed to identify a member, so a link lacking one is refused and
    // records() leaves it out of the project's list. Only the role may be missing.
    const auto kind = Json::optString(j, "memberKind");
    const auto id = Json::optString(j, "memberId");
    const auto name = Json::optString(j, "memberName");
    if (!kind || !id || !name)
        return std::nullopt;
    return ProjectProposalMemberLink{*kind, *id, *name, Json::optString(j, "role")};
}

namespace {
// Only written: reading checks that the three member keys are all there first.
const JsonFields::Table<ProjectProposalMemberLink>& memberLinkFields()
{
    using namespace JsonFields;
    using S = ProjectProposalMemberLink;
    static const Table<S> table{text("memberKind", &S::memberKind), text("memberId", &S::memberId),
                                text("memberName", &S::memberName), whenSet("role", &S::role, &Json::optString)};
    return table;
}

const JsonFields::Table<ProjectProposalSpec>& projectFields()
{
    using namespace JsonFields;
    using S = ProjectProposalSpec;
    // The target date stays a text: it is neither parsed nor checked here, so whoever uses it must
    // be ready for any wording. Unusable member links shorten the list without failing the spec.
    static const Table<S> table{
        text("name", &S::name),
        whenSet("brief", &S::brief, &Json::optString),
        whenSet("targetDate", &S::targetDate, &Json::optString),
        records("initialMemberLinks", &S::initialMemberLinks, &ProjectProposalMemberLink::fromJson),
    };
    return table;
}

// A spec of the kinds that must at least carry a name (as a text or a number).
template <typename Spec>
std::optional<Spec> namedSpec(const JsonFields::Table<Spec>& table, const ordered_json& j)
{
    // The check has to be here because JsonFields::read returns a Spec and has no way to refuse
    // one. Projects, follow-up plans and check-ins all pass through it.
    if (!Json::optString(j, "name"))
        return std::nullopt;
    return JsonFields::read(table, j);
}
}  // namespace

ordered_json ProjectProposalMemberLink::toJson() const { return JsonFields::write(memberLinkFields(), *this); }
std::optional<ProjectProposalSpec> ProjectProposalSpec::fromJson(const ordered_json& j) { return namedSpec(projectFields(), j); }
ordered_json ProjectProposalSpec::toJson() const { return JsonFields::write(projectFields(), *this); }

ProjectProposalSpec ProjectProposalSpec::copyWith(const QString& newName) const
{
    // The new name is taken as given, without trimming, and an empty one replaces the old name
    // too.
    ProjectProposalSpec s = *this;
    s.name = newName;
    return s;
}

template <typename Spec>
std::optional<IndexedProposalPayload<Spec>> IndexedProposalPayload<Spec>::fromJson(const ordered_json& j)
{
    // "proposalIndexId" is only tested for being there; its value is not kept in the payload.
    // Without it, or without an object under "spec", there is no result.
    const auto* spec = Json::field(j, "spec");
    if (!spec || !spec->is_object() || !Json::field(j, "proposalIndexId"))
        return std::nullopt;
    // Spec::fromJson must return an optional here, unlike the spec readers used by envelopeOf. A
    // spec refused for lack of a name refuses the whole payload.
    auto parsed = Spec::fromJson(*spec);
    if (!parsed)
        return std::nullopt;
    return IndexedProposalPayload{*parsed, ProposalWire::ambiguityQuestions(j), Json::optString(j, "reasoning")};
}
// The template's body is in this source file, so other files can only link against the kinds
// instantiated here. A further spec kind needs its own line.
template struct IndexedProposalPayload<ProjectProposalSpec>;
template struct IndexedProposalPayload<SequenceProposalSpecV1>;
template struct IndexedProposalPayload<RoutineProposalSpecV1>;

// ---------------------------------------------------------------- follow-up plans

namespace {
const JsonFields::Table<SequenceProposalStepV1>& stepFields()
{
    using namespace JsonFields;
    using S = SequenceProposalStepV1;
    // Days, hours and minutes are separate fields, and no total is worked out from them here.
    // "order" is plain data as well: the steps keep the payload's sequence and are not sorted by
    // it.
    static const Table<S> table{
        always("order", &S::order, &lenientInteger),
        always("offsetDays", &S::offsetDays, &lenientInteger),
        always("offsetHours", &S::offsetHours, &lenientInteger),
        always("offsetMinutes", &S::offsetMinutes, &lenientInteger),
        text("channel", &S::channel),
        text("brief", &S::brief),
        text("cadenceLabel", &S::cadenceLabel),
    };
    return table;
}

const JsonFields::Table<SequenceProposalSpecV1>& sequenceFields()
{
    using namespace JsonFields;
    using S = SequenceProposalSpecV1;
    static const Table<S> table{
        text("name", &S::name),
        whenSet("description", &S::description, &Json::optString),
        records("steps", &S::steps,
                [](const ordered_json& e) {
                    // The step reader returns a plain step for whatever it is given, so the object
                    // test is made here to let records() skip stray values. Without it a bare
                    // number in the list would become a step.
                    return e.is_object() ? std::optional(SequenceProposalStepV1::fromJson(e)) : std::nullopt;
                }),
        always("stopOnReply", &S::stopOnReply, &lenientFlag),
        whenSet("maxSteps", &S::maxSteps, &Json::optInt),
        textList("enrollContactIds", &S::enrollContactIds),
    };
    return table;
}
}  // namespace

SequenceProposalStepV1 SequenceProposalStepV1::fromJson(const ordered_json& j) { return JsonFields::read(stepFields(), j); }
ordered_json SequenceProposalStepV1::toJson() const { return JsonFields::write(stepFields(), *this); }
std::optional<SequenceProposalSpecV1> SequenceProposalSpecV1::fromJson(const ordered_json& j)
{
    return namedSpec(sequenceFields(), j);
}
ordered_json SequenceProposalSpecV1::toJson() const { return JsonFields::write(sequenceFields(), *this); }

SequenceProposalSpecV1 SequenceProposalSpecV1::copyWith(const QString& newName) const
{
    SequenceProposalSpecV1 s = *this;
    s.name = newName;
    return s;
}

// ---------------------------------------------------------------- check-ins

namespace {
const JsonFields::Table<RoutineProposalSpecV1>& routineFields()
{
    using JsonFields::text;
    using S = RoutineProposalSpecV1;
    static const JsonFields::Table<S> table{text("name", &S::name),         text("intent", &S::intent),
                                            text("action", &S::action),     text("clockCron", &S::clockCron),
                                            text("timezone", &S::timezone), text("cadenceLabel", &S::cadenceLabel)};
    return table;
}
}  // namespace

std::optional<RoutineProposalSpecV1> RoutineProposalSpecV1::fromJson(const ordered_json& j)
{
    // A check-in needs its action and its schedule besides the name that namedSpec asks for. The
    // intent, time zone and cadence label are not required, and the schedule text is not checked
    // for being a valid cron expression.
    if (!Json::optString(j, "action") || !Json::optString(j, "clockCron"))
        return std::nullopt;
    return namedSpec(routineFields(), j);
}
ordered_json RoutineProposalSpecV1::toJson() const { return JsonFields::write(routineFields(), *this); }

RoutineProposalSpecV1 RoutineProposalSpecV1::copyWith(const QString& newAction, const QString& newName) const
{
    // The action comes first and the name second. Both are texts, so the compiler would not notice
    // them swapped. The schedule and time zone are carried over unchanged.
    RoutineProposalSpecV1 s = *this;
    s.action = newAction;
    s.name = newName;
    return s;
}

// ---------------------------------------------------------------- watched subjects

const QStringList& SubjectEnums::categoryNames()
{
    // This is the enumerators' order, used for casting in both directions. It is not the order in
    // which the categories are offered; see pickerOrder().
    static const QStringList n{"PERSON",       "ORGANIZATION", "PHENOMENON", "EVENT",    "REGION", "TOPIC",
                               "MEDIA_OUTLET", "SELF",         "COHORT",     "WORKFLOW", "OTHER"};
    return n;
}
SubjectSpecCategory SubjectEnums::categoryFromString(const std::optional<QString>& text)
{
    // "media_outlet" is folded to upper case, found at index 6 and cast. The text must be the wire
    // name: the label "Organisation" differs from "ORGANIZATION" by a letter and would give OTHER.
    return SubjectSpecCategory(
        indexIn(categoryNames(), text.value_or(QString()).toUpper()).value_or(int(SubjectSpecCategory::OTHER)));
}
QString SubjectEnums::name(SubjectSpecCategory v) { return categoryNames().value(int(v)); }
QString SubjectEnums::label(SubjectSpecCategory v)
{
    // These are display words only and are not read back. The switch is by enumerator, so unlike
    // name() it does not depend on the list order.
    switch (v) {
    case SubjectSpecCategory::PERSON: return QStringLiteral("Person");
    case SubjectSpecCategory::ORGANIZATION: return QStringLiteral("Organisation");
    case SubjectSpecCategory::PHENOMENON: return QStringLiteral("Ongoing situation");
    case SubjectSpecCategory::EVENT: return QStringLiteral("Event");
    case SubjectSpecCategory::REGION: return QStringLiteral("Place / region");
    case SubjectSpecCategory::TOPIC: return QStringLiteral("Topic");
    case SubjectSpecCategory::MEDIA_OUTLET: return QStringLiteral("Publication");
    case SubjectSpecCategory::SELF: return QStringLiteral("You / your org");
    case SubjectSpecCategory::WORKFLOW: return QStringLiteral("Workflow");
    case SubjectSpecCategory::COHORT: return QStringLiteral("Cohort");
    case SubjectSpecCategory::OTHER: break;
    }
    return QStringLiteral("Other");
}
const QList<SubjectSpecCategory>& SubjectEnums::pickerOrder()
{
    using C = SubjectSpecCategory;
    // Differs from the enumerators' order in one place, workflow before cohort. A row picked from
    // this list must therefore be looked up here and not cast to a category. A new category has to
    // be added here by hand to be offered.
    static const QList<C> order{C::PERSON,       C::ORGANIZATION, C::PHENOMENON, C::EVENT,  C::REGION, C::TOPIC,
                                C::MEDIA_OUTLET, C::SELF,         C::WORKFLOW,   C::COHORT, C::OTHER};
    return order;
}
SubjectProposalDisposition SubjectEnums::dispositionFromWire(const std::optional<QString>& text)
{
    // The spelling without the hyphen is accepted too, which covers "matchExisting" once it is
    // lower-cased. Anything else creates.
    const QString t = text.value_or(QString()).toLower();
    return t == QLatin1String("match-existing") || t == QLatin1String("matchexisting") ? SubjectProposalDisposition::matchExisting
                                                                                       : SubjectProposalDisposition::create;
}

namespace {
const JsonFields::Table<SubjectSpec>& subjectFields()
{
    using namespace JsonFields;
    using S = SubjectSpec;
    // Metadata that is not an object, such as a default-constructed null, is written as {}, so a
    // reader of the output finds an object there. The category is written under its wire name, not
    // its label.
    static const Table<S> table{
        text("name", &S::name),
        textList("aliases", &S::aliases),
        choice("category", &S::category, &stringOnly, &SubjectEnums::categoryFromString,
               [](SubjectSpecCategory v) { return SubjectEnums::name(v); }),
        field(
            "metadata", &S::metadata, [](const ordered_json& j, std::string_view k) { return Json::object(j, k); },
            [](ordered_json& j, const char* k, const ordered_json& v) { j[k] = v.is_object() ? v : ordered_json::object(); }),
        whenSet("canonicalId", &S::canonicalId, &stringOnly),
        whenSet("matchesExistingSubjectId", &S::matchesExistingSubjectId, &stringOnly),
    };
    return table;
}
}  // namespace

SubjectSpec SubjectSpec::fromJson(const ordered_json& j) { return JsonFields::read(subjectFields(), j); }
ordered_json SubjectSpec::toJson() const { return JsonFields::write(subjectFields(), *this); }

std::optional<SubjectProposalEnvelope> SubjectProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<SubjectProposalEnvelope>(j, &SubjectEnums::dispositionFromWire, [&](SubjectProposalEnvelope& e) {
        e.matchesExistingSubjectName = ProposalWire::optText(j, "matchesExistingSubjectName");
    });
}

// ---------------------------------------------------------------- dashboard widgets

namespace {
const QStringList& widgetSizeWires()
{
    static const QStringList w{"small", "medium", "large"};
    return w;
}
}  // namespace
std::optional<WidgetSize> WidgetEnums::sizeFromWire(const std::optional<QString>& text)
{
    // Unlike most enumerations here, an unknown or missing size stays none instead of taking a
    // default, and optChoice then leaves the key out when writing.
    if (auto i = indexIn(widgetSizeWires(), text.value_or(QString()).toLower()))
        return WidgetSize(*i);
    return std::nullopt;
}
QString WidgetEnums::wire(WidgetSize v) { return widgetSizeWires().value(int(v)); }
WidgetProposalDisposition WidgetEnums::dispositionFromWire(const std::optional<QString>& text)
{
    return updateOrCreate<WidgetProposalDisposition>(text);
}

namespace {
const JsonFields::Table<WidgetSpec>& widgetFields()
{
    using namespace JsonFields;
    using S = WidgetSpec;
    static const Table<S> table{
        always("shapeId", &S::shapeId,
               [](const ordered_json& j, std::string_view k) {
                   // A blank or missing shape is the generic one.
                   const auto shape = stringOnly(j, k);
                   // Trimming is only for the blank test: a shape that has text is kept exactly as
                   // it came, surrounding spaces included. Since the row is always written, a
                   // missing shape comes back out as the default id.
                   return shape && !shape->trimmed().isEmpty() ? *shape : QString::fromLatin1(S::defaultShapeId);
               }),
        text("subjectId", &S::subjectId),
        text("synthesisFocus", &S::synthesisFocus),
        text("actionPolicy", &S::actionPolicy),
        optChoice(
            "size", &S::size,
            [](const ordered_json& j, std::string_view k) { return WidgetEnums::sizeFromWire(stringOnly(j, k)); },
            [](WidgetSize v) { return WidgetEnums::wire(v); }),
        whenSet("order", &S::order, &truncatedNumber),
        whenSet("updatesWidgetId", &S::updatesWidgetId, &stringOnly),
    };
    return table;
}
}  // namespace

WidgetSpec WidgetSpec::fromJson(const ordered_json& j) { return JsonFields::read(widgetFields(), j); }
ordered_json WidgetSpec::toJson() const { return JsonFields::write(widgetFields(), *this); }

std::optional<WidgetProposalEnvelope> WidgetProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<WidgetProposalEnvelope>(j, &WidgetEnums::dispositionFromWire, [&](WidgetProposalEnvelope& e) {
        e.existingWidgetName = ProposalWire::optText(j, "existingWidgetName");
        e.headline = ProposalWire::optText(j, "headline");
    });
}

// ---------------------------------------------------------------- input streams

namespace {
const QStringList& providerWires()
{
    // Three sequences must agree position by position: these wire names, the labels in
    // InputStreamEnums::label and the enumerators of InputStreamProvider. A provider added to one
    // has to go to the same place in the others.
    static const QStringList w{"twitter", "youtube",     "linkedin", "reddit",     "instagram",  "facebook",       "meta_ads",
                               "news",    "rtsp_camera", "email",    "connection", "manual_csv", "webhook_generic"};
    return w;
}
const QStringList& streamKindWires()
{
    static const QStringList w{"WEBHOOK", "POLL", "CLOCK", "PUSH", "MANUAL"};
    return w;
}
}  // namespace

InputStreamProvider InputStreamEnums::providerFromWire(const std::optional<QString>& text)
{
    // The match is exact, so "twitter" is found while "Twitter" falls back to webhookGeneric, as a
    // missing or unknown provider does.
    return InputStreamProvider(
        indexIn(providerWires(), text.value_or(QString())).value_or(int(InputStreamProvider::webhookGeneric)));
}
QString InputStreamEnums::wire(InputStreamProvider v) { return providerWires().value(int(v)); }
QString InputStreamEnums::label(InputStreamProvider v)
{
    static const QStringList labels{"Twitter",          "YouTube",    "LinkedIn", "Reddit",      "Instagram",
                                    "Facebook",         "Meta Ads",   "News",     "RTSP camera", "Email",
                                    "Connected source", "CSV upload", "Webhook"};
    // The default text covers a value outside the list and is the same word as the label of the
    // fallback provider.
    return labels.value(int(v), QStringLiteral("Webhook"));
}
InputStreamKind InputStreamEnums::kindFromWire(const std::optional<QString>& text)
{
    // Kinds are matched in any case, unlike providers: "clock" becomes "CLOCK" and gives index 2.
    // Anything unknown is taken as a polled stream.
    return InputStreamKind(indexIn(streamKindWires(), text.value_or(QString()).toUpper()).value_or(int(InputStreamKind::POLL)));
}
QString InputStreamEnums::wire(InputStreamKind v) { return streamKindWires().value(int(v)); }
InputStreamWebhookMode InputStreamEnums::webhookModeFromWire(const QString& text)
{
    return text.toUpper() == QLatin1String("REALTIME") ? InputStreamWebhookMode::realtime : InputStreamWebhookMode::aggregated;
}
QString InputStreamEnums::wire(InputStreamWebhookMode v)
{
    return v == InputStreamWebhookMode::realtime ? QStringLiteral("REALTIME") : QStringLiteral("AGGREGATED");
}
InputStreamProposalDisposition InputStreamEnums::dispositionFromWire(const std::optional<QString>& text)
{
    return updateOrCreate<InputStreamProposalDisposition>(text);
}

namespace {
const JsonFields::Table<InputStreamSpec>& inputStreamFields()
{
    using namespace JsonFields;
    using S = InputStreamSpec;
    // The cadence and the aggregation window are read by truncatedNumber: 90.7 becomes 90, and a
    // text such as "90" gives none. No lower bound is applied, so zero and negative numbers come
    // through.
    static const Table<S> table{
        text("name", &S::name),
        choice("provider", &S::provider, &stringOnly, &InputStreamEnums::providerFromWire,
               [](InputStreamProvider v) { return InputStreamEnums::wire(v); }),
        text("source", &S::source),
        choice("kind", &S::kind, &stringOnly, &InputStreamEnums::kindFromWire,
               [](InputStreamKind v) { return InputStreamEnums::wire(v); }),
        whenSet("cadenceMinutes", &S::cadenceMinutes, &truncatedNumber),
        // Any present value names a mode: one that is not "realtime" aggregates.
        optChoice(
            "webhookMode", &S::webhookMode,
            [](const ordered_json& j, std::string_view k) -> std::optional<InputStreamWebhookMode> {
                // Presence and value are told apart: without the key the mode stays unset, while a
                // value such as 5 or "batch" gives aggregated. "realtime" in any case gives
                // realtime.
                if (const auto* mode = Json::field(j, k))
                    return InputStreamEnums::webhookModeFromWire(Json::asString(*mode).value_or(QString()));
                return std::nullopt;
            },
            [](InputStreamWebhookMode v) { return InputStreamEnums::wire(v); }),
        whenSet("aggregationWindowMinutes", &S::aggregationWindowMinutes, &truncatedNumber),
        whenSet("subjectId", &S::subjectId, &stringOnly),
        textList("tags", &S::tags),
        whenSet("updatesStreamId", &S::updatesStreamId, &stringOnly),
    };
    return table;
}
}  // namespace

InputStreamSpec InputStreamSpec::fromJson(const ordered_json& j) { return JsonFields::read(inputStreamFields(), j); }
ordered_json InputStreamSpec::toJson() const { return JsonFields::write(inputStreamFields(), *this); }

std::optional<InputStreamProposalEnvelope> InputStreamProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<InputStreamProposalEnvelope>(
        j, &InputStreamEnums::dispositionFromWire,
        [&](InputStreamProposalEnvelope& e) { e.existingStreamName = ProposalWire::optText(j, "existingStreamName"); });
}

// ---------------------------------------------------------------- prerequisites

QList<SourceAdapterCandidate> sourceAdapterCandidates(const ordered_json& payload)
{
    // The payload's order is kept because the choice of the preselected candidate settles equal
    // confidences in favour of the earlier one.
    QList<SourceAdapterCandidate> out;
    for (const auto& c : Json::list(payload, "candidates")) {
        if (!c.is_object())
            continue;
        const auto* confidence = Json::field(c, "confidence");
        // The last member records whether the payload really held a numeric confidence, which the
        // value from Json::real cannot tell by itself.
        SourceAdapterCandidate candidate{Json::string(c, "id"), Json::string(c, "label"), Json::real(c, "confidence"),
                                         confidence && confidence->is_number()};
        // A candidate without a label has nothing to show and is dropped. One with an empty id is
        // kept, so code that uses the id has to check it.
        if (!candidate.label.isEmpty())
            out << candidate;
    }
    return out;
}

/*
 * Maps each payload kind of an approval message to the functions that draw its card, summarise its
 * edits and compose the event that answers it. Rendering parses the message's payload, returns the
 * card body and leaves the parsed state in controller.kindState. Confirming and summarising read
 * that state, so a render of the same message has to come first. Edits are texts keyed by field
 * name and lie over the view's "fields". List kinds and prerequisite kinds each have one generic
 * registration, to which the per-kind functions hand their texts, view and compose steps.
 */
#include "models/approvals/payload_kind_registry.h"

#include "models/approvals/proposal_labels.h"
#include "utils/app_clock.h"

#include "models/approvals/proposal_specs.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using Json::sstr;

// ---------------------------------------------------------------- registry

PayloadKindRegistry& PayloadKindRegistry::instance()
{
    // Created on the first call, so it is ready whenever a registration needs it, whatever the
    // order of static initialisation.
    static PayloadKindRegistry registry;
    return registry;
}

namespace {
// Needs only the message, so a proposal can be cancelled even when its payload gave no card.
ChatResumeEventPtr defaultCancelEvent(const Message& m, const HitlPayloadController&)
{
    return std::make_shared<CancelProposalEventV1>(Approvals::proposalIdOf(m));
}
ChatResumeEventPtr composePrerequisiteCancelEvent(const Message& m, const HitlPayloadController&)
{
    return std::make_shared<CancelPrerequisiteEventV1>(Approvals::proposalIdOf(m));
}
}  // namespace

void PayloadKindRegistry::registerKind(ChatPayloadKind kind, PayloadKindEntry::Render renderBody,
                                       PayloadKindEntry::Compose confirmEvent, PayloadKindEntry::Cancel cancelEvent,
                                       PayloadKindEntry::Summarise summaries)
{
    // Registering a kind again replaces its functions but keeps its place in _order, which holds
    // each kind once.
    if (!_entries.count(kind))
        _order << kind;
    // An empty cancel function is replaced by the proposal cancel here, so a stored entry has a
    // cancel to call. Summaries have no such default and may stay empty.
    _entries[kind] = PayloadKindEntry{std::move(renderBody), std::move(confirmEvent),
                                      cancelEvent ? std::move(cancelEvent) : PayloadKindEntry::Cancel(defaultCancelEvent),
                                      std::move(summaries)};
}

const PayloadKindEntry* PayloadKindRegistry::lookup(ChatPayloadKind kind) const
{
    // An unregistered kind gives null, which the caller has to test. Otherwise the pointer refers
    // to the stored entry itself, and registering the same kind again overwrites that entry in
    // place.
    auto it = _entries.find(kind);
    return it == _entries.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- shared rules

QString Approvals::proposalIdOf(const Message& m)
{
    // The interrupt id names the proposal when there is one. A missing or empty one falls back to
    // the message's own id, and the confirm and cancel events both use this rule, so they name the
    // same proposal.
    if (m.interruptId && !m.interruptId->isEmpty())
        return *m.interruptId;
    return m.id;
}

bool Approvals::isSettledInterrupt(const Message& m)
{
    // Without a status the interrupt counts as open. With one, only the exact text "PENDING" keeps
    // it open: "pending" in lower case or a number counts as settled.
    const auto* status = Json::field(m.meta(), "interruptStatus");
    if (!status)
        return false;
    return !(status->is_string() && status->get_ref<const std::string&>() == "PENDING");
}

QString Approvals::fieldValue(const ordered_json& entry, const ProposalEdits& edits, const QString& field)
{
    // An edit wins as soon as it exists, even when it is empty, so a field the user cleared stays
    // cleared instead of falling back to the proposed value.
    if (auto it = edits.constFind(field); it != edits.cend())
        return *it;
    return Json::string(Json::object(entry, "fields"), sstr(field));
}

QString Approvals::shortestDecimal(double v)
{
    // Huge values would become long digit strings in fixed notation, and infinities and NaN have
    // no decimals to search. They get 17 significant digits, enough to identify a double.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        return QString::number(v, 'g', 17);
    // The fewest decimals that read back as the same double, never in exponent form.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        // For 0.25, zero decimals and one decimal read back as other values, so two decimals give
        // "0.25". 5000 already matches with none and stays "5000".
        const QString candidate = QString::number(v, 'f', decimals);
        if (candidate.toDouble() == v)
            return candidate;
    }
    return QString::number(v, 'f', 17);
}

QString Approvals::decimalText(double v)
{
    QString text = shortestDecimal(v);
    // Marks a whole value as a real number: 5 becomes "5.0", while 2.5 stays as it is. The range
    // test repeats the one in shortestDecimal, since a suffix after "inf" or an exponent would be
    // wrong.
    if (std::isfinite(v) && std::fabs(v) < 1e15 && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

Approvals::InterruptCard Approvals::interruptCardFor(const Message& m)
{
    const auto* type = Json::field(m.meta(), "type");
    // Either mark makes the message an interrupt: its own type or the "type" in its metadata.
    const bool metaInterrupt = type && type->is_string() && type->get_ref<const std::string&>() == "interrupt";
    if (m.messageType != QLatin1String("interrupt") && !metaInterrupt)
        return InterruptCard::none;
    // Tested before the kind, so an answered proposal shows the resolved bar and not a card that
    // could be answered again.
    if (isSettledInterrupt(m))
        return InterruptCard::resolvedBar;
    // A missing kind and an unknown one are handled alike: the message becomes a multi-item card
    // when it carries such items, and a plain one otherwise.
    const auto kind = ChatPayloadKinds::fromWire(ProposalWire::optText(m.meta(), "payloadKind"));
    if (!kind)
        return m.multiItemHitlItems().isEmpty() ? InterruptCard::plain : InterruptCard::multiItem;
    switch (*kind) {
    case ChatPayloadKind::questionCardV1: return InterruptCard::question;
    case ChatPayloadKind::strategyDraftV1:
    case ChatPayloadKind::strategyDraftV2: return InterruptCard::strategyDraft;
    // Kinds without a case of their own, including ones added later, land here, so a kind that
    // needs another card must get its case above.
    default: return InterruptCard::typed;
    }
}

// ---------------------------------------------------------------- list kinds

namespace {
using Field = std::function<QString(const char*)>;

// What a render leaves for confirm and summaries. The two lists run in parallel: index i is the
// same card in both, and the edits passed to confirm use that index too.
template <typename Envelope>
struct ListKindState : HitlKindState {
    QList<Envelope> entries;
    QList<ordered_json> views;
};

// A kind whose payload is one entry or a list of them, each read by Envelope::fromJson (an entry it
// refuses gives no card).
template <typename Envelope>
struct ListKind {
    // These three texts are copied into each body the kind renders. The fallback goes along even
    // when entries were read.
    QString cardType;
    QString heading;
    QString fallback;
    // {"spec", extras..., "fields"} of one entry.
    std::function<ordered_json(const Envelope&)> view;
    // The JSON item sent for one card, from its entry and its current field values.
    std::function<ordered_json(const Envelope&, const Field&)> compose;
    // The card's summary lines from its entry and its current field values; none: they stay as
    // the view gave them.
    std::function<ordered_json(const Envelope&, const Field&)> summarise = {};
};

template <typename Envelope>
void registerListKind(ChatPayloadKind kind, ListKind<Envelope> def)
{
    // The render, confirm and summary functions outlive this call inside the registry, so they
    // share one definition by pointer instead of each copying it.
    auto shared = std::make_shared<ListKind<Envelope>>(std::move(def));
    auto render = [shared](const Message& m, HitlPayloadController& controller) {
        ProposalBody body{shared->cardType, shared->heading, shared->fallback, false, {}};
        auto state = std::make_shared<ListKindState<Envelope>>();
        const auto* payload = Json::field(m.meta(), "payload");
        // Entry and view are appended together, which keeps the indexes aligned. For a list of a
        // good entry, a refused one and another good one, the cards are 0 and 1 and the refused
        // entry leaves no gap.
        auto take = [&](const ordered_json& e) {
            if (!e.is_object())
                return;
            if (auto parsed = Envelope::fromJson(e)) {
                state->entries << *parsed;
                state->views << shared->view(*parsed);
            }
        };
        if (payload && payload->is_array())
            for (const auto& e : *payload)
                take(e);
        else if (payload && payload->is_object())
            take(*payload);
        // Dropping the state matters as much as returning an empty body: otherwise confirm would
        // still find the entries of an earlier render and send those.
        if (state->entries.isEmpty()) {
            controller.kindState.reset();
            return body;
        }
        body.entries = state->views;
        controller.kindState = state;
        return body;
    };
    auto confirm = [shared](const Message& m, const HitlPayloadController& controller, const QList<ProposalEdits>& edits) {
        // The cast gives null both when there is no state and when the state belongs to another
        // envelope type. In either case the confirmation goes out with the proposal id alone and
        // no items.
        const auto* state = dynamic_cast<const ListKindState<Envelope>*>(controller.kindState.get());
        if (!state)
            return ChatResumeEventPtr(std::make_shared<ConfirmProposalEventV1>(Approvals::proposalIdOf(m)));
        ordered_json items = ordered_json::array();
        for (int i = 0; i < state->entries.size(); ++i) {
            // value() gives an empty set of edits when the list is shorter than the cards, so an
            // untouched card sends its proposed values.
            const ProposalEdits cardEdits = edits.value(i);
            const ordered_json& view = state->views.at(i);
            // Captures the loop's locals by reference, so it is valid only during the compose call
            // below and must not be stored.
            Field field = [&](const char* key) { return Approvals::fieldValue(view, cardEdits, QString::fromLatin1(key)); };
            items.push_back(shared->compose(state->entries.at(i), field));
        }
        return ChatResumeEventPtr(std::make_shared<ConfirmProposalEventV1>(Approvals::proposalIdOf(m), items));
    };
    // Stays an empty function when the kind defines no summaries, so whoever calls it from the
    // entry has to test it first.
    PayloadKindEntry::Summarise summaries;
    if (shared->summarise)
        summaries = [shared](const HitlPayloadController& controller, int entry, const ProposalEdits& edits) {
            const auto* state = dynamic_cast<const ListKindState<Envelope>*>(controller.kindState.get());
            // A summary may be asked for with no matching state or with an index outside the
            // cards. Both give an empty object, which changes no line.
            if (!state || entry < 0 || entry >= state->entries.size())
                return ordered_json::object();
            const ordered_json& view = state->views.at(entry);
            Field field = [&](const char* key) { return Approvals::fieldValue(view, edits, QString::fromLatin1(key)); };
            return shared->summarise(state->entries.at(entry), field);
        };
    // The empty braces select the default proposal cancel in registerKind.
    PayloadKindRegistry::instance().registerKind(kind, render, confirm, {}, summaries);
}

// An absent value leaves the key out altogether, so the view can tell "not given" from an empty
// text.
void putOptional(ordered_json& j, const char* key, const std::optional<QString>& v)
{
    if (v)
        j[key] = sstr(*v);
}

// Extras are written after the spec and before the fields. An extra named "spec" would therefore
// replace the spec, and one named "fields" would itself be replaced.
ordered_json withView(ordered_json spec, ordered_json fields, ordered_json extras = ordered_json::object())
{
    ordered_json v = ordered_json::object();
    v["spec"] = std::move(spec);
    for (auto it = extras.begin(); it != extras.end(); ++it)
        v[it.key()] = it.value();
    v["fields"] = std::move(fields);
    return v;
}

ordered_json questionsJson(const QStringList& questions) { return ProposalWire::toArray(questions); }

QString trimmed(const Field& f, const char* key) { return f(key).trimmed(); }

// ---- display texts the goal card shows in read mode

QString monthDate(const QDateTime& dt)
{
    // Fixed English names keep the date independent of the system's language, as in "5 Mar 2024".
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = dt.date();
    // An invalid date has month 0. The clamp turns it into 1, so the index stays inside the table
    // instead of becoming -1.
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLatin1String(months[std::clamp(d.month(), 1, 12) - 1])).arg(d.year());
}

QString groupedNumber(double v)
{
    // Fractions keep their decimals, so 2.5 gives "2.5". NaN fails the comparison with its own
    // floor, and infinities exceed the limit, so neither reaches the conversion to qint64 below.
    if (v != std::floor(v) || std::fabs(v) > 9.0e15)
        return Approvals::decimalText(v);
    // The locale is fixed so that grouping does not vary with the system: 1234567 gives
    // "1,234,567".
    QLocale c(QLocale::English, QLocale::UnitedStates);
    return c.toString(qint64(v));
}

QString horizonSummary(const GoalSpec& s)
{
    // Only a window has dates to show. The other two kinds return their fixed text and ignore any
    // start or end the spec carries.
    switch (s.horizonKind) {
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("For this anchor's lifespan");
    case GoalHorizonKind::ongoing: return QStringLiteral("Ongoing");
    case GoalHorizonKind::window: break;
    }
    // With neither end known the line stays empty. With just one, the other is shown as "?".
    if (!s.horizonStart && !s.horizonEnd)
        return {};
    QString start = QStringLiteral("?");
    if (s.horizonStart) {
        const QDateTime today(AppClock::today(), QTime(0, 0));
        // Whole days from local midnight today, cut toward zero. A start at 10:00 today is 36000
        // seconds away and gives 0, so it reads "Today"; 48 hours after midnight gives 2 and shows
        // the date. A start a few days back, down to -7, also reads "Today".
        const qint64 days = today.secsTo(s.horizonStart->toLocalTime()) / 86400;
        start = days >= -7 && days <= 0 ? QStringLiteral("Today") : monthDate(*s.horizonStart);
    }
    return start + QStringLiteral("  →  ") + (s.horizonEnd ? monthDate(*s.horizonEnd) : QStringLiteral("?"));
}

QString targetSummary(const GoalSpec& s)
{
    // A qualitative target is its description, even when the spec also holds a number.
    if (s.targetKind == GoalTargetKind::qualitative)
        return s.targetDescription.value_or(QString()).trimmed();
    if (!s.targetValue)
        return {};
    const QString unit = s.metricUnit.value_or(QString()).trimmed();
    // A value of 5000 with the unit "followers" reads "5,000 followers"; without a unit the number
    // stands alone.
    return groupedNumber(*s.targetValue) + (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
}

QString metricSummary(const GoalSpec& s)
{
    const QString name = s.metricName.trimmed();
    const QString unit = s.metricUnit.value_or(QString()).trimmed();
    // The direction alone says nothing, so without a name and a unit the whole summary is empty.
    // When only the name is missing, the unit takes its place on the first line.
    if (name.isEmpty() && unit.isEmpty())
        return {};
    return (name.isEmpty() ? unit : name) + QStringLiteral("\n") +
           (s.metricDirection == GoalMetricDirection::lowerIsBetter ? QStringLiteral("Lower is better")
                                                                    : QStringLiteral("Higher is better"));
}

void registerGoalKind()
{
    registerListKind<GoalProposalEnvelope>(
        ChatPayloadKind::goalProposalV1,
        {QStringLiteral("GoalProposalCard"), QStringLiteral("Here's what I drafted for you"),
         QStringLiteral("I drafted a goal but couldn't load its details here. Please try again."),
         [](const GoalProposalEnvelope& e) {
             const GoalSpec& s = e.spec;
             // Each field is a text, whatever its type in the spec, because edits are texts as
             // well. Absent values become "", and the compose step reads the same keys back.
             ordered_json fields{{"name", sstr(s.name)},
                                 {"metricName", sstr(s.metricName)},
                                 {"metricUnit", sstr(s.metricUnit.value_or(QString()))},
                                 {"metricDirection", sstr(GoalEnums::wire(s.metricDirection))},
                                 {"targetKind", sstr(GoalEnums::wire(s.targetKind))},
                                 // As typed: 5000, not 5000.0.
                                 {"targetValue", s.targetValue ? sstr(Approvals::shortestDecimal(*s.targetValue)) : ""},
                                 {"targetDescription", sstr(s.targetDescription.value_or(QString()))},
                                 {"horizonKind", sstr(GoalEnums::wire(s.horizonKind))},
                                 {"horizonStart", sstr(GoalCardCompose::dateFieldText(s.horizonStart))},
                                 {"horizonEnd", sstr(GoalCardCompose::dateFieldText(s.horizonEnd))}};
             ordered_json extras = ordered_json::object();
             putOptional(extras, "existingGoalName", e.existingGoalName);
             // Computed here from the spec as proposed, for the card before any edit. The summary
             // function below works out the same three keys again from the edited values.
             extras["metricSummary"] = sstr(metricSummary(s));
             extras["targetSummary"] = sstr(targetSummary(s));
             extras["horizonSummary"] = sstr(horizonSummary(s));
             return withView(s.toJson(), fields, extras);
         },
         [](const GoalProposalEnvelope& e, const Field& f) { return GoalCardCompose::compose(e.spec, f).toJson(); },
         // The closed view reads what Approve would send: the picks and the typed texts alike.
         [](const GoalProposalEnvelope& e, const Field& f) {
             // Goes through the same compose step as the confirmation, so the lines on the card
             // cannot drift from the goal that is sent.
             const GoalSpec s = GoalCardCompose::compose(e.spec, f);
             ordered_json out = ordered_json::object();
             out["metricSummary"] = sstr(metricSummary(s));
             out["targetSummary"] = sstr(targetSummary(s));
             out["horizonSummary"] = sstr(horizonSummary(s));
             return out;
         }});
}

void registerMandateKind()
{
    registerListKind<MandateProposalEnvelope>(
        ChatPayloadKind::mandateProposalV1,
        {QStringLiteral("MandateProposalCard"), QStringLiteral("Here's the rule I drafted"),
         QStringLiteral("I drafted a rule but couldn't load its details here. Please try again."),
         [](const MandateProposalEnvelope& e) {
             const MandateSpec& s = e.spec;
             // The approval flag travels as the text "true" or "false", like the other fields. On
             // the way back only exactly "true" switches it on.
             ordered_json fields{{"name", sstr(s.name)},
                                 {"condition", sstr(s.condition)},
                                 {"action", sstr(s.action)},
                                 {"actionType", sstr(MandateEnums::name(s.actionType))},
                                 {"priority", sstr(MandateEnums::name(s.priority))},
                                 {"requiresApproval", s.requiresApproval ? "true" : "false"}};
             // Indexed by the number of the enum member, so the order here must follow the enum's
             // declaration, and a new member needs its word in this table.
             static const char* dispositions[] = {"create", "update", "extend"};
             ordered_json extras{{"disposition", dispositions[int(e.disposition)]},
                                 {"boundToAddenda", ProposalWire::toArray(e.boundToAddenda)}};
             putOptional(extras, "existingMandateName", e.existingMandateName);
             putOptional(extras, "extendsMandateName", e.extendsMandateName);
             // One label per key and in the same order as the keys, so the card can show readable
             // names while the spec keeps the raw keys.
             ordered_json where = ordered_json::array(), added = ordered_json::array();
             for (const auto& key : s.boundTo)
                 where.push_back(sstr(ProposalLabels::humanReadableBoundTo(key)));
             for (const auto& key : e.boundToAddenda)
                 added.push_back(sstr(ProposalLabels::humanReadableBoundTo(key)));
             extras["boundToLabels"] = where;
             extras["addendaLabels"] = added;
             extras["extendText"] = sstr(ProposalLabels::extendBadgeText(e.extendsMandateName, e.boundToAddenda));
             return withView(s.toJson(), fields, extras);
         },
         [](const MandateProposalEnvelope& e, const Field& f) {
             // Starts from the proposed spec, so whatever the card has no field for, such as
             // boundTo, goes back unchanged.
             MandateSpec s = e.spec;
             s.name = trimmed(f, "name");
             s.condition = trimmed(f, "condition");
             s.action = trimmed(f, "action");
             s.actionType = MandateEnums::actionTypeFromString(f("actionType"));
             s.priority = MandateEnums::priorityFromString(f("priority"));
             s.requiresApproval = f("requiresApproval") == QLatin1String("true");
             return s.toJson();
         }});
}

void registerPlaybookKind()
{
    registerListKind<PlaybookProposalEnvelope>(
        ChatPayloadKind::playbookProposalV1,
        {QStringLiteral("PlaybookProposalCard"), QStringLiteral("Here's the rule I'm capturing"),
         QStringLiteral("I drafted a rule but couldn't load its details here. Please try again."),
         [](const PlaybookProposalEnvelope& e) {
             // The conflict choice starts at "keep-new" for each entry, although it is sent only
             // when the entry conflicts with an existing note.
             ordered_json fields{{"content", sstr(e.spec.content)},
                                 {"scope", sstr(PlaybookEnums::wire(e.spec.scope))},
                                 {"conflictResolution", "keep-new"}};
             // Follows the declaration order of the disposition enum, as its number is the index.
             static const char* dispositions[] = {"create", "merge-into-existing", "conflicts-with-existing"};
             ordered_json conflicts = ordered_json::array();
             for (const auto& c : e.conflictsWith)
                 conflicts.push_back(c.toJson());
             ordered_json extras{{"disposition", dispositions[int(e.disposition)]}, {"conflictsWith", conflicts}};
             putOptional(extras, "existingNoteContent", e.existingNoteContent);
             extras["anchorText"] = sstr(ProposalLabels::anchorText(e.spec.subjectId));
             extras["validityText"] = sstr(ProposalLabels::validityText(e.spec.validity));
             return withView(e.spec.toJson(), fields, extras);
         },
         [](const PlaybookProposalEnvelope& e, const Field& f) {
             PlaybookSpec s = e.spec;
             s.content = trimmed(f, "content");
             s.scope = PlaybookEnums::scopeFromWire(f("scope"));
             // The spec is wrapped under "spec" because the conflict choice travels beside it. The
             // goal and mandate kinds send their spec bare.
             ordered_json item{{"spec", s.toJson()}};
             if (e.disposition == PlaybookProposalDisposition::conflictsWithExisting) {
                 // A choice that is not recognised becomes keepNew, so a conflicting entry is
                 // never sent without a resolution.
                 const auto choice = PlaybookEnums::resolutionFromWire(f("conflictResolution"));
                 item["conflictResolution"] = sstr(PlaybookEnums::wire(choice.value_or(PlaybookConflictResolution::keepNew)));
             }
             return item;
         }});
}

// Works for a payload type that has "ambiguities" and an optional "reasoning"; the project,
// sequence and routine kinds share it. The list is written even when empty, the reasoning only
// when given.
template <typename Payload>
ordered_json indexedExtras(const Payload& p)
{
    ordered_json extras{{"ambiguities", questionsJson(p.ambiguities)}};
    putOptional(extras, "reasoning", p.reasoning);
    return extras;
}

void registerProjectKind()
{
    registerListKind<ProjectProposalPayloadV1>(
        ChatPayloadKind::projectProposalV1,
        {QStringLiteral("ProjectProposalCard"), QStringLiteral("Here's a project I'd set up for you"),
         QStringLiteral("I drafted a project but couldn't load its details here. Please try again."),
         [](const ProjectProposalPayloadV1& p) {
             ordered_json extras = indexedExtras(p);
             // The label is added only when the date is present and parses. Otherwise the key is
             // missing, while the spec still carries the date text as it came.
             if (p.spec.targetDate)
                 if (auto d = Json::parseDateTime(*p.spec.targetDate))
                     extras["targetDateLabel"] = sstr(monthDate(*d));
             // The name is the only field here, and the compose step below replaces just that in
             // the proposed spec.
             return withView(p.spec.toJson(), ordered_json{{"name", sstr(p.spec.name)}}, extras);
         },
         [](const ProjectProposalPayloadV1& p, const Field& f) { return p.spec.copyWith(trimmed(f, "name")).toJson(); }});
}

void registerSequenceKind()
{
    registerListKind<SequenceProposalPayloadV1>(
        ChatPayloadKind::sequenceProposalV1,
        {QStringLiteral("SequenceProposalCard"), QStringLiteral("Here's a follow-up plan I'd set up for you"),
         QStringLiteral("I drafted a follow-up plan but couldn't load its details here. Please try again."),
         [](const SequenceProposalPayloadV1& p) {
             ordered_json extras = indexedExtras(p);
             // Tells the user what happens after a reply, taken from the proposed spec; the card
             // offers no field to change it.
             extras["afterReply"] = p.spec.stopOnReply ? "Stops automatically when they reply."
                                                       : "Keeps going even after they reply.";
             return withView(p.spec.toJson(), ordered_json{{"name", sstr(p.spec.name)}}, extras);
         },
         [](const SequenceProposalPayloadV1& p, const Field& f) { return p.spec.copyWith(trimmed(f, "name")).toJson(); }});
}

void registerRoutineKind()
{
    registerListKind<RoutineProposalPayloadV1>(
        ChatPayloadKind::routineProposalV1,
        {QStringLiteral("RoutineProposalCard"), QStringLiteral("Here's a check-in I'd schedule for you"),
         QStringLiteral("I drafted a check-in but couldn't load its details here. Please try again."),
         [](const RoutineProposalPayloadV1& p) {
             return withView(p.spec.toJson(), ordered_json{{"name", sstr(p.spec.name)}, {"action", sstr(p.spec.action)}},
                             indexedExtras(p));
         },
         [](const RoutineProposalPayloadV1& p, const Field& f) {
             // The action comes first and the name second. Both are texts, so swapping them would
             // compile and exchange the two values.
             return p.spec.copyWith(trimmed(f, "action"), trimmed(f, "name")).toJson();
         }});
}

void registerSubjectKind()
{
    registerListKind<SubjectProposalEnvelope>(
        ChatPayloadKind::subjectProposalV1,
        {QStringLiteral("SubjectProposalCard"), QStringLiteral("Here's the entity I'm setting up to watch"),
         QStringLiteral("I drafted an entity but the payload looks empty — sorry, please try again."),
         [](const SubjectProposalEnvelope& e) {
             // The aliases are edited as a single text joined with ", ", and the compose step
             // splits it at the commas again.
             ordered_json fields{{"name", sstr(e.spec.name)},
                                 {"aliases", sstr(e.spec.aliases.join(QStringLiteral(", ")))},
                                 {"category", sstr(SubjectEnums::name(e.spec.category))}};
             // Any disposition other than matchExisting is shown as "create".
             const bool match = e.disposition == SubjectProposalDisposition::matchExisting;
             ordered_json extras{{"disposition", match ? "match-existing" : "create"}};
             putOptional(extras, "matchesExistingSubjectName", e.matchesExistingSubjectName);
             return withView(e.spec.toJson(), fields, extras);
         },
         [](const SubjectProposalEnvelope& e, const Field& f) {
             SubjectSpec s = e.spec;
             s.name = trimmed(f, "name");
             // The copied spec still holds the proposed aliases. Without clearing them the edited
             // ones would be added behind, and a removed alias would come back.
             s.aliases.clear();
             // Blank pieces are dropped, so "north, , south" gives two aliases and an emptied
             // field gives none.
             for (const QString& piece : f("aliases").split(QLatin1Char(',')))
                 if (const QString alias = piece.trimmed(); !alias.isEmpty())
                     s.aliases << alias;
             s.category = SubjectEnums::categoryFromString(f("category"));
             return s.toJson();
         }});
}

void registerWidgetKind()
{
    registerListKind<WidgetProposalEnvelope>(
        ChatPayloadKind::widgetProposalV1,
        {QStringLiteral("WidgetProposalCard"), QStringLiteral("Here's the widget I drafted"),
         QStringLiteral("I drafted a widget but the payload looks empty — sorry, please try again."),
         [](const WidgetProposalEnvelope& e) {
             // A widget without a size shows an empty text. The compose step reads that as no
             // choice and leaves the spec without one.
             ordered_json fields{{"synthesisFocus", sstr(e.spec.synthesisFocus)},
                                 {"actionPolicy", sstr(e.spec.actionPolicy)},
                                 {"size", e.spec.size ? sstr(WidgetEnums::wire(*e.spec.size)) : ""}};
             ordered_json extras{{"disposition", e.disposition == WidgetProposalDisposition::update ? "update" : "create"}};
             putOptional(extras, "existingWidgetName", e.existingWidgetName);
             putOptional(extras, "headline", e.headline);
             return withView(e.spec.toJson(), fields, extras);
         },
         [](const WidgetProposalEnvelope& e, const Field& f) {
             // The copy keeps what the card cannot edit; the two texts are replaced even when they
             // were cleared, unlike the size.
             WidgetSpec s = e.spec;
             s.synthesisFocus = trimmed(f, "synthesisFocus");
             s.actionPolicy = trimmed(f, "actionPolicy");
             // A size chosen on the card wins; a size cannot be removed.
             if (const auto size = WidgetEnums::sizeFromWire(f("size")))
                 s.size = size;
             return s.toJson();
         }});
}

void registerInputStreamKind()
{
    registerListKind<InputStreamProposalEnvelope>(
        ChatPayloadKind::inputStreamProposalV1,
        {QStringLiteral("InputStreamProposalCard"), QStringLiteral("Here's the stream I drafted"),
         QStringLiteral("I drafted a stream but the payload looks empty — sorry, please try again."),
         [](const InputStreamProposalEnvelope& e) {
             // The cadence is edited as text, with "" when the spec names none.
             ordered_json fields{{"name", sstr(e.spec.name)},
                                 {"source", sstr(e.spec.source)},
                                 {"cadence", e.spec.cadenceMinutes ? sstr(QString::number(*e.spec.cadenceMinutes)) : ""}};
             // The two kind flags are real truth values, not texts, because they only steer the
             // view and never come back as edits.
             ordered_json extras{
                 {"disposition", e.disposition == InputStreamProposalDisposition::update ? "update" : "create"},
                 {"isPoll", e.spec.kind == InputStreamKind::POLL},
                 {"isWebhook", e.spec.kind == InputStreamKind::WEBHOOK},
                 {"providerLabel", sstr(ProposalLabels::providerChipLabel(e.spec.provider))},
                 {"providerHint", sstr(ProposalLabels::providerHint(e.spec.provider))},
                 {"aggregationText", sstr(ProposalLabels::aggregationText(e.spec.webhookMode, e.spec.aggregationWindowMinutes))}};
             putOptional(extras, "existingStreamName", e.existingStreamName);
             return withView(e.spec.toJson(), fields, extras);
         },
         [](const InputStreamProposalEnvelope& e, const Field& f) {
             // Kind, provider and webhook settings have no field and go back as proposed. A
             // cadence is read for a POLL stream only, so text in that field does not touch a
             // webhook.
             InputStreamSpec s = e.spec;
             s.name = trimmed(f, "name");
             s.source = trimmed(f, "source");
             // A typed cadence that is no whole number of at least one minute leaves the proposed one.
             if (s.kind == InputStreamKind::POLL)
                 if (const auto minutes = ProposalLabels::typedCadence(f("cadence")))
                     s.cadenceMinutes = *minutes;
             return s.toJson();
         },
         // The kind chip and the read-only cadence follow the cadence as typed.
         [](const InputStreamProposalEnvelope& e, const Field& f) {
             // Empty when the text is not a usable cadence. The lines then describe the stream
             // without one and "cadenceIsDefault" becomes "true". This can differ from what
             // confirm sends, which keeps the proposed cadence in that case.
             const auto typed = ProposalLabels::typedCadence(f("cadence"));
             return ordered_json{{"kindText", sstr(ProposalLabels::describeWithCadence(e.spec.kind, typed))},
                                 {"cadenceText", sstr(ProposalLabels::readOnlyCadence(typed))},
                                 {"cadenceIsDefault", typed ? "" : "true"}};
         }});
}

// ---------------------------------------------------------------- prerequisite kinds

struct PrerequisiteState : HitlKindState {
    // The prerequisite kinds share this one state type, so a cast cannot tell them apart. Confirm
    // compares this member to recognise a state left by another kind.
    ChatPayloadKind kind;
    // The payload as received. The compose step reads from it, not from the trimmed and labelled
    // texts of the view.
    ordered_json payload;
    ordered_json view;
};

// A prerequisite is always one card, so its functions take the raw payload object instead of a
// parsed envelope.
struct PrerequisiteKind {
    QString cardType;
    QString fallback;
    std::function<ordered_json(const ordered_json& payload)> view;  // extras and "fields"
    std::function<ordered_json(const ordered_json& payload, const Field&)> compose;
};

// Like the list registration, but for a single object payload, with confirm and cancel events of
// its own and no summaries.
void registerPrerequisiteKind(ChatPayloadKind kind, PrerequisiteKind def)
{
    auto shared = std::make_shared<PrerequisiteKind>(std::move(def));
    auto render = [shared, kind](const Message& m, HitlPayloadController& controller) {
        ProposalBody body{shared->cardType, QString(), shared->fallback, true, {}};
        const auto* payload = Json::field(m.meta(), "payload");
        // A list is refused here as well, even one with a single entry. The state is cleared so
        // that a later confirm does not use an earlier payload.
        if (!payload || !payload->is_object()) {
            controller.kindState.reset();
            return body;
        }
        auto state = std::make_shared<PrerequisiteState>();
        state->kind = kind;
        state->payload = *payload;
        state->view = shared->view(*payload);
        // Set after the view was built, so the raw payload replaces anything the view stored under
        // that name.
        state->view["payload"] = *payload;
        body.entries << state->view;
        controller.kindState = state;
        return body;
    };
    auto confirm = [shared, kind](const Message& m, const HitlPayloadController& controller, const QList<ProposalEdits>& edits) {
        const auto* state = dynamic_cast<const PrerequisiteState*>(controller.kindState.get());
        // Without a state of this very kind the confirmation carries only the proposal id.
        if (!state || state->kind != kind)
            return ChatResumeEventPtr(std::make_shared<ConfirmPrerequisiteEventV1>(Approvals::proposalIdOf(m)));
        // There is one card, so only the first set of edits counts. A missing one reads as no
        // edits.
        const ProposalEdits cardEdits = edits.value(0);
        Field field = [&](const char* key) { return Approvals::fieldValue(state->view, cardEdits, QString::fromLatin1(key)); };
        return ChatResumeEventPtr(
            std::make_shared<ConfirmPrerequisiteEventV1>(Approvals::proposalIdOf(m), shared->compose(state->payload, field)));
    };
    PayloadKindRegistry::instance().registerKind(kind, render, confirm, composePrerequisiteCancelEvent);
}

QString trimmedText(const ordered_json& payload, std::string_view key)
{
    // A missing text and a blank one both come out empty, so callers need a single isEmpty test.
    return ProposalWire::optText(payload, key).value_or(QString()).trimmed();
}

void registerConnectionKind()
{
    registerPrerequisiteKind(
        ChatPayloadKind::connectionPrerequisiteV1,
        {QStringLiteral("ConnectionPrerequisiteCard"),
         QStringLiteral("A connection setup is needed — but the prerequisite payload was empty."),
         [](const ordered_json& p) {
             // Connect opens an in-app location as a route, a web address in the browser, and the
             // accounts page otherwise (also when the browser cannot open the address).
             const QString url = trimmedText(p, "oauthInitiateUrl");
             // Gives a web address and an in-app route as separate texts, so the view does not
             // have to examine the address itself.
             const auto target = ProposalLabels::connectTarget(url);
             return ordered_json{{"provider", sstr(trimmedText(p, "provider"))},
                                 {"providerLabel", sstr(ProposalLabels::connectionProviderLabel(trimmedText(p, "provider")))},
                                 {"oauthInitiateUrl", sstr(url)},
                                 {"connectUrl", sstr(target.externalUrl)},
                                 {"connectRoute", sstr(target.route)},
                                 {"reason", sstr(trimmedText(p, "reason"))},
                                 {"fields", ordered_json::object()}};
         },
         [](const ordered_json& p, const Field&) {
             // The card has no editable fields, so the answer repeats the payload's own values.
             // The provider is sent even when empty, the address only when there is one.
             ordered_json map{{"provider", sstr(trimmedText(p, "provider"))}};
             if (const QString url = trimmedText(p, "oauthInitiateUrl"); !url.isEmpty())
                 map["oauthInitiateUrl"] = sstr(url);
             return map;
         }});
}

void registerSourceAdapterKind()
{
    registerPrerequisiteKind(
        ChatPayloadKind::sourceAdapterPrerequisiteV1,
        {QStringLiteral("SourceAdapterPrerequisiteCard"),
         QStringLiteral("I wanted to discover a source but the payload looks empty — please try again."),
         [](const ordered_json& p) {
             const auto candidates = sourceAdapterCandidates(p);
             ordered_json list = ordered_json::array();
             for (const auto& c : candidates) {
                 ordered_json row{{"id", sstr(c.id)}, {"label", sstr(c.label)}, {"confidence", c.confidence}};
                 // A candidate that came without a confidence shows no percentage, so its numeric
                 // value is not mistaken for a real rating.
                 row["percent"] = c.hasConfidence ? sstr(ProposalLabels::confidencePercent(c.confidence)) : "";
                 list.push_back(row);
             }
             // With no preselected candidate the field starts as "", which the compose step takes
             // as nothing chosen.
             const QString preselected = ProposalLabels::preselectedCandidate(candidates).value_or(QString());
             return ordered_json{{"adapterKind", sstr(trimmedText(p, "adapterKind"))},
                                 {"adapterLabel", sstr(ProposalLabels::adapterKindLabel(trimmedText(p, "adapterKind")))},
                                 {"sourceIntent", sstr(trimmedText(p, "sourceIntent"))},
                                 {"candidates", list},
                                 {"fields", {{"selectedCandidateId", sstr(preselected)}}}};
         },
         [](const ordered_json& p, const Field& f) {
             ordered_json map = ordered_json::object();
             // Blank values are left out of the answer rather than sent as empty texts.
             if (const QString kind = trimmedText(p, "adapterKind"); !kind.isEmpty())
                 map["adapterKind"] = sstr(kind);
             if (const QString intent = trimmedText(p, "sourceIntent"); !intent.isEmpty())
                 map["sourceIntent"] = sstr(intent);
             const QString selected = f("selectedCandidateId");
             // The candidates are read again from the payload, and the chosen id is sent only when
             // one of them has it. With an empty or unknown choice the key is missing from the
             // answer.
             for (const auto& c : sourceAdapterCandidates(p))
                 if (!selected.isEmpty() && c.id == selected) {
                     map["selectedCandidateId"] = sstr(selected);
                     break;
                 }
             return map;
         }});
}

// A picked-up value as the card shows it: text as it is, a number in decimal, a missing value
// as a dash, anything else (a list, a map, a truth value) in its compact JSON form.
QString hintText(const ordered_json& value)
{
    if (value.is_null())
        return QStringLiteral("—");
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Reals go through decimalText, so 5.0 stays "5.0". Whole numbers take the last line, where
    // the JSON form of 42 is simply "42".
    if (value.is_number_float())
        return Approvals::decimalText(value.get<double>());
    return QString::fromStdString(value.dump());
}

void registerSubjectCreateKind()
{
    registerPrerequisiteKind(
        ChatPayloadKind::subjectCreatePrerequisiteV1,
        {QStringLiteral("SubjectCreatePrerequisiteCard"),
         QStringLiteral("I wanted to add this but couldn't read the details. Please try again."),
         [](const ordered_json& p) {
             // The text passes through the enum and back to a name, so the field starts with a
             // name the enum knows. The compose step does the same with the edited text.
             const auto category = SubjectEnums::categoryFromString(ProposalWire::optText(p, "category"));
             // The hint rows in the payload's own order (a map handed to the view would come out
             // sorted), each value already in its plain text form.
             ordered_json hints = ordered_json::array();
             // When "hintFields" is missing or not an object, the list stays empty and the card
             // has no hint rows.
             if (const auto* fields = Json::field(p, "hintFields"); fields && fields->is_object())
                 for (const auto& [key, value] : fields->items())
                     hints.push_back({{"key", key}, {"text", sstr(hintText(value))}});
             return ordered_json{{"reason", sstr(trimmedText(p, "reason"))},
                                 {"hints", hints},
                                 {"fields",
                                  {{"proposedName", sstr(ProposalWire::optText(p, "proposedName").value_or(QString()))},
                                   {"category", sstr(SubjectEnums::name(category))}}}};
         },
         [](const ordered_json& p, const Field& f) {
             // The name is trimmed only here; the field shows it with the blanks it came with.
             ordered_json map{{"category", sstr(SubjectEnums::name(SubjectEnums::categoryFromString(f("category"))))},
                              {"proposedName", sstr(trimmed(f, "proposedName"))}};
             // The hints go back as the original JSON, with numbers and lists intact, not as the
             // texts made for display.
             if (const auto* hints = Json::field(p, "hintFields"); hints && hints->is_object())
                 map["hintFields"] = *hints;
             return map;
         }});
}
}  // namespace

void registerDefaultPayloadKinds()
{
    static bool registered = false;
    // Later calls do nothing. Without this test they would register the kinds again and overwrite
    // an entry that was replaced in the meantime.
    if (registered)
        return;
    registered = true;
    // The order of these calls becomes the order of the kinds in _order, with the goal first and
    // the project last. A new kind needs its call here, or lookup returns null for it.
    registerGoalKind();
    registerMandateKind();
    registerSubjectCreateKind();
    registerSourceAdapterKind();
    registerInputStreamKind();
    registerWidgetKind();
    registerSubjectKind();
    registerPlaybookKind();
    registerConnectionKind();
    registerRoutineKind();
    registerSequenceKind();
    registerProjectKind();
}

/*
 * Reads chat payloads from JSON into typed values and writes resume events back out as JSON. A
 * parser usually reads the whole record first and tests its required fields last, so a wrongly
 * typed field is met even in a record that would then be dropped for a missing one. Nested lists
 * go through manifestList, which calls the entry type's own fromJson and keeps only what parses.
 * The check functions read fields for their type alone and store nothing. Enum texts sit in lists
 * whose order has to match the enumerators, because the index is cast in both directions.
 */
#include "models/chat_substrate_contract.h"

#include "models/json_fields.h"
#include "models/strict_json.h"

#include <algorithm>

namespace {
// The position of the text in `wires` becomes the enumerator, so `wires` must follow the
// declaration order of E, starting at 0 without gaps. For the question kinds "radio" is at index 1
// and gives QuestionCardKind(1), which is radio; "Radio" is not found and gives none.
template <typename E>
std::optional<E> exactFromWire(const QStringList& wires, const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const int i = wires.indexOf(*text);  // case-sensitive
    return i < 0 ? std::nullopt : std::optional<E>(E(i));
}

// Entries of a list that are objects, each parsed; records that parse are kept in order.
template <typename T>
QList<T> manifestList(const ordered_json& j, std::string_view key)
{
    QList<T> out;
    // An entry that is not an object, or that its fromJson turns down, is left out, so an index in
    // the result need not be the index in the JSON list. An exception from an entry is not caught
    // here and ends the parse of the whole payload.
    for (const auto& e : Json::list(j, key))
        if (e.is_object())
            if (auto r = T::fromJson(e))
                out << *r;
    return out;
}

// Passes when the field is not found; only a value that is there and is not an object is reported.
void checkOptionalObject(const ordered_json& j, std::string_view key)
{
    if (const auto* f = Json::field(j, key); f && !f->is_object())
        StrictJson::typeError(key, "an object", *f);
}

// Takes the pointer straight from Json::field, with null meaning nothing to check. Callers run
// checkOptionalObject on the same key first, so what arrives here is an object or null.
void checkSufficiency(const ordered_json* s)
{
    if (!s)
        return;
    StrictJson::optString(*s, "rating");
    StrictJson::optString(*s, "note");
}

// An input stream the strategy provisions: checked, not kept.
void checkInputStream(const ordered_json& e)
{
    // The second key is read only when the first gives no value, so with a decision id present the
    // mandate id is not looked at, whatever its type.
    if (!StrictJson::optString(e, "derivedFromDecisionProposalId"))
        StrictJson::optString(e, "derivedFromMandateProposalId");
    StrictJson::optString(e, "provider");
    StrictJson::optString(e, "observationKind");
    StrictJson::optNumber(e, "cadenceMinutes");
    checkOptionalObject(e, "sufficiency");
    // Has to follow the object check on the line before, since checkSufficiency reads keys inside
    // the value.
    checkSufficiency(Json::field(e, "sufficiency"));
}

// All four texts are optional and their values are dropped; the calls are made for the type check
// alone.
void checkPlaybookAttachment(const ordered_json& e)
{
    StrictJson::optString(e, "proposalId");
    StrictJson::optString(e, "tag");
    StrictJson::optString(e, "title");
    StrictJson::optString(e, "reasoning");
}

// The summary and its histogram may each be absent, and each level is confirmed to be an object
// before its keys are read.
void checkSummary(const ordered_json& j)
{
    checkOptionalObject(j, "summary");
    const auto* s = Json::field(j, "summary");
    if (!s)
        return;
    StrictJson::optNumber(*s, "totalStreams");
    checkOptionalObject(*s, "sufficiencyHistogram");
    if (const auto* h = Json::field(*s, "sufficiencyHistogram"))
        for (const char* k : {"sufficient", "marginal", "insufficient", "unknown"})
            StrictJson::optNumber(*h, k);
}
}  // namespace

// ---- Payload kinds ----

const QStringList& ChatPayloadKinds::allWire()
{
    // Indexed by ChatPayloadKind: "goal-proposal-v1" is 0 and "strategy-draft-v2" is 13, matching
    // strategyDraftV2. A new kind must go to the same position here and in the enum, or every
    // later kind maps to the wrong text.
    static const QStringList w{"goal-proposal-v1",
                               "mandate-proposal-v1",
                               "input-stream-proposal-v1",
                               "widget-proposal-v1",
                               "subject-proposal-v1",
                               "playbook-proposal-v1",
                               "subject-create-prerequisite-v1",
                               "source-adapter-prerequisite-v1",
                               "connection-prerequisite-v1",
                               "question-card-v1",
                               "strategy-draft-v1",
                               "routine-proposal-v1",
                               "sequence-proposal-v1",
                               "strategy-draft-v2",
                               "project-proposal-v1"};
    return w;
}
// QStringList::value gives an empty string for an index outside the list, where at() would assert.
QString ChatPayloadKinds::wire(ChatPayloadKind kind) { return allWire().value(int(kind)); }
std::optional<ChatPayloadKind> ChatPayloadKinds::fromWire(const std::optional<QString>& text)
{
    return exactFromWire<ChatPayloadKind>(allWire(), text);
}

QString chatResumeEventKindWire(ChatResumeEventKind kind)
{
    // Same order as ChatResumeEventKind, for example answerQuestionV1 is 5 and takes the sixth
    // text.
    static const QStringList w{"confirm-proposal-v1",     "cancel-proposal-v1",     "refine-proposal-v1",
                               "confirm-prerequisite-v1", "cancel-prerequisite-v1", "answer-question-v1"};
    return w.value(int(kind));
}

// ---- Resume events ----

ordered_json ChatResumeEvent::toJson() const
{
    // The ordered object keeps insertion order. Derived events start from this result and add
    // their own keys, which therefore follow "kind" and "proposalId".
    ordered_json j = ordered_json::object();
    j["kind"] = Json::sstr(chatResumeEventKindWire(kind));
    j["proposalId"] = Json::sstr(proposalId);
    return j;
}

ordered_json ConfirmProposalEventV1::toJson() const
{
    ordered_json j = ChatResumeEvent::toJson();
    // Without an edit the key is left out altogether and not sent as null.
    if (editedPayload)
        j["editedPayload"] = *editedPayload;
    return j;
}

ordered_json RefineProposalEventV1::toJson() const
{
    ordered_json j = ChatResumeEvent::toJson();
    // Written even when the text is empty, unlike the optional parts of the other events.
    j["instructions"] = Json::sstr(instructions);
    return j;
}

ordered_json ConfirmPrerequisiteEventV1::toJson() const
{
    ordered_json j = ChatResumeEvent::toJson();
    if (editedPayload)
        j["editedPayload"] = *editedPayload;
    return j;
}

// Builds only what was given: free text "x" alone gives {"freeText":"x"}, and an answer with no
// part at all gives an empty object.
ordered_json AnswerQuestionEventV1::response() const
{
    ordered_json r = ordered_json::object();
    if (!selectedValues.isEmpty()) {
        ordered_json list = JsonFields::wireValue(selectedValues);
        r["selectedValues"] = std::move(list);
    }
    if (freeText)
        r["freeText"] = Json::sstr(*freeText);
    // Tests whether an answer was given, not what it was, so a "no" still goes out as false.
    if (confirmed)
        r["confirmed"] = *confirmed;
    return r;
}

ordered_json AnswerQuestionEventV1::toJson() const
{
    ordered_json j = ChatResumeEvent::toJson();
    // The key is present in every answer, holding an empty object when response() had nothing to
    // add.
    j["response"] = response();
    return j;
}

// ---- Question cards ----

QString QuestionCardKinds::wire(QuestionCardKind kind)
{
    // fromWire below holds a second copy of this list; both must change together with the enum.
    static const QStringList w{"multi_select", "radio", "prose", "confirmation"};
    return w.value(int(kind));
}
std::optional<QuestionCardKind> QuestionCardKinds::fromWire(const std::optional<QString>& text)
{
    static const QStringList w{"multi_select", "radio", "prose", "confirmation"};
    return exactFromWire<QuestionCardKind>(w, text);
}

// Question and kind are tested only after options and limits have been read, so a wrong type among
// those is met before a missing question can give none.
std::optional<QuestionCardPayloadV1> QuestionCardPayloadV1::fromJson(const ordered_json& j)
{
    const auto question = StrictJson::optString(j, "question");
    const auto kind = QuestionCardKinds::fromWire(StrictJson::optString(j, "kind"));
    QuestionCardPayloadV1 p;
    for (const auto& o : Json::list(j, "options")) {
        if (!o.is_object())
            continue;
        const auto value = StrictJson::optString(o, "value");
        const auto label = StrictJson::optString(o, "label");
        StrictJson::optString(o, "description");  // checked, not kept
        // An option lacking either text is dropped and the card is still accepted, so the options
        // may end up empty.
        if (value && label)
            p.options << QuestionCardOption{*value, *label};
    }
    p.minSelections = StrictJson::optTruncated(j, "minSelections");
    p.maxSelections = StrictJson::optTruncated(j, "maxSelections");
    // Read loosely, unlike the fields around it: a missing or non-boolean value counts as false
    // and raises no error.
    const auto* allow = Json::field(j, "allowFreeText");
    p.allowFreeText = allow && allow->is_boolean() && allow->get<bool>();
    if (!question || !kind)
        return std::nullopt;
    p.question = *question;
    p.kind = *kind;
    return p;
}

// Has no failure result: missing parts stay empty or none, and selected values that are not text
// are skipped.
QuestionCardResolutionPayload QuestionCardResolutionPayload::fromJson(const ordered_json& j)
{
    QuestionCardResolutionPayload p;
    for (const auto& v : Json::list(j, "selectedValues"))
        if (v.is_string())
            p.selectedValues << Json::qstr(v.get_ref<const std::string&>());
    p.freeText = StrictJson::optString(j, "freeText");
    p.confirmed = StrictJson::optBool(j, "confirmed");
    return p;
}

StrategyDraftResolutionPayload StrategyDraftResolutionPayload::fromJson(const ordered_json& j)
{
    return {StrictJson::optString(j, "refinementNote")};
}

QString ChatInterruptResolutionKinds::wire(ChatInterruptResolutionKind kind)
{
    // Repeated in fromWire, with label() holding the display texts in the same order. All three
    // are indexed by the enum, so a new resolution needs an entry in each.
    static const QStringList w{"answered",  "skipped",  "approved", "declined",   "refined",
                               "finalized", "refining", "expired",  "superseded", "blocked"};
    return w.value(int(kind));
}
QString ChatInterruptResolutionKinds::label(ChatInterruptResolutionKind kind)
{
    // Mostly the wire text with a capital, except that superseded is shown as "Overridden".
    static const QStringList l{"Answered",  "Skipped",  "Approved", "Declined",   "Refined",
                               "Finalized", "Refining", "Expired",  "Overridden", "Blocked"};
    return l.value(int(kind));
}
std::optional<ChatInterruptResolutionKind> ChatInterruptResolutionKinds::fromWire(const std::optional<QString>& text)
{
    static const QStringList w{"answered",  "skipped",  "approved", "declined",   "refined",
                               "finalized", "refining", "expired",  "superseded", "blocked"};
    return exactFromWire<ChatInterruptResolutionKind>(w, text);
}

// ---- Stream signals ----

std::optional<ChatEntityChangedSseEvent> ChatEntityChangedSseEvent::fromJson(const ordered_json& j)
{
    // Uses plain reads in place of the StrictJson ones, so a wrong type in either field gives none
    // and no error.
    const auto* kind = Json::field(j, "entityKind");
    const auto* ids = Json::field(j, "entityIds");
    if (!kind || !kind->is_string() || !ids || !ids->is_array())
        return std::nullopt;
    ChatEntityChangedSseEvent e;
    e.entityKind = Json::qstr(kind->get_ref<const std::string&>());
    // Ids that are not text are skipped; an empty array still gives an event, with no ids.
    for (const auto& id : *ids)
        if (id.is_string())
            e.entityIds << Json::qstr(id.get_ref<const std::string&>());
    return e;
}

// ---- Strategy drafts ----

SufficiencyRating sufficiencyRatingFromWire(const std::optional<QString>& text)
{
    // Missing or unrecognised text falls back to unknown, so a caller cannot tell it from a rating
    // sent as "unknown".
    static const QStringList w{"sufficient", "marginal", "insufficient", "unknown"};
    return exactFromWire<SufficiencyRating>(w, text).value_or(SufficiencyRating::unknown);
}

ManifestCadence ManifestCadence::fromJson(const ordered_json* j)
{
    ManifestCadence c;
    // A missing or non-object cadence gives empty text and 0 minutes.
    if (!j || !j->is_object())
        return c;
    c.requested = StrictJson::string(*j, "requested");
    // A missing value becomes 0, so 0 minutes can also mean that none was given.
    c.clampedMinutes = StrictJson::optTruncated(*j, "clampedMinutes").value_or(0);
    return c;
}

std::optional<ProposedActionManifest> ProposedActionManifest::fromJson(const ordered_json& j)
{
    const auto prose = StrictJson::optString(j, "prose");
    // Text made only of spaces counts as missing. The return comes before the score is read, so
    // the score of a dropped action is not examined.
    if (!prose || prose->trimmed().isEmpty())
        return std::nullopt;
    ProposedActionManifest a;
    a.prose = prose->trimmed();
    if (const auto* s = Json::field(j, "relevanceScore")) {
        // The score may be a number or whole-number text. " 7 " gives 7, while "7.5" as text fails
        // to convert and leaves the score unset without dropping the action.
        std::optional<qint64> n;
        if (s->is_number())
            n = Json::asInt(*s);  // nullopt beyond the 64-bit range
        else if (s->is_string()) {
            bool ok = false;
            const qint64 v = Json::qstr(s->get_ref<const std::string&>()).trimmed().toLongLong(&ok);
            if (ok)
                n = v;
        }
        // Clamped while still 64 bits wide, so the narrowing to int cannot overflow: 0 becomes 1
        // and 15 becomes 10.
        if (n)
            a.relevanceScore = int(std::clamp<qint64>(*n, 1, 10));
    }
    return a;
}

std::optional<ProposedSubjectManifest> ProposedSubjectManifest::fromJson(const ordered_json& j)
{
    const auto id = StrictJson::optString(j, "proposalId");
    const auto name = StrictJson::optString(j, "proposedName");
    const auto category = StrictJson::optString(j, "category");
    ProposedSubjectManifest s;
    s.relationship = StrictJson::optString(j, "relationship");
    s.reasoning = StrictJson::optString(j, "reasoning");
    // Kept only when it is an object; any other type is ignored without an error.
    if (const auto* ids = Json::field(j, "identifiers"); ids && ids->is_object())
        s.identifiers = *ids;
    if (!id || !name || !category)
        return std::nullopt;
    s.proposalId = *id;
    s.proposedName = *name;
    s.category = *category;
    return s;
}

std::optional<ProposedDecisionManifest> ProposedDecisionManifest::fromJson(const ordered_json& j)
{
    // These three decide whether the decision is accepted, but none of them is stored in the
    // result.
    const auto id = StrictJson::optString(j, "proposalId");
    const auto name = StrictJson::optString(j, "name");
    const auto templateKey = StrictJson::optString(j, "templateKey");
    if (const auto* s = Json::field(j, "subjectProposalIds"); s && !s->is_array())
        StrictJson::typeError("subjectProposalIds", "a list", *s);
    StrictJson::optString(j, "priority");
    // Checked before ManifestCadence::fromJson further down, which would quietly turn a value of
    // another type into an empty cadence.
    checkOptionalObject(j, "cadence");
    checkOptionalObject(j, "sufficiency");
    checkSufficiency(Json::field(j, "sufficiency"));
    ProposedDecisionManifest d;
    for (const auto& a : Json::list(j, "actions"))
        if (a.is_object())
            if (auto r = ProposedActionManifest::fromJson(a))
                d.actions << *r;
    QStringList bound;
    for (const auto& b : Json::list(j, "boundTo"))
        if (b.is_string())
            bound << Json::qstr(b.get_ref<const std::string&>());
    // Stays none when no usable text was found, so a missing list, an empty one and one without
    // any text look the same to the caller.
    if (!bound.isEmpty())
        d.boundTo = bound;
    d.cadence = ManifestCadence::fromJson(Json::field(j, "cadence"));
    d.reasoning = StrictJson::optString(j, "reasoning");
    if (!id || !name || !templateKey)
        return std::nullopt;
    return d;
}

std::optional<SpawnedRoutineManifest> SpawnedRoutineManifest::fromJson(const ordered_json& j)
{
    // All three texts are required, though an empty string is accepted since only presence is
    // tested.
    const auto type = StrictJson::optString(j, "routineType");
    const auto description = StrictJson::optString(j, "description");
    const auto cadence = StrictJson::optString(j, "cadence");
    if (!type || !description || !cadence)
        return std::nullopt;
    return SpawnedRoutineManifest{*type, *description, *cadence};
}

std::optional<StrategyDraftPayloadV1> StrategyDraftPayloadV1::fromJson(const ordered_json& j)
{
    // Both are required, but only the narrative is kept; the conversation id just has to be there.
    const auto narrative = StrictJson::optString(j, "narrative");
    const auto conversationId = StrictJson::optString(j, "conversationId");
    StrictJson::optString(j, "goalId");
    StrategyDraftPayloadV1 p;
    p.goalSummary = StrictJson::optString(j, "goalSummary");
    p.subjects = manifestList<ProposedSubjectManifest>(j, "subjects");
    // "decisions" wins whenever it is present, even as an empty list.
    p.decisions = manifestList<ProposedDecisionManifest>(j, Json::field(j, "decisions") ? "decisions" : "mandates");
    p.routines = manifestList<SpawnedRoutineManifest>(j, "routines");
    // Streams and attachments have no place in the result. They are walked so that a wrong type
    // inside one is still noticed, and entries that are not objects are passed over.
    for (const auto& e : Json::list(j, "inputStreams"))
        if (e.is_object())
            checkInputStream(e);
    for (const auto& e : Json::list(j, "playbookAttachments"))
        if (e.is_object())
            checkPlaybookAttachment(e);
    checkSummary(j);
    if (!narrative || !conversationId)
        return std::nullopt;
    p.narrative = *narrative;
    return p;
}

std::optional<CommittedEntityRef> CommittedEntityRef::fromJson(const ordered_json& j)
{
    // The id must be present for the entry to count, though only the name is kept.
    const auto id = StrictJson::optString(j, "id");
    const auto name = StrictJson::optString(j, "name");
    if (!id || !name)
        return std::nullopt;
    return CommittedEntityRef{*name};
}

std::optional<CommittedRoutineRef> CommittedRoutineRef::fromJson(const ordered_json& j)
{
    const auto id = StrictJson::optString(j, "id");
    const auto name = StrictJson::optString(j, "name");
    const auto cadence = StrictJson::optString(j, "cadenceLabel");
    if (!id || !name)
        return std::nullopt;
    // A missing cadence label does not drop the routine; it becomes an empty string.
    return CommittedRoutineRef{*name, cadence.value_or(QString())};
}

std::optional<CommittedStreamRef> CommittedStreamRef::fromJson(const ordered_json& j)
{
    const auto id = StrictJson::optString(j, "id");
    const auto label = StrictJson::optString(j, "label");
    if (!id || !label)
        return std::nullopt;
    return CommittedStreamRef{*label};
}

std::optional<StrategyDraftPayloadV2> StrategyDraftPayloadV2::fromJson(const ordered_json& j)
{
    const auto name = StrictJson::optString(j, "proposedName");
    const auto narrative = StrictJson::optString(j, "proposedNarrative");
    StrategyDraftPayloadV2 p;
    // Entries here carry names of committed items, so subjects, decisions and playbooks share one
    // type. Unlike the first version, decisions have no second key to fall back on.
    p.subjects = manifestList<CommittedEntityRef>(j, "subjects");
    p.decisions = manifestList<CommittedEntityRef>(j, "decisions");
    p.routines = manifestList<CommittedRoutineRef>(j, "routines");
    p.playbooks = manifestList<CommittedEntityRef>(j, "playbooks");
    p.streams = manifestList<CommittedStreamRef>(j, "streams");
    if (!name || !narrative)
        return std::nullopt;
    p.proposedName = *name;
    p.proposedNarrative = *narrative;
    return p;
}

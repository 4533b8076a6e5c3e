/*
 * Pairs each wire enum with conversion functions and each payload read from JSON with a static
 * fromJson, which gives none when a required part is missing if its return type is optional.
 * Resume events go the other way: a small class family in which the constructor fixes the kind and
 * the virtual toJson writes the event. They are shared as pointers to const, so an event is
 * complete once built. Enumerator order is part of the contract, because the implementation uses
 * enum values as indexes into its text lists.
 */
#pragma once
// The chat contract: the kinds of approval requests raised inside a conversation, the resume events
// sent back, question cards, interrupt resolutions and strategy-draft payloads. Wire texts are read
// by exact, case-sensitive match; an unknown text gives no value.
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The value of each enumerator is its index in allWire(), so reordering or inserting here needs
// the same change there.
enum class ChatPayloadKind {
    goalProposalV1,
    mandateProposalV1,
    inputStreamProposalV1,
    widgetProposalV1,
    subjectProposalV1,
    playbookProposalV1,
    subjectCreatePrerequisiteV1,
    sourceAdapterPrerequisiteV1,
    connectionPrerequisiteV1,
    questionCardV1,
    strategyDraftV1,
    routineProposalV1,
    sequenceProposalV1,
    strategyDraftV2,
    projectProposalV1
};
namespace ChatPayloadKinds {
QString wire(ChatPayloadKind kind);
// Accepts an optional so that the result of an optional field read can be passed straight in; none
// in gives none out.
std::optional<ChatPayloadKind> fromWire(const std::optional<QString>& text);
// The list is built on first use and lives until the program ends, so the reference may be kept.
const QStringList& allWire();
}  // namespace ChatPayloadKinds

// Indexes the text list in chatResumeEventKindWire. Each derived class passes its own enumerator
// to the base, which keeps class and kind in step.
enum class ChatResumeEventKind {
    confirmProposalV1,
    cancelProposalV1,
    refineProposalV1,
    confirmPrerequisiteV1,
    cancelPrerequisiteV1,
    answerQuestionV1
};
QString chatResumeEventKindWire(ChatResumeEventKind kind);

// The base of every resume event; the wire form begins with "kind" and "proposalId".
class ChatResumeEvent {
public:
    ChatResumeEvent(ChatResumeEventKind kind, QString proposalId) : kind(kind), proposalId(std::move(proposalId)) {}
    // Lets an event be destroyed through a pointer to the base.
    virtual ~ChatResumeEvent() = default;
    virtual ordered_json toJson() const;

    // Being const, kind and id cannot drift from the class after construction; it also means
    // events cannot be assigned to one another.
    const ChatResumeEventKind kind;
    const QString proposalId;
};
using ChatResumeEventPtr = std::shared_ptr<const ChatResumeEvent>;

class ConfirmProposalEventV1 : public ChatResumeEvent {
public:
    explicit ConfirmProposalEventV1(QString proposalId, std::optional<ordered_json> editedPayload = std::nullopt)
        : ChatResumeEvent(ChatResumeEventKind::confirmProposalV1, std::move(proposalId)), editedPayload(std::move(editedPayload))
    {}
    ordered_json toJson() const override;
    std::optional<ordered_json> editedPayload;  // a list of the items as edited, in card order
};
// Adds no data, so the base toJson already writes the whole event.
class CancelProposalEventV1 : public ChatResumeEvent {
public:
    explicit CancelProposalEventV1(QString proposalId)
        : ChatResumeEvent(ChatResumeEventKind::cancelProposalV1, std::move(proposalId))
    {}
};
class RefineProposalEventV1 : public ChatResumeEvent {
public:
    RefineProposalEventV1(QString proposalId, QString instructions)
        : ChatResumeEvent(ChatResumeEventKind::refineProposalV1, std::move(proposalId)), instructions(std::move(instructions))
    {}
    ordered_json toJson() const override;
    QString instructions;
};
// Writes the same keys as ConfirmProposalEventV1 under a different kind; the difference lies in
// the shape of the edited payload.
class ConfirmPrerequisiteEventV1 : public ChatResumeEvent {
public:
    explicit ConfirmPrerequisiteEventV1(QString proposalId, std::optional<ordered_json> editedPayload = std::nullopt)
        : ChatResumeEvent(ChatResumeEventKind::confirmPrerequisiteV1, std::move(proposalId)),
          editedPayload(std::move(editedPayload))
    {}
    ordered_json toJson() const override;
    std::optional<ordered_json> editedPayload;  // an object
};
class CancelPrerequisiteEventV1 : public ChatResumeEvent {
public:
    explicit CancelPrerequisiteEventV1(QString proposalId)
        : ChatResumeEvent(ChatResumeEventKind::cancelPrerequisiteV1, std::move(proposalId))
    {}
};
class AnswerQuestionEventV1 : public ChatResumeEvent {
public:
    AnswerQuestionEventV1(QString proposalId, QStringList selectedValues, std::optional<QString> freeText = std::nullopt,
                          std::optional<bool> confirmed = std::nullopt)
        : ChatResumeEvent(ChatResumeEventKind::answerQuestionV1, std::move(proposalId)),
          selectedValues(std::move(selectedValues)), freeText(std::move(freeText)), confirmed(confirmed)
    {}
    ordered_json toJson() const override;
    // The "response" object: each part only when given (selected values only when not empty).
    ordered_json response() const;
    // Empty stands for not given: the key is then left out of the response.
    QStringList selectedValues;
    std::optional<QString> freeText;
    // Three states: none is left out, while true and false are both sent.
    std::optional<bool> confirmed;
};

// ---- Question cards ----

enum class QuestionCardKind { multiSelect, radio, prose, confirmation };
namespace QuestionCardKinds {
QString wire(QuestionCardKind kind);
std::optional<QuestionCardKind> fromWire(const std::optional<QString>& text);
}  // namespace QuestionCardKinds

// The parser creates an option only when both texts are present.
struct QuestionCardOption {
    QString value;
    QString label;
};

struct QuestionCardPayloadV1 {
    QString question;
    QuestionCardKind kind = QuestionCardKind::radio;
    QList<QuestionCardOption> options;
    // None when the card sets no such limit, which differs from a limit of 0.
    std::optional<qint64> minSelections;
    std::optional<qint64> maxSelections;
    bool allowFreeText = false;
    // None when "question" or a known "kind" is missing; a wrong type throws ModelParseError.
    static std::optional<QuestionCardPayloadV1> fromJson(const ordered_json& j);
};

// Every part may be missing, so fromJson gives a plain value and not an optional.
struct QuestionCardResolutionPayload {
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;
    static QuestionCardResolutionPayload fromJson(const ordered_json& j);
};

struct StrategyDraftResolutionPayload {
    std::optional<QString> refinementNote;
    static StrategyDraftResolutionPayload fromJson(const ordered_json& j);
};

// Indexes three parallel lists in the implementation: the wire texts, their copy for reading and
// the labels.
enum class ChatInterruptResolutionKind {
    answered,
    skipped,
    approved,
    declined,
    refined,
    finalized,
    refining,
    expired,
    superseded,
    blocked
};
namespace ChatInterruptResolutionKinds {
QString wire(ChatInterruptResolutionKind kind);
// Display text, not to be sent or parsed: superseded reads "Overridden" here but "superseded" on
// the wire.
QString label(ChatInterruptResolutionKind kind);
std::optional<ChatInterruptResolutionKind> fromWire(const std::optional<QString>& text);
}  // namespace ChatInterruptResolutionKinds

// ---- Stream signals ----

struct ChatEntityChangedSseEvent {
    // Required as text, though any text is accepted, so users must expect kinds they do not know.
    QString entityKind;
    QStringList entityIds;
    static std::optional<ChatEntityChangedSseEvent> fromJson(const ordered_json& j);
};

// Has no JSON reader of its own, so whoever creates the signal fills in the fields.
struct ArtifactPreOpenSignal {
    QString fileName;
    QString kind;
    std::optional<QString> summary;
};

// ---- Strategy drafts ----

enum class SufficiencyRating { sufficient, marginal, insufficient, unknown };
// Gives a rating for any input: none or unrecognised text becomes unknown.
SufficiencyRating sufficiencyRatingFromWire(const std::optional<QString>& text);

struct ManifestCadence {
    QString requested;
    // Also 0 when the field was missing.
    qint64 clampedMinutes = 0;
    static ManifestCadence fromJson(const ordered_json* j);  // none gives the empty cadence
};

struct ProposedActionManifest {
    QString prose;
    // None when the score was missing or could not be read as a number; out-of-range scores are
    // pulled to the nearer end.
    std::optional<int> relevanceScore;  // 1..10
    static std::optional<ProposedActionManifest> fromJson(const ordered_json& j);
};

struct ProposedSubjectManifest {
    QString proposalId;
    QString proposedName;
    QString category;
    std::optional<QString> relationship;
    std::optional<QString> reasoning;
    // Kept as raw JSON, and when present it is an object.
    std::optional<ordered_json> identifiers;
    static std::optional<ProposedSubjectManifest> fromJson(const ordered_json& j);
};

// The proposal id, name and template key must be in the JSON for a decision to be accepted, but
// they are not held here.
struct ProposedDecisionManifest {
    ManifestCadence cadence;
    std::optional<QString> reasoning;
    // When present it has at least one entry; an empty list is turned into none.
    std::optional<QStringList> boundTo;
    QList<ProposedActionManifest> actions;
    static std::optional<ProposedDecisionManifest> fromJson(const ordered_json& j);
};

struct SpawnedRoutineManifest {
    QString routineType;
    QString description;
    QString cadence;
    static std::optional<SpawnedRoutineManifest> fromJson(const ordered_json& j);
};

// Entries that fail to parse are missing from the lists without a trace, whereas a missing
// narrative or conversation id drops the whole draft.
struct StrategyDraftPayloadV1 {
    QString narrative;
    std::optional<QString> goalSummary;
    QList<ProposedSubjectManifest> subjects;
    // Filled from "decisions", or from "mandates" when that key is absent.
    QList<ProposedDecisionManifest> decisions;
    QList<SpawnedRoutineManifest> routines;
    static std::optional<StrategyDraftPayloadV1> fromJson(const ordered_json& j);
};

// Parsing demands an id as well, though it is not kept; the same holds for the two types that
// follow.
struct CommittedEntityRef {
    QString name;
    static std::optional<CommittedEntityRef> fromJson(const ordered_json& j);
};
struct CommittedRoutineRef {
    QString name;
    // Empty when the routine came without one.
    QString cadenceLabel;
    static std::optional<CommittedRoutineRef> fromJson(const ordered_json& j);
};
struct CommittedStreamRef {
    QString label;
    static std::optional<CommittedStreamRef> fromJson(const ordered_json& j);
};

// Needs both the proposed name and the narrative; each list may be empty.
struct StrategyDraftPayloadV2 {
    QString proposedName;
    QString proposedNarrative;
    QList<CommittedEntityRef> subjects;
    QList<CommittedEntityRef> decisions;
    QList<CommittedRoutineRef> routines;
    QList<CommittedEntityRef> playbooks;
    QList<CommittedStreamRef> streams;
    static std::optional<StrategyDraftPayloadV2> fromJson(const ordered_json& j);
};

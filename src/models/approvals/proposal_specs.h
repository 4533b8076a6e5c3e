#pragma once
// What the assistant proposes inside a conversation, as it travels on the wire: one spec type per
// proposal kind, the entry (envelope) that carries it with its display-only extras, and the
// enumerations they use. Reading is lenient where the wire is known to be loose and returns none
// where an entry cannot stand; writing puts the keys in the order the service expects.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ProposalWire {
// ISO-8601 with milliseconds; "Z" only for a value read in UTC.
QString isoWithMs(const QDateTime& dt);
// A date-time that is a non-empty text and parses; anything else gives none.
std::optional<QDateTime> optDate(const ordered_json& j, std::string_view key);
// The value's text form, only when it is a string (other types count as absent).
std::optional<QString> optText(const ordered_json& j, std::string_view key);
// Each element's text form; a value that is not a list gives an empty list.
QStringList textList(const ordered_json& j, std::string_view key);
ordered_json toArray(const QStringList& list);
// The questions of an "ambiguities" list: objects carrying both "field" and "question" as strings.
QStringList ambiguityQuestions(const ordered_json& j);
}  // namespace ProposalWire

// ---------------------------------------------------------------- goals

enum class GoalMetricDirection { higherIsBetter, lowerIsBetter };
enum class GoalTargetKind { numeric, qualitative };
enum class GoalHorizonKind { window, ongoing, lifespanOfAnchor };
namespace GoalEnums {
GoalMetricDirection directionFromWire(const std::optional<QString>& text);
GoalTargetKind targetKindFromWire(const std::optional<QString>& text);
GoalHorizonKind horizonKindFromWire(const std::optional<QString>& text);
QString wire(GoalMetricDirection v);
QString wire(GoalTargetKind v);
QString wire(GoalHorizonKind v);
// The touches of a goal or goal proposal at `key`: each text of the list (a number as its text),
// other entries passed over; a value there that is no list fails (ModelParseError).
QStringList touchesFrom(const ordered_json& j, std::string_view key);
}  // namespace GoalEnums

struct GoalSpec {
    QString name;
    QString anchorSubjectId;
    QStringList touches;
    std::optional<QString> parentGoalId;
    QString metricName;
    std::optional<QString> metricUnit;
    GoalMetricDirection metricDirection = GoalMetricDirection::higherIsBetter;
    GoalTargetKind targetKind = GoalTargetKind::numeric;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    GoalHorizonKind horizonKind = GoalHorizonKind::ongoing;
    std::optional<QDateTime> horizonStart;
    std::optional<QDateTime> horizonEnd;
    std::optional<QString> derivationRaw;
    std::optional<ordered_json> derivation;
    std::optional<QString> updatesGoalId;

    // None when a field other than the free texts holds the wrong JSON type.
    static std::optional<GoalSpec> fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // What copyWith replaces; a member left empty keeps the current value, so a copy never
    // clears an optional field.
    struct Changes {
        std::optional<QString> name;
        std::optional<QString> metricName;
        std::optional<QString> metricUnit;
        std::optional<GoalMetricDirection> metricDirection;
        std::optional<GoalTargetKind> targetKind;
        std::optional<double> targetValue;
        std::optional<QString> targetDescription;
        std::optional<GoalHorizonKind> horizonKind;
    };
    GoalSpec copyWith(const Changes& changes) const;
};

// The assistant's open question about a proposed goal; only the question is shown.
struct GoalProposalAmbiguity {
    QString question;
    // Throws ModelParseError for a "suggestion" that is neither text nor null.
    static GoalProposalAmbiguity fromJson(const ordered_json& j);
};

// A proposed goal as the assistant produces it: the goal with its questions and prerequisites.
struct GoalProposal {
    struct SubjectToCreate {
        QString kind;
        QString name;
    };
    struct SourceAdapterToDiscover {
        QString intent;
        std::optional<QString> streamId;
    };
    GoalSpec proposal;  // the empty spec when the wire carries none
    QList<GoalProposalAmbiguity> ambiguities;
    QList<SubjectToCreate> subjectsToCreate;
    QList<SourceAdapterToDiscover> sourceAdaptersToDiscover;
    std::optional<QString> reasoning;
    std::optional<QString> treeId;

    bool hasPrerequisites() const { return !subjectsToCreate.isEmpty() || !sourceAdaptersToDiscover.isEmpty(); }
    // None when a present value has the wrong JSON type.
    static std::optional<GoalProposal> fromJson(const ordered_json& j);
};

// The goal card's edits laid over its proposed spec, from the card's field values by name.
namespace GoalCardCompose {
// The spec with the card's picks (direction, target kind, horizon kind).
GoalSpec withPicks(const GoalSpec& spec, const std::function<QString(const char*)>& field);
// What approval sends, and so what the card's summaries show: the picks, the trimmed name
// always, and the metric name, unit, target value, description and window dates only when their
// text is non-blank and reads (the value as a plain decimal, a date as 2026-06-30 or 30 Jun 2026);
// everything else as proposed.
GoalSpec compose(const GoalSpec& spec, const std::function<QString(const char*)>& field);
// A window date as its field shows it: 2026-06-30 (the date as stored), "" for none.
QString dateFieldText(const std::optional<QDateTime>& date);
// A date typed into a window date field; none for text that reads as no date.
std::optional<QDate> readDate(const QString& text);
}  // namespace GoalCardCompose

struct GoalProposalEnvelope {
    GoalSpec spec;
    std::optional<QString> existingGoalName;
    // {"spec", "existingGoalName"} or a bare spec holding both "name" and "anchorSubjectId".
    static std::optional<GoalProposalEnvelope> fromJson(const ordered_json& j);
};

// ---------------------------------------------------------------- mandates

enum class MandateActionType { EMPTY_ACTION, NOTIFY, ALERT, DRAFT, EXECUTE, ESCALATE };
enum class MandateSpecPriority { LOW, MEDIUM, HIGH, URGENT };
enum class MandateProposalDisposition { create, update, extend };
namespace MandateEnums {
MandateActionType actionTypeFromString(const std::optional<QString>& text);
MandateSpecPriority priorityFromString(const std::optional<QString>& text);
MandateProposalDisposition dispositionFromWire(const std::optional<QString>& text);
QString name(MandateActionType v);
QString name(MandateSpecPriority v);
const QStringList& actionTypeNames();
const QStringList& priorityNames();
}  // namespace MandateEnums

struct MandateSpec {
    QString name;
    QString condition;
    QString action;
    std::optional<QString> description;
    QStringList boundTo;
    MandateActionType actionType = MandateActionType::NOTIFY;
    MandateSpecPriority priority = MandateSpecPriority::MEDIUM;
    bool requiresApproval = false;
    QStringList anchorSubjectIds;
    std::optional<QString> updatesMandateId;
    std::optional<QString> extendsMandateId;
    QStringList boundToAddenda;

    static MandateSpec fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct MandateProposalEnvelope {
    MandateSpec spec;
    MandateProposalDisposition disposition = MandateProposalDisposition::create;
    std::optional<QString> existingMandateName;
    std::optional<QString> extendsMandateName;
    QStringList boundToAddenda;
    static std::optional<MandateProposalEnvelope> fromJson(const ordered_json& j);
};

// ---------------------------------------------------------------- playbook rules

enum class PlaybookScope { business, permanent, temporary, brandVoice, preferences, relationships, operations, custom };
enum class PlaybookProposalDisposition { create, mergeIntoExisting, conflictsWithExisting };
enum class PlaybookConflictResolution { keepNew, keepOld, keepBoth };
namespace PlaybookEnums {
PlaybookScope scopeFromWire(const std::optional<QString>& text);  // exact match
QString wire(PlaybookScope v);
const QStringList& scopeWires();
PlaybookProposalDisposition dispositionFromWire(const std::optional<QString>& text);  // exact match
QString wire(PlaybookConflictResolution v);
std::optional<PlaybookConflictResolution> resolutionFromWire(const QString& text);
}  // namespace PlaybookEnums

struct PlaybookValidity {
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;
    static PlaybookValidity fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct PlaybookSpec {
    QString content;
    PlaybookScope scope = PlaybookScope::business;
    std::optional<QString> subjectId;
    std::optional<PlaybookValidity> validity;
    std::optional<QString> customTag;
    std::optional<QString> updatesNoteId;
    std::optional<QString> mergesIntoNoteId;
    static PlaybookSpec fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct PlaybookConflict {
    QString noteId;
    QString content;
    QString reason;
    static PlaybookConflict fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct PlaybookProposalEnvelope {
    PlaybookSpec spec;
    PlaybookProposalDisposition disposition = PlaybookProposalDisposition::create;
    std::optional<QString> existingNoteContent;
    QList<PlaybookConflict> conflictsWith;
    static std::optional<PlaybookProposalEnvelope> fromJson(const ordered_json& j);
};

// ---------------------------------------------------------------- projects

struct ProjectProposalMemberLink {
    QString memberKind;
    QString memberId;
    QString memberName;
    std::optional<QString> role;
    static std::optional<ProjectProposalMemberLink> fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct ProjectProposalSpec {
    QString name;
    std::optional<QString> brief;
    std::optional<QString> targetDate;
    QList<ProjectProposalMemberLink> initialMemberLinks;
    static std::optional<ProjectProposalSpec> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    ProjectProposalSpec copyWith(const QString& newName) const;
};

// The entry of the project, follow-up plan and check-in kinds: the proposed record with the
// assistant's questions and reasoning. None unless its "spec" key holds an object the kind's
// reader accepts and "proposalIndexId" is there.
template <typename Spec>
struct IndexedProposalPayload {
    Spec spec;
    QStringList ambiguities;  // the questions
    std::optional<QString> reasoning;
    static std::optional<IndexedProposalPayload> fromJson(const ordered_json& j);
};

using ProjectProposalPayloadV1 = IndexedProposalPayload<ProjectProposalSpec>;

// ---------------------------------------------------------------- follow-up plans

struct SequenceProposalStepV1 {
    qint64 order = 0;
    qint64 offsetDays = 0;
    qint64 offsetHours = 0;
    qint64 offsetMinutes = 0;
    QString channel;
    QString brief;
    QString cadenceLabel;
    static SequenceProposalStepV1 fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct SequenceProposalSpecV1 {
    QString name;
    std::optional<QString> description;
    QList<SequenceProposalStepV1> steps;
    bool stopOnReply = false;
    std::optional<qint64> maxSteps;
    QStringList enrollContactIds;
    static std::optional<SequenceProposalSpecV1> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    SequenceProposalSpecV1 copyWith(const QString& newName) const;
};

using SequenceProposalPayloadV1 = IndexedProposalPayload<SequenceProposalSpecV1>;

// ---------------------------------------------------------------- check-ins (routines)

struct RoutineProposalSpecV1 {
    QString name;
    QString intent;
    QString action;
    QString clockCron;
    QString timezone;
    QString cadenceLabel;
    static std::optional<RoutineProposalSpecV1> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    RoutineProposalSpecV1 copyWith(const QString& newAction, const QString& newName) const;
};

using RoutineProposalPayloadV1 = IndexedProposalPayload<RoutineProposalSpecV1>;

// ---------------------------------------------------------------- watched subjects

enum class SubjectSpecCategory {
    PERSON,
    ORGANIZATION,
    PHENOMENON,
    EVENT,
    REGION,
    TOPIC,
    MEDIA_OUTLET,
    SELF,
    COHORT,
    WORKFLOW,
    OTHER
};
enum class SubjectProposalDisposition { create, matchExisting };
namespace SubjectEnums {
SubjectSpecCategory categoryFromString(const std::optional<QString>& text);  // upper-cased; else OTHER
QString name(SubjectSpecCategory v);
const QStringList& categoryNames();
// The category's display label ("Place / region" for REGION).
QString label(SubjectSpecCategory v);
// Every category in the order pickers offer them (WORKFLOW before COHORT; the enumeration keeps
// the order its cards were built with).
const QList<SubjectSpecCategory>& pickerOrder();
SubjectProposalDisposition dispositionFromWire(const std::optional<QString>& text);
}  // namespace SubjectEnums

struct SubjectSpec {
    QString name;
    QStringList aliases;
    SubjectSpecCategory category = SubjectSpecCategory::OTHER;
    ordered_json metadata = ordered_json::object();
    std::optional<QString> canonicalId;
    std::optional<QString> matchesExistingSubjectId;
    static SubjectSpec fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct SubjectProposalEnvelope {
    SubjectSpec spec;
    SubjectProposalDisposition disposition = SubjectProposalDisposition::create;
    std::optional<QString> matchesExistingSubjectName;
    static std::optional<SubjectProposalEnvelope> fromJson(const ordered_json& j);
};

// ---------------------------------------------------------------- dashboard widgets

enum class WidgetSize { small, medium, large };
enum class WidgetProposalDisposition { create, update };
namespace WidgetEnums {
std::optional<WidgetSize> sizeFromWire(const std::optional<QString>& text);
QString wire(WidgetSize v);
WidgetProposalDisposition dispositionFromWire(const std::optional<QString>& text);
}  // namespace WidgetEnums

struct WidgetSpec {
    static constexpr const char* defaultShapeId = "generic.subject-pulse";
    QString shapeId = QString::fromLatin1(defaultShapeId);
    QString subjectId;
    QString synthesisFocus;
    QString actionPolicy;
    std::optional<WidgetSize> size;
    std::optional<qint64> order;
    std::optional<QString> updatesWidgetId;
    static WidgetSpec fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct WidgetProposalEnvelope {
    WidgetSpec spec;
    WidgetProposalDisposition disposition = WidgetProposalDisposition::create;
    std::optional<QString> existingWidgetName;
    std::optional<QString> headline;
    static std::optional<WidgetProposalEnvelope> fromJson(const ordered_json& j);
};

// ---------------------------------------------------------------- input streams

enum class InputStreamProvider {
    twitter,
    youtube,
    linkedin,
    reddit,
    instagram,
    facebook,
    metaAds,
    news,
    rtspCamera,
    email,
    connection,
    manualCsv,
    webhookGeneric
};
enum class InputStreamKind { WEBHOOK, POLL, CLOCK, PUSH, MANUAL };
enum class InputStreamWebhookMode { realtime, aggregated };
enum class InputStreamProposalDisposition { create, update };
namespace InputStreamEnums {
InputStreamProvider providerFromWire(const std::optional<QString>& text);  // exact match
QString wire(InputStreamProvider v);
// The provider's display label ("Meta Ads", "RTSP camera", "Webhook" for the generic one).
QString label(InputStreamProvider v);
InputStreamKind kindFromWire(const std::optional<QString>& text);  // upper-cased
QString wire(InputStreamKind v);
InputStreamWebhookMode webhookModeFromWire(const QString& text);
QString wire(InputStreamWebhookMode v);
InputStreamProposalDisposition dispositionFromWire(const std::optional<QString>& text);
}  // namespace InputStreamEnums

struct InputStreamSpec {
    QString name;
    InputStreamProvider provider = InputStreamProvider::webhookGeneric;
    QString source;
    InputStreamKind kind = InputStreamKind::POLL;
    std::optional<qint64> cadenceMinutes;
    std::optional<InputStreamWebhookMode> webhookMode;
    std::optional<qint64> aggregationWindowMinutes;
    std::optional<QString> subjectId;
    QStringList tags;
    std::optional<QString> updatesStreamId;
    static InputStreamSpec fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct InputStreamProposalEnvelope {
    InputStreamSpec spec;
    InputStreamProposalDisposition disposition = InputStreamProposalDisposition::create;
    std::optional<QString> existingStreamName;
    static std::optional<InputStreamProposalEnvelope> fromJson(const ordered_json& j);
};

// ---------------------------------------------------------------- prerequisites

struct SourceAdapterCandidate {
    QString id;
    QString label;
    double confidence = 0;  // 0 when the payload gives none
    bool hasConfidence = false;
};
// The candidates with a label, in payload order.
QList<SourceAdapterCandidate> sourceAdapterCandidates(const ordered_json& payload);

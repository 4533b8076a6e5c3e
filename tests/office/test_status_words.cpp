// The status words of the follow-up plans, their enrolments, the check-ins, the documents, the
// projects, the goals, the set-up steps, the message templates, the tracked events, the
// supporters and the decisions: each word read as its value and written back, the case rule of each, and
// what an unlisted word reads as and is written as.
#include "models/decision.h"
#include "models/document.h"
#include "models/calendar/tracked_event.h"
#include "models/goal/goal.h"
#include "models/message_template/message_template.h"
#include "models/onboarding/onboarding_status.h"
#include "models/project/project.h"
#include "models/routine/routine.h"
#include "models/sequence/sequence.h"
#include "models/supporter/supporter.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// The value the word reads as, and the word that value is written as.
std::pair<int, QString> readAndWrite(const QString& kind, const QString& word)
{
    // Each branch writes the value it has just parsed, never the original word, so "Paused" goes
    // in and "PAUSED" comes out. Casting the enums to int gives all kinds one return type, which
    // lets a single table cover them.
    if (kind == u"sequence") {
        const auto v = SequenceStatusX::fromWire(word);
        return {int(v), SequenceStatusX::toWire(v)};
    }
    if (kind == u"enrollment") {
        const auto v = EnrollmentStatusX::fromWire(word);
        return {int(v), EnrollmentStatusX::toWire(v)};
    }
    if (kind == u"routine") {
        const auto v = RoutineStatusX::fromWire(word);
        return {int(v), RoutineStatusX::toWire(v)};
    }
    if (kind == u"document") {
        const auto v = DocumentStatuses::parse(word);
        return {int(v), DocumentStatuses::wireName(v)};
    }
    if (kind == u"project") {
        const auto v = ProjectStatusX::fromWire(word);
        return {int(v), ProjectStatusX::toWire(v)};
    }
    // The overall state has two written forms, the wire word and the name used in logs. Both are
    // returned in one string with a space between, so a row for this kind expects, for example,
    // "FAILED OnboardingState.failed".
    if (kind == u"overall") {
        const auto v = StepOnboarding::overallStateFromWire(word);
        return {int(v), StepOnboarding::overallStateToWire(v) + QLatin1Char(' ') + StepOnboarding::overallStateLogName(v)};
    }
    if (kind == u"step") {
        const auto v = StepOnboarding::stepStateFromWire(word);
        return {int(v), StepOnboarding::stepStateToWire(v)};
    }
    if (kind == u"template") {
        const auto v = MessageTemplateStatusX::fromWire(word);
        return {int(v), MessageTemplateStatusX::toWire(v)};
    }
    if (kind == u"event") {
        const auto v = EventTypeExtension::fromString(word);
        return {int(v), EventTypeExtension::toApiString(v)};
    }
    if (kind == u"level") {
        const auto v = SupportLevelExtension::fromApiValue(word);
        return {int(v), SupportLevelExtension::apiValue(v)};
    }
    if (kind == u"supporter") {
        const auto v = SupporterStatusExtension::fromApiValue(word);
        return {int(v), SupporterStatusExtension::apiValue(v)};
    }
    if (kind == u"decision") {
        const auto v = DecisionEnums::statusFromString(word);
        return {int(v), DecisionEnums::statusName(v)};
    }
    if (kind == u"priority") {
        const auto v = DecisionEnums::priorityFromString(word);
        return {int(v), DecisionEnums::priorityName(v)};
    }
    if (kind == u"origin") {
        const auto v = DecisionEnums::originFromString(word);
        return {int(v), DecisionEnums::originName(v)};
    }
    // Goals have no branch of their own: whatever kind was not matched above lands here. A new
    // kind added to the table without a branch would be read as a goal and fail with confusing
    // values.
    const auto v = GoalStatuses::fromWire(word);
    return {int(v), GoalStatuses::wire(v)};
}
}  // namespace

// A table-driven test: words_data lists a kind, a word, the expected enum value and the expected
// written form, and words() passes each row through readAndWrite. A new status word needs a row,
// and a new enum needs a branch there as well.
class StatusWordsTest : public QObject {
    Q_OBJECT
private slots:
    void words_data()
    {
        using StepOnboarding::OnboardingState;
        using StepOnboarding::OnboardingStepState;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("written");
        // Builds the row's name from the kind and the word, so a failure reads like "goal
        // off-pace". The pair should stay unique, or two rows could not be told apart in the
        // results.
        const auto row = [](const char* kind, const char* word, int value, const char* written) {
            QTest::addRow("%s %s", kind, word)
                << QString::fromLatin1(kind) << QString::fromLatin1(word) << value << QString::fromLatin1(written);
        };
        // The words of a kind are given in differing case on purpose: reading ignores case, while
        // writing always uses one fixed form.
        row("sequence", "active", int(SequenceStatus::active), "ACTIVE");
        row("sequence", "Paused", int(SequenceStatus::paused), "PAUSED");
        row("sequence", "ARCHIVED", int(SequenceStatus::archived), "ARCHIVED");
        // An unlisted word has its own value, unknown, but is written like an active plan. The
        // written form alone could not tell the two apart, which is why the enum value is compared
        // too.
        row("sequence", "done", int(SequenceStatus::unknown), "ACTIVE");
        row("enrollment", "ACTIVE", int(EnrollmentStatus::active), "ACTIVE");
        row("enrollment", "paused", int(EnrollmentStatus::paused), "PAUSED");
        row("enrollment", "replied", int(EnrollmentStatus::replied), "REPLIED");
        row("enrollment", "Completed", int(EnrollmentStatus::completed), "COMPLETED");
        row("enrollment", "stopped", int(EnrollmentStatus::stopped), "STOPPED");
        // An empty word is treated like any other unlisted one and does not fail.
        row("enrollment", "", int(EnrollmentStatus::unknown), "ACTIVE");
        row("routine", "scheduled", int(RoutineStatus::scheduled), "SCHEDULED");
        row("routine", "PAUSED", int(RoutineStatus::paused), "PAUSED");
        row("routine", "completed", int(RoutineStatus::completed), "COMPLETED");
        row("routine", "cancelled", int(RoutineStatus::cancelled), "CANCELLED");
        // The spelling with one "l" is not accepted as cancelled. It reads as unknown and would be
        // written back as SCHEDULED, so the difference matters.
        row("routine", "canceled", int(RoutineStatus::unknown), "SCHEDULED");
        row("document", "queued", int(DocumentStatus::queued), "QUEUED");
        row("document", "processing", int(DocumentStatus::processing), "PROCESSING");
        row("document", "Ready", int(DocumentStatus::ready), "READY");
        row("document", "FAILED", int(DocumentStatus::failed), "FAILED");
        // Documents fall back to an ordinary value: "lost" gives the same result as "queued", and
        // the caller cannot see that the word was not recognised.
        row("document", "lost", int(DocumentStatus::queued), "QUEUED");
        // Projects and goals are written in lower case, unlike the other kinds in this table.
        row("project", "ACTIVE", int(ProjectStatus::active), "active");
        row("project", "done", int(ProjectStatus::done), "done");
        row("project", "Abandoned", int(ProjectStatus::abandoned), "abandoned");
        row("project", "paused", int(ProjectStatus::unknown), "active");
        row("goal", "pending", int(GoalStatus::pending), "pending");
        row("goal", "Active", int(GoalStatus::active), "active");
        // Goals accept a hyphen or an underscore between the words, but the underscore form is the
        // one written, so "off-pace" comes back as "off_pace".
        row("goal", "off-pace", int(GoalStatus::offPace), "off_pace");
        row("goal", "OFF_PACE", int(GoalStatus::offPace), "off_pace");
        row("goal", "on-pace", int(GoalStatus::onPace), "on_pace");
        row("goal", "on_pace", int(GoalStatus::onPace), "on_pace");
        row("goal", "achieved", int(GoalStatus::achieved), "achieved");
        row("goal", "abandoned", int(GoalStatus::abandoned), "abandoned");
        // An unlisted goal word becomes pending, which is also a real state, with no separate
        // unknown value.
        row("goal", "late", int(GoalStatus::pending), "pending");
        row("overall", "not_started", int(OnboardingState::notStarted), "NOT_STARTED OnboardingState.notStarted");
        row("overall", "in_progress", int(OnboardingState::inProgress), "IN_PROGRESS OnboardingState.inProgress");
        row("overall", "COMPLETED", int(OnboardingState::completed), "COMPLETED OnboardingState.completed");
        row("overall", "Failed", int(OnboardingState::failed), "FAILED OnboardingState.failed");
        // "SKIPPED" is a word for a single step and not for the overall state, so here it falls
        // back to not started. The same word is recognised in the step rows below.
        row("overall", "SKIPPED", int(OnboardingState::notStarted), "NOT_STARTED OnboardingState.notStarted");
        row("step", "pending", int(OnboardingStepState::pending), "PENDING");
        row("step", "IN_PROGRESS", int(OnboardingStepState::inProgress), "IN_PROGRESS");
        row("step", "completed", int(OnboardingStepState::completed), "COMPLETED");
        row("step", "failed", int(OnboardingStepState::failed), "FAILED");
        row("step", "Skipped", int(OnboardingStepState::skipped), "SKIPPED");
        // An unlisted step word falls back to pending, the counterpart of not started for the
        // overall state.
        row("step", "waiting", int(OnboardingStepState::pending), "PENDING");
        row("template", "draft", int(MessageTemplateStatus::draft), "DRAFT");
        row("template", "pending_approval", int(MessageTemplateStatus::pendingApproval), "PENDING_APPROVAL");
        row("template", "APPROVED", int(MessageTemplateStatus::approved), "APPROVED");
        row("template", "rejected", int(MessageTemplateStatus::rejected), "REJECTED");
        row("template", "Paused", int(MessageTemplateStatus::paused), "PAUSED");
        row("template", "failed", int(MessageTemplateStatus::failed), "FAILED");
        // A template with an unlisted status is taken as a draft, not as approved or rejected.
        row("template", "sent", int(MessageTemplateStatus::draft), "DRAFT");
        row("event", "event", int(EventType::event), "EVENT");
        row("event", "content_post", int(EventType::contentPost), "CONTENT_POST");
        row("event", "Task_Due", int(EventType::taskDue), "TASK_DUE");
        row("event", "PATRIOTIC", int(EventType::patriotic), "PATRIOTIC");
        // An unlisted event type becomes special, not the plain event type that heads this group.
        row("event", "holiday", int(EventType::special), "SPECIAL");
        row("level", "regular", int(SupportLevel::regular), "REGULAR");
        row("level", "Sensitive", int(SupportLevel::sensitive), "SENSITIVE");
        row("level", "FULL", int(SupportLevel::full), "FULL");
        // The fallback is the regular level, so an unlisted word never reads as sensitive or full.
        row("level", "gold", int(SupportLevel::regular), "REGULAR");
        row("supporter", "pending", int(SupporterStatus::pending), "PENDING");
        row("supporter", "confirmed", int(SupporterStatus::confirmed), "CONFIRMED");
        row("supporter", "DECLINED", int(SupporterStatus::declined), "DECLINED");
        row("supporter", "suspended", int(SupporterStatus::suspended), "SUSPENDED");
        row("supporter", "Terminated", int(SupporterStatus::terminated), "TERMINATED");
        // Supporters with an unlisted status count as pending and not as confirmed.
        row("supporter", "left", int(SupporterStatus::pending), "PENDING");
        row("decision", "active", int(DecisionStatus::ACTIVE), "ACTIVE");
        row("decision", "Paused", int(DecisionStatus::PAUSED), "PAUSED");
        row("decision", "COMPLETED", int(DecisionStatus::COMPLETED), "COMPLETED");
        row("decision", "archived", int(DecisionStatus::ARCHIVED), "ARCHIVED");
        // Decisions fall back to ACTIVE itself, so "closed" makes a decision look open.
        row("decision", "closed", int(DecisionStatus::ACTIVE), "ACTIVE");
        row("priority", "low", int(DecisionPriority::LOW), "LOW");
        row("priority", "medium", int(DecisionPriority::MEDIUM), "MEDIUM");
        row("priority", "High", int(DecisionPriority::HIGH), "HIGH");
        row("priority", "critical", int(DecisionPriority::CRITICAL), "CRITICAL");
        // "urgent" is a second word for CRITICAL. The alias is lost on writing: it comes back as
        // "CRITICAL".
        row("priority", "urgent", int(DecisionPriority::CRITICAL), "CRITICAL");
        // The fallback is the middle priority, not the lowest, and a word that merely sounds
        // pressing is not treated as an alias.
        row("priority", "asap", int(DecisionPriority::MEDIUM), "MEDIUM");
        row("origin", "relevance_prompt", int(DecisionOrigin::relevancePrompt), "RELEVANCE_PROMPT");
        row("origin", "VESKA_AUTHORING", int(DecisionOrigin::veskaAuthoring), "VESKA_AUTHORING");
        row("origin", "manual", int(DecisionOrigin::manual), "MANUAL");
        row("origin", "Migration", int(DecisionOrigin::migration), "MIGRATION");
        // An origin that is not listed is taken as manual, the same value the word "manual" gives.
        row("origin", "import", int(DecisionOrigin::manual), "MANUAL");
    }
    void words()
    {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        // Both results come from one call, so the written form checked is the one belonging to the
        // value checked.
        const auto [value, written] = readAndWrite(kind, word);
        // QTEST compares with the named column of the current row and returns on a mismatch, so a
        // wrong value is reported before the written form is looked at.
        QTEST(value, "value");
        QTEST(written, "written");
    }
};

APP_TEST_CLASS(StatusWordsTest)
#include "test_status_words.moc"

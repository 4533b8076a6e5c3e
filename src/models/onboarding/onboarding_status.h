#pragma once
// Where each step of the step-based onboarding stands. The reader takes the record under "data"
// or bare, and also the older flat form: a state per step under "<step>Status" (never over a
// "stepStatuses" entry) and substep states in nested maps under "research", "twitter" and
// "discovery".
#include "models/strict_json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace StepOnboarding {

enum class OnboardingState { notStarted, inProgress, completed, failed };
enum class OnboardingStepState { pending, inProgress, completed, failed, skipped };

// Wire values are upper-cased before they are compared; anything else gives the first value.
OnboardingState overallStateFromWire(const QString& wire);
QString overallStateToWire(OnboardingState state);
// "OnboardingState.inProgress": how the log lines name an overall state.
QString overallStateLogName(OnboardingState state);
OnboardingStepState stepStateFromWire(const QString& wire);
QString stepStateToWire(OnboardingStepState state);
// COMPLETED and SKIPPED count as done; those two and FAILED are terminal.
inline bool countsAsDone(OnboardingStepState s)
{
    return s == OnboardingStepState::completed || s == OnboardingStepState::skipped;
}
inline bool isTerminal(OnboardingStepState s) { return countsAsDone(s) || s == OnboardingStepState::failed; }

struct SubstepStatus {
    QString substepId;
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> title;
    std::optional<QString> error;
};

struct StepStatus {
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> message;
    std::optional<QString> error;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    QList<SubstepStatus> substeps;  // filled only from the legacy substep maps

    static StepStatus fromJson(const ordered_json& j);
    // The substep list is not written.
    ordered_json toJson() const;
};

struct OnboardingStatus {
    std::optional<QString> userId;
    OnboardingState overallStatus = OnboardingState::notStarted;
    QList<std::pair<QString, StepStatus>> stepStatuses;  // in the order read
    std::optional<QString> currentStepId;

    // The entry of that step, else the default (PENDING, nothing else).
    StepStatus getStepStatus(const QString& stepId) const;
    bool hasInProgressStep() const;
    // Entries COMPLETED or SKIPPED, including those of steps no configuration lists.
    int completedCount() const;
    const StepStatus* find(const QString& stepId) const;

    static OnboardingStatus fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

// A present date-time must be text; text that does not read as ISO-8601 gives none.
std::optional<QDateTime> readDateTime(const ordered_json& j, std::string_view key);

}  // namespace StepOnboarding

#pragma once
// How the step-based onboarding ended: each step's outcome, the counts (taken when sent, else
// counted from the steps), the total time and the user's supporter card.
#include "models/onboarding/onboarding_status.h"

#include <QList>
#include <QString>
#include <optional>

namespace StepOnboarding {

struct OnboardingStepSummary {
    QString stepId;  // "stepId", else "id"
    QString title;
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> message;
    std::optional<qint64> durationMs;

    static OnboardingStepSummary fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct SupporterCardSummary {
    QString cardId;
    QString supportLink;
    std::optional<QString> qrCodeDataUrl;

    static SupporterCardSummary fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct OnboardingSummary {
    QList<OnboardingStepSummary> steps;
    qint64 completedCount = 0;
    qint64 skippedCount = 0;
    qint64 failedCount = 0;
    qint64 totalCount = 0;
    std::optional<qint64> totalDurationMs;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    std::optional<SupporterCardSummary> supporterCard;

    // "45s" under a minute, else "2m 5s" (minutes never roll into hours); "" without a duration.
    QString formattedDuration() const;

    static OnboardingSummary fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

}  // namespace StepOnboarding

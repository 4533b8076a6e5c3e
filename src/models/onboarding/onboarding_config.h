#pragma once
// The step-based onboarding's records: which steps exist (the configuration), where each stands
// (the status, also in its older flat form) and how it ended (the summary). Values only; read
// strictly: a value of the wrong JSON type under a typed key fails the whole parse
// (ModelParseError), while an unknown enumeration value or an unreadable date falls back.
// The step type here is the step-based onboarding's own and shares only its name with the
// vertical prototype's (VerticalOnboarding::OnboardingStep).
#include "models/strict_json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace StepOnboarding {

enum class OnboardingStepType { manual, automated };
OnboardingStepType stepTypeFromWire(const QString& wire);
QString stepTypeToWire(OnboardingStepType type);

struct OnboardingSubstep {
    QString id;
    QString parentStepId;
    qint64 order = 0;
    QString title;
    std::optional<QString> description;

    static OnboardingSubstep fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct OnboardingStep {
    QString id;
    qint64 order = 0;
    QString title;
    std::optional<QString> description;
    std::optional<QString> icon;
    OnboardingStepType type = OnboardingStepType::manual;
    QStringList dependsOn;
    bool requiresUserInput = false;
    bool canSkip = false;
    bool hasSubsteps = false;
    QList<OnboardingSubstep> substeps;

    static OnboardingStep fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct OnboardingConfig {
    QString version = QStringLiteral("1.0.0");
    QList<OnboardingStep> steps;

    // A new list ordered by `order` (equal orders keep the order they came in).
    QList<OnboardingStep> sortedSteps() const;
    // The first step with that id; none when there is none.
    std::optional<OnboardingStep> getStepById(const QString& id) const;

    // Reads the object itself: the repository has unwrapped "data" already.
    static OnboardingConfig fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

}  // namespace StepOnboarding

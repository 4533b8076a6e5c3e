#pragma once
// The constant catalogue of the vertical-onboarding prototype: each line of work (vertical) with
// its one choice question. Built once; nothing is read from the wire or from storage. The step
// type here is the prototype's own and shares only its name with the step-based onboarding's.
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace VerticalOnboarding {

enum class StepType { choice };

struct OnboardingOption {
    QString id;
    QString label;
    QString description;
    QString icon;  // a glyph of the app's icon font
    QColor color;
};

struct OnboardingStep {
    StepType type = StepType::choice;
    QString id;  // the key of the answer in the state's selections
    QString title;
    std::optional<QString> subtitle;
    QList<OnboardingOption> options;
    const OnboardingOption* option(const QString& optionId) const;
};

struct Vertical {
    QString id;
    QString label;
    QString description;
    QString icon;
    QColor color;
    OnboardingStep step;
};

struct VerticalConfig {
    QList<Vertical> verticals;
    // The first vertical with that id; none for no id or an unknown one ("default").
    const Vertical* vertical(const std::optional<QString>& id) const;
};

// The one configuration, the same instance on every call.
const VerticalConfig& config();

}  // namespace VerticalOnboarding

#pragma once
// The fixtures of the onboarding lab's first three steps and of its goals step: the two
// line-of-activity catalogues, the first picks of steps 1 and 2, the fresh welcome's placeholders,
// the goals of each persona and the rules of their selection.
#include "lab_personas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct LabVerticalOption {
    QString key;   // compared with Persona::vertical
    QString icon;  // glyph asset
    QString title;
    QString subtitle;
};

// The individual catalogue (6 options) or the business one (8).
const QList<LabVerticalOption>& labVerticalCatalogue(bool individual);

// Step 1's first pick: "individual" or "business" when reonboarding, "" when fresh.
QString labStep1InitialPick(const Persona& persona, OnboardingMode mode);
// Step 2's first pick: the persona's vertical when reonboarding, "" when fresh.
QString labStep2InitialPick(const Persona& persona, OnboardingMode mode);
// The fresh welcome's two placeholders (name, what you're working on).
std::pair<QString, QString> labWelcomePlaceholders(const Persona& persona);

struct LabGoal {
    QString id;
    QString title;
    QString why;
    bool tailored = false;
    std::optional<QString> tailoredScope;  // the handles the goal would watch, " · " apart
    bool currentlyRunning = false;
};

// The goals of a persona id, built anew on each call: the first is running exactly when
// reonboarding (but for "first-time-candidate" and "shop"); any other id has none.
QList<LabGoal> labGoalsFor(const QString& personaId, OnboardingMode mode);
QString labFreeFormPlaceholder(const QString& personaId);
// The ids of the running goals when reonboarding, in list order; none when fresh.
QStringList labSeedGoalSelection(const QString& personaId, OnboardingMode mode);
// The selection with that id removed when present, else added at the end.
QStringList labToggledSelection(const QStringList& selection, const QString& id);
// "Pick at least one to continue", "Continue with 1 Goal", "Continue with n Goals".
QString labGoalContinueLabel(int count);
// "Nothing picked yet", "1 Goal selected", "n Goals selected".
QString labGoalCountLabel(int count);

#pragma once
// The onboarding lab's profile step: the profile the assistant has drawn up for each persona.
#include "lab_personas.h"

#include <QString>
#include <QStringList>

struct LabProfileFixture {
    QString tone;      // three traits, " · " apart
    QString sample;    // one sentence in the persona's voice, with its quote marks
    QString position;  // the one-sentence "what you are"
    QString oneLine;   // how the persona introduces itself, with its quote marks
    QStringList pillars;
    QString shape;        // category · stage · sub-state
    QString currentPlan;  // plan name — how often the assistant checks
};

// The fixed record of a known persona id, else a placeholder built from the persona's descriptor.
LabProfileFixture labProfileFor(const Persona& persona);

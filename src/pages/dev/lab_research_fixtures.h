#pragma once
// The onboarding lab's research step: the reading and drafting tasks shown while it "runs" and the
// notes it presents once its findings are ready, per persona id. Nothing ever changes status.
#include "lab_personas.h"

#include <QList>
#include <QString>
#include <optional>

// The lab's own task status (waitingFde: waiting for an engineer to set a source up).
enum class LabSubstepStatus { done, running, queued, waitingFde };
QString labSubstepStatusName(LabSubstepStatus status);  // "done", "running", "queued", "waitingFde"

struct LabSubstep {
    QString label;
    LabSubstepStatus status = LabSubstepStatus::queued;
    std::optional<QString> source;  // a provider key whose icon is shown
    std::optional<QString> icon;    // glyph asset, shown when the source has no icon
    std::optional<QString> note;    // shown only while waiting for an engineer
};

struct LabFinding {
    QString eyebrow;
    QString title;
    QString body;
};

// A new task list for the persona id and mode; platform-source labels read "Reading" when fresh and
// "Refreshing" when reonboarding. Any other id gets the two-task fallback.
QList<LabSubstep> labSubstepsFor(const QString& personaId, OnboardingMode mode);
// The notes of a persona id, the same in both modes; any other id gets the single fallback note.
const QList<LabFinding>& labFindingsFor(const QString& personaId);

// The glyph of a queued task without its own.
QString labQueuedGlyph();

import QtQuick
import App.Core
import App.Theme

// A proposed goal: what is measured, the target and the horizon; in edit mode the name, metric,
// target and horizon kind can be changed.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: (spec.updatesGoalId || "").length > 0
    readonly property string existingName: (entry.existingGoalName || "").trim()
    headingOverride: isUpdate ? "Here's the update I drafted" : ""
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    note: !isUpdate ? "" : existingName.length > 0 ? "I found \u201C" + existingName + "\u201D already — I'll update it in place."
                                                  : "I found this goal already — I'll update it in place."
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Goal name"; hint: "e.g. \u201C168 eggs per bird this FY\u201D"; helpText: "A short, memorable label." }
    ProposalValueRow { visible: !card.editMode; label: "What I will measure"; value: (card.model.revision, card.model.summary(card.entryIndex, "metricSummary")) }
    ProposalValueRow { visible: !card.editMode; label: "Where we want to land"; value: (card.model.revision, card.model.summary(card.entryIndex, "targetSummary")) }
    ProposalValueRow { visible: !card.editMode; label: "Over what time"; value: (card.model.revision, card.model.summary(card.entryIndex, "horizonSummary")) }
    Row {
        visible: card.editMode
        width: parent.width
        spacing: 8
        ProposalEditField { width: parent.width - 118; model: card.model; entryIndex: card.entryIndex; field: "metricName"; label: "Metric name" }
        ProposalEditField { width: 110; model: card.model; entryIndex: card.entryIndex; field: "metricUnit"; label: "Unit" }
    }
    ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "metricDirection"; choices: [{ value: "higher_is_better", label: "higher is better" }, { value: "lower_is_better", label: "lower is better" }] }
    ProposalChoiceRow { id: targetKind; visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "targetKind"; label: "Where we want to land"; choices: [{ value: "numeric", label: "Numeric" }, { value: "qualitative", label: "Qualitative" }] }
    ProposalEditField { visible: card.editMode && targetKind.current !== "qualitative"; model: card.model; entryIndex: card.entryIndex; field: "targetValue"; hint: "e.g. 168" }
    ProposalEditField { visible: card.editMode && targetKind.current === "qualitative"; model: card.model; entryIndex: card.entryIndex; field: "targetDescription"; hint: "Describe the outcome"; minLines: 3; maxLines: 3 }
    ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "horizonKind"; label: "Over what time"; choices: [{ value: "window", label: "Window" }, { value: "ongoing", label: "Ongoing" }, { value: "lifespan_of_anchor", label: "Lifespan of anchor" }] }
}

import QtQuick
import App.Core
import App.Theme

// A proposed goal: what is measured, the target and the horizon; in edit mode the name, metric,
// target and horizon kind can be changed. The summaries follow the picks at once; typed metric
// and target texts take effect when the card is approved.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: (spec.updatesGoalId || "").length > 0
    readonly property string targetKind: (model.revision, model.field(entryIndex, "targetKind"))
    headingOverride: isUpdate ? "Here's the update I drafted" : ""
    heroTitle: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    badge: isUpdate ? updateBadge : null

    Component { id: updateBadge; ProposalUpdateBadge { existingName: card.entry.existingGoalName || ""; noun: "goal" } }

    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Goal name"; hint: "A short, memorable label."; error: card.errorFor(key)
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; hint: "e.g. \u201C168 eggs per bird this FY\u201D" }
    }
    ProposalFieldBlock {
        key: "metric"; label: "What I will measure"; error: card.errorFor(key)
        ProposalReadOnlyValue { visible: !card.editMode; multiLine: true; text: (card.model.revision, card.model.summary(card.entryIndex, "metricSummary")) }
        Row {
            visible: card.editMode
            width: parent.width
            spacing: 8
            ProposalEditField { width: parent.width - 118; model: card.model; entryIndex: card.entryIndex; field: "metricName"; hint: "Metric name" }
            ProposalEditField { width: 110; model: card.model; entryIndex: card.entryIndex; field: "metricUnit"; hint: "Unit" }
        }
        ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "metricDirection"; choices: [{ value: "higher_is_better", label: "higher is better" }, { value: "lower_is_better", label: "lower is better" }] }
    }
    ProposalFieldBlock {
        key: "target"; label: "Where we want to land"; error: card.errorFor(key)
        ProposalReadOnlyValue { visible: !card.editMode; multiLine: true; text: (card.model.revision, card.model.summary(card.entryIndex, "targetSummary")) }
        ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "targetKind"; choices: [{ value: "numeric", label: "Numeric" }, { value: "qualitative", label: "Qualitative" }] }
        ProposalEditField { visible: card.editMode && card.targetKind !== "qualitative"; model: card.model; entryIndex: card.entryIndex; field: "targetValue"; hint: "e.g. 168"; keyboardType: Qt.ImhFormattedNumbersOnly }
        ProposalEditField { visible: card.editMode && card.targetKind === "qualitative"; model: card.model; entryIndex: card.entryIndex; field: "targetDescription"; hint: "Describe the outcome"; minLines: 3; maxLines: 3 }
    }
    ProposalFieldBlock {
        key: "horizon"; label: "Over what time"; error: card.errorFor(key)
        ProposalReadOnlyValue { visible: !card.editMode; multiLine: true; text: (card.model.revision, card.model.summary(card.entryIndex, "horizonSummary")) }
        ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "horizonKind"; choices: [{ value: "window", label: "Window" }, { value: "ongoing", label: "Ongoing" }, { value: "lifespan_of_anchor", label: "Lifespan of anchor" }] }
    }
}

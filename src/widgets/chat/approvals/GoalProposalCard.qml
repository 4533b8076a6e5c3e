import QtQuick
import App.Core
import App.Theme

// A proposed goal: what is measured, the target and the horizon; in edit mode the name, metric,
// target, horizon kind and a window's dates can be changed. The closed card reads what Approve
// would send, typed texts included.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: (spec.updatesGoalId || "").length > 0
    readonly property string targetKind: (model.revision, model.field(entryIndex, "targetKind"))
    readonly property string horizonKind: (model.revision, model.field(entryIndex, "horizonKind"))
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
            ProposalEditField { width: parent.width - unitField.width - 8; model: card.model; entryIndex: card.entryIndex; field: "metricName"; hint: "Metric name" }
            // 110 wide, wider for a unit that would not fit ("subscribers"), up to half the row.
            ProposalEditField {
                id: unitField
                width: Math.min(parent.width / 2, Math.max(110, Math.ceil(unitMetrics.advanceWidth) + 2 * sideInset + 4))
                model: card.model; entryIndex: card.entryIndex; field: "metricUnit"; hint: "Unit"
                TextMetrics { id: unitMetrics; font: AppTheme.font("bodyMedium"); text: unitField.text.length > 0 ? unitField.text : unitField.hint }
            }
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
        // A window runs between two dates; the other horizons have none to set.
        Row {
            objectName: "windowDates"
            visible: card.editMode && card.horizonKind === "window"
            width: parent.width
            spacing: 8
            Repeater {
                model: [{ field: "horizonStart", caption: "From" }, { field: "horizonEnd", caption: "To" }]
                delegate: Column {
                    id: dateColumn
                    required property var modelData
                    width: (parent.width - 8) / 2
                    spacing: 4
                    AppText { text: dateColumn.modelData.caption; textStyle: "bodySmall"; color: AppTheme.txtTertiary }
                    ProposalEditField { width: parent.width; model: card.model; entryIndex: card.entryIndex; field: dateColumn.modelData.field; hint: "YYYY-MM-DD" }
                }
            }
        }
    }
}

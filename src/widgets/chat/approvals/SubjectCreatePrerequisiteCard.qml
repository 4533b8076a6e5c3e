import QtQuick
import App.Core
import App.Theme

// A subject the assistant needs to add before it can go on: its name and kind (both editable),
// why, and what it already picked up about it.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var kinds: [{ value: "PERSON", label: "Person" }, { value: "ORGANIZATION", label: "Organisation" }, { value: "PHENOMENON", label: "Phenomenon" }, { value: "EVENT", label: "Event" }, { value: "REGION", label: "Region" }, { value: "TOPIC", label: "Topic" }, { value: "MEDIA_OUTLET", label: "Media outlet" }, { value: "SELF", label: "You / your org" }, { value: "COHORT", label: "Cohort" }, { value: "WORKFLOW", label: "Workflow" }, { value: "OTHER", label: "Other" }]
    readonly property string category: model ? (model.revision, model.field(entryIndex, "category")) : "OTHER"
    readonly property var hints: (entry.payload && entry.payload.hintFields && typeof entry.payload.hintFields === "object" && !Array.isArray(entry.payload.hintFields)) ? entry.payload.hintFields : ({})
    readonly property var hintKeys: Object.keys(hints)
    editable: false
    headingOverride: "I'd like to add this to your Subjects"
    ElegantToneChip { objectName: "categoryChip"; label: (card.kinds.find(k => k.value === card.category) || { label: "Other" }).label; tone: "info"; filled: true }
    ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "proposedName"; label: "Name"; hint: "Subject name" }
    ProposalChoiceRow { model: card.model; entryIndex: card.entryIndex; field: "category"; label: "Kind"; choices: card.kinds }
    ProposalValueRow { hideWhenEmpty: true; label: "Why"; value: card.entry.reason || "" }
    Column {
        visible: card.hintKeys.length > 0
        width: parent.width
        spacing: 4
        AppText { width: parent.width; text: "What I picked up"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        Repeater {
            model: card.hintKeys
            delegate: Row {
                required property var modelData
                spacing: 0
                AppText { width: 120; text: modelData; textStyle: "bodySmall"; weight: 500; color: AppTheme.txtTertiary }
                AppText {
                    readonly property var value: card.hints[modelData]
                    text: value === null || value === undefined ? "—" : (typeof value === "object" ? JSON.stringify(value) : String(value))
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}

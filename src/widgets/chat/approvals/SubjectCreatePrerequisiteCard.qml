import QtQuick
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
    // This card has no field blocks: each part is a section label with its content 6 px under it.
    Column {
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "Name" }
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "proposedName"; hint: "Subject name" }
    }
    Column {
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "Kind" }
        ProposalChoiceRow { model: card.model; entryIndex: card.entryIndex; field: "category"; label: ""; choices: card.kinds }
    }
    Column {
        visible: (card.entry.reason || "").trim().length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "Why" }
        AppText { objectName: "reasonText"; width: parent.width; text: card.entry.reason || ""; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
    }
    Column {
        visible: card.hintKeys.length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "What I picked up" }
        Column {
            width: parent.width
            spacing: 4
            Repeater {
                model: card.hintKeys
                delegate: Row {
                    id: hintRow
                    required property var modelData
                    readonly property var value: card.hints[modelData]
                    spacing: 0
                    AppText { width: 120; text: hintRow.modelData; textStyle: "bodySmall"; weight: 500; color: AppTheme.txtTertiary }
                    AppText {
                        text: hintRow.value === null || hintRow.value === undefined ? "—" : (typeof hintRow.value === "object" ? JSON.stringify(hintRow.value) : String(hintRow.value))
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}

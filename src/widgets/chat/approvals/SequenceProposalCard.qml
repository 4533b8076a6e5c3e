import QtQuick
import App.Core
import App.Theme

// A proposed follow-up plan: its name (the one editable value), what it does, its timed steps in
// the proposal's order and what happens after a reply.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property var steps: spec.steps || []
    readonly property var questions: entry.ambiguities || []
    heroTitle: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    heardYouSay: editMode ? (entry.reasoning || "") : ""
    afterFields: questions.length > 0 ? clarifying : null

    Component { id: clarifying; ProposalClarifyingQuestions { questions: card.questions } }

    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Name"; hint: "What I call this follow-up plan."
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; tight: true; hint: "e.g. \u201CPost-meeting follow-up\u201D" }
    }
    ProposalFieldBlock {
        visible: (card.spec.description || "").trim().length > 0
        key: "description"; label: "What it does"
        ProposalSupportingValue { value: card.spec.description || "" }
    }
    ProposalFieldBlock {
        visible: card.steps.length > 0
        key: "steps"; label: "Steps"
        Column {
            width: parent.width
            spacing: 6
            Repeater {
                model: card.steps
                delegate: Row {
                    id: stepRow
                    required property var modelData
                    objectName: "stepRow"
                    width: parent.width
                    spacing: 8
                    AppText {
                        objectName: "stepWhen"
                        width: 52
                        text: (stepRow.modelData.cadenceLabel || "").trim().length > 0 ? stepRow.modelData.cadenceLabel.trim()
                                                                                       : "Day " + (stepRow.modelData.offsetDays || 0)
                        textStyle: "labelSmall"
                        weight: 600
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                        elide: Text.ElideNone
                    }
                    AppText {
                        width: stepRow.width - 60
                        text: (stepRow.modelData.brief || "").trim()
                        color: AppTheme.txtPrimary
                        wrapMode: Text.Wrap
                        elide: Text.ElideNone
                    }
                }
            }
        }
    }
    ProposalFieldBlock {
        key: "stopOnReply"; label: "After a reply"
        ProposalReadOnlyValue { text: card.entry.afterReply || "" }
    }
}

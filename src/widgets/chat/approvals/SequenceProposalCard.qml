import QtQuick
import App.Core
import App.Theme

// A proposed follow-up plan: its name (the one editable value), what it does, its timed steps and
// what happens after a reply.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Plan name" }
    ProposalValueRow { hideWhenEmpty: true; label: "What it does"; value: card.spec.description || "" }
    Column {
        visible: (card.spec.steps || []).length > 0
        width: parent.width
        spacing: 6
        AppText { width: parent.width; text: "Steps"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        Repeater {
            model: card.spec.steps || []
            delegate: Row {
                required property var modelData
                required property int index
                width: card.width - 28
                spacing: 8
                Rectangle { width: 8; height: 8; radius: 4; y: 7; color: AppTheme.accent }
                AppText {
                    width: parent.width - 16
                    text: (modelData.cadenceLabel.length > 0 ? modelData.cadenceLabel : "Step " + (index + 1)) + (modelData.channel.length > 0 ? " · " + modelData.channel : "") + (modelData.brief.length > 0 ? " — " + modelData.brief : "")
                    textStyle: "bodySmall"
                    color: AppTheme.txtPrimary
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                }
            }
        }
    }
    ProposalValueRow { label: "After a reply"; value: card.entry.afterReply || "" }
    ProposalQuestions { reasoning: card.entry.reasoning || ""; questions: card.entry.ambiguities || []; showReasoning: card.editMode }
}

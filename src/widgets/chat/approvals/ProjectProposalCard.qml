import QtQuick
import App.Core
import App.Theme

// A proposed project: its name (the one editable value), what it is, the target date and the
// members it starts with.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Project name" }
    ProposalValueRow { hideWhenEmpty: true; label: "What it is"; value: card.spec.brief || "" }
    ProposalValueRow { hideWhenEmpty: true; label: "Target date"; value: card.entry.targetDateLabel || card.spec.targetDate || "" }
    Column {
        visible: (card.spec.initialMemberLinks || []).length > 0
        width: parent.width
        spacing: 6
        AppText { width: parent.width; text: "Starting with"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: card.spec.initialMemberLinks || []
                delegate: ElegantToneChip { required property var modelData; label: modelData.memberName + (modelData.role ? " · " + modelData.role : "") }
            }
        }
    }
    ProposalQuestions { reasoning: card.entry.reasoning || ""; questions: card.entry.ambiguities || []; showReasoning: card.editMode }
}

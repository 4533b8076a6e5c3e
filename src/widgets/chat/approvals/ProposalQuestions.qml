import QtQuick
import App.Core
import App.Theme

// The assistant's reasoning ("We heard you say", in edit mode) and its open questions
// ("I'd like to clarify") under a proposal. Display only: neither travels back.
Column {
    id: block
    property string reasoning
    property var questions: []
    property bool showReasoning: false
    width: parent ? parent.width : 300
    spacing: 10
    ProposalValueRow { visible: block.showReasoning && block.reasoning.length > 0; label: "We heard you say"; value: block.reasoning }
    Column {
        visible: block.questions.length > 0
        width: parent.width
        spacing: 4
        AppText { width: parent.width; text: "I'd like to clarify"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        Repeater {
            model: block.questions
            delegate: AppText { required property var modelData; width: block.width; text: "• " + modelData; textStyle: "bodySmall"; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
        }
    }
}

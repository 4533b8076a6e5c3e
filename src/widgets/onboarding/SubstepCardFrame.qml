import QtQuick
import App.Theme
import App.Views.Settings

// The substep cards' shared look: a clean card with the question as heading, the rationale in
// small tertiary text, the card's input, then its right-aligned action row.
CleanContainer {
    id: frame
    property string heading
    property string rationale
    property string configError
    default property alias body: bodyColumn.data
    property alias actions: actionRow.data
    width: parent ? parent.width : 480
    height: column.implicitHeight + 48
    padding: 24
    Column {
        id: column
        // The container's own padding places it.
        width: frame.width - 48
        spacing: 12
        AppText {
            visible: frame.heading.length > 0
            width: parent.width
            text: frame.heading
            textFormat: Text.PlainText
            textStyle: "headlineSmall"
            weight: 600
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
        }
        AppText {
            visible: frame.rationale.length > 0
            width: parent.width
            text: frame.rationale
            textFormat: Text.PlainText
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            color: AppTheme.txtTertiary
        }
        AppText {
            visible: frame.configError.length > 0
            width: parent.width
            text: "This step could not start: " + frame.configError
            textFormat: Text.PlainText
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            color: AppTheme.errorText
        }
        Column { id: bodyColumn; width: parent.width; spacing: 12; visible: frame.configError.length === 0 }
        Row {
            id: actionRow
            anchors.right: parent.right
            spacing: 12
            visible: frame.configError.length === 0
        }
    }
}

import QtQuick
import App.Core
import App.Theme

// One field of a proposal card: the label in small capitals, an optional hint under it, the
// field's control (its editor or its read-only value, as the card's mode asks), and the field's
// error line when it has one.
Column {
    id: block
    property string key
    property string label
    property string hint
    property string error
    default property alias control: controlColumn.data
    objectName: "fieldBlock-" + key
    width: parent ? parent.width : 300
    spacing: 6
    AppText {
        objectName: "fieldLabel"
        visible: block.label.length > 0
        width: parent.width
        text: block.label
        font.capitalization: Font.AllUppercase
        size: 10.5
        weight: 500
        letterSpacing: 0.9
        color: AppTheme.txtTertiary
    }
    AppText {
        objectName: "fieldHint"
        visible: block.hint.trim().length > 0
        width: parent.width
        text: block.hint
        textStyle: "bodySmall"
        color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.7)
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Column { id: controlColumn; width: parent.width; spacing: 8 }
    Row {
        objectName: "fieldError"
        visible: block.error.trim().length > 0
        spacing: 6
        Rectangle { width: 4; height: 4; radius: 2; color: "#D9534F"; anchors.verticalCenter: parent.verticalCenter }
        AppText { text: block.error; textStyle: "bodySmall"; color: "#D9534F" }
    }
}

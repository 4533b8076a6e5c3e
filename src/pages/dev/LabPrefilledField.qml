import QtQuick
import App.Core
import App.Theme

// What the assistant already knows, as a filled-in field: label, value, note, and an edit mark
// that takes a tap and does nothing.
Item {
    id: field
    property string label
    property string value
    property string note
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
        border.width: AppTheme.hairline
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.12)
    }
    Column {
        id: column
        x: 16
        y: 12
        width: field.width - 32 - 28
        AppText {
            objectName: "fieldLabel"
            width: parent.width
            text: field.label
            size: 12
            weight: Font.Bold
            letterSpacing: 0.8
            color: "#B85C2E"
        }
        Item { width: 1; height: 4 }
        AppText {
            objectName: "fieldValue"
            width: parent.width
            text: field.value
            size: 15
            weight: Font.DemiBold
            color: AppTheme.txtPrimary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        Item { width: 1; height: 2 }
        AppText {
            objectName: "fieldNote"
            width: parent.width
            text: field.note
            size: 12
            weight: Font.Normal
            italic: true
            color: AppTheme.txtTertiary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }
    LabEditMark {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: "Edit " + field.label
    }
}

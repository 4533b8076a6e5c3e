import QtQuick
import App.Core
import App.Theme

// A box that looks like an empty form field showing its placeholder; it takes no input.
Item {
    id: field
    property string label
    property string placeholder
    property bool tall: false
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
        border.width: 0.6
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
    }
    Column {
        id: column
        x: 16
        y: 12
        width: field.width - 32
        AppText {
            width: parent.width
            text: field.label
            size: 12
            weight: Font.Bold
            letterSpacing: 0.8
            color: "#B85C2E"
        }
        Item { width: 1; height: field.tall ? 8 : 4 }
        AppText {
            objectName: "placeholderText"
            width: parent.width
            text: field.placeholder
            size: 15
            weight: Font.Normal
            italic: true
            color: AppTheme.txtTertiary
            wrapMode: Text.WordWrap
            maximumLineCount: field.tall ? 4 : 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: field.tall ? 4 : 0 }
    }
}

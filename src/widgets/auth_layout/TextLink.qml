import QtQuick
import App.Core
import App.Theme
import App.Views

// A small text link; without action while inactive.
Text {
    id: link
    textFormat: Text.PlainText
    property bool active: true
    signal clicked()
    color: ShellTheme.txtSecondary
    font.pixelSize: 14
    font.weight: Font.Medium
    opacity: active ? 1 : 0.5
    Accessible.role: Accessible.Link
    Accessible.name: text
    MouseArea {
        anchors.fill: parent
        cursorShape: link.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (link.active) link.clicked()
    }
}

import QtQuick
import App.Core
import App.Theme
import App.Views

// A small text link; without action while inactive. Reachable with Tab and activated with
// Space, Enter or Return.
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
    activeFocusOnTab: active
    Keys.onSpacePressed: if (link.active) link.clicked()
    Keys.onReturnPressed: if (link.active) link.clicked()
    Keys.onEnterPressed: if (link.active) link.clicked()
    FocusRing { control: link; ringRadius: 4 }
    MouseArea {
        anchors.fill: parent
        cursorShape: link.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (link.active) link.clicked()
    }
}

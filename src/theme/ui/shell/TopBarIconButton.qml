import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A 32 × 32 icon button of a top bar: a glyph in the secondary text colour, highlighted on hover.
Item {
    id: button
    property string glyph
    property string tip
    property int iconSize: 18
    property color tint: ShellTheme.txtSecondary
    property bool active: true
    signal clicked()

    width: 32
    height: 32
    opacity: active ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: tip

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: area.containsMouse && button.active ? ShellTheme.hover : "transparent"
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: button.glyph
        font.pixelSize: button.iconSize
        color: button.tint
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (button.active) button.clicked()
    }
    ToolTip.visible: area.containsMouse && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 500
}

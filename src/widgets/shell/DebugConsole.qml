import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The console docked under the shell's working row: the app's recent console lines. Its top edge
// resizes it (120 to 600 pixels).
Rectangle {
    id: console_
    objectName: "debugConsole"
    signal closeRequested()
    signal heightRequested(real h)
    color: AppTheme.isDark ? "#111316" : "#F6F7F9"
    Rectangle { width: parent.width; height: 1; color: AppTheme.sidebarBorderColor }
    MouseArea {
        width: parent.width; height: 6
        cursorShape: Qt.SizeVerCursor
        property real startY: 0
        property real startH: 0
        onPressed: function(m) { startY = mapToItem(null, 0, m.y).y; startH = console_.height }
        onPositionChanged: function(m) {
            if (!pressed) return
            const dy = mapToItem(null, 0, m.y).y - startY
            console_.heightRequested(Math.max(120, Math.min(600, startH - dy)))
        }
    }
    Row {
        x: 12; y: 8
        spacing: 8
        Text { text: "Console"; color: AppTheme.txtPrimary; font.pixelSize: 13; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
    }
    ShellIconButton { anchors.right: parent.right; anchors.rightMargin: 8; y: 4; glyph: "\u2715"; iconSize: 12
                      tint: AppTheme.txtSecondary; tip: "Hide console"; onClicked: console_.closeRequested() }
    ListView {
        id: lines
        anchors.fill: parent
        anchors.topMargin: 36
        anchors.margins: 8
        clip: true
        model: ConsoleLines
        delegate: Text {
            required property string line
            width: lines.width
            text: line
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
            font.family: AppTheme.monoFontFamily
            font.pixelSize: 11
        }
        onCountChanged: positionViewAtEnd()
    }
}

import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views

// The identity pages' main buttons: outline (primary text colour) or filled (white on the accent),
// 48 pixels high, with a spinner while busy. Disabled exactly when it has no action. It takes
// keyboard focus in the tab order and activates with Space, Enter or Return.
Rectangle {
    id: button
    property string text
    property bool filled: false
    property bool busy: false
    property bool active: true
    property color textColor: filled ? "white" : ShellTheme.txtPrimary
    property int fontSize: 15
    signal clicked()
    readonly property bool enabledNow: active && !busy

    width: parent ? parent.width : 200
    height: 48
    radius: 10
    color: filled ? (enabledNow ? ShellTheme.accent : Qt.rgba(ShellTheme.accent.r, ShellTheme.accent.g, ShellTheme.accent.b, 0.45))
                  : (area.containsMouse && enabledNow ? ShellTheme.hover : "transparent")
    border.width: filled ? 0 : 1
    border.color: ShellTheme.border
    opacity: enabledNow || busy ? 1 : 0.55
    Accessible.role: Accessible.Button
    Accessible.name: text
    activeFocusOnTab: true
    Keys.onSpacePressed: if (enabledNow) clicked()
    Keys.onReturnPressed: if (enabledNow) clicked()
    Keys.onEnterPressed: if (enabledNow) clicked()
    FocusRing { control: button; ringRadius: button.radius }

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !button.busy
        text: button.text
        color: button.textColor
        font.pixelSize: button.fontSize
        font.weight: Font.DemiBold
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: button.busy
        running: button.busy
        width: 24
        height: 24
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: button.enabledNow ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (button.enabledNow) button.clicked()
    }
}

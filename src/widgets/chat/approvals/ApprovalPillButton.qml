import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// An answer button of an approval card: the primary one filled with the accent, the secondary
// one outlined in it. While `busy` the primary shows a small spinner in place of its label.
AbstractButton {
    id: pill
    property bool primary: true
    property bool busy: false
    readonly property color accent: AppTheme.accent
    implicitHeight: 40
    implicitWidth: Math.max(label.implicitWidth + 40, 96)
    hoverEnabled: true
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    // A press takes the keys from another button, never from a text field.
    PressTakesKeys { button: pill }
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Keys.onSpacePressed: if (enabled) clicked()
    opacity: enabled ? 1 : 0.45

    contentItem: Item {
        AppText {
            id: label
            anchors.centerIn: parent
            visible: !pill.busy
            text: pill.text
            textStyle: "labelLarge"
            weight: 600
            color: pill.primary ? "white" : AppTheme.isDark ? "#E8956F" : "#BF5A28"
        }
        SpinnerIndicator {
            objectName: "approveSpinner"
            anchors.centerIn: parent
            visible: pill.busy
            width: 18
            height: 18
        }
    }
    background: Rectangle {
        radius: height / 2
        color: pill.primary ? pill.accent : "transparent"
        border.width: pill.primary ? 0 : 1
        border.color: pill.accent
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: pill.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.10) : pill.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
        }
        FocusRing { control: pill; ringRadius: height / 2 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}

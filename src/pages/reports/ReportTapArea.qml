import QtQuick
import App.Core
import App.Theme

// The tap target of a report card or row: a pointer and the keyboard (Tab to it, Return, Enter or
// Space) both choose it. A click takes the keys too, so Return and Space go on from the row clicked,
// but only focus the keyboard gave shows the focus ring. Disabled, it takes neither taps nor focus.
Item {
    id: tap
    property alias pressed: mouse.pressed
    property real ringRadius: 6
    signal activated()
    anchors.fill: parent
    activeFocusOnTab: enabled
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: tap.activated()
    Keys.onEnterPressed: tap.activated()
    Keys.onSpacePressed: tap.activated()
    Rectangle {
        anchors.fill: parent
        radius: tap.ringRadius
        color: mouse.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : mouse.containsMouse ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
    }
    FocusRing { control: tap; ringRadius: tap.ringRadius }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: tap.enabled
        cursorShape: tap.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: { tap.forceActiveFocus(Qt.MouseFocusReason); tap.activated() }
    }
}

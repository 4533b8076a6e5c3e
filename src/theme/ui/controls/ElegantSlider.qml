import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The design's slider: a 4 px track in the tertiary text colour, the part up to the value in the
// control accent, and a 16 px knob in the accent with a ring of the card surface. The arrow keys
// move it by `stepSize` (a hundredth of the range when none is set), Home and End to its ends; the
// focus ring shows round the knob. Media pages may give their own `background` and keep the rest.
T.Slider {
    id: control
    objectName: "elegantSlider"
    // The part of the track drawn lighter behind the value (a player's buffered part), 0..1.
    property real readyPosition: 0

    implicitWidth: 200
    implicitHeight: Math.max(implicitHandleHeight, 4) + topPadding + bottomPadding
    padding: 6
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Slider
    readonly property real keyStep: stepSize > 0 ? stepSize : (to - from) / 100
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            value = event.key === Qt.Key_Home ? from : to
            moved()
            event.accepted = true
        }
    }
    // Without a step the template's arrow keys do nothing; move by a hundredth of the range then.
    Keys.onLeftPressed: function(event) { if (stepSize <= 0) { value = Math.max(from, value - keyStep); moved(); event.accepted = true } else event.accepted = false }
    Keys.onRightPressed: function(event) { if (stepSize <= 0) { value = Math.min(to, value + keyStep); moved(); event.accepted = true } else event.accepted = false }

    background: Rectangle {
        objectName: "sliderTrack"
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4
        radius: 2
        color: control.enabled ? AppTheme.txtTertiary : AppTheme.bdrStrong
        Rectangle {
            width: control.readyPosition * parent.width
            height: parent.height
            radius: 2
            color: AppTheme.txtSecondary
            visible: control.readyPosition > 0
        }
        Rectangle {
            objectName: "sliderFill"
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.enabled ? AppTheme.controlAccent : AppTheme.txtTertiary
        }
    }
    handle: Rectangle {
        objectName: "sliderKnob"
        implicitWidth: 16
        implicitHeight: 16
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        radius: 8
        color: control.enabled ? AppTheme.controlAccent : AppTheme.txtTertiary
        border.width: 2
        border.color: AppTheme.bgCard
        scale: control.pressed ? 1.15 : control.hovered ? 1.08 : 1
        Behavior on scale { NumberAnimation { duration: 80 } }
        FocusRing { control: control; ringRadius: 8 }
    }
    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}

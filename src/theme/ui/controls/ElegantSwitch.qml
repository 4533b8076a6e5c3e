import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The design's on/off switch: a 40 by 22 track in the control accent when on and the tertiary
// text colour when off, with a white knob that slides over 120 ms; an optional label after it.
// Space toggles it from the keyboard (Return and Enter too); the focus ring shows round the track,
// also once a switch disabled while it saves is enabled again.
// Disabled, the track takes the strong border colour and the label the tertiary text colour.
T.Switch {
    id: control
    objectName: "elegantSwitch"
    property int labelWeight: 400

    implicitWidth: implicitIndicatorWidth + (text.length > 0 ? spacing + implicitContentWidth : 0) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
    padding: 2
    spacing: 10
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Keys.onReturnPressed: { toggle(); toggled() }
    Keys.onEnterPressed: { toggle(); toggled() }

    // A switch disabled while its change saves gets the keys back with its ring.
    FocusRingKeeper { control: control }

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 40
        implicitHeight: 22
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: !control.enabled ? AppTheme.bdrStrong : control.checked ? AppTheme.controlAccent : AppTheme.txtTertiary
        Behavior on color { ColorAnimation { duration: 120 } }
        Rectangle {
            objectName: "switchKnob"
            width: 16
            height: 16
            radius: 8
            y: 3
            x: control.checked ? parent.width - width - 3 : 3
            color: control.enabled ? "white" : AppTheme.withAlpha("white", 0.7)
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08)
            visible: control.enabled && control.hovered
        }
        FocusRing { control: control; ringRadius: 11 }
    }
    contentItem: AppText {
        leftPadding: control.text.length > 0 ? control.indicator.width + control.spacing : 0
        text: control.text
        visible: control.text.length > 0
        weight: control.labelWeight
        color: control.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}

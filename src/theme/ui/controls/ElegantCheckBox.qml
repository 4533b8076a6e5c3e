import QtQuick
import QtQuick.Templates as T
import App.Core
import App.Theme

// The design's check box: an 18 px box with a 1.5 px tertiary border, filled with the control
// accent and a white check when checked (a white bar when partly checked), with an optional
// wrapping label after it (or before it, with `checkAtEnd`). Space toggles it; Return and Enter
// are not its own, so that in a dialog or sheet they press its default button (Add, Save), as
// they do from the toolkit's box. The focus ring shows round the whole control. Disabled, the box and the label take the tertiary text colour.
T.CheckBox {
    id: control
    objectName: "elegantCheckBox"
    property bool checkAtEnd: false
    property real labelSize: -1
    property int labelWeight: 400

    implicitWidth: implicitIndicatorWidth + (text.length > 0 ? spacing + implicitContentWidth : 0) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
    padding: 4
    spacing: 10
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    readonly property bool marked: checkState !== Qt.Unchecked
    indicator: Rectangle {
        objectName: "checkBoxBox"
        implicitWidth: 18
        implicitHeight: 18
        x: control.checkAtEnd ? control.width - control.rightPadding - width : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 4
        color: !control.marked ? "transparent" : control.enabled ? AppTheme.controlAccent : AppTheme.txtTertiary
        border.width: control.marked ? 0 : 1.5
        border.color: control.enabled ? (control.hovered ? AppTheme.txtSecondary : AppTheme.txtTertiary) : AppTheme.bdrStrong
        SvgIcon {
            objectName: "checkBoxCheck"
            anchors.centerIn: parent
            width: 14
            height: 14
            visible: control.checkState === Qt.Checked
            source: "assets/icons/ui_check.svg"
            color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 2
            radius: 1
            visible: control.checkState === Qt.PartiallyChecked
            color: "white"
        }
    }
    contentItem: AppText {
        leftPadding: control.text.length > 0 && !control.checkAtEnd ? control.indicator.width + control.spacing : 0
        rightPadding: control.checkAtEnd ? control.indicator.width + control.spacing : 0
        text: control.text
        visible: control.text.length > 0
        size: control.labelSize
        weight: control.labelWeight
        color: control.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    background: Item { FocusRing { control: control; ringRadius: 6 } }
    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A quiet text action: transparent at rest, `hoverColor` while hovered, `pressedColor` while
// pressed, radius 4. The label uses `textColor` in `textStyle` at `textWeight`; `iconSource`, when
// set, is a line icon before it in the same colour.
AbstractButton {
    id: button
    property color hoverColor: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 26 / 255)
    property color pressedColor: Qt.rgba(0x6A / 255, 0x3D / 255, 0x94 / 255, 38 / 255)
    property color textColor: AppTheme.txtSecondary
    property string textStyle: "labelMedium"
    property int textWeight: 600
    property real radius: 4
    property string iconSource

    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: enabled
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: button.radius
        color: !button.enabled ? "transparent" : button.pressed ? button.pressedColor : button.hovered ? button.hoverColor : "transparent"
        FocusRing { control: button; ringRadius: button.radius }
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            SvgIcon {
                objectName: "buttonIcon"
                visible: button.iconSource.length > 0
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                source: button.iconSource
                color: button.textColor
            }
            AppText {
                objectName: "buttonLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textStyle: button.textStyle
                weight: button.textWeight
                color: button.textColor
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}

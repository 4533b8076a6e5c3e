import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The gradient call to action. Disabled (flat grey, forbidden cursor, no veil) while `enabled`
// is false; hover lays a black veil at alpha 20, press at 46. `clicked` runs on release.
// A `destructive` one (delete, remove, stop, withdraw, disconnect) runs in the error colour.
AbstractButton {
    id: button
    property string iconSource
    property real buttonHeight: 44
    property bool destructive: false
    readonly property bool veilPressed: enabled && pressed
    readonly property bool veilHovered: enabled && hovered

    implicitHeight: buttonHeight
    implicitWidth: Math.max(label.implicitWidth + (iconSource.length > 0 ? 18 + 8 : 0) + leftPadding + rightPadding, buttonHeight)
    leftPadding: 24
    rightPadding: 24
    topPadding: 12
    bottomPadding: 12
    hoverEnabled: true
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Disabled while what it started is under way, it gets the keys back with its ring.
    FocusRingKeeper { control: button }
    // A press takes the keys from another button, never from a text field.
    PressTakesKeys { button: button }

    background: Rectangle {
        radius: 8
        objectName: "primaryButtonFill"
        color: !button.enabled ? AppTheme.bgTertiary : button.destructive ? AppTheme.error : AppTheme.controlAccent
        gradient: button.enabled ? enabledGradient : null
        Gradient {
            id: enabledGradient
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.destructive ? AppTheme.error : AppTheme.controlAccent }
            GradientStop { position: 1; color: button.destructive ? "#C53030" : "#B85C2E" }
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "black"
            opacity: button.veilPressed ? 46 / 255 : button.veilHovered ? 20 / 255 : 0
            Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
        FocusRing { control: button; ringRadius: 8 }
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            SvgIcon {
                visible: button.iconSource.length > 0
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                source: button.iconSource
                color: label.color
            }
            AppText {
                id: label
                objectName: "buttonLabel"
                width: Math.min(implicitWidth, row.parent.width - (button.iconSource.length > 0 ? 26 : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textStyle: "labelMedium"
                weight: 600
                // A disabled button's label keeps 3:1 on its grey fill in both themes.
                color: button.enabled ? "white" : AppTheme.txtTertiary
            }
        }
    }
    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor }
}

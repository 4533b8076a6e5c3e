import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Looks like a closed dropdown and opens nothing itself: hand this item to ElegantPopup as its
// anchor from `onClicked`. 46 px high; the label grows the button rather than being cut.
AbstractButton {
    id: button
    property string label
    implicitHeight: 46
    implicitWidth: labelText.implicitWidth + 8 + 16 + 24
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    activeFocusOnTab: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()
    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    background: Rectangle {
        radius: 6
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: button.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : button.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        }
        FocusRing { control: button; ringRadius: 6 }
    }
    contentItem: Item {
        AppText {
            id: labelText
            objectName: "dropdownLabel"
            width: Math.min(implicitWidth, parent.width - 24)
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textStyle: "labelMedium"
            weight: 500
            color: AppTheme.txtPrimary
        }
        SvgIcon {
            x: labelText.width + 8
            anchors.verticalCenter: parent.verticalCenter
            width: 16; height: 16
            source: "assets/icons/ui_chevron_down.svg"
            color: AppTheme.txtSecondary
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}

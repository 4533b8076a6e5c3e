import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One option of an interview question: filled with the brand's colour when picked.
AbstractButton {
    id: chip
    property string label
    property bool selected: false
    objectName: "qaChip_" + label
    text: label
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onSpacePressed: if (enabled) clicked()
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected
    Accessible.name: label
    background: Rectangle {
        radius: 18
        color: chip.selected ? AppTheme.accent : AppTheme.bgSecondary
        border.width: chip.selected ? 0 : 1
        border.color: AppTheme.bdrLight
        opacity: chip.enabled ? 1 : 0.6
        Behavior on color { ColorAnimation { duration: 120 } }
        FocusRing { control: chip; ringRadius: 18 }
    }
    contentItem: AppText {
        text: chip.label
        textFormat: Text.PlainText
        textStyle: "labelMedium"
        weight: chip.selected ? 700 : 500
        color: chip.selected ? "white" : AppTheme.txtPrimary
    }
    HoverHandler { cursorShape: chip.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}

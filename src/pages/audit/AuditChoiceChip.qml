import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A chip the user picks with a click, Space or Return: a label, optionally a leading line icon, highlighted
// in the accent colour while `selected`, with the focus ring in both themes.
AbstractButton {
    id: chip
    property bool selected: false
    property string label
    property string markIcon: ""
    activeFocusOnTab: true
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Accessible.name: label
    implicitHeight: 34
    implicitWidth: row.implicitWidth + 24
    background: Rectangle {
        radius: 17
        color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.14) : AppTheme.bgSecondary
        border.width: 1
        border.color: chip.selected ? AppTheme.accent : AppTheme.bdrLight
        FocusRing { control: chip; ringRadius: 17 }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            SvgIcon {
                objectName: "chipMark"
                visible: chip.markIcon !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 14
                source: chip.markIcon
                color: chip.selected ? AppTheme.accent : AppTheme.txtTertiary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textStyle: "labelMedium"
                weight: chip.selected ? 600 : 500
                color: chip.selected ? AppTheme.accent : AppTheme.txtSecondary
            }
        }
    }
}

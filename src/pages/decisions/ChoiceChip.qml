import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A choice chip: filled with its colour and a white bold label when chosen, plain otherwise.
AbstractButton {
    id: chip
    property string label
    property bool chosen: false
    property color fill: AppTheme.accent
    height: 32
    width: text.implicitWidth + 28
    activeFocusOnTab: true
    Accessible.name: label
    Accessible.checked: chosen
    background: Rectangle {
        radius: 16
        color: chip.chosen ? chip.fill : AppTheme.bgCard
        border.width: 1
        border.color: chip.chosen ? chip.fill : AppTheme.bdrLight
        FocusRing { control: chip; ringRadius: 16 }
    }
    contentItem: AppText {
        id: text
        text: chip.label
        size: 13
        weight: chip.chosen ? 700 : 500
        color: chip.chosen ? "white" : AppTheme.txtPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}

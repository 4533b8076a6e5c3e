import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A pill of the ads page (a window, a platform): accent text on a light accent fill when selected;
// a disabled one is greyed and may carry a small badge ("soon").
AbstractButton {
    id: chip
    property string label
    property string tooltip
    property string badge
    property bool selected: false
    height: 32
    width: row.implicitWidth + 24
    activeFocusOnTab: true
    Accessible.name: label
    hoverEnabled: true
    ToolTipSlot { shown: chip.tooltip.length > 0 && chip.hovered; delay: 400; text: chip.tooltip }
    background: Rectangle {
        radius: 16
        color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.12) : AppTheme.bgCard
        border.width: 1
        border.color: chip.selected ? AppTheme.accent : AppTheme.bdrLight
        opacity: chip.enabled ? 1 : 0.55
        FocusRing { control: chip; ringRadius: 16 }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            AppText {
                text: chip.label
                size: 13
                weight: chip.selected ? 700 : 500
                color: !chip.enabled ? "#7D8590" : chip.selected ? AppTheme.accent : AppTheme.txtPrimary
            }
            AppText {
                visible: chip.badge.length > 0
                text: chip.badge
                size: 10
                color: "#7D8590"
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A wrapping grid of launcher tiles ([{iconAsset, label, showBadge}]), `columns` to a row; each
// tile is (width − (columns − 1) × spacing) / columns wide. itemTapped(index) reports a tap.
Flow {
    id: grid
    property var items: []
    property int columns: 4
    property real iconSize: 24
    property real iconOpacity: 0.8
    property real runSpacing: 20
    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
    signal itemTapped(int index)
    spacing: 16
    // Flow has one spacing for both directions: rows get theirs from each tile's bottom margin.
    Repeater {
        model: grid.items
        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            objectName: "tile" + index
            width: grid.tileWidth
            height: tile.height + grid.runSpacing - grid.spacing
            AbstractButton {
                id: tile
                width: parent.width
                height: 8 + grid.iconSize + 8 + label.implicitHeight + 8
                hoverEnabled: true
                activeFocusOnTab: true
                Accessible.name: slot.modelData.label
                background: Rectangle { radius: 6; color: tile.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : tile.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: tile; ringRadius: 6 } }
                contentItem: Item {
                    SvgIcon {
                        id: icon
                        visible: !!slot.modelData.iconAsset
                        x: (parent.width - width) / 2
                        y: 8
                        width: grid.iconSize; height: grid.iconSize
                        source: slot.modelData.iconAsset ? "assets/icons/" + slot.modelData.iconAsset + ".svg" : ""
                        color: AppTheme.withAlpha(AppTheme.txtPrimary, grid.iconOpacity)
                    }
                    Rectangle {
                        objectName: "badge"
                        visible: slot.modelData.showBadge === true
                        x: icon.x + icon.width + 4 - 10
                        y: icon.y - 4
                        width: 10; height: 10; radius: 5
                        color: AppTheme.accent
                        border.width: 1.5
                        border.color: AppTheme.bgCard
                    }
                    AppText {
                        id: label
                        y: 8 + grid.iconSize + 8
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: slot.modelData.label
                        textStyle: "labelSmall"
                        weight: 400
                        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.8)
                    }
                }
                onClicked: grid.itemTapped(slot.index)
            }
        }
    }
}

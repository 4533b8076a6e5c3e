import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// A grid or list tile with its drag handle, over a drop target that takes another tile's index.
Item {
    id: root
    property var tile: ({})
    property int tileIndex: 0
    property var vm: null
    implicitHeight: widgetTile.implicitHeight

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["dashboard-tile"]
        onEntered: function(drag) { drag.accepted = drag.source && drag.source.tileIndex !== root.tileIndex }
        onDropped: function(drag) { if (drag.source && drag.source.tileIndex !== root.tileIndex) root.vm.moveTile(drag.source.tileIndex, root.tileIndex) }
    }
    WidgetTile {
        id: widgetTile
        width: parent.width
        tile: root.tile
        vm: root.vm
        dragHandle: handle
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 6
        color: "transparent"
        border.width: 2
        border.color: drop.containsDrag ? AppTheme.withAlpha(AppTheme.accent, 0.6) : "transparent"
        Behavior on border.color { ColorAnimation { duration: 140 } }
    }
    // What follows the pointer while a tile is dragged.
    Rectangle {
        id: ghost
        property int tileIndex: root.tileIndex
        visible: Drag.active
        width: Math.min(340, root.width)
        height: 56
        radius: 6
        opacity: 0.92
        color: AppTheme.bgCard
        border.color: AppTheme.bdrHairline
        Drag.keys: ["dashboard-tile"]
        Drag.hotSpot.x: 16
        Drag.hotSpot.y: 16
        AppText { anchors.verticalCenter: parent.verticalCenter; x: 16; width: parent.width - 32; text: root.tile.title || ""; size: 15; weight: 600; color: AppTheme.txtPrimary }
    }
    Component {
        id: handle
        TileIconButton {
            objectName: "dragHandle"
            width: 24; height: 24
            code: 0xF01DD
            glyphSize: 16
            tintOpacity: 0.55
            tip: "Drag to reorder"
            // A grip for the pointer only: the keys have nothing to do on it, so Tab passes it by.
            focusPolicy: Qt.NoFocus
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.OpenHandCursor
                drag.target: ghost
                onPressed: function(mouse) {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    ghost.x = p.x - 16; ghost.y = p.y - 16
                    ghost.Drag.active = true
                }
                onReleased: { ghost.Drag.drop(); ghost.Drag.active = false }
            }
        }
    }
}

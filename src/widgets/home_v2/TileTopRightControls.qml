import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The tile's top-right controls: the caller's drag handle, "Tune this widget" and "More options"
// with the size header and the refresh, dismiss and remove rows.
Row {
    id: controls
    property var tileData: ({})
    property var vm: null
    property Component dragHandle: null
    property bool hasSettings: false
    signal settingsRequested()
    readonly property bool dismissible: !!tileData.isDismissible
    readonly property bool canResize: !!tileData.canResize
    readonly property bool canResync: !!tileData.canResync
    readonly property bool canReorder: !!tileData.canReorder
    spacing: 8
    visible: dismissible || canResize || canResync || canReorder || hasSettings || dragHandle !== null

    function menuItems() {
        const refresh = { value: "refresh", label: "Refresh widget", icon: "assets/icons/ui_refresh.svg" }
        const dismiss = { value: "dismissTemporary", label: "Dismiss for now", icon: "assets/icons/ui_close.svg" }
        const remove = { value: "dismissPersistent", label: "Remove from dashboard", icon: "assets/icons/ui_stop.svg", destructive: true }
        const reorder = { value: "reorder", label: "Reorder dashboard", icon: "assets/icons/menu.svg" }
        return (canResync ? [refresh] : []).concat(dismissible ? [dismiss, remove] : []).concat(canReorder ? [reorder] : [])
    }

    // The sizes the menu's header offers, smallest first: its segments, and Left and Right.
    readonly property var sizes: [{ v: "small", l: "Small" }, { v: "medium", l: "Medium" }, { v: "large", l: "Large" }]
    function stepSize(delta) {
        if (!controls.canResize || !controls.vm)
            return
        const at = Math.max(0, sizes.findIndex(s => s.v === (controls.tileData.size || "medium")))
        const next = Math.min(sizes.length - 1, Math.max(0, at + delta))
        if (next !== at)
            controls.vm.setTileSize(controls.tileData.id, sizes[next].v)
    }

    Loader { sourceComponent: controls.dragHandle; active: controls.dragHandle !== null; anchors.verticalCenter: parent.verticalCenter }
    TileIconButton {
        objectName: "tileSettings"
        visible: controls.hasSettings
        width: 24; height: 24
        code: 0xF062E
        glyphSize: 16
        tintOpacity: 0.55
        tip: "Tune this widget"
        onClicked: controls.settingsRequested()
    }
    TileIconButton {
        id: more
        objectName: "tileMore"
        visible: controls.canResize || controls.canResync || controls.dismissible || controls.canReorder
        width: 24; height: 24
        code: 0xF01D9
        glyphSize: 18
        tintOpacity: 0.55
        tip: "More options"
        onClicked: menu.open()
    }
    ElegantPopup {
        id: menu
        anchor: more
        align: "end"
        menuWidth: 240
        items: controls.menuItems()
        header: controls.canResize ? sizeHeader : null
        // The size from the keys: Left and Right pick the next smaller or larger one, as a tap on
        // its segment does.
        onSteppedAcross: function(delta) { controls.stepSize(delta) }
        onSelected: function(value) {
            if (!controls.vm) return
            if (value === "refresh") controls.vm.resyncTile(controls.tileData.id)
            else if (value === "dismissTemporary") controls.vm.dismissTile(controls.tileData.id, false)
            else if (value === "dismissPersistent") controls.vm.dismissTile(controls.tileData.id, true)
            else if (value === "reorder") controls.vm.reorderTiles()
        }
    }
    Component {
        id: sizeHeader
        Column {
            id: header
            // The tile's own size: a change shows at once and a refused one comes back.
            readonly property string selectedSize: controls.tileData.size || "medium"
            padding: 12
            spacing: 6
            width: 240
            AppText { text: "Size"; size: 11; weight: 600; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.8) }
            Rectangle {
                width: header.width - 24
                height: 30
                radius: 7
                color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05)
                Row {
                    anchors.fill: parent
                    anchors.margins: 2
                    Repeater {
                        model: controls.sizes
                        delegate: AbstractButton {
                            id: segment
                            required property var modelData
                            objectName: "tileSize" + modelData.l
                            readonly property bool selected: header.selectedSize === modelData.v
                            width: parent.width / 3
                            height: 26
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: modelData.l
                            onClicked: {
                                if (selected) return
                                if (controls.vm) controls.vm.setTileSize(controls.tileData.id, modelData.v)
                            }
                            background: Rectangle {
                                radius: 6
                                color: segment.selected ? AppTheme.bgCard : "transparent"
                                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutQuad } }
                                // The size Left and Right picked shows where the keys are, as a
                                // segment Tab reached would.
                                FocusRing { control: segment; ringRadius: 6; visible: segment.visualFocus || (segment.selected && menu.keysOnHeader) }
                            }
                            contentItem: AppText {
                                horizontalAlignment: Text.AlignHCenter
                                text: segment.modelData.l
                                size: 12
                                weight: segment.selected ? 600 : 500
                                color: segment.selected ? AppTheme.accent : AppTheme.withAlpha(AppTheme.txtSecondary, 0.75)
                            }
                        }
                    }
                }
            }
        }
    }
}

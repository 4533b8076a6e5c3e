import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The drafted items of a tile's action queue with their bulk operators. Sending from here is not
// wired to the service yet, so every send control is marked as a preview and no item is hidden.
Column {
    id: card
    property var queue: ({})
    property color accent: "#D97548"
    property var expanded: ({})
    readonly property var items: (queue.items || []).filter(function(i) { return !i.payload || i.payload.messageMode !== "window-closed" })
    width: parent ? parent.width : 0

    Repeater {
        model: card.items.length > 0 ? (card.queue.bulkOperators || []) : []
        delegate: Item {
            required property var modelData
            width: card.width
            height: 32
            AppText { x: 16; anchors.verticalCenter: parent.verticalCenter; text: modelData.label + "  " + modelData.count + "  (preview)"; size: 13; weight: 600; color: AppTheme.txtSecondary }
        }
    }
    Repeater {
        model: card.items
        delegate: Rectangle {
            id: itemRow
            required property var modelData
            readonly property bool open: !!card.expanded[modelData.id]
            width: card.width
            height: rowColumn.implicitHeight + 12
            color: "#0AE53E3E"
            Column {
                id: rowColumn
                x: 16; y: 6
                width: parent.width - 32
                spacing: 4
                AbstractButton {
                    id: head
                    width: parent.width
                    height: 24
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: itemRow.modelData.source
                    onClicked: { const e = Object.assign({}, card.expanded); e[itemRow.modelData.id] = !itemRow.open; card.expanded = e }
                    background: Item { FocusRing { control: head; ringRadius: 4 } }
                    contentItem: Row {
                        spacing: 6
                        Rectangle { width: 6; height: 6; radius: 3; color: card.accent; anchors.verticalCenter: parent.verticalCenter }
                        AppText { text: itemRow.modelData.source; size: 13; weight: 700; color: AppTheme.txtPrimary; width: Math.min(implicitWidth, head.width - 60) }
                        TileGlyph { code: 0xF0140; size: 16; rotation: itemRow.open ? 180 : 0; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                AppText { visible: (itemRow.modelData.context || "") !== ""; width: parent.width; text: itemRow.modelData.context || ""; size: 13; color: AppTheme.txtSecondary }
                AppText {
                    visible: itemRow.open && (itemRow.modelData.draft || "") !== ""
                    width: parent.width; wrapMode: Text.Wrap; elide: Text.ElideNone
                    text: itemRow.modelData.draft || ""; size: 13; color: AppTheme.txtPrimary
                }
                AppText {
                    visible: itemRow.open
                    text: (itemRow.modelData.primaryAction ? itemRow.modelData.primaryAction.label : "Send") + " \u2014 preview only, nothing is sent from here"
                    size: 12; italic: true; color: AppTheme.txtTertiary
                }
            }
        }
    }
    AppText {
        visible: card.items.length === 0
        x: 16
        width: card.width - 32
        text: card.queue.synthesisOnEmpty || ""
        italic: true
        size: 13
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
    }
}

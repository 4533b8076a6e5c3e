import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// Opens an ElegantPopupMenu next to `anchor` in the window's overlay: below it (or above when
// there is not enough room), aligned "start", "end" or "center" and kept inside the window. The
// place is worked out once, when it opens. A tap outside closes it; so does Escape. It is its own
// handle: dismiss() closes it, any number of times; `dismissed` tells that it is closed.
Item {
    id: popup
    property Item anchor
    property var items: []
    property string align: "start"
    property bool dismissOnSelect: true
    property Component header
    property real menuWidth: 240
    readonly property bool dismissed: !shown
    property bool shown: false
    property point _pos: Qt.point(0, 0)
    signal selected(var value)

    function open() {
        if (!anchor || !anchor.visible || !anchor.Window.window) {
            shown = false
            return false
        }
        const overlay = T.Overlay.overlay
        const r = anchor.mapToItem(overlay, 0, 0, anchor.width, anchor.height)
        const p = UiLogic.elegantPopupPosition(r, Qt.size(overlay.width, overlay.height), menuWidth, align, items.length)
        _pos = Qt.point(p.left, p.top)
        shown = true
        return true
    }
    function dismiss() { shown = false }

    Item {
        id: layer
        parent: T.Overlay.overlay
        anchors.fill: parent
        visible: popup.shown
        z: 9000
        focus: popup.shown
        Keys.onEscapePressed: popup.dismiss()
        MouseArea {
            objectName: "popupCatcher"
            anchors.fill: parent
            onPressed: popup.dismiss()
        }
        Loader {
            active: popup.shown
            x: popup._pos.x
            y: popup._pos.y
            sourceComponent: ElegantPopupMenu {
                items: popup.items
                menuWidth: popup.menuWidth
                header: popup.header
                originCorner: popup.align
                onItemChosen: (value) => {
                    if (popup.dismissOnSelect)
                        popup.dismiss()
                    popup.selected(value)
                }
            }
        }
    }
    onShownChanged: if (shown) layer.forceActiveFocus()
}

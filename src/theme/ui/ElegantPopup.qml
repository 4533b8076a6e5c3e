import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// Opens an ElegantPopupMenu next to `anchor` in the window's overlay: below it (or above when
// there is not enough room), aligned "start", "end" or "center" and kept inside the window. The
// place is worked out once, when it opens. A tap outside closes it; so does Escape. It is its own
// handle: dismiss() closes it, any number of times; `dismissed` tells that it is closed.
// From the keyboard the arrows move a highlight and the focus ring (starting on the chosen row,
// skipping disabled ones) and Return, Enter or Space choose the highlighted row; Left and Right
// are the header's (`steppedAcross`, for a header that offers a choice along a row, such as a
// tile's size), and take the ring there (`keysOnHeader`); an
// anchor that had the focus when the menu opened gets it back when it closes, with its focus ring
// when the keys had put it there.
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
    // The row the keyboard points at; -1 until an arrow key is pressed.
    property int currentIndex: -1
    // Left or Right last pressed: the keys are on the header's choice (a header shows its ring on
    // what they picked), not on a row, until Up or Down goes back to the rows.
    readonly property bool keysOnHeader: _keysOnHeader
    property bool _keysOnHeader: false
    property bool _anchorHadFocus: false
    property bool _anchorByKeys: false
    signal selected(var value)
    // Left (-1) or Right (1) pressed while the menu is open.
    signal steppedAcross(int delta)

    function open() {
        if (!anchor || !anchor.visible || !anchor.Window.window) {
            shown = false
            return false
        }
        currentIndex = -1
        _keysOnHeader = false
        _anchorHadFocus = anchor.activeFocus
        // A control tells whether the keys gave it the focus; another item only takes it from them.
        _anchorByKeys = _anchorHadFocus && anchor.visualFocus === true
        shown = true
        _place()
        return true
    }
    // Placed by the height the menu draws (made by now: the loader is synchronous), in the
    // overlay's coordinates, which a zoomed pane's anchor maps into with its scale.
    function _place() {
        const overlay = T.Overlay.overlay
        if (!shown || !anchor || !overlay)
            return
        const r = anchor.mapToItem(overlay, 0, 0, anchor.width, anchor.height)
        const menu = menuLoader.item as ElegantPopupMenu
        const drawn = menu ? menu.drawnHeight : 0
        const p = UiLogic.elegantPopupPosition(r, Qt.size(overlay.width, overlay.height), menuWidth, align, items.length, drawn)
        _pos = Qt.point(p.left, p.top)
        _above = p.above
    }
    // Whether the menu opened above its anchor.
    property bool _above: false
    readonly property bool opensAbove: _above
    function dismiss() { shown = false }
    function _rowEnabled(i) { return items[i] !== undefined && items[i] !== null && items[i].enabled !== false }
    function _step(delta) {
        _keysOnHeader = false
        const n = items.length
        let i = currentIndex
        if (i < 0) {
            for (let k = 0; k < n; ++k)
                if (items[k] && items[k].selected === true && _rowEnabled(k)) {
                    currentIndex = k
                    return
                }
            i = delta > 0 ? -1 : n
        }
        for (i += delta; i >= 0 && i < n; i += delta)
            if (_rowEnabled(i)) {
                currentIndex = i
                return
            }
    }
    function _stepAcross(delta) {
        if (header) {
            currentIndex = -1
            _keysOnHeader = true
        }
        steppedAcross(delta)
    }
    function _chooseCurrent() {
        if (currentIndex < 0 || currentIndex >= items.length || !_rowEnabled(currentIndex))
            return
        const value = items[currentIndex].value
        if (dismissOnSelect)
            dismiss()
        selected(value)
    }

    Item {
        id: layer
        parent: T.Overlay.overlay
        anchors.fill: parent
        visible: popup.shown
        z: 9000
        focus: popup.shown
        Keys.onEscapePressed: popup.dismiss()
        Keys.onUpPressed: popup._step(-1)
        Keys.onDownPressed: popup._step(1)
        Keys.onLeftPressed: popup._stepAcross(-1)
        Keys.onRightPressed: popup._stepAcross(1)
        Keys.onReturnPressed: popup._chooseCurrent()
        Keys.onEnterPressed: popup._chooseCurrent()
        Keys.onSpacePressed: popup._chooseCurrent()
        // Tabbing away closes the menu rather than leaving it open without the focus.
        Keys.onTabPressed: popup.dismiss()
        Keys.onBacktabPressed: popup.dismiss()
        MouseArea {
            objectName: "popupCatcher"
            anchors.fill: parent
            onPressed: popup.dismiss()
        }
        Loader {
            id: menuLoader
            objectName: "popupMenuLoader"
            active: popup.shown
            x: popup._pos.x
            y: popup._pos.y
            sourceComponent: ElegantPopupMenu {
                items: popup.items
                menuWidth: popup.menuWidth
                header: popup.header
                originCorner: popup.align
                highlightedIndex: popup.currentIndex
                // A header that takes its height after it is made moves the menu once more.
                onDrawnHeightChanged: popup._place()
                onItemChosen: (value) => {
                    if (popup.dismissOnSelect)
                        popup.dismiss()
                    popup.selected(value)
                }
            }
        }
    }
    onShownChanged: {
        if (shown)
            layer.forceActiveFocus()
        else if (_anchorHadFocus && anchor)
            anchor.forceActiveFocus(_anchorByKeys ? Qt.TabFocusReason : Qt.MouseFocusReason)
    }
}

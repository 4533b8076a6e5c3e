import QtQuick
import QtQuick.Templates as T
import App.Theme

// Put inside a popup (`popup`), whose closed handler calls handBack() before it answers (an
// answer can take the popup away): the keyboard goes back to what held it when the popup opened,
// most often the button that opened it, with the focus ring when the keys had put it there. The
// toolkit itself leaves the focus on the window, so the next Tab would start again from the top.
// Nothing is given back when that item has gone, been hidden or disabled (the popup's action left
// the page) or when the keyboard is already in another popup (the action opened one); handBack()
// tells whether it gave them back.
Connections {
    property T.Popup popup: null
    target: popup
    property Item _holder: null
    property bool _byKeys: false
    // Whether the keys had put what held them there as the popup opened (its opener, pressed by
    // Return or Space): the popup can show its own ring from the start.
    readonly property bool openedByKeys: _byKeys
    property Item _overlay: null

    function _inOverlay(item) {
        for (let p = item; p; p = p.parent) {
            if (p === _overlay)
                return true
        }
        return false
    }

    function onAboutToShow() { remember() }
    // Notes what holds the keys as the popup begins to show. A popup that hands them to one of its
    // own fields from that moment calls this first: by the time it is told, the keys are in the
    // popup, which is nothing to give them back to, and what held them before stays noted.
    function remember() {
        const popupItem = popup.contentItem ? popup.contentItem.parent : null
        _overlay = popupItem ? popupItem.parent : null
        const win = _overlay ? _overlay.Window.window : null
        const holder = win ? win.activeFocusItem : null
        for (let p = holder; p; p = p.parent) {
            if (p === popupItem)
                return
        }
        _holder = holder
        _byKeys = _keysGaveFocus(holder)
    }

    // A control tells whether the keys gave it the focus; another item took it from them unless
    // a click gave it (a report's row takes the keys on a click too). A field keeps the keys while
    // it is written in and a click elsewhere (the rail) opens the popup: the last press tells.
    function _keysGaveFocus(item) {
        if (!item)
            return false
        if (item.visualFocus !== undefined)
            return item.visualFocus === true
        if (item instanceof TextInput || item instanceof TextEdit)
            return item.activeFocus && !FocusArrivals.lastPressByPointer()
        _arrival.item = item
        return item.activeFocus && !_arrival.byPointer
    }
    readonly property FocusArrival _arrival: FocusArrival {}

    // Opened from the keys, the control of the popup's `within` that holds them once it has opened
    // (a dialog's default button, a sheet's first control) shows its ring, so that the user sees
    // what Space or Return will press; opened by a click, it does not, as everywhere else. Only a
    // control inside `within` that shows no ring yet is changed.
    function ringWhereTheKeysAre(within) {
        if (!_byKeys || !within)
            return
        const win = within.Window.window
        const held = win ? win.activeFocusItem : null
        if (!held || held.visualFocus === undefined || held.visualFocus)
            return
        for (let p = held.parent; p; p = p.parent) {
            if (p === within) {
                // It holds the keys already (by the popup's reason), so only the reason changes.
                held.focusReason = Qt.TabFocusReason
                return
            }
        }
    }

    function handBack() {
        const holder = _holder
        _holder = null
        if (!holder || !holder.visible || !holder.enabled)
            return false
        const win = holder.Window.window
        if (!win)
            return false
        const now = win.activeFocusItem
        if (now && now !== holder && _overlay && _inOverlay(now))
            return false
        holder.forceActiveFocus(_byKeys ? Qt.TabFocusReason : Qt.MouseFocusReason)
        // One that holds them already (the popup it is in gave them back first) keeps its reason
        // through that call, and would show no ring.
        if (_byKeys && holder.visualFocus === false)
            holder.focusReason = Qt.TabFocusReason
        return true
    }
}

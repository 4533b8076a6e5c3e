import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import App.Theme

// The platform's dialog for choosing files to open (Qt's own where the platform has none),
// opening in the user's documents folder (their home folder when there is none) instead of the
// folder the app happened to be started from.
// When it closes, answered or not, the keyboard goes back to what held it before (most often the
// button that opened it, with the focus ring when the keys had put it there): the toolkit leaves it
// on the window, and the next Tab would start again from the top. The dialog takes the keyboard
// before it reports itself shown, so what held it is noted at every move of the keyboard outside
// the window's popups while the dialog is closed.
FileDialog {
    id: dialog
    currentFolder: FileFolders.startFolder

    // The window the dialog belongs to, as the Qt Quick window it is.
    readonly property var _window: parentWindow
    property Item _holder: null
    property bool _byKeys: false

    function _inPopup(item) {
        const overlay = _window && _window.contentItem ? _window.contentItem.Overlay.overlay : null
        for (let p = item; p; p = p.parent) {
            if (p === overlay)
                return true
        }
        return false
    }
    // A control tells how it got the keyboard (read as it gets it: losing it changes the reason);
    // another item took it from the keys unless a click gave it.
    function _byKeysNow(item) {
        if (item.focusReason === undefined)
            return !FocusArrivals.byPointer(item)
        return item.focusReason === Qt.TabFocusReason
            || item.focusReason === Qt.BacktabFocusReason || item.focusReason === Qt.ShortcutFocusReason
    }
    Connections {
        target: dialog._window
        function onActiveFocusItemChanged() {
            const item = dialog._window.activeFocusItem
            if (dialog.visible || !item || dialog._inPopup(item))
                return
            dialog._holder = item
            dialog._byKeys = dialog._byKeysNow(item)
        }
    }
    onVisibleChanged: {
        if (visible)
            return
        const holder = _holder
        if (!holder || !holder.visible || !holder.enabled || !_window)
            return
        const now = _window.activeFocusItem
        // The answer moved the keyboard on into another popup: it stays there.
        if (now && now !== holder && _inPopup(now))
            return
        holder.forceActiveFocus(_byKeys ? Qt.TabFocusReason : Qt.MouseFocusReason)
    }
}

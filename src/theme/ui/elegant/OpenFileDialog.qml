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
// the window's popups while the dialog is closed. An opener disabled while its pick is open (the
// onboarding's drop target) loses the keys to its container as the pick begins, which is not noted
// over it, and is enabled again only by the answer, which comes after the dialog has closed: the
// keys go back to it once it is.
FileDialog {
    id: dialog
    currentFolder: FileFolders.startFolder

    // The window the dialog belongs to, as the Qt Quick window it is.
    readonly property var _window: parentWindow
    property Item _holder: null
    property bool _byKeys: false
    // Closed while its opener was still disabled: the keys wait for it to be enabled again.
    property bool _waitingForHolder: false

    function _inPopup(item) {
        const overlay = _window && _window.contentItem ? _window.contentItem.Overlay.overlay : null
        for (let p = item; p; p = p.parent) {
            if (p === overlay)
                return true
        }
        return false
    }
    // Whether `item` is `inner` or holds it: where the keys fall when `inner` is disabled.
    function _holds(item, inner) {
        for (let p = inner; p; p = p.parent) {
            if (p === item)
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
            const holder = dialog._holder
            if (dialog._waitingForHolder) {
                // The opener enabled again takes its keys back by itself, without its ring.
                if (item === holder) {
                    dialog._handBack()
                    return
                }
                // Still on its container: still lost. Anywhere else: the answer or the user put
                // them there.
                if (dialog._holds(item, holder))
                    return
                dialog._waitingForHolder = false
            } else if (holder && !holder.enabled && item !== holder && dialog._holds(item, holder)) {
                // Its opener disabled, the keys fell to a container: they are the opener's still.
                return
            }
            dialog._holder = item
            dialog._byKeys = dialog._byKeysNow(item)
        }
    }
    // Enabled again without taking the keys back itself: they go to it a turn later, once the
    // change that enabled it is through.
    readonly property bool _holderBack: _waitingForHolder && _holder !== null && _holder.enabled
    on_HolderBackChanged: {
        if (_holderBack)
            Qt.callLater(dialog._handBackWaited) // qmllint disable type
    }
    function _handBackWaited() {
        if (_waitingForHolder)
            _handBack()
    }
    onVisibleChanged: {
        if (!visible)
            _handBack()
    }
    function _handBack() {
        const holder = _holder
        _waitingForHolder = false
        if (!holder || !holder.visible || !_window)
            return
        if (!holder.enabled) {
            _waitingForHolder = true
            return
        }
        const now = _window.activeFocusItem
        // The answer moved the keyboard on into another popup: it stays there.
        if (now && now !== holder && _inPopup(now))
            return
        holder.forceActiveFocus(_byKeys ? Qt.TabFocusReason : Qt.MouseFocusReason)
        // One that holds them already (its container gave them back as it was enabled) keeps its
        // reason through that call, and would show no ring.
        if (_byKeys && holder.visualFocus === false)
            holder.focusReason = Qt.TabFocusReason
    }
}

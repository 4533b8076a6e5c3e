import QtQuick

// Where the keys go when the control they were on gives way: a page's rows drawn anew after a
// change, or a button hidden by what it did. Before the change (as the control is pressed, or
// a menu or sheet it opened answers), the page names the control that takes the keys should they
// be lost (`handOn(objectName)`); once they are (on nothing, on the window's own root, on a
// control no longer drawn, or on a container of the named control), the first shown control of
// `scope` with that objectName takes them once it is enabled, with their focus ring when the keys
// had put them on the pressed control. While they are in a sheet or a menu, or still on the
// pressed control (which may go a turn later), it waits; keys that land on another control of the
// page end the wait.
Item {
    id: keeper
    // The page whose controls take the keys.
    property Item scope: null
    readonly property bool waiting: _name !== ""
    property string _name: ""
    property int _reason: Qt.OtherFocusReason
    // The control pressed: the keys on it are not "elsewhere" (it may be going, a turn later).
    property Item _from: null
    visible: false

    // `byMenu`: the choice of a menu (or sheet) opened by a control already noted with handOn():
    // the keys' way onto that control is kept.
    function handOn(name, byMenu) {
        if (!byMenu) {
            const held = keeper.Window.activeFocusItem
            _reason = held && held.visualFocus === true ? Qt.TabFocusReason : Qt.OtherFocusReason
            _from = held
        }
        _name = name
    }
    // Nothing is to be handed on (the change was refused: the control stays).
    function forget() { _name = "" }
    // Looks again a turn later (after a change of the rows, or the keys moving).
    function recheck() { Qt.callLater(keeper.settle) } // qmllint disable type

    Connections {
        target: keeper.Window.window
        enabled: keeper.waiting
        function onActiveFocusItemChanged() { keeper.recheck() }
    }

    function settle() {
        if (!waiting || !scope)
            return
        const held = keeper.Window.activeFocusItem
        const target = shownNamed(scope, _name)
        let inScope = false, holdsTarget = false
        for (let p = held; p; p = p.parent) {
            if (p === scope)
                inScope = true
        }
        for (let p = target; p && held; p = p.parent) {
            if (p === held)
                holdsTarget = true
        }
        const lost = !held || !held.visible || held === keeper.Window.contentItem || holdsTarget
        if (!lost) {
            // In a sheet or a menu, or still on the control pressed: wait. On another control of
            // the page: nothing was lost.
            if (inScope && held !== _from)
                _name = ""
            return
        }
        // Not shown yet, or shown disabled (its card still busy): the page calls recheck() again.
        if (!target || !target.enabled)
            return
        _name = ""
        target.forceActiveFocus(_reason)
    }
    // `name` may name a control inside a named row as "row/control", for rows whose controls
    // share one name.
    function shownNamed(item, name) {
        const cut = name.indexOf("/")
        if (cut < 0)
            return shownNamedOne(item, name)
        return shownNamed(shownNamedOne(item, name.slice(0, cut)), name.slice(cut + 1))
    }
    function shownNamedOne(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const hit = shownNamedOne(item.children[i], name)
            if (hit)
                return hit
        }
        return null
    }
}

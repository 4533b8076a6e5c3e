import QtQuick

// Gives the keys, as a Tab would (with the focus ring), to the first control of a view as it
// shows, so typing, Space or Enter acts on the view rather than on nothing (or, a Tab later, on
// the header's Back). On a choice that already holds a pick (an answer come back to), the picked
// option instead (a control that says so by `isSelected`), so Space or Enter keeps the answer
// rather than changing it to the first option. A field that starts with words (a draft, a kept
// answer, a proposed name) takes the keys after them (the theme's fields do so), so what is typed
// goes on at their end.
QtObject {
    // Returns whether a control of `view` took the keys: false when it shows none (yet).
    function give(view) {
        const shown = view as Item
        if (!shown || !shown.visible)
            return false
        const first = shown.nextItemInFocusChain(true)
        if (!first || first === shown || !within(first, shown))
            return false
        let target = first
        for (let next = first, i = 0; next && within(next, shown) && i < 100; next = next.nextItemInFocusChain(true), ++i) {
            if (next.isSelected === true) {
                target = next
                break
            }
            if (i > 0 && next === first)
                break
        }
        target.forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    function within(item, outer) {
        for (let p = item; p; p = p.parent)
            if (p === outer)
                return true
        return false
    }
}

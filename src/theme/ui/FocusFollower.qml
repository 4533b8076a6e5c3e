import QtQuick

// Keeps the control that holds the keyboard focus in view: when the focus moves (Tab, Shift+Tab)
// onto a control inside `flickable`'s content that lies outside the visible part, the flickable
// scrolls just far enough to show it, with a small margin.
Item {
    id: follower
    property Flickable flickable: null
    property real margin: 24
    visible: false

    // The control the focus last moved to. The focus that comes back to it (its card was
    // disabled while the page saved, and enabled again) is no move: the view stays where the
    // owner had scrolled it.
    property Item held: null

    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() {
            const item = follower.Window.activeFocusItem
            // The focus parked outside the content (on the window while a control is disabled)
            // does not count as the last move.
            if (!item || item === follower.held || !follower.inside(item))
                return
            follower.held = item
            follower.reveal(item)
        }
    }
    function inside(item) {
        if (!flickable)
            return false
        let p = item
        while (p && flickable && p !== flickable.contentItem)
            p = p.parent
        return p !== null && p !== undefined
    }
    // The focus can move onto a control whose rows are still to be placed (a part just shown,
    // laid out at the next frame): its positioners are laid out now, innermost first, so the
    // scroll is measured where the control will stand, not where it stood before.
    function settle(item) {
        for (let p = item; p && p !== flickable.contentItem; p = p.parent) {
            if (typeof p.forceLayout === "function")
                p.forceLayout()
        }
    }
    function reveal(item) {
        const f = flickable
        if (!item || !f)
            return
        let p = item
        while (p && p !== f.contentItem)
            p = p.parent
        if (!p)
            return
        settle(item)
        const top = item.mapToItem(f.contentItem, 0, 0).y
        const bottom = top + item.height
        // The flickable's own bounds, its margins within them: a list's first row stands below
        // its top margin, and the ring around it shows there.
        const first = f.originY - f.topMargin
        const last = Math.max(first, f.originY + f.contentHeight + f.bottomMargin - f.height)
        if (top - margin < f.contentY)
            f.contentY = Math.max(first, Math.min(last, top - margin))
        else if (bottom + margin > f.contentY + f.height)
            f.contentY = Math.max(first, Math.min(last, bottom + margin - f.height))
    }
}

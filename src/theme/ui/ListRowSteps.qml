import QtQuick

// Tab and Shift+Tab through a list's rows one row at a time, in the rows' order, each row brought
// into view; a row with no Tab stop in it is passed over. A ListView makes only the rows near sight, and in the order they came into view:
// the toolkit's focus chain then skipped the rows scrolled away (Shift+Tab from the foot of a long
// list jumped from the top row in view to the control above the list) and, once rows were made
// again, went back and forth between them. From the first row Shift+Tab, and from the last row
// Tab, go on to the control before or after the rows (a control in the list's header or footer
// counts). A row with several stops (an open accordion's controls) is gone through stop by stop:
// Tab comes into it at its first stop and Shift+Tab at its last, and leaves it from its last or
// first. Each of its stops hands its keys over: a stop that takes Tab through the toolkit's chain
// never passes it on to its row.
// A row's delegate hands its keys over:
//     Keys.onTabPressed: (event) => steps.step(index, 1, event)
//     Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
// and a stop in the list's footer its Shift+Tab, to the last row:
//     Keys.onBacktabPressed: (event) => steps.step(list.count, -1, event)
QtObject {
    id: steps
    property ListView list: null

    function step(index, delta, event) {
        if (!list)
            return
        const reason = delta > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason
        // Taken before the list moves: the row the keys leave may be let go of on the way.
        const row = list.itemAtIndex(index)
        const from = stopIn(row)
        // The row's own next (or previous) stop, while it has one, before the next row.
        const own = stopsOf(row)
        let at = -1
        for (let i = 0; i < own.length; ++i)
            if (within(list.Window.activeFocusItem, own[i]))
                at = i  // the innermost: a stop's own stops follow it
        let next = at >= 0 && at + delta >= 0 && at + delta < own.length ? own[at + delta] : null
        let stops = own
        // A row with no Tab stop in it (a post without a link) is passed over.
        for (let target = index + delta; !next && target >= 0 && target < list.count; target += delta) {
            // The row is made (and placed) as it comes into view.
            list.positionViewAtIndex(target, ListView.Contain)
            stops = stopsOf(list.itemAtIndex(target))
            next = stops.length > 0 ? stops[delta > 0 ? 0 : stops.length - 1] : null
        }
        if (next) {
            event.accepted = true
            take(next, stops, reason)
            return
        }
        next = beyondRows(from, delta > 0)
        event.accepted = next !== null
        if (next)
            next.forceActiveFocus(reason)
    }
    // The keys on the row's stop `stop` itself. A stop that holds others of the row's stops (an
    // accordion's header, a focus scope) would hand them on to the one in it that had them last,
    // which is let go of first.
    function take(stop, stops, reason) {
        if (stops.some(other => other !== stop && within(other, stop))) {
            for (let held = heldIn(stop), i = 0; held && i < 64; held = heldIn(stop), ++i)
                held.focus = false
        }
        stop.forceActiveFocus(reason)
    }
    function heldIn(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            const held = child.focus ? child : heldIn(child)
            if (held)
                return held
        }
        return null
    }
    // The row's Tab stop, or null when the row holds none.
    function stopWithin(row) {
        const stop = stopIn(row)
        return stop && (stop.activeFocusOnTab || stop !== row) ? stop : null
    }
    // The row's Tab stops in their order, none when it holds none. Forward, the toolkit's chain
    // keeps a row's own order; backward it can pass over a stop that holds the one left (an open
    // accordion's header, from its first control), so the order is always read forward.
    function stopsOf(row) {
        const stops = []
        const first = stopWithin(row)
        // The bound only keeps a chain that never leaves the row from hanging.
        for (let stop = first; stop && stops.length < 256;) {
            stops.push(stop)
            const next = stop.nextItemInFocusChain(true)
            stop = next && next !== first && within(next, row) ? next : null
        }
        return stops
    }
    function within(item, row) {
        for (let p = item; p; p = p.parent)
            if (p === row)
                return true
        return false
    }
    // Shift+Tab from the control just after the list: the stop in the list's footer when it shows
    // one, else the last row, brought into view (the toolkit's chain goes to the row made last).
    //     Keys.onBacktabPressed: (event) => steps.enterFromBelow(event)
    function enterFromBelow(event) {
        let next = null
        const foot = list && list.visible ? list.footerItem : null
        if (foot && foot.visible) {
            const first = foot.nextItemInFocusChain(true)
            for (let p = first; p && !next; p = p.parent)
                if (p === foot)
                    next = first
        }
        if (next) {
            event.accepted = true
            next.forceActiveFocus(Qt.BacktabFocusReason)
        } else if (list && list.visible && list.count > 0) {
            step(list.count, -1, event)
        } else {
            event.accepted = false
        }
    }
    // The row's Tab stop: the row itself, or the first stop inside a row that only places it.
    function stopIn(row) {
        if (!row || row.activeFocusOnTab)
            return row
        const first = row.nextItemInFocusChain(true)
        for (let p = first; p; p = p.parent)
            if (p === row)
                return first
        return row
    }
    // Where `item` stands in the list: "row", "header", "footer", or "" outside it.
    function partOf(item) {
        for (let p = item; p; p = p.parent) {
            if (p.parent === list.contentItem)
                return p === list.headerItem ? "header" : p === list.footerItem ? "footer" : "row"
        }
        return ""
    }
    // The first control along the focus chain from `from` past the rows: after them (outside the
    // list or in its footer), or before them (outside or in its header). The chain is the order
    // the items were made in, so a header made after the first rows can follow them in it.
    function beyondRows(from, forward) {
        if (!from)
            return null
        let item = from
        // The chain is finite and comes round again; the rows made are the most it passes.
        for (let i = 0; i <= list.count + 64; ++i) {
            item = item.nextItemInFocusChain(forward)
            if (!item || item === from)
                return null
            const part = partOf(item)
            if (part === "" || part === (forward ? "footer" : "header"))
                return item
        }
        return null
    }
}

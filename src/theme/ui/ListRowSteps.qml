import QtQuick

// Tab and Shift+Tab through a list's rows one row at a time, in the rows' order, each row brought
// into view; a row with no Tab stop in it is passed over. A ListView makes only the rows near sight, and in the order they came into view:
// the toolkit's focus chain then skipped the rows scrolled away (Shift+Tab from the foot of a long
// list jumped from the top row in view to the control above the list) and, once rows were made
// again, went back and forth between them. From the first row Shift+Tab, and from the last row
// Tab, go on to the control before or after the rows (a control in the list's header or footer
// counts).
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
        const from = stopIn(list.itemAtIndex(index))
        let next = null
        // A row with no Tab stop in it (a post without a link) is passed over.
        for (let target = index + delta; !next && target >= 0 && target < list.count; target += delta) {
            // The row is made (and placed) as it comes into view.
            list.positionViewAtIndex(target, ListView.Contain)
            next = stopWithin(list.itemAtIndex(target))
        }
        if (!next)
            next = beyondRows(from, delta > 0)
        event.accepted = next !== null
        if (next)
            next.forceActiveFocus(reason)
    }
    // The row's Tab stop, or null when the row holds none.
    function stopWithin(row) {
        const stop = stopIn(row)
        return stop && (stop.activeFocusOnTab || stop !== row) ? stop : null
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

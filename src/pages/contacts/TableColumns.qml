import QtQuick

// The columns of a contacts table at the width it has: each column's share of `available` by
// its weight, but never under its minimum. Where the minimums do not all fit, the lesser columns
// give way in `dropOrder` (the name column is never in it), so the names stay readable on a
// narrow table instead of every column being cut to a few letters.
QtObject {
    property real available: 0
    property var weights: []
    property var minimums: []
    property var dropOrder: []

    readonly property var plan: {
        const n = weights.length
        const shown = []
        for (let i = 0; i < n; ++i) shown.push(true)
        const neededBy = function() {
            let sum = 0
            for (let i = 0; i < n; ++i) if (shown[i]) sum += minimums[i] || 0
            return sum
        }
        for (const d of dropOrder) {
            if (neededBy() <= available) break
            shown[d] = false
        }
        // Shares by weight; a column whose share falls under its minimum keeps the minimum and
        // the others share what is left (a table too narrow even for what never gives way just
        // shares its width).
        const fits = neededBy() <= available
        const pinned = []
        for (let i = 0; i < n; ++i) pinned.push(false)
        let widths = []
        for (let pass = 0; pass <= n; ++pass) {
            let rest = available, weightSum = 0
            for (let i = 0; i < n; ++i) {
                if (!shown[i]) continue
                if (pinned[i]) rest -= minimums[i] || 0
                else weightSum += weights[i]
            }
            widths = []
            for (let i = 0; i < n; ++i)
                widths.push(!shown[i] ? 0 : pinned[i] ? (minimums[i] || 0) : weightSum > 0 ? Math.max(0, rest) * weights[i] / weightSum : 0)
            let grew = false
            for (let i = 0; i < n; ++i) {
                if (fits && shown[i] && !pinned[i] && widths[i] < (minimums[i] || 0)) {
                    pinned[i] = true
                    grew = true
                }
            }
            if (!grew) break
        }
        return { shown: shown, widths: widths }
    }
    function isShown(i) { return plan.shown[i] === true }
    function widthOf(i) { return plan.widths[i] || 0 }
}

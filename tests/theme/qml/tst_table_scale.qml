import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A table of 2,000 rows inside a page's vertical scroll: only the rows near the visible part
// exist as items, scrolling to the end shows the last row, and a header tap re-sorts the rows.
Item {
    id: root
    width: 640
    height: 480

    function makeRows(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ name: "Campaign " + String(i).padStart(4, "0"), kind: i % 3 === 0 ? "Search" : i % 3 === 1 ? "Display" : "Video", spend: "$" + i })
        return out
    }

    Component {
        id: page
        Flickable {
            id: scroller
            property alias table: table
            property var allRows: root.makeRows(2000)
            property alias before: before
            property var opened: []
            width: root.width
            height: root.height
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            Column {
                id: body
                width: scroller.width
                spacing: 12
                Item {
                    width: parent.width
                    height: 200
                    CleanButton { id: before; objectName: "before"; y: 16; text: "Before the table" }
                }
                ElegantTable {
                    id: table
                    width: parent.width
                    columns: [{ label: "Campaign", size: "flex", flex: 1, role: "name", sortable: true },
                              { label: "Kind", size: "content", role: "kind", sortable: true },
                              { label: "Spend", size: "fixed", width: 80, role: "spend", align: "right" }]
                    rows: scroller.allRows
                    onRowTapped: function(row, index) { scroller.opened = scroller.opened.concat([row.name]) }
                    onSortChanged: function(column, direction) {
                        sortColumn = column
                        sortDirection = direction
                        const copy = scroller.allRows.slice()
                        if (column === 0 && direction === "descending")
                            copy.reverse()
                        rows = copy
                    }
                }
            }
        }
    }

    UserTestCase {
        name: "ElegantTableScale"
        when: windowShown

        function rowItems(item, out) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (/^row\d+$/.test(child.objectName) && child.visible)
                    out.push(child)
                rowItems(child, out)
            }
            return out
        }
        function rowNamed(table, name) {
            const rows = rowItems(table, [])
            for (let i = 0; i < rows.length; ++i)
                if (rows[i].objectName === name)
                    return rows[i]
            return null
        }

        function test_onlyTheRowsInViewExist() {
            const p = createTemporaryObject(page, root)
            waitForRendering(p)
            const table = p.table
            compare(table.height, 44 + 2000 * 48)
            // The viewport shows 12 rows at most; the margin adds a few more on each side.
            let built = rowItems(table, []).length
            verify(built > 0, "no rows built")
            verify(built < 60, built + " row items for 2,000 rows")
            compare(rowNamed(table, "row0").modelData.name, "Campaign 0000")

            // A content column is as wide as its widest value, without every cell built.
            const kindHeader = findChild(table, "header1")
            verify(kindHeader.width >= 40, "content column is " + kindHeader.width + " wide")

            // To the end: the last row shows inside the viewport, still with few items.
            p.contentY = p.contentHeight - p.height
            tryVerify(function() { return !!rowNamed(table, "row1999") }, 20000, "the last row was not built")
            waitForRendering(p)
            const last = rowNamed(table, "row1999")
            compare(last.modelData.name, "Campaign 1999")
            const at = last.mapToItem(p, 0, 0)
            verify(at.y >= 0 && at.y + last.height <= p.height + 0.5, "the last row sits at " + at.y)
            built = rowItems(table, []).length
            verify(built < 60, built + " row items after scrolling")
            // The row the viewport's middle shows is the one at that place in the table.
            const middle = p.contentY + p.height / 2 - table.mapToItem(p.contentItem, 0, 0).y - 44
            const expected = Math.floor(middle / 48)
            const mid = rowNamed(table, "row" + expected)
            verify(mid, "row " + expected + " missing")
            const midAt = mid.mapToItem(p, 0, 0).y
            verify(midAt <= p.height / 2 && midAt + 48 >= p.height / 2, "row " + expected + " at " + midAt)

            // Back to the top, a header tap re-sorts: the first row changes.
            p.contentY = 0
            tryVerify(function() { return !!rowNamed(table, "row0") }, 20000)
            mouseClick(reached(() => findChild(table, "header0")))
            compare(table.sortDirection, "descending")
            tryVerify(function() { const r = rowNamed(table, "row0"); return r && r.modelData.name === "Campaign 1999" }, 20000,
                      "the first row did not change")
            waitForRendering(p)
            verify(findChild(table, "sortMark").visible)
            verify(rowItems(table, []).length < 60)

            // A re-sort while scrolled to the end keeps the rows in place: the last row is now the
            // first campaign.
            p.contentY = p.contentHeight - p.height
            tryVerify(function() { const r = rowNamed(table, "row1999"); return r && r.modelData.name === "Campaign 0000" }, 20000)
            // (The header is out of sight here, so the owner's handler is called as a tap would.)
            table.sortChanged(0, "ascending")
            compare(table.sortDirection, "ascending")
            tryVerify(function() { const r = rowNamed(table, "row1999"); return r && r.modelData.name === "Campaign 1999" }, 20000,
                      "the last row did not follow the sort")
            const end = rowNamed(table, "row1999").mapToItem(p, 0, 0).y
            verify(end >= 0 && end + 48 <= p.height + 0.5, "after the sort the last row sits at " + end)
        }

        // The keys alone sort the table and walk and open its rows, past the rows first built.
        function test_keysSortWalkAndOpenTheRows() {
            const p = createTemporaryObject(page, root)
            const table = p.table
            const focused = () => root.Window.activeFocusItem
            const focusedName = () => focused() ? focused().objectName : ""
            mouseClick(reached(p.before))
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "header0")
            verify(findChild(focused(), "focusRing").visible, "no focus ring on the sortable head")
            keyClick(Qt.Key_Return)
            compare(table.sortDirection, "descending")
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "header1")
            // The spend column does not sort: its head is no stop, so the first row is next.
            keyClick(Qt.Key_Tab)
            tryVerify(() => focusedName() === "row0", 5000, "the keys reach the first row")
            compare(focused().modelData.name, "Campaign 1999")
            verify(findChild(focused(), "focusRing").visible, "no focus ring on the row")

            const steps = [[Qt.Key_Down, "row1"], [Qt.Key_Down, "row2"], [Qt.Key_Down, "row3"], [Qt.Key_Up, "row2"]]
            for (const [key, name] of steps) {
                keyClick(key)
                compare(focusedName(), name)
            }
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(p.opened, ["Campaign 1997", "Campaign 1997", "Campaign 1997"])

            // Tab and Shift+Tab step a row at a time well past the rows built at first, each row
            // scrolled into sight, and Shift+Tab from the first row goes back to the heads.
            for (let i = 3; i <= 60; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focusedName(), "row" + i)
            }
            const at = focused().mapToItem(p, 0, 0).y
            verify(at >= 0 && at + 48 <= p.height + 0.5, "row 60 sits at " + at)
            for (let i = 59; i >= 0; --i) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                compare(focusedName(), "row" + i)
            }
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            compare(focusedName(), "header1")
            keyClick(Qt.Key_Space)
            compare(table.sortDirection, "descending")
            compare(table.sortColumn, 1)
        }
    }
}

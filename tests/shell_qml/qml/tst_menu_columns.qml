import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A menu column stays under the pointer: a row clicked in a column scrolled far down, to its very
// end included, stays where it was clicked, so the next click at the same place opens the same
// row. Another menu in the column (the shell shows the command center's, setup's and settings'
// menus in one column) shows from its top, as a column shown anew does, and so does the first menu
// when the user comes back to it.
Item {
    id: root
    width: 400
    height: 900

    Component { id: columnComponent; MenuListColumn {} }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit) return hit
        }
        if (item.contentItem && item.contentItem !== item) {
            const hit = find(item.contentItem, name)
            if (hit) return hit
        }
        return null
    }

    UserTestCase {
        name: "MenuColumns"
        when: windowShown

        function nextFrame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 20000), "no frame drawn")
        }
        function selected(column, label) {
            const row = find(column, "menuRow_" + label)
            return row !== null && row.modelData.selected
        }
        function showColumn(kind, path, height) {
            AppScope.router.go(path)
            const column = createTemporaryObject(columnComponent, root, { kind: kind, height: height })
            const list = find(column, "menuList")
            tryVerify(function() { return list.contentHeight > list.height + 100 }, 20000, "the menu scrolls")
            return column
        }

        function test_clickedRowStaysUnderThePointer_data() {
            const rows = []
            // Window heights from a short laptop screen to a tall one.
            for (const height of [500, 720, 860]) {
                rows.push({ tag: "setup at its end, Prompts, " + height, kind: "setup", path: "/goals", row: "Prompts", at: 1, height: height })
                rows.push({ tag: "setup at its end, How-tos, " + height, kind: "setup", path: "/goals", row: "How-tos", at: 1, height: height })
                rows.push({ tag: "setup half-way, Projects, " + height, kind: "setup", path: "/goals", row: "Projects", at: 0.5, height: height })
            }
            rows.push({ tag: "command center at its end, Pipeline", kind: "commandCenter", path: "/tasks", row: "Pipeline", at: 1, height: 500 })
            return rows
        }
        function test_clickedRowStaysUnderThePointer(data) {
            const column = showColumn(data.kind, data.path, data.height)
            const list = find(column, "menuList")
            list.contentY = list.originY + data.at * (list.contentHeight - list.height)
            nextFrame(list)
            const before = list.contentY
            const row = find(column, "menuRow_" + data.row)
            const point = row.mapToItem(column, row.width / 2, row.height / 2)
            verify(point.y > 0 && point.y < column.height, data.row + " is not in view at " + point.y)
            mouseClick(reached(column), point.x, point.y)
            tryVerify(function() { return selected(column, data.row) }, 20000, data.row + " selected")
            nextFrame(list)
            fuzzyCompare(list.contentY, before, 1)
            // The same place holds the same row: a second click there opens it again.
            const again = find(column, "menuRow_" + data.row)
            const now = again.mapToItem(column, again.width / 2, again.height / 2)
            fuzzyCompare(now.y, point.y, 1)
            AppScope.router.go(data.path)
            tryVerify(function() { return !selected(column, data.row) }, 20000)
            mouseClick(reached(column), point.x, point.y)
            tryVerify(function() { return selected(column, data.row) }, 20000, "the second click opened another row")
        }

        // A row reached by Tab opens with each key a button takes: Return, Enter and Space.
        function test_rowOpensByKeyboard_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter },
                { tag: "Space", key: Qt.Key_Space },
            ]
        }
        function test_rowOpensByKeyboard(data) {
            const column = showColumn("commandCenter", "/tasks", 500)
            tryVerify(function() { return selected(column, "Tasks") }, 20000)
            const tasks = find(column, "menuRow_Tasks")
            reached(tasks).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            const calendar = find(column, "menuRow_Calendar")
            tryVerify(function() { return calendar.activeFocus }, 20000, "Tab reaches the next row")
            keyClick(data.key)
            tryVerify(function() { return selected(column, "Calendar") }, 20000, data.tag + " opens the row")
            // The rows are made again for the new place: the keyboard stays on the row opened,
            // with its ring, and Tab goes on from there, not from the menu's top.
            const opened = find(column, "menuRow_Calendar")
            verify(opened.activeFocus, "the keyboard stays on the row opened")
            verify(opened.visualFocus)
            keyClick(Qt.Key_Tab)
            verify(find(column, "menuRow_Notes").activeFocus, "Tab goes on from the row opened")
            AppScope.router.go("/tasks")
        }

        function inView(list, row) {
            const top = row.mapToItem(list, 0, 0).y
            return top >= 0 && top + row.height <= list.height
        }
        // The keys walk the rows as a menu is walked: Tab and the arrows, down to the column's last
        // row far below its fold and back, the row with the keys always in sight and with its ring.
        function test_keysWalkTheRowsInSight_data() {
            return [
                { tag: "Tab and Shift+Tab", forward: Qt.Key_Tab, back: Qt.Key_Backtab },
                { tag: "Down and Up", forward: Qt.Key_Down, back: Qt.Key_Up },
            ]
        }
        function test_keysWalkTheRowsInSight(data) {
            const column = showColumn("commandCenter", "/tasks", 500)
            tryVerify(function() { return selected(column, "Tasks") }, 20000)
            const list = find(column, "menuList")
            const first = find(column, "menuRow_Notifications")
            reached(first).forceActiveFocus(Qt.TabFocusReason)
            const seen = [first.modelData.label]
            let row = first
            let deepest = list.contentY
            for (let i = 0; i < 60; ++i) {
                keyClick(data.forward)
                const now = row.Window.activeFocusItem
                if (!now || !String(now.objectName).startsWith("menuRow_") || seen.indexOf(now.modelData.label) >= 0)
                    break
                row = now
                seen.push(row.modelData.label)
                verify(row.visualFocus, row.modelData.label + " has the keys without its ring")
                tryVerify(function() { return inView(list, row) }, 20000, row.modelData.label + " is out of sight")
                deepest = Math.max(deepest, list.contentY)
            }
            verify(seen.indexOf("My Card") > 0, "the last row was never reached: " + seen.join(", "))
            verify(deepest > list.originY + 100, "the column never scrolled")
            if (data.forward === Qt.Key_Down) {
                // The last row keeps the keys (the focus chain would come round to the first).
                const y = list.contentY
                const last = row
                keyClick(Qt.Key_Down)
                verify(last.activeFocus, "Down left the last row")
                compare(list.contentY, y)
            }
            // Tab from the last row leaves the column (here it comes round to the first): back from the end.
            row = find(column, "menuRow_My Card")
            row.forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < 60 && !first.activeFocus; ++i) {
                keyClick(data.back)
                const now = row.Window.activeFocusItem
                verify(now && String(now.objectName).startsWith("menuRow_"), "the keys left the rows going back")
                row = now
                tryVerify(function() { return inView(list, row) }, 20000, row.modelData.label + " is out of sight")
            }
            verify(first.activeFocus, "the first row was never reached again")
            compare(list.contentY, list.originY)
        }

        // Tab walks a menu taller than its column, down and back up with Shift+Tab: the list
        // follows the keys, so each row they reach is shown whole, to the menu's last row.
        function test_rowsFollowTheKeys_data() {
            return [
                { tag: "command center", kind: "commandCenter", path: "/tasks", first: "Notifications", last: "My Card" },
                { tag: "setup", kind: "setup", path: "/goals", first: "About You", last: "How-tos" },
            ]
        }
        function test_rowsFollowTheKeys(data) {
            const column = showColumn(data.kind, data.path, 500)
            const list = find(column, "menuList")
            const win = column.Window.window
            const shownWhole = function(row) {
                const at = row.mapToItem(list, 0, 0).y
                return at >= 0 && at + row.height <= list.height
            }
            const first = find(column, "menuRow_" + data.first)
            reached(first)
            for (let i = 0; i < 10 && !first.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(first.activeFocus, "Tab reaches the first row")
            let walked = 0
            for (const key of [Qt.Key_Tab, Qt.Key_Backtab]) {
                const end = key === Qt.Key_Tab ? data.last : data.first
                for (let i = 0; i < 80 && win.activeFocusItem.objectName !== "menuRow_" + end; ++i) {
                    keyClick(key)
                    const row = win.activeFocusItem
                    verify(String(row.objectName).startsWith("menuRow_"), "the keys left the menu at " + row)
                    ++walked
                    verify(shownWhole(row), row.objectName + " is out of view at " + row.mapToItem(list, 0, 0).y)
                }
                compare(win.activeFocusItem.objectName, "menuRow_" + end)
                if (key === Qt.Key_Tab)
                    verify(list.contentY > list.originY + 100, "the walk went past the first screen")
            }
            verify(walked > 20)
            AppScope.router.go(data.path)
        }

        function test_anotherMenuShowsFromItsTop() {
            const column = showColumn("setup", "/goals", 500)
            const list = find(column, "menuList")
            list.contentY = list.originY + list.contentHeight - list.height
            nextFrame(list)
            verify(list.contentY > 100)
            column.kind = "commandCenter"
            AppScope.router.go("/tasks")
            tryVerify(function() { return selected(column, "Tasks") }, 20000, "the command center's menu")
            nextFrame(list)
            compare(list.contentY, list.originY)
            list.contentY = list.originY + 60
            column.kind = "setup"
            AppScope.router.go("/goals")
            tryVerify(function() { return selected(column, "Goals") }, 20000, "the setup menu")
            nextFrame(list)
            compare(list.contentY, list.originY)
        }
    }
}

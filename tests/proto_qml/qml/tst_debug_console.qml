import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Shell

// The docked console as a user works it, over lines put into the console log: the level chips
// (the chosen one again shows every line), the filter typed key by key, "No logs yet", "Copy all"
// onto the clipboard with "Copied!" for 1500 ms from the last copy, Clear emptying the log itself
// with later lines shown, auto-scroll off leaving the list where it is, the drag handle's
// 120 to 600 heights, Close. Renders in both themes.
Item {
    id: root
    width: 1200
    height: 700

    Component {
        id: consoleComponent
        Item {
            id: host
            property real consoleHeight: 300
            property var reported: []
            property int closes: 0
            width: root.width
            height: root.height
            DebugConsole {
                objectName: "console"
                y: host.height - height
                width: host.width
                height: host.consoleHeight
                onHeightRequested: function(h) { host.reported.push(h); host.consoleHeight = h }
                onCloseRequested: host.closes += 1
            }
        }
    }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName && item.visible !== false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "DebugConsole"
        when: windowShown

        function shown(host) {
            const rows = find(host, "consoleRows")
            const out = []
            if (!rows)
                return out
            const lines = find(host, "console").lines
            for (let i = 0; i < lines.count; ++i)
                out.push(lines.data(lines.index(i, 0), 259))  // the message role
            return out
        }
        function make() {
            const host = createTemporaryObject(consoleComponent, root)
            waitForRendering(host)
            return host
        }
        function init() { protoService.clearConsole() }
        function cleanup() { AppTheme.setModeOverride("") }

        function test_levelsAndText_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_levelsAndText(data) {
            AppTheme.setModeOverride(data.mode)
            protoService.logLine("debugging the router", 0)
            protoService.logLine("tick", 1)
            protoService.logLine("low disk", 2)
            protoService.logLine("request failed: ERRor 500", 3)
            const host = make()
            tryCompare(find(host, "console").lines, "count", 4)
            render("debug_console_all_" + data.tag, 300)
            mouseClick(reached(() => find(host, "consoleChip_WRN")))
            tryCompare(find(host, "console").lines, "count", 2)
            compare(shown(host), ["low disk", "request failed: ERRor 500"])
            mouseClick(reached(() => find(host, "consoleChip_WRN")))  // again: every line
            tryCompare(find(host, "console").lines, "count", 4)
            mouseClick(reached(() => find(host, "consoleChip_ERR")))
            tryCompare(find(host, "console").lines, "count", 1)
            mouseClick(reached(() => find(host, "consoleChip_ALL")))
            tryCompare(find(host, "console").lines, "count", 4)
            // The message alone, in any case: the error line's tag does not count.
            mouseClick(reached(() => find(host, "consoleFilter")))
            type("err")
            tryCompare(find(host, "console").lines, "count", 1)
            compare(shown(host), ["request failed: ERRor 500"])
            render("debug_console_filtered_" + data.tag, 300)
            type("zzz")
            tryVerify(() => find(host, "consoleEmpty") !== null)
            compare(find(host, "consoleEmpty").text, "No logs yet")
        }

        function test_copyAll() {
            protoService.logLine("low disk", 2)
            protoService.logLine("tick", 1)
            const host = make()
            tryCompare(find(host, "console").lines, "count", 2)
            mouseClick(reached(() => find(host, "consoleChip_WRN")))
            protoService.setClipboardText("before")
            const copy = find(host, "consoleButton_copy")
            compare(copy.tipText, "Copy all")
            mouseClick(reached(copy))
            const text = protoService.clipboardText()
            verify(/^\d\d:\d\d:\d\d\.\d\d\d \[WRN\] low disk$/.test(text), text)
            compare(copy.tipText, "Copied!")
            verify(copy.active)
            wait(1000)  // the copied state's period is the behaviour: seen part-way
            mouseClick(reached(copy))  // a second copy starts the period again
            wait(800)  // the copied state's period is the behaviour: past the first one's end
            compare(copy.tipText, "Copied!")
            tryCompare(copy, "tipText", "Copy all", 20000)
            // No lines shown: an empty text.
            mouseClick(reached(() => find(host, "consoleFilter")))
            type("nothing")
            tryCompare(find(host, "console").lines, "count", 0)
            mouseClick(reached(copy))
            compare(protoService.clipboardText(), "")
        }

        // Text selected by mouse across rows, by characters: a press inside the second row's
        // message dragged into the fourth's selects from that character to the one reached (the
        // rows mark just that), Ctrl+C puts it on the clipboard in the "Copy all" form of each
        // line: the second's end, the third whole, the fourth up to the character reached; a drag backwards within one row selects the same way; a press
        // alone selects and copies nothing; Escape drops the selection.
        function test_selectAcrossRowsAndCopy() {
            for (const line of ["first line", "second line", "third line", "fourth line", "fifth line"])
                protoService.logLine(line, 1)
            const host = make()
            const con = find(host, "console")
            tryCompare(con.lines, "count", 5)
            const selector = find(host, "consoleSelector")
            tryVerify(() => userInput.reachable(selector), 20000, "rows reachable")
            const rows = find(host, "consoleRows")
            tryVerify(() => rows.contentY <= rows.originY + 1 || rows.contentHeight <= rows.height, 20000, "all rows in view")
            const yOf = (row) => row * 18 + 9 - (rows.contentY - rows.originY)
            // On screen, just inside the character at `column` of the message of `row`.
            const xOf = (row, column) => {
                const item = rows.itemAtIndex(row)
                return item.xOf(item.messageStart + column) + 1
            }
            protoService.setClipboardText("before")
            mousePress(selector, xOf(1, 3), yOf(1))
            mouseMove(selector, xOf(2, 2), yOf(2))
            mouseMove(selector, xOf(3, 4), yOf(3))
            mouseRelease(selector, xOf(3, 4), yOf(3))
            compare(con.selectFirst, 1)
            compare(con.selectLast, 3)
            compare(findAllSelected(host), 3)
            // The first row is marked from the character pressed on, the last up to the one
            // reached, the one between whole.
            const mark = (row) => selectedMarks(rows.itemAtIndex(row))[0]
            verify(mark(1).x > rows.itemAtIndex(1).xOf(rows.itemAtIndex(1).messageStart) && mark(1).x + mark(1).width === rows.width)
            verify(mark(2).x === 0 && mark(2).width === rows.width)
            verify(mark(3).x === 0 && mark(3).width < rows.width / 2 && mark(3).width > 0)
            keySequence(StandardKey.Copy)
            const lines = protoService.clipboardText().split("\n")
            compare(lines.length, 3, protoService.clipboardText())
            compare(lines[0], "ond line")
            verify(/^\d\d:\d\d:\d\d\.\d\d\d \[INF\] third line$/.test(lines[1]), lines[1])
            verify(/^\d\d:\d\d:\d\d\.\d\d\d \[INF\] four$/.test(lines[2]), lines[2])
            // Backwards within one row: from the end of "fifth line" onto its "l".
            mousePress(selector, xOf(4, 10), yOf(4))
            mouseMove(selector, xOf(4, 8), yOf(4))
            mouseMove(selector, xOf(4, 6), yOf(4))
            mouseRelease(selector, xOf(4, 6), yOf(4))
            keySequence(StandardKey.Copy)
            compare(protoService.clipboardText(), "line")
            compare(findAllSelected(host), 1)
            // A press alone selects nothing: the clipboard keeps what it had.
            protoService.setClipboardText("kept")
            mousePress(selector, xOf(0, 2), yOf(0))
            mouseRelease(selector, xOf(0, 2), yOf(0))
            keySequence(StandardKey.Copy)
            compare(protoService.clipboardText(), "kept")
            compare(findAllSelected(host), 0)
            keyClick(Qt.Key_Escape)
            compare(con.selectFrom, -1)
            compare(findAllSelected(host), 0)
        }
        function selectedMarks(host) {
            const out = []
            const walk = (item) => {
                if (!item) return
                if (item.objectName === "rowSelection" && item.visible) out.push(item)
                for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
            }
            walk(host)
            return out
        }
        function findAllSelected(host) { return selectedMarks(host).length }

        function test_clearThenLaterLines() {
            protoService.logLine("first", 1)
            const host = make()
            tryCompare(find(host, "console").lines, "count", 1)
            mouseClick(reached(() => find(host, "consoleButton_clear")))
            tryCompare(find(host, "console").lines, "count", 0)
            compare(protoService.consoleSize(), 0)
            verify(find(host, "consoleEmpty"))
            protoService.logLine("later", 1)
            tryCompare(find(host, "console").lines, "count", 1)
            compare(shown(host), ["later"])
        }

        // With auto-scroll on a new line scrolls to the end; off, the list stays where it is.
        function test_autoScroll() {
            for (let i = 0; i < 60; ++i)
                protoService.logLine("line " + i, 1)
            const host = make()
            const rows = find(host, "consoleRows")
            tryVerify(() => rows.atYEnd && rows.contentY > 0, 20000, "opens at the end")
            protoService.logLine("one more", 1)
            tryVerify(() => rows.atYEnd && rows.count === 61)
            mouseClick(reached(() => find(host, "consoleButton_autoScroll")))
            verify(!find(host, "console").autoScroll)
            rows.contentY = 0
            protoService.logLine("and another", 1)
            tryCompare(rows, "count", 62)
            wait(100)  // nothing marks a list that does not scroll: a pause, then the check
            compare(rows.contentY, 0)
        }

        function test_dragLimitsAndClose() {
            const host = make()
            const handle = find(host, "consoleDragHandle")
            mousePress(reached(handle), 200, 3)
            mouseMove(handle, 200, -600)
            mouseRelease(handle, 200, -600)
            compare(host.reported[host.reported.length - 1], 600)
            waitForRendering(host)
            const handle2 = find(host, "consoleDragHandle")
            mousePress(reached(handle2), 200, 3)
            mouseMove(handle2, 200, 700)
            mouseRelease(handle2, 200, 700)
            compare(host.reported[host.reported.length - 1], 120)
            mouseClick(reached(() => find(host, "consoleButton_close")))
            compare(host.closes, 1)
        }
    }
}

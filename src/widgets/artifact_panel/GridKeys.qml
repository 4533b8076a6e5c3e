import QtQuick
import App.Theme

// The current cell, the selected block and the keys of a document grid, one for the CSV editor
// and the workbook viewer alike: arrows move (Shift extends; Up from the first row back to the
// column's title, whose Down comes into the cells), Page Up and Down a page (Alt: a
// column), Tab and Shift+Tab along the row, Home and End to the row's ends (Ctrl: the column's),
// F4 sorts by the current column, Ctrl+C copies the block, Ctrl+A selects all, and the context-menu
// key or Shift+F10 asks for the current row's menu, with Ctrl for the current column's (a grid
// that has such a menu opens it; menuOf tells a cell's editor the same keys). An editable
// grid starts editing on Enter and F2, opens the filter on F3 and pastes on Ctrl+V; in a read-only
// one Enter only moves down (Shift+Enter up) and the editing keys do nothing. It also gives the
// frame of the current cell and the fill of the block (a read-only grid shows no accent). Tab and
// Shift+Tab walk the column titles' menu buttons left to right by column, scrolling each one into
// sight, on past the columns in sight to the first and the last.
Item {
    id: keys
    focus: true
    // The scrolling table (all shown columns and rows) and the columns' blocks.
    property TableView table
    property GridColumnLayout layout
    // The grid's model: copyToClipboard(row1, column1, row2, column2).
    property var model
    property bool editable: false
    // F3 opens the column's filter (the workbook viewer has none).
    property bool filterable: editable
    property real rowHeight: 32
    property int currentRow: -1
    property int currentColumn: -1
    property int anchorRow: -1
    property int anchorColumn: -1

    readonly property color accent: "#D97548"
    // The current cell's frame: grey while the grid has no focus.
    readonly property color frameColor: !keys.activeFocus ? "#C4C7CC"
                                        : keys.editable ? AppTheme.withAlpha(keys.accent, 0.4) : AppTheme.documentGridLine
    readonly property color rangeColor: keys.editable ? AppTheme.withAlpha(keys.accent, 0.05) : "transparent"

    // The blocks' title rows by region ({ start, middle, end }), whose menu buttons the keys walk,
    // and the stops before and after them (GridTitleStop) by which the keys come in and leave.
    property var titleRows: ({})
    property Item titlesBefore
    property Item titlesAfter
    // The column whose title button holds the keys, or takes them once its title is made (also
    // made anew while they are on it), and whether Shift+Tab brought them.
    property int _titleColumn: -1
    property bool _titleBack: false

    signal editRequested(int row, int column)
    signal filterRequested(int column)
    signal sortToggled(int column)
    signal pasteRequested(int row, int column)
    signal menuRequested(int row, int column)
    signal columnMenuRequested(int column)

    // The menu a key asks for: "row" (the context-menu key or Shift+F10), "column" (either with
    // Ctrl), or "" for any other key.
    function menuOf(event) {
        const menuKey = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
        if (!menuKey)
            return ""
        return (event.modifiers & Qt.ControlModifier) ? "column" : "row"
    }
    // Asks for that menu of the current cell's row or column.
    function requestMenu(menu) {
        if (keys.currentRow < 0)
            return
        if (menu === "column") keys.columnMenuRequested(keys.currentColumn)
        else keys.menuRequested(keys.currentRow, keys.currentColumn)
    }

    function isCurrent(row, column) { return row === keys.currentRow && column === keys.currentColumn }
    function inRange(row, column) {
        return keys.anchorRow >= 0 && row >= Math.min(keys.anchorRow, keys.currentRow)
               && row <= Math.max(keys.anchorRow, keys.currentRow)
               && column >= Math.min(keys.anchorColumn, keys.currentColumn)
               && column <= Math.max(keys.anchorColumn, keys.currentColumn)
    }
    // A cell's fill: a block selected in an editable grid is tinted, a read-only grid keeps the
    // cell's own colour (`base`).
    function fillOf(row, column, base) { return keys.editable && keys.inRange(row, column) ? keys.rangeColor : base }
    // Makes a cell current (extend: the block from the anchor grows to it), brings it into sight
    // and takes the keys.
    function select(row, column, extend) {
        keys._titleColumn = -1
        if (!extend) { keys.anchorRow = row; keys.anchorColumn = column }
        keys.currentRow = row
        keys.currentColumn = column
        keys.reveal(row, column)
        keys.forceActiveFocus()
    }
    // Scrolls a cell into sight: a frozen column is always in sight, its row may not be.
    function reveal(row, column) {
        const table = keys.table
        if (!table || row < 0 || row >= table.rows || column < 0 || column >= table.columns) return
        if (keys.layout.regionOf(column) === "middle") table.positionViewAtCell(Qt.point(column, row), TableView.Contain)
        else table.positionViewAtRow(row, TableView.Contain)
    }

    // Down on a column title's menu button: the keys go into the cells, the column's first row
    // current, as a click there would. Without it the cells could be reached by the pointer only.
    function enterCells(column) {
        if (!keys.table || keys.table.rows <= 0 || column < 0 || column >= keys.table.columns) return false
        keys.select(0, column, false)
        return true
    }

    // The title of a column, while it is made (in sight).
    function titleOf(column) {
        const titles = keys.titleRows[keys.layout.regionOf(column)]
        return titles ? titles.itemAtCell(Qt.point(column, 0)) : null
    }
    // Tab (`back`: Shift+Tab) on the menu button of a column's title: the next (previous) column's
    // button takes the keys, scrolled into sight, whatever order the titles were made in; past the
    // last (first) column they leave the titles.
    function tabFromTitle(column, back) {
        const target = column + (back ? -1 : 1)
        if (!keys.table || target < 0 || target >= keys.table.columns) keys.leaveTitles(back)
        else keys.toTitle(target, back)
    }
    // The keys come into the titles from before them (`back`: from after them): the first (last)
    // column in sight takes them, a frozen block's before the scrolling ones'.
    function enterTitles(back) {
        const table = keys.table, n = table ? table.columns : 0
        if (n <= 0) { keys.leaveTitles(back); return }
        const layout = keys.layout
        if (layout.pinned && (back ? layout.endCount : layout.startCount) > 0) { keys.toTitle(back ? n - 1 : 0, back); return }
        // (where the table put the titles: after a jump it places them by an estimate)
        const titles = keys.titleRows.middle
        const column = titles ? titles.cellAtPosition(Qt.point(back ? titles.contentX + titles.width - 1 : titles.contentX, 1), true).x : -1
        if (column < 0) keys.leaveTitles(back)
        else keys.toTitle(column, back)
    }
    // On to what follows the titles (`back`: what comes before them).
    function leaveTitles(back) {
        const beyond = back ? keys.titlesBefore : keys.titlesAfter
        const next = beyond ? beyond.nextItemInFocusChain(!back) : null
        keys._titleColumn = -1
        if (next) next.forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason)
    }
    // The menu button of a column's title takes the keys: at once when the title is made (the
    // titles' view brings a button partly out of sight whole into it as it takes them), else once
    // the column is scrolled into sight and its title made (titleMade).
    function toTitle(column, back) {
        keys._titleColumn = column
        keys._titleBack = back
        const title = keys.titleOf(column)
        if (title) keys._takeTitle(title.menuButton)
        else if (keys.layout.regionOf(column) === "middle") {
            // At once: a scroll still gliding on would go on after the keys have moved on.
            const glide = keys.table.animate
            keys.table.animate = false
            keys.table.positionViewAtColumn(column, TableView.Contain)
            keys.table.animate = glide
        }
    }
    // A title made, with its menu button: it takes the keys, once it is laid out, when they are on
    // their way to it or were on its column's title made before it. Keys gone elsewhere meanwhile
    // stay there.
    function titleMade(column, button) {
        if (column === keys._titleColumn && button) Qt.callLater(keys._takeTitle, button) // qmllint disable type
    }
    function _takeTitle(button) {
        if (!button || button.column !== keys._titleColumn) return
        const held = keys.Window.activeFocusItem
        if (held && held !== keys && held !== keys.titlesBefore && held !== keys.titlesAfter && !keys.inTitles(held)) return
        button.forceActiveFocus(keys._titleBack ? Qt.BacktabFocusReason : Qt.TabFocusReason)
    }
    // A title's button took the keys (also from a click).
    function titleFocused(column) { keys._titleColumn = column }
    function inTitles(item) {
        for (const region in keys.titleRows)
            for (let p = item; p; p = p.parent)
                if (p === keys.titleRows[region]) return true
        return false
    }

    Keys.onPressed: function(event) {
        if (keys.currentRow < 0 || !keys.table) return
        const extend = (event.modifiers & Qt.ShiftModifier) !== 0
        const page = Math.max(1, Math.floor(keys.table.height / keys.rowHeight) - 1)
        const lastRow = keys.table.rows - 1, lastColumn = keys.table.columns - 1
        const row = keys.currentRow, column = keys.currentColumn
        if (event.matches(StandardKey.SelectAll)) {
            keys.select(0, 0, false); keys.select(lastRow, lastColumn, true); event.accepted = true; return
        }
        if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            const toEnd = event.key === Qt.Key_End
            if (event.modifiers & Qt.ControlModifier) keys.select(toEnd ? lastRow : 0, column, extend)
            else keys.select(row, toEnd ? lastColumn : 0, extend)
            event.accepted = true; return
        }
        if (event.key === Qt.Key_PageDown || event.key === Qt.Key_PageUp) {
            const down = event.key === Qt.Key_PageDown
            if (event.modifiers & Qt.AltModifier)
                keys.select(row, Math.max(0, Math.min(lastColumn, column + (down ? 1 : -1))), false)
            else
                keys.select(Math.max(0, Math.min(lastRow, row + (down ? page : -page))), column, extend)
            event.accepted = true; return
        }
        const menu = keys.menuOf(event)
        if (menu !== "") {
            keys.requestMenu(menu)
            event.accepted = true; return
        }
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            const back = event.key === Qt.Key_Backtab
            keys.select(row, Math.max(0, Math.min(lastColumn, column + (back ? -1 : 1))), false)
            event.accepted = true; return
        }
        if (event.key === Qt.Key_F3) {
            if (keys.filterable) keys.filterRequested(column)
            event.accepted = true; return
        }
        if (event.key === Qt.Key_F4) {
            keys.sortToggled(column)
            event.accepted = true; return
        }
        if (event.matches(StandardKey.Copy)) {
            keys.model.copyToClipboard(keys.anchorRow, keys.anchorColumn, row, column); event.accepted = true
        } else if (event.matches(StandardKey.Paste)) {
            if (keys.editable) keys.pasteRequested(Math.min(keys.anchorRow, row), Math.min(keys.anchorColumn, column))
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_F2) {
            // Nothing to edit in a read-only grid: Enter moves on as a commit would.
            if (keys.editable) keys.editRequested(row, column)
            else if (event.key !== Qt.Key_F2) keys.select(Math.max(0, Math.min(lastRow, row + (extend ? -1 : 1))), column, false)
            event.accepted = true
        } else if (event.key === Qt.Key_Down) {
            keys.select(Math.min(row + 1, lastRow), column, extend); event.accepted = true
        } else if (event.key === Qt.Key_Up) {
            // Up from the first row goes back to the column's title, the way the keys came in.
            if (row === 0 && !extend) keys.toTitle(column, true)
            else keys.select(Math.max(row - 1, 0), column, extend)
            event.accepted = true
        } else if (event.key === Qt.Key_Right) {
            keys.select(row, Math.min(column + 1, lastColumn), extend); event.accepted = true
        } else if (event.key === Qt.Key_Left) {
            keys.select(row, Math.max(column - 1, 0), extend); event.accepted = true
        }
    }
}

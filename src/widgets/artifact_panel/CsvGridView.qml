import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The CSV grid: a toolbar (name box, row and column actions), column letters and names above a
// table whose row numbers scroll with it. A click opens the cell's editor, every keystroke goes
// into the document, Enter keeps the edit and Escape puts back what the cell held; Ctrl+C and
// Ctrl+V copy and paste tab-separated blocks from the current cell. A click on a column letter
// opens its menu (insert, move, copy, paste, rename, delete), one on its title sorts by it, its
// menu button opens the grid's own menu (freeze to either side, fit, hide, shown columns,
// filter); one on a row number the row's menu, which the context-menu key or Shift+F10 opens for
// the current row (with Ctrl: the current column's letter menu), also from a cell's editor; F3
// opens the column's filter. Frozen columns stay in place at their side while the others scroll
// sideways.
Rectangle {
    id: root
    objectName: "csvGrid"
    property var buffer
    property alias currentRow: keys.currentRow
    property alias currentColumn: keys.currentColumn
    property alias anchorRow: keys.anchorRow
    property alias anchorColumn: keys.anchorColumn
    readonly property int cellWidth: 160
    readonly property int cellHeight: 32
    readonly property int numberWidth: 76
    // Widths (160 unless resized or fitted) and the frozen blocks at each side.
    GridColumnLayout {
        id: columnLayout
        model: grid
        room: root.width - root.numberWidth
        titleExtra: 24 + 14
    }
    function widthOf(column) { return columnLayout.widthOf(column) }
    function resizeColumn(column, dx) { columnLayout.resize(column, dx) }
    function autoFit(column) { columnLayout.autoFit(column) }
    color: AppTheme.documentCanvas

    CsvGridModel {
        id: grid
        buffer: root.buffer
        // New, removed or moved columns (or another document) start at the standard width.
        onColumnsReset: columnLayout.reset()
    }

    function select(row, column, extend) { keys.select(row, column, extend) }
    function edit(row, column) {
        root.select(row, column, false)
        grid.beginEdit(row, column)
    }

    Row {
        id: toolbar
        height: 40
        width: parent.width
        spacing: 2
        leftPadding: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 64; height: 26; radius: 4
            color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.05)
            AppText { objectName: "nameBox"; anchors.centerIn: parent; textStyle: "labelMedium"
                      text: (grid.revision >= 0 ? grid.cellRef(root.currentRow, root.currentColumn) : "") || "\u2014" }
        }
        PanelChromeDivider { anchors.verticalCenter: parent.verticalCenter }
        PanelIconButton { objectName: "insertRowButton"; svgAsset: "assets/icons/ui_plus.svg"; tip: "Insert row below"
                          onClicked: root.select(grid.insertRow(root.currentRow, true), Math.max(0, root.currentColumn), false) }
        PanelIconButton { svgAsset: "assets/icons/ui_copy.svg"; tip: "Duplicate row"; onClicked: grid.duplicateRow(root.currentRow) }
        PanelIconButton { objectName: "deleteRowsButton"; svgAsset: "assets/icons/ui_trash.svg"; tip: "Delete selected row(s)"
                          onClicked: if (root.currentRow >= 0) { grid.deleteRows(root.anchorRow, root.currentRow); root.currentRow = -1 } }
        PanelChromeDivider { anchors.verticalCenter: parent.verticalCenter }
        PanelIconButton { objectName: "insertColumnButton"; svgAsset: "assets/icons/ui_plus.svg"; tip: "Insert column"
                          onClicked: grid.insertColumn(root.currentColumn, true) }
        PanelIconButton { objectName: "renameColumnButton"; svgAsset: "assets/icons/ui_edit.svg"; tip: "Rename column"
                          onClicked: if (root.currentColumn >= 0) renameDialog.ask(root.currentColumn) }
        PanelIconButton { svgAsset: "assets/icons/ui_chevron_left.svg"; tip: "Move column left"
                          onClicked: if (root.currentColumn > 0) { grid.moveColumn(root.currentColumn, -1); root.currentColumn-- } }
        PanelIconButton { svgAsset: "assets/icons/ui_chevron_right.svg"; tip: "Move column right"
                          onClicked: if (root.currentColumn >= 0 && root.currentColumn < grid.columns - 1) { grid.moveColumn(root.currentColumn, 1); root.currentColumn++ } }
        PanelIconButton { svgAsset: "assets/icons/ui_close.svg"; tip: "Delete column"
                          onClicked: if (root.currentColumn >= 0) grid.deleteColumn(root.currentColumn) }
        AppText { anchors.verticalCenter: parent.verticalCenter; width: Math.max(0, root.width - 420); horizontalAlignment: Text.AlignRight
                  textStyle: "labelSmall"; text: "Click a column letter or right-click a row for actions"
                  color: AppTheme.txtTertiary; elide: Text.ElideRight; maximumLineCount: 1 }
    }

    // A column's letter over its title: a click on the letter opens the column's menu, one on the
    // title sorts by it (again: the other way), its menu button the grid's own menu, its edge
    // resizes it.
    Component {
        id: titleDelegate
        Column {
            id: headerCell
            required property int column
            // Each title over the next: the edge reaches a little into the next title, and the
            // press there is the edge's, not the next title's sort.
            z: grid.columns - headerCell.column
            readonly property bool sorted: grid.sortColumn >= 0 && grid.revision >= 0 && grid.sortColumn === grid.bufferColumn(headerCell.column)
            readonly property Item letter: letterCell
            readonly property Item menuButton: menuButton
            Component.onCompleted: keys.titleMade(headerCell.column, menuButton)
            Rectangle {
                id: letterCell
                objectName: "csvColumnLetter"
                width: root.widthOf(headerCell.column); height: root.cellHeight
                color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.04)
                border.color: AppTheme.sidebarBorderColor
                AppText { anchors.centerIn: parent; textStyle: "labelSmall"; weight: Font.Bold; text: grid.revision >= 0 ? grid.letterOf(headerCell.column) : "" }
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.LeftButton | Qt.RightButton; cursorShape: Qt.PointingHandCursor
                            onClicked: root.openColumnMenu(headerCell.column) }
            }
            Rectangle {
                width: root.widthOf(headerCell.column); height: root.cellHeight
                color: AppTheme.documentCanvas
                border.width: AppTheme.hairline
                border.color: AppTheme.documentGridLine
                TapHandler { onTapped: grid.sortBy(headerCell.column, !(headerCell.sorted && grid.sortAscending)) }
                AppText { objectName: "csvColumnName"; x: 10; width: parent.width - 20 - 24 - (headerCell.sorted ? 14 : 0); anchors.verticalCenter: parent.verticalCenter
                          textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtSecondary; elide: Text.ElideRight
                          text: grid.revision >= 0 ? grid.headerText(headerCell.column) : "" }
                SvgIcon { visible: headerCell.sorted; anchors.right: parent.right; anchors.rightMargin: 28
                          anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; color: AppTheme.txtSecondary
                          source: grid.sortAscending ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg" }
                // The grid's own menu of the column: freeze, fit, hide, columns, filter.
                GridMenuButton {
                    id: menuButton
                    objectName: "csvColumnGridMenuButton"
                    gridKeys: keys
                    column: headerCell.column
                    anchors.right: parent.right; anchors.rightMargin: 4; anchors.verticalCenter: parent.verticalCenter
                    onClicked: gridMenu.openFor(headerCell.column, menuButton)
                }
                // The column's edge: drag to resize.
                MouseArea {
                    objectName: "csvColumnEdge"
                    anchors.right: parent.right
                    anchors.rightMargin: -3
                    width: 6; height: parent.height
                    cursorShape: Qt.SplitHCursor
                    preventStealing: true
                    property real pressX: 0
                    onPressed: (mouse) => pressX = mapToItem(root, mouse.x, 0).x
                    onPositionChanged: (mouse) => {
                        const x = mapToItem(root, mouse.x, 0).x
                        root.resizeColumn(headerCell.column, x - pressX)
                        pressX = x
                    }
                }
            }
        }
    }

    // A data cell, the same in the scrolling table and in the frozen blocks.
    Component {
        id: cellDelegate
        Rectangle {
            id: cell
            required property string display
            required property int row
            required property int column
            readonly property bool current: keys.isCurrent(row, column)
            readonly property bool editing: grid.editRow === row && grid.editColumn === column
            objectName: "csvCell"
            implicitWidth: root.widthOf(column)
            implicitHeight: root.cellHeight
            color: editing ? "#FFFFFF"
                   : keys.fillOf(row, column, row % 2 === 1 ? (AppTheme.isDark ? "#252525" : "#F7F7F7") : AppTheme.documentCanvas)
            border.color: current ? keys.frameColor : AppTheme.documentGridLine
            border.width: current ? 2 : AppTheme.hairline
            AppText { objectName: "csvCellText"; x: 10; width: parent.width - 20; anchors.verticalCenter: parent.verticalCenter; visible: !cell.editing
                      elide: Text.ElideRight; maximumLineCount: 1
                      textStyle: "bodySmall"; color: AppTheme.txtPrimary; text: cell.display.replace(/\n/g, " ") }
            HoverHandler { id: cellHover }
            AppToolTip { delay: 400; y: -implicitHeight - 4; visible: cellHover.hovered && !cell.editing && cell.display !== ""; text: cell.display }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton) { root.select(cell.row, cell.column, false); rowMenu.row = cell.row; rowMenu.popup(); return }
                    if (mouse.modifiers & Qt.ShiftModifier) root.select(cell.row, cell.column, true)
                    else root.edit(cell.row, cell.column)
                }
            }
            GridCellEditor {
                id: editor
                anchors.fill: parent
                visible: cell.editing
                onVisibleChanged: if (visible) { text = cell.display; forceActiveFocus(); selectAll() }
                onTextEdited: grid.editText(text)
                Keys.onEscapePressed: { grid.cancelEdit(); keys.forceActiveFocus() }
                Keys.onReturnPressed: { grid.commitEdit(); root.select(Math.min(cell.row + 1, grid.rows - 1), cell.column, false) }
                Keys.onTabPressed: { grid.commitEdit(); root.edit(cell.row, Math.min(cell.column + 1, grid.columns - 1)) }
                // The menu keys open the row's or the column's menu as they do on the grid: what
                // was typed is kept first, as Tab keeps it, and the grid takes the keys, which the
                // menu gives back to it when it closes.
                Keys.onPressed: (event) => {
                    const menu = keys.menuOf(event)
                    if (menu === "")
                        return
                    event.accepted = true
                    const row = cell.row, column = cell.column
                    grid.commitEdit()
                    root.select(row, column, false)
                    keys.requestMenu(menu)
                }
            }
        }
    }

    // The keys come into the column titles here (Tab) and leave them after the end block.
    GridTitleStop { id: titlesBefore; keys: keys }
    // The scrolling columns, and the blocks frozen at the start and the end, which stay in place
    // while it scrolls sideways. Titles and row numbers follow the tables' scrolling through
    // their syncs: like the tables they make only the cells in sight, so a document of many
    // thousand rows or columns costs no more to open than a small one.
    GridPane {
        id: middle
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        x: root.numberWidth + startBlock.width
        width: parent.width - root.numberWidth - startBlock.width - endBlock.width
        model: grid
        layout: columnLayout
        region: "middle"
        cellDelegate: cellDelegate
        titleDelegate: titleDelegate
        titleHeight: 2 * root.cellHeight
        rowHeight: root.cellHeight
        tableName: "csvTable"
        titlesName: "csvColumnHeader"
    }
    GridPane {
        id: startBlock
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        x: root.numberWidth
        width: columnLayout.pinned ? columnLayout.startWidth : 0
        visible: width > 0
        model: visible ? grid : null
        layout: columnLayout
        region: "start"
        follows: middle.table
        cellDelegate: cellDelegate
        titleDelegate: titleDelegate
        titleHeight: 2 * root.cellHeight
        rowHeight: root.cellHeight
        tableName: "csvFrozenStartTable"
        titlesName: "csvFrozenStartHeader"
    }
    GridPane {
        id: endBlock
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        x: parent.width - width
        width: columnLayout.pinned ? columnLayout.endWidth : 0
        visible: width > 0
        model: visible ? grid : null
        layout: columnLayout
        region: "end"
        follows: middle.table
        cellDelegate: cellDelegate
        titleDelegate: titleDelegate
        titleHeight: 2 * root.cellHeight
        rowHeight: root.cellHeight
        tableName: "csvFrozenEndTable"
        titlesName: "csvFrozenEndHeader"
    }
    GridTitleStop { id: titlesAfter; keys: keys; last: true }

    // The row-number column's title, above its numbers.
    Rectangle {
        anchors.top: toolbar.bottom
        anchors.topMargin: root.cellHeight
        width: root.numberWidth
        height: root.cellHeight
        color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.03)
        border.color: AppTheme.sidebarBorderColor
        AppText { objectName: "csvRowNumberTitle"; anchors.centerIn: parent; textStyle: "labelMedium"; weight: Font.DemiBold
                  color: AppTheme.txtSecondary; text: "#" }
    }

    VerticalHeaderView {
        id: numberColumn
        objectName: "csvRowNumbers"
        y: toolbar.height + 2 * root.cellHeight
        anchors.bottom: parent.bottom
        width: root.numberWidth
        clip: true
        interactive: false
        syncView: middle.table
        delegate: Rectangle {
            id: numberCell
            objectName: "csvRowNumber"
            required property int row
            implicitWidth: root.numberWidth
            implicitHeight: root.cellHeight
            color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.03)
            border.color: AppTheme.sidebarBorderColor
            AppText { objectName: "csvRowNumberText"; anchors.centerIn: parent; textStyle: "labelSmall"; text: numberCell.row + 1 }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: { root.select(numberCell.row, Math.max(0, root.currentColumn), false); root.openRowMenu(numberCell.row, numberCell) } }
        }
    }

    // The grid's keys while no editor is open: those of both document grids, with Enter and F2
    // to edit, F3 for the filter and Ctrl+V to paste.
    GridKeys {
        id: keys
        table: middle.table
        layout: columnLayout
        model: grid
        editable: true
        rowHeight: root.cellHeight
        titleRows: ({ start: startBlock.titles, middle: middle.titles, end: endBlock.titles })
        titlesBefore: titlesBefore
        titlesAfter: titlesAfter
        onEditRequested: (row, column) => root.edit(row, column)
        onFilterRequested: (column) => filterDialog.ask(column)
        onSortToggled: (column) => grid.sortBy(column, !(grid.sortColumn === grid.bufferColumn(column) && grid.sortAscending))
        onPasteRequested: (row, column) => grid.pasteFromClipboard(row, column)
        onMenuRequested: (row) => root.openRowMenu(row, numberColumn.itemAtCell(Qt.point(0, row)))
        onColumnMenuRequested: (column) => root.openColumnMenu(column)
    }
    // A column's menu under its letter, as a click on the letter opens it; Ctrl with the
    // context-menu key opens it there for the current column (in sight: the grid shows the
    // current cell).
    function openColumnMenu(column) {
        const pane = ({ start: startBlock, middle: middle, end: endBlock })[columnLayout.regionOf(column)] || middle
        const title = pane.titles.itemAtCell(Qt.point(column, 0))
        const letter = title ? title.letter : null
        columnMenu.column = column
        if (letter) columnMenu.popup(letter, 0, letter.height)
        else columnMenu.popup()
    }
    // A row's menu beside its number (`number`, the row's number cell), as a click on the number
    // opens it; the context-menu key opens it there for the current row. Closed, it gives the keys
    // back to the grid.
    function openRowMenu(row, number) {
        rowMenu.row = row
        if (number) rowMenu.popup(number, number.width, 0)
        else rowMenu.popup()
    }

    GridMenu {
        id: columnMenu
        objectName: "csvColumnMenu"
        property int column: -1
        GridMenuItem { text: "Insert column left"; onTriggered: grid.insertColumn(columnMenu.column, false) }
        GridMenuItem { text: "Insert column right"; onTriggered: grid.insertColumn(columnMenu.column, true) }
        GridMenuItem { text: "Move column left"; onTriggered: grid.moveColumn(columnMenu.column, -1) }
        GridMenuItem { text: "Move column right"; onTriggered: grid.moveColumn(columnMenu.column, 1) }
        GridMenuItem { text: "Rename column"; onTriggered: columnMenu.thenOpen(() => renameDialog.ask(columnMenu.column)) }
        GridMenuItem { text: "Copy column"; onTriggered: grid.copyColumn(columnMenu.column) }
        GridMenuItem { text: "Paste column before"; enabled: grid.hasCopiedColumn; onTriggered: grid.pasteColumn(columnMenu.column, false) }
        GridMenuItem { text: "Paste column after"; enabled: grid.hasCopiedColumn; onTriggered: grid.pasteColumn(columnMenu.column, true) }
        GridMenuItem { text: "Delete column"; destructive: true; onTriggered: grid.deleteColumn(columnMenu.column) }
    }
    GridColumnMenu {
        id: gridMenu
        objectName: "csvGridColumnMenu"
        model: grid
        layout: columnLayout
        columnsDialog: columnsDialog
        GridMenuItem { objectName: "gridSetFilter"; text: "Set filter"; onTriggered: gridMenu.thenOpen(() => filterDialog.ask(gridMenu.column)) }
        GridMenuItem { objectName: "gridResetFilter"; text: "Reset filter"; enabled: grid.filtered; onTriggered: grid.clearFilter() }
    }
    GridMenu {
        id: rowMenu
        objectName: "csvRowMenu"
        property int row: -1
        GridMenuItem { text: "Insert row above"; onTriggered: grid.insertRow(rowMenu.row, false) }
        GridMenuItem { text: "Insert row below"; onTriggered: grid.insertRow(rowMenu.row, true) }
        GridMenuItem { text: "Duplicate row"; onTriggered: grid.duplicateRow(rowMenu.row) }
        GridMenuItem { text: "Copy row"; onTriggered: grid.copyRow(rowMenu.row) }
        GridMenuItem { text: "Paste row above"; enabled: grid.hasCopiedRow; onTriggered: grid.pasteRow(rowMenu.row, false) }
        GridMenuItem { text: "Paste row below"; enabled: grid.hasCopiedRow; onTriggered: grid.pasteRow(rowMenu.row, true) }
        GridMenuItem {
            text: "Delete row(s)"
            onTriggered: {
                const lo = Math.min(root.anchorRow, root.currentRow), hi = Math.max(root.anchorRow, root.currentRow)
                if (rowMenu.row >= lo && rowMenu.row <= hi) grid.deleteRows(lo, hi)
                else grid.deleteRows(rowMenu.row, rowMenu.row)
                root.currentRow = -1
            }
        }
    }

    // Renaming a column: the trimmed name, never a blank one. It opens on the column's name, all
    // of it selected, so that typing replaces it; Enter or "Rename" renames, Escape or "Cancel"
    // leaves it. Closed, the keys go back to what opened it.
    ElegantDialogFrame {
        id: renameDialog
        objectName: "csvRenameDialog"
        property int column: -1
        function ask(column) {
            renameDialog.column = column
            nameField.text = grid.headerText(column)
            open()
        }
        maxWidth: 360
        cardRadius: 0
        onOpened: nameField.selectAll()
        onSubmitRequested: renameDialog.closeWith(true)
        onAnswered: (result) => { if (result === true) grid.renameColumn(renameDialog.column, nameField.text) }
        AppText { objectName: "csvRenameTitle"; width: parent.width; text: "Rename column"; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
        Item { width: 1; height: 12 }
        AppText { text: "Column name"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
        Item { width: 1; height: 6 }
        ElegantTextField {
            id: nameField
            objectName: "csvRenameField"
            width: parent.width
            compact: true
            boxRadius: 0
            Accessible.name: "Column name"
        }
        Item { width: 1; height: 14 }
        DialogButtonRow {
            width: parent.width
            spacing: 8
            TextActionButton { objectName: "csvRenameCancel"; text: "Cancel"; onClicked: renameDialog.closeWith(false) }
            TextActionButton { objectName: "csvRenameConfirm"; text: "Rename"; textColor: AppTheme.accent; onClicked: renameDialog.closeWith(true) }
        }
    }

    // The filter: a column or all of them, its kind and its value, applied 300 ms after the last
    // keystroke or choice; Enter or "Done" applies it at once and closes, "Reset filter" clears it.
    ElegantDialogFrame {
        id: filterDialog
        objectName: "csvFilterDialog"
        // Opens on the chosen column's own filter (empty when it has none): the value typed for
        // another column is no filter of this one. Typing still waiting to apply lands first.
        function ask(column) {
            if (filterDelay.running) {
                filterDelay.stop()
                apply()
            }
            columnBox.currentIndex = column + 1
            const kind = grid.filterKindOf(column)
            kindBox.currentIndex = Math.max(0, kinds.findIndex(k => k.value === kind))
            valueField.text = grid.filterValueOf(column)
            open()
        }
        function apply() { grid.setFilterOfKind(columnBox.currentIndex - 1, kinds[kindBox.currentIndex].value, valueField.text) }
        function done() {
            filterDelay.stop()
            apply()
            closeWith(true)
        }
        readonly property var kinds: [
            { value: "contains", label: "Contains" }, { value: "equals", label: "Equals" },
            { value: "startsWith", label: "Starts with" }, { value: "endsWith", label: "Ends with" },
            { value: "greaterThan", label: "Greater than" }, { value: "greaterOrEqual", label: "Greater than or equal to" },
            { value: "lessThan", label: "Less than" }, { value: "lessOrEqual", label: "Less than or equal to" }
        ]
        maxWidth: 380
        cardRadius: 0
        onSubmitRequested: filterDialog.done()
        AppText { objectName: "csvFilterTitle"; width: parent.width; text: "Set filter"; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
        Item { width: 1; height: 12 }
        AppText { text: "Column"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
        Item { width: 1; height: 6 }
        // The boxes square like the grid, their lists too.
        ElegantComboBox {
            id: columnBox
            objectName: "csvFilterColumn"
            cornerRadius: 0
            listCornerRadius: 0
            width: parent.width
            Accessible.name: "Column"
            model: {
                const names = ["All columns"]
                for (let c = 0; grid.revision >= 0 && c < grid.columns; ++c) names.push(grid.headerText(c))
                return names
            }
            onActivated: filterDelay.restart()
        }
        Item { width: 1; height: 6 }
        AppText { text: "Type"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
        Item { width: 1; height: 6 }
        ElegantComboBox {
            id: kindBox
            objectName: "csvFilterKind"
            cornerRadius: 0
            listCornerRadius: 0
            width: parent.width
            Accessible.name: "Type"
            textRole: "label"
            model: filterDialog.kinds
            onActivated: filterDelay.restart()
        }
        Item { width: 1; height: 6 }
        AppText { text: "Value"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
        Item { width: 1; height: 6 }
        ElegantTextField {
            id: valueField
            objectName: "csvFilterValue"
            width: parent.width
            compact: true
            boxRadius: 0
            // As high as the boxes above it, its text in the middle.
            minBoxHeight: 46
            verticalInset: Math.floor((46 - lineH) / 2)
            Accessible.name: "Value"
            onEdited: filterDelay.restart()
        }
        Item { width: 1; height: 14 }
        DialogButtonRow {
            width: parent.width
            spacing: 8
            TextActionButton { objectName: "csvFilterReset"; text: "Reset filter"; onClicked: { filterDelay.stop(); valueField.text = ""; grid.clearFilter(); filterDialog.closeWith(false) } }
            TextActionButton { objectName: "csvFilterDone"; text: "Done"; textColor: AppTheme.accent; onClicked: filterDialog.done() }
        }
        Timer { id: filterDelay; interval: 300; onTriggered: filterDialog.apply() }
    }

    // Which columns the grid shows, by their titles.
    GridColumnsDialog {
        id: columnsDialog
        objectName: "csvColumnsDialog"
        model: grid
        fitWidth: root.width - 32
        fitHeight: root.height - 32
    }
}

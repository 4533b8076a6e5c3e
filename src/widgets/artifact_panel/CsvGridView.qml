import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The CSV grid: a toolbar (name box, row and column actions), column letters and names above a
// table whose row numbers scroll with it. A click opens the cell's editor, every keystroke goes
// into the document, Enter keeps the edit and Escape puts back what the cell held; Ctrl+C and
// Ctrl+V copy and paste tab-separated blocks from the current cell. A click on a column letter
// opens its menu (sort, filter, freeze, hide, insert, move, copy, paste, rename, delete); one on
// a row number the row's menu.
Rectangle {
    id: root
    objectName: "csvGrid"
    property var buffer
    property int currentRow: -1
    property int currentColumn: -1
    property int anchorRow: -1
    property int anchorColumn: -1
    readonly property int cellWidth: 160
    readonly property int cellHeight: 32
    readonly property int numberWidth: 56
    color: AppTheme.bgCard

    CsvGridModel { id: grid; buffer: root.buffer }

    function select(row, column, extend) {
        if (!extend) { root.anchorRow = row; root.anchorColumn = column }
        root.currentRow = row
        root.currentColumn = column
        keys.forceActiveFocus()
    }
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
        ShellIconButton { objectName: "insertRowButton"; glyph: "\u2795"; iconSize: 12; tip: "Insert row below"
                          onClicked: root.select(grid.insertRow(root.currentRow, true), Math.max(0, root.currentColumn), false) }
        ShellIconButton { glyph: "\u2750"; iconSize: 13; tip: "Duplicate row"; onClicked: grid.duplicateRow(root.currentRow) }
        ShellIconButton { objectName: "deleteRowsButton"; glyph: "\u2212"; iconSize: 14; tip: "Delete selected row(s)"
                          onClicked: if (root.currentRow >= 0) { grid.deleteRows(root.anchorRow, root.currentRow); root.currentRow = -1 } }
        ShellIconButton { objectName: "insertColumnButton"; glyph: "\u21E5"; iconSize: 13; tip: "Insert column"
                          onClicked: grid.insertColumn(root.currentColumn, true) }
        ShellIconButton { glyph: "\u2190"; iconSize: 13; tip: "Move column left"
                          onClicked: if (root.currentColumn > 0) { grid.moveColumn(root.currentColumn, -1); root.currentColumn-- } }
        ShellIconButton { glyph: "\u2192"; iconSize: 13; tip: "Move column right"
                          onClicked: if (root.currentColumn >= 0 && root.currentColumn < grid.columns - 1) { grid.moveColumn(root.currentColumn, 1); root.currentColumn++ } }
        ShellIconButton { glyph: "\u2715"; iconSize: 12; tip: "Delete column"
                          onClicked: if (root.currentColumn >= 0) grid.deleteColumn(root.currentColumn) }
        AppText { anchors.verticalCenter: parent.verticalCenter; width: Math.max(0, root.width - 330); horizontalAlignment: Text.AlignRight
                  textStyle: "labelSmall"; text: "Click a column letter or a row number for actions" }
    }

    // Column letters and names, and the row numbers, follow the table's scrolling through its
    // sync: like the table they make only the cells in sight, so a document of many thousand rows
    // or columns costs no more to open than a small one.
    HorizontalHeaderView {
        id: headerArea
        objectName: "csvColumnHeader"
        anchors.top: toolbar.bottom
        x: root.numberWidth
        width: parent.width - root.numberWidth
        height: 2 * root.cellHeight
        clip: true
        interactive: false
        syncView: table
        delegate: Column {
            id: headerCell
            required property int column
            Rectangle {
                objectName: "csvColumnLetter"
                width: root.cellWidth; height: root.cellHeight
                color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.04)
                border.color: AppTheme.sidebarBorderColor
                AppText { anchors.centerIn: parent; textStyle: "labelSmall"; weight: Font.Bold; text: grid.revision >= 0 ? grid.letterOf(headerCell.column) : "" }
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onClicked: { columnMenu.column = headerCell.column; columnMenu.popup() } }
            }
            Rectangle {
                width: root.cellWidth; height: root.cellHeight
                color: AppTheme.bgCard
                border.color: AppTheme.sidebarBorderColor
                AppText { objectName: "csvColumnName"; x: 8; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter
                          textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtPrimary
                          text: grid.revision >= 0 ? grid.headerText(headerCell.column) : "" }
            }
        }
    }

    VerticalHeaderView {
        id: numberColumn
        objectName: "csvRowNumbers"
        anchors.top: headerArea.bottom
        anchors.bottom: parent.bottom
        width: root.numberWidth
        clip: true
        interactive: false
        syncView: table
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
                        onClicked: { root.select(numberCell.row, Math.max(0, root.currentColumn), false); rowMenu.row = numberCell.row; rowMenu.popup() } }
        }
    }

    TableView {
        id: table
        objectName: "csvTable"
        anchors.top: headerArea.bottom
        anchors.bottom: parent.bottom
        x: root.numberWidth
        width: parent.width - root.numberWidth
        clip: true
        model: grid
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: function() { return root.cellWidth }
        rowHeightProvider: function() { return root.cellHeight }
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}
        delegate: Rectangle {
            id: cell
            required property string display
            required property int row
            required property int column
            readonly property bool current: row === root.currentRow && column === root.currentColumn
            readonly property bool editing: grid.editRow === row && grid.editColumn === column
            readonly property bool inRange: root.anchorRow >= 0 && row >= Math.min(root.anchorRow, root.currentRow)
                                            && row <= Math.max(root.anchorRow, root.currentRow)
                                            && column >= Math.min(root.anchorColumn, root.currentColumn)
                                            && column <= Math.max(root.anchorColumn, root.currentColumn)
            implicitWidth: root.cellWidth
            implicitHeight: root.cellHeight
            color: inRange ? AppTheme.withAlpha("#D97548", 0.10) : "transparent"
            border.color: current ? "#D97548" : AppTheme.sidebarBorderColor
            border.width: current ? 2 : 1
            AppText { x: 8; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter; visible: !cell.editing
                      textStyle: "bodySmall"; color: AppTheme.txtPrimary; text: cell.display.replace(/\n/g, " ") }
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function(mouse) {
                    if (mouse.button === Qt.RightButton) { root.select(cell.row, cell.column, false); rowMenu.row = cell.row; rowMenu.popup(); return }
                    if (mouse.modifiers & Qt.ShiftModifier) root.select(cell.row, cell.column, true)
                    else root.edit(cell.row, cell.column)
                }
            }
            TextField {
                id: editor
                anchors.fill: parent
                visible: cell.editing
                padding: 6
                font.pixelSize: 14
                font.family: AppTheme.fontFamily
                color: AppTheme.txtPrimary
                selectionColor: AppTheme.withAlpha("#D97548", 0.25)
                background: Rectangle { color: AppTheme.bgCard; border.color: "#D97548"; border.width: 2 }
                onVisibleChanged: if (visible) { text = cell.display; forceActiveFocus(); selectAll() }
                onTextEdited: grid.editText(text)
                Keys.onEscapePressed: { grid.cancelEdit(); keys.forceActiveFocus() }
                Keys.onReturnPressed: { grid.commitEdit(); root.select(Math.min(cell.row + 1, grid.rows - 1), cell.column, false) }
                Keys.onTabPressed: { grid.commitEdit(); root.edit(cell.row, Math.min(cell.column + 1, grid.columns - 1)) }
            }
        }
    }

    // The grid's keys while no editor is open: arrows, Enter to edit, copy and paste, delete.
    Item {
        id: keys
        focus: true
        Keys.onPressed: function(event) {
            if (root.currentRow < 0) return
            if (event.matches(StandardKey.Copy)) {
                grid.copyToClipboard(root.anchorRow, root.anchorColumn, root.currentRow, root.currentColumn); event.accepted = true
            } else if (event.matches(StandardKey.Paste)) {
                grid.pasteFromClipboard(Math.min(root.anchorRow, root.currentRow), Math.min(root.anchorColumn, root.currentColumn)); event.accepted = true
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_F2) {
                root.edit(root.currentRow, root.currentColumn); event.accepted = true
            } else if (event.key === Qt.Key_Down) {
                root.select(Math.min(root.currentRow + 1, grid.rows - 1), root.currentColumn, event.modifiers & Qt.ShiftModifier); event.accepted = true
            } else if (event.key === Qt.Key_Up) {
                root.select(Math.max(root.currentRow - 1, 0), root.currentColumn, event.modifiers & Qt.ShiftModifier); event.accepted = true
            } else if (event.key === Qt.Key_Right) {
                root.select(root.currentRow, Math.min(root.currentColumn + 1, grid.columns - 1), event.modifiers & Qt.ShiftModifier); event.accepted = true
            } else if (event.key === Qt.Key_Left) {
                root.select(root.currentRow, Math.max(root.currentColumn - 1, 0), event.modifiers & Qt.ShiftModifier); event.accepted = true
            }
        }
    }

    Menu {
        id: columnMenu
        objectName: "csvColumnMenu"
        property int column: -1
        MenuItem { text: "Sort A to Z"; onTriggered: grid.sortBy(columnMenu.column, true) }
        MenuItem { text: "Sort Z to A"; onTriggered: grid.sortBy(columnMenu.column, false) }
        MenuItem { text: "Filter\u2026"; onTriggered: { filterBar.column = columnMenu.column; filterBar.visible = true; filterField.forceActiveFocus() } }
        MenuItem { text: grid.filtered ? "Clear filter" : "No filter"; enabled: grid.filtered; onTriggered: grid.clearFilter() }
        MenuItem { text: "Freeze up to here"; onTriggered: grid.frozenColumns = columnMenu.column + 1 }
        MenuItem { text: "Hide column"; onTriggered: grid.hideColumn(columnMenu.column) }
        MenuItem { text: "Show all columns"; onTriggered: grid.showAllColumns() }
        MenuSeparator {}
        MenuItem { text: "Insert column left"; onTriggered: grid.insertColumn(columnMenu.column, false) }
        MenuItem { text: "Insert column right"; onTriggered: grid.insertColumn(columnMenu.column, true) }
        MenuItem { text: "Move column left"; onTriggered: grid.moveColumn(columnMenu.column, -1) }
        MenuItem { text: "Move column right"; onTriggered: grid.moveColumn(columnMenu.column, 1) }
        MenuItem { text: "Rename column"; onTriggered: { renameBar.column = columnMenu.column; renameField.text = grid.headerText(columnMenu.column); renameBar.visible = true; renameField.forceActiveFocus() } }
        MenuItem { text: "Copy column"; onTriggered: grid.copyColumn(columnMenu.column) }
        MenuItem { text: "Paste column before"; enabled: grid.hasCopiedColumn; onTriggered: grid.pasteColumn(columnMenu.column, false) }
        MenuItem { text: "Paste column after"; enabled: grid.hasCopiedColumn; onTriggered: grid.pasteColumn(columnMenu.column, true) }
        MenuItem { text: "Delete column"; onTriggered: grid.deleteColumn(columnMenu.column) }
    }
    Menu {
        id: rowMenu
        objectName: "csvRowMenu"
        property int row: -1
        MenuItem { text: "Insert row above"; onTriggered: grid.insertRow(rowMenu.row, false) }
        MenuItem { text: "Insert row below"; onTriggered: grid.insertRow(rowMenu.row, true) }
        MenuItem { text: "Duplicate row"; onTriggered: grid.duplicateRow(rowMenu.row) }
        MenuItem { text: "Copy row"; onTriggered: grid.copyRow(rowMenu.row) }
        MenuItem { text: "Paste row above"; enabled: grid.hasCopiedRow; onTriggered: grid.pasteRow(rowMenu.row, false) }
        MenuItem { text: "Paste row below"; enabled: grid.hasCopiedRow; onTriggered: grid.pasteRow(rowMenu.row, true) }
        MenuItem {
            text: "Delete row(s)"
            onTriggered: {
                const lo = Math.min(root.anchorRow, root.currentRow), hi = Math.max(root.anchorRow, root.currentRow)
                if (rowMenu.row >= lo && rowMenu.row <= hi) grid.deleteRows(lo, hi)
                else grid.deleteRows(rowMenu.row, rowMenu.row)
                root.currentRow = -1
            }
        }
    }

    // Small inline bars for the filter text and a new column name.
    Rectangle {
        id: filterBar
        property int column: -1
        visible: false
        anchors.top: toolbar.bottom
        anchors.right: parent.right
        width: 260; height: 40; z: 3
        color: AppTheme.bgCard; border.color: AppTheme.sidebarBorderColor
        TextField {
            id: filterField
            anchors.fill: parent; anchors.margins: 4
            font.family: AppTheme.fontFamily
            placeholderText: "Show rows containing\u2026"
            onAccepted: { grid.setFilter(filterBar.column, text); filterBar.visible = false }
            Keys.onEscapePressed: filterBar.visible = false
        }
    }
    Rectangle {
        id: renameBar
        property int column: -1
        visible: false
        anchors.top: toolbar.bottom
        anchors.right: parent.right
        width: 260; height: 40; z: 3
        color: AppTheme.bgCard; border.color: AppTheme.sidebarBorderColor
        TextField {
            id: renameField
            anchors.fill: parent; anchors.margins: 4
            font.family: AppTheme.fontFamily
            placeholderText: "Column name"
            onAccepted: { grid.renameColumn(renameBar.column, text); renameBar.visible = false }
            Keys.onEscapePressed: renameBar.visible = false
        }
    }
}

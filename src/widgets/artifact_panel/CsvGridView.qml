import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// The CSV grid: a toolbar (name box, row and column actions), column letters and names above a
// table whose row numbers scroll with it. A click opens the cell's editor, every keystroke goes
// into the document, Enter keeps the edit and Escape puts back what the cell held; Ctrl+C and
// Ctrl+V copy and paste tab-separated blocks from the current cell. A click on a column letter
// opens its menu (sort, filter, freeze, hide, insert, move, copy, paste, rename, delete); one on
// a row number the row's menu; F3 opens the column's filter.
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
    readonly property int numberWidth: 76
    // Widths set by "Auto fit", by view column; the others are 160.
    property var fitWidths: ({})
    function widthOf(column) { return root.fitWidths[column] !== undefined ? root.fitWidths[column] : root.cellWidth }
    // Dragging a column's edge: the column takes or gives the width its right-hand neighbour
    // gives or takes, each kept at 80 at least (the last column has no neighbour and just grows
    // or shrinks).
    function resizeColumn(column, dx) {
        const widths = Object.assign({}, root.fitWidths)
        const w = root.widthOf(column)
        let change = Math.max(80 - w, dx)
        if (column + 1 < grid.columns)
            change = Math.min(change, root.widthOf(column + 1) - 80)
        if (change === 0)
            return
        widths[column] = w + change
        if (column + 1 < grid.columns)
            widths[column + 1] = root.widthOf(column + 1) - change
        root.fitWidths = widths
        table.forceLayout()
    }
    function autoFit(column) {
        const widths = Object.assign({}, root.fitWidths)
        widths[column] = Math.max(80, Math.min(480, grid.widestTextLength(column) * 8 + 20))
        root.fitWidths = widths
        table.forceLayout()
    }
    color: AppTheme.documentCanvas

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
        PanelChromeDivider { anchors.verticalCenter: parent.verticalCenter }
        PanelIconButton { objectName: "insertRowButton"; glyph: "\u2795"; tip: "Insert row below"
                          onClicked: root.select(grid.insertRow(root.currentRow, true), Math.max(0, root.currentColumn), false) }
        PanelIconButton { glyph: "\u2750"; tip: "Duplicate row"; onClicked: grid.duplicateRow(root.currentRow) }
        PanelIconButton { objectName: "deleteRowsButton"; glyph: "\u2212"; tip: "Delete selected row(s)"
                          onClicked: if (root.currentRow >= 0) { grid.deleteRows(root.anchorRow, root.currentRow); root.currentRow = -1 } }
        PanelChromeDivider { anchors.verticalCenter: parent.verticalCenter }
        PanelIconButton { objectName: "insertColumnButton"; glyph: "\u21E5"; tip: "Insert column"
                          onClicked: grid.insertColumn(root.currentColumn, true) }
        PanelIconButton { objectName: "renameColumnButton"; glyph: "\u270E"; tip: "Rename column"
                          onClicked: if (root.currentColumn >= 0) renameDialog.ask(root.currentColumn) }
        PanelIconButton { glyph: "\u2190"; tip: "Move column left"
                          onClicked: if (root.currentColumn > 0) { grid.moveColumn(root.currentColumn, -1); root.currentColumn-- } }
        PanelIconButton { glyph: "\u2192"; tip: "Move column right"
                          onClicked: if (root.currentColumn >= 0 && root.currentColumn < grid.columns - 1) { grid.moveColumn(root.currentColumn, 1); root.currentColumn++ } }
        PanelIconButton { glyph: "\u2715"; tip: "Delete column"
                          onClicked: if (root.currentColumn >= 0) grid.deleteColumn(root.currentColumn) }
        AppText { anchors.verticalCenter: parent.verticalCenter; width: Math.max(0, root.width - 420); horizontalAlignment: Text.AlignRight
                  textStyle: "labelSmall"; text: "Click a column letter or right-click a row for actions"
                  color: AppTheme.txtTertiary; elide: Text.ElideRight; maximumLineCount: 1 }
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
                width: root.widthOf(headerCell.column); height: root.cellHeight
                color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.04)
                border.color: AppTheme.sidebarBorderColor
                AppText { anchors.centerIn: parent; textStyle: "labelSmall"; weight: Font.Bold; text: grid.revision >= 0 ? grid.letterOf(headerCell.column) : "" }
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onClicked: { columnMenu.column = headerCell.column; columnMenu.popup() } }
            }
            Rectangle {
                width: root.widthOf(headerCell.column); height: root.cellHeight
                color: AppTheme.documentCanvas
                border.width: 0.5
                border.color: AppTheme.documentGridLine
                AppText { objectName: "csvColumnName"; x: 10; width: parent.width - 20 - 24; anchors.verticalCenter: parent.verticalCenter
                          textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtSecondary; elide: Text.ElideRight
                          text: grid.revision >= 0 ? grid.headerText(headerCell.column) : "" }
                // The grid's own menu of the column: sort, freeze, fit, hide, columns, filter.
                AbstractButton {
                    objectName: "csvColumnGridMenuButton"
                    anchors.right: parent.right; anchors.rightMargin: 4; anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22
                    Accessible.name: "Column menu"
                    contentItem: Text { textFormat: Text.PlainText; text: "\u2261"; font.pixelSize: 16; color: AppTheme.txtSecondary
                                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    onClicked: { gridMenu.column = headerCell.column; gridMenu.popup() }
                }
                // The column's edge: drag to resize.
                MouseArea {
                    objectName: "csvColumnEdge"
                    anchors.right: parent.right
                    anchors.rightMargin: -3
                    width: 6; height: parent.height
                    cursorShape: Qt.SplitHCursor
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
        columnWidthProvider: function(column) { return root.widthOf(column) }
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
            implicitWidth: root.widthOf(column)
            implicitHeight: root.cellHeight
            color: editing ? "#FFFFFF" : inRange ? AppTheme.withAlpha("#D97548", 0.05)
                   : row % 2 === 1 ? (AppTheme.isDark ? "#252525" : "#F7F7F7") : AppTheme.documentCanvas
            border.color: current ? AppTheme.withAlpha("#D97548", 0.4) : AppTheme.documentGridLine
            border.width: current ? 2 : 0.5
            AppText { x: 10; width: parent.width - 20; anchors.verticalCenter: parent.verticalCenter; visible: !cell.editing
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
            const extend = (event.modifiers & Qt.ShiftModifier) !== 0
            const page = Math.max(1, Math.floor(table.height / root.cellHeight) - 1)
            const lastRow = grid.rows - 1, lastColumn = grid.columns - 1
            if (event.matches(StandardKey.SelectAll)) {
                root.select(0, 0, false); root.select(lastRow, lastColumn, true); event.accepted = true; return
            }
            if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                const toEnd = event.key === Qt.Key_End
                if (event.modifiers & Qt.ControlModifier) root.select(toEnd ? lastRow : 0, root.currentColumn, extend)
                else root.select(root.currentRow, toEnd ? lastColumn : 0, extend)
                event.accepted = true; return
            }
            if (event.key === Qt.Key_PageDown || event.key === Qt.Key_PageUp) {
                const down = event.key === Qt.Key_PageDown
                if (event.modifiers & Qt.AltModifier)
                    root.select(root.currentRow, Math.max(0, Math.min(lastColumn, root.currentColumn + (down ? 1 : -1))), false)
                else
                    root.select(Math.max(0, Math.min(lastRow, root.currentRow + (down ? page : -page))), root.currentColumn, extend)
                event.accepted = true; return
            }
            if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                const back = event.key === Qt.Key_Backtab
                root.select(root.currentRow, Math.max(0, Math.min(lastColumn, root.currentColumn + (back ? -1 : 1))), false)
                event.accepted = true; return
            }
            if (event.key === Qt.Key_F3) {
                filterDialog.ask(root.currentColumn)
                event.accepted = true; return
            }
            if (event.key === Qt.Key_F4) {
                grid.sortBy(root.currentColumn, !(grid.sortColumn === root.currentColumn && grid.sortAscending))
                event.accepted = true; return
            }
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
        MenuItem { text: "Insert column left"; onTriggered: grid.insertColumn(columnMenu.column, false) }
        MenuItem { text: "Insert column right"; onTriggered: grid.insertColumn(columnMenu.column, true) }
        MenuItem { text: "Move column left"; onTriggered: grid.moveColumn(columnMenu.column, -1) }
        MenuItem { text: "Move column right"; onTriggered: grid.moveColumn(columnMenu.column, 1) }
        MenuItem { text: "Rename column"; onTriggered: renameDialog.ask(columnMenu.column) }
        MenuItem { text: "Copy column"; onTriggered: grid.copyColumn(columnMenu.column) }
        MenuItem { text: "Paste column before"; enabled: grid.hasCopiedColumn; onTriggered: grid.pasteColumn(columnMenu.column, false) }
        MenuItem { text: "Paste column after"; enabled: grid.hasCopiedColumn; onTriggered: grid.pasteColumn(columnMenu.column, true) }
        MenuItem { text: "Delete column"; palette.windowText: AppTheme.error; onTriggered: grid.deleteColumn(columnMenu.column) }
    }
    Menu {
        id: gridMenu
        objectName: "csvGridColumnMenu"
        property int column: -1
        MenuItem { text: "Sort A to Z"; onTriggered: grid.sortBy(gridMenu.column, true) }
        MenuItem { text: "Sort Z to A"; onTriggered: grid.sortBy(gridMenu.column, false) }
        MenuItem { text: grid.frozenColumns > gridMenu.column ? "Unfreeze" : "Freeze to start"
                   onTriggered: grid.frozenColumns = grid.frozenColumns > gridMenu.column ? 0 : gridMenu.column + 1 }
        MenuItem { text: "Auto fit"; onTriggered: root.autoFit(gridMenu.column) }
        MenuItem { text: "Hide column"; onTriggered: grid.hideColumn(gridMenu.column) }
        MenuItem { text: "Set columns"; onTriggered: columnsDialog.open() }
        MenuItem { text: "Set filter"; onTriggered: filterDialog.ask(gridMenu.column) }
        MenuItem { text: "Reset filter"; enabled: grid.filtered; onTriggered: grid.clearFilter() }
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

    // Renaming a column: the trimmed name, never a blank one.
    Dialog {
        id: renameDialog
        objectName: "csvRenameDialog"
        property int column: -1
        function ask(column) {
            renameDialog.column = column
            nameField.text = grid.headerText(column)
            open()
            nameField.forceActiveFocus()
            nameField.selectAll()
        }
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(360, root.width - 32)
        modal: true
        title: "Rename column"
        background: Rectangle { color: AppTheme.bgCard; radius: 12; border.width: 0.5; border.color: AppTheme.bdrNeutral }
        header: AppText { leftPadding: 20; topPadding: 18; text: renameDialog.title; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
        contentItem: Column {
            spacing: 6
            AppText { text: "Column name"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
            TextField {
                id: nameField
                objectName: "csvRenameField"
                width: parent.width
                font.family: AppTheme.fontFamily
                color: AppTheme.txtPrimary
                onAccepted: renameDialog.accept()
            }
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            rightPadding: 16; bottomPadding: 14; spacing: 8
            TextActionButton { objectName: "csvRenameConfirm"; text: "Rename"; textColor: AppTheme.accent; onClicked: renameDialog.accept() }
            TextActionButton { text: "Cancel"; onClicked: renameDialog.reject() }
        }
        onAccepted: grid.renameColumn(renameDialog.column, nameField.text)
    }

    // The filter: a column or all of them, its kind and its value, applied 300 ms after the last keystroke.
    Dialog {
        id: filterDialog
        objectName: "csvFilterDialog"
        function ask(column) {
            columnBox.currentIndex = column + 1
            open()
            valueField.forceActiveFocus()
        }
        function apply() { grid.setFilterOfKind(columnBox.currentIndex - 1, kinds[kindBox.currentIndex].value, valueField.text) }
        readonly property var kinds: [
            { value: "contains", label: "Contains" }, { value: "equals", label: "Equals" },
            { value: "startsWith", label: "Starts with" }, { value: "endsWith", label: "Ends with" },
            { value: "greaterThan", label: "Greater than" }, { value: "greaterOrEqual", label: "Greater than or equal to" },
            { value: "lessThan", label: "Less than" }, { value: "lessOrEqual", label: "Less than or equal to" }
        ]
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(380, root.width - 32)
        modal: true
        title: "Set filter"
        background: Rectangle { color: AppTheme.bgCard; radius: 12; border.width: 0.5; border.color: AppTheme.bdrNeutral }
        header: AppText { leftPadding: 20; topPadding: 18; text: filterDialog.title; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
        contentItem: Column {
            spacing: 6
            AppText { text: "Column"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
            ComboBox {
                id: columnBox
                objectName: "csvFilterColumn"
                width: parent.width
                model: {
                    const names = ["All columns"]
                    for (let c = 0; grid.revision >= 0 && c < grid.columns; ++c) names.push(grid.headerText(c))
                    return names
                }
                onActivated: filterDelay.restart()
            }
            AppText { text: "Type"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
            ComboBox {
                id: kindBox
                width: parent.width
                textRole: "label"
                model: filterDialog.kinds
                onActivated: filterDelay.restart()
            }
            AppText { text: "Value"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
            TextField {
                id: valueField
                objectName: "csvFilterValue"
                width: parent.width
                font.family: AppTheme.fontFamily
                color: AppTheme.txtPrimary
                onTextEdited: filterDelay.restart()
                onAccepted: { filterDelay.stop(); filterDialog.apply(); filterDialog.close() }
            }
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            rightPadding: 16; bottomPadding: 14; spacing: 8
            TextActionButton { text: "Done"; textColor: AppTheme.accent; onClicked: { filterDelay.stop(); filterDialog.apply(); filterDialog.close() } }
            TextActionButton { text: "Reset filter"; onClicked: { valueField.text = ""; grid.clearFilter(); filterDialog.close() } }
        }
        Timer { id: filterDelay; interval: 300; onTriggered: filterDialog.apply() }
    }

    // Which columns the grid shows, by their titles.
    Dialog {
        id: columnsDialog
        objectName: "csvColumnsDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(340, root.width - 32)
        height: Math.min(480, root.height - 32)
        modal: true
        title: "Set columns"
        property var shown: []
        onAboutToShow: {
            const list = []
            for (let c = 0; c < grid.bufferColumnCount; ++c) list.push(grid.isBufferColumnShown(c))
            shown = list
        }
        background: Rectangle { color: AppTheme.bgCard; radius: 12; border.width: 0.5; border.color: AppTheme.bdrNeutral }
        header: AppText { leftPadding: 20; topPadding: 18; text: columnsDialog.title; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
        contentItem: Column {
            spacing: 4
            AppText { text: "Column title"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
            ListView {
                width: parent.width
                height: columnsDialog.availableHeight - 24
                clip: true
                model: columnsDialog.shown.length
                delegate: CheckBox {
                    required property int index
                    text: grid.bufferHeaderText(index)
                    checked: columnsDialog.shown[index]
                    onToggled: { const list = columnsDialog.shown.slice(); list[index] = checked; columnsDialog.shown = list }
                }
            }
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            rightPadding: 16; bottomPadding: 14; spacing: 8
            TextActionButton {
                text: "Apply"; textColor: AppTheme.accent
                onClicked: {
                    const columns = []
                    for (let c = 0; c < columnsDialog.shown.length; ++c) if (columnsDialog.shown[c]) columns.push(c)
                    if (columns.length > 0) grid.setShownColumns(columns)
                    columnsDialog.close()
                }
            }
            TextActionButton { text: "Cancel"; onClicked: columnsDialog.close() }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A workbook, read-only: the sheet shown as a grid (its first row the column titles, a blank one
// "Column N") over a strip of one tab per sheet; choosing a tab shows that sheet and makes it the
// workbook's active sheet (the one "Export … as CSV" takes). A column title sorts the rows by
// that column, a dragged title moves the column, a dragged edge resizes it, and the grid's own
// column menu freezes columns to either side, fits, hides and chooses the shown columns: all of
// it only in the shown order, which the workbook and its export never take. A click makes a cell
// current; the keys move it and select blocks as in the CSV grid, and Ctrl+C copies the block.
Rectangle {
    id: root
    objectName: "xlsxSheet"
    property var buffer
    readonly property int cellWidth: 160
    readonly property int cellHeight: 32
    readonly property int headerHeight: 36
    color: AppTheme.documentCanvas
    XlsxSheetModel {
        id: sheet
        buffer: root.buffer
        // Another sheet starts with its own widths and no current cell.
        onSheetChanged: { columnLayout.reset(); keys.currentRow = -1; keys.currentColumn = -1; keys.anchorRow = -1; keys.anchorColumn = -1 }
    }

    // Widths (160 unless resized or fitted) and the frozen blocks at each side.
    GridColumnLayout {
        id: columnLayout
        model: sheet
        room: root.width
        titleExtra: 24 + 14
    }
    function widthOf(column) { return columnLayout.widthOf(column) }

    AppText {
        objectName: "xlsxNoSheets"
        anchors.centerIn: parent
        visible: sheet.sheetNames.length === 0
        textStyle: "bodySmall"; color: AppTheme.txtSecondary
        text: "Workbook contains no sheets."
    }

    // A column's title: a click sorts the rows by it (ascending, then descending), a drag moves
    // it among the columns of its block, its edge resizes it, its menu button opens the grid's
    // own menu.
    Component {
        id: titleDelegate
        Rectangle {
            id: head
            objectName: "xlsxColumnHeader"
            required property int column
            readonly property bool sorted: sheet.sortColumn === head.column
            readonly property Item menuButton: menuButton
            Component.onCompleted: keys.titleMade(head.column, menuButton)
            implicitWidth: root.widthOf(head.column)
            implicitHeight: root.headerHeight
            // Each title over the next: the edge reaches a little into the next title,
            // and the press there is the edge's, not the next title's sort or move.
            z: sheet.columns - head.column
            color: dragger.active ? "#DCF5FF" : AppTheme.documentCanvas
            border.width: AppTheme.hairline
            border.color: AppTheme.documentGridLine
            AppText { objectName: "xlsxColumnTitle"; x: 10; width: parent.width - 20 - 24 - (head.sorted ? 14 : 0); anchors.verticalCenter: parent.verticalCenter
                      textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtSecondary; elide: Text.ElideRight
                      text: sheet.activeSheet !== "" && sheet.columns >= 0 && sheet.sortColumn >= -1 ? sheet.headerText(head.column) : "" }
            SvgIcon { objectName: "xlsxSortMark"; visible: head.sorted; anchors.right: parent.right; anchors.rightMargin: 28
                      anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; color: AppTheme.txtSecondary
                      source: sheet.sortAscending ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg" }
            TapHandler {
                onTapped: sheet.sortBy(head.column, !(head.sorted && sheet.sortAscending))
            }
            DragHandler {
                id: dragger
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onActiveChanged: if (!active) {
                    // Dropped on a title of the same block (in its table's content).
                    const x = head.x + centroid.position.x
                    sheet.moveColumn(head.column, columnLayout.columnAt(columnLayout.regionOf(head.column), x))
                }
            }
            GridMenuButton {
                id: menuButton
                objectName: "xlsxColumnGridMenuButton"
                gridKeys: keys
                column: head.column
                anchors.right: parent.right; anchors.rightMargin: 4; anchors.verticalCenter: parent.verticalCenter
                onClicked: gridMenu.openFor(head.column, menuButton)
            }
            // The column's edge: drag to resize.
            MouseArea {
                objectName: "xlsxColumnEdge"
                anchors.right: parent.right
                anchors.rightMargin: -3
                width: 6; height: parent.height
                cursorShape: Qt.SplitHCursor
                // A resize once begun stays one: the title's drag (a move) never takes it.
                preventStealing: true
                property real pressX: 0
                onPressed: (mouse) => pressX = mapToItem(root, mouse.x, 0).x
                onPositionChanged: (mouse) => {
                    const x = mapToItem(root, mouse.x, 0).x
                    columnLayout.resize(head.column, x - pressX)
                    pressX = x
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    Component {
        id: cellDelegate
        Rectangle {
            id: cell
            required property string display
            required property int row
            required property int column
            readonly property bool current: keys.isCurrent(row, column)
            objectName: "xlsxCell"
            implicitWidth: root.widthOf(column)
            implicitHeight: root.cellHeight
            color: keys.fillOf(row, column, row % 2 === 1 ? (AppTheme.isDark ? "#252525" : "#F7F7F7") : AppTheme.documentCanvas)
            border.width: current ? 2 : AppTheme.hairline
            border.color: current ? keys.frameColor : AppTheme.documentGridLine
            AppText { objectName: "xlsxCellText"; x: 10; width: parent.width - 20; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight
                      maximumLineCount: 1; textStyle: "bodySmall"; color: AppTheme.txtPrimary; text: cell.display.replace(/\n/g, " ") }
            HoverHandler { id: cellHover }
            AppToolTip { delay: 400; y: -implicitHeight - 4; visible: cellHover.hovered && cell.display !== ""; text: cell.display }
            // A click makes the cell current, Shift+click selects the block up to it.
            MouseArea {
                anchors.fill: parent
                onClicked: (mouse) => keys.select(cell.row, cell.column, (mouse.modifiers & Qt.ShiftModifier) !== 0)
            }
        }
    }

    // The scrolling columns between the blocks frozen at the start and the end; the keys come
    // into their titles before them (Tab) and leave them after the end block.
    GridTitleStop { id: titlesBefore; keys: keys; visible: sheet.sheetNames.length > 0 }
    GridPane {
        id: middle
        visible: sheet.sheetNames.length > 0
        anchors.top: parent.top
        anchors.bottom: tabStrip.top
        x: startBlock.width
        width: parent.width - startBlock.width - endBlock.width
        model: sheet
        layout: columnLayout
        region: "middle"
        cellDelegate: cellDelegate
        titleDelegate: titleDelegate
        titleHeight: root.headerHeight
        rowHeight: root.cellHeight
        tableName: "xlsxTable"
        titlesName: "xlsxColumnTitles"
    }
    GridPane {
        id: startBlock
        anchors.top: parent.top
        anchors.bottom: tabStrip.top
        width: columnLayout.pinned ? columnLayout.startWidth : 0
        visible: width > 0 && sheet.sheetNames.length > 0
        model: visible ? sheet : null
        layout: columnLayout
        region: "start"
        follows: middle.table
        cellDelegate: cellDelegate
        titleDelegate: titleDelegate
        titleHeight: root.headerHeight
        rowHeight: root.cellHeight
        tableName: "xlsxFrozenStartTable"
        titlesName: "xlsxFrozenStartTitles"
    }
    GridPane {
        id: endBlock
        anchors.top: parent.top
        anchors.bottom: tabStrip.top
        x: parent.width - width
        width: columnLayout.pinned ? columnLayout.endWidth : 0
        visible: width > 0 && sheet.sheetNames.length > 0
        model: visible ? sheet : null
        layout: columnLayout
        region: "end"
        follows: middle.table
        cellDelegate: cellDelegate
        titleDelegate: titleDelegate
        titleHeight: root.headerHeight
        rowHeight: root.cellHeight
        tableName: "xlsxFrozenEndTable"
        titlesName: "xlsxFrozenEndTitles"
    }
    GridTitleStop { id: titlesAfter; keys: keys; last: true; visible: sheet.sheetNames.length > 0 }

    // The keys of both document grids; nothing here is editable, so Enter only moves down. The
    // sheet has no row menu; Ctrl with the context-menu key (or Ctrl+Shift+F10) opens the grid's
    // own menu of the current column under its title's button, as that button does.
    GridKeys {
        id: keys
        table: middle.table
        layout: columnLayout
        model: sheet
        editable: false
        rowHeight: root.cellHeight
        titleRows: ({ start: startBlock.titles, middle: middle.titles, end: endBlock.titles })
        titlesBefore: titlesBefore
        titlesAfter: titlesAfter
        onSortToggled: (column) => sheet.sortBy(column, !(sheet.sortColumn === column && sheet.sortAscending))
        onColumnMenuRequested: (column) => {
            const title = keys.titleOf(column)
            gridMenu.openFor(column, title ? title.menuButton : null)
        }
    }
    property alias currentRow: keys.currentRow
    property alias currentColumn: keys.currentColumn
    property alias anchorRow: keys.anchorRow
    property alias anchorColumn: keys.anchorColumn
    function select(row, column, extend) { keys.select(row, column, extend) }

    GridColumnMenu {
        id: gridMenu
        objectName: "xlsxGridColumnMenu"
        model: sheet
        layout: columnLayout
        columnsDialog: columnsDialog
    }
    GridColumnsDialog {
        id: columnsDialog
        objectName: "xlsxColumnsDialog"
        model: sheet
        fitWidth: root.width - 32
        fitHeight: root.height - 32
    }

    // One tab per sheet, even for a single sheet; the shown one on the canvas under an accent line.
    Rectangle {
        id: tabStrip
        objectName: "xlsxTabStrip"
        visible: sheet.sheetNames.length > 0
        anchors.bottom: parent.bottom
        width: parent.width
        height: visible ? 36 : 0
        color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03)
        Rectangle { width: parent.width; height: 0.5; color: AppTheme.documentGridLine }
        ListView {
            anchors.fill: parent
            orientation: ListView.Horizontal
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.sheetNames
            delegate: AbstractButton {
                id: tab
                objectName: "xlsxSheetTab"
                required property string modelData
                readonly property bool shown: modelData === sheet.activeSheet
                width: Math.max(80, label.implicitWidth + 28)
                height: tabStrip.height
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData
                onClicked: sheet.activeSheet = modelData
                background: Rectangle {
                    color: tab.shown ? AppTheme.documentCanvas : "transparent"
                    Rectangle { visible: tab.shown; width: parent.width; height: 2; color: "#D97548" }
                    FocusRing { control: tab; ringRadius: 0 }
                }
                contentItem: AppText {
                    id: label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textStyle: "labelMedium"
                    weight: tab.shown ? Font.DemiBold : Font.Normal
                    color: tab.shown ? AppTheme.txtPrimary : AppTheme.txtSecondary
                    text: tab.modelData
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}

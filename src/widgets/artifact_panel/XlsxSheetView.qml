import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A workbook, read-only: the sheet shown as a grid (its first row the column titles, a blank one
// "Column N") over a strip of one tab per sheet; choosing a tab shows that sheet and makes it the
// workbook's active sheet (the one "Export … as CSV" takes). A column title sorts the rows by
// that column, a dragged title moves the column, a dragged edge resizes it: all of it only in the
// shown order, which the workbook and its export never take.
Rectangle {
    id: root
    property var buffer
    readonly property int cellWidth: 160
    readonly property int cellHeight: 32
    readonly property int headerHeight: 36
    color: AppTheme.documentCanvas
    XlsxSheetModel {
        id: sheet
        buffer: root.buffer
        // Another sheet starts with its own widths.
        onSheetChanged: root.widths = []
    }

    // Widths by shown column (160 unless dragged), at least 80 each.
    property var widths: []
    function widthOf(column) { return root.widths[column] !== undefined ? root.widths[column] : root.cellWidth }
    function resizeColumn(column, dx) {
        const list = root.widths.slice()
        for (let c = 0; c < sheet.columns; ++c) if (list[c] === undefined) list[c] = root.cellWidth
        list[column] = Math.max(80, list[column] + dx)
        root.widths = list
        table.forceLayout()
    }
    // A column dropped at another place takes its width with it.
    function moveColumn(from, to) {
        if (from === to) return
        const list = []
        for (let c = 0; c < sheet.columns; ++c) list.push(root.widthOf(c))
        const moved = list.splice(from, 1)[0]
        list.splice(to, 0, moved)
        root.widths = list
        sheet.moveColumn(from, to)
        table.forceLayout()
    }
    // The shown column under a header x.
    function columnAt(x) {
        let left = 0
        for (let c = 0; c < sheet.columns; ++c) {
            left += root.widthOf(c)
            if (x < left) return c
        }
        return sheet.columns - 1
    }

    AppText {
        objectName: "xlsxNoSheets"
        anchors.centerIn: parent
        visible: sheet.sheetNames.length === 0
        textStyle: "bodySmall"; color: AppTheme.txtSecondary
        text: "Workbook contains no sheets."
    }

    Item {
        id: headerArea
        visible: sheet.sheetNames.length > 0
        width: parent.width
        height: root.headerHeight
        clip: true
        Row {
            id: headerRow
            x: -table.contentX
            Repeater {
                model: sheet.columns
                delegate: Rectangle {
                    id: head
                    objectName: "xlsxColumnHeader"
                    required property int index
                    readonly property bool sorted: sheet.sortColumn === head.index
                    width: root.widthOf(head.index); height: root.headerHeight
                    // Each title over the next: the edge reaches a little into the next title,
                    // and the press there is the edge's, not the next title's sort or move.
                    z: sheet.columns - head.index
                    color: dragger.active ? "#DCF5FF" : AppTheme.documentCanvas
                    border.width: 0.5
                    border.color: AppTheme.documentGridLine
                    AppText { objectName: "xlsxColumnTitle"; x: 10; width: parent.width - 20 - (head.sorted ? 14 : 0); anchors.verticalCenter: parent.verticalCenter
                              textStyle: "labelMedium"; weight: Font.DemiBold; color: AppTheme.txtSecondary; elide: Text.ElideRight
                              text: sheet.activeSheet !== "" && sheet.columns >= 0 && sheet.sortColumn >= -1 ? sheet.headerText(head.index) : "" }
                    AppText { objectName: "xlsxSortMark"; visible: head.sorted; anchors.right: parent.right; anchors.rightMargin: 10
                              anchors.verticalCenter: parent.verticalCenter; textStyle: "labelSmall"; color: AppTheme.txtSecondary
                              text: sheet.sortAscending ? "\u25B2" : "\u25BC" }
                    // A click sorts by the column (ascending, then descending); a drag moves it.
                    TapHandler {
                        onTapped: sheet.sortBy(head.index, !(head.sorted && sheet.sortAscending))
                    }
                    DragHandler {
                        id: dragger
                        target: null
                        xAxis.enabled: true
                        yAxis.enabled: false
                        onActiveChanged: if (!active) {
                            const x = head.mapToItem(headerRow, centroid.position.x, 0).x
                            root.moveColumn(head.index, root.columnAt(x))
                        }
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
                            root.resizeColumn(head.index, x - pressX)
                            pressX = x
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
    TableView {
        id: table
        objectName: "xlsxTable"
        visible: sheet.sheetNames.length > 0
        anchors.top: headerArea.bottom
        anchors.bottom: tabStrip.top
        width: parent.width
        clip: true
        model: sheet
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
            implicitWidth: root.widthOf(column)
            implicitHeight: root.cellHeight
            color: row % 2 === 1 ? (AppTheme.isDark ? "#252525" : "#F7F7F7") : AppTheme.documentCanvas
            border.width: 0.5
            border.color: AppTheme.documentGridLine
            AppText { x: 10; width: parent.width - 20; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight
                      maximumLineCount: 1; textStyle: "bodySmall"; color: AppTheme.txtPrimary; text: cell.display.replace(/\n/g, " ") }
            HoverHandler { id: cellHover }
            AppToolTip { delay: 400; y: -implicitHeight - 4; visible: cellHover.hovered && cell.display !== ""; text: cell.display }
        }
    }

    // One tab per sheet, even for a single sheet; the shown one on the canvas under an accent line.
    Rectangle {
        id: tabStrip
        objectName: "xlsxTabStrip"
        visible: sheet.sheetNames.length > 0
        anchors.bottom: parent.bottom
        width: parent.width
        height: visible ? 36 : 0
        color: AppTheme.subtleOverlay(0.03)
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

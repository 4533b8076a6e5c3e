import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The design's data table: a tinted header with sort marks and one row per item, in the order
// given. `columns`: [{label, sortable, size: "content"|"fixed"|"flex", width, flex, align,
// role}] where a cell shows modelData[role] unless `cellDelegate` is set (it gets `modelData`,
// `column` and `columnIndex`). The owner keeps the sort: a header tap reports the next one
// through sortChanged(columnIndex, direction) (columnIndex -1: cleared).
Item {
    id: table
    property var rows: []
    property var columns: []
    property int sortColumn: -1
    property string sortDirection: ""   // "ascending", "descending" or ""
    property Component cellDelegate
    property bool rowsTappable: true
    property string emptyText: "Nothing to show yet."
    signal sortChanged(int columnIndex, string direction)
    signal rowTapped(var row, int index)

    implicitWidth: 600
    implicitHeight: card.implicitHeight

    // The width of each column: fixed as given, content as measured, flex shares the rest.
    readonly property real innerWidth: width - 32
    // Header labels are measured by hidden texts; the widest cell of each column is reported by
    // the cells as they load. The Repeater's count is read so the widths are found again once
    // its items exist (itemAt alone does not notify).
    // Reports are gathered and applied after the current layout pass: applying one at once would
    // resize the cells that are reporting while their widths are being worked out.
    property var cellWidths: []
    property var _reported: []
    function noteCellWidth(column, w) {
        _reported.push([column, w])
        applyTimer.start()
    }
    Timer { id: applyTimer; interval: 0; onTriggered: table._applyCellWidths() }
    function _applyCellWidths() {
        const next = cellWidths.slice()
        let grew = false
        for (const [column, w] of _reported) {
            if (w > (next[column] || 0)) {
                next[column] = w
                grew = true
            }
        }
        _reported = []
        if (grew)
            cellWidths = next
    }
    onRowsChanged: cellWidths = []
    readonly property var contentWidths: {
        const out = []
        const measured = headerMeasures.count
        for (let i = 0; i < columns.length; ++i) {
            const header = i < measured && headerMeasures.itemAt(i) ? headerMeasures.itemAt(i).implicitWidth + (i === sortColumn ? 18 : 0) : 0
            out.push(Math.ceil(Math.max(header, cellWidths[i] || 0)))
        }
        return out
    }
    readonly property var columnWidths: {
        const out = []
        let used = 0, flexTotal = 0
        for (let i = 0; i < columns.length; ++i) {
            const c = columns[i]
            if (c.size === "fixed") { out.push(c.width); used += c.width }
            else if (c.size === "content") { const w = Math.max(c.width || 0, contentWidths[i]); out.push(w); used += w }
            else { out.push(0); flexTotal += (c.flex || 1) }
        }
        used += Math.max(0, columns.length - 1) * 12
        const rest = Math.max(0, innerWidth - used)
        for (let j = 0; j < columns.length; ++j)
            if (columns[j].size !== "fixed" && columns[j].size !== "content")
                out[j] = flexTotal > 0 ? rest * (columns[j].flex || 1) / flexTotal : 0
        return out
    }
    readonly property var columnXs: {
        const out = []
        let x = 0
        for (let i = 0; i < columnWidths.length; ++i) { out.push(x); x += columnWidths[i] + 12 }
        return out
    }

    Repeater {
        id: headerMeasures
        model: table.columns
        delegate: AppText { required property var modelData; visible: false; text: modelData.label; textStyle: "bodySmall"; weight: 600 }
    }

    ElegantCard {
        id: card
        width: parent.width
        padding: 0
        Item {
            objectName: "tableHeader"
            width: parent.width
            height: 44
            // Rounded on top only: one rounded tint taller than the header, cut at its bottom, so
            // the translucent colour is painted once everywhere.
            Item {
                width: parent.width
                height: parent.height
                clip: true
                Rectangle { width: parent.width; height: parent.height + 6; radius: 6; color: AppTheme.subtleOverlay(0.04) }
            }
            Repeater {
                model: table.columns
                delegate: Item {
                    id: headerCell
                    required property var modelData
                    required property int index
                    objectName: "header" + index
                    readonly property bool sorted: index === table.sortColumn && table.sortDirection.length > 0
                    x: 16 + table.columnXs[index]
                    width: table.columnWidths[index]
                    height: parent.height
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: modelData.label
                    Row {
                        spacing: 4
                        anchors.verticalCenter: parent.verticalCenter
                        x: headerCell.modelData.align === "right" ? headerCell.width - width : headerCell.modelData.align === "center" ? (headerCell.width - width) / 2 : 0
                        AppText {
                            width: Math.min(implicitWidth, headerCell.width - (headerCell.sorted ? 18 : 0))
                            anchors.verticalCenter: parent.verticalCenter
                            text: headerCell.modelData.label
                            textStyle: "bodySmall"
                            weight: 600
                            color: AppTheme.txtSecondary
                        }
                        SvgIcon {
                            objectName: "sortMark"
                            visible: headerCell.sorted
                            width: 14; height: 14
                            anchors.verticalCenter: parent.verticalCenter
                            source: table.sortDirection === "ascending" ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                            color: AppTheme.accent
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: headerCell.modelData.sortable === true
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: {
                            const next = UiLogic.nextSort(table.sortColumn, table.sortDirection, headerCell.index)
                            table.sortChanged(next.columnIndex === undefined ? -1 : next.columnIndex, next.direction || "")
                        }
                    }
                }
            }
        }
        AppText {
            objectName: "emptyText"
            visible: table.rows.length === 0
            width: parent.width
            height: implicitHeight + 48
            horizontalAlignment: Text.AlignHCenter
            text: table.emptyText
            textStyle: "bodyMedium"
            color: "#7D8590"
        }
        Repeater {
            model: table.rows
            delegate: Item {
                id: rowItem
                required property var modelData
                required property int index
                objectName: "row" + index
                width: card.width
                height: Math.max(24, cellsHeight) + 24
                property real cellsHeight: 24
                Accessible.role: Accessible.Button
                Rectangle {
                    objectName: "rowBackground"
                    anchors.fill: parent
                    color: rowMouse.containsMouse ? AppTheme.subtleOverlay(0.05) : rowItem.index % 2 === 1 ? Qt.rgba(0, 0, 0, 0.025) : "transparent"
                }
                Repeater {
                    model: table.columns
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        x: 16 + table.columnXs[index]
                        y: 12
                        width: table.columnWidths[index]
                        height: rowItem.height - 24
                        Loader {
                            id: cellLoader
                            readonly property var modelData: rowItem.modelData
                            readonly property var column: cell.modelData
                            readonly property int columnIndex: cell.index
                            width: cell.width
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: table.cellDelegate ? table.cellDelegate : defaultCell
                            onHeightChanged: rowItem.cellsHeight = Math.max(rowItem.cellsHeight, height)
                            onImplicitWidthChanged: if (cell.modelData.size === "content") table.noteCellWidth(cell.index, implicitWidth)
                            onLoaded: if (cell.modelData.size === "content") table.noteCellWidth(cell.index, implicitWidth)
                        }
                    }
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: table.rowsTappable ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: if (table.rowsTappable) table.rowTapped(rowItem.modelData, rowItem.index)
                }
            }
        }
    }
    Component {
        id: defaultCell
        AppText {
            text: modelData[column.role] === undefined ? "" : "" + modelData[column.role]
            textStyle: "bodySmall"
            color: AppTheme.txtPrimary
            horizontalAlignment: column.align === "right" ? Text.AlignRight : column.align === "center" ? Text.AlignHCenter : Text.AlignLeft
        }
    }
}

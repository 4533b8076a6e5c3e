import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The design's data table: a tinted header with sort marks and one row per item, in the order
// given. `columns`: [{label, sortable, size: "content"|"fixed"|"flex", width, flex, align,
// role}] where a cell shows modelData[role] unless `cellDelegate` is set (it gets `modelData`,
// `column` and `columnIndex`). The owner keeps the sort: a header tap reports the next one
// through sortChanged(columnIndex, direction) (columnIndex -1: cleared).
//
// Every row is `rowHeight` tall, so the table's height is known without building its rows. Only
// the rows inside the vertical scroll the table sits in (`viewport`, else the nearest vertically
// scrolling ancestor), plus a margin, exist as items: a non-interactive list that covers just that
// window of the table and follows the outer scroll, its row items reused as they leave and enter.
// Without a scrolling ancestor every row is built.
Item {
    id: table
    property var rows: []
    property var columns: []
    property int sortColumn: -1
    property string sortDirection: ""   // "ascending", "descending" or ""
    property Component cellDelegate
    property bool rowsTappable: true
    property string emptyText: "Nothing to show yet."
    property real rowHeight: 48
    property Item viewport: null
    // The row field a screen reader reads for a row (empty: none).
    property string rowLabelRole: ""
    // Rows built beyond each edge of the visible part, in pixels.
    property real buildMargin: 480
    signal sortChanged(int columnIndex, string direction)
    signal rowTapped(var row, int index)

    implicitWidth: 600
    implicitHeight: card.implicitHeight

    readonly property real headerHeight: 44
    readonly property real bodyHeight: rows.length * rowHeight

    // The width of each column: fixed as given, content as measured, flex shares the rest.
    readonly property real innerWidth: width - 32
    // A content column is as wide as its header and its widest cell. The cells are not measured
    // row by row: one hidden cell is built per distinct value of the column's role (the longest
    // texts when there are many), and their widths are read once they settle. The widths stay
    // until the next measurement, so a re-sort over the same values changes nothing.
    property var cellWidths: []
    readonly property int probeLimit: 40
    readonly property var probeRows: {
        const out = []
        for (let c = 0; c < columns.length; ++c) {
            if (columns[c].size !== "content")
                continue
            const role = columns[c].role
            const seen = {}
            let kept = []
            for (let r = 0; r < rows.length; ++r) {
                const v = rows[r][role]
                const key = v === undefined || v === null ? "" : "" + v
                if (seen[key] !== true) {
                    seen[key] = true
                    kept.push({ key: key, row: rows[r] })
                }
            }
            if (kept.length > probeLimit) {
                kept.sort(function(a, b) { return b.key.length - a.key.length })
                kept = kept.slice(0, probeLimit)
            }
            for (let k = 0; k < kept.length; ++k)
                out.push({ columnIndex: c, row: kept[k].row })
        }
        return out
    }
    function _measureProbes() {
        const next = []
        for (let i = 0; i < probes.count; ++i) {
            const p = probes.itemAt(i)
            if (!p || !p.loaded)
                continue
            next[p.columnIndex] = Math.max(next[p.columnIndex] || 0, p.cellWidth)
        }
        if (JSON.stringify(next) !== JSON.stringify(cellWidths))
            cellWidths = next
    }
    // Gathered and applied after the current layout pass: applying a width at once would resize
    // the cells while their widths are being worked out.
    Timer { id: measureTimer; interval: 0; onTriggered: table._measureProbes() }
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
    Repeater {
        id: probes
        model: table.probeRows
        onModelChanged: measureTimer.start()
        delegate: Item {
            id: probe
            required property var modelData
            readonly property int columnIndex: modelData.columnIndex
            readonly property bool loaded: probeLoader.status === Loader.Ready
            readonly property real cellWidth: probeLoader.implicitWidth
            visible: false
            onCellWidthChanged: measureTimer.start()
            Loader {
                id: probeLoader
                // A set width makes the loader report its cell's implicit width (without one it
                // reports the cell's width, which a cell that fills its loader takes from it).
                width: 4000
                readonly property var modelData: probe.modelData.row
                readonly property var column: table.columns[probe.columnIndex]
                readonly property int columnIndex: probe.columnIndex
                sourceComponent: table.cellDelegate ? table.cellDelegate : defaultCell
                onLoaded: measureTimer.start()
            }
        }
    }

    // The scrolling ancestor the rows follow, when none is given: the nearest one that scrolls
    // vertically (a sideways scroll the table sits in is passed over).
    property Item _foundViewport: null
    readonly property Item _viewport: viewport ? viewport : _foundViewport
    function _findViewport() {
        for (let p = table.parent; p; p = p.parent) {
            if (p.contentY !== undefined && p.flickableDirection !== undefined && p.contentItem !== undefined
                    && p.flickableDirection !== Flickable.HorizontalFlick) {
                _foundViewport = p
                return
            }
        }
        _foundViewport = null
    }
    // The rows are handed to the list only once the viewport is known: before that the whole
    // table would count as visible and every row would be built.
    property bool _placed: false
    Component.onCompleted: {
        _findViewport()
        _placed = true
    }
    onParentChanged: if (_placed) _findViewport()

    // The table's top within the viewport's content, read again whenever the scroll, the
    // viewport or the content around the table moves.
    readonly property real _topInViewport: {
        const v = _viewport
        if (!v)
            return 0
        void (v.contentY, v.height, v.contentHeight, table.y, table.height, table.parent ? table.parent.y : 0)
        return table.mapToItem(v.contentItem, 0, 0).y
    }
    // The band of the rows' area (0 … bodyHeight) that exists as items.
    readonly property real windowTop: {
        if (!_viewport)
            return 0
        const visibleTop = _viewport.contentY - _topInViewport - headerHeight
        return Math.max(0, Math.min(bodyHeight, visibleTop - buildMargin))
    }
    readonly property real windowBottom: {
        if (!_viewport)
            return bodyHeight
        const visibleBottom = _viewport.contentY + _viewport.height - _topInViewport - headerHeight
        return Math.max(windowTop, Math.min(bodyHeight, visibleBottom + buildMargin))
    }
    onWindowTopChanged: _syncList()
    // A new model puts the list back at its start once it has laid its rows out.
    Timer { id: syncTimer; interval: 0; onTriggered: table._syncList() }
    function _syncList() {
        if (Math.abs(list.contentY - (list.originY + windowTop)) > 0.5)
            list.contentY = list.originY + windowTop
    }

    // The keys' steps through the rows. The rows are items only near sight, and a row item is made
    // again for another row as the scroll moves, so the toolkit's focus chain (the order the items
    // were first made in) no longer follows the rows: a step goes by the row's index instead, the
    // row scrolled into the built band first when it is not there.
    function _rowItem(index) {
        let item = list.itemAtIndex(index)
        if (!item && _viewport) {
            const v = _viewport
            const top = _topInViewport + headerHeight + index * rowHeight
            v.contentY = Math.max(0, Math.min(top - (v.height - rowHeight) / 2, v.contentHeight - v.height))
            _syncList()
            list.forceLayout()
            item = list.itemAtIndex(index)
        }
        return item
    }
    function _inside(item, ancestor) {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }
    // A row or the last control inside it that takes the keys (a row's menu button), as Shift+Tab
    // meets them.
    function _lastStopIn(row) {
        let last = row
        for (let next = row.nextItemInFocusChain(true); next && next !== row && _inside(next, row);
             next = next.nextItemInFocusChain(true))
            last = next
        return last
    }
    function _toRow(index, forward, event) {
        const target = index >= 0 && index < rows.length ? _rowItem(index) : null
        event.accepted = target !== null
        if (target)
            target.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    // Tab goes into the row's own controls first, then to the next row; Shift+Tab to the last stop
    // of the row above. Past the first or last row the keys go on to what comes before or after
    // the rows, as the chain has it.
    function _tabFromRow(row, forward, event) {
        const next = row.nextItemInFocusChain(forward)
        if (forward && next && _inside(next, row)) {
            event.accepted = false
            return
        }
        const index = row.index + (forward ? 1 : -1)
        let target = null
        if (index >= 0 && index < rows.length) {
            const item = _rowItem(index)
            target = item && !forward ? _lastStopIn(item) : item
        } else {
            for (let item = row, i = 0; item && i <= rows.length + 64; ++i) {
                item = item.nextItemInFocusChain(forward)
                if (!item || item === row)
                    break
                if (!_inside(item, list.contentItem)) {
                    target = item
                    break
                }
            }
        }
        event.accepted = target !== null
        if (target)
            target.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    ElegantCard {
        id: card
        width: parent.width
        padding: 0
        Item {
            objectName: "tableHeader"
            width: parent.width
            height: table.headerHeight
            // Rounded on top only: one rounded tint taller than the header, cut at its bottom, so
            // the translucent colour is painted once everywhere.
            Item {
                width: parent.width
                height: parent.height
                clip: true
                Rectangle { width: parent.width; height: parent.height + 6; radius: 6; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) }
            }
            Repeater {
                model: table.columns
                delegate: Item {
                    id: headerCell
                    required property var modelData
                    required property int index
                    objectName: "header" + index
                    readonly property bool sorted: index === table.sortColumn && table.sortDirection.length > 0
                    readonly property bool sortable: modelData.sortable === true
                    x: 16 + table.columnXs[index]
                    width: table.columnWidths[index]
                    height: parent.height
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: modelData.label
                    // A sortable head is a Tab stop: Return, Enter or Space sorts as a tap does.
                    activeFocusOnTab: sortable
                    Keys.onReturnPressed: headerCell.sort()
                    Keys.onEnterPressed: headerCell.sort()
                    Keys.onSpacePressed: headerCell.sort()
                    function sort() {
                        if (!sortable)
                            return
                        const next = UiLogic.nextSort(table.sortColumn, table.sortDirection, headerCell.index)
                        table.sortChanged(next.columnIndex === undefined ? -1 : next.columnIndex, next.direction || "")
                    }
                    FocusRing { control: headerCell; ringRadius: 4 }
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
                        enabled: headerCell.sortable
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: headerCell.sort()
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
        // The rows' area: as tall as all rows; the list inside covers only its built band.
        Item {
            id: body
            objectName: "tableBody"
            width: parent.width
            height: table.bodyHeight
            visible: table.rows.length > 0
            ListView {
                id: list
                objectName: "tableRows"
                y: table.windowTop
                width: parent.width
                height: table.windowBottom - table.windowTop
                interactive: false
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                cacheBuffer: 0
                model: table._placed ? table.rows : []
                onModelChanged: syncTimer.start()
                onHeightChanged: table._syncList()
                onOriginYChanged: table._syncList()
                onContentYChanged: table._syncList()
                delegate: Item {
                    id: rowItem
                    required property var modelData
                    required property int index
                    objectName: "row" + index
                    width: list.width
                    height: table.rowHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: table.rowLabelRole !== "" ? (rowItem.modelData[table.rowLabelRole] || "") : ""
                    // A row that opens on a tap is a Tab stop that Return, Enter or Space opens;
                    // Up and Down move to the row above or below.
                    activeFocusOnTab: table.rowsTappable
                    Keys.onReturnPressed: table.rowTapped(rowItem.modelData, rowItem.index)
                    Keys.onEnterPressed: table.rowTapped(rowItem.modelData, rowItem.index)
                    Keys.onSpacePressed: table.rowTapped(rowItem.modelData, rowItem.index)
                    Keys.onUpPressed: (event) => table._toRow(rowItem.index - 1, false, event)
                    Keys.onDownPressed: (event) => table._toRow(rowItem.index + 1, true, event)
                    Keys.onTabPressed: (event) => table._tabFromRow(rowItem, !(event.modifiers & Qt.ShiftModifier), event)
                    Keys.onBacktabPressed: (event) => table._tabFromRow(rowItem, false, event)
                    // A row scrolled out of the built band is made again for another row: the keys
                    // leave it first, so Return never opens a row other than the one ringed.
                    ListView.onPooled: if (rowItem.activeFocus) table.forceActiveFocus()
                    Rectangle {
                        objectName: "rowBackground"
                        anchors.fill: parent
                        color: rowMouse.containsMouse ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : rowItem.index % 2 === 1 ? Qt.rgba(0, 0, 0, 0.025) : "transparent"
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
                                readonly property var modelData: rowItem.modelData
                                readonly property var column: cell.modelData
                                readonly property int columnIndex: cell.index
                                width: cell.width
                                anchors.verticalCenter: parent.verticalCenter
                                sourceComponent: table.cellDelegate ? table.cellDelegate : defaultCell
                            }
                        }
                    }
                    FocusRing { control: rowItem; ringRadius: 0 }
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

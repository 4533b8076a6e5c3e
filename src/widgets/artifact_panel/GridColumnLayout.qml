import QtQuick
import App.Core
import App.Theme

// The column widths and frozen blocks of a document grid, shared by the CSV editor and the
// workbook viewer. Widths belong to the document's columns (not to their shown place), so a
// column frozen, moved or shown again keeps its width. A grid's model shows its columns frozen
// to the start first and the ones frozen to the end last; each block is drawn by its own table
// in place at its side, as long as it leaves the scrolling columns room for one column: in a
// panel too narrow for that every column scrolls (the columns stay frozen, and are drawn at their
// sides again once the panel is wide enough).
Item {
    id: layout
    visible: false
    // The grid's model: columns, sourceColumn(c), headerText(c), longestText(c), frozenColumns,
    // frozenEndColumns.
    property var model
    // The width the grid's tables share.
    property real room: 0
    readonly property int standard: 160
    readonly property int minimum: 80
    readonly property int widest: 800
    readonly property int inset: 10
    // Room a title takes beside its text (its menu button, a sort mark).
    property real titleExtra: 24
    // Width by the document's column; the others are `standard`.
    property var widths: ({})
    // Raised after every change of a width or of the blocks' drawing, for the tables to lay out.
    signal changed()

    readonly property int startCount: model ? model.frozenColumns : 0
    readonly property int endCount: model ? model.frozenEndColumns : 0
    readonly property real startWidth: {
        let w = 0
        for (let c = 0; c < layout.startCount; ++c) w += layout.widthOf(c)
        return w
    }
    readonly property real endWidth: {
        let w = 0
        const n = layout.model ? layout.model.columns : 0
        for (let c = n - layout.endCount; c < n; ++c) w += layout.widthOf(c)
        return w
    }
    readonly property bool pinned: startCount + endCount > 0 && startWidth + endWidth + standard <= room
    onPinnedChanged: layout.changed()

    function widthOf(column) {
        const key = layout.model ? layout.model.sourceColumn(column) : -1
        return layout.widths[key] !== undefined ? layout.widths[key] : layout.standard
    }
    // "start", "end" or "middle": the table that draws a shown column.
    function regionOf(column) {
        if (!layout.pinned) return "middle"
        if (column < layout.startCount) return "start"
        if (column >= layout.model.columns - layout.endCount) return "end"
        return "middle"
    }
    // A column's width in one region's table: 0 (not drawn there) outside it.
    function widthIn(region, column) {
        return layout.regionOf(column) === region ? layout.widthOf(column) : 0
    }
    // The shown column of a region under an x of its table's content.
    function columnAt(region, x) {
        let left = 0, last = -1
        const n = layout.model ? layout.model.columns : 0
        for (let c = 0; c < n; ++c) {
            const w = layout.widthIn(region, c)
            if (w === 0) continue
            left += w
            last = c
            if (x < left) return c
        }
        return last
    }

    function set(list) {
        layout.widths = list
        layout.changed()
    }
    function reset() { layout.set({}) }
    // Dragging a column's edge: the column takes or gives the width its right-hand neighbour
    // gives or takes, each kept at `minimum` at least (the last column has no neighbour and just
    // grows or shrinks).
    function resize(column, dx) {
        const n = layout.model ? layout.model.columns : 0
        const w = layout.widthOf(column)
        let change = Math.max(layout.minimum - w, dx)
        if (column + 1 < n)
            change = Math.min(change, layout.widthOf(column + 1) - layout.minimum)
        if (change === 0)
            return
        const list = Object.assign({}, layout.widths)
        list[layout.model.sourceColumn(column)] = w + change
        if (column + 1 < n)
            list[layout.model.sourceColumn(column + 1)] = layout.widthOf(column + 1) - change
        layout.set(list)
    }
    // "Auto fit": the width the column's longest cell and its title take, insets included.
    function fittedWidth(column) {
        cellProbe.text = layout.model.longestText(column)
        titleProbe.text = layout.model.headerText(column)
        const text = Math.max(cellProbe.implicitWidth, titleProbe.implicitWidth + layout.titleExtra)
        return Math.max(layout.minimum, Math.min(layout.widest, Math.ceil(text) + 2 * layout.inset + 2))
    }
    function autoFit(column) {
        if (!layout.model || column < 0 || column >= layout.model.columns)
            return
        const list = Object.assign({}, layout.widths)
        list[layout.model.sourceColumn(column)] = layout.fittedWidth(column)
        layout.set(list)
    }

    // Measured in the cells' and the titles' own text styles.
    AppText { id: cellProbe; textStyle: "bodySmall"; elide: Text.ElideNone }
    AppText { id: titleProbe; textStyle: "labelMedium"; weight: Font.DemiBold; elide: Text.ElideNone }
}

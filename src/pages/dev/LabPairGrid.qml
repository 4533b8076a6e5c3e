import QtQuick
import App.Core
import App.Theme

// Items two to a row in order (2k on the left, 2k + 1 on the right), 12 px apart both ways; the two
// of a row are as tall as the taller one, and an odd last item leaves the right half empty.
// `delegate` declares `property var modelData`; the grid sets it to the item of its cell.
Column {
    id: grid
    property var model: []
    property Component delegate
    readonly property int rowCount: Math.ceil(model.length / 2)
    readonly property real cellWidth: (width - 12) / 2
    spacing: 12

    Repeater {
        model: grid.rowCount
        delegate: Item {
            id: row
            required property int index
            objectName: "pairRow" + index
            width: grid.width
            height: Math.max(left.item ? (left.item as Item).implicitHeight : 0, right.item ? (right.item as Item).implicitHeight : 0)
            Loader {
                id: left
                width: grid.cellWidth
                height: row.height
                sourceComponent: grid.delegate
            }
            Binding { target: left.item; property: "modelData"; value: grid.model[2 * row.index]; when: left.item !== null }
            Loader {
                id: right
                x: grid.cellWidth + 12
                width: grid.cellWidth
                height: row.height
                active: 2 * row.index + 1 < grid.model.length
                sourceComponent: grid.delegate
            }
            Binding { target: right.item; property: "modelData"; value: grid.model[2 * row.index + 1]; when: right.item !== null }
        }
    }
}

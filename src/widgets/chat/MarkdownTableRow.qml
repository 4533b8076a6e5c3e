import QtQuick
import App.Core
import App.Theme

// One row of a Markdown table: the header row is tinted and bold; odd body rows are striped.
Rectangle {
    id: rowItem
    property var cells: []
    property bool header: false
    property bool zebra: false
    property bool last: false
    property var table: null  // the MarkdownTable
    width: table ? table.width : 0
    height: cellRow.implicitHeight
    color: header ? AppTheme.withAlpha(AppTheme.txtSecondary, 0.08) : zebra ? AppTheme.withAlpha(AppTheme.txtSecondary, 0.04) : "transparent"
    Row {
        id: cellRow
        Repeater {
            model: rowItem.cells
            delegate: RichBlockText {
                required property var modelData
                required property int index
                readonly property var alignment: rowItem.table ? rowItem.table.alignments[index] : undefined
                width: rowItem.table ? rowItem.table.columnWidth : 0
                padding: rowItem.table ? rowItem.table.cellPadding : 8
                html: modelData
                pixelSize: 14
                weight: rowItem.header ? Font.DemiBold : Font.Normal
                horizontalAlignment: alignment === Qt.AlignRight ? TextEdit.AlignRight
                                   : alignment === Qt.AlignHCenter ? TextEdit.AlignHCenter : TextEdit.AlignLeft
                Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: rowItem.table ? rowItem.table.line : "transparent"
                            visible: rowItem.table !== null && index < rowItem.table.header.length - 1 }
            }
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; visible: !rowItem.last
                color: rowItem.table ? rowItem.table.line : "transparent" }
}

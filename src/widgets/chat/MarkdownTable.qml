import QtQuick
import App.Core
import App.Theme

// A Markdown table in a rounded hairline frame: a tinted header row at weight 600, zebra body rows
// (the second, fourth, ... tinted) and faint inner lines.
Rectangle {
    id: root
    property var header: []
    property var rows: []
    property var alignments: []
    // The inset of each cell; wider in a document's digest rendering.
    property real cellPadding: 8
    readonly property color line: AppTheme.withAlpha(AppTheme.txtSecondary, 0.07)
    readonly property real columnWidth: width / Math.max(1, header.length)
    implicitHeight: table.implicitHeight
    radius: 8
    color: "transparent"
    border.color: AppTheme.bdrHairline
    clip: true
    Column {
        id: table
        width: parent.width
        MarkdownTableRow { cells: root.header; header: true; table: root; last: root.rows.length === 0 }
        Repeater {
            model: root.rows
            delegate: MarkdownTableRow {
                required property var modelData
                required property int index
                cells: modelData
                zebra: index % 2 === 1
                table: root
                last: index === root.rows.length - 1
            }
        }
    }
}

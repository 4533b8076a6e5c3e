import QtQuick
import App.Core
import App.Theme

// A value the card shows in view mode: the trimmed text, or a dash when it is empty. With
// `multiLine` the first line is the value and every further non-blank line a smaller note under it.
Column {
    id: value
    property string text
    property bool multiLine: false
    readonly property var lines: multiLine ? text.trim().split("\n") : [text.trim()]
    readonly property string firstLine: lines.length > 0 ? lines[0].trim() : ""
    width: parent ? parent.width : 300
    spacing: 2
    AppText {
        objectName: "readOnlyValue"
        width: parent.width
        text: value.firstLine.length > 0 ? value.firstLine : "—"
        color: value.firstLine.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
        lineHeightFactor: 1.35
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Repeater {
        model: value.multiLine ? value.lines.slice(1).filter(l => l.trim().length > 0) : []
        delegate: AppText {
            required property string modelData
            width: value.width
            text: modelData.trim()
            textStyle: "bodySmall"
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
}

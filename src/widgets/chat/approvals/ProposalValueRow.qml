import QtQuick
import App.Core
import App.Theme

// A read-only row of a proposal card: a small label over its value; an empty value shows a dash.
Column {
    id: row
    property string label
    property string value
    property bool hideWhenEmpty: false
    width: parent ? parent.width : 300
    spacing: 2
    visible: !(hideWhenEmpty && value.trim().length === 0)
    AppText { width: parent.width; text: row.label; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
    AppText {
        width: parent.width
        text: row.value.trim().length > 0 ? row.value : "—"
        textStyle: "bodyMedium"
        color: AppTheme.txtPrimary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
}

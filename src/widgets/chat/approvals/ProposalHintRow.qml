import QtQuick
import App.Core
import App.Theme

// A label in a 120 px column beside its value; a missing value shows a dash.
Row {
    id: row
    property string label
    property var value
    readonly property string valueText: value === undefined || value === null ? "—" : String(value)
    width: parent ? parent.width : 300
    spacing: 8
    AppText { width: 120; text: row.label; textStyle: "bodySmall"; weight: 500; color: AppTheme.txtTertiary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    AppText { width: row.width - 128; text: row.valueText; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
}

import QtQuick
import App.Theme
import App.Views.Settings

// One encouraging remark: its text and, when it has one, where it comes from.
Rectangle {
    id: pill
    property var hook: ({})
    readonly property string source: (hook.source || "").trim()
    implicitHeight: body.implicitHeight + 20
    radius: 8
    color: AppTheme.withAlpha(AppTheme.accent, 0.08)
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.accent, 0.18)
    Column {
        id: body
        x: 12
        y: 10
        width: pill.width - 24
        spacing: 2
        AppText {
            width: parent.width
            text: pill.hook.text || ""
            textStyle: "bodyMedium"
            weight: Font.Medium
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            maximumLineCount: 4
            color: AppTheme.txtPrimary
        }
        AppText {
            objectName: "hookSource"
            visible: pill.source.length > 0
            width: parent.width
            text: "via " + pill.source
            textStyle: "labelSmall"
            color: AppTheme.txtTertiary
        }
    }
}

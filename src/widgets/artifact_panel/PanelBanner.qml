import QtQuick
import App.Core
import App.Theme

// A full-width notice between the panel's header and its body: an icon and one line of small text.
Rectangle {
    id: banner
    property string text
    property string glyph: "\u24D8"
    property bool warning: false
    implicitHeight: visible ? 34 : 0
    height: implicitHeight
    color: warning ? AppTheme.withAlpha(AppTheme.warningClr, 0.12) : AppTheme.withAlpha(AppTheme.txtPrimary, 0.04)
    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        width: parent.width - 24
        AppText { text: banner.glyph; textStyle: "bodySmall"; color: banner.warning ? AppTheme.warningClr : AppTheme.txtSecondary }
        AppText { width: parent.width - 24; text: banner.text; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width; height: 1
        color: banner.warning ? AppTheme.withAlpha(AppTheme.warningClr, 0.3) : AppTheme.sidebarBorderColor
    }
}

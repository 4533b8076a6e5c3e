import QtQuick
import App.Core
import App.Theme

// A full-width notice between the panel's header and its body: a line icon and one line of small text.
Rectangle {
    id: banner
    property string text
    property string iconSource: "assets/icons/ui_info.svg"
    property bool warning: false
    implicitHeight: visible ? 34 : 0
    height: implicitHeight
    color: warning ? AppTheme.withAlpha(AppTheme.warningClr, 0.12) : AppTheme.withAlpha(AppTheme.txtPrimary, 0.04)
    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        width: parent.width - 24
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 14; height: 14
            source: banner.iconSource
            color: banner.warning ? AppTheme.warningClr : AppTheme.txtSecondary
        }
        AppText { width: parent.width - 22; anchors.verticalCenter: parent.verticalCenter; text: banner.text; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width; height: 1
        color: banner.warning ? AppTheme.withAlpha(AppTheme.warningClr, 0.3) : AppTheme.sidebarBorderColor
    }
}

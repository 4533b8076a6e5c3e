import QtQuick
import App.Core
import App.Theme

// The rounded state pill of a connect tile: green with a check for "Connected" (and "On it"),
// grey for "Covered".
Rectangle {
    id: pill
    property string text
    property bool positive: true
    property bool showCheck: positive
    readonly property color tone: "#0F7B0F"
    objectName: "statusPill"
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 30
    radius: 15
    color: positive ? AppTheme.withAlpha(tone, AppTheme.isDark ? 0.28 : 0.12) : AppTheme.bgSecondary
    border.width: positive ? 0 : 1
    border.color: AppTheme.bdrLight
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SvgIcon {
            visible: pill.showCheck
            width: 14
            height: 14
            anchors.verticalCenter: parent.verticalCenter
            source: "assets/icons/ui_check.svg"
            color: pill.positive ? (AppTheme.isDark ? "#7BD47B" : pill.tone) : AppTheme.txtSecondary
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textStyle: "labelMedium"
            weight: 600
            color: pill.positive ? (AppTheme.isDark ? "#7BD47B" : pill.tone) : AppTheme.txtSecondary
        }
    }
}

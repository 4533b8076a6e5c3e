import QtQuick
import App.Core
import App.Theme

// A document's processing status as a pill: "QUEUED" orange, "PROCESSING" blue, "READY" green,
// "FAILED" red, each on its tone's background with a border of its colour at 30 %.
Rectangle {
    id: badge
    property string status: "QUEUED"
    readonly property color tone: status === "READY" ? "#0F7B0F"
                                  : status === "PROCESSING" ? "#0078D4"
                                  : status === "FAILED" ? "#E53E3E" : "#CA5D00"
    readonly property string icon: status === "READY" ? "assets/icons/check.svg"
                                   : status === "PROCESSING" ? "assets/icons/activity.svg"
                                   : status === "FAILED" ? "assets/icons/ui_alert.svg" : "assets/icons/pause.svg"
    objectName: "statusBadge_" + status
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 22
    radius: height / 2
    color: status === "READY" ? AppTheme.successBg : status === "PROCESSING" ? AppTheme.infoBg
           : status === "FAILED" ? AppTheme.errorBg : AppTheme.warningBg
    border.width: 1
    border.color: AppTheme.withAlpha(tone, 0.3)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: badge.icon; color: badge.tone }
        // The word in the theme's red for words on the dark pill, where the plain red reads too faint.
        AppText {
            objectName: "statusBadgeText"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.status
            size: 11
            weight: 700
            color: badge.status === "FAILED" && AppTheme.isDark ? AppTheme.errorText : badge.tone
        }
    }
}

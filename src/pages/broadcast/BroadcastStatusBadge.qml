import QtQuick
import App.Theme

// A saga's or a post's status: a pill in the status colour at 10 % with an icon and the label
// (the theme's secondary text colour for a status it does not name).
Rectangle {
    id: badge
    property string label: ""
    property string tone: ""   // "#RRGGBB", or empty for the neutral colour
    property bool small: false
    readonly property color ink: tone !== "" ? AppTheme.accentTextFor(AppTheme.isDark, tone) : AppTheme.txtSecondary
    objectName: "statusBadge"
    width: badgeRow.implicitWidth + (small ? 12 : 16)
    height: small ? 20 : 24
    radius: height / 2
    color: AppTheme.withAlpha(tone !== "" ? tone : AppTheme.txtSecondary, 0.1)
    Row {
        id: badgeRow
        anchors.centerIn: parent
        spacing: 4
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: badge.small ? 10 : 12
            height: width
            source: "assets/icons/" + (badge.label.toUpperCase() === "COMPLETED" || badge.label.toUpperCase() === "SUCCESS" ? "ui_check"
                                       : badge.label.toUpperCase() === "FAILED" ? "ui_warning" : "reminder") + ".svg"
            color: badge.ink
        }
        AppText {
            objectName: "statusBadgeLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.label
            size: badge.small ? 10 : 11
            weight: 700
            color: badge.ink
        }
    }
}

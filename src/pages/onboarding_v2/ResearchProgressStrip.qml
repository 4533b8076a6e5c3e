import QtQuick
import App.Core
import App.Theme

// The research page's setup-progress row: "Setup progress", a thin bar and "3 of 7"; with no
// total the bar is empty and the count says nothing.
Item {
    id: strip
    objectName: "researchProgressStrip"
    property int completed: 0
    property int total: 0
    readonly property real fraction: total < 1 ? 0 : Math.max(0, Math.min(1, completed / total))
    readonly property string countText: total < 1 ? "" : completed + " of " + total
    implicitHeight: 40
    implicitWidth: 360
    AppText {
        id: label
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        text: "Setup progress"
        textStyle: "labelSmall"
        color: AppTheme.txtSecondary
    }
    Rectangle {
        id: track
        anchors.left: label.right
        anchors.leftMargin: 12
        anchors.right: count.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 4
        radius: 2
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.12) : "#E8E5E0"
        Rectangle {
            objectName: "researchProgressFill"
            width: parent.width * strip.fraction
            height: parent.height
            radius: 2
            color: AppTheme.accentAdaptedFor(AppTheme.isDark, "#3D4A94")
        }
    }
    AppText {
        id: count
        objectName: "researchProgressCount"
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        text: strip.countText
        textStyle: "labelSmall"
        // The lifted indigo of the bar is too pale for small words on the dark page.
        color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94")
    }
}

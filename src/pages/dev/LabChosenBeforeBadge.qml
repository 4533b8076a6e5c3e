import QtQuick
import App.Core
import App.Theme

// "YOU CHOSE THIS BEFORE": what a returning user picked last time.
Rectangle {
    objectName: "chosenBeforeBadge"
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 4
    color: AppTheme.withAlpha("#D97548", 0.10)
    AppText {
        id: label
        anchors.centerIn: parent
        text: "YOU CHOSE THIS BEFORE"
        size: 9
        weight: Font.Bold
        letterSpacing: 0.8
        color: "#B85C2E"
    }
}

import QtQuick
import App.Core
import App.Theme

// The assistant's mark on the dashboard step: a 32-px circle in the accent gradient with the white
// sparkles glyph, and with `showBadge` a small green check at its bottom right.
Item {
    property bool showBadge: false
    width: 32
    height: 32
    Rectangle {
        anchors.fill: parent
        radius: 16
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#D97548" }
            GradientStop { position: 1; color: "#B85C2E" }
        }
        SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_sparkles.svg"; color: "white" }
    }
    Rectangle {
        objectName: "avatarBadge"
        visible: parent.showBadge
        x: parent.width - width + 2
        y: parent.height - height + 2
        width: 14
        height: 14
        radius: 7
        color: AppTheme.bgCard
        SvgIcon { anchors.centerIn: parent; width: 12; height: 12; source: "assets/icons/ui_check.svg"; color: "#1FAE6E" }
    }
}

import QtQuick
import App.Core
import App.Theme

// The static card that stands in for the carousel's cards while the first load has nothing yet.
Item {
    id: skeleton
    objectName: "carouselSkeleton"
    readonly property color block: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08)
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrHairline
        clip: true
        Column {
            x: 16; y: 16
            width: parent.width - 32
            Row {
                width: parent.width
                spacing: 12
                Rectangle { width: 44; height: 44; radius: 12; color: skeleton.block }
                Rectangle { width: parent.width - 44 - 18 - 24; height: 14; radius: 6; color: skeleton.block; anchors.verticalCenter: parent.verticalCenter }
                Rectangle { width: 18; height: 18; radius: 9; color: skeleton.block; anchors.verticalCenter: parent.verticalCenter }
            }
            Item { width: 1; height: 16 }
            Repeater {
                model: 3
                delegate: Item {
                    required property int index
                    width: parent.width
                    height: 36 + 28
                    Row {
                        y: 14
                        width: parent.width
                        spacing: 12
                        Rectangle { width: 36; height: 36; radius: 10; color: skeleton.block }
                        Column {
                            width: parent.width - 36 - 12 - 12 - (index === 1 ? 48 : 36)
                            spacing: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle { width: parent.width; height: 10; radius: 6; color: skeleton.block }
                            Rectangle { width: Math.min(160, parent.width); height: 8; radius: 6; color: skeleton.block }
                        }
                        Rectangle { width: index === 1 ? 48 : 36; height: 12; radius: 6; color: skeleton.block; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
            Item { width: 1; height: 22 }
            Rectangle { width: parent.width; height: 9; radius: 5; color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.12) }
            Item { width: 1; height: 8 }
            Rectangle { width: Math.min(240, parent.width); height: 9; radius: 5; color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.10) }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            height: 44; radius: 10
            color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.08)
        }
    }
}

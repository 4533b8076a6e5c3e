import QtQuick
import App.Core
import App.Theme

// The first load of the ads page: its blocks as translucent grey bars.
Column {
    id: skeleton
    objectName: "adsSkeleton"
    spacing: 20
    readonly property color bar: Qt.rgba(0x7D / 255, 0x85 / 255, 0x90 / 255, 0.18)
    Row {
        spacing: 8
        Rectangle { width: 70; height: 14; radius: 4; color: skeleton.bar }
        Repeater { model: 3; delegate: Rectangle { width: 44; height: 28; radius: 14; color: skeleton.bar } }
    }
    ElegantCard { width: skeleton.width; Rectangle { width: parent.width * 0.6; height: 12; radius: 4; color: skeleton.bar } }
    ElegantCard { width: skeleton.width; accentColor: AppTheme.accent; Rectangle { width: parent.width * 0.4; height: 12; radius: 4; color: skeleton.bar } }
    Row {
        spacing: 8
        Repeater { model: 7; delegate: Rectangle { width: 64; height: 28; radius: 14; color: skeleton.bar } }
    }
    ElegantCard {
        width: skeleton.width
        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: 5
                delegate: Item {
                    width: parent.width
                    height: 36
                    Rectangle { width: 180; height: 12; radius: 4; color: skeleton.bar }
                    Rectangle { y: 20; width: 60; height: 12; radius: 6; color: skeleton.bar }
                    Rectangle { anchors.right: parent.right; anchors.rightMargin: 90; width: 50; height: 12; radius: 4; color: skeleton.bar }
                    Rectangle { anchors.right: parent.right; width: 50; height: 12; radius: 4; color: skeleton.bar }
                }
            }
        }
    }
}

import QtQuick
import App.Theme
import App.Views.Settings

// The onboarding pages' loading placeholder, in the shape of a page: a title, the progress block
// with a row of chips, and a step card.
Flickable {
    id: skeleton
    objectName: "onboardingSkeleton"
    implicitHeight: column.implicitHeight + 40
    implicitWidth: 480
    contentHeight: column.implicitHeight + 40
    interactive: contentHeight > height
    clip: true
    readonly property real windowWidth: Window.window ? Window.window.width : width
    Column {
        id: column
        x: 20; y: 20
        width: skeleton.width - 40
        ShimmerLoader { width: 200; height: 28; borderRadius: 4 }
        Item { width: 1; height: 8 }
        ShimmerLoader { width: 280; height: 16; borderRadius: 4 }
        Item { width: 1; height: 24 }
        Item {
            width: parent.width
            height: 14
            ShimmerLoader { width: 120; height: 14; borderRadius: 4 }
            ShimmerLoader { anchors.right: parent.right; width: 40; height: 14; borderRadius: 4 }
        }
        Item { width: 1; height: 8 }
        ShimmerLoader { width: parent.width; height: 6; borderRadius: 4 }
        Item { width: 1; height: 16 }
        Item {
            width: parent.width
            height: 36
            clip: true
            Row {
                spacing: 8
                Repeater {
                    model: 5
                    ShimmerLoader { required property int index; width: 80 + 20 * (index % 3); height: 36; borderRadius: 8 }
                }
            }
        }
        Item { width: 1; height: 24 }
        CleanContainer {
            width: parent.width
            padding: 20
            Column {
                width: parent.width
                Row {
                    spacing: 12
                    ShimmerLoader { width: 48; height: 48; borderRadius: 8 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        ShimmerLoader { width: 150; height: 20; borderRadius: 4 }
                        Item { width: 1; height: 4 }
                        ShimmerLoader { width: 100; height: 14; borderRadius: 4 }
                    }
                }
                Item { width: 1; height: 16 }
                ShimmerLoader { width: parent.width; height: 14; borderRadius: 4 }
                Item { width: 1; height: 8 }
                ShimmerLoader { width: Math.min(parent.width, skeleton.windowWidth * 0.7); height: 14; borderRadius: 4 }
                Item { width: 1; height: 24 }
                ShimmerLoader { width: 140; height: 14; borderRadius: 4 }
                Item { width: 1; height: 8 }
                ShimmerLoader { width: parent.width; height: 120; borderRadius: 8 }
                Item { width: 1; height: 16 }
                ShimmerLoader { width: parent.width; height: 48; borderRadius: 6 }
            }
        }
    }
}

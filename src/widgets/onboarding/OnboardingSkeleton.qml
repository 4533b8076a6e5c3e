import QtQuick
import App.Theme
import App.Views.Settings

// The onboarding pages' loading placeholder: two title lines, a progress bar and a step card.
Flickable {
    id: skeleton
    objectName: "onboardingSkeleton"
    implicitHeight: column.implicitHeight
    implicitWidth: 480
    contentHeight: column.implicitHeight
    interactive: contentHeight > height
    clip: true
    Column {
        id: column
        width: skeleton.width
        spacing: 12
        ShimmerLoader { width: parent.width * 0.6; height: 24; borderRadius: 6; anchors.horizontalCenter: parent.horizontalCenter }
        ShimmerLoader { width: parent.width * 0.4; height: 14; borderRadius: 4; anchors.horizontalCenter: parent.horizontalCenter }
        Item { width: 1; height: 8 }
        ShimmerLoader { width: parent.width; height: 6; borderRadius: 3 }
        Item { width: 1; height: 8 }
        ShimmerLoader { width: parent.width; height: 220; borderRadius: 16 }
    }
}

import QtQuick
import App.Theme
import App.Views.Settings

// The loading placeholder of a list of onboarding steps: `rows` cards of an icon, two lines and a
// trailing mark.
Column {
    id: list
    objectName: "onboardingStepListSkeleton"
    property int rows: 5
    width: parent ? parent.width : 480
    spacing: 12
    Repeater {
        model: list.rows
        CleanContainer {
            width: list.width
            padding: 16
            Item {
                width: parent.width
                height: 40
                ShimmerLoader { id: icon; width: 40; height: 40; borderRadius: 6 }
                Column {
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    ShimmerLoader { width: 120; height: 16 }
                    Item { width: 1; height: 4 }
                    ShimmerLoader { width: 80; height: 12 }
                }
                ShimmerLoader { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 24; height: 24 }
            }
        }
    }
}

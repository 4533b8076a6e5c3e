import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// How far the walk has come: the greeting, "Setup progress" with completed " of " total, and the
// bar. Nothing while not ready or at a total of 0. Without a given progress it reads the state.
Item {
    id: strip
    objectName: "onboardingProgressStrip"
    property bool hasProgress: false
    property int completed: 0
    property int total: 0
    readonly property alias model: stripModel
    implicitHeight: stripModel.shown ? column.implicitHeight + 16 : 0
    visible: stripModel.shown

    OnboardingProgressStripModel {
        id: stripModel
        hasGivenProgress: strip.hasProgress
        givenCompleted: strip.completed
        givenTotal: strip.total
    }
    Component.onCompleted: stripModel.start()

    Column {
        id: column
        x: 24
        y: 8
        width: strip.width - 48
        spacing: 8
        AppText {
            objectName: "progressGreeting"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: stripModel.greeting
            textStyle: "bodyLarge"
            color: AppTheme.txtPrimary
        }
        Item {
            width: parent.width
            height: label.implicitHeight
            AppText { id: label; text: "Setup progress"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
            AppText {
                objectName: "progressCount"
                anchors.right: parent.right
                text: stripModel.completed + " of " + stripModel.total
                textStyle: "bodySmall"
                weight: 600
                color: AppTheme.accent
            }
        }
        Rectangle {
            id: track
            width: parent.width
            height: 6
            radius: 3
            // The light track of the design; on a dark page a dim one, so the bar does not glare.
            color: AppTheme.isDark ? AppTheme.withAlpha("#FFFFFF", 0.12) : "#E8E5E0"
            Rectangle {
                objectName: "progressFill"
                height: parent.height
                radius: 3
                width: track.width * stripModel.fraction
                Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#3D4A94" }
                    GradientStop { position: 1; color: "#6A3D94" }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/onboarding/vertical/ready": the end of the vertical onboarding, with the way on that the
// answers choose (the walker for an individual politician, the placeholder landing otherwise).
Item {
    id: page
    objectName: "onboardingReadyPage"
    property var route
    readonly property alias viewModel: ready

    OnboardingReadyViewModel { id: ready }
    Component { id: skipMenu; OnboardingSkipAction {} }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: true
        backAction: function () { ready.back() }
        showSkip: true
        skipAction: skipMenu

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, column.height + 80)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: column
                width: Math.min(520, flick.width - 48)
                x: (flick.width - width) / 2
                y: Math.max(40, (flick.height - height) / 2)
                spacing: 16
                AppText {
                    objectName: "readyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: ready.title
                    textStyle: "headlineSmall"
                }
                AppText {
                    objectName: "readyBody"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: ready.body
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 8 }
                CleanButton {
                    id: proceedButton
                    objectName: "readyButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    variant: "primary"
                    text: ready.buttonLabel
                    focus: true
                    onClicked: ready.proceed()
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/post-auth-choice": try the new portfolio-based onboarding, or carry on with the existing one.
Item {
    id: page
    objectName: "flowChoicePage"
    property var route
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property alias viewModel: choice

    FlowChoiceViewModel { id: choice; intended: page.inputs.intended || "" }
    Component { id: skipMenu; OnboardingSkipAction {} }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        showSkip: true
        skipAction: skipMenu

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 80
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: flick }

            Column {
                id: column
                width: Math.min(520, flick.width - 48)
                x: (flick.width - width) / 2
                y: 40
                spacing: 12
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Welcome back"
                    textStyle: "headlineSmall"
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "We're prototyping a new onboarding flow on this build. Pick which one you'd like to try."
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 12 }
                ChoiceCard {
                    objectName: "tryNewFlowCard"
                    width: parent.width
                    title: "Try the new flow"
                    description: "Walk through the new portfolio-based onboarding"
                    iconSource: "assets/icons/ui_sparkles.svg"
                    accentColor: "#3D4A94"
                    onTapped: choice.tryNewFlow()
                }
                ChoiceCard {
                    objectName: "useExistingFlowCard"
                    width: parent.width
                    title: "Use the existing flow"
                    description: "Continue with the current onboarding as it is today"
                    iconSource: "assets/icons/back.svg"
                    accentColor: AppTheme.txtSecondary
                    onTapped: choice.useExistingFlow()
                }
            }
        }
    }
}

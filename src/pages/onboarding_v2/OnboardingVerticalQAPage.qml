import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The interview page: the question-and-answer card for one step and substep, with a way back
// and, once the interview is done, "Continue to your workspace". Reached from the research page
// when the public record is thin ("/onboarding/research/interview", which returns to the walker)
// and from the vertical onboarding ("/onboarding/vertical/qa", no return route).
Item {
    id: page
    objectName: "onboardingVerticalQAPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property string stepId: typeof inputs.stepId === "string" && inputs.stepId.length > 0 ? inputs.stepId : "research"
    readonly property string substepId: typeof inputs.substepId === "string" && inputs.substepId.length > 0 ? inputs.substepId : "personal_background"
    readonly property string returnTo: typeof inputs.returnTo === "string" ? inputs.returnTo : ""
    readonly property string backRoute: returnTo.length > 0 ? returnTo : "/onboarding/vertical/ready"
    readonly property string doneRoute: returnTo.length > 0 ? returnTo : "/dashboard"
    // The interview has said it is complete; it stays so.
    property bool done: false

    function go(location) {
        if (AppScope.router)
            AppScope.router.go(location)
    }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: true
        backAction: function () { page.go(page.backRoute) }
        showSkip: true
        skipAction: Component { OnboardingSkipAction {} }

        Flickable {
            id: scroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: scroller }

            Column {
                id: column
                x: (scroller.width - width) / 2
                y: 24
                width: Math.min(640, scroller.width - 48)
                spacing: 12

                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Let's learn about your background"
                    textStyle: "headlineLarge"
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "We've done some research already. Confirm or tell us more."
                    color: AppTheme.txtSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                }
                Item { width: 1; height: 8 }
                OnboardingQACard {
                    objectName: "interviewCard"
                    width: parent.width
                    stepId: page.stepId
                    substepId: page.substepId
                    onDone: page.done = true
                }
                Item { width: 1; height: 12; visible: page.done }
                PrimaryButton {
                    objectName: "interviewContinue"
                    visible: page.done
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Continue to your workspace"
                    onClicked: page.go(page.doneRoute)
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/onboarding/vertical": which kind of portfolio, then that portfolio's one question. The screen
// follows the device's onboarding state; once both are answered the ready page follows.
Item {
    id: page
    objectName: "verticalOnboardingFlow"
    property var route
    readonly property alias viewModel: flow
    readonly property bool showsContent: flow.screen === "verticals" || flow.screen === "step"

    VerticalOnboardingFlowModel { id: flow }
    Component { id: skipMenu; OnboardingSkipAction {} }

    // Before the stored state is read, and for the frame before the ready page: the bare page.
    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
        visible: !page.showsContent
        SpinnerIndicator { objectName: "flowSpinner"; anchors.centerIn: parent; visible: flow.screen === "loading" }
    }

    OnboardingChromeShell {
        anchors.fill: parent
        visible: page.showsContent
        showBack: true
        backAction: function () { flow.back() }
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
                // At most 720 wide with its two side insets of 32.
                width: Math.min(720, flick.width) - 64
                x: (flick.width - width) / 2
                y: 40
                spacing: 12

                AppText {
                    objectName: "flowTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: flow.title
                    textStyle: "headlineSmall"
                }
                AppText {
                    objectName: "flowSubtitle"
                    width: parent.width
                    visible: flow.subtitle.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: flow.subtitle
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 12 }
                Flow {
                    id: cardsFlow
                    objectName: "flowCards"
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: flow.cards
                        delegate: ChoiceCard {
                            required property var modelData
                            required property int index
                            objectName: "choice-" + modelData.id
                            width: flow.cardWidth(cardsFlow.width)
                            title: modelData.label
                            description: modelData.description
                            icon: modelData.icon
                            accentColor: modelData.color
                            layout: flow.cardLayout
                            onTapped: flow.choose(modelData.id)
                        }
                    }
                }
            }
        }
    }
}

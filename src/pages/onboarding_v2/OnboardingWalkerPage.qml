import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "/onboarding/walker": the hub of the server-driven onboarding. It shows the current substep in
// place (or hands it to its page a frame later), commits what the card hands back, and completes
// the walk when nothing is left.
OnboardingChromeShell {
    id: page
    objectName: "onboardingWalkerPage"
    property var route: ({})
    property alias viewModel: walker
    property string pendingRoute: ""
    showBack: true
    backAction: () => walker.handleBack()
    showSkip: true
    skipAction: Component { OnboardingSkipAction {} }
    header: Component {
        Column {
            width: page.width
            // Present once a state is loaded, with that state's progress (it never reads its own).
            Loader {
                width: parent.width
                active: walker.hasState
                sourceComponent: OnboardingProgressStrip {
                    width: page.width
                    hasProgress: true
                    completed: walker.progressCompleted
                    total: walker.progressTotal
                }
            }
            IngestionProgressStrip { width: parent.width }
        }
    }

    OnboardingWalkerViewModel {
        id: walker
        onHandOff: (route) => {
            page.pendingRoute = route
            if (page.Window.window && page.Window.window.visible)
                page.Window.window.update()
            else
                handOffTimer.start()
        }
    }
    Component.onCompleted: walker.start(page.route && page.route.inputs ? page.route.inputs.stepBack === true : false)

    // The error view takes the step's place (a save that failed, a state that did not read): its
    // Retry takes the keys as a step's first control does, instead of leaving them on nothing.
    readonly property bool failed: walker.view === "error"
    onFailedChanged: if (failed) Qt.callLater(page.focusRetry) // qmllint disable type
    function focusRetry() {
        if (failed && retryButton.visible)
            retryButton.forceActiveFocus(Qt.TabFocusReason)
    }

    // The hand-off goes once the frame that shows its placeholder is out.
    Connections {
        target: page.Window.window
        enabled: page.pendingRoute.length > 0
        function onFrameSwapped() { handOffTimer.start() }
    }
    Timer { id: handOffTimer; interval: 0; onTriggered: page.finishHandOff() }
    function finishHandOff() {
        const target = pendingRoute
        pendingRoute = ""
        if (target.length > 0 && AppScope.router)
            AppScope.router.go(target)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: body.height + 48
        clip: true
        // A control of the card reached with Tab is scrolled into view.
        FocusFollower { flickable: scroller }
        Item {
            id: body
            x: Math.max(24, (scroller.width - width) / 2)
            y: 24
            width: Math.min(1008, scroller.width - 48)
            height: Math.max(content.implicitHeight, scroller.height - 48)

            Column {
                id: content
                width: parent.width
                spacing: 16

                // Acting for another account: its owner runs the setup.
                AppText {
                    objectName: "walkerOwnerRuns"
                    visible: walker.view === "ownerRuns"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: "The account's owner runs its setup. What it sets up shows on the pages you can open."
                    color: AppTheme.txtSecondary
                }

                // The error view.
                Column {
                    objectName: "walkerErrorView"
                    visible: walker.view === "error"
                    width: parent.width
                    spacing: 12
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Something stalled."; textStyle: "headlineMedium" }
                    AppText {
                        objectName: "walkerErrorText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: walker.failureText
                        textStyle: "bodySmall"
                        color: AppTheme.txtTertiary
                    }
                    TextActionButton {
                        id: retryButton
                        objectName: "walkerRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        textColor: AppTheme.accent
                        onClicked: walker.refresh()
                    }
                }

                // The substep.
                Column {
                    objectName: "walkerSubstep"
                    visible: walker.view === "substep"
                    width: parent.width
                    spacing: 16
                    AppText {
                        objectName: "substepTitle"
                        visible: walker.substepTitle.length > 0
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: walker.substepTitle
                        textStyle: "headlineLarge"
                    }
                    AppText {
                        visible: walker.substepDescription.length > 0
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: walker.substepDescription
                        color: AppTheme.txtSecondary
                    }
                    Loader {
                        id: rendered
                        width: parent.width
                        active: walker.view === "substep"
                        // A step takes the keys as it shows, as the welcome page does: typing goes
                        // into its first field, and a choice shows its ring, instead of the first
                        // Tab landing on the header's Back (where a Space throws the step away).
                        onLoaded: Qt.callLater(page.showStep) // qmllint disable type
                        sourceComponent: {
                            switch (walker.render) {
                            case "review": return reviewPanel
                            case "research": return researchCard
                            case "handOff": return handOffPlaceholder
                            case "intro": return introExplainer
                            case "unknown": return unknownBanner
                            case "card": return cardRenderer
                            }
                            return null
                        }
                    }
                }

                // Loading, committing, completing.
                Column {
                    objectName: "walkerLoadingView"
                    visible: walker.view === "loading"
                    width: parent.width
                    spacing: 20
                    OnboardingSkeleton { width: parent.width; height: 320 }
                    PersonaFlavorStrip { width: parent.width; lines: walker.flavorLines }
                }
            }
        }
    }

    Component {
        id: reviewPanel
        CategoryReviewPanel { reviews: walker.pendingReviews; onCompleted: walker.categoryReviewComplete() }
    }
    Component {
        id: researchCard
        ResearchConfirmCard {
            moduleId: walker.descriptor.moduleId
            substepId: walker.descriptor.substepId
            title: walker.descriptor.title.length > 0 ? walker.descriptor.title : "Tell us about you"
            description: walker.descriptor.description
            onDone: walker.refresh()
        }
    }
    Component { id: handOffPlaceholder; OnboardingSkeleton { height: 320 } }
    Component {
        id: introExplainer
        SubstepCardFrame {
            objectName: "introExplainer"
            heading: walker.substepTitle.length > 0 ? walker.substepTitle : "Introduction"
            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "We've got the basics from your earlier selections. Tap below and we'll move on to what we've found about you."
                color: AppTheme.txtSecondary
            }
            actions: PrimaryButton { objectName: "letsGoButton"; text: "Let's go"; onClicked: walker.markIntroCompleteAndRefresh() }
        }
    }
    Component {
        id: unknownBanner
        Rectangle {
            objectName: "unknownSubstepBanner"
            height: bannerText.implicitHeight + 32
            radius: 12
            color: AppTheme.withAlpha(AppTheme.error, 0.06)
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.error, 0.25)
            AppText {
                id: bannerText
                x: 16; y: 16
                width: parent.width - 32
                wrapMode: Text.Wrap
                text: "We couldn't load this step yet. Skipping it for now."
                color: AppTheme.txtPrimary
            }
        }
    }
    Component {
        id: cardRenderer
        SubstepRendererRegistry {
            id: registry
            descriptor: walker.descriptor
            onCommit: (result) => walker.commit(result)
            onLoaded: Qt.callLater(page.showStep) // qmllint disable type
            // A card whose controls come after it shows (the capability picker's rows follow its
            // catalogue) gives the keys to the first of them once they are there, unless they
            // have gone on meanwhile.
            Connections {
                target: registry.item
                ignoreUnknownSignals: true
                function onControlsShown() {
                    if (page.keysAwaitStep())
                        Qt.callLater(page.focusStep) // qmllint disable type
                }
            }
            // What the card holds typed and not yet sent, for the leave question.
            Binding {
                target: walker
                property: "typedOutputs"
                value: page.unsentOf(registry.item)
            }
            Binding {
                target: walker
                property: "card"
                value: registry.item
            }
        }
    }

    // What a card holds typed and not yet sent (the text card tells it), else nothing.
    function unsentOf(card) {
        return card && card.unsent ? card.unsent : ({})
    }
    function within(item, outer) {
        return firstControl.within(item, outer)
    }
    // A step shown opens at its top, its heading under the header, whatever the body was scrolled
    // to before it: the step before scrolled down to its last button, or the keys parked on the
    // step's place while the wait in between was still measured with the old step in it (a fast
    // answer lands before the body is laid out again, and the old offset stays valid). The keys
    // then go to its first control, which the follower scrolls to only if it lies below the fold.
    function showStep() {
        scroller.contentY = scroller.originY - scroller.topMargin
        focusStep()
    }
    // The keys on no control: on the window itself, or on the step's place, as a step leaves them
    // that showed before it had a control to give them to.
    function keysAwaitStep() {
        const held = page.Window.activeFocusItem
        const shown = rendered.item
        const card = shown as SubstepRendererRegistry
        return !held || held === page.Window.contentItem || held === rendered || held === shown || (card !== null && held === card.item)
    }
    // The step's first control in the Tab order, or its picked option, given the keys as a Tab
    // would give them.
    KeysOnFirstControl { id: firstControl }
    function focusStep() {
        firstControl.give(rendered.item)
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The frame of every connector wizard: the progress bar (one segment per step, those up to the
// current one filled), the step pages side by side, moved only by the buttons, and the bottom bar
// ("Back" after the first step, the primary button). A status step (validating, done) has no bar.
AppScaffold {
    id: frame
    property ConnectorWizardViewModel viewModel
    property list<Component> steps
    property string primaryText: "Continue"
    property bool primaryEnabled: true
    property bool backEnabled: true
    property bool statusStep: false
    readonly property int step: viewModel ? viewModel.step : 0
    readonly property int stepCount: viewModel ? viewModel.stepCount : 1
    // The step pages have come to rest on the current step (the slide is over).
    readonly property bool settled: strip.x === -step * pages.width
    signal primaryClicked()
    // Enter in a step's field does what the primary button does, when the button could be pressed.
    function pressPrimary() {
        if (!statusStep && primaryEnabled)
            primaryClicked()
    }
    showBack: false
    scrollable: false
    // A status step hides the bar, and a hidden button keeps the keyboard focus: the focus moves
    // to the step itself, so that Enter on Validate does not act again from under the check.
    onStatusStepChanged: if (statusStep) pages.forceActiveFocus()
    // A step moved to by its buttons takes the keys itself: what is typed next lands in its first
    // field (the key to paste), or, on a step without one, Return goes on with the primary button.
    // The button that moved it may be gone ("Back" on the first step) or off until the form is
    // filled, and would keep the keys where nothing takes them. Focus elsewhere (the rail, a menu)
    // stays where it is.
    onStepChanged: Qt.callLater(frame.giveStepTheKeys) // qmllint disable type
    function holds(item, ancestor) {
        for (let it = item; it; it = it.parent)
            if (it === ancestor)
                return true
        return false
    }
    function giveStepTheKeys() {
        if (statusStep || !Window.window)
            return
        // A button that went away or off hands the keys up to a scope around the wizard: they are
        // still the wizard's to place.
        const focused = Window.window.activeFocusItem
        if (focused && !holds(focused, frame) && !holds(frame, focused))
            return
        const shown = stepPages.itemAt(step) as Loader
        const page = shown ? shown.item as Item : null
        const first = page ? page.nextItemInFocusChain(true) : null
        if (first && holds(first, page) && first.visible && first.enabled)
            first.forceActiveFocus(Qt.TabFocusReason)
        else if (primaryButton.visible && primaryButton.enabled)
            primaryButton.forceActiveFocus(Qt.TabFocusReason)
    }

    Item {
        id: body
        anchors.fill: parent

        Row {
            id: progress
            objectName: "wizardProgress"
            x: 24
            y: 16
            width: body.width - 48
            spacing: 6
            Repeater {
                model: frame.stepCount
                Rectangle {
                    required property int index
                    objectName: "progressSegment"
                    readonly property bool filled: index <= frame.step
                    width: (progress.width - progress.spacing * (frame.stepCount - 1)) / frame.stepCount
                    height: 4
                    radius: 2
                    color: filled ? "#D97548" : AppTheme.bdrLight
                }
            }
        }

        Item {
            id: pages
            anchors.top: progress.bottom
            anchors.topMargin: 8
            anchors.bottom: bar.top
            width: body.width
            clip: true
            // Each page at its own place in the strip (a Row would close up the hidden ones).
            Item {
                id: strip
                width: pages.width * frame.steps.length
                height: pages.height
                x: -frame.step * pages.width
                Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
                Repeater {
                    id: stepPages
                    model: frame.steps.length
                    Loader {
                        required property int index
                        x: index * pages.width
                        width: pages.width
                        height: pages.height
                        // Only the current page takes focus and input; its neighbours show while sliding.
                        enabled: index === frame.step
                        visible: Math.abs(index - frame.step) <= 1
                        sourceComponent: frame.steps[index]
                    }
                }
            }
        }

        Rectangle {
            id: bar
            objectName: "wizardBottomBar"
            anchors.bottom: parent.bottom
            width: body.width
            height: frame.statusStep ? 0 : 72
            visible: !frame.statusStep
            enabled: !frame.statusStep
            color: AppTheme.bg
            Rectangle { width: parent.width; height: 1; color: AppTheme.bdrLight }
            // A failed step's toast stands above the buttons, never over the one it reports on.
            ToastClearArea {}
            TextActionButton {
                objectName: "wizardBack"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: frame.step > 0
                enabled: frame.backEnabled
                text: "Back"
                onClicked: frame.viewModel.back()
            }
            PrimaryButton {
                id: primaryButton
                objectName: "wizardPrimary"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                buttonHeight: 44
                text: frame.primaryText
                enabled: frame.primaryEnabled
                onClicked: frame.primaryClicked()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Settings

// The walker's capability picker step on a page of its own: under the setup progress, the picker
// card built for the module-picker substep, committed by the page, which then returns to the
// walker.
Item {
    id: page
    property var route
    readonly property alias viewModel: vm

    ModulePickerPageViewModel { id: vm }
    Component { id: skipMenu; OnboardingSkipAction {} }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        showSkip: true
        skipAction: skipMenu
        header: progressHeader

        Flickable {
            id: flick
            objectName: "modulePickerScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: cardHolder.height + 80
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: flick }
            Item {
                id: cardHolder
                x: 32 + (flick.width - 64 - width) / 2
                y: 40
                width: Math.min(720, flick.width - 64)
                height: registry.implicitHeight
                // The card of the multi-select answer type, as the walker builds it; it ignores
                // input while the page commits.
                SubstepRendererRegistry {
                    id: registry
                    width: parent.width
                    enabled: !vm.committing
                    descriptor: vm.descriptor
                    onCommit: (result) => vm.commit(result)
                    // What the card holds typed and not yet sent, for the leave question.
                    Binding {
                        target: vm
                        property: "card"
                        value: registry.item
                    }
                }
            }
        }
    }
    Component {
        id: progressHeader
        OnboardingProgressStrip {}
    }
}

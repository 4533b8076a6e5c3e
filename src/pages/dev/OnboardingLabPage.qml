import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Dev

// "/_dev/onboarding-lab": a click-through of a future onboarding's ten steps for one of ten
// built-in personas, in a first onboarding or a returning user's. Everything comes from constants
// in the app: nothing is fetched, stored or navigated to, and the chips are the only way between
// steps. Step, persona and mode live as long as the page.
PageScaffold {
    id: page
    objectName: "onboardingLabPage"
    property var route: ({})
    property int step: 0
    property var persona: LabFixtures.persona("b2b-founder")
    property string mode: "reonboarding"
    readonly property var steps: LabFixtures.steps()
    title: "Onboarding lab — design sandbox"
    actions: []

    function openPersonaPopup() {
        personaMenu.items = LabFixtures.personaMenuItems(page.persona.id)
        personaMenu.open()
    }
    function choosePersona(id) {
        if (LabFixtures.isPersona(id))
            page.persona = LabFixtures.persona(id)
    }
    // Builds the current step's view anew when its file changes (another step, or the welcome
    // step's other mode); otherwise the shown view keeps its state and gets the new inputs.
    function renderStep() {
        const file = LabFixtures.stepViewFile(page.step, page.mode)
        const url = file.length > 0 ? Qt.resolvedUrl(file) : ""
        if (String(stepLoader.source) === String(url) && stepLoader.status !== Loader.Null)
            return
        if (file.length === 0)
            stepLoader.source = ""
        else
            stepLoader.setSource(url, { persona: page.persona, mode: page.mode })
    }
    // Keeps the control that takes the keyboard focus inside the scrolled view.
    function revealFocused(item) {
        if (!item || !scroller.contentItem)
            return
        let inside = false
        for (let p = item.parent; p; p = p.parent)
            if (p === scroller.contentItem) {
                inside = true
                break
            }
        if (!inside)
            return
        const top = item.mapToItem(scroller.contentItem, 0, 0).y
        const bottom = top + item.height
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 24)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(Math.max(0, scroller.contentHeight - scroller.height), bottom - scroller.height + 24)
    }
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { page.revealFocused(page.Window.window.activeFocusItem) }
    }
    onStepChanged: renderStep()
    onModeChanged: renderStep()
    Component.onCompleted: renderStep()

    Flickable {
        id: scroller
        objectName: "labScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            x: 24
            y: 16
            width: scroller.width - 48

            Flow {
                id: selectors
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, pill.implicitWidth + 12 + modeToggle.implicitWidth)
                spacing: 12
                PersonaPill {
                    id: pill
                    persona: page.persona
                    onTapped: page.openPersonaPopup()
                }
                LabSegmentToggle {
                    id: modeToggle
                    objectName: "modeToggle"
                    current: page.mode
                    segments: [
                        { value: "fresh", label: "Fresh onboarding", icon: "assets/icons/ui_sparkles.svg" },
                        { value: "reonboarding", label: "Reonboarding", icon: "assets/icons/ui_refresh.svg" }
                    ]
                    onChosen: (value) => page.mode = value
                }
            }
            Item { width: 1; height: 20 }
            LabStepPicker {
                objectName: "stepPicker"
                width: parent.width
                steps: page.steps
                current: page.step
                onSelect: (index) => page.step = index
            }
            Item { width: 1; height: 32 }
            Item {
                width: parent.width
                height: stepLoader.item ? (stepLoader.item as Item).implicitHeight : 0
                Loader {
                    id: stepLoader
                    objectName: "stepColumn"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, LabFixtures.stepColumnWidth(page.step))
                    height: item ? (item as Item).implicitHeight : 0
                }
                Binding { target: stepLoader.item; property: "persona"; value: page.persona; when: stepLoader.item !== null }
                Binding { target: stepLoader.item; property: "mode"; value: page.mode; when: stepLoader.item !== null }
            }
            Item { width: 1; height: 24 }
        }
    }

    ElegantPopup {
        id: personaMenu
        objectName: "personaMenu"
        anchor: pill
        menuWidth: 320
        onSelected: (value) => page.choosePersona(value)
    }
}

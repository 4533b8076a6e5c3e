import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's second step: the line of activity, from the individual or the business catalogue by
// the persona (the first step's answer plays no part).
LabStepCard {
    id: step
    objectName: "step2LineOfActivity"
    property var persona: ({})
    property string mode: "fresh"
    property string picked: ""
    property string _seededId
    property string _seededMode
    readonly property bool individual: persona.isIndividual !== false
    readonly property var catalogue: LabFixtures.verticalCatalogue(individual)

    function seed() {
        picked = LabFixtures.step2InitialPick(persona, mode)
        _seededId = persona.id || ""
        _seededMode = mode
    }
    function inputsChanged() {
        if (LabFixtures.inputsDiffer(_seededId, _seededMode, persona.id || "", mode))
            seed()
    }
    onPersonaChanged: inputsChanged()
    onModeChanged: inputsChanged()
    Component.onCompleted: seed()

    LabStepHead {
        eyebrow: "Step 2 of 9"
        title: step.individual ? "What's your line of work?" : "What kind of business is it?"
        lead: "Pick the closest fit — it shapes the Goals I'll suggest and the way I speak to you. You can change this later."
    }
    LabPairGrid {
        objectName: "verticalGrid"
        width: parent.width
        model: step.catalogue
        delegate: Component {
            LabVerticalCard {
                property var modelData: ({})
                objectName: "vertical_" + option.key
                option: modelData || ({})
                selected: step.picked === option.key
                chosenBefore: step.mode === "reonboarding" && step.persona.vertical === option.key
                onTapped: step.picked = option.key
            }
        }
    }
    Item { width: 1; height: 32 }
    LabContinueRow { label: "Continue" }
}

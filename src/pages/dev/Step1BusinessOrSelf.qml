import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's first step: is the product set up for a person or for a business. A returning user
// opens with the answer given before; a new persona or mode seeds the pick again.
LabStepCard {
    id: step
    objectName: "step1BusinessOrSelf"
    property var persona: ({})
    property string mode: "fresh"
    property string picked: ""
    property string _seededId
    property string _seededMode

    function seed() {
        picked = LabFixtures.step1InitialPick(persona, mode)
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
        eyebrow: "Step 1 of 9"
        title: "Are you setting up " + LabFixtures.productName + " for a business or for yourself?"
        lead: "Your answer shapes the Goals I'll suggest and the way I speak to you. You can change this later in your profile."
    }
    LabChoiceCard {
        objectName: "choiceIndividual"
        width: parent.width
        icon: "assets/icons/ui_person.svg"
        title: "For myself"
        body: "Personal brand, my own audience, my own automations. Examples: founder building in public, political leader, creator, executive presence."
        selected: step.picked === "individual"
        chosenBefore: step.mode === "reonboarding" && step.persona.isIndividual === true
        onTapped: step.picked = "individual"
    }
    Item { width: 1; height: 16 }
    LabChoiceCard {
        objectName: "choiceBusiness"
        width: parent.width
        icon: "assets/icons/business.svg"
        title: "For a business"
        body: "My company, my team, or my clients. Examples: agency serving multiple clients, restaurant chain owner, poultry farm operator, B2B SaaS team."
        selected: step.picked === "business"
        chosenBefore: step.mode === "reonboarding" && step.persona.isIndividual === false
        onTapped: step.picked = "business"
    }
    Item { width: 1; height: 32 }
    LabContinueRow { label: "Continue" }
}

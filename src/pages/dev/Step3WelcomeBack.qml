import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's welcome step for a returning user: what the assistant already knows, the accounts it
// reads (connected where a handle is known) and what it is doing for the user now.
LabStepCard {
    id: step
    objectName: "step3WelcomeBack"
    property var persona: ({})
    property string mode: "reonboarding"
    readonly property var connections: persona.connections || []

    LabStepHead {
        eyebrow: "Step 3 of 9"
        title: "Welcome back, " + (step.persona.name || "") + "."
        styledTitle: "Welcome back, <font color=\"#B85C2E\">" + LabFixtures.escapeStyled(step.persona.name || "") + "</font>."
        lead: "Here's what I already know about you. Confirm or update anything before we move on."
    }
    LabPrefilledField { objectName: "youAreField"; width: parent.width; label: "You are"; value: step.persona.name || ""; note: step.persona.descriptor || "" }
    Item { width: 1; height: 16 }
    LabPrefilledField { objectName: "whatYouDoField"; width: parent.width; label: "What you do"; value: step.persona.headline || ""; note: step.persona.stage || "" }
    Item { width: 1; height: 24 }
    LabSectionEyebrow { width: parent.width; text: "Where you show up" }
    Item { width: 1; height: 4 }
    AppText {
        width: parent.width
        text: "I read; I never post without your approval. Tap any unconnected one to add it, or \"Get help\" if it needs a custom setup."
        size: 13
        weight: Font.Normal
        italic: true
        lineHeightFactor: 1.4
        color: AppTheme.txtTertiary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Item { width: 1; height: 12 }
    Column {
        width: parent.width
        spacing: 8
        Repeater {
            model: step.connections
            delegate: LabConnectionAskCard {
                required property var modelData
                required property int index
                objectName: "ask" + index
                width: parent.width
                ask: modelData
                mode: "reonboarding"
            }
        }
        AppText {
            objectName: "noAsks"
            visible: step.connections.length === 0
            width: parent.width
            text: "(no connections defined for this persona yet)"
            size: 13
            weight: Font.Normal
            italic: true
            color: AppTheme.txtTertiary
        }
    }
    Item { width: 1; height: 24 }
    LabPrefilledField { objectName: "currentlyDoingField"; width: parent.width; label: "What I'm currently doing for you"; value: step.persona.currentStrategy || ""; note: step.persona.currentRhythm || "" }
    Item { width: 1; height: 32 }
    LabContinueRow { label: "Looks right — continue"; secondaryLabel: "Update something" }
}

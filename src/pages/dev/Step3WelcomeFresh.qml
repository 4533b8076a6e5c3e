import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's welcome step for a first onboarding: empty fields with the persona's examples and the
// accounts the assistant asks to read, none connected.
LabStepCard {
    id: step
    objectName: "step3WelcomeFresh"
    property var persona: ({})
    property string mode: "fresh"
    readonly property var placeholders: LabFixtures.welcomePlaceholders(persona)
    readonly property var connections: persona.connections || []

    LabStepHead {
        eyebrow: "Step 3 of 9"
        title: "Hi — let's get to know each other."
        lead: "I'll ask you a few quick things so I can be useful to you, fast. You can change any of this later in your profile."
    }
    LabEmptyFormField { objectName: "nameField"; width: parent.width; label: "Your name"; placeholder: step.placeholders[0] }
    Item { width: 1; height: 16 }
    LabEmptyFormField { objectName: "workField"; width: parent.width; label: "What you're working on"; placeholder: step.placeholders[1]; tall: true }
    Item { width: 1; height: 24 }
    LabSectionEyebrow { width: parent.width; text: "Where you already show up" }
    Item { width: 1; height: 4 }
    AppText {
        width: parent.width
        text: "Connect what helps me understand you. I read; I never post without your approval. You can connect more later."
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
                mode: "fresh"
            }
        }
        AppText {
            objectName: "noAsks"
            visible: step.connections.length === 0
            width: parent.width
            text: "(no connection asks defined for this persona yet)"
            size: 13
            weight: Font.Normal
            italic: true
            color: AppTheme.txtTertiary
        }
    }
    Item { width: 1; height: 12 }
    Item {
        width: parent.width
        height: skip.implicitHeight
        LabTappable {
            id: skip
            objectName: "skipLink"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: skipText.implicitWidth
            implicitHeight: skipText.implicitHeight + 2
            ringRadius: 4
            Accessible.name: skipText.text
            AppText {
                id: skipText
                text: "Skip for now — connect later"
                size: 13
                weight: Font.Medium
                color: AppTheme.txtTertiary
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: skipText.implicitWidth
                height: 1
                color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.4)
            }
        }
    }
    Item { width: 1; height: 32 }
    LabContinueRow { label: "Continue" }
}

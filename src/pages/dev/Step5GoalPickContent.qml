import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's goals step: the outcomes the assistant proposes for the persona, ticked by the user
// (a returning user's live goals start ticked). A new persona or mode drops the picks and seeds them
// again; the same inputs keep them. The continue button does nothing.
LabStepCard {
    id: step
    objectName: "step5Goals"
    property var persona: ({})
    property string mode: "fresh"
    property var selected: []
    property string _seededId
    property string _seededMode
    readonly property var goals: LabFixtures.goalsFor(persona.id || "", mode)
    readonly property int count: selected.length
    readonly property color accent: "#D97548"

    function seed() {
        selected = LabFixtures.seedGoalSelection(persona.id || "", mode)
        _seededId = persona.id || ""
        _seededMode = mode
    }
    function inputsChanged() {
        if (LabFixtures.inputsDiffer(_seededId, _seededMode, persona.id || "", mode))
            seed()
    }
    function toggle(id) { selected = LabFixtures.toggledSelection(selected, id) }
    onPersonaChanged: inputsChanged()
    onModeChanged: inputsChanged()
    Component.onCompleted: seed()

    component Caption: AppText {
        width: parent ? parent.width : 0
        size: 13
        weight: Font.Normal
        italic: true
        color: AppTheme.txtTertiary
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    LabStepHead {
        eyebrow: "Step 6 of 9"
        title: "What do you want me to drive toward?"
        lead: "Pick 1–3 outcomes you want me to drive toward. I'll compose a Strategy for each one in the next step — drafts land for your approval before anything runs."
    }
    LabSectionEyebrow { width: parent.width; text: step.mode === "reonboarding" ? "Goals shaped for you" : "Goals I think suit you" }
    Item { width: 1; height: 4 }
    Caption {
        objectName: "goalsCaption"
        text: step.mode === "reonboarding" ? "Your live Goals are already ticked. Untick to retire, or add new ones from the list."
                                           : "These are the outcomes operators like you usually track. Pick what you actually want — skip what you do not."
    }
    Item { width: 1; height: 16 }
    LabPairGrid {
        objectName: "goalGrid"
        visible: step.goals.length > 0
        width: parent.width
        model: step.goals
        delegate: Component {
            LabGoalCard {
                property var modelData: ({})
                goal: modelData || ({})
                objectName: "goal_" + goal.id
                selected: step.selected.indexOf(goal.id) >= 0
                onTapped: step.toggle(goal.id)
            }
        }
    }
    Caption { objectName: "noGoals"; visible: step.goals.length === 0; text: "(no Goals defined for this persona yet)" }
    Item { width: 1; height: 28 }
    LabSectionEyebrow { width: parent.width; text: "Or describe your own" }
    Item { width: 1; height: 4 }
    Caption { text: "Tell me the outcome in your words. I'll map it to the same kind of recipe." }
    Item { width: 1; height: 12 }
    LabEmptyFormField { objectName: "ownGoalField"; width: parent.width; label: "Your own Goal"; placeholder: LabFixtures.freeFormPlaceholder(step.persona.id || ""); tall: true }
    Item { width: 1; height: 32 }
    Item {
        width: parent.width
        height: 48
        Rectangle {
            id: countChip
            objectName: "countChip"
            anchors.verticalCenter: parent.verticalCenter
            width: chipRow.implicitWidth + 24
            height: 30
            radius: height / 2
            color: step.count > 0 ? AppTheme.withAlpha(step.accent, 0.10) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.08)
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    source: step.count > 0 ? "assets/icons/target.svg" : "assets/icons/ui_info.svg"
                    color: step.count > 0 ? "#B85C2E" : AppTheme.txtTertiary
                }
                AppText {
                    objectName: "countLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: LabFixtures.goalCountLabel(step.count)
                    size: 12
                    weight: Font.Bold
                    color: step.count > 0 ? "#B85C2E" : AppTheme.txtTertiary
                }
            }
        }
        PrimaryButton {
            objectName: "continueButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 48
            text: LabFixtures.goalContinueLabel(step.count)
            enabled: step.count > 0
            onClicked: {}
        }
    }
}

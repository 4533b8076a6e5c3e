import QtQuick
import App.Core
import App.Theme
import App.Views.Dev

// The lab's connections step: the further accounts the assistant asks for, grouped by the goal
// that needs them, or the nothing-new box when no group asks for anything. Its buttons take a tap
// and do nothing.
LabStepCard {
    id: step
    objectName: "connectionGrantsStep"
    property var persona: ({})
    property string mode: "reonboarding"
    readonly property string personaId: persona && persona.id ? persona.id : ""
    readonly property var groups: LabLaterStepFixtures.goalConnections(personaId)
    readonly property bool hasAsks: LabLaterStepFixtures.goalConnectionsHaveAsks(personaId)

    LabStepHead {
        eyebrow: "Step 7 of 9"
        title: "A few more accounts I'd like to read."
        lead: LabLaterStepFixtures.connectionsLead(step.mode)
    }

    Column {
        objectName: "goalGroups"
        visible: step.hasAsks
        width: parent.width
        spacing: 24
        Repeater {
            model: step.hasAsks ? step.groups : []
            delegate: Column {
                id: groupView
                required property var modelData
                objectName: "goalGroup"
                width: parent.width
                spacing: 8
                LabSectionEyebrow { objectName: "goalGroupHeading"; width: parent.width; text: groupView.modelData.heading }
                Repeater {
                    model: groupView.modelData.asks
                    delegate: LabConnectionAskCard {
                        required property var modelData
                        objectName: "groupAsk"
                        width: groupView.width
                        ask: modelData
                        mode: step.mode
                    }
                }
            }
        }
    }

    // Nothing new to ask for.
    Item {
        objectName: "nothingNewState"
        visible: !step.hasAsks
        width: parent.width
        height: visible ? Math.max(36, nothingText.implicitHeight) + 32 : 0
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5)
            border.width: 0.6
            border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.14)
        }
        Rectangle {
            id: nothingTile
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 10
            color: AppTheme.withAlpha("#D97548", 0.10)
            SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/ui_seal_check.svg"; color: "#B85C2E" }
        }
        Column {
            id: nothingText
            x: nothingTile.x + nothingTile.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 16
            spacing: 2
            AppText { width: parent.width; text: "Nothing new \u2014 I have what I need."; size: 14; weight: Font.Bold; color: AppTheme.txtPrimary }
            AppText {
                objectName: "nothingNewNote"
                width: parent.width
                text: LabLaterStepFixtures.nothingNewNote(step.mode)
                size: 12
                color: AppTheme.txtSecondary
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
        }
    }

    Item { width: 1; height: 32 }
    Item {
        width: parent.width
        height: continueButton.height
        Row {
            anchors.right: parent.right
            spacing: 12
            TextActionButton {
                objectName: "skipRestButton"
                visible: step.hasAsks
                anchors.verticalCenter: parent.verticalCenter
                text: "Skip the rest for now"
                textStyle: "labelLarge"
                textWeight: 600
                textColor: AppTheme.txtSecondary
            }
            PrimaryButton {
                id: continueButton
                objectName: "continueButton"
                text: "Continue"
                buttonHeight: 48
            }
        }
    }
}

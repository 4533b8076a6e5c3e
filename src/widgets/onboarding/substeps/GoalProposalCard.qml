import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "goal-proposal": the goal the assistant derived, its name, target and horizon adjustable, saved
// or skipped. The first press answers the step; the walker's loading view follows.
ElegantCard {
    id: card
    objectName: "goalProposalCard"
    required property var descriptor
    signal commit(var result)
    // The goal as changed and not yet saved, or nothing: the walker asks before Back throws it
    // away. Reading handedBack follows the chips as well: the model's properties share one signal.
    readonly property var unsent: cardModel.handedBack ? null : cardModel.unsent(nameField.text, valueField.text, descriptionField.text)
    width: parent ? parent.width : 480
    elevation: "lifted"
    padding: 24
    spacing: 12
    // "Save this goal", and the walker's leave question's Save: a target in words is told under
    // its field and nothing is saved.
    function saveUnsent() { cardModel.submit(true, nameField.text, valueField.text, descriptionField.text) }
    GoalProposalCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }

    component Chip: AbstractButton {
        id: chip
        property bool selected: false
        activeFocusOnTab: true
        Keys.onSpacePressed: clicked()
        implicitWidth: chipLabel.implicitWidth + 24
        implicitHeight: 30
        contentItem: AppText { id: chipLabel; text: chip.text; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            textStyle: "bodySmall"; weight: chip.selected ? 600 : 400; color: chip.selected ? AppTheme.accent : AppTheme.txtPrimary }
        background: Rectangle {
            radius: 15
            color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.12) : AppTheme.bgSecondary
            border.width: 1
            border.color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.4) : AppTheme.bdrLight
            FocusRing { control: chip; ringRadius: 15 }
        }
    }

    ElegantSectionLabel { visible: cardModel.reasoning.length > 0; text: "We heard you say" }
    AppText { visible: cardModel.reasoning.length > 0; width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText
        text: cardModel.reasoning; color: AppTheme.txtSecondary }

    ElegantSectionLabel { text: "Goal name" }
    ElegantTextField { id: nameField; objectName: "goalNameField"; width: parent.width; hint: "A short, memorable label"; text: cardModel.nameText }

    ElegantSectionLabel { text: "Metric" }
    Flow {
        width: parent.width
        spacing: 8
        ElegantToneChip { label: cardModel.metricName; tone: "neutral" }
        ElegantToneChip { visible: cardModel.metricUnit.length > 0; label: cardModel.metricUnit; tone: "info" }
        AppText { text: cardModel.directionText; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    }

    Row {
        spacing: 12
        ElegantSectionLabel { text: "Target"; anchors.verticalCenter: parent.verticalCenter }
        Chip { objectName: "targetNumeric"; text: "Numeric"; selected: cardModel.targetKind === "numeric"; onClicked: cardModel.setTargetKind("numeric") }
        Chip { objectName: "targetQualitative"; text: "Qualitative"; selected: cardModel.targetKind === "qualitative"; onClicked: cardModel.setTargetKind("qualitative") }
    }
    ElegantTextField {
        id: valueField
        objectName: "goalTargetValueField"
        visible: cardModel.targetKind === "numeric"
        width: parent.width
        hint: "e.g. 168"
        text: cardModel.valueText
        errorText: cardModel.targetError
        onEdited: cardModel.clearTargetError()
    }
    ElegantTextField {
        id: descriptionField
        objectName: "goalTargetDescriptionField"
        visible: cardModel.targetKind === "qualitative"
        width: parent.width
        hint: "Describe the outcome"
        minLines: 3
        maxLines: 3
        text: cardModel.descriptionText
    }

    ElegantSectionLabel { text: "Horizon" }
    Row {
        spacing: 8
        Chip { text: "Window"; selected: cardModel.horizonKind === "window"; onClicked: cardModel.setHorizonKind("window") }
        Chip { text: "Ongoing"; selected: cardModel.horizonKind === "ongoing"; onClicked: cardModel.setHorizonKind("ongoing") }
        Chip { text: "Lifespan of anchor"; selected: cardModel.horizonKind === "lifespanOfAnchor"; onClicked: cardModel.setHorizonKind("lifespanOfAnchor") }
    }

    ElegantSectionLabel { visible: cardModel.ambiguities.length > 0; text: "I'd like to clarify" }
    Repeater { model: cardModel.ambiguities; delegate: ElegantBulletRow { required property string modelData; width: card.width - 48; text: modelData } }
    ElegantSectionLabel { visible: cardModel.prerequisites.length > 0; text: "Before this can track itself" }
    Repeater {
        model: cardModel.prerequisites
        delegate: ElegantBulletRow { required property string modelData; objectName: "prerequisite"; width: card.width - 48; text: modelData }
    }

    Item {
        width: parent.width
        height: saveButton.implicitHeight
        Row {
            anchors.right: parent.right
            spacing: 12
            TextActionButton {
                objectName: "goalSkipButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Skip for now"
                onClicked: cardModel.submit(false, nameField.text, valueField.text, descriptionField.text)
            }
            PrimaryButton {
                id: saveButton
                objectName: "goalSaveButton"
                text: "Save this goal"
                onClicked: card.saveUnsent()
            }
        }
    }
}

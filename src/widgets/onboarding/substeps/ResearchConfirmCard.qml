import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// The research substep shown in place: what the research found, to confirm, with a line of the
// owner's own; it commits its substep itself and then calls `done`.
SubstepCardFrame {
    id: card
    objectName: "researchConfirmCard"
    property string moduleId
    property string substepId
    property string title: "Tell us about you"
    property string description
    signal done()
    heading: title
    rationale: description
    ResearchConfirmCardModel { id: cardModel; moduleId: card.moduleId; substepId: card.substepId; onDone: card.done() }
    Component.onCompleted: cardModel.start()
    property var picked: []

    OnboardingSkeleton { visible: cardModel.loading; width: parent.width; height: 120 }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: cardModel.candidates
            delegate: AbstractButton {
                id: pill
                required property var modelData
                readonly property bool chosen: card.picked.indexOf(modelData.label) >= 0
                text: modelData.label
                activeFocusOnTab: true
                implicitWidth: pillText.implicitWidth + 24
                implicitHeight: 32
                onClicked: card.picked = chosen ? card.picked.filter(l => l !== modelData.label) : card.picked.concat([modelData.label])
                contentItem: AppText { id: pillText; text: pill.text; textFormat: Text.PlainText; verticalAlignment: Text.AlignVCenter
                    color: pill.chosen ? AppTheme.accent : AppTheme.txtPrimary }
                background: Rectangle { radius: 16; color: pill.chosen ? AppTheme.withAlpha(AppTheme.accent, 0.12) : AppTheme.bgSecondary
                    border.width: 1; border.color: AppTheme.bdrLight; FocusRing { control: pill; ringRadius: 16 } }
            }
        }
    }
    ElegantTextField { id: freeText; width: parent.width; label: "Anything to add?"; minLines: 2; maxLines: 4 }
    AppText { visible: cardModel.errorText.length > 0; width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText
        text: cardModel.errorText; color: AppTheme.error }
    actions: PrimaryButton {
        text: "Continue"
        enabled: !cardModel.busy && !cardModel.loading
        onClicked: cardModel.submit(card.picked, freeText.text)
    }
}

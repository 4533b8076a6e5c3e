import QtQuick
import App.Core
import App.Theme

// The plan itself: its description, a day chip per step, one line per step, and what happens
// after someone replies.
ElegantCard {
    id: card
    property var viewModel
    objectName: "planHeader"
    spacing: 10
    AppText { objectName: "planDescription"; visible: text !== ""; width: parent.width; text: card.viewModel.description; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
    ElegantSectionLabel { text: "The plan" }
    Flow {
        objectName: "dayChips"
        visible: card.viewModel.steps.length > 0
        width: parent.width
        spacing: 6
        Repeater {
            model: card.viewModel.steps
            delegate: ElegantToneChip { required property var modelData; label: modelData.day; tone: "info" }
        }
    }
    Repeater {
        model: card.viewModel.steps
        delegate: Row {
            required property var modelData
            objectName: "stepLine"
            width: card.width - 32
            spacing: 8
            AppText { width: 56; text: modelData.day; textStyle: "labelSmall"; weight: 700; color: AppTheme.txtSecondary }
            AppText { width: parent.width - 64; text: modelData.brief; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
        }
    }
    AppText { objectName: "noSteps"; visible: card.viewModel.steps.length === 0; text: "This plan has no steps yet."; color: AppTheme.txtTertiary }
    AppText { objectName: "replyLine"; width: parent.width; text: card.viewModel.replyLine; textStyle: "labelSmall"; italic: true; wrapMode: Text.Wrap; color: AppTheme.txtTertiary }
}

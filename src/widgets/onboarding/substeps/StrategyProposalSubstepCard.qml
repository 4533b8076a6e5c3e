import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "strategy-proposal": the first proposed strategy as the ratification card; lock-in activates it
// and answers the step, tweak reworks it in a setup conversation.
Column {
    id: card
    objectName: "strategyProposalSubstepCard"
    required property var descriptor
    signal commit(var result)
    width: parent ? parent.width : 480
    spacing: 12
    StrategyProposalSubstepCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }
    StrategistRenderer {
        visible: cardModel.hasProposal
        width: parent.width
        display: cardModel.display
        busy: cardModel.busy
        onLockIn: cardModel.lockIn()
        onTweak: cardModel.tweak()
    }
    AppText {
        visible: !cardModel.hasProposal
        width: parent.width
        wrapMode: Text.Wrap
        text: "No plan to review yet."
        color: AppTheme.txtSecondary
    }
    AppText {
        visible: cardModel.errorText.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cardModel.errorText
        color: AppTheme.error
    }
    TextActionButton { objectName: "strategySkipButton"; text: "Skip for now"; onClicked: cardModel.skip() }
}

import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "strategy-proposal": the first proposed strategy as the ratification card; lock-in activates it
// and answers the step, tweak reworks it in a setup conversation, skip answers without one.
Column {
    id: card
    objectName: "strategyProposalSubstepCard"
    required property var descriptor
    signal commit(var result)
    property alias cardModel: cardModel
    width: parent ? parent.width : 480
    spacing: 12
    StrategyProposalSubstepCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }

    // No proposal: only the way on.
    ElegantCard {
        objectName: "strategySkipOnly"
        visible: !cardModel.hasProposal
        width: parent.width
        padding: 20
        spacing: 10
        ElegantSectionLabel { text: "No plan ready yet" }
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            text: "I'll put one together for you once we have your goals in. Skip for now and we'll surface it on the Strategies page."
            color: AppTheme.txtSecondary
        }
        Item {
            width: parent.width
            height: continueButton.height
            PrimaryButton {
                id: continueButton
                objectName: "strategyContinueButton"
                anchors.right: parent.right
                text: "Continue"
                enabled: !cardModel.handedBack
                onClicked: cardModel.skip()
            }
        }
    }
    StrategistRenderer {
        visible: cardModel.hasProposal
        width: parent.width
        display: cardModel.display
        busy: cardModel.busy || cardModel.handedBack
        onLockIn: cardModel.lockIn()
        onTweak: cardModel.tweak()
    }
    TextActionButton {
        objectName: "strategySkipButton"
        visible: cardModel.hasProposal
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Skip for now"
        textColor: AppTheme.txtTertiary
        enabled: !cardModel.busy && !cardModel.handedBack
        onClicked: cardModel.skip()
    }
    // Below "Skip for now", which on a window of ordinary height is already at the walker's fold:
    // as the message shows it is scrolled into view, or the press would seem to do nothing.
    ElegantCard {
        id: errorCard
        objectName: "strategyError"
        visible: cardModel.errorText.length > 0
        width: parent.width
        accentColor: "#D97548"
        // Later in the turn, once the card's column has taken the message into its layout.
        onVisibleChanged: if (visible) Qt.callLater(card.revealError) // qmllint disable type
        AppText {
            objectName: "strategyErrorText"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: cardModel.errorText
            color: AppTheme.txtPrimary
        }
    }
    function revealError() {
        if (errorCard.visible)
            FocusInSight.reveal(errorCard)
    }
}

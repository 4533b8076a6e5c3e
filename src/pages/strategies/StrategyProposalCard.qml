import QtQuick
import App.Core
import App.Theme

// A draft strategy as a proposal to accept: name, narrative, how much it covers, when I'd check
// in, and "Accept and run this" / "Skip for now" for those who manage strategies.
ElegantCard {
    id: card
    property var strategy: ({})
    property var scopeChips: []
    property var cadenceLines: []
    property bool canManage: false
    property bool accepting: false
    signal accept()
    signal skip()
    objectName: "strategyProposalCard"
    padding: 20
    spacing: 14

    Row {
        width: parent.width
        spacing: 10
        ElegantToneChip { anchors.verticalCenter: parent.verticalCenter; label: "Draft strategy"; tone: "info" }
        AppText { width: parent.width - 130; text: card.strategy.name || ""; textStyle: "titleLarge"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    }
    ElegantSectionLabel { text: "Here's how I'd get you there" }
    AppText { width: parent.width; text: (card.strategy.narrative || "").length > 0 ? card.strategy.narrative : "I'll fill the play in once you share more."; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Flow {
        width: parent.width
        spacing: 6
        Repeater { model: card.scopeChips; delegate: ElegantToneChip { required property string modelData; label: modelData; tone: "neutral" } }
    }
    Column {
        objectName: "proposalCadence"
        visible: card.cadenceLines.length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "When I'd check in" }
        Repeater { model: card.cadenceLines; delegate: ElegantBulletRow { required property string modelData; text: modelData } }
    }
    Item {
        visible: card.canManage
        width: parent.width
        height: acceptButton.height
        Row {
            anchors.right: parent.right
            spacing: 12
            TextActionButton { objectName: "skipButton"; anchors.verticalCenter: parent.verticalCenter; text: "Skip for now"; enabled: !card.accepting; onClicked: card.skip() }
            PrimaryButton { id: acceptButton; objectName: "acceptButton"; text: card.accepting ? "Starting…" : "Accept and run this"; enabled: !card.accepting; onClicked: card.accept() }
        }
    }
    AppText { objectName: "viewOnly"; visible: !card.canManage; width: parent.width; text: "View only — ask the owner to accept or refine this draft."; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
}

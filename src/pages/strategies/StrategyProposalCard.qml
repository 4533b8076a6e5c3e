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
    spacing: 0

    // The chip and the name on one line, the name wrapping beside the chip.
    Row {
        objectName: "proposalHeader"
        width: parent.width
        spacing: 10
        ElegantToneChip {
            id: draftChip
            objectName: "draftChip"
            y: Math.max(0, (nameText.lineHeight - height) / 2)
            label: "Draft strategy"
            tone: "info"
        }
        AppText {
            id: nameText
            objectName: "proposalName"
            width: parent.width - draftChip.width - parent.spacing
            text: card.strategy.name || ""
            textStyle: "titleLarge"
            weight: 600
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    // Each part 16 px under the one before it, its section label 6 px above what it introduces.
    Column {
        objectName: "proposalNarrative"
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "Here's how I'd get you there" }
        AppText { width: parent.width; text: (card.strategy.narrative || "").length > 0 ? card.strategy.narrative : "I'll fill the play in once you share more."; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    }
    Flow {
        objectName: "proposalScope"
        width: parent.width
        topPadding: 16
        spacing: 6
        Repeater { model: card.scopeChips; delegate: ElegantToneChip { required property string modelData; objectName: "scopeChip"; label: modelData; tone: "neutral" } }
    }
    Column {
        objectName: "proposalCadence"
        visible: card.cadenceLines.length > 0
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "When I'd check in" }
        // Each line as wide as the card, so a long one wraps under itself.
        Repeater { model: card.cadenceLines; delegate: ElegantBulletRow { required property string modelData; objectName: "cadenceLine"; width: parent.width; text: modelData } }
    }
    Item {
        objectName: "proposalActions"
        visible: card.canManage
        width: parent.width
        height: acceptButton.height + 20
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 12
            TextActionButton { objectName: "skipButton"; anchors.verticalCenter: parent.verticalCenter; text: "Skip for now"; enabled: !card.accepting; onClicked: card.skip() }
            PrimaryButton { id: acceptButton; objectName: "acceptButton"; text: card.accepting ? "Starting…" : "Accept and run this"; enabled: !card.accepting; onClicked: card.accept() }
        }
    }
    AppText { objectName: "viewOnly"; visible: !card.canManage; width: parent.width; topPadding: 16; text: "View only — ask the owner to accept or refine this draft."; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A source the assistant needs: what it is for and the candidates in the proposal's order (the
// most confident one picked at start, each with its confidence), or, without candidates, a row
// that opens the accounts page to connect one.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var candidates: entry.candidates || []
    readonly property string kindLabel: entry.adapterLabel || "Source"
    readonly property string chosen: model ? (model.revision, model.field(entryIndex, "selectedCandidateId")) : ""
    signal navigateRequested(string route)
    editable: false
    headingOverride: "I need a source to feed this"
    ElegantToneChip { objectName: "adapterChip"; label: card.kindLabel; tone: "info"; filled: true }
    AppText { visible: text.length > 0; width: parent.width; text: card.entry.sourceIntent || ""; weight: 600; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
    Column {
        visible: card.candidates.length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "Which one?" }
        Repeater {
            model: card.candidates
            delegate: AbstractButton {
                id: candidate
                required property var modelData
                readonly property bool selected: modelData.id === card.chosen
                objectName: "candidate-" + modelData.id
                width: parent ? parent.width : 0
                padding: 12
                enabled: card.model && card.model.actionable
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                onClicked: card.model.setField(card.entryIndex, "selectedCandidateId", modelData.id)
                background: Rectangle {
                    radius: 6
                    color: candidate.selected ? AppTheme.withAlpha(AppTheme.toneColor("info"), 0.08) : AppTheme.bgCard
                    border.width: candidate.selected ? 1 : 0.5
                    border.color: candidate.selected ? AppTheme.withAlpha(AppTheme.toneColor("info"), 0.45) : AppTheme.bdrNeutral
                    FocusRing { control: candidate; ringRadius: 6 }
                }
                contentItem: Row {
                    spacing: 10
                    Rectangle {
                        width: 16; height: 16; radius: 8
                        anchors.verticalCenter: parent.verticalCenter
                        color: "transparent"
                        border.width: 1.5
                        border.color: candidate.selected ? AppTheme.toneColor("info") : AppTheme.bdrNeutral
                        Rectangle { visible: candidate.selected; anchors.centerIn: parent; width: 8; height: 8; radius: 4; color: AppTheme.toneColor("info") }
                    }
                    AppText { text: candidate.modelData.label; weight: candidate.selected ? 600 : 400; color: AppTheme.txtPrimary }
                    AppText { visible: text.length > 0; text: candidate.modelData.percent || ""; color: AppTheme.txtTertiary }
                }
            }
        }
    }
    AbstractButton {
        id: connect
        objectName: "connectButton"
        visible: card.candidates.length === 0
        width: parent.width
        enabled: card.model && card.model.actionable
        activeFocusOnTab: true
        padding: 12
        Accessible.name: "Connect " + card.kindLabel + " to enable this"
        background: Rectangle {
            radius: 6
            color: AppTheme.withAlpha(AppTheme.toneColor("info"), 0.08)
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.toneColor("info"), 0.28)
            FocusRing { control: connect; ringRadius: 6 }
        }
        contentItem: AppText { objectName: "connectText"; text: "Connect " + card.kindLabel + " to enable this  \u203A"; weight: 500; color: AppTheme.txtPrimary }
        onClicked: card.navigateRequested("/settings/accounts")
    }
    AppText {
        visible: card.candidates.length === 0
        width: parent.width
        text: "Approve saves this plan. It starts working once " + card.kindLabel + " is connected."
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A source the assistant needs: what it is for and the candidates in the proposal's order (the
// most confident one picked at start, each with its confidence), or, without candidates, a row
// that opens the accounts page to connect one. Not drawn in the proposal frame: a card with the
// info-blue outline and the adapter kind's chip in the header.
ElegantCard {
    id: card
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property var entry: ({})
    property string heading  // the approval's heading; this card says its own in the header row
    readonly property var candidates: entry.candidates || []
    readonly property string kindLabel: entry.adapterLabel || "Source"
    readonly property string chosen: model ? (model.revision, model.field(entryIndex, "selectedCandidateId")) : ""
    // What a tap on a row without an id stores: every such row then shows as chosen, while an
    // untouched card (nothing chosen) shows none of them, and no candidate's id can equal it.
    readonly property string noIdChoice: "\u0001"
    signal navigateRequested(string route)

    width: parent ? parent.width : implicitWidth
    padding: 20
    elevation: "standard"
    accentColor: AppTheme.toneColor("info")

    // The header line: the chip, and beside it the sentence, wrapping under itself when long.
    Row {
        objectName: "prerequisiteHeader"
        width: parent.width
        spacing: 8
        ElegantToneChip {
            id: headerChip
            objectName: "adapterChip"
            width: Math.min(implicitWidth, parent.width / 2)
            y: Math.max(0, (headerText.lineHeight - height) / 2)
            label: card.kindLabel
            tone: "info"
            filled: true
        }
        AppText {
            id: headerText
            objectName: "prerequisiteHeading"
            width: parent.width - headerChip.width - parent.spacing
            text: "I need a source to feed this"
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    // 16 px above and below the intent; without one, the single 16 px gap of the next part.
    AppText {
        objectName: "sourceIntent"
        visible: text.length > 0
        width: parent.width
        topPadding: 16
        text: card.entry.sourceIntent || ""
        weight: 600
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        color: AppTheme.txtPrimary
    }
    Column {
        objectName: "candidateSection"
        visible: card.candidates.length > 0
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "Which one?" }
        Repeater {
            model: card.candidates
            delegate: AbstractButton {
                id: candidate
                required property var modelData
                readonly property bool selected: (modelData.id || "").length > 0 ? modelData.id === card.chosen : card.chosen === card.noIdChoice
                objectName: "candidate-" + modelData.id
                width: parent ? parent.width : 0
                padding: 12
                enabled: card.model && card.model.actionable
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: card.model.setField(card.entryIndex, "selectedCandidateId", (modelData.id || "").length > 0 ? modelData.id : card.noIdChoice)
                background: Rectangle {
                    radius: 6
                    color: candidate.selected ? AppTheme.withAlpha(AppTheme.toneColor("info"), 0.08) : AppTheme.bgCard
                    border.width: candidate.selected ? 1 : AppTheme.hairline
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
                    AppText { width: candidate.availableWidth - 16 - 10 - (percent.visible ? percent.implicitWidth + 10 : 0); anchors.verticalCenter: parent.verticalCenter; text: candidate.modelData.label; weight: candidate.selected ? 600 : 400; wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtPrimary }
                    AppText { id: percent; visible: text.length > 0; anchors.verticalCenter: parent.verticalCenter; text: candidate.modelData.percent || ""; color: AppTheme.txtTertiary }
                }
            }
        }
    }
    Item { width: 1; height: 16; visible: connect.visible }
    AbstractButton {
        id: connect
        objectName: "connectButton"
        visible: card.candidates.length === 0
        width: parent.width
        hoverEnabled: true
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        enabled: card.model && card.model.actionable
        activeFocusOnTab: true
        padding: 12
        Accessible.name: "Connect " + card.kindLabel + " to enable this"
        background: Rectangle {
            radius: 6
            color: AppTheme.withAlpha(AppTheme.toneColor("info"), connect.hovered ? 0.12 : 0.08)
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.toneColor("info"), 0.28)
            FocusRing { control: connect; ringRadius: 6 }
        }
        contentItem: Row {
            spacing: 10
            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/link.svg"; color: AppTheme.toneColor("info") }
            AppText {
                objectName: "connectText"
                anchors.verticalCenter: parent.verticalCenter
                width: connect.availableWidth - 16 - 16 - 2 * 10
                text: "Connect " + card.kindLabel + " to enable this"
                weight: 500
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                color: AppTheme.txtPrimary
            }
            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtSecondary }
        }
        onClicked: card.navigateRequested("/settings/accounts")
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    AppText {
        objectName: "approveSavesText"
        visible: card.candidates.length === 0
        width: parent.width
        topPadding: 8
        elide: Text.ElideNone
        text: "Approve saves this plan. It starts working once " + card.kindLabel + " is connected."
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
    }
}

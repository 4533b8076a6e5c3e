import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A connection the assistant needs first: the provider, a connect row and why. The row opens the
// proposal's web address in the browser (http or https only), its in-app path, or else the
// accounts page; approving saves the plan without waiting for the connection.
ElegantCard {
    id: card
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property var entry: ({})
    property string heading  // the approval's heading; this card says its own in the header row
    readonly property string providerLabel: entry.providerLabel || "this vendor"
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
            objectName: "providerChip"
            width: Math.min(implicitWidth, parent.width / 2)
            y: Math.max(0, (headerText.lineHeight - height) / 2)
            label: card.providerLabel
            tone: "info"
            filled: true
        }
        AppText {
            id: headerText
            objectName: "prerequisiteHeading"
            width: parent.width - headerChip.width - parent.spacing
            text: "I'd need to connect this first"
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    Column {
        objectName: "needSection"
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "What I need" }
        AbstractButton {
            id: connect
            objectName: "connectButton"
            width: parent.width
            enabled: card.model !== null && card.model.actionable
            activeFocusOnTab: true
            hoverEnabled: true
            padding: 12
            Accessible.name: "Connect " + card.providerLabel
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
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
                    text: "Connect " + card.providerLabel
                    weight: 600
                    color: AppTheme.txtPrimary
                }
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtSecondary }
            }
            onClicked: {
                if ((card.entry.connectUrl || "").length > 0 && UiLogic.openExternal(card.entry.connectUrl))
                    return
                card.navigateRequested(card.entry.connectRoute || "/settings/accounts")
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
    AppText {
        objectName: "approveSavesText"
        width: parent.width
        topPadding: 8
        text: "Approve saves this plan. It starts working once " + card.providerLabel + " is connected."
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        color: AppTheme.txtSecondary
    }
    Column {
        objectName: "reasonSection"
        visible: (card.entry.reason || "").trim().length > 0
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "Why" }
        AppText { objectName: "reasonText"; width: parent.width; text: (card.entry.reason || "").trim(); wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtSecondary }
    }
}

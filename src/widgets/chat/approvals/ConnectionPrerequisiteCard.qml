import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A connection the assistant needs first: the provider, a connect row and why. The row opens the
// proposal's web address in the browser (http or https only), its in-app path, or else the
// accounts page; approving saves the plan without waiting for the connection.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property string providerLabel: entry.providerLabel || "this vendor"
    signal navigateRequested(string route)
    editable: false
    headingOverride: "I'd need to connect this first"
    Row {
        spacing: 8
        ElegantToneChip { objectName: "providerChip"; label: card.providerLabel; tone: "info"; filled: true }
    }
    Column {
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "What I need" }
        AbstractButton {
            id: connect
            objectName: "connectButton"
            width: parent.width
            enabled: card.model && card.model.actionable
            activeFocusOnTab: true
            padding: 12
            Accessible.name: "Connect " + card.providerLabel
            background: Rectangle {
                radius: 6
                color: AppTheme.withAlpha(AppTheme.toneColor("info"), 0.08)
                border.width: 1
                border.color: AppTheme.withAlpha(AppTheme.toneColor("info"), 0.28)
                FocusRing { control: connect; ringRadius: 6 }
            }
            contentItem: AppText { objectName: "connectText"; text: "Connect " + card.providerLabel + "  \u203A"; weight: 600; color: AppTheme.txtPrimary }
            onClicked: {
                if ((card.entry.connectUrl || "").length > 0 && UiLogic.openExternal(card.entry.connectUrl))
                    return
                card.navigateRequested(card.entry.connectRoute || "/settings/accounts")
            }
        }
    }
    AppText { width: parent.width; text: "Approve saves this plan. It starts working once " + card.providerLabel + " is connected."; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
    Column {
        visible: (card.entry.reason || "").trim().length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "Why" }
        AppText { objectName: "reasonText"; width: parent.width; text: card.entry.reason || ""; wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
    }
}

import QtQuick
import App.Core
import App.Theme

// A connection the assistant needs first: the provider, why, and a button that starts connecting.
ProposalCardShell {
    id: card
    property var entry: ({})
    signal navigateRequested(string route)
    editable: false
    headingOverride: "Before I go on, I need this connection"
    title: entry.provider ? "Connect " + entry.provider : "Connect an account"
    ProposalValueRow { hideWhenEmpty: true; label: "Why"; value: card.entry.reason || "" }
    TextActionButton {
        objectName: "connectButton"
        visible: card.model && card.model.actionable
        text: "Connect"
        textColor: AppTheme.accent
        onClicked: {
            if ((card.entry.connectUrl || "").length > 0 && UiLogic.openExternal(card.entry.connectUrl))
                return
            card.navigateRequested(card.entry.connectRoute || "/settings/accounts")
        }
    }
}

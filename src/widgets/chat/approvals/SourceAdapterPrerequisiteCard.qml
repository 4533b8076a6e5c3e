import QtQuick
import App.Core
import App.Theme

// A source the assistant wants to add: what it is for and the candidates, best match first and
// preselected; the operator can pick another.
ProposalCardShell {
    id: card
    property var entry: ({})
    editable: false
    headingOverride: "I want to add a source for this"
    title: entry.sourceIntent || "Add a source"
    ProposalValueRow { hideWhenEmpty: true; label: "Kind of source"; value: card.entry.adapterKind || "" }
    ProposalChoiceRow {
        visible: (card.entry.candidates || []).length > 0
        model: card.model; entryIndex: card.entryIndex; field: "selectedCandidateId"; label: "Use this source"
        choices: (card.entry.candidates || []).map(c => ({ value: c.id, label: c.label }))
    }
    AppText {
        visible: (card.entry.candidates || []).length === 0
        width: parent.width
        text: "I couldn't find a matching source yet."
        textStyle: "bodySmall"
        color: AppTheme.txtSecondary
    }
}

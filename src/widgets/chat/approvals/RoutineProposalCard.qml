import QtQuick
import App.Core
import App.Theme

// A proposed check-in: its name and what it does each time (both editable), when and why.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Name" }
    ProposalValueRow { visible: !card.editMode; label: "What I will do"; value: (card.model.revision, card.model.field(card.entryIndex, "action")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "action"; label: "What I will do"; minLines: 2; maxLines: 4 }
    ProposalValueRow { hideWhenEmpty: true; label: "When"; value: card.spec.cadenceLabel || "" }
    ProposalValueRow { hideWhenEmpty: true; label: "Why"; value: card.spec.intent || "" }
    ProposalQuestions { reasoning: card.entry.reasoning || ""; questions: card.entry.ambiguities || []; showReasoning: card.editMode }
}

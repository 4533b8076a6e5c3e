import QtQuick
import App.Core
import App.Theme

// A proposed check-in: its name and what it does each time (both editable), when and why. The
// schedule shows only through the proposal's own cadence text.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property var questions: entry.ambiguities || []
    heroTitle: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    heardYouSay: editMode ? (entry.reasoning || "") : ""
    afterFields: questions.length > 0 ? clarifying : null

    Component { id: clarifying; ProposalClarifyingQuestions { questions: card.questions } }

    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Name"; hint: "What I call this check-in."
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; hint: "e.g. \u201CMorning news round-up\u201D" }
    }
    ProposalFieldBlock {
        key: "action"; label: "What I will do"; hint: card.editMode ? "The work I do each time this runs." : ""
        ProposalReadOnlyValue { visible: !card.editMode; text: (card.model.revision, card.model.field(card.entryIndex, "action")) }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "action"; minLines: 1; maxLines: 4; hint: "e.g. \u201CPull the overnight mentions and send me a short summary\u201D" }
    }
    ProposalFieldBlock {
        visible: (card.spec.cadenceLabel || "").trim().length > 0
        key: "cadenceLabel"; label: "When"
        ProposalReadOnlyValue { text: card.spec.cadenceLabel || "" }
    }
    ProposalFieldBlock {
        visible: (card.spec.intent || "").trim().length > 0
        key: "intent"; label: "Why"
        ProposalSupportingValue { value: card.spec.intent || "" }
    }
}

import QtQuick
import App.Core
import App.Theme

// A playbook rule to capture: its text and scope; a rule that conflicts with existing notes asks
// which side wins.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property bool conflicts: entry.disposition === "conflicts-with-existing"
    note: entry.disposition === "merge-into-existing" ? "I'll merge this into an existing note" + ((entry.existingNoteContent || "").length > 0 ? ": \u201C" + entry.existingNoteContent + "\u201D" : ".")
        : conflicts ? "This conflicts with what you told me before." : ""
    ProposalValueRow { visible: !card.editMode; label: "The rule"; value: (card.model.revision, card.model.field(card.entryIndex, "content")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "content"; label: "The rule"; minLines: 2; maxLines: 5 }
    ProposalChoiceRow {
        visible: card.editMode
        model: card.model; entryIndex: card.entryIndex; field: "scope"; label: "Kind of rule"
        choices: [{ value: "business", label: "Business" }, { value: "permanent", label: "Permanent" }, { value: "temporary", label: "Temporary" }, { value: "brandVoice", label: "Brand voice" }, { value: "preferences", label: "Preferences" }, { value: "relationships", label: "Relationships" }, { value: "operations", label: "Operations" }, { value: "custom", label: "Custom" }]
    }
    Repeater {
        model: card.conflicts ? (card.entry.conflictsWith || []) : []
        delegate: ProposalValueRow { required property var modelData; label: "Existing note" + (modelData.reason.length > 0 ? " — " + modelData.reason : ""); value: modelData.content }
    }
    ProposalChoiceRow {
        visible: card.conflicts
        model: card.model; entryIndex: card.entryIndex; field: "conflictResolution"; label: "Which should I keep?"
        choices: [{ value: "keep-new", label: "Keep the new rule" }, { value: "keep-old", label: "Keep the old one" }, { value: "keep-both", label: "Keep both" }]
    }
}

import QtQuick
import App.Core
import App.Theme

// A proposed standing rule: when its condition holds, the action; its priority, action type and
// whether each run waits for approval.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    note: entry.disposition === "update" ? "This updates your rule \u201C" + (entry.existingMandateName || "an existing rule") + "\u201D."
        : entry.disposition === "extend" ? "This extends your rule \u201C" + (entry.extendsMandateName || "an existing rule") + "\u201D."
        : ""
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Rule name" }
    ProposalValueRow { visible: !card.editMode; label: "When"; value: (card.model.revision, card.model.field(card.entryIndex, "condition")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "condition"; label: "When"; minLines: 2; maxLines: 4 }
    ProposalValueRow { visible: !card.editMode; label: "Then"; value: (card.model.revision, card.model.field(card.entryIndex, "action")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "action"; label: "Then"; minLines: 2; maxLines: 4 }
    ProposalValueRow { visible: !card.editMode; label: "Priority"; value: (card.model.revision, card.model.field(card.entryIndex, "priority")) }
    ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "priority"; label: "Priority"; choices: [{ value: "LOW", label: "Low" }, { value: "MEDIUM", label: "Medium" }, { value: "HIGH", label: "High" }, { value: "URGENT", label: "Urgent" }] }
    ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "actionType"; label: "What I do"; choices: [{ value: "NOTIFY", label: "Notify" }, { value: "ALERT", label: "Alert" }, { value: "DRAFT", label: "Draft" }, { value: "EXECUTE", label: "Execute" }, { value: "ESCALATE", label: "Escalate" }] }
    ProposalChoiceRow { model: card.model; entryIndex: card.entryIndex; field: "requiresApproval"; label: "Ask me before acting"; choices: [{ value: "true", label: "Yes" }, { value: "false", label: "No" }]; enabled: card.editMode }
    ProposalValueRow { hideWhenEmpty: true; label: "Also applies"; value: (card.entry.boundToAddenda || []).join(", ") }
}

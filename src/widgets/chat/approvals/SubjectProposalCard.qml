import QtQuick
import App.Core
import App.Theme

// A subject to watch: its name, aliases and kind (editable); a subject already tracked asks to
// confirm reusing it.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool matchExisting: entry.disposition === "match-existing"
    readonly property string existingName: entry.matchesExistingSubjectName || ""
    headingOverride: matchExisting ? "I already track this — confirm to keep using it" : ""
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    note: matchExisting ? "I already know " + (existingName.length > 0 ? "\u201C" + existingName + "\u201D" : "this") + " — using the existing entry. Confirm to proceed." : ""
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Name" }
    ProposalValueRow { visible: !card.editMode; label: "Also known as"; value: (card.model.revision, card.model.field(card.entryIndex, "aliases")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "aliases"; label: "Also known as"; helpText: "Separate names with commas." }
    ProposalValueRow { visible: !card.editMode; label: "Kind"; value: (card.model.revision, card.model.field(card.entryIndex, "category")) }
    ProposalChoiceRow {
        visible: card.editMode
        model: card.model; entryIndex: card.entryIndex; field: "category"; label: "Kind"
        choices: [{ value: "PERSON", label: "Person" }, { value: "ORGANIZATION", label: "Organization" }, { value: "TOPIC", label: "Topic" }, { value: "EVENT", label: "Event" }, { value: "REGION", label: "Region" }, { value: "PHENOMENON", label: "Phenomenon" }, { value: "MEDIA_OUTLET", label: "Media outlet" }, { value: "COHORT", label: "Cohort" }, { value: "WORKFLOW", label: "Workflow" }, { value: "SELF", label: "Self" }, { value: "OTHER", label: "Other" }]
    }
    ProposalValueRow { hideWhenEmpty: true; label: "Reference"; value: card.spec.canonicalId || "" }
}

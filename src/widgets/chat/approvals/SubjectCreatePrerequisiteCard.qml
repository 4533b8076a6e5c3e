import QtQuick
import App.Core
import App.Theme

// An entity the assistant needs to add before it can go on: its name and kind, both editable.
ProposalCardShell {
    id: card
    property var entry: ({})
    editable: false
    headingOverride: "I want to add this to what I track"
    title: ""
    ProposalValueRow { hideWhenEmpty: true; label: "Why"; value: card.entry.reason || "" }
    ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "proposedName"; label: "Name" }
    ProposalChoiceRow {
        model: card.model; entryIndex: card.entryIndex; field: "category"; label: "Kind"
        choices: [{ value: "PERSON", label: "Person" }, { value: "ORGANIZATION", label: "Organization" }, { value: "TOPIC", label: "Topic" }, { value: "EVENT", label: "Event" }, { value: "REGION", label: "Region" }, { value: "PHENOMENON", label: "Phenomenon" }, { value: "MEDIA_OUTLET", label: "Media outlet" }, { value: "COHORT", label: "Cohort" }, { value: "WORKFLOW", label: "Workflow" }, { value: "SELF", label: "Self" }, { value: "OTHER", label: "Other" }]
    }
}

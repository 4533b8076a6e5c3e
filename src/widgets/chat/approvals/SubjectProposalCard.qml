import QtQuick
import App.Core
import App.Theme

// A subject to watch: who or what it is, its kind and the names it goes by (all editable), and
// the reference it matched; a subject already tracked asks to confirm reusing it.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool matchExisting: entry.disposition === "match-existing"
    readonly property string existingName: (entry.matchesExistingSubjectName || "").trim()
    readonly property var kinds: [{ value: "PERSON", label: "Person" }, { value: "ORGANIZATION", label: "Organisation" }, { value: "PHENOMENON", label: "Ongoing situation" }, { value: "EVENT", label: "Event" }, { value: "REGION", label: "Place / region" }, { value: "TOPIC", label: "Topic" }, { value: "MEDIA_OUTLET", label: "Publication" }, { value: "SELF", label: "You / your org" }, { value: "WORKFLOW", label: "Workflow" }, { value: "COHORT", label: "Cohort" }, { value: "OTHER", label: "Other" }]
    headingOverride: matchExisting ? "I already track this — confirm to keep using it" : ""
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    note: matchExisting ? "I already know " + (existingName.length > 0 ? "\u201C" + existingName + "\u201D" : "this") + " — using the existing entry. Confirm to proceed." : ""
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Who or what"; helpText: "The entity I will watch."; hint: "e.g. \u201CNorthwind Traders\u201D" }
    ProposalChoiceRow { model: card.model; entryIndex: card.entryIndex; field: "category"; label: "Kind"; choices: card.kinds; enabled: card.editMode }
    Column {
        visible: !card.editMode
        width: parent.width
        spacing: 6
        AppText { width: parent.width; text: "Also known as"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        AppText { visible: (card.spec.aliases || []).length === 0; text: "—"; color: AppTheme.txtTertiary }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: card.spec.aliases || []
                delegate: ElegantToneChip { required property var modelData; label: modelData; tone: "neutral" }
            }
        }
    }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "aliases"; label: "Also known as"; helpText: "Comma-separated."; hint: "e.g. \u201C@northwind, Northwind Traders\u201D" }
    ProposalValueRow { hideWhenEmpty: true; label: "Reference"; value: (card.spec.canonicalId || "").trim().length > 0 ? "matched: " + card.spec.canonicalId : "" }
}

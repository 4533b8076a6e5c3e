import QtQuick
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
    // The name stands as the title while viewing, so its block shows only while editing.
    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Who or what"; hint: "The entity I will watch."
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; hint: "e.g. \u201CNorthwind Traders\u201D" }
    }
    ProposalFieldBlock {
        key: "category"; label: "Kind"
        ProposalChoiceRow { model: card.model; entryIndex: card.entryIndex; field: "category"; label: ""; choices: card.kinds; readOnly: !card.editMode }
    }
    // View mode shows the proposed aliases; what is typed in the field is what approval sends.
    ProposalFieldBlock {
        key: "aliases"; label: "Also known as"; hint: card.editMode ? "Comma-separated." : ""
        AppText { visible: !card.editMode && (card.spec.aliases || []).length === 0; text: "—"; color: AppTheme.txtTertiary }
        Flow {
            visible: !card.editMode
            width: parent.width
            spacing: 6
            Repeater {
                model: card.spec.aliases || []
                delegate: ElegantToneChip { required property var modelData; label: modelData; tone: "neutral" }
            }
        }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "aliases"; hint: "e.g. \u201C@northwind, Northwind Traders\u201D" }
    }
    ProposalFieldBlock {
        visible: (card.spec.canonicalId || "").trim().length > 0
        key: "canonicalId"; label: "Reference"
        AppText { objectName: "canonicalId"; width: parent.width; text: "matched: " + (card.spec.canonicalId || ""); font.family: AppTheme.monoFontFamily; wrapMode: Text.Wrap; color: AppTheme.txtTertiary }
    }
}

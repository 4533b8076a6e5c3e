import QtQuick
import App.Core
import App.Theme

// A proposed dashboard tile: what it watches (read only), the attention brief, the advice policy
// and the size (editable); a refresh of an existing tile says so.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: entry.disposition === "update"
    readonly property string existingName: entry.existingWidgetName || ""
    headingOverride: isUpdate ? "Here's the refresh I drafted" : ""
    title: editMode ? existingName : (entry.headline || "")
    note: isUpdate ? "I found " + (existingName.length > 0 ? "\u201C" + existingName + "\u201D" : "this widget") + " already — I'll refresh it in place." : ""
    ProposalValueRow { label: "Tile"; value: card.spec.shapeId || "" }
    ProposalValueRow { hideWhenEmpty: true; label: "Watches"; value: card.spec.subjectId || "" }
    ProposalValueRow { visible: !card.editMode; label: "What I pay attention to"; value: (card.model.revision, card.model.field(card.entryIndex, "synthesisFocus")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "synthesisFocus"; label: "What I pay attention to"; minLines: 2; maxLines: 4 }
    ProposalValueRow { visible: !card.editMode; label: "Advice I give"; value: (card.model.revision, card.model.field(card.entryIndex, "actionPolicy")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "actionPolicy"; label: "Advice I give"; minLines: 2; maxLines: 4 }
    ProposalChoiceRow {
        model: card.model; entryIndex: card.entryIndex; field: "size"; label: "Size"; fallbackValue: "medium"; enabled: card.editMode
        choices: [{ value: "small", label: "Small" }, { value: "medium", label: "Medium" }, { value: "large", label: "Large" }]
    }
}

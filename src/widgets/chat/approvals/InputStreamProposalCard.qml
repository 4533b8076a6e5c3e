import QtQuick
import App.Core
import App.Theme

// A proposed input stream: its name, source and, for a polled stream, the minutes between checks
// (editable); provider, kind and subject travel back as proposed.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: entry.disposition === "update"
    readonly property string existingName: entry.existingStreamName || ""
    headingOverride: isUpdate ? "Here's the update I drafted" : ""
    title: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    note: isUpdate ? "I found " + (existingName.length > 0 ? "\u201C" + existingName + "\u201D" : "this stream") + " already — I'll update it in place." : ""
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Name" }
    ProposalValueRow { label: "From"; value: (card.spec.provider || "") + " · " + (card.spec.kind || "") }
    ProposalValueRow { visible: !card.editMode; label: "Source"; value: (card.model.revision, card.model.field(card.entryIndex, "source")) }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "source"; label: "Source" }
    ProposalValueRow { visible: !card.editMode && card.entry.isPoll === true; label: "How often"; value: (card.model.revision, card.model.field(card.entryIndex, "cadence").length > 0 ? card.model.field(card.entryIndex, "cadence") + " min" : "") }
    ProposalEditField { visible: card.editMode && card.entry.isPoll === true; model: card.model; entryIndex: card.entryIndex; field: "cadence"; label: "How often"; hint: "Minutes between checks (5–1440)." }
    ProposalValueRow { hideWhenEmpty: true; label: "Feeds"; value: card.spec.subjectId || "" }
}

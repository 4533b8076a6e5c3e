import QtQuick
import App.Theme

// A proposed home widget: what it watches, the brief and the advice policy (editable), its shape
// and its size (picked); a refresh of an existing widget says so.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: entry.disposition === "update"
    readonly property string headline: (typeof entry.headline === "string" ? entry.headline : "").trim()
    readonly property string existingName: (entry.existingWidgetName || "").trim()
    readonly property var shapes: ({ "generic.subject-pulse": "Subject pulse", "restaurant.floor-pulse": "Restaurant floor pulse", "poultry.shed-pulse": "Poultry shed pulse", "retail.floor-pulse": "Retail floor pulse", "common.competitors": "Competitor watch", "common.mentions-dossier": "Mentions dossier", "marketing.signal": "Marketing signal" })
    headingOverride: isUpdate ? "Here's the refresh I drafted" : ""
    title: editMode ? "" : (headline.length > 0 ? headline : existingName)
    note: isUpdate ? "I found " + (existingName.length > 0 ? "\u201C" + existingName + "\u201D" : "this widget") + " already — I'll refresh it in place." : ""
    ProposalFieldBlock {
        key: "subjectId"; label: "What I'll watch"
        ElegantToneChip { visible: card.headline.length > 0; label: card.headline; tone: "neutral" }
        AppText { visible: card.headline.length === 0; text: (card.spec.subjectId || "").length > 0 ? "(unknown Subject)" : "(new — will create on confirm)"; italic: true; color: AppTheme.txtTertiary }
    }
    ProposalFieldBlock {
        key: "synthesisFocus"; label: "What to pay attention to"; hint: card.editMode ? "Keep it concise — the EA reads this as your editorial brief." : ""
        ProposalReadOnlyValue { visible: !card.editMode; text: (card.model.revision, card.model.field(card.entryIndex, "synthesisFocus")) }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "synthesisFocus"; minLines: 2; maxLines: 3; hint: "e.g. \u201CPay attention to pricing announcements and PR moves.\u201D" }
    }
    ProposalFieldBlock {
        key: "actionPolicy"; label: "How I should advise"; hint: card.editMode ? "What kinds of recommendations to surface — and which to suppress." : ""
        ProposalReadOnlyValue { visible: !card.editMode; text: (card.model.revision, card.model.field(card.entryIndex, "actionPolicy")) }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "actionPolicy"; minLines: 2; maxLines: 3; hint: "e.g. \u201CRecommend pricing-response moves; never suggest marketing pivots.\u201D" }
    }
    ProposalFieldBlock {
        key: "shapeId"; label: "Tile shape"
        ElegantToneChip { objectName: "shapeChip"; label: card.shapes[card.spec.shapeId] || card.spec.shapeId || ""; tone: "neutral" }
    }
    // A proposal without a size shows medium; only a pick writes a size to send.
    ProposalFieldBlock {
        key: "size"; label: "Tile size"
        ProposalChoiceRow {
            model: card.model; entryIndex: card.entryIndex; field: "size"; label: ""; fallbackValue: "medium"; readOnly: !card.editMode
            choices: [{ value: "small", label: "small" }, { value: "medium", label: "medium" }, { value: "large", label: "large" }]
        }
    }
}

import QtQuick
import App.Core
import App.Theme

// A proposed standing rule: what it watches for, what it does, where, how urgently, how it acts
// and whether it asks first. An update says which rule it changes; an extension lists the
// channels it adds.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property string disposition: entry.disposition || "create"
    readonly property string actionText: (model.revision, model.field(entryIndex, "action").trim())
    readonly property bool asksFirst: (model.revision, model.field(entryIndex, "requiresApproval")) === "true"
    readonly property var priorityTones: ({ LOW: "info", MEDIUM: "neutral", HIGH: "warning", URGENT: "critical" })
    headingOverride: disposition === "update" ? "Here's the update I drafted" : disposition === "extend" ? "Here's what I'd add to the rule" : ""
    heroTitle: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    badge: disposition === "update" ? updateBadge : disposition === "extend" ? extendBadge : null

    Component { id: updateBadge; ProposalUpdateBadge { existingName: card.entry.existingMandateName || ""; noun: "rule" } }
    Component {
        id: extendBadge
        Column {
            width: parent ? parent.width : 300
            spacing: 8
            Row {
                width: parent.width
                spacing: 6
                Text { id: extendIcon; text: IconGlyphs.glyph(0xE13D); font.family: IconGlyphs.family; font.pixelSize: 14; color: "#0078D4"; textFormat: Text.PlainText }
                AppText { objectName: "extendBadge"; width: parent.width - extendIcon.width - 6; text: card.entry.extendText || ""; weight: 500; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
            }
            Flow {
                objectName: "addedChannels"
                visible: (card.entry.addendaLabels || []).length > 0
                width: parent.width
                spacing: 6
                Repeater {
                    model: card.entry.addendaLabels || []
                    delegate: ElegantToneChip { required property var modelData; label: modelData; tone: "info" }
                }
            }
        }
    }

    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Rule name"; hint: "A short, memorable label."
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; hint: "e.g. \u201CAlert me on competitor launches\u201D" }
    }
    ProposalFieldBlock {
        key: "condition"; label: "What I will watch for"
        ProposalReadOnlyValue { visible: !card.editMode; text: (card.model.revision, card.model.field(card.entryIndex, "condition")) }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "condition"; maxLines: 3; hint: "Describe the trigger" }
    }
    ProposalFieldBlock {
        key: "action"; label: "What I will do"
        AppText {
            objectName: "actionValue"
            visible: !card.editMode
            width: parent.width
            text: card.actionText.length > 0 ? card.actionText : "(observe only)"
            font.italic: card.actionText.length === 0
            color: card.actionText.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "action"; maxLines: 3; hint: "Describe the action — leave blank to observe only" }
    }
    ProposalFieldBlock {
        key: "boundTo"; label: "Where"
        AppText { visible: (card.entry.boundToLabels || []).length === 0; text: "Anywhere"; color: AppTheme.txtTertiary }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: card.entry.boundToLabels || []
                delegate: ElegantToneChip { required property var modelData; label: modelData; tone: "neutral" }
            }
        }
    }
    ProposalFieldBlock {
        key: "priority"; label: "How urgent"
        ElegantToneChip {
            objectName: "chosen-priority"
            visible: !card.editMode
            readonly property string value: (card.model.revision, card.model.field(card.entryIndex, "priority"))
            label: value.toLowerCase()
            tone: card.priorityTones[value] || "neutral"
        }
        ProposalChoiceRow {
            visible: card.editMode
            model: card.model; entryIndex: card.entryIndex; field: "priority"
            choices: [{ value: "LOW", label: "low" }, { value: "MEDIUM", label: "medium" }, { value: "HIGH", label: "high" }, { value: "URGENT", label: "urgent" }]
        }
    }
    ProposalFieldBlock {
        key: "actionType"; label: "How I should act"
        ProposalChoiceRow {
            readOnly: !card.editMode
            model: card.model; entryIndex: card.entryIndex; field: "actionType"
            choices: [{ value: "EMPTY_ACTION", label: "Observe only" }, { value: "NOTIFY", label: "Notify me" }, { value: "ALERT", label: "Alert me" }, { value: "DRAFT", label: "Draft a reply" }, { value: "EXECUTE", label: "Take action" }, { value: "ESCALATE", label: "Escalate to a human" }]
        }
    }
    ProposalFieldBlock {
        key: "requiresApproval"; label: "Ask before acting?"
        ElegantToneChip {
            objectName: "chosen-requiresApproval"
            visible: !card.editMode
            label: card.asksFirst ? "Ask first" : "Auto"
            tone: card.asksFirst ? "warning" : "success"
        }
        ProposalChoiceRow {
            visible: card.editMode
            model: card.model; entryIndex: card.entryIndex; field: "requiresApproval"
            choices: [{ value: "false", label: "Auto" }, { value: "true", label: "Ask first" }]
        }
    }
}

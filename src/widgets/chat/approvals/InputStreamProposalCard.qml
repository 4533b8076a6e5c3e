import QtQuick
import App.Core
import App.Theme

// A proposed input stream: its name, what it watches (provider and source), how it gets its data
// and, for a polled stream, how often (editable); a webhook's handling of bursts and the subject
// it tracks are shown as proposed. An update says which stream it changes.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property bool isUpdate: entry.disposition === "update"
    readonly property string existingName: (entry.existingStreamName || "").trim()
    headingOverride: isUpdate ? "Here's the update I drafted" : ""
    heroTitle: editMode ? "" : (model.revision, model.field(entryIndex, "name").trim())
    badge: isUpdate ? updateBadge : null
    Component { id: updateBadge; ProposalUpdateBadge { existingName: card.existingName; noun: "stream" } }
    ProposalFieldBlock {
        visible: card.editMode
        key: "name"; label: "Stream name"; hint: "A short, memorable label."
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "name"; hint: "e.g. \u201C@acme on Twitter\u201D" }
    }
    ProposalFieldBlock {
        key: "source"; label: "What I will watch"; hint: card.editMode ? (card.entry.providerHint || "") : ""
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "source"; hint: "e.g. @acme (Twitter handle)" }
        Row {
            visible: !card.editMode
            width: parent.width
            spacing: 8
            ElegantToneChip { id: providerChip; objectName: "providerChip"; anchors.verticalCenter: parent.verticalCenter; label: card.entry.providerLabel || ""; tone: "neutral" }
            AppText {
                readonly property string source: (card.model.revision, card.model.field(card.entryIndex, "source").trim())
                objectName: "sourceValue"
                width: parent.width - providerChip.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: source.length > 0 ? source : "—"
                weight: source.length > 0 ? 500 : 400
                color: source.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
    }
    ProposalFieldBlock {
        key: "kind"; label: "How I will get it"
        ElegantToneChip { objectName: "kindChip"; label: (card.model.revision, card.model.summary(card.entryIndex, "kindText")); tone: "neutral" }
    }
    ProposalFieldBlock {
        visible: card.entry.isPoll === true
        key: "cadenceMinutes"; label: "How often"; hint: card.editMode ? "Minutes between checks (5\u20131440)." : ""
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "cadence"; hint: "60"; keyboardType: Qt.ImhPreferNumbers }
        AppText {
            objectName: "cadenceValue"
            visible: !card.editMode
            width: parent.width
            text: (card.model.revision, card.model.summary(card.entryIndex, "cadenceText"))
            // No typed cadence: the hourly default, told as such.
            italic: (card.model.revision, card.model.summary(card.entryIndex, "cadenceIsDefault")) === "true"
            color: AppTheme.txtPrimary
            lineHeightFactor: 1.35
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    ProposalFieldBlock {
        visible: card.entry.isWebhook === true
        key: "aggregation"; label: "How I will handle bursts"
        AppText { objectName: "aggregationText"; width: parent.width; text: card.entry.aggregationText || ""; italic: true; wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtTertiary }
    }
    ProposalFieldBlock {
        key: "subjectId"; label: "What it tracks"
        ElegantToneChip { visible: (card.spec.subjectId || "").length > 0; label: card.spec.subjectId || ""; tone: "info" }
        AppText { visible: (card.spec.subjectId || "").length === 0; text: "Not yet tied to a subject"; italic: true; color: AppTheme.txtTertiary }
    }
}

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
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "name"; label: "Stream name"; helpText: "A short, memorable label."; hint: "e.g. \u201C@acme on Twitter\u201D" }
    Column {
        visible: !card.editMode
        width: parent.width
        spacing: 6
        AppText { width: parent.width; text: "What I will watch"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        Row {
            spacing: 8
            ElegantToneChip { objectName: "providerChip"; label: card.entry.providerLabel || ""; tone: "neutral" }
            AppText {
                readonly property string source: (card.model.revision, card.model.field(card.entryIndex, "source").trim())
                text: source.length > 0 ? source : "—"
                weight: source.length > 0 ? 500 : 400
                color: source.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
            }
        }
    }
    ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "source"; label: "What I will watch"; helpText: card.entry.providerHint || ""; hint: "e.g. @acme (Twitter handle)" }
    Column {
        width: parent.width
        spacing: 6
        AppText { width: parent.width; text: "How I will get it"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        ElegantToneChip { objectName: "kindChip"; label: (card.model.revision, card.model.summary(card.entryIndex, "kindText")); tone: "neutral" }
    }
    ProposalValueRow { visible: !card.editMode && card.entry.isPoll === true; label: "How often"; value: (card.model.revision, card.model.summary(card.entryIndex, "cadenceText")) }
    ProposalEditField { visible: card.editMode && card.entry.isPoll === true; model: card.model; entryIndex: card.entryIndex; field: "cadence"; label: "How often"; helpText: "Minutes between checks (5–1440)."; hint: "60" }
    Column {
        visible: card.entry.isWebhook === true
        width: parent.width
        spacing: 4
        AppText { width: parent.width; text: "How I will handle bursts"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        AppText { objectName: "aggregationText"; width: parent.width; text: card.entry.aggregationText || ""; italic: true; wrapMode: Text.Wrap; color: AppTheme.txtTertiary }
    }
    Column {
        width: parent.width
        spacing: 4
        AppText { width: parent.width; text: "What it tracks"; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
        ElegantToneChip { visible: (card.spec.subjectId || "").length > 0; label: card.spec.subjectId || ""; tone: "info" }
        AppText { visible: (card.spec.subjectId || "").length === 0; text: "Not yet tied to a subject"; italic: true; color: AppTheme.txtTertiary }
    }
}

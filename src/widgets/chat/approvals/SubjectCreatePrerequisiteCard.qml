import QtQuick
import App.Core
import App.Theme

// A subject the assistant needs to add before it can go on: its name and kind (both editable),
// why, and what it already picked up about it. Not drawn in the proposal frame: a card with the
// info-blue outline, the kind's chip in the header, and each part under its section label.
ElegantCard {
    id: card
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property var entry: ({})
    property string heading  // the approval's heading; this card says its own in the header row
    // The picker's kinds in their order; the labels are this card's own.
    readonly property var kinds: [{ value: "PERSON", label: "Person" }, { value: "ORGANIZATION", label: "Organisation" }, { value: "PHENOMENON", label: "Phenomenon" }, { value: "EVENT", label: "Event" }, { value: "REGION", label: "Region" }, { value: "TOPIC", label: "Topic" }, { value: "MEDIA_OUTLET", label: "Media outlet" }, { value: "SELF", label: "You / your org" }, { value: "COHORT", label: "Cohort" }, { value: "WORKFLOW", label: "Workflow" }, { value: "OTHER", label: "Other" }]
    readonly property string category: model ? (model.revision, model.field(entryIndex, "category")) : "OTHER"
    readonly property string categoryLabel: (kinds.find(k => k.value === category) || kinds[kinds.length - 1]).label
    readonly property var menuItems: kinds.map(k => ({ value: k.value, label: k.label, selected: k.value === category }))
    readonly property var hints: entry.hints || []  // [{key, text}] in the payload's order

    // A pick outside the eleven kinds (or none) leaves the kind as it is.
    function chooseKind(value) {
        if (model && kinds.some(k => k.value === value))
            model.setField(entryIndex, "category", value)
    }
    // One kind up or down the list, stopping at its ends.
    function stepKind(delta) {
        const i = kinds.findIndex(k => k.value === category)
        const next = Math.max(0, Math.min(kinds.length - 1, i + delta))
        if (next !== i)
            chooseKind(kinds[next].value)
    }

    width: parent ? parent.width : implicitWidth
    padding: 20
    elevation: "standard"
    accentColor: AppTheme.toneColor("info")

    // The header line: the chip, and beside it the sentence, wrapping under itself when long.
    Row {
        objectName: "prerequisiteHeader"
        width: parent.width
        spacing: 8
        ElegantToneChip {
            id: headerChip
            objectName: "categoryChip"
            width: Math.min(implicitWidth, parent.width / 2)
            y: Math.max(0, (headerText.lineHeight - height) / 2)
            label: card.categoryLabel
            tone: "info"
            filled: true
        }
        AppText {
            id: headerText
            objectName: "prerequisiteHeading"
            width: parent.width - headerChip.width - parent.spacing
            text: "I'd like to add this to your Subjects"
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
    Column {
        objectName: "nameSection"
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "Name" }
        ProposalEditField { model: card.model; entryIndex: card.entryIndex; field: "proposedName"; hint: "Subject name"; textWeight: 500 }
    }
    Column {
        objectName: "kindSection"
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "Kind" }
        ElegantDropdownButton {
            id: kindPicker
            objectName: "kindPicker"
            label: card.categoryLabel
            enabled: card.model !== null && card.model.actionable
            Accessible.description: "Kind"
            onClicked: kindMenu.open()
            // Arrows on the closed picker step through the kinds, as a desktop combo box does.
            Keys.onUpPressed: card.stepKind(-1)
            Keys.onDownPressed: card.stepKind(1)
        }
        ElegantPopup {
            id: kindMenu
            objectName: "kindMenu"
            anchor: kindPicker
            menuWidth: 220
            items: card.menuItems
            onSelected: (value) => card.chooseKind(value)
        }
    }
    Column {
        objectName: "reasonSection"
        visible: (card.entry.reason || "").trim().length > 0
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "Why" }
        AppText { objectName: "reasonText"; width: parent.width; text: (card.entry.reason || "").trim(); wrapMode: Text.Wrap; elide: Text.ElideNone; color: AppTheme.txtSecondary }
    }
    Column {
        objectName: "hintSection"
        visible: card.hints.length > 0
        width: parent.width
        topPadding: 16
        spacing: 6
        ElegantSectionLabel { text: "What I picked up" }
        Column {
            width: parent.width
            spacing: 4
            Repeater {
                model: card.hints
                delegate: Row {
                    id: hintRow
                    required property var modelData
                    objectName: "hint-" + modelData.key
                    width: parent ? parent.width : 0
                    AppText { width: 120; text: hintRow.modelData.key; textStyle: "bodySmall"; weight: 500; color: AppTheme.txtTertiary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    AppText { width: hintRow.width - 120; text: hintRow.modelData.text; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// A playbook rule to capture: the rule, its scope, what it is anchored to and, for a temporary
// rule, how long it holds. A merge shows the rule before and after; a contradiction lists the
// rules it contradicts and asks which one wins.
ProposalCardShell {
    id: card
    property var entry: ({})
    readonly property var spec: entry.spec || ({})
    readonly property string disposition: entry.disposition || "create"
    readonly property bool conflicts: disposition === "conflicts-with-existing"
    readonly property bool merges: disposition === "merge-into-existing"
    readonly property var scopes: [{ value: "business", label: "Business preference" }, { value: "permanent", label: "Permanent rule" }, { value: "temporary", label: "Temporary rule" }, { value: "brandVoice", label: "Brand voice" }, { value: "preferences", label: "Preferences" }, { value: "relationships", label: "Relationships" }, { value: "operations", label: "Operations" }, { value: "custom", label: "Custom" }]
    readonly property string scope: model ? (model.revision, model.field(entryIndex, "scope")) : "business"
    readonly property string customTag: (spec.customTag || "")
    headingOverride: merges ? "Here's the merge I drafted" : conflicts ? "This contradicts a rule you already have" : ""
    note: merges ? "I found a related rule already — this expands it. Confirm to merge."
        : conflicts ? "This contradicts an existing rule. Pick which is canonical." : ""
    ProposalFieldBlock {
        key: "content"; label: "The rule"; hint: card.editMode ? "Keep it short and durable." : ""
        ProposalReadOnlyValue { visible: !card.editMode; text: (card.model.revision, card.model.field(card.entryIndex, "content")) }
        ProposalEditField { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "content"; minLines: 2; maxLines: 4; hint: "e.g. \u201CNever schedule meetings before 10 AM\u201D" }
    }
    ProposalFieldBlock {
        key: "scope"; label: "Scope"
        ElegantToneChip {
            objectName: "scopeChip"
            visible: !card.editMode
            tone: "info"
            label: card.scope === "custom" && card.customTag.trim().length > 0 ? "Custom: " + card.customTag
                 : (card.scopes.find(s => s.value === card.scope) || card.scopes[0]).label
        }
        ProposalChoiceRow { visible: card.editMode; model: card.model; entryIndex: card.entryIndex; field: "scope"; label: ""; choices: card.scopes }
    }
    ProposalFieldBlock {
        key: "subjectId"; label: "Anchored to"
        ElegantToneChip { visible: (card.spec.subjectId || "").trim().length > 0; label: card.entry.anchorText || ""; tone: "neutral" }
        AppText { visible: (card.spec.subjectId || "").trim().length === 0; text: card.entry.anchorText || ""; color: AppTheme.txtTertiary }
    }
    // Only a temporary rule has a validity window, so picking another scope takes the field away.
    ProposalFieldBlock {
        visible: card.scope === "temporary"
        key: "validity"; label: "Valid until"
        AppText { objectName: "validityText"; text: card.entry.validityText || ""; color: card.entry.validityText === "No sunset date set" ? AppTheme.txtTertiary : AppTheme.txtPrimary }
    }
    // A merge: the rule as it was and as it becomes (the new text as of the last switch of mode).
    Column {
        visible: card.merges && (card.entry.existingNoteContent || "").trim().length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "What was there before" }
        DiffPanel { width: parent.width; tone: "neutral"; text: (card.entry.existingNoteContent || "").trim() }
        ElegantSectionLabel { text: "What it becomes after the merge" }
        DiffPanel { width: parent.width; tone: "info"; text: (card.model.revision, card.editMode, card.model.field(card.entryIndex, "content").trim()) }
    }
    Column {
        visible: card.conflicts && (card.entry.conflictsWith || []).length > 0
        width: parent.width
        spacing: 6
        ElegantSectionLabel { text: "The rules you already have" }
        Repeater {
            model: card.conflicts ? (card.entry.conflictsWith || []) : []
            delegate: Column {
                id: conflictRow
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 4
                DiffPanel { width: parent.width; tone: "warning"; text: conflictRow.modelData.content || "" }
                AppText { visible: (conflictRow.modelData.reason || "").trim().length > 0; width: parent.width; text: conflictRow.modelData.reason || ""; italic: true; wrapMode: Text.Wrap; color: AppTheme.txtTertiary }
            }
        }
        ElegantSectionLabel { text: "How should I resolve this?" }
        // One radio row per way out, answering in both modes.
        Column {
            width: parent.width
            Repeater {
                model: [{ value: "keep-new", label: "Keep new (supersede old)" }, { value: "keep-old", label: "Keep old (discard new)" }, { value: "keep-both", label: "Keep both (decide later)" }]
                delegate: AbstractButton {
                    id: resolution
                    required property var modelData
                    readonly property bool selected: (card.model.revision, card.model.field(card.entryIndex, "conflictResolution")) === modelData.value
                    objectName: "resolution-" + modelData.value
                    width: parent ? parent.width : 0
                    padding: 8
                    enabled: card.model.actionable
                    activeFocusOnTab: true
                    hoverEnabled: true
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData.label
                    Accessible.checked: selected
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: card.model.setField(card.entryIndex, "conflictResolution", modelData.value)
                    background: Rectangle {
                        radius: 6
                        color: resolution.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                        FocusRing { control: resolution; ringRadius: 6 }
                    }
                    contentItem: Row {
                        spacing: 10
                        Rectangle {
                            objectName: "radioMark"
                            width: 18; height: 18; radius: 9
                            anchors.verticalCenter: parent.verticalCenter
                            color: "transparent"
                            border.width: 2
                            border.color: resolution.selected ? AppTheme.toneColor("info") : AppTheme.txtTertiary
                            Rectangle { visible: resolution.selected; anchors.centerIn: parent; width: 9; height: 9; radius: 4.5; color: AppTheme.toneColor("info") }
                        }
                        AppText {
                            width: resolution.availableWidth - 18 - 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: resolution.modelData.label
                            weight: resolution.selected ? 600 : 400
                            color: AppTheme.txtPrimary
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
}

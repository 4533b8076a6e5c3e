import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A picker of a proposal card bound to one field: a wrap of tone chips, the chosen one filled,
// each tap (or Space or Return) writing its value; with `readOnly` (view mode) one chip with the
// chosen value's label.
Column {
    id: row
    property bool readOnly: false
    readonly property string currentLabel: {
        const value = current.length > 0 ? current : fallbackValue
        for (const c of choices)
            if (c.value === value)
                return c.label
        return ""
    }
    property HitlInterruptCardModel model
    property int entryIndex: 0
    property string field
    property string label
    property var choices: []   // [{value, label}]
    property string fallbackValue  // shown as chosen when the field is empty
    property string tone: "neutral"
    readonly property string current: model ? (model.revision, model.field(entryIndex, field)) : ""
    width: parent ? parent.width : 300
    spacing: 6
    AppText { visible: row.label.length > 0; width: parent.width; text: row.label; font.capitalization: Font.AllUppercase; size: 10.5; weight: 500; letterSpacing: 0.9; color: AppTheme.txtTertiary }
    ElegantToneChip {
        objectName: "chosen-" + row.field
        visible: row.readOnly && row.currentLabel.length > 0
        label: row.currentLabel
        tone: row.tone
    }
    Flow {
        visible: !row.readOnly
        width: parent.width
        spacing: 6
        Repeater {
            model: row.choices
            delegate: AbstractButton {
                id: chip
                required property var modelData
                readonly property bool chosen: row.current.length > 0 ? row.current === modelData.value : row.fallbackValue === modelData.value
                objectName: "choice-" + row.field + "-" + modelData.value
                enabled: row.model !== null && row.model.actionable
                activeFocusOnTab: true
                hoverEnabled: true
                padding: 0
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: chosen
                Keys.onSpacePressed: clicked()
                Keys.onReturnPressed: clicked()
                contentItem: ElegantToneChip {
                    objectName: "choiceChip"
                    label: chip.modelData.label
                    tone: row.tone
                    filled: chip.chosen
                    opacity: chip.hovered && !chip.chosen ? 0.8 : 1
                }
                background: Item { FocusRing { control: chip; ringRadius: 4 } }
                onClicked: row.model.setField(row.entryIndex, row.field, modelData.value)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}

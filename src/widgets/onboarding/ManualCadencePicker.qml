import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// How often to look at a polled source: a preset chip or "Custom" with a number and a unit. Every
// valid choice comes out through `changed(minutes)`; the owner passes it back as valueMinutes.
Column {
    id: picker
    property alias valueMinutes: cadence.valueMinutes
    property alias minMinutes: cadence.minMinutes
    property alias maxMinutes: cadence.maxMinutes
    readonly property alias cadence: cadence
    // False while "Custom" holds a number outside the bounds: the owner's value has not followed it.
    readonly property alias valid: cadence.customValid
    signal changed(int minutes)
    // The picker's own selection colour, not the pages' orange accent.
    readonly property color selectionColor: "#3D4A94"
    spacing: 8

    ManualCadencePickerModel {
        id: cadence
        onChanged: (minutes) => picker.changed(minutes)
    }

    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: cadence.presets
            delegate: CadenceChip {
                required property var modelData
                objectName: "cadence-preset-" + modelData.minutes
                label: modelData.label
                selected: modelData.selected
                onClicked: cadence.selectPreset(modelData.minutes)
            }
        }
        CadenceChip {
            objectName: "cadence-preset-custom"
            label: "Custom"
            selected: cadence.customSelected
            onClicked: cadence.selectCustom()
        }
    }

    Row {
        visible: cadence.customSelected
        spacing: 8
        ElegantTextField {
            id: customField
            objectName: "cadenceCustomField"
            width: 96
            minBoxHeight: 40
            verticalInset: 8
            sideInset: 12
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            inputMethodHints: Qt.ImhDigitsOnly
            text: cadence.customText
            onEdited: (value) => cadence.editCustom(value)
            Accessible.name: "Custom cadence"
        }
        // The field shows the picker's number whenever it changes, after a typed edit too (120
        // typed reads 2 once the unit becomes Hours): typing sets the field's text, which ends the
        // plain binding to it. A number put in from here leaves the editor's caret at its start, so
        // it goes to the end, where the user goes on typing.
        Connections {
            target: cadence
            function onCustomTextChanged() {
                if (customField.text === cadence.customText)
                    return  // the user's own typing, shown as typed
                customField.text = cadence.customText
                customField.editorItem.cursorPosition = customField.text.length
            }
        }
        AbstractButton {
            id: unitButton
            objectName: "cadenceUnitButton"
            height: 40
            width: unitRow.implicitWidth + 24
            focusPolicy: Qt.StrongFocus
            Accessible.name: cadence.unitName
            onClicked: unitMenu.open()
            // The theme's popup menu under the button, the current unit marked.
            ElegantPopup {
                id: unitMenu
                objectName: "cadenceUnitMenu"
                anchor: unitButton
                align: "start"
                menuWidth: 180
                items: cadence.unitOptions
                onSelected: value => cadence.chooseUnit(value)
            }
            background: Rectangle {
                radius: 8
                color: AppTheme.bgSecondary
                border.width: 1
                border.color: AppTheme.bdrLight
                FocusRing { control: unitButton; ringRadius: 8 }
            }
            contentItem: Item {
                Row {
                    id: unitRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppText { objectName: "cadenceUnitName"; text: cadence.unitName; color: AppTheme.txtPrimary; anchors.verticalCenter: parent.verticalCenter }
                    SvgIcon { width: 14; height: 14; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }
    AppText {
        objectName: "cadenceRangeLine"
        visible: cadence.customSelected && !cadence.customValid
        width: parent.width
        wrapMode: Text.WordWrap
        // The page's error red, as the batching window's range line uses.
        color: "#D9534F"
        text: cadence.rangeText
    }

    component CadenceChip: AbstractButton {
        id: chip
        property string label
        property bool selected: false
        height: 34
        width: chipLabel.implicitWidth + 24
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        Accessible.checked: selected
        background: Rectangle {
            radius: 8
            color: chip.selected ? Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.08) : AppTheme.bgSecondary
            border.width: 1
            border.color: chip.selected ? Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.32) : AppTheme.bdrLight
            Behavior on color { ColorAnimation { duration: 140 } }
            FocusRing { control: chip; ringRadius: 8 }
        }
        contentItem: Item {
            AppText {
                id: chipLabel
                anchors.centerIn: parent
                text: chip.label
                weight: chip.selected ? 600 : 500
                color: chip.selected ? AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") : AppTheme.txtPrimary
            }
        }
    }
}

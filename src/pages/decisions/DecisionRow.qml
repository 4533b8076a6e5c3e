import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One decision of the list: its condition, status and priority chips and how often it fired,
// opening onto its ranked options. Each option with the right to manage has a menu ("Edit" opens
// the decision, "Remove" takes the option out); while its row saves, the menus wait.
Item {
    id: row
    property var decision: ({})
    property bool busy: false
    property bool canManage: false
    signal removeOption(int index)
    signal open()
    height: accordion.height + 12

    ElegantAccordion {
        id: accordion
        objectName: "decisionRow_" + row.decision.id
        width: parent.width
        title: row.decision.condition || ""
        leading: Component {
            Row {
                spacing: 6
                ElegantToneChip { label: row.decision.statusLabel || ""; tone: row.decision.statusTone || "neutral" }
                ElegantToneChip { label: row.decision.priorityLabel || ""; tone: row.decision.priorityTone || "neutral" }
            }
        }
        trailing: Component {
            ElegantToneChip { visible: !!row.decision.fired; label: row.decision.fired || ""; tone: "neutral" }
        }
        Column {
            width: parent ? parent.width : 300
            spacing: 8
            Repeater {
                model: row.decision.options || []
                delegate: Item {
                    id: option
                    required property var modelData
                    required property int index
                    readonly property bool last: index === (row.decision.options || []).length - 1
                    width: parent ? parent.width : 300
                    height: Math.max(optionText.height + relevance.height + 14, 40) + (last ? 0 : optionDivider.height)
                    // The options read apart: a divider under each but the last.
                    ElegantDivider {
                        id: optionDivider
                        objectName: "optionDivider"
                        visible: !option.last
                        anchors.bottom: parent.bottom
                        width: parent.width
                        padding: 4
                    }
                    Column {
                        width: parent.width - (menuButton.visible ? 44 : 0)
                        spacing: 6
                        AppText { id: optionText; width: parent.width; text: option.modelData.prose; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
                        ElegantToneChip { id: relevance; label: option.modelData.relevance; tone: "neutral" }
                    }
                    ShellIconButton {
                        id: menuButton
                        objectName: "optionMenu_" + option.index
                        anchors.right: parent.right
                        visible: row.canManage
                        enabled: !row.busy
                        svgAsset: "assets/icons/ui_more.svg"
                        tip: "Edit or remove"
                        onClicked: {
                            menu.anchor = menuButton
                            menu.optionIndex = option.index
                            menu.open()
                        }
                    }
                }
            }
            AppText {
                visible: (row.decision.options || []).length === 0
                text: "No responses attached yet"
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "addResponse"
                visible: row.canManage && (row.decision.options || []).length === 0
                text: "Add a response"
                onClicked: row.open()
            }
        }
    }
    ElegantPopup {
        id: menu
        property int optionIndex: -1
        objectName: "optionActions"
        align: "end"
        menuWidth: 180
        items: [{ value: "edit", label: "Edit" }, { value: "delete", label: "Remove", destructive: true }]
        onSelected: value => {
            if (value === "edit") row.open()
            else if (value === "delete") row.removeOption(menu.optionIndex)
        }
    }
}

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
    // Open or folded as the list keeps it: the row is made again as it comes back into view.
    property bool expanded: false
    signal expandWished(bool expanded)
    signal removeOption(int index)
    signal open()
    // Tab (delta 1) or Shift+Tab (-1) on the row's header or a control in it, for a list that
    // steps its rows itself; the toolkit's focus chain takes a key no handler accepted.
    signal stepKeys(int delta, var event)
    height: accordion.height + 12

    ElegantAccordion {
        id: accordion
        objectName: "decisionRow_" + row.decision.id
        width: parent.width
        title: row.decision.condition || ""
        controlled: true
        expanded: row.expanded
        onExpansionChanged: wish => row.expandWished(wish)
        Keys.onTabPressed: (event) => { event.accepted = false; row.stepKeys(1, event) }
        Keys.onBacktabPressed: (event) => { event.accepted = false; row.stepKeys(-1, event) }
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
                        Keys.onTabPressed: (event) => { event.accepted = false; row.stepKeys(1, event) }
                        Keys.onBacktabPressed: (event) => { event.accepted = false; row.stepKeys(-1, event) }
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
                Keys.onTabPressed: (event) => { event.accepted = false; row.stepKeys(1, event) }
                Keys.onBacktabPressed: (event) => { event.accepted = false; row.stepKeys(-1, event) }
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

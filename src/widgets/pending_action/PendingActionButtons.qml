import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The answer buttons of a pending action: side by side ("row"), one under the other ("column"),
// the primary one full width with the others beside each other under it ("stack"), at the end
// ("end"), or the recipient list's arrangement ("recipients": two side by side, the last under
// them at the right).
Item {
    id: group
    property var buttons: []
    property string layout: "row"
    signal acted(string action)
    implicitHeight: column.implicitHeight
    height: implicitHeight

    function split(first, count) { return buttons.slice(first, first + count) }

    Column {
        id: column
        width: parent.width
        spacing: 8
        Repeater {
            // Rows of buttons: each row a list of the buttons it holds.
            model: group.layout === "column" ? group.buttons.map(function(b) { return [b] })
                 : group.layout === "stack" ? [group.split(0, 1), group.split(1, group.buttons.length - 1)]
                 : group.layout === "recipients" ? [group.split(0, 2), group.split(2, 1)]
                 : [group.buttons]
            delegate: Row {
                id: buttonRow
                required property var modelData
                required property int index
                readonly property bool trailing: group.layout === "end" || (group.layout === "recipients" && index === 1)
                width: column.width
                layoutDirection: trailing ? Qt.RightToLeft : Qt.LeftToRight
                spacing: 8
                visible: modelData.length > 0
                Repeater {
                    model: buttonRow.trailing ? buttonRow.modelData.slice().reverse() : buttonRow.modelData
                    delegate: Loader {
                        id: slot
                        required property var modelData
                        readonly property real share: (buttonRow.width - 8 * (buttonRow.modelData.length - 1)) / Math.max(1, buttonRow.modelData.length)
                        width: buttonRow.trailing ? (item ? item.implicitWidth : 0) : share
                        sourceComponent: modelData.style === "text" ? textButton : modelData.style === "primary" ? primaryButton : outlinedButton
                        Component {
                            id: primaryButton
                            CleanButton {
                                objectName: "button_" + slot.modelData.action
                                text: slot.modelData.label
                                variant: "primary"
                                enabled: !!slot.modelData.enabled
                                onClicked: group.acted(slot.modelData.action)
                            }
                        }
                        Component {
                            id: outlinedButton
                            CleanButton {
                                objectName: "button_" + slot.modelData.action
                                text: slot.modelData.label
                                variant: "outline"
                                iconSource: slot.modelData.icon && slot.modelData.icon !== "spinner" ? "assets/icons/" + slot.modelData.icon + ".svg" : ""
                                isLoading: slot.modelData.icon === "spinner"
                                enabled: !!slot.modelData.enabled
                                onClicked: group.acted(slot.modelData.action)
                            }
                        }
                        Component {
                            id: textButton
                            TextActionButton {
                                objectName: "button_" + slot.modelData.action
                                text: slot.modelData.label
                                enabled: !!slot.modelData.enabled
                                height: 44
                                onClicked: group.acted(slot.modelData.action)
                            }
                        }
                    }
                }
            }
        }
    }
}

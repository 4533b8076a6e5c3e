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
    // Rows of buttons: each row a list of the buttons it holds.
    readonly property var rows: layout === "column" ? buttons.map(function(b) { return [b] })
                              : layout === "stack" ? [split(0, 1), split(1, buttons.length - 1)]
                              : layout === "recipients" ? [split(0, 2), split(2, 1)]
                              : [buttons]

    Column {
        id: column
        width: parent.width
        spacing: 8
        // Counted, not listed: every change of the buttons (busy, then answered) hands a new list,
        // and a list model would make every button anew, dropping the keys of the one pressed. Kept,
        // a button follows its entry in place, and the one pressed from the keys gets them back
        // with its ring once it is enabled again.
        Repeater {
            model: group.rows.length
            delegate: Row {
                id: buttonRow
                required property int index
                readonly property var entries: group.rows[index] || []
                readonly property bool trailing: group.layout === "end" || (group.layout === "recipients" && index === 1)
                width: column.width
                layoutDirection: trailing ? Qt.RightToLeft : Qt.LeftToRight
                spacing: 8
                visible: entries.length > 0
                Repeater {
                    model: buttonRow.entries.length
                    delegate: Loader {
                        id: slot
                        required property int index
                        // Laid out from the right, the last button stands first.
                        readonly property var entry: buttonRow.entries[buttonRow.trailing ? buttonRow.entries.length - 1 - index : index] || ({})
                        readonly property real share: (buttonRow.width - 8 * (buttonRow.entries.length - 1)) / Math.max(1, buttonRow.entries.length)
                        width: buttonRow.trailing ? (item ? item.implicitWidth : 0) : share
                        sourceComponent: entry.style === "text" ? textButton : entry.style === "primary" ? primaryButton : outlinedButton
                        Component {
                            id: primaryButton
                            CleanButton {
                                objectName: "button_" + slot.entry.action
                                text: slot.entry.label
                                variant: "primary"
                                enabled: !!slot.entry.enabled
                                onClicked: group.acted(slot.entry.action)
                            }
                        }
                        Component {
                            id: outlinedButton
                            CleanButton {
                                objectName: "button_" + slot.entry.action
                                text: slot.entry.label
                                variant: "outline"
                                iconSource: slot.entry.icon && slot.entry.icon !== "spinner" ? "assets/icons/" + slot.entry.icon + ".svg" : ""
                                isLoading: slot.entry.icon === "spinner"
                                enabled: !!slot.entry.enabled
                                onClicked: group.acted(slot.entry.action)
                            }
                        }
                        Component {
                            id: textButton
                            TextActionButton {
                                objectName: "button_" + slot.entry.action
                                text: slot.entry.label
                                enabled: !!slot.entry.enabled
                                height: 44
                                onClicked: group.acted(slot.entry.action)
                            }
                        }
                    }
                }
            }
        }
    }
}

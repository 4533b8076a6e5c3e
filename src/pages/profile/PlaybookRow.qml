import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// One row of the playbook list: a section's header (title, count, chevron; a tap opens or closes
// it), or one rule of an open section: its text (a tap edits it), its validity and subject, and
// its menu; while edited, the edit field with Cancel and Save.
Item {
    id: row
    required property var modelData
    required property int index
    property PlaybooksPageViewModel viewModel
    readonly property bool isSection: modelData.kind === "section"
    objectName: isSection ? "section_" + modelData.bucket : "rule_" + modelData.noteId
    height: isSection ? sectionHeader.height + 8 : ruleBox.height

    AbstractButton {
        id: sectionHeader
        objectName: "sectionHeader_" + row.modelData.bucket
        visible: row.isSection
        y: 8
        width: row.width
        height: row.isSection ? 52 : 0
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.modelData.title || ""
        onClicked: row.viewModel.toggleSection(row.modelData.bucket)
        background: Rectangle {
            radius: 6
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            FocusRing { control: sectionHeader; ringRadius: 6 }
        }
        contentItem: Item {
            AppText {
                id: sectionTitle
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.title || ""
                textStyle: "bodyLarge"
                weight: 600
                color: AppTheme.txtPrimary
            }
            ElegantToneChip {
                objectName: "sectionCount_" + row.modelData.bucket
                x: sectionTitle.x + sectionTitle.width + 8
                anchors.verticalCenter: parent.verticalCenter
                label: String(row.modelData.count || 0)
                tone: "neutral"
            }
            SvgIcon {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                source: row.modelData.open ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                color: AppTheme.txtSecondary
            }
        }
    }

    Rectangle {
        id: ruleBox
        visible: !row.isSection
        width: row.width
        height: row.isSection ? 0 : ruleColumn.height + 24
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight
        Column {
            id: ruleColumn
            x: 16
            y: 12
            width: parent.width - 32 - (editing ? 0 : 40)
            spacing: 6
            readonly property bool editing: !!row.modelData.editing
            // The edit closed (Cancel, Escape, Save) with the keys still in its field or buttons,
            // now hidden, where what is typed next would go nowhere: they go on to the rule's
            // menu, with their ring when a key closed it.
            onEditingChanged: {
                if (editing)
                    return
                const held = Window.activeFocusItem
                for (let p = held; p && p !== row; p = p.parent) {
                    if (p === editField || p === editButtons) {
                        more.forceActiveFocus(FocusArrivals.lastPressByPointer() ? Qt.OtherFocusReason : Qt.TabFocusReason)
                        return
                    }
                }
            }

            // Reading
            AppText {
                objectName: "ruleContent"
                visible: !ruleColumn.editing
                width: parent.width
                text: row.modelData.content || ""
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: row.viewModel.startEditing(row.modelData.noteId) }
            }
            AppText {
                objectName: "ruleValidity"
                visible: !ruleColumn.editing && (row.modelData.validity || "") !== ""
                text: row.modelData.validity || ""
                textStyle: "bodySmall"
                color: AppTheme.txtTertiary
            }
            ElegantToneChip {
                objectName: "ruleSubject"
                visible: !ruleColumn.editing && (row.modelData.subject || "") !== ""
                label: row.modelData.subject || ""
                tone: "neutral"
            }

            // Editing
            ElegantTextField {
                id: editField
                objectName: "ruleEditField"
                visible: ruleColumn.editing
                width: parent.width
                minLines: 2
                maxLines: 1000
                hint: "Keep it short and durable."
                readOnly: row.viewModel.busy
                text: ruleColumn.editing ? row.viewModel.editText : ""
                onEdited: t => row.viewModel.editText = t
                // Escape leaves the edit as Cancel does; not while it is being saved.
                Keys.onEscapePressed: (event) => {
                    event.accepted = true
                    if (!row.viewModel.busy)
                        row.viewModel.cancelEditing()
                }
                // Only the edit just opened takes the keys, or the field built again in place of
                // one that had them while they are nowhere else: this row is built again whenever
                // the list is (each keystroke of the search among them, a reload, a scroll), and
                // would take them from wherever the user types.
                function keysNowhere() {
                    const now = Window.activeFocusItem
                    return !now || now === row.ListView.view
                }
                function takeKeys() {
                    // Not before the row is in the window: keys given then would go nowhere.
                    if (!visible || !Window.window || !row.viewModel.takeEditFocus(keysNowhere()))
                        return
                    forceActiveFocus()
                    const caret = row.viewModel.editCaret()
                    const editor = editorItem as TextEdit
                    if (caret >= 0 && editor)
                        editor.cursorPosition = Math.min(caret, editor.length)
                }
                onVisibleChanged: takeKeys()
                Component.onCompleted: takeKeys()
                // The row taken away under the user's typing leaves the keys with the list.
                onEditorFocusedChanged: {
                    const editor = editorItem as TextEdit
                    if (!editorFocused && ruleColumn.editing && keysNowhere() && editor)
                        row.viewModel.editFieldDroppedKeys(editor.cursorPosition)
                }
                // Typing ends the binding above: an edit cancelled or discarded would otherwise
                // stand in the field at the next Edit, over the rule's text the edit starts from.
                Connections {
                    target: row.viewModel
                    function onChanged() {
                        const value = ruleColumn.editing ? row.viewModel.editText : ""
                        if (editField.text !== value)
                            editField.text = value
                    }
                }
            }
            Row {
                id: editButtons
                visible: ruleColumn.editing
                spacing: 8
                TextActionButton {
                    objectName: "cancelEdit"
                    text: "Cancel"
                    enabled: !row.viewModel.busy
                    onClicked: row.viewModel.cancelEditing()
                }
                PrimaryButton {
                    objectName: "saveEdit"
                    width: 88
                    text: row.viewModel.busy ? "" : "Save"
                    enabled: !row.viewModel.busy
                    onClicked: row.viewModel.saveEdit()
                    SpinnerIndicator { anchors.centerIn: parent; width: 16; height: 16; visible: row.viewModel.busy }
                }
            }
        }
        ShellIconButton {
            id: more
            objectName: "ruleMore"
            visible: !ruleColumn.editing
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 8
            iconSize: 18
            svgAsset: "assets/icons/ui_more.svg"
            tip: "More"
            onClicked: ruleMenu.open()
            ElegantPopup {
                id: ruleMenu
                objectName: "ruleMenu"
                anchor: more
                align: "end"
                menuWidth: 220
                items: [
                    { value: "edit", label: "Edit", iconAsset: "assets/icons/notes.svg" },
                    { value: "delete", label: "Remove this rule", iconAsset: "assets/icons/delete.svg", destructive: true }
                ]
                onSelected: value => row.viewModel.rowAction(row.modelData.noteId, value)
            }
        }
    }
}

import QtQuick
import App.Core
import App.Theme

// One operated subject: its name with "Rename" and "Remove" (only while `editable`: a member
// without the right to change them sees the name alone); renaming edits the name in place, Enter
// or "Save" commits, "Cancel" (or Escape) puts the name back. The edit itself is the page's
// (`editing`, `draft`): the row shows it and reports every key, so a row made again by a reload,
// or the page's leaving question, sees what was typed.
ElegantCard {
    id: row
    property string subjectId: ""
    property string name: ""
    property bool editing: false
    property string draft: ""
    property bool editable: true
    signal renameStarted()
    signal draftEdited(string text)
    signal renameCommitted()
    signal renameCancelled()
    signal removeRequested()
    padding: 12

    // The field takes what the page holds each time it changes (typing writes the field itself).
    function showDraft() {
        if (editing && field.text !== draft)
            field.text = draft
    }
    onDraftChanged: showDraft()
    onEditingChanged: {
        showDraft()
        if (editing)
            field.editorItem.forceActiveFocus()
    }
    Component.onCompleted: {
        showDraft()
        if (editing)
            field.editorItem.forceActiveFocus()
    }

    Item {
        width: parent.width
        height: 40
        AppText {
            objectName: "operatedName"
            visible: !row.editing
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - buttons.width - 8
            text: row.name
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
        }
        ElegantTextField {
            id: field
            objectName: "renameField"
            visible: row.editing
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - buttons.width - 8
            minBoxHeight: 36
            verticalInset: 6
            onEdited: value => row.draftEdited(value)
            onSubmitted: row.renameCommitted()
            Keys.onEscapePressed: row.renameCancelled()
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ShellIconButton {
                objectName: "renameButton"
                visible: row.editable && !row.editing
                svgAsset: "assets/icons/ui_edit.svg"
                tip: "Rename"
                Accessible.name: "Rename"
                onClicked: row.renameStarted()
            }
            ShellIconButton {
                objectName: "removeButton"
                visible: row.editable && !row.editing
                svgAsset: "assets/icons/ui_close.svg"
                tip: "Remove"
                Accessible.name: "Remove"
                onClicked: row.removeRequested()
            }
            ShellIconButton {
                objectName: "saveButton"
                visible: row.editing
                svgAsset: "assets/icons/ui_check.svg"
                tip: "Save"
                Accessible.name: "Save"
                onClicked: row.renameCommitted()
            }
            ShellIconButton {
                objectName: "cancelButton"
                visible: row.editing
                svgAsset: "assets/icons/back.svg"
                tip: "Cancel"
                Accessible.name: "Cancel"
                onClicked: row.renameCancelled()
            }
        }
    }
}

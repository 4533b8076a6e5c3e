import QtQuick
import App.Core
import App.Theme

// One operated subject: its name with "Rename" and "Remove" (only while `editable`: a member
// without the right to change them sees the name alone); renaming edits the name in place, Enter
// or "Save" commits, "Cancel" (or Escape) puts the name back.
ElegantCard {
    id: row
    property string subjectId: ""
    property string name: ""
    property bool editing: false
    property bool editable: true
    signal renameRequested(string text)
    signal removeRequested()
    padding: 12

    function commit(text) {
        editing = false
        renameRequested(text)
    }
    onNameChanged: if (!editing) field.text = name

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
            text: row.name
            onSubmitted: value => row.commit(value)
            Keys.onEscapePressed: { row.editing = false; field.text = row.name }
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
                onClicked: { field.text = row.name; row.editing = true; field.editorItem.forceActiveFocus() }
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
                onClicked: row.commit(field.text)
            }
            ShellIconButton {
                objectName: "cancelButton"
                visible: row.editing
                svgAsset: "assets/icons/back.svg"
                tip: "Cancel"
                Accessible.name: "Cancel"
                onClicked: { row.editing = false; field.text = row.name }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Home

// A full-window editor of one prompt: a plain-text field, Save and a control that hides the
// keyboard. Save answers the edited text (`saved`); leaving with changes asks whether to save.
Popup {
    id: editor
    objectName: "instructionsPage"
    property string title
    property string initialText
    property bool readOnly: false
    signal saved(string text)
    readonly property bool dirty: field.text !== initialText
    modal: true
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: AppTheme.bg }
    onOpened: { field.text = initialText; field.forceActiveFocus() }

    function leave() {
        if (!dirty || readOnly) { close(); return }
        pendingLeave.target = DialogService.openUnsavedChanges("Do you want to save your changes before leaving?")
    }
    function save() { const text = field.text; close(); saved(text) }

    Connections {
        id: pendingLeave
        target: null
        function onFinished(result) {
            pendingLeave.target = null
            if (result === "save") save()
            else if (result === "discard") editor.close()
        }
    }

    contentItem: Item {
        Keys.onEscapePressed: editor.leave()
        Item {
            id: bar
            width: parent.width; height: 56
            AbstractButton {
                id: back
                objectName: "editorBack"
                x: 8; anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Back"
                onClicked: editor.leave()
                background: Rectangle { radius: 20; color: back.hovered ? AppTheme.subtleOverlay(0.06) : "transparent"; FocusRing { control: back; ringRadius: 20 } }
                contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
            }
            AppText { anchors { left: back.right; leftMargin: 8; right: actions.left; verticalCenter: parent.verticalCenter }
                      text: editor.title; size: 17; weight: 600; color: AppTheme.txtPrimary }
            Row {
                id: actions
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 4
                TextActionButton { objectName: "hideKeyboard"; text: "Done"; onClicked: { field.focus = false; const im = Qt.inputMethod; im.hide() } }
                TextActionButton { objectName: "editorSave"; visible: !editor.readOnly; text: "Save"; textColor: "#D97548"; onClicked: editor.save() }
            }
        }
        ScrollView {
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            TextArea {
                id: field
                objectName: "editorField"
                readOnly: editor.readOnly
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.pixelSize: 16
                color: AppTheme.txtPrimary
                placeholderText: editor.readOnly ? "" : "Write here..."
                background: Rectangle { radius: 12; color: AppTheme.bgCard; border.width: field.activeFocus ? 2 : 0.5
                                        border.color: field.activeFocus ? AppTheme.accent : AppTheme.bdrHairline }
            }
        }
    }
}

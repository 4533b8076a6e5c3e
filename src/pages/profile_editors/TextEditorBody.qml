import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The body of the prompt and research editors: one borderless multi-line plain-text field that
// fills the page (17 px, hint "Start writing..."), scrolling; a tap on the
// surface around it hides the keyboard. `text` starts as `initialText` once, when made: later
// changes of `initialText` (a save moving the baseline) do not reset what is being typed. Read-only
// (a member without the right to edit it) it says so above the text, and invites no writing.
Item {
    id: body
    property string initialText
    property bool readOnly: false
    property string readOnlyNote: "View only \u2014 ask the owner to change this."
    readonly property alias text: field.text
    readonly property bool focused: field.activeFocus
    function hideKeyboard() { field.focus = false; body.forceActiveFocus() }
    function setText(t) { field.text = t }
    function focusField() { field.forceActiveFocus() }
    Component.onCompleted: field.text = initialText

    MouseArea { anchors.fill: parent; onPressed: function(mouse) { body.hideKeyboard(); mouse.accepted = false } }
    AppText {
        id: note
        objectName: "editorReadOnlyNote"
        visible: body.readOnly
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20; topMargin: 12 }
        text: body.readOnlyNote
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    TextScrollView {
        id: scroller
        anchors { top: note.visible ? note.bottom : parent.top; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: 20; rightMargin: 20; topMargin: 12; bottomMargin: 12 }
        clip: true
        AppTextArea {
            id: field
            objectName: "editorField"
            width: scroller.availableWidth
            readOnly: body.readOnly
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.pixelSize: 17
            color: AppTheme.txtPrimary
            placeholderText: body.readOnly ? "Nothing written here yet." : "Start writing..."
            placeholderTextColor: AppTheme.txtTertiary
            Accessible.name: "Text"
            background: Item {}
        }
    }
}

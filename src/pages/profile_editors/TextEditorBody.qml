import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The body of the prompt and research editors: one borderless multi-line plain-text field that
// fills the page (17 px, hint "Start writing..."), scrolling; a tap on the
// surface around it hides the keyboard. `text` starts as `initialText` once, when made: later
// changes of `initialText` (a save moving the baseline) do not reset what is being typed.
Item {
    id: body
    property string initialText
    property bool readOnly: false
    readonly property alias text: field.text
    readonly property bool focused: field.activeFocus
    function hideKeyboard() { field.focus = false; body.forceActiveFocus() }
    function setText(t) { field.text = t }
    function focusField() { field.forceActiveFocus() }
    Component.onCompleted: field.text = initialText

    MouseArea { anchors.fill: parent; onPressed: function(mouse) { body.hideKeyboard(); mouse.accepted = false } }
    TextScrollView {
        id: scroller
        anchors { fill: parent; leftMargin: 20; rightMargin: 20; topMargin: 12; bottomMargin: 12 }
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
            placeholderText: "Start writing..."
            placeholderTextColor: AppTheme.txtTertiary
            Accessible.name: "Text"
            background: Item {}
        }
    }
}

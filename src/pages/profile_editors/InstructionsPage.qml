import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Home

// A full-window editor of one prompt opened over the page that holds it: Save closes it with the
// edited text (`saved`), also when nothing changed; leaving with changes asks whether to save
// ("Save" answers the text, "Discard" closes without it, "Cancel" stays). Read-only for a member
// who may only view the prompts.
AppPopup {
    id: editor
    property TextEditorBody loadedBody: null
    objectName: "instructionsPage"
    property string title
    property string initialText
    // What the text counts as changed against: the stored text, also when the field opens with
    // words of a save that did not go through.
    property string baselineText: initialText
    property bool readOnly: false
    signal saved(string text)
    // Closed without a text (left, discarded).
    signal left()
    readonly property bool dirty: editor.loadedBody ? editor.loadedBody.text !== baselineText : false
    modal: true
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: AppTheme.bg }
    // A fresh field for every opening, seeded with the text given then.
    onOpened: { bodyLoader.active = false; bodyLoader.active = true }
    onClosed: bodyLoader.active = false

    function hideKeyboard() { if (editor.loadedBody) editor.loadedBody.hideKeyboard() }
    function leave() {
        hideKeyboard()
        leaveQuestion.leave(dirty && !readOnly)
    }
    function save() {
        const text = editor.loadedBody ? editor.loadedBody.text : initialText
        close()
        saved(text)
    }

    // Save closes the editor with the text; Discard closes it without.
    LeaveQuestion {
        id: leaveQuestion
        typingIn: editor.contentItem
        shown: editor.opened
        onSaveChosen: editor.save()
        onLeaveChosen: { editor.close(); editor.left() }
    }

    contentItem: Item {
        Keys.onEscapePressed: editor.leave()
        EditorBar {
            id: bar
            width: parent.width
            title: editor.title
            keyboardShown: editor.loadedBody ? editor.loadedBody.focused : false
            showSave: !editor.readOnly
            onBack: editor.leave()
            onHideKeyboard: editor.hideKeyboard()
            onSave: editor.save()
        }
        Loader {
            id: bodyLoader
            onLoaded: editor.loadedBody = item as TextEditorBody
            active: false
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            sourceComponent: TextEditorBody {
                initialText: editor.initialText
                readOnly: editor.readOnly
                Component.onCompleted: if (!editor.readOnly) focusField()
            }
        }
    }
}

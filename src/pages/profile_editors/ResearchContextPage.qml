import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Home

// "About You", the research context editor opened over the page that holds it: the text given (or
// the profile's when none is given), saved to the profile with the editor staying open. Leaving
// with changes asks: "Save" saves and leaves once the save went through (a failed save stays,
// with its toast), "Discard" leaves, "Cancel" stays. `finished` tells the caller it closed.
AppPopup {
    id: editor
    property ResearchContextBody loadedBody: null
    objectName: "researchContextPage"
    property string researchContext: ""
    property bool readOnly: false
    signal finished()
    readonly property bool dirty: editor.loadedBody ? editor.loadedBody.dirty : false
    modal: true
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: AppTheme.bg }
    onOpened: { bodyLoader.active = true; research.start(researchContext) }
    onClosed: finished()

    ResearchContextViewModel { id: research; objectName: "researchContextViewModel"; onDone: leaveQuestion.saveWentThrough() }
    // The body's own property is named `research` too: it is handed the model through this.
    readonly property ResearchContextViewModel model: research

    function hideKeyboard() { if (editor.loadedBody) editor.loadedBody.hideKeyboard() }
    function save() { if (editor.loadedBody) research.save(editor.loadedBody.text) }
    function leave() {
        hideKeyboard()
        leaveQuestion.leave(dirty && !readOnly)
    }
    // A save chosen on the way out closes the editor once it went through; a failed one stays (its
    // toast says so), the keys on the editor so that Escape asks again.
    LeaveQuestion {
        id: leaveQuestion
        typingIn: editor.contentItem
        shown: editor.opened
        leavesOnceSaved: true
        saving: research.busy
        onSaveChosen: editor.save()
        onLeaveChosen: editor.close()
    }

    contentItem: Item {
        Keys.onEscapePressed: editor.leave()
        EditorBar {
            id: bar
            width: parent.width
            title: "About You"
            keyboardShown: editor.loadedBody ? editor.loadedBody.focused : false
            showSave: !editor.readOnly
            saveEnabled: research.loaded && research.errorMessage === ""
            saving: research.busy
            onBack: editor.leave()
            onHideKeyboard: editor.hideKeyboard()
            onSave: editor.save()
        }
        Loader {
            id: bodyLoader
            onLoaded: editor.loadedBody = item as ResearchContextBody
            active: false
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            sourceComponent: ResearchContextBody { research: editor.model; readOnly: editor.readOnly }
        }
    }
}

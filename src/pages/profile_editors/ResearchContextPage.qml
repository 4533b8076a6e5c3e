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

    ResearchContextViewModel { id: research; objectName: "researchContextViewModel" }
    // The body's own property is named `research` too: it is handed the model through this.
    readonly property ResearchContextViewModel model: research
    property bool _leaveAfterSave: false
    Connections {
        target: research
        // A save chosen on the way out leaves once it went through; a failed one stays (its toast says so).
        function onDone() { if (editor._leaveAfterSave) { editor._leaveAfterSave = false; editor.close() } }
        function onBusyChanged() { if (!research.busy) editor._leaveAfterSave = false }
    }

    function hideKeyboard() { if (editor.loadedBody) editor.loadedBody.hideKeyboard() }
    function save() { if (editor.loadedBody) research.save(editor.loadedBody.text) }
    function leave() {
        hideKeyboard()
        if (!dirty || readOnly) { close(); return }
        pendingLeave.target = DialogService.openUnsavedChanges("Do you want to save your changes before leaving?")
    }

    Connections {
        id: pendingLeave
        target: null
        function onFinished(result) {
            pendingLeave.target = null
            if (result === "save") { editor._leaveAfterSave = true; editor.save(); if (!research.busy) editor._leaveAfterSave = false }
            else if (result === "discard") editor.close()
            // Still open after a save: the keys go to the editor, so Escape asks again. Stayed, they go
            // back into the text, the caret where it was, and Escape there still reaches the editor.
            if (editor.opened && (result === "save" || !DialogService.keysBackToTyping(editor.contentItem)))
                editor.contentItem.forceActiveFocus()
        }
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

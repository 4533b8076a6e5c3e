import QtQuick
import App.Theme

// The question a page or sheet asks itself before what was typed on it goes (its own Back or
// Escape; the rail and menus ask through the editor's leave guard instead). With nothing unsaved
// it lets the page go at once; else it asks once, however often it is called meanwhile: "Save"
// saves (and, with `leavesOnceSaved`, lets the page go once the save went through, a failed one
// staying with its toast), "Discard" lets the page go, and staying ("Cancel", Escape, the question
// closed another way) gives the keys back into the field of `typingIn` last typed in, the caret
// where it was, so what is typed next goes on there and Escape from the text reaches the page's
// own handler again. What differs between pages is only the words, the save and what counts as
// unsaved.
QtObject {
    id: question
    property string message: "Do you want to save your changes before leaving?"
    // The page or sheet item the fields are typed in (null: none is looked for, and staying gives
    // the keys to `keysWithoutTyping`).
    property Item typingIn: null
    // Where staying puts the keys when no field of `typingIn` was typed in (or can take them now),
    // as it stood when the question opened; null leaves them where the question gave them back.
    property Item keysWithoutTyping: typingIn
    // Saved and still shown, the keys go to `typingIn` so that Escape asks again; false leaves
    // them where the question gave them back.
    property bool keysBackAfterSave: true
    // Whether the page is still there after the answer: an editor over a page has closed by then
    // with "Discard", or with a "Save" that closes it, and nothing of it takes the keys.
    property bool shown: true
    // "Save" lets the page go only once the save went through: the page calls saveWentThrough()
    // when it did, and `saving` (its save under way) ends the wait when it fell through.
    property bool leavesOnceSaved: false
    property bool saving: false
    readonly property bool asking: _request !== null

    // "Save" was chosen: the page saves what was typed.
    signal saveChosen()
    // The page may go: nothing was unsaved, "Discard" was chosen, or a save chosen on the way out
    // went through.
    signal leaveChosen()

    // The way out was taken: `unsaved`, whether leaving now would lose something typed, is weighed
    // as it is asked (false for a reader who may not edit).
    function leave(unsaved) {
        if (!unsaved) {
            leaveChosen()
        } else if (!_request) {
            _keysIfStaying = keysWithoutTyping
            _request = DialogService.openUnsavedChanges(message)
        }
    }
    function saveWentThrough() {
        if (_leaveOnceSaved) {
            _leaveOnceSaved = false
            leaveChosen()
        }
    }

    onSavingChanged: if (!saving) _leaveOnceSaved = false
    property DialogRequest _request: null
    property Item _keysIfStaying: null
    property bool _leaveOnceSaved: false
    readonly property Connections _answer: Connections {
        target: question._request
        function onFinished(result) {
            question._request = null
            if (result === "save") {
                question._leaveOnceSaved = question.leavesOnceSaved
                question.saveChosen()
                // A save that sent nothing leaves nothing to wait for.
                if (!question.saving)
                    question._leaveOnceSaved = false
                if (question.shown && question.keysBackAfterSave && question.typingIn)
                    question.typingIn.forceActiveFocus()
            } else if (result === "discard") {
                question.leaveChosen()
            } else if (question.shown && !DialogService.keysBackToTyping(question.typingIn) && question._keysIfStaying) {
                question._keysIfStaying.forceActiveFocus()
            }
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme

// The question a page asks itself before what was typed on it goes, answered as a user answers
// it: Save saves (and, where the page leaves once saved, leaves only when that save went through),
// Discard leaves, staying gives the keys back into the text at its caret, and nothing unsaved
// leaves without asking.
Item {
    id: root
    width: 720
    height: 560

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component {
        id: editorPage
        Item {
            id: page
            anchors.fill: parent
            focus: true
            property alias question: question
            property alias field: field
            property alias back: back
            property bool unsaved: true
            property int saves: 0
            property int leaves: 0
            // A save under way: it ends only when the case lets its answer go.
            property bool saving: false
            property bool sendsSomething: true
            Keys.onEscapePressed: question.leave(page.unsaved)
            LeaveQuestion {
                id: question
                typingIn: page
                saving: page.saving
                onSaveChosen: { page.saves += 1; page.saving = page.sendsSomething }
                onLeaveChosen: page.leaves += 1
            }
            Column {
                x: 24; y: 24
                width: 400
                spacing: 12
                ElegantTextField { id: field; objectName: "field"; width: parent.width }
                CleanButton { id: back; objectName: "back"; text: "Back"; onClicked: question.leave(page.unsaved) }
            }
        }
    }

    UserTestCase {
        name: "LeaveQuestion"
        when: windowShown

        function overlay() { return root.Window.window.contentItem.parent || root.Window.window.contentItem }
        function held() { return root.Window.window.activeFocusItem }
        function asked() { return Tree.findShownNamed(overlay(), "cancelButton") !== null }
        function cleanup() { DialogService.closeAll() }

        // A page typed into at "Ward 4| organiser" (the caret before " organiser"), then left by
        // its Back reached by Tab.
        function typedThenBack(page) {
            mouseClick(reached(page.field))
            tryVerify(() => page.field.activeFocus, 20000, "the field did not take the keys")
            type("Ward 4 organiser")
            for (let i = 0; i < " organiser".length; ++i)
                keyClick(Qt.Key_Left)
            tabUntilFocused(page.back)
            keyClick(Qt.Key_Space)
            tryVerify(asked, 20000, "no question")
        }
        function answer(name) {
            if (name === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(reached(() => Tree.findShownNamed(overlay(), name + "Button")))
            tryVerify(() => !asked(), 20000, "the question stayed open")
        }

        function test_answer_data() {
            return [
                { tag: "Save, the page stays", answer: "save", saves: 1, leaves: 0, keys: "page" },
                { tag: "Discard", answer: "discard", saves: 0, leaves: 1, keys: "" },
                { tag: "Cancel", answer: "cancel", saves: 0, leaves: 0, keys: "field" },
                { tag: "Escape", answer: "escape", saves: 0, leaves: 0, keys: "field" },
            ]
        }
        function test_answer(data) {
            const page = createTemporaryObject(editorPage, root)
            typedThenBack(page)
            // Asked again while open: still one question.
            page.question.leave(true)
            compare(DialogService.count, 1, "a second question opened")
            answer(data.answer)
            compare(page.saves, data.saves, "saves")
            compare(page.leaves, data.leaves, "leaves")
            if (data.keys === "page")
                tryVerify(() => held() === page, 20000, "the keys are on " + nameOf(held()) + ", not the page")
            if (data.keys === "field") {
                tryVerify(() => held() === page.field.editorItem, 20000, "the keys are on " + nameOf(held()) + ", not in the text")
                compare(page.field.editorItem.cursorPosition, "Ward 4".length, "the caret moved")
                type(",")
                compare(page.field.text, "Ward 4, organiser")
                verify(!asked(), "typing pressed Back again")
            }
        }

        // Nothing unsaved: the page goes at once. Unsaved with nothing typed on the page: staying
        // leaves the keys on the page itself, so Escape still asks.
        function test_nothing_typed_data() {
            return [
                { tag: "nothing unsaved", unsaved: false },
                { tag: "unsaved, nothing typed here", unsaved: true },
            ]
        }
        function test_nothing_typed(data) {
            const page = createTemporaryObject(editorPage, root, { unsaved: data.unsaved })
            mouseClick(reached(page.back))
            if (!data.unsaved) {
                compare(page.leaves, 1)
                verify(!asked(), "asked with nothing unsaved")
                return
            }
            tryVerify(asked, 20000, "no question")
            answer("cancel")
            tryVerify(() => held() === page, 20000, "the keys are on " + nameOf(held()) + ", not the page")
            keyClick(Qt.Key_Escape)
            tryVerify(asked, 20000, "Escape did not ask again")
            compare(page.leaves, 0)
        }

        // Where the page leaves once saved: a save that went through leaves; one that failed, or
        // sent nothing, stays, and a later save (from the page's own Save) no longer leaves.
        function test_leaves_once_saved_data() {
            return [
                { tag: "went through", fails: false, sends: true, leaves: 1 },
                { tag: "failed, then saved from the page", fails: true, sends: true, leaves: 0 },
                { tag: "sent nothing, then saved from the page", fails: false, sends: false, leaves: 0 },
            ]
        }
        function test_leaves_once_saved(data) {
            const page = createTemporaryObject(editorPage, root, { sendsSomething: data.sends })
            page.question.leavesOnceSaved = true
            typedThenBack(page)
            answer("save")
            compare(page.saves, 1)
            compare(page.saving, data.sends)
            if (data.fails)
                page.saving = false
            if (data.fails || !data.sends) {
                // The page's own Save, later, goes through.
                page.saving = true
                page.question.saveWentThrough()
                page.saving = false
            } else {
                page.question.saveWentThrough()
                page.saving = false
            }
            compare(page.leaves, data.leaves)
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A digits-only field typed into and pasted into as a user does: a key or a paste that the
// validator refuses leaves the text and the caret as they were; what it accepts goes in and is
// reported; the text given by the owner is not checked.
Item {
    id: root
    width: 480
    height: 320

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: form
        Column {
            property alias field: digits
            property alias source: clipSource
            property var edits: []
            x: 16; y: 16
            width: 360
            spacing: 12
            ElegantTextField {
                id: digits
                width: parent.width
                label: "Minutes"
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                inputMethodHints: Qt.ImhDigitsOnly
                onEdited: (value) => parent.edits.push(value)
            }
            // Where the case's clipboard text comes from: copied out of a plain text input.
            TextInput { id: clipSource; width: parent.width; height: 24 }
        }
    }

    UserTestCase {
        name: "TextFieldValidator"
        when: windowShown

        function placeCaret(f, at) {
            keyClick(Qt.Key_End)
            for (let i = f.field.text.length; i > at; --i)
                keyClick(Qt.Key_Left)
        }

        function test_refused_data() {
            return [
                { tag: "a letter typed into an empty field", start: "", caret: 0, typed: "x", want: "", wantCaret: 0 },
                { tag: "letters between digits", start: "", caret: 0, typed: "4x5-", want: "45", wantCaret: 2 },
                { tag: "a letter in the middle", start: "120", caret: 1, typed: "a", want: "120", wantCaret: 1 },
                { tag: "a digit in the middle", start: "120", caret: 1, typed: "5", want: "1520", wantCaret: 2 },
                { tag: "a letter over the whole text", start: "120", selectAll: true, typed: "a", want: "120", wantCaret: 3 },
                { tag: "a digit over the whole text", start: "120", selectAll: true, typed: "7", want: "7", wantCaret: 1 },
                { tag: "a paste with a letter", start: "12", caret: 1, pasted: "3b", want: "12", wantCaret: 1 },
                { tag: "a paste of digits", start: "12", caret: 1, pasted: "345", want: "13452", wantCaret: 4 },
            ]
        }
        function test_refused(data) {
            const f = createTemporaryObject(form, root)
            tryVerify(() => userInput.reachable(f.field), 20000)
            compare(f.field.editorItem.inputMethodHints, Qt.ImhDigitsOnly)
            mouseClick(f.field)
            verify(f.field.editorFocused, "the click did not give the field the keyboard")
            for (const c of data.start)
                keyClick(c)
            compare(f.field.text, data.start)
            f.edits = []
            if (data.selectAll)
                keySequence(StandardKey.SelectAll)
            else
                placeCaret(f, data.caret)
            if (data.typed !== undefined) {
                for (const c of data.typed)
                    keyClick(c)
            }
            if (data.pasted !== undefined) {
                f.source.text = data.pasted
                f.source.selectAll()
                f.source.copy()
                mouseClick(f.field)
                placeCaret(f, data.caret)
                keySequence(StandardKey.Paste)
            }
            compare(f.field.text, data.want)
            compare(f.field.editorItem.text, data.want)
            compare(f.field.editorItem.cursorPosition, data.wantCaret)
            verify(f.edits.every(e => /^[0-9]*$/.test(e)), "reported a refused text: " + f.edits)
            compare(f.edits.length === 0 ? data.start : f.edits[f.edits.length - 1], data.want)
            // The owner's text still reaches the editor after a refused edit, unchecked.
            f.field.text = "9z"
            compare(f.field.editorItem.text, "9z")
        }
    }
}

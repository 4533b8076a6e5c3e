import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A field with a length limit, typed into and pasted into as a user does: at the limit it takes no
// more characters and keeps its text and caret as they were; a paste past the limit keeps the part
// that fits, where the caret was; the counter shows how much is used. The field and the text area
// count characters as the service does: an emoji is one, though it takes two UTF-16 units.
Item {
    id: root
    width: 480
    height: 320

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: form
        Column {
            property alias field: limited
            property alias source: clipSource
            x: 16; y: 16
            width: 360
            spacing: 12
            property alias area: limitedArea
            ElegantTextField { id: limited; width: parent.width; label: "Button label" }
            AppTextArea { id: limitedArea; width: parent.width; height: 80 }
            TextAreaCounter { area: limitedArea; width: parent.width }
            // Where the case's clipboard text comes from: copied out of a plain text input.
            TextInput { id: clipSource; width: parent.width; height: 24 }
        }
    }

    UserTestCase {
        name: "TextFieldLimits"
        when: windowShown

        function copyToClipboard(f, text) {
            f.source.text = text
            f.source.selectAll()
            f.source.copy()
        }
        function placeCaret(f, at) {
            keyClick(Qt.Key_End)
            for (let i = f.field.text.length; i > at; --i)
                keyClick(Qt.Key_Left)
        }

        function test_limit_data() {
            return [
                { tag: "typing past the limit", max: 20, start: "", caret: 0, typed: "abcdefghijklmnopqrstuvwxy",
                  want: "abcdefghijklmnopqrst", wantCaret: 20 },
                { tag: "typing inside a full field", max: 10, start: "abcdefghij", caret: 3, typed: "XY",
                  want: "abcdefghij", wantCaret: 3 },
                { tag: "typing then more at the start of a full field", max: 5, start: "", caret: 0, typed: "hello",
                  more: "Z", moreAt: 0, want: "hello", wantCaret: 0 },
                { tag: "paste at the end keeps what fits", max: 8, start: "abcde", caret: 5, pasted: "0123456789",
                  want: "abcde012", wantCaret: 8 },
                { tag: "paste in the middle keeps what fits", max: 7, start: "abcde", caret: 2, pasted: "XYZW",
                  want: "abXYcde", wantCaret: 4 },
                { tag: "paste into a full field", max: 5, start: "abcde", caret: 1, pasted: "XYZ",
                  want: "abcde", wantCaret: 1 },
            ]
        }
        function test_limit(data) {
            const f = createTemporaryObject(form, root)
            f.field.maxLength = data.max
            tryVerify(() => userInput.reachable(f.field), 20000)
            mouseClick(f.field)
            verify(f.field.editorFocused, "the click did not give the field the keyboard")
            for (const c of data.start)
                keyClick(c)
            compare(f.field.text, data.start)
            placeCaret(f, data.caret)
            if (data.typed !== undefined) {
                for (const c of data.typed)
                    keyClick(c)
            }
            if (data.more !== undefined) {
                placeCaret(f, data.moreAt)
                keyClick(data.more)
            }
            if (data.pasted !== undefined) {
                copyToClipboard(f, data.pasted)
                mouseClick(f.field)
                placeCaret(f, data.caret)
                keySequence(StandardKey.Paste)
            }
            compare(f.field.text, data.want)
            compare(f.field.editorItem.text, data.want)
            compare(f.field.editorItem.cursorPosition, data.wantCaret)
            const counter = data.want.length + "/" + data.max
            verify(showsText(f.field, counter), "the counter does not show " + counter)
        }

        // A stored text as long as the limit allows, an emoji typed (put in by the system's emoji
        // picker) one character short of it, a paste past it, and a text that was already longer
        // when the limit came (the area keeps it whole). "control" is the field or the area.
        function test_characters_data() {
            const header = "Clinic 🏥 open late 🌙 every Thursday for walk-in check-ups! ✨"  // 60 characters
            const rows = [
                { tag: "a stored text at the limit stays whole", max: 60, given: header, want: header },
                { tag: "an emoji typed at one short of the limit is taken", max: 24, typed: "Book a visit for Monday",
                  picked: "🏥", want: "Book a visit for Monday🏥" },
                { tag: "an emoji typed into a full field is refused", max: 4, given: "ab🌙", typed: "c",
                  picked: "🏥", want: "ab🌙c" },
                { tag: "a paste past the limit keeps whole characters", max: 5, typed: "ab", pasted: "🏥🌙🏥🌙",
                  want: "ab🏥🌙🏥" },
            ]
            const out = []
            for (const control of ["field", "area"])
                for (const row of rows)
                    out.push(Object.assign({}, row, { tag: control + ": " + row.tag, control: control }))
            out.push({ tag: "area: a longer text from before the limit stays whole", control: "area", max: 3,
                       given: "🌙🌙🌙🌙", limitAfter: true, typed: "x", want: "🌙🌙🌙🌙" })
            return out
        }
        function test_characters(data) {
            const f = createTemporaryObject(form, root)
            const control = data.control === "field" ? f.field : f.area
            if (!data.limitAfter)
                control.maxLength = data.max
            if (data.given !== undefined)
                control.text = data.given
            if (data.limitAfter)
                control.maxLength = data.max
            const editor = data.control === "field" ? f.field.editorItem : f.area
            mouseClick(reached(control))
            tryVerify(() => editor.activeFocus, 5000, "the click did not give the " + data.control + " the keyboard")
            keySequence(StandardKey.MoveToEndOfDocument)
            if (data.typed !== undefined)
                type(data.typed)
            if (data.picked !== undefined)
                verify(textPicker.commit(data.picked), "nothing had the keys for the emoji")
            if (data.pasted !== undefined) {
                copyToClipboard(f, data.pasted)
                mouseClick(reached(control))
                tryVerify(() => editor.activeFocus)
                keySequence(StandardKey.MoveToEndOfDocument)
                keySequence(StandardKey.Paste)
            }
            verify(wellFormed(editor.text), "half of an emoji was left in the text")
            compare(control.text, data.want)
            compare(editor.cursorPosition, data.want.length)
            const counter = [...data.want].length + "/" + data.max
            verify(showsText(f, counter), "the counter does not show " + counter)
        }
        // No lone half of a surrogate pair: every code point read is a real character.
        function wellFormed(text) {
            for (let i = 0; i < text.length; ++i) {
                const point = text.codePointAt(i)
                if (point >= 0xD800 && point <= 0xDFFF)
                    return false
                if (point > 0xFFFF)
                    ++i
            }
            return true
        }

        function showsText(item, text) {
            if (!item || !item.visible)
                return false
            if (item.text === text)
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (showsText(item.children[i], text))
                    return true
            return false
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A labelled multi-line field typed past what it shows: the text scrolls inside its box, and the
// part of the box that shows text starts under the floated label, so no line is drawn beneath it.
// A one-line field scrolled along a long text and then given a short one shows it from its start.
// A compact field keeps to a dense row, and a long text scrolls before the room kept at its end.
Item {
    id: root
    width: 480
    height: 400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: form
        ElegantTextField { x: 16; y: 16; width: 360; label: "What's on your mind? (optional)"; minLines: 4; maxLines: 6 }
    }

    Component {
        id: sized
        ElegantTextField { x: 16; y: 16; width: 360; minLines: 3; maxLines: 6 }
    }

    Component {
        id: oneLine
        ElegantTextField { x: 16; y: 16; width: 240; label: "Name" }
    }

    Component {
        id: rowField
        ElegantTextField { x: 16; y: 16; width: 240; prefixIcon: "assets/icons/ui_search.svg" }
    }

    // A short page of a form: a one-line field, then a growing message field with its count below
    // the fold.
    Component {
        id: formPage
        Flickable {
            width: 400
            height: 260
            contentWidth: width
            contentHeight: formColumn.height
            clip: true
            Column {
                id: formColumn
                width: parent.width
                spacing: 16
                ElegantTextField { objectName: "first"; width: 360; label: "Phone (optional)" }
                Item { width: 1; height: 200 }
                ElegantTextField { objectName: "message"; width: 360; label: "What's on your mind? (optional)"; minLines: 4; maxLines: 10; maxLength: 5000 }
                Item { width: 1; height: 40 }
            }
        }
    }

    UserTestCase {
        name: "TextFieldScroll"
        when: windowShown

        // Typed past its last line, a field shows whole lines only, labelled or not: the window
        // onto the text and its scroll are both whole lines of the editor's.
        function test_scrolledTextShowsWholeLines_data() {
            return [{ tag: "labelled", label: "Notes" }, { tag: "plain", label: "" }]
        }
        function test_scrolledTextShowsWholeLines(data) {
            const field = createTemporaryObject(sized, root, { label: data.label })
            verify(field)
            const editor = field.editorItem
            mouseClick(reached(editor))
            tryVerify(() => field.editorFocused)
            for (let i = 0; i < 9; ++i) {
                keyClick("a")
                keyClick(Qt.Key_Return)
            }
            keyClick("z")
            const flick = findChild(field, "editorFlick")
            tryVerify(() => editor.lineCount === 10 && flick.contentY > 0, 5000, "the text scrolled")
            const pitch = editor.contentHeight / editor.lineCount
            const shown = flick.height / pitch
            const above = flick.contentY / pitch
            verify(Math.abs(shown - Math.round(shown)) < 0.01, "the box shows " + shown + " lines")
            verify(Math.abs(above - Math.round(above)) < 0.01, "scrolled by " + above + " lines")
            verify(Math.round(shown) >= 6, "at least the six lines asked for show: " + shown)
            // The caret's line is the last one shown, whole.
            compare(flick.contentY + flick.height, editor.cursorRectangle.y + editor.cursorRectangle.height)
        }

        // Typed past its end, a field of several lines shows as many of the editor's lines as it
        // is given, no more (the assisted setup note's two to four, a dialog's three to six).
        function test_typedPastItsEndShowsMaxLines_data() {
            return [{ tag: "two to four", label: "", minLines: 2, maxLines: 4 },
                    { tag: "three to six", label: "", minLines: 3, maxLines: 6 },
                    { tag: "labelled, four to six", label: "Notes", minLines: 4, maxLines: 6 }]
        }
        function test_typedPastItsEndShowsMaxLines(data) {
            const field = createTemporaryObject(sized, root, { label: data.label, minLines: data.minLines, maxLines: data.maxLines })
            const editor = field.editorItem
            const flick = findChild(field, "editorFlick")
            mouseClick(reached(editor))
            tryVerify(() => field.editorFocused)
            const pitch = () => editor.contentHeight / editor.lineCount
            for (let lines = 1; lines < data.maxLines + 3; ++lines) {
                const shown = Math.round(flick.height / pitch())
                verify(shown >= Math.min(lines, data.maxLines), lines + " lines typed, " + shown + " shown")
                verify(shown <= Math.max(lines, data.minLines + 1) && shown <= data.maxLines,
                       lines + " lines typed, " + shown + " shown of at most " + data.maxLines)
                keyClick("a")
                keyClick(Qt.Key_Return)
            }
            compare(Math.round(flick.height / pitch()), data.maxLines)
        }

        // A field of several lines with a hint longer than its width (the strategy tweak's, in its
        // dialog's field) shows the hint inside the box, wrapped, and the box holds its lines; the
        // hint goes as the first letter is typed.
        function test_longHintStaysInsideTheBox_data() {
            return [{ tag: "three lines", minLines: 3 }, { tag: "one line growing", minLines: 1 }]
        }
        function test_longHintStaysInsideTheBox(data) {
            const field = createTemporaryObject(sized, root, { width: 300, minLines: data.minLines, maxLines: 6,
                                                              hint: "e.g. drop the LinkedIn watch, add a daily news roll-up" })
            verify(field)
            const hint = findChild(field, "hint")
            const box = hint.parent
            tryVerify(() => hint.visible && hint.width > 0)
            verify(hint.x + hint.contentWidth <= box.width, "the hint ends at " + (hint.x + hint.contentWidth) + " in a box " + box.width + " wide")
            verify(hint.lineCount > 1, "the hint wraps")
            verify(hint.y + hint.contentHeight <= box.height, "the hint's foot " + (hint.y + hint.contentHeight) + " in a box " + box.height + " high")
            mouseClick(reached(field.editorItem))
            tryVerify(() => field.editorFocused)
            keyClick("d")
            tryVerify(() => !hint.visible)
        }

        // A long name scrolled to its end, then replaced by a short one typed over it (all of it
        // chosen, or taken back to a few letters): the short text shows whole, from its first letter.
        function test_shortTextAfterALongOneShowsFromItsStart_data() {
            return [{ tag: "typed over the whole text", selectAll: true },
                     { tag: "taken back with Backspace", selectAll: false }]
        }
        function test_shortTextAfterALongOneShowsFromItsStart(data) {
            const field = createTemporaryObject(oneLine, root)
            verify(field)
            const editor = field.editorItem
            const flick = findChild(field, "editorFlick")
            mouseClick(reached(editor))
            tryVerify(() => field.editorFocused)
            for (let i = 0; i < 80; ++i)
                keyClick(String.fromCharCode(97 + i % 26))
            tryVerify(() => flick.contentX > 0, 5000, "the long text scrolled")
            if (data.selectAll) {
                keyClick(Qt.Key_A, Qt.ControlModifier)
            } else {
                for (let i = 0; i < 76; ++i)
                    keyClick(Qt.Key_Backspace)
            }
            for (const c of "Walk")
                keyClick(c)
            compare(field.text, data.selectAll ? "Walk" : "abcdWalk")
            compare(flick.contentX, 0, "the short text shows from its first letter")
        }

        // The compact field is one 32 px row with its line in the middle; a long text typed into
        // either size stops short of the room kept at the end (where a clear button lies), and
        // without such room runs on to the box's own inset.
        function test_rowFieldKeepsItsEndClear_data() {
            return [{ tag: "compact, room kept", compact: true, endInset: 30 },
                    { tag: "standard, room kept", compact: false, endInset: 30 },
                    { tag: "compact, no room", compact: true, endInset: 0 }]
        }
        function test_rowFieldKeepsItsEndClear(data) {
            const field = createTemporaryObject(rowField, root, { compact: data.compact, endInset: data.endInset })
            verify(field)
            if (data.compact) {
                compare(field.height, 32)
                const caret = field.editorItem.cursorRectangle
                const middle = field.editorItem.mapToItem(field, 0, caret.y + caret.height / 2).y
                verify(Math.abs(middle - field.height / 2) <= 2, "the line's middle is at " + middle + " of " + field.height)
            }
            mouseClick(reached(field.editorItem))
            tryVerify(() => field.editorFocused)
            for (let i = 0; i < 60; ++i)
                keyClick(String.fromCharCode(97 + i % 26))
            const flick = findChild(field, "editorFlick")
            tryVerify(() => flick.contentX > 0, 5000, "the long text scrolled")
            // The caret, at the text's end, is where the typed text stops on screen.
            const editor = field.editorItem
            const caretEnd = editor.mapToItem(field, editor.cursorRectangle.x, 0).x
            const room = field.width - field.sideInset - data.endInset
            verify(caretEnd <= room, "the text runs to " + caretEnd + ", past " + room)
            verify(caretEnd > room - 4, "the text stops at " + caretEnd + ", short of " + room)
        }

        function test_scrolledTextStaysUnderTheLabel() {
            const field = createTemporaryObject(form, root)
            verify(field)
            const editor = field.editorItem
            mouseClick(reached(editor))
            tryVerify(() => field.editorFocused)
            const flick = findChild(field, "editorFlick")
            const label = findChild(field, "floatingLabel")
            verify(flick && label)
            const words = "the hall on Friday needs chairs and a sound check "
            let typed = ""
            while (typed.length < 700)
                typed += words
            for (const c of typed)
                keyClick(c)
            tryVerify(() => flick.contentY > 0, 5000, "the text scrolled")
            tryVerify(() => field.floated)
            waitForRendering(field)
            const labelBottom = label.mapToItem(field, 0, label.height).y
            const textTop = flick.mapToItem(field, 0, 0).y
            verify(labelBottom <= textTop, "the text shows from " + textTop + ", under the label that ends at " + labelBottom)
        }

        // A field Tab reaches below the page's fold shows whole, box and count, not only the
        // editor's first line; lines typed into it, growing it past what the page shows, keep the
        // caret in the page's sight.
        function test_fieldStaysInSightOfItsPage() {
            const page = createTemporaryObject(formPage, root)
            const first = findChild(page, "first")
            const message = findChild(page, "message")
            mouseClick(reached(first.editorItem))
            tryVerify(() => first.editorFocused)
            keyClick(Qt.Key_Tab)
            verify(message.editorFocused, "Tab did not reach the message")
            const top = message.mapToItem(page, 0, 0).y
            verify(top >= 0 && top + message.height <= page.height,
                   "the field shows from " + top + " to " + (top + message.height) + " of " + page.height)
            for (let line = 0; line < 9; ++line) {
                for (const c of "line " + line)
                    keyClick(c)
                keyClick(Qt.Key_Return)
                const editor = message.editorItem
                const caret = editor.mapToItem(page, editor.cursorRectangle.x, editor.cursorRectangle.y)
                verify(caret.y >= 0 && caret.y + editor.cursorRectangle.height <= page.height,
                       "line " + line + ": the caret is at " + caret.y + " of " + page.height)
            }
            compare(message.text.split("\n").length, 10)
        }

        // A field typed into, the form then scrolled away from it by the wheel, and the field
        // locked and unlocked again (as a page does while the action the user chose below runs
        // and fails): the form stays where the user scrolled it, and the caret where it was.
        function test_lockingAFieldLeavesTheFormAndCaret_data() {
            return [{ tag: "caret at the end", home: false }, { tag: "caret at the start", home: true }]
        }
        function test_lockingAFieldLeavesTheFormAndCaret(data) {
            const page = createTemporaryObject(formPage, root)
            const first = findChild(page, "first")
            mouseClick(reached(first.editorItem))
            tryVerify(() => first.editorFocused)
            for (const c of "0123")
                keyClick(c)
            if (data.home)
                keyClick(Qt.Key_Home)
            const caret = first.editorItem.cursorPosition
            for (let i = 0; i < 10; ++i)
                mouseWheel(page, page.width / 2, page.height / 2, 0, -240)
            tryVerify(() => page.atYEnd, 5000, "the wheel scrolled the form to its end")
            const scrolled = page.contentY
            verify(first.mapToItem(page, 0, first.height).y <= 0, "the field is scrolled out of sight")
            verify(first.editorFocused, "the keys stayed in the field")
            first.readOnly = true
            first.readOnly = false
            compare(page.contentY, scrolled, "the form was pulled back to the field")
            compare(first.editorItem.cursorPosition, caret, "the caret moved")
            compare(first.text, "0123")
        }
    }
}

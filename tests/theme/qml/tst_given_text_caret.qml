import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// Words a field is given (a draft, a kept reason) are typed on at their end once the keys come to
// the field, by Tab or by the page; a click into them puts the caret where it landed, and a caret
// the user left keeps its place when they come back to the field.
Item {
    id: root
    width: 480
    height: 400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: form
        Column {
            property alias before: beforeButton
            property alias line: lineField
            property alias lines: linesField
            property alias area: areaField
            x: 16; y: 16
            width: 360
            spacing: 12
            PrimaryButton { id: beforeButton; objectName: "before"; text: "Before" }
            ElegantTextField { id: lineField; width: parent.width; text: "Kept words" }
            ElegantTextField { id: linesField; width: parent.width; maxLines: 3; text: "Kept words" }
            AppTextArea { id: areaField; width: parent.width; height: 80; text: "Kept words" }
        }
    }

    UserTestCase {
        name: "GivenTextCaret"
        when: windowShown

        function editorOf(field) { return field.editorItem ? field.editorItem : field }
        function open(data) {
            const f = createTemporaryObject(form, root)
            const field = f[data.field]
            reached(field)
            return { form: f, field: field, editor: editorOf(field) }
        }
        // Tab from the control before the field, to the field the case is about.
        function tabTo(f, field) {
            f.form.before.forceActiveFocus(Qt.TabFocusReason)
            const editor = editorOf(field)
            for (let i = 0; i < 4 && !editor.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(editor.activeFocus, "Tab did not reach the field")
        }

        function test_keysGoAfterGivenWords_data() {
            return [
                { tag: "one-line field", field: "line" },
                { tag: "field of several lines", field: "lines" },
                { tag: "text area", field: "area" }
            ]
        }
        function test_keysGoAfterGivenWords(data) {
            const f = open(data)
            tabTo(f, f.field)
            type(" stay")
            compare(f.field.text, "Kept words stay", "what was typed went in front of the given words")
        }

        // Words given while the field is left (a page refilling it) are typed on at their end too.
        function test_wordsGivenWhileAwayAreTypedOnAtTheirEnd_data() { return test_keysGoAfterGivenWords_data() }
        function test_wordsGivenWhileAwayAreTypedOnAtTheirEnd(data) {
            const f = open(data)
            tabTo(f, f.field)
            keyClick(Qt.Key_Home)
            f.form.before.forceActiveFocus(Qt.TabFocusReason)
            f.field.text = "New words"
            tabTo(f, f.field)
            type(" here")
            compare(f.field.text, "New words here")
        }

        function test_clickIntoTheWordsPutsTheCaretThere_data() {
            // Each click lands away from the last one, so that no two read as a double click.
            const fields = test_keysGoAfterGivenWords_data()
            return fields.map((f) => ({ tag: f.tag + ", in the middle", field: f.field, at: 4, want: "Kept, words" }))
                .concat(fields.filter((f) => f.field !== "area")
                        .map((f) => ({ tag: f.tag + ", at the start", field: f.field, at: 0, want: ",Kept words" })))
        }
        function test_clickIntoTheWordsPutsTheCaretThere(data) {
            const f = open(data)
            const at = f.editor.positionToRectangle(data.at)
            mouseClick(f.editor, at.x + 1, at.y + at.height / 2)
            verify(f.editor.activeFocus, "the click did not give the field the keys")
            type(",")
            compare(f.field.text, data.want, "the caret was not where the click put it")
        }

        // Typed into, left with the caret at the start, and come back to by Tab: the caret is
        // where the user left it.
        function test_comingBackKeepsTheCaret_data() { return test_keysGoAfterGivenWords_data() }
        function test_comingBackKeepsTheCaret(data) {
            const f = open(data)
            tabTo(f, f.field)
            type("!")
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            f.form.before.forceActiveFocus(Qt.TabFocusReason)
            tabTo(f, f.field)
            type("-")
            compare(f.field.text, "Ke-pt words!")
        }
    }
}

import QtQuick
import QtQuick.Templates as T

// Where the keys go in an editor that holds words it was given (a draft, a reason kept from an
// earlier opening, a proposed name): Qt puts the caret at the start of a text set on an editor,
// so what is typed there would land in front of the words. Text that came while the editor had
// no keys leaves the caret at its end once they come, and text given to an empty editor that
// holds them goes in with the caret after it, so typing goes on after it. A caret placed
// on purpose stays: a click into the text places it where clicked (the press comes after the
// keys); a caret left by the user keeps its place when the keys come back, as Qt keeps it, while
// nothing was given meanwhile; one a page put past the start stays there.
QtObject {
    id: rule
    property TextEdit input: null
    // Whether the editor's text was given while it had no keys (its first text counts).
    property bool _given: true
    // The text's length before its last change (taken once the editor is made, with its first
    // text, and at each change after).
    property int _length: 0
    onInputChanged: _length = input ? input.length : 0
    Component.onCompleted: _length = input ? input.length : 0

    readonly property Connections _watch: Connections {
        target: rule.input
        function onTextChanged() {
            const before = rule._length
            rule._length = rule.input.length
            if (!rule.input.activeFocus) {
                rule._given = true
                return
            }
            // Words given to an empty editor that already holds the keys (a row that takes them
            // as its edit opens, a moment before the words it edits reach it): no key or paste
            // leaves the caret at the start of what it put in, so the words were given, and
            // typing goes on after them.
            if (before === 0 && rule.input.length > 0 && rule.input.cursorPosition === 0)
                rule.input.cursorPosition = rule.input.length
        }
        function onActiveFocusChanged() {
            if (!rule.input.activeFocus || !rule._given)
                return
            rule._given = false
            // A text area takes the keys after its press has placed the caret (the theme's field
            // gives them before), so a click at the very start stays there too.
            const area = rule.input as T.TextArea
            if (area && area.focusReason === Qt.MouseFocusReason)
                return
            if (rule.input.cursorPosition === 0)
                rule.input.cursorPosition = rule.input.length
        }
    }
}

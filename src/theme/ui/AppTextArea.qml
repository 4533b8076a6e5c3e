import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// The theme's wrapping text area: plain text (what is typed is shown as typed, never read as
// markup) in the theme's font, and Tab and Shift+Tab go on to the next or previous control, as
// from the theme's fields. The stock area types a tab character and keeps the keyboard, so a
// keyboard user could never leave it for the buttons after it. Words it is given are typed on at
// their end once it takes the keys (CaretAfterGivenText).
TextArea {
    id: area
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font.family: AppTheme.fontFamily
    // How far apart its lines are laid out, for a box sized in whole lines (a part line at its
    // foot reads as a cut). The font's own pitch, which is not its size times the style's line
    // height: the area lays text out without one.
    readonly property real lineHeight: contentHeight / Math.max(1, lineCount)
    // The most characters it takes (-1: no limit), counted as the service counts them (an emoji
    // is one); a TextAreaCounter beside it shows the count.
    // A key, a paste, dictation or a text given that would take it past the limit keeps only
    // what fits: the characters past it are the last ones put in before the caret, so those go
    // (whole, never half of an emoji) and the caret stays after what stayed. A text already
    // longer when the limit came (words typed before the composer began to send them as
    // guidance) stays whole: it can be shortened, and grows no further.
    property int maxLength: -1
    property int _charactersBefore: 0
    onTextChanged: {
        const count = UiLogic.characterCount(text)
        const excess = maxLength > 0 ? Math.min(count - maxLength, count - _charactersBefore) : 0
        const drop = UiLogic.overflowSpan(text, cursorPosition, excess)
        if (drop.length > 0) {
            remove(drop[0], drop[1])
            return
        }
        _charactersBefore = count
    }

    readonly property CaretAfterGivenText caretRule: CaretAfterGivenText { input: area }

    function moveFocus(forward) {
        const next = area.nextItemInFocusChain(forward)
        if (next && next !== area)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    Keys.onTabPressed: (event) => { area.moveFocus(!(event.modifiers & Qt.ShiftModifier)); event.accepted = true }
    Keys.onBacktabPressed: (event) => { area.moveFocus(false); event.accepted = true }
}

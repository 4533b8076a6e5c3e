import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The themed form field: bgCard fill, radius 8; 0.6 px bdrLight at rest, 1 px accent focused,
// 1 px error red with an error (focused or not), a faint hairline when disabled. `errorText` (from
// the caller's validation) shows under the field in red; `helpText` otherwise. More than one
// line (`maxLines` > 1) makes it a wrapping multi-line field. `compact` is the one-line field of
// a dense row (a side column's search): 32 px high, 13 px text, a smaller icon. Words it is given
// are typed on at their end once it takes the keys (CaretAfterGivenText).
FocusScope {
    id: field
    property string text
    property string label
    property string hint
    property string helpText
    property string errorText
    property int maxLines: 1
    property int minLines: 1
    // The most characters it takes (-1: no limit), counted as the service counts them: an emoji
    // is one, though it takes two of the editor's positions.
    property int maxLength: -1
    // Whether a field with a maxLength shows its count under the box ("12/60"); a limit far past
    // any real entry (a name) caps the text without it.
    property bool showsCount: true
    property bool readOnly: false
    property string prefixText
    // A line icon before the text (a search field's magnifier), in the secondary text colour.
    property string prefixIcon
    property string suffixText
    // What may be typed: a validator (IntValidator, RegularExpressionValidator) keeps out every
    // key and paste that would make the text invalid, as a digits-only field refuses a letter.
    // The text given to the field is not checked. The hints tell an on-screen keyboard which keys
    // to offer.
    property QtObject validator: null
    property alias inputMethodHints: editor.inputMethodHints
    // The box at rest, its inner space and its least height; callers with a flatter field set these.
    property bool compact: false
    property real boxRadius: 8
    property color restBorderColor: AppTheme.bdrLight
    property real restBorderWidth: 0.6
    property real sideInset: compact ? 8 : 16
    property real verticalInset: compact ? 6 : 12
    property real minBoxHeight: compact ? 32 : 48
    // Room kept clear at the box's end for a control laid over it (a clear button): the text
    // scrolls before it instead of running under it.
    property real endInset: 0
    readonly property bool multiLine: maxLines > 1
    readonly property bool hasError: errorText.length > 0
    readonly property bool editorFocused: editor.activeFocus
    readonly property bool floated: label.length > 0 && (editor.activeFocus || text.length > 0)
    readonly property Item editorItem: editor
    signal submitted(string text)
    signal edited(string text)

    implicitWidth: 280
    implicitHeight: box.height + (bottomLine.visible ? bottomLine.height + 4 : 0)
    activeFocusOnTab: true
    onReadOnlyChanged: editor.lockTo(readOnly)

    readonly property real textSize: compact ? 13 : 16
    readonly property real lineH: compact ? Math.ceil(textSize * 1.4) : Math.ceil(16 * 1.55)
    // Where the text starts under a label. A wrapping field scrolls its lines under the floated
    // label's place, so its text starts below the label's whole line; a one-line field never
    // scrolls up and keeps its text closer.
    readonly property real floatedLabelBottom: 6 + Math.ceil(12 * AppTheme.lineHeight("labelMedium"))
    readonly property real textTop: label.length === 0 ? verticalInset : multiLine ? floatedLabelBottom + 1 : 20

    // The room for the text: the least lines, growing with the text up to maxLines of the editor's
    // own lines (narrower than the style's), so a field typed past its end shows maxLines lines
    // and no more; a wrapped hint keeps its lines up to maxLines of the style's.
    readonly property real textRoom: {
        const least = minLines * lineH
        const typed = Math.min(Math.max(editorFlick.contentHeight, least), Math.max(least, maxLines * editorFlick.pitch))
        return Math.max(typed, Math.min(box.hintHeight, maxLines * lineH))
    }

    function selectAll() { editor.selectAll() }
    function moveFocus(forward) {
        const next = field.nextItemInFocusChain(forward)
        if (next && next !== field)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    ElegantFieldBox {
        id: box
        width: parent.width
        height: Math.max(field.minBoxHeight, (field.label.length > 0 ? 14 : 0) + 2 * field.verticalInset + field.textTop - (field.label.length > 0 ? 20 : field.verticalInset) + field.textRoom)
        input: editor
        textArea: editorFlick
        label: field.label
        hint: field.hint
        hasText: field.text.length > 0
        floated: field.floated
        hasError: field.hasError
        radius: field.boxRadius
        restBorderWidth: field.restBorderWidth
        restBorderColor: field.restBorderColor
        hintSize: field.textSize
        hintWraps: field.multiLine

        SvgIcon {
            id: prefixMark
            objectName: "prefixIcon"
            visible: field.prefixIcon.length > 0
            x: field.sideInset
            y: editorFlick.y + Math.max(0, (editor.cursorRectangle.height - height) / 2)
            width: field.compact ? 14 : 16
            height: width
            source: field.prefixIcon
            color: AppTheme.txtSecondary
        }
        AppText {
            id: prefix
            visible: field.prefixText.length > 0
            x: field.sideInset + (prefixMark.visible ? prefixMark.width + (field.compact ? 6 : 8) : 0)
            y: editorFlick.y
            text: field.prefixText
            textStyle: "bodyMedium"
            size: field.textSize
            color: AppTheme.txtSecondary
        }
        AppText {
            id: suffix
            visible: field.suffixText.length > 0
            x: parent.width - field.sideInset - field.endInset - width
            y: editorFlick.y
            text: field.suffixText
            textStyle: "bodyMedium"
            size: field.textSize
            color: AppTheme.txtSecondary
        }
        Flickable {
            id: editorFlick
            x: field.sideInset + (prefixMark.visible ? prefixMark.width + (field.compact ? 6 : 8) : 0) + (prefix.visible ? prefix.width + 4 : 0)
            objectName: "editorFlick"
            y: field.textTop
            width: parent.width - x - field.sideInset - field.endInset - (suffix.visible ? suffix.width + 4 : 0)
            // The box grows in steps of the style's line height, wider than the editor's own
            // line pitch: once the text scrolls, the window onto it is cut to whole lines, so no
            // line shows half at its foot.
            readonly property real room: parent.height - y - field.verticalInset
            readonly property real pitch: editor.contentHeight / Math.max(1, editor.lineCount)
            height: field.multiLine && contentHeight > room ? Math.floor(room / pitch) * pitch : room
            contentWidth: width
            contentHeight: editor.implicitHeight
            clip: true
            interactive: field.multiLine && contentHeight > height
            TextEdit {
                id: editor
                objectName: "editor"
                width: editorFlick.width
                text: field.text
                onTextChanged: {
                    // At the limit a key or a paste keeps only what fits: the characters past it
                    // are the last ones put in before the caret, so those go, and the caret and
                    // the text before it stay where they were. Whole characters go, never half
                    // of an emoji.
                    const excess = field.maxLength > 0 ? UiLogic.characterCount(text) - field.maxLength : 0
                    const drop = UiLogic.overflowSpan(text, cursorPosition, excess)
                    if (drop.length > 0) {
                        remove(drop[0], drop[1])
                        return
                    }
                    if (reverting || text === field.text)
                        return
                    if (field.validator && UiLogic.refuses(field.validator, text)) {
                        putBack(field.text)
                        return
                    }
                    field.text = text
                    field.edited(text)
                }
                // Undoes the edit just made, which turned `previous` into the text now shown: the
                // span that differs gets its old characters back, so what was around it and the
                // editor's binding to the field's text stay, and the caret ends after the span.
                property bool reverting: false
                function putBack(previous) {
                    const span = UiLogic.changedSpan(previous, text)
                    reverting = true
                    remove(span[0], span[1])
                    if (span[2] > span[0])
                        insert(span[0], previous.substring(span[0], span[2]))
                    reverting = false
                    cursorPosition = span[2]
                }
                focus: true
                // What a screen reader says for the field: the name given to the field, else its
                // label, else its hint (the editor holds the keys, so it must carry the name).
                Accessible.name: field.Accessible.name.length > 0 ? field.Accessible.name
                               : field.label.length > 0 ? field.label : field.hint
                enabled: field.enabled
                // Locking or unlocking an editor puts its caret at the text's end, as Qt does,
                // and the caret's move would pull the page back to the field: a page locks its
                // fields while the action the user chose runs, wherever the user scrolled to
                // choose it. The caret stays where the user left it, and the page where it is.
                property bool locking: false
                function lockTo(on) {
                    if (readOnly === on)
                        return
                    const caret = cursorPosition
                    locking = true
                    readOnly = on
                    cursorPosition = caret
                    locking = false
                }
                Component.onCompleted: lockTo(field.readOnly)
                readonly property CaretAfterGivenText caretRule: CaretAfterGivenText { input: editor }
                font: AppTheme.font("bodyMedium", -1, field.textSize)
                color: field.enabled ? AppTheme.txtPrimary : AppTheme.txtTertiary
                selectionColor: AppTheme.withAlpha(AppTheme.accent, 0.3)
                selectedTextColor: AppTheme.txtPrimary
                wrapMode: field.multiLine ? TextEdit.Wrap : TextEdit.NoWrap
                textFormat: TextEdit.PlainText
                cursorDelegate: Rectangle { width: 1.5; color: AppTheme.accent; visible: editor.activeFocus && editor.cursorVisible }
                Keys.onReturnPressed: (event) => {
                    if (field.multiLine) { event.accepted = false; return }
                    field.submitted(field.text)
                }
                Keys.onEnterPressed: (event) => {
                    if (field.multiLine) { event.accepted = false; return }
                    field.submitted(field.text)
                }
                // Tab and Shift+Tab go on to the next or previous control, as in any form: a tab
                // character never goes into the text.
                Keys.onTabPressed: (event) => {
                    field.moveFocus(!(event.modifiers & Qt.ShiftModifier))
                    event.accepted = true
                }
                Keys.onBacktabPressed: (event) => {
                    field.moveFocus(false)
                    event.accepted = true
                }
                onCursorRectangleChanged: {
                    if (field.multiLine) {
                        if (cursorRectangle.y < editorFlick.contentY) editorFlick.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > editorFlick.contentY + editorFlick.height)
                            editorFlick.contentY = cursorRectangle.y + cursorRectangle.height - editorFlick.height
                    } else {
                        let x = editorFlick.contentX
                        if (cursorRectangle.x < x) x = cursorRectangle.x
                        else if (cursorRectangle.x > x + editorFlick.width) x = cursorRectangle.x - editorFlick.width
                        // Never scrolled past the text's end: a long text replaced by a short one
                        // shows from its first letter instead of beside the empty room it left.
                        const end = contentWidth + cursorRectangle.width - editorFlick.width
                        editorFlick.contentX = Math.max(0, Math.min(x, end))
                    }
                    // The line being typed stays in sight in the page around the field too: a
                    // field that grows by the lines typed into it would otherwise take its caret
                    // under the page's fold.
                    if (activeFocus && !locking)
                        FocusInSight.revealArea(field, mapToItem(field, cursorRectangle))
                }
            }
        }
    }
    // Text given longer than maxLength is cut there (typing never gets past it: see the editor).
    onTextChanged: if (maxLength > 0) {
        const kept = UiLogic.limitedText(text, maxLength)
        if (kept !== text)
            text = kept
    }

    Item {
        id: bottomLine
        y: box.height + 4
        width: parent.width
        height: Math.max(messageLabel.implicitHeight, counter.implicitHeight)
        // Not the counter's own visibility: that follows this line's, so it could never show it.
        visible: messageLabel.text.length > 0 || (field.maxLength > 0 && field.showsCount)
        AppText {
            id: messageLabel
            objectName: "fieldMessage"
            width: parent.width - (counter.visible ? counter.width + 8 : 0)
            text: field.hasError ? field.errorText : field.helpText
            textStyle: "labelSmall"
            color: field.hasError ? AppTheme.errorText : AppTheme.txtTertiary
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
        AppText {
            id: counter
            visible: field.maxLength > 0 && field.showsCount
            x: parent.width - width
            text: UiLogic.characterCount(field.text) + "/" + field.maxLength
            textStyle: "labelSmall"
            color: AppTheme.txtTertiary
        }
    }
}

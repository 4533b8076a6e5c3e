import QtQuick
import App.Theme

// Text edited where it stands: shown as plain text (the hint in the tertiary colour while empty)
// with a text cursor on hover; a tap anywhere on it opens a borderless editor in the same style,
// so the edited text stays where the shown text stood. Escape cancels; losing the focus commits;
// Enter commits only in a one-line editor (maxLines 1), else it breaks the line. The editor exists
// only while editing: each edit starts from the current `text`. `committed(value)` hands the text
// as typed; the owner decides whether it differs and what to send.
// From the keyboard: Tab stops on the shown text (with the focus ring), Return, Enter, Space or F2
// open the editor; in the editor Tab and Shift+Tab commit and go on to the next or previous
// control (a tab character never goes into the text), and Escape or a one-line Enter give the
// keyboard back to the shown text, so the next Tab goes on from here.
Item {
    id: inline
    property string text
    property string hint
    property string textStyle: "bodyMedium"
    property int weight: -1
    property real size: -1
    property int maxLines: 1
    property int minLines: 1
    readonly property bool editing: editorLoader.active
    // The text in the editor while editing (the shown text otherwise).
    readonly property string draft: editing ? _draft : text
    property string _draft
    // Set when the keyboard comes back to the shown text after an edit a press began: no ring then.
    property bool _quietFocus: false
    property bool _editByKeys: false
    // Set while the editor closes by its own choice, so the focus it gives away commits no more.
    property bool _closing: false
    signal committed(string value)

    implicitWidth: 280
    implicitHeight: editing ? editorLoader.height : shown.implicitHeight
    activeFocusOnTab: enabled
    Accessible.role: Accessible.EditableText
    Accessible.name: text.length > 0 ? text : hint
    onActiveFocusChanged: if (!activeFocus) _quietFocus = false
    Keys.onPressed: (event) => {
        if (editing || event.modifiers & ~Qt.KeypadModifier)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space || event.key === Qt.Key_F2) {
            event.accepted = true
            beginEdit(true)
        }
    }

    readonly property var _spec: AppTheme.textStyleMap(textStyle)
    readonly property real _pixelSize: size > 0 ? size : _spec.size
    readonly property real _lineHeight: Math.ceil(_pixelSize * _spec.lineHeight)

    function beginEdit(byKeys) {
        if (!enabled || editing)
            return
        _draft = text
        _editByKeys = byKeys === true
        _closing = false
        editorLoader.active = true
    }
    // Ends an edit as losing the focus does: the typed text is handed on (nothing when not editing).
    function commitEdit() {
        if (!editing)
            return
        _closing = true
        _finish(true, inline, _editByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
    // Ends the edit; a commit hands the typed text on first (the shown text stays the old one
    // until the owner's answer replaces it). `next` takes the keyboard once the editor is gone:
    // the shown text itself, or the control Tab goes on to.
    function _finish(commit, next, reason) {
        if (!editing)
            return
        const value = _draft
        if (next) {
            _quietFocus = next === inline && reason !== Qt.TabFocusReason
            next.forceActiveFocus(reason)
        }
        editorLoader.active = false
        if (commit)
            committed(value)
    }

    AppText {
        id: shown
        objectName: "inlineShown"
        visible: !inline.editing
        width: inline.width
        text: inline.text.length > 0 ? inline.text : inline.hint
        textStyle: inline.textStyle
        weight: inline.weight
        size: inline.size
        color: inline.text.length > 0 ? AppTheme.txtPrimary : AppTheme.txtTertiary
        wrapMode: inline.maxLines > 1 ? Text.Wrap : Text.NoWrap
        elide: Text.ElideRight
        // The editor's line limit bounds the editing only; the shown text wraps in full.
        maximumLineCount: inline.maxLines > 1 ? 10000 : 1
    }
    FocusRing {
        control: inline
        ringRadius: 4
        visible: inline.activeFocus && !inline.editing && !inline._quietFocus
    }
    MouseArea {
        objectName: "inlineTapTarget"
        anchors.fill: parent
        enabled: !inline.editing
        cursorShape: Qt.IBeamCursor
        onClicked: inline.beginEdit()
    }
    Loader {
        id: editorLoader
        active: false
        width: inline.width
        sourceComponent: Item {
            id: box
            width: editorLoader.width
            // Measured in the editor's own lines, which the font sets (not the shown text's fixed
            // line height): a box of whole lines, so that an edit longer than the box scrolls a
            // line out whole and leaves no sliver of it standing at the top.
            readonly property real line: field.lineCount > 0 ? field.contentHeight / field.lineCount : inline._lineHeight
            height: Math.min(Math.max(field.contentHeight, inline.minLines * line), inline.maxLines * line)
            // Whether the keys opened the editor: the keyboard then comes back with its ring.
            readonly property bool byKeys: inline._editByKeys
            function close(commit) {
                inline._closing = true
                inline._finish(commit, inline, byKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
            }
            function leave(forward) {
                const next = inline.nextItemInFocusChain(forward)
                inline._closing = true
                inline._finish(true, next && next !== inline ? next : inline, forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            }
            Flickable {
                id: flick
                anchors.fill: parent
                contentWidth: width
                contentHeight: field.contentHeight
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: field
                    objectName: "inlineEditor"
                    width: flick.width
                    onTextChanged: inline._draft = text
                    // The edit goes on at the end of the text it starts from.
                    readonly property CaretAfterGivenText caretRule: CaretAfterGivenText { input: field }
                    textFormat: TextEdit.PlainText
                    wrapMode: inline.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
                    font: shown.font
                    color: AppTheme.txtPrimary
                    selectByMouse: true
                    selectionColor: AppTheme.withAlpha(AppTheme.accent, 0.3)
                    selectedTextColor: AppTheme.txtPrimary
                    cursorDelegate: Rectangle { width: 1.5; color: AppTheme.accent; visible: field.activeFocus && field.cursorVisible }
                    Keys.onEscapePressed: (event) => { event.accepted = true; box.close(false) }
                    Keys.onReturnPressed: (event) => {
                        if (inline.maxLines > 1) { event.accepted = false; return }
                        box.close(true)
                    }
                    Keys.onEnterPressed: (event) => {
                        if (inline.maxLines > 1) { event.accepted = false; return }
                        box.close(true)
                    }
                    Keys.onTabPressed: (event) => { event.accepted = true; box.leave(!(event.modifiers & Qt.ShiftModifier)) }
                    Keys.onBacktabPressed: (event) => { event.accepted = true; box.leave(false) }
                    onActiveFocusChanged: if (!activeFocus && !inline._closing) { inline._closing = true; inline._finish(true) }
                    onCursorRectangleChanged: {
                        if (cursorRectangle.y < flick.contentY)
                            flick.contentY = cursorRectangle.y
                        else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                            flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                    }
                }
            }
            AppText {
                objectName: "inlineHint"
                visible: field.text.length === 0
                width: parent.width
                text: inline.hint
                textStyle: inline.textStyle
                weight: inline.weight
                size: inline.size
                color: AppTheme.txtTertiary
            }
            Component.onCompleted: {
                field.text = inline._draft
                field.forceActiveFocus()
            }
        }
    }
}

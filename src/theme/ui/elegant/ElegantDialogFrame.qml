import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// The frame of the design's dialogs: a modal popup on the window's overlay with the default dim
// barrier, kept 20 px from the window edges, holding an ElegantCard (padding 20, lifted) at most
// `maxWidth` wide. It counts in ModalPresence while shown when `countsAsModal`. `answered` is
// emitted once the dialog has closed, with the result a button gave or null for any other way
// of closing (Escape, a tap on the barrier while nothing has been typed into it, the dialog
// being removed). A dialog kept by its page answers once for every opening. A dialog that asks
// for text opens with the caret in its first field, so that typing goes into the field and never
// presses the focused button.
T.Popup {
    id: frame
    property real maxWidth: 420
    // The card's corners; a square document grid's dialog gives 0.
    property real cardRadius: 6
    property bool countsAsModal: true
    property bool barrierDismissible: true
    property var _result: null
    property bool _answered: false
    default property alias content: card.content
    signal answered(var result)
    // Enter in one of the dialog's one-line fields asks for its main action (Save, Add) through
    // `submitRequested`, only while `submitReady` says the required fields are filled. Every
    // dialog that asks for text handles this instead of wiring Enter per field; a multi-line
    // field keeps Enter for its line breaks.
    property bool submitReady: true
    signal submitRequested()
    function _submitFromField() {
        if (visible && submitReady)
            submitRequested()
    }
    // The button a dialog of buttons only is answered by (Save, OK, its confirm button): it takes
    // the keys as the dialog opens, and a Return that no control took presses it, so that Return
    // does what the button drawn as the default says. Unset, such a Return asks for
    // `submitRequested` as a field's Enter does.
    property T.AbstractButton defaultButton: null
    function _returnOnCard() {
        if (!visible)
            return
        if (!defaultButton)
            _submitFromField()
        else
            _defaultKeys.press()
    }
    // The card's own handlers below take Return (they also ask for the fields' main action).
    readonly property DefaultButtonKeys _defaultKeys: DefaultButtonKeys {
        popup: frame
        area: card
        button: frame.defaultButton
        returnKeys: false
        keysFromTheTop: false
    }
    // Every one-line theme field under `item` hands its Enter to the dialog (once per field), and
    // every field says when it is typed into.
    function _takeEnter(item) { _fields.take(item) }
    readonly property FormFields _fields: FormFields { onEnterPressed: frame._submitFromField() }
    // Typed into, a press beside it no longer closes it: the text goes only by Escape or a button.
    readonly property bool typedInto: _fields.typedInto

    function closeWith(result) {
        _result = result
        close()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    // Escape closes it wherever a tap beside it does, unless told otherwise: a page's dialog keeps
    // both away while its action is out, and a question that only refuses the tap beside it (the
    // dialog service's, for a notice that must be read) still goes with Escape.
    property bool escapeCloses: barrierDismissible
    closePolicy: (escapeCloses ? T.Popup.CloseOnEscape : T.Popup.NoAutoClose)
                 | (barrierDismissible && !typedInto ? T.Popup.CloseOnPressOutside : T.Popup.NoAutoClose)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.min(maxWidth, parent.width - 40) : maxWidth
    height: Math.min(card.implicitHeight, parent ? parent.height - 40 : card.implicitHeight)
    padding: 0
    background: null
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    contentItem: ElegantCard {
        id: card
        padding: 20
        elevation: "lifted"
        radius: frame.cardRadius
        // The card holds the keys the dialog takes as it opens, until a field or a button does, so
        // that a Return with the keys on no control reaches the handlers below: the dialog's own
        // item, which would hold them otherwise, hands keys to nothing.
        focus: true
        // A Return that no control under the focus took (the focus on a slider, say) asks for the
        // main action too; fields and buttons take their own, and a multi-line field its line break.
        Keys.onReturnPressed: frame._returnOnCard()
        Keys.onEnterPressed: frame._returnOnCard()
    }
    // The first visible, enabled text input under `item`, in tree order (null when none).
    function _firstTextInput(item) {
        if (!item || !item.visible || !item.enabled)
            return null
        if (item.cursorPosition !== undefined && item.readOnly === false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = _firstTextInput(kids[i])
            if (hit)
                return hit
        }
        return null
    }
    onAboutToShow: {
        _result = null
        _answered = false
        _fields.reset()
        // Fields take Enter from the start: a user who types while the sheet still slides in
        // (before opened) is not left with an Enter that does nothing. Fields made later (a
        // repeater's rows) are taken when it has opened.
        _takeEnter(card)
    }
    onOpened: {
        _takeEnter(card)
        const input = _firstTextInput(card)
        if (input) {
            input.forceActiveFocus(Qt.PopupFocusReason)
            return
        }
        // The card took the keys as it was made, after its buttons: the default button gets them
        // unless another of the dialog's controls holds them already.
        _defaultKeys.takeKeys()
        keyboardReturn.ringWhereTheKeysAre(card)
    }
    onClosed: {
        keyboardReturn.handBack()
        if (_answered)
            return
        _answered = true
        answered(_result)
    }
    ModalPresenceToken { active: frame.visible && frame.countsAsModal }
    KeyboardReturn { id: keyboardReturn; popup: frame }
}

import QtQuick
import App.Core

// The keyboard's way back on a connect page. A button pressed with the keys (Connect, Retry,
// Confirm, Request setup) gets them back once the answer is in, when it still shows (the question
// declined, the request or the connection failed: the owner tries again from there); one the
// answer took away hands them to the footer's Continue, or Skip while Continue cannot be pressed.
QtObject {
    id: keeper
    // The page's view model: its `busy` turning false is the answer being in.
    required property AsyncViewModel viewModel
    property Item footerContinue: null
    property Item footerSkip: null
    property Item pressed: null

    // Called from a button's onClicked before its action starts. Only a press the keys made counts
    // (the button shows its ring): a click, which takes the keys by the mouse, leaves them where
    // they are, not moved on to the footer with a ring.
    function pressing(button) {
        pressed = button.activeFocus && button.visualFocus ? button : null
    }

    function giveBack() {
        // Pressed again meanwhile (the keys came back before this turn): that press's answer moves them.
        if (viewModel.busy)
            return
        const button = pressed
        pressed = null
        const next = button && button.visible && button.enabled ? button
                   : footerContinue && footerContinue.enabled ? footerContinue : footerSkip
        if (!next)
            return
        // Enabled again, the pressed button may hold the keys already, given back for no keyboard
        // reason: it shows its ring all the same.
        if (next.activeFocus)
            next.focusReason = Qt.TabFocusReason
        else
            next.forceActiveFocus(Qt.TabFocusReason)
    }

    property Timer _later: Timer { interval: 0; onTriggered: keeper.giveBack() }
    property Connections _answers: Connections {
        target: keeper.viewModel
        function onBusyChanged() {
            if (keeper.viewModel.busy || !keeper.pressed)
                return
            // Once the tiles' and the footer's bindings have taken the answer in.
            keeper._later.start()
        }
    }
}

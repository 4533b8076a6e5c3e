import QtQuick
import App.Core

// The keyboard's way back on a connect page. A button pressed with the keys (Connect, Retry,
// Confirm, Request setup) gets them back once the answer is in, when it still shows (the question
// declined, the request or the connection failed: the owner tries again from there); one the
// answer took away hands them to the footer's Continue, or Skip while Continue cannot be pressed.
// A card's Connect is the exception: once its account is connected, a Return more is the owner
// going on with the page, never a skip of the step they just connected in. Its keys go to
// Continue when it can be pressed, else to the next card still to do, else to the card itself.
QtObject {
    id: keeper
    // The page's view model: its `busy` turning false is the answer being in.
    required property AsyncViewModel viewModel
    property Item footerContinue: null
    property Item footerSkip: null
    property Item pressed: null
    // The card of the pressed Connect (none for any other button), and the column of the page's
    // cards, in which the next one still to do is looked for.
    property Item pressedCard: null
    property Item cards: null

    // Called from a button's onClicked before its action starts. Only a press the keys made counts
    // (the button shows its ring): a click, which takes the keys by the mouse, leaves them where
    // they are, not moved on to the footer with a ring.
    function pressing(button, card) {
        pressed = button.activeFocus && button.visualFocus ? button : null
        pressedCard = pressed && card ? card : null
    }

    // The first control after `card` in the keys' order (going round past the page's end) that
    // lies among the cards, outside the footer: another card's Connect or Request setup, or the
    // LinkedIn page to choose.
    function nextToDo(card) {
        if (!cards)
            return null
        const first = card.nextItemInFocusChain(true)
        for (let item = first, steps = 0; item && steps < 500; ++steps) {
            if (item !== footerContinue && item !== footerSkip && item.visible && item.enabled && within(item, cards))
                return item
            item = item.nextItemInFocusChain(true)
            if (item === first)
                break
        }
        return null
    }
    function within(item, container) {
        for (let p = item; p; p = p.parent) {
            if (p === container)
                return true
        }
        return false
    }

    function giveBack() {
        // Pressed again meanwhile (the keys came back before this turn): that press's answer moves them.
        if (viewModel.busy)
            return
        const button = pressed
        const card = pressedCard
        pressed = null
        pressedCard = null
        const next = button && button.visible && button.enabled ? button
                   : footerContinue && footerContinue.enabled ? footerContinue
                   : card ? nextToDo(card) || card : footerSkip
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

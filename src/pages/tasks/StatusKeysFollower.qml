import QtQuick

// Where the keys go after a status they chose from a card's menu: once the service has answered,
// to the card's pill where the task now stands; when it now stands out of sight (in a folded
// group, or out of the filter in use), to the row now at the card's old place. Never left on the
// card its old place let go of, which is no longer drawn, from where Tab went on from anywhere.
QtObject {
    id: follower
    property var viewModel
    // Whether the cards are the board's (a refused status is then told as the board tells it).
    property bool onBoard: false
    // The task the keys follow ("" for none), whether the keys had put the focus on its pill, and
    // the row it was chosen on.
    property string key: ""
    property bool byKeys: false
    property int fromIndex: -1
    readonly property int reason: byKeys ? Qt.TabFocusReason : Qt.OtherFocusReason

    function chosen(card, index, key, status) {
        const follow = card.statusFocused
        byKeys = card.statusFocusedByKeys
        fromIndex = index
        viewModel.setStatus(key, status, onBoard)
        follower.key = follow ? key : ""
    }
    // Asked a turn after a card became the one the keys follow: by then it may have left.
    function handKeysTo(card) {
        if (!card || !card.keysArrive)
            return
        key = ""
        card.focusStatus(reason)
    }
    // A view let go of the card `card`: when that was the card the keys follow, a turn later
    // (once the card where the task now stands has had its turn to take them), while `keysLost()`
    // says the keys are still on the card let go of or on the view, `enter(index, reason)` gives
    // them to the row now at its old place, and the keys follow no more when `stillShown()` says
    // the task stands nowhere in sight.
    function letGo(card, keysLost, stillShown, enter) {
        if (key !== "" && card && card.rowKey === key)
            Qt.callLater(settle, keysLost, stillShown, enter)
    }
    function settle(keysLost, stillShown, enter) {
        if (!keysLost())
            return
        if (!stillShown())
            key = ""
        enter(fromIndex, reason)
    }
}

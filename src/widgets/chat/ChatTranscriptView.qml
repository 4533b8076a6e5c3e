import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import "cards"

// The scrolling transcript of one chat view, oldest first, with its loading, error and empty
// states. A streaming answer's growing end stays in view unless the reader scrolled up; near the
// top the next older page loads and what the reader looks at stays in place; more than 200 px
// above the end a button brings the reader down. Only a conversation that could not be loaded
// replaces the rows with its error: a turn's error is shown beside the input. An approval card
// that arrives taller than the view is shown from its top, its title under the page's header,
// rather than from its end.
ConversationView {
    id: root
    property var view: null  // the ChatViewModel
    dataSource: ChatServiceConversationDataSource { service: root.view ? root.view.chat : null }

    function scrollToBottom() {
        pinnedIndex = -1
        // Opening places the rows at the end itself; an animation started before it would sweep
        // from the top and hold the list there for its whole run, whatever the reader does.
        if (!opened)
            return
        // Already at the end (as on opening): nothing to animate, and nothing to fight the reader.
        // A card held at its top may lie above where the list is.
        const target = endContentY()
        if (list.contentHeight > list.height && (list.contentY < target - 1 || (cardTop() !== null && list.contentY > target + 1))) {
            seekingEnd = true
            settle.restart()
        }
    }
    // The reader asked for the end: a page that lands on the way there (the newest page put in
    // place of the rows leaves the list at its top for a moment, which asks for an older one)
    // does not hold the list at the row it was asked from.
    property bool seekingEnd: false

    property bool opened: false
    function openAtEnd() {
        if (opened || list.count === 0)
            return
        settle.stop()
        end.stop()
        root.toEnd()
        opened = true
        endPinned = true
        endPinWindow.restart()
        root.report()
    }

    // Rows measure late (text and Markdown settle their heights over the next frames), which
    // moves the end after opening placed the list there: until they have settled, the end is held
    // in view. The reader's first move away from it (a scroll, a drag of the bar, Home) or an
    // older page asked for ends the hold for good.
    property bool endPinned: false
    property bool positioningEnd: false
    Timer {
        id: endPinWindow
        interval: 1500
        onTriggered: {
            root.endPinned = false
            boundsFrame.restart()
        }
    }
    function holdEnd() {
        if (!endPinned)
            return
        positioningEnd = true
        root.toEnd()
        positioningEnd = false
    }
    // Placing the list at an end it has not laid out stops where its estimate of the rows put
    // the end before the last rows were made: once they are, the real end is further down (by
    // what they measure above their estimate). The second placement starts from rows laid out.
    function toEnd() {
        if (lastRowLayingOut()) {
            endAfterLayout = true
            return
        }
        // The transcript's own placing: no move of the reader's (which lets go of a held card).
        const placing = positioningEnd
        positioningEnd = true
        const top = cardTop()
        if (top !== null) {
            if (view)
                view.stopFollowingEnd()
            list.contentY = top
        } else {
            list.positionViewAtEnd()
            for (let i = 0; i < 2 && list.offset < list.maxOffset - 1; ++i)
                list.positionViewAtEnd()
        }
        positioningEnd = placing
        if (top !== null)
            report()
    }

    // The approval card that came as the last row while the reader followed the end. Taller than
    // the view, its end in view would leave its title (what it asks) above the view with only its
    // buttons showing: the end the transcript follows is then the card's top. A short card still
    // ends the transcript at its end. Held until the reader moves, asks for the end themselves, or
    // another row comes after the card.
    property string arrivedCard: ""
    property string seenCard: ""
    readonly property real cardTopGap: 12
    function cardArrived(messageId) {
        if (messageId === seenCard)
            return
        seenCard = messageId
        if (opened && view && view.followingEnd())
            arrivedCard = messageId
    }
    // Where the list stops to show the arrived card from its top, or null when the end shows it
    // whole (or there is no such card).
    function cardTop() {
        if (arrivedCard === "" || list.count === 0)
            return null
        const item = list.itemAtIndex(list.count - 1) as ChatMessageRow
        if (item === null || item.messageId !== arrivedCard || !item.pendingCard)
            return null
        const end = list.originY + list.maxOffset
        return item.y < end ? Math.max(list.originY, item.y - cardTopGap) : null
    }
    // Where "the end" is for the transcript's own moves: the card's top while it is held.
    function endContentY() {
        const top = cardTop()
        return top !== null ? top : list.originY + list.maxOffset
    }
    // A long answer is parsed over many turns of the event loop, its end moving on at each: a
    // list placed there shows only room its blocks have not been made for yet (a 1 MB answer
    // left the whole transcript blank for seconds). While the last row lays out, the list stays
    // where it is and goes on drawing what it had; once the row is laid out, the end that was
    // asked for meanwhile comes into view and is held there while the blocks near it measure.
    // The reader's own move cancels it.
    property bool endAfterLayout: false
    function lastRowLayingOut() {
        const item = list.count > 0 ? list.itemAtIndex(list.count - 1) as ChatMessageRow : null
        return item !== null && item.layingOut === true
    }
    // The last row began a spread-out layout while the list was on its way to the end (the
    // answer ended and laid out anew, or the reader asked for the end): the way there stops where
    // it is, and the end is reached once the row is laid out.
    function rowLayingOut(index) {
        if (index !== list.count - 1 || !end.running)
            return
        end.stop()
        endAfterLayout = true
    }
    function rowLaidOut() {
        if (!endAfterLayout || lastRowLayingOut())
            return
        endAfterLayout = false
        seekingEnd = false
        endPinned = true
        endPinWindow.restart()
        holdEnd()
    }

    // Once the first rows are laid out.
    Timer { id: opening; interval: 0; onTriggered: root.openAtEnd() }

    onEndRequested: {
        root.arrivedCard = ""
        if (root.view)
            root.view.goToEnd()
    }
    onReaderJumped: root.letGo()
    // The reader moved the list: nothing holds it in place any more.
    function letGo() {
        root.arrivedCard = ""
        root.pinnedIndex = -1
        root.endPinned = false
        root.seekingEnd = false
        root.endAfterLayout = false
    }

    // Only a conversation that could not be loaded replaces the rows with its error: a turn's
    // error is shown beside the input.
    errorState: Component {
        Item {
            Column {
                objectName: "transcriptError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 480)
                spacing: 16
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.chat && root.chat.error.length > 0 ? root.chat.error : "Something went wrong"
                    color: AppTheme.txtSecondary
                }
                CleanButton {
                    objectName: "retryButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Retry"
                    onClicked: root.chat.retryLast()
                }
            }
        }
    }
    // The brand's monogram, faint.
    emptyState: Component {
        Item {
            SvgIcon {
                objectName: "transcriptEmpty"
                anchors.centerIn: parent
                width: 120; height: 120
                source: ShellViewState.monogramAsset
                color: AppTheme.withAlpha(AppTheme.txtPrimary, AppTheme.isDark ? 0.15 : 0.12)
            }
        }
    }
    messageBuilder: Component {
        ChatMessageRow {
            id: messageRow
            width: root.contentWidth
            x: (root.list.width - width) / 2
            view: root.view
            total: root.list.count
            statusMessage: root.statusMessageAt(index)
            onLayingOutChanged: layingOut ? root.rowLayingOut(index) : root.rowLaidOut()
            // Made as the last row, or become it (the answer's placeholder turned into its card).
            readonly property bool lastCard: messageRow.pendingCard && messageRow.index === root.list.count - 1
            onLastCardChanged: if (messageRow.lastCard) root.cardArrived(messageRow.messageId)
            Component.onCompleted: if (messageRow.lastCard) root.cardArrived(messageRow.messageId)
        }
    }

    // What the list reports to the chat view: where the reader is. While an older page comes in,
    // the rows' insertion moves the offset before the position is restored: reporting it then
    // would ask for the next page at once. Until the first rows have been placed at the end, the
    // list sits at its top: reporting that would page back through older messages on opening.
    // Rows measured above the view (text and Markdown settle their heights late) move the list's
    // origin and so its offset, with no scroll of the reader's: those reports say so.
    property real reportedContentY: NaN
    function report() {
        if (root.view && list.count > 0 && root.opened && root.heightBeforeOlder < 0) {
            const byLayout = list.contentY === reportedContentY
            reportedContentY = list.contentY
            root.view.scrolled(list.offset, list.maxOffset, byLayout)
            // The reader went on down the held card by a move of their own (End, Tab onto its
            // buttons): the hold ends there, and the list stays where they took it. Held on, the
            // card's top would be put back in sight at the next change of the list's height (a
            // dialog of the card hiding the composer), the card jumping away from the buttons in
            // use; nor is the end followed from a place the row heights only estimate (Tab stops
            // short of it), until the reader is at the end again.
            if (arrivedCard !== "" && !byLayout && !positioningEnd && !end.running) {
                const top = cardTop()
                if (top === null || list.contentY > top + 2) {
                    arrivedCard = ""
                    root.view.stopFollowingEnd()
                }
            }
        }
    }
    Connections {
        target: root.list
        function onOffsetChanged() { root.report() }
        function onMaxOffsetChanged() { root.report() }
        // What sits below the list (the prompts after an answer, an error note) took room from it:
        // a reader at the end stays at the end.
        function onHeightChanged() { if (root.opened && root.view && root.view.followingEnd()) followFrame.restart() }
        function onCountChanged() { if (!root.opened && root.list.count > 0) opening.restart() }
    }

    // A page came in above or below (and pages far from the reader may have left): the row the
    // reader looked at keeps its place on screen. The row is found again by its message id, not
    // by content heights, which the list only estimates for rows it has not laid out. The reader
    // may scroll on while the page is awaited: the row is the one in view when the page lands.
    property real heightBeforeOlder: -1  // >= 0 while a page is awaited
    property bool anchorAtArrival: false
    property int anchorIndex: -1
    property string anchorId: ""
    property real anchorShift: 0
    function takeAnchor() {
        root.anchorIndex = -1
        for (let y = 1; y < list.height && root.anchorIndex < 0; y += 8)
            root.anchorIndex = list.indexAt(10, list.contentY + y)
        root.anchorId = root.chat.messages.idAt(root.anchorIndex)
        const item = root.anchorIndex >= 0 ? list.itemAtIndex(root.anchorIndex) : null
        root.anchorShift = item ? item.y - list.contentY : 0
    }
    Connections {
        target: root.chat
        function onPagingChanged() {
            const paging = root.chat.isLoadingOlder || root.chat.isLoadingNewer
            if (paging && root.heightBeforeOlder < 0) {
                root.endPinned = false
                root.heightBeforeOlder = list.contentHeight
                root.anchorAtArrival = false
                root.takeAnchor()
            } else if (!paging && root.heightBeforeOlder >= 0) {
                keep.restart()  // also when the load failed or brought nothing
            }
        }
    }
    Connections {
        target: root.chat ? root.chat.messages : null
        function arriving() {
            if (root.heightBeforeOlder >= 0 && !root.anchorAtArrival) {
                root.anchorAtArrival = true
                root.takeAnchor()
            }
        }
        function onRowsAboutToBeInserted() { arriving() }
        function onRowsAboutToBeRemoved() { arriving() }
        function onModelAboutToBeReset() { arriving() }
    }
    Connections {
        target: root.view
        function onOlderMessagesPrepended() { keep.restart() }
        function onNewerMessagesAppended() { keep.restart() }
        function onScrollToBottomRequested() { root.scrollToBottom() }
        function onFollowEndRequested() { if (!end.running) followFrame.restart() }
    }
    // The answer being written grew under a reader at its end: once this burst is laid out, the
    // end is put in sight again.
    Timer {
        id: followFrame
        interval: 0
        onTriggered: {
            // The reader may have scrolled up since this was asked for.
            if (end.running || list.moving || !root.view || !root.view.followingEnd())
                return
            root.positioningEnd = true
            root.toEnd()
            root.positioningEnd = false
        }
    }
    // After the frame that laid the new rows out.
    Timer {
        id: keep
        interval: 0
        onTriggered: {
            if (root.heightBeforeOlder < 0)
                return
            const index = root.chat ? root.chat.messages.indexOfId(root.anchorId) : -1
            if (index >= 0 && !root.seekingEnd) {
                list.positionViewAtIndex(index, ListView.Beginning)
                const item = list.itemAtIndex(index)
                if (item)
                    list.contentY = item.y - root.anchorShift
                root.pinnedIndex = index
                pinWindow.restart()
            }
            root.heightBeforeOlder = -1
            root.report()
        }
    }
    // The rows laid out above the reader's row settle their heights over the next frames (text
    // and Markdown measure late); until they have, or the reader scrolls, the row is held in place.
    property int pinnedIndex: -1
    Timer {
        id: pinWindow
        interval: 500
        onTriggered: {
            root.pinnedIndex = -1
            boundsFrame.restart()
        }
    }
    Connections {
        target: list
        function onContentHeightChanged() {
            if (root.pinnedIndex >= 0)
                pinFrame.restart()
            if (root.endPinned)
                endFrame.restart()
            else if (root.pinnedIndex < 0 && list.offset > list.maxOffset + 1)
                boundsFrame.restart()
        }
        function onMovingChanged() {
            if (list.moving)
                root.letGo()
            else
                boundsFrame.restart()
        }
        // Only the reader's own move lets go of the end: the list also moves itself as rows near
        // the end are made and measured, and the end is then put back.
        function onContentYChanged() {
            if (!root.endPinned || root.positioningEnd || list.contentY >= root.endContentY() - 2)
                return
            const bar = list.ScrollBar.vertical
            if (list.moving || (bar && bar.pressed))
                root.endPinned = false
            else
                endFrame.restart()
        }
    }
    Timer { id: endFrame; interval: 0; onTriggered: root.holdEnd() }
    // Rows near the end measured after the hold let go can leave the list past its new end, an
    // empty band under the last row until the reader moves: it goes back to the end by itself,
    // also when the last of them measured while a row or the end was held, or the list moved.
    Timer {
        id: boundsFrame
        interval: 0
        onTriggered: if (root.pinnedIndex < 0 && !root.endPinned && !list.moving && !end.running && list.offset > list.maxOffset + 1)
                         list.returnToBounds()
    }
    Timer {
        id: pinFrame
        interval: 0
        onTriggered: {
            if (root.pinnedIndex < 0)
                return
            const item = list.itemAtIndex(root.pinnedIndex)
            if (item)
                list.contentY = item.y - root.anchorShift
        }
    }
    // Scrolls to the end once the pending layout has settled (coalesces bursts of tokens).
    Timer {
        id: settle
        interval: 16
        onTriggered: {
            if (root.lastRowLayingOut()) {
                root.endAfterLayout = true
            } else {
                end.to = root.endContentY()
                end.restart()
            }
        }
    }
    NumberAnimation {
        id: end
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
        // The target was taken from estimated row heights; rows measured on the way move the end,
        // and go on moving it as the rows near it settle: the end is held for a while, as on opening.
        onFinished: {
            root.toEnd()
            if (root.seekingEnd) {
                root.seekingEnd = false
                root.endPinned = true
                endPinWindow.restart()
            }
        }
    }

    AbstractButton {
        id: scrollDown
        objectName: "scrollToBottomButton"
        readonly property bool shown: root.view !== null && root.view.showScrollToBottom && list.visible
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        width: 36; height: 36
        opacity: shown ? 1 : 0
        visible: opacity > 0
        enabled: shown
        focusPolicy: shown ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: "Scroll to bottom"
        Behavior on opacity { NumberAnimation { duration: 150 } }
        // The reader asks for the very end: past a card held at its top too.
        onClicked: {
            root.arrivedCard = ""
            if (root.view)
                root.view.goToEnd()
        }
        background: Rectangle {
            radius: 18
            color: AppTheme.bgCard
            border.color: AppTheme.bdrLight
            FocusRing { control: scrollDown; ringRadius: 18 }
        }
        contentItem: Item {
            SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.txtSecondary }
        }
    }
}

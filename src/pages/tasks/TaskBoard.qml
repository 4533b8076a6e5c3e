import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The board: by status (always the five columns), by tag or by assignee; all columns side by
// side from 900 px of its own width, else tabs over a pager that keeps its column. Each column is
// a view of the page's rows: a changed task moves alone, the other cards stay as they are.
Item {
    id: board
    objectName: "taskBoard"
    property var viewModel
    signal openRequested(string id)
    signal dueRequested(string id)
    signal assigneeRequested(string id)
    readonly property bool sideBySide: width >= 900
    readonly property var columns: viewModel ? viewModel.columns : []
    // Until the board's first frame is out, its views make only the columns and cards in sight;
    // the ones just beyond (the views' usual margin) follow in the turns after it.
    property bool firstFrameShown: false
    readonly property int viewMargin: firstFrameShown ? 320 : 0
    Connections {
        target: board.Window.window
        enabled: !board.firstFrameShown && !afterFirstFrame.running
        function onFrameSwapped() { afterFirstFrame.start() }
    }
    // The turn after the frame, not inside it.
    Timer { id: afterFirstFrame; interval: 0; onTriggered: board.firstFrameShown = true }

    StatusKeysFollower { id: follower; viewModel: board.viewModel; onBoard: true }
    function showsTask(key) {
        for (const column of columns)
            if (column.tasks && column.tasks.indexOf(key) >= 0)
                return true
        return false
    }
    // The keys to the card at `index` in `cards` or the nearest before it, else to the groupings.
    function enterNear(cards, index, reason) {
        const at = Math.min(index, cards.count - 1)
        if (at >= 0) {
            cards.positionViewAtIndex(at, ListView.Contain)
            const card = cards.itemAtIndex(at)
            if (card) {
                card.forceActiveFocus(reason)
                return
            }
        }
        dimensions.forceActiveFocus(reason)
    }

    // Tab and Shift+Tab from card to card in a column's order (the cards scrolled away too), on
    // side by side to the first card of the next column with any or the last of the one before,
    // and past the board's first or last card out of the board.
    function stepFrom(cards, index, delta, event) {
        event.accepted = true
        if (enterCard(cards, index + delta, delta))
            return
        for (let c = cards.columnIndex + delta; sideBySide && c >= 0 && c < wideColumns.count; c += delta) {
            wideColumns.positionViewAtIndex(c, ListView.Contain)
            const column = wideColumns.itemAtIndex(c)
            if (column && column.cards.count > 0 && enterCard(column.cards, delta > 0 ? 0 : column.cards.count - 1, delta))
                return
        }
        const from = cards.itemAtIndex(index)
        let item = from
        for (let i = 0; item && i < 10000; ++i) {
            item = item.nextItemInFocusChain(delta > 0)
            if (!item || item === from)
                break
            if (!holds(wideColumns, item) && !holds(pager, item)) {
                item.forceActiveFocus(delta > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
        event.accepted = false
    }
    function enterCard(cards, index, delta) {
        if (index < 0 || index >= cards.count)
            return false
        cards.positionViewAtIndex(index, ListView.Contain)
        const card = cards.itemAtIndex(index)
        if (!card)
            return false
        card.enterByKeys(delta)
        return true
    }
    function holds(view, item) {
        for (let p = item; p; p = p.parent)
            if (p === view)
                return true
        return false
    }

    ElegantSegmentedControl {
        id: dimensions
        objectName: "boardDimensions"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        options: [{ value: "status", label: "By status" }, { value: "tag", label: "By tag" }, { value: "assignee", label: "By assignee" }]
        selected: board.viewModel ? board.viewModel.boardDimension : "status"
        onChanged: value => { if (board.viewModel) board.viewModel.boardDimension = value }
    }

    // Side by side: columns of 320 px, 20 apart, in a row that scrolls sideways by its scroll bar
    // (always shown when the row is wider than the board), the wheel (Shift with a vertical wheel)
    // and the arrow keys, besides dragging.
    ListView {
        id: wideColumns
        objectName: "boardColumns"
        visible: board.sideBySide
        anchors { fill: parent; topMargin: 56; leftMargin: 16; rightMargin: 16 }
        orientation: ListView.Horizontal
        spacing: 20
        clip: true
        cacheBuffer: board.viewMargin
        bottomMargin: 14
        boundsBehavior: Flickable.StopAtBounds
        model: board.sideBySide ? board.columns : []
        keyNavigationEnabled: true
        ScrollBar.horizontal: ScrollBar {
            objectName: "boardScrollBar"
            policy: wideColumns.contentWidth > wideColumns.width + 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            minimumSize: 0.1
        }
        function scrollBy(dx) {
            const end = Math.max(originX, originX + contentWidth - width)
            contentX = Math.max(originX, Math.min(end, contentX + dx))
        }
        WheelHandler {
            objectName: "boardWheel"
            acceptedModifiers: Qt.ShiftModifier
            onWheel: event => wideColumns.scrollBy(-(event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x))
        }
        WheelHandler {
            // A sideways wheel or a touchpad's sideways swipe.
            acceptedModifiers: Qt.NoModifier
            orientation: Qt.Horizontal
            onWheel: event => wideColumns.scrollBy(-event.angleDelta.x)
        }
        Keys.onLeftPressed: scrollBy(-340)
        Keys.onRightPressed: scrollBy(340)
        delegate: Column_ {
            required property var modelData
            required property int index
            width: 320
            height: wideColumns.height - wideColumns.bottomMargin
            column: modelData
            columnIndex: index
        }
    }

    // One column at a time: the tabs, then the pager.
    ListView {
        id: tabs
        objectName: "boardTabs"
        visible: !board.sideBySide
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 56; leftMargin: 16 }
        height: 34
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        model: board.sideBySide ? [] : board.columns
        delegate: AbstractButton {
            id: tab
            required property var modelData
            required property int index
            readonly property bool selected: pager.currentIndex === index
            objectName: "boardTab_" + index
            height: 30
            width: tabRow.implicitWidth + 24
            focusPolicy: Qt.StrongFocus
            Accessible.name: tab.modelData.label + " " + tab.modelData.tasks.count
            onClicked: pager.currentIndex = index
            // The chosen column's tab is tinted and labelled in the accent, its label bold; the
            // others are plain. The count follows each label in small type.
            background: Rectangle {
                radius: 15
                color: tab.selected ? AppTheme.withAlpha(AppTheme.accent, 0.12) : "transparent"
                border.color: tab.selected ? AppTheme.accent : AppTheme.bdrLight
                FocusRing { control: tab; ringRadius: 15 }
            }
            contentItem: Item {
                implicitWidth: tabRow.implicitWidth
                implicitHeight: tabRow.implicitHeight
                Row {
                    id: tabRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppText {
                        id: tabLabel
                        objectName: "tabLabel"
                        text: tab.modelData.label
                        textStyle: "labelMedium"
                        weight: tab.selected ? 700 : 400
                        color: tab.selected ? AppTheme.legibleOn(AppTheme.accent, AppTheme.bg) : AppTheme.txtSecondary
                    }
                    AppText {
                        objectName: "tabCount"
                        anchors.baseline: tabLabel.baseline
                        text: tab.modelData.tasks.count
                        textStyle: "labelSmall"
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
    }
    ListView {
        id: pager
        objectName: "boardPager"
        visible: !board.sideBySide
        anchors { fill: parent; topMargin: 98; leftMargin: 16; rightMargin: 16 }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 220
        clip: true
        model: board.sideBySide ? [] : board.columns
        currentIndex: board.viewModel ? Math.min(board.viewModel.boardPage, Math.max(0, count - 1)) : 0
        onCurrentIndexChanged: if (board.viewModel && count > 0) board.viewModel.boardPage = currentIndex
        delegate: Column_ {
            required property var modelData
            required property int index
            columnIndex: index
            width: pager.width
            height: pager.height
            column: modelData
        }
    }

    component Column_: Rectangle {
        id: col
        property var column: ({})
        property int columnIndex: 0
        readonly property alias cards: cards
        readonly property color tone: column.status ? TaskVisuals.statusColor(column.status, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.markedErrorText) : AppTheme.txtSecondary
        objectName: "boardColumn_" + (column.key || column.label)
        radius: 12
        color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03)
        // Shift and the wheel move the row of columns, over a column's cards too.
        WheelHandler {
            enabled: board.sideBySide
            acceptedModifiers: Qt.ShiftModifier
            onWheel: event => wideColumns.scrollBy(-(event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x))
        }
        Row {
            id: head
            x: 12; y: 10
            width: parent.width - 24
            spacing: 8
            AppText {
                objectName: "columnLabel"
                width: Math.min(implicitWidth, head.width - badge.width - 8)
                text: col.column.label || ""
                textStyle: "labelMedium"
                weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.txtPrimary
            }
            Rectangle {
                id: badge
                objectName: "columnBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(20, countText.implicitWidth + 12)
                height: 20
                radius: 10
                color: AppTheme.withAlpha(col.tone, 0.12)
                AppText { id: countText; objectName: "columnCount"; anchors.centerIn: parent; text: col.column.tasks ? col.column.tasks.count : 0; textStyle: "labelSmall"; weight: 600; color: col.tone }
            }
        }
        AppText {
            objectName: "columnEmpty"
            visible: !col.column.tasks || col.column.tasks.count === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 64
            text: "Nothing here yet."
            textStyle: "labelMedium"
            color: AppTheme.txtTertiary
        }
        ListView {
            id: cards
            readonly property int columnIndex: col.columnIndex
            objectName: "columnCards"
            anchors { fill: parent; topMargin: 36; leftMargin: 8; rightMargin: 8; bottomMargin: 8 }
            spacing: 8
            clip: true
            cacheBuffer: board.viewMargin
            reuseItems: true
            model: col.column.tasks || null
            delegate: TaskBoardCard {
                id: boardCard
                required property var modelData
                required property bool rowBusy
                required property int index
                // The card of the task the keys follow, shown and answered.
                readonly property bool keysArrive: follower.key !== "" && rowKey === follower.key && !busy && visible && index >= 0
                width: ListView.view.width
                task: modelData
                busy: rowBusy
                onKeysArriveChanged: if (keysArrive) Qt.callLater(follower.handKeysTo, boardCard)
                Component.onCompleted: if (keysArrive) Qt.callLater(follower.handKeysTo, boardCard)
                ListView.onPooled: follower.letGo(boardCard, () => boardCard.activeFocus || board.Window.activeFocusItem === cards,
                                                  () => board.showsTask(follower.key), (at, reason) => board.enterNear(cards, at, reason))
                onOpenRequested: id => board.openRequested(id)
                onStatusChosen: (id, status) => follower.chosen(boardCard, index, id, status)
                onDueDateRequested: id => board.dueRequested(id)
                onAssigneeRequested: id => board.assigneeRequested(id)
                onStepRequested: (delta, event) => board.stepFrom(cards, index, delta, event)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import "cards"

// The scrolling transcript shared by the assistant chat and the messaging threads. It reads its
// rows from a ConversationDataSource and does not know which kind it has: it shows the first
// load, the source's error or the empty state instead of the rows, and otherwise the rows, with a
// chat's own extra rows around them (the older-page slot, the snapshot and setup accordions, the
// polling line). The caller draws each row: `messageBuilder` is the rows' delegate, given the
// model's roles. A source with approval cells also gives `cellBuilder`; then each row loads one
// of the two and hands it the row as `entry`, and a cell answers through `decide`.
Item {
    id: root
    property ConversationDataSource dataSource: null
    readonly property var chat: dataSource ? dataSource.chat : null
    property Component messageBuilder: null
    property Component cellBuilder: null
    property real maxContentWidth: -1
    property real bottomPadding: 96
    property real rowSpacing: 0
    property Component emptyState: null
    property Component loadingState: null
    property Component errorState: null
    readonly property alias list: list
    // A modal surface hides the floating composer and the page takes back the room it kept for
    // it: the list grows at its foot. The rows stay where the reader had them (the card being
    // answered under a dialog does not slide down behind it); the room is added under them.
    // (Not known for a list made while a modal was open: it has no room of its own to keep.)
    property real heightOutsideModal: -1
    readonly property real roomUnderModal: heightOutsideModal < 0 ? 0 : Math.max(0, list.height - heightOutsideModal)
    // The last modal closed: the room goes once the page has taken its foot back for the composer
    // (the list shrinks, and its height is taken then). Taken away before, while the list is still
    // as tall, the room's end is cut off under the rows already in view, which go down by the
    // composer's height as the list shrinks after: the newest row under the composer.
    Connections {
        target: ModalPresence
        function onCountChanged() { if (ModalPresence.count === 0) Qt.callLater(root.keepRoomOutsideModal) } // qmllint disable type
    }
    function keepRoomOutsideModal() {
        if (ModalPresence.count === 0)
            heightOutsideModal = list.height
    }
    readonly property real contentWidth: maxContentWidth > 0 ? Math.min(list.width, maxContentWidth) : list.width
    // The End key with newer pages still out of the transcript: the owner brings them back.
    signal endRequested()
    // The reader moved the list other than by a scroll of its own (the Home key): what holds the
    // list in place lets go, as at the reader's scroll.
    signal readerJumped()

    // "loading", "error", "empty" or "list"
    readonly property string phase: !dataSource ? "loading"
                                    : dataSource.showsLoading ? "loading"
                                    : dataSource.errorMessage.length > 0 ? "error"
                                    : dataSource.empty ? "empty" : "list"

    // The workflow's status goes under the chat's last message only.
    function statusMessageAt(index) {
        return root.chat && index === list.count - 1 ? root.chat.workflowStatus : ""
    }
    function decide(cellId, action) {
        if (root.dataSource)
            root.dataSource.act(cellId, action)
    }

    // The source's first load starts after the first frame.
    property bool started: false
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.started = true
            if (root.dataSource)
                root.dataSource.start()
        }
    }
    onDataSourceChanged: if (started && dataSource) dataSource.start()

    Loader {
        objectName: "conversationState_" + root.phase
        active: root.phase !== "list"
        x: (root.width - width) / 2
        width: root.contentWidth
        height: root.height
        sourceComponent: root.phase === "loading" ? (root.loadingState ? root.loadingState : defaultSkeleton)
                       : root.phase === "error" ? root.errorState
                       : root.phase === "empty" ? root.emptyState : null
    }

    // Three placeholder rows, alternately on the user's and the other side.
    Component {
        id: defaultSkeleton
        Column {
            objectName: "transcriptSkeleton"
            topPadding: 16
            spacing: 16
            Repeater {
                model: 3
                delegate: Rectangle {
                    required property int index
                    x: index % 2 === 0 ? 60 : 16
                    width: parent.width - 60 - 16
                    height: 60
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1) }
                        GradientStop { position: 0.5; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.05) }
                        GradientStop { position: 1; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1) }
                    }
                }
            }
        }
    }

    // A row of a source with cells: the caller's cell or message, handed the row.
    Component {
        id: entryRow
        Loader {
            id: slot
            required property int index
            required property var model
            required property string kind
            width: root.contentWidth
            x: (list.width - width) / 2
            sourceComponent: kind === "draft" ? root.cellBuilder : root.messageBuilder
            onLoaded: item.entry = Qt.binding(() => slot.model)
        }
    }

    ListView {
        id: list
        objectName: "transcriptList"
        visible: root.phase === "list"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        clip: true
        spacing: root.rowSpacing
        model: root.dataSource ? root.dataSource.rows : null
        delegate: root.cellBuilder ? entryRow : root.messageBuilder
        // Rows made ahead of the reader are made in the frame a page lands: a deep cache made a
        // whole screenful of rows at once there.
        cacheBuffer: 200
        // No row is current unless the reader moves to one with the keys: a view keeps its current
        // row's delegate alive wherever it is, and a long row held that way keeps every block it
        // has long after it left the view. A new model makes the first row current again.
        currentIndex: -1
        onModelChanged: currentIndex = -1
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        // The list is a focus scope: Tab onto it gave the keys back to the control of its rows
        // they had left (the card's Decline, or a copy button), past every row before it, and Tab
        // from there left the transcript. Once the keys go elsewhere in the window, the list
        // forgets that control: Tab stops on the list and goes on through its rows in order. A
        // window that only loses the keys to another window keeps it (a popup of the window gives
        // them back to its opener itself).
        property Item keysLeftOn: null
        Connections {
            target: list.Window.window
            function onActiveFocusItemChanged() {
                const now = list.Window.activeFocusItem
                if (!now)
                    return
                if (list.activeFocus) {
                    list.keysLeftOn = now === list ? null : now
                } else if (list.keysLeftOn) {
                    // Also the scopes between (a card that is one of its own).
                    for (let p = list.keysLeftOn; p && p !== list; p = p.parent)
                        if (p.focus)
                            p.focus = false
                    list.keysLeftOn = null
                }
            }
        }
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_End) {
                if (root.chat && root.chat.hasNewerMessages)
                    root.endRequested()
                else
                    list.positionViewAtEnd()
                event.accepted = true
            }
            else if (event.key === Qt.Key_Home) {
                root.readerJumped()
                list.positionViewAtBeginning()
                event.accepted = true
            }
        }
        readonly property real maxOffset: Math.max(0, contentHeight - height)
        onHeightChanged: if (ModalPresence.count === 0) root.heightOutsideModal = height
        readonly property real offset: contentY - originY
        header: Column {
            width: list.width
            topPadding: root.chat ? 0 : 16
            // Older pages: an 8 px slot, the indicator while one loads.
            Item {
                width: list.width
                height: root.chat && (root.chat.hasMoreMessages || root.chat.isLoadingOlder) ? (root.chat.isLoadingOlder ? 32 : 8) : 0
                SpinnerIndicator {
                    objectName: "loadingOlder"
                    anchors.centerIn: parent
                    width: 18; height: 18
                    visible: root.chat !== null && root.chat.isLoadingOlder
                }
            }
            // What the conversation was started with, once its first message is in view.
            SnapshotAccordion {
                x: (list.width - width) / 2
                width: root.contentWidth
                card: root.chat && !root.chat.hasMoreMessages ? CardTools.snapshotCard(root.chat.screenSnapshot) : ({})
            }
            SnapshotAccordion {
                x: (list.width - width) / 2
                width: root.contentWidth
                setup: true
                card: root.chat && !root.chat.hasMoreMessages ? CardTools.setupCard(root.chat.setupSessionContext) : ({})
            }
        }
        footer: Item {
            width: list.width
            height: (polling.visible ? 40 : 0) + (newer.visible ? 32 : 0) + root.bottomPadding + root.roomUnderModal
            // The newest pages left the transcript while the reader paged back: they come back
            // as the reader reaches this end.
            SpinnerIndicator {
                id: newer
                objectName: "loadingNewer"
                x: (parent.width - width) / 2
                y: 8
                width: 18; height: 18
                visible: root.chat !== null && root.chat.hasNewerMessages
            }
            Row {
                id: polling
                objectName: "pollingLine"
                visible: root.chat !== null && root.chat.pollingStatus.length > 0
                x: (parent.width - width) / 2
                y: newer.visible ? 40 : 8
                spacing: 8
                SpinnerIndicator { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter }
                AppText { text: root.chat ? root.chat.pollingStatus : ""; size: 12; color: AppTheme.txtTertiary }
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }
    // A row scrolled away and made again (the answer above a tall approval card) is put back in
    // its place in the focus chain, so that Tab goes through the rows as they stand.
    ListRowOrder { view: list }

    // Tab stops on the transcript itself (Home, End and the arrows move it): the ring shows the
    // keys are there. Not while they are on a control in one of its rows, which rings itself.
    Item {
        anchors.fill: list
        visible: list.visible
        FocusRing {
            objectName: "transcriptFocusRing"
            control: list
            visible: list.activeFocus && list.Window.activeFocusItem === list
        }
    }
}

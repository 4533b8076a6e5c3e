import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Messaging

// "/messaging/:conversationId": one WhatsApp, Instagram or Messenger thread, oldest message first,
// with the assistant's reply drafts as cards among the messages, under a header naming the contact
// and the channel. While the page is shown the floating composer answers this thread.
PageScaffold {
    id: page
    objectName: "conversationMessagesPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: thread
    readonly property var source: thread.source
    readonly property bool expanded: width >= 840
    title: thread.title
    showBack: true
    narrowAppBar: false

    ConversationMessagesViewModel {
        id: thread
        active: page.visible
        onReplyShown: conversation.scrollToEnd()
        // A fresh draft is the thread's newest row: brought into view for the user to decide.
        onDraftShown: conversation.scrollToEnd()
    }
    Component.onCompleted: thread.start(inputs.conversationId || "", inputs.platform || "", inputs.pageId || "",
                                        inputs.recipientId || "", inputs.igAccountId || "", inputs.name || "")
    Component.onDestruction: thread.close()

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Rectangle {
        id: header
        objectName: "threadHeader"
        width: parent.width
        height: 56
        color: AppTheme.bg
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrLight }
        ToolButton {
            id: back
            objectName: "threadBack"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44
            Accessible.name: "Back"
            onClicked: AppScope.router && AppScope.router.canPop ? AppScope.router.pop() : AppScope.router.go("/messaging")
            contentItem: SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/back.svg"; color: AppTheme.txtPrimary }
            background: Rectangle { radius: 22; color: back.hovered ? AppTheme.withAlpha(AppTheme.txtPrimary, 0.06) : "transparent" }
            FocusRing { control: back; ringRadius: 22 }
        }
        Rectangle {
            id: avatar
            objectName: "threadAvatar"
            x: back.x + back.width + 4
            anchors.verticalCenter: parent.verticalCenter
            width: 32; height: 32; radius: 16
            color: AppTheme.withAlpha(AppTheme.accent, 0.10)
            AppText { anchors.centerIn: parent; text: thread.avatarLetter; color: AppTheme.accent; textStyle: "labelLarge"; font.weight: Font.DemiBold }
        }
        Column {
            x: avatar.x + avatar.width + 12
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                objectName: "threadTitle"
                width: parent.width
                text: thread.title
                textStyle: "titleSmall"
                font.weight: Font.DemiBold
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                objectName: "threadChannel"
                text: thread.channel
                size: 12
                color: AppTheme.txtSecondary
            }
        }
    }

    ConversationView {
        id: conversation
        anchors.fill: parent
        anchors.topMargin: header.height
        dataSource: page.source
        maxContentWidth: page.expanded ? 920 : -1
        bottomPadding: 144  // the last row clears the floating composer
        rowSpacing: 12
        function scrollToEnd() { toEnd.restart() }
        errorState: Component {
            Item {
                Column {
                    objectName: "threadError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 480)
                    spacing: 12
                    AppText {
                        objectName: "threadErrorTitle"
                        visible: text !== ""
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: page.source ? page.source.errorTitle : ""
                        size: 20
                        weight: 600
                        color: AppTheme.txtPrimary
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: page.source ? page.source.errorMessage : ""
                        color: AppTheme.txtSecondary
                    }
                    // A refusal is not tried again: the same read would be refused again.
                    TextActionButton {
                        objectName: "threadRetry"
                        visible: !!page.source && !page.source.refused
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        onClicked: page.source.retryMessages()
                    }
                }
            }
        }
        emptyState: Component {
            Item {
                AppText {
                    objectName: "threadEmpty"
                    anchors.centerIn: parent
                    text: "No messages in this conversation"
                    color: AppTheme.txtSecondary
                }
            }
        }
        messageBuilder: Component {
            ThreadMessageBubble {
                property var entry: null
                text: entry ? entry.text : ""
                outgoing: entry ? entry.outgoing : false
                fromName: entry ? entry.fromName : ""
                timeText: entry ? entry.timeText : ""
            }
        }
        cellBuilder: Component {
            DmReplyHitlCard {
                property var entry: null
                snapshot: entry ? entry.snapshot : ({})
                dimmed: entry ? entry.dimmed : false
                mayDecide: page.source !== null && page.source.mayDecide
                onApproveTapped: conversation.decide(snapshot.id, "approve")
                onDeclineTapped: conversation.decide(snapshot.id, "reject")
            }
        }
        // Once, when the first rows with a message are laid out: the newest message in view.
        property bool placed: false
        Connections {
            target: page.source
            function onChanged() {
                if (!conversation.placed && page.source.loaded && page.source.messageCount > 0) {
                    conversation.placed = true
                    toEnd.restart()
                }
            }
        }
        // The reader scrolled up to the oldest messages held: the page before them goes above, where
        // the view keeps the rows in sight in place. Not while the first rows settle at the end.
        Connections {
            target: conversation.list
            function onContentYChanged() {
                const list = conversation.list
                if (conversation.placed && !settle.running && page.source !== null && page.source.hasOlder
                        && list.contentY - list.originY < list.height / 2)
                    page.source.loadOlder()
            }
        }
        // Older messages go in above the rows the reader is on. Left to itself the view lays the
        // new rows out from its top and the rows in sight move down by their height (or further:
        // their heights are only estimated), so the row the reader looked at is noted with its
        // offset in the view before the rows go in and put back at that offset once they are in.
        property int anchorIndex: -1
        property real anchorShift: 0
        Connections {
            target: page.source ? page.source.rows : null
            function onRowsAboutToBeInserted(parent, first, last) {
                const list = conversation.list
                conversation.holdsEnd = false
                conversation.anchorIndex = -1
                if (!conversation.placed || settle.running)
                    return
                for (let y = 1; y < list.height && conversation.anchorIndex < 0; y += 8)
                    conversation.anchorIndex = list.indexAt(list.width / 2, list.contentY + y)
                const item = conversation.anchorIndex >= first ? list.itemAtIndex(conversation.anchorIndex) : null
                if (item)
                    conversation.anchorShift = item.y - list.contentY
                else
                    conversation.anchorIndex = -1
            }
            function onRowsInserted(parent, first, last) {
                if (conversation.anchorIndex >= 0)
                    conversation.anchorIndex += last - first + 1
                conversation.anchorHeld = conversation.anchorIndex >= 0
            }
        }
        // The view takes the inserted rows in after the model has told this page of them: the row
        // is put back once the view counts them.
        property bool anchorHeld: false
        Connections {
            target: conversation.list
            function onCountChanged() {
                if (!conversation.anchorHeld)
                    return
                conversation.anchorHeld = false
                const list = conversation.list
                const index = conversation.anchorIndex
                conversation.anchorIndex = -1
                list.cancelFlick()
                list.positionViewAtIndex(index, ListView.Beginning)
                const item = list.itemAtIndex(index)
                if (item)
                    list.contentY = item.y - conversation.anchorShift
            }
        }
        Timer {
            id: toEnd
            interval: 0
            onTriggered: {
                const list = conversation.list
                settle.from = list.contentY
                settle.to = Math.max(list.originY, list.originY + list.contentHeight - list.height)
                settle.restart()
            }
        }
        NumberAnimation {
            id: settle
            target: conversation.list
            property: "contentY"
            duration: 300
            easing.type: Easing.OutCubic
            // Rows laid out while it ran may have moved the end: land on it.
            onFinished: {
                conversation.list.positionViewAtEnd()
                conversation.holdsEnd = true
            }
        }
        // The newest rows go on laying out once the view is at its end (a reply draft's card grows
        // as its text is set): in a low window they are made only then, and the end would go down
        // out of sight under them. The end is kept until the list leaves it by anything but this
        // hold (the reader's scroll or scroll bar, the keys' control brought into sight), older
        // rows come in above, or a modal surface takes the composer's room (which keeps the rows put).
        property bool holdsEnd: false
        property bool placingEnd: false
        onReaderJumped: holdsEnd = false
        Connections {
            target: conversation.list
            function onMovementStarted() { conversation.holdsEnd = false }
            function onContentYChanged() {
                const list = conversation.list
                if (conversation.holdsEnd && !conversation.placingEnd
                        && list.contentY + list.height < list.originY + list.contentHeight - 2)
                    conversation.holdsEnd = false
            }
            function onContentHeightChanged() {
                const list = conversation.list
                if (!conversation.holdsEnd || settle.running || list.moving || ModalPresence.count !== 0)
                    return
                conversation.placingEnd = true
                list.positionViewAtEnd()
                conversation.placingEnd = false
            }
        }
        Connections {
            target: ModalPresence
            function onCountChanged() { conversation.holdsEnd = false } // qmllint disable type
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Messaging

// "/messaging/:conversationId": one WhatsApp, Instagram or Messenger thread, oldest message first,
// with the assistant's reply drafts as cards among the messages. While the page is shown the
// floating composer answers this thread.
PageScaffold {
    id: page
    objectName: "conversationMessagesPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: thread
    readonly property var source: thread.source
    title: thread.title
    showBack: true

    ConversationMessagesViewModel {
        id: thread
        active: page.visible
        onReplyShown: toEnd.restart()
    }
    Component.onCompleted: thread.start(inputs.conversationId || "", inputs.platform || "", inputs.pageId || "",
                                        inputs.recipientId || "", inputs.igAccountId || "", inputs.name || "")
    Component.onDestruction: thread.close()

    ConversationView {
        id: conversation
        anchors.fill: parent
        dataSource: page.source
        maxContentWidth: 720
        bottomPadding: 120  // the last row clears the floating composer
        rowSpacing: 12
        // Three placeholder bubbles: outgoing, incoming, outgoing.
        loadingState: Component {
            Column {
                objectName: "threadSkeleton"
                topPadding: 16
                spacing: 16
                Repeater {
                    model: 3
                    delegate: Rectangle {
                        required property int index
                        x: index === 1 ? 0 : parent.width * 0.35
                        width: parent.width * 0.65
                        height: 52
                        radius: 12
                        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.08)
                    }
                }
            }
        }
        errorState: Component {
            Item {
                Column {
                    objectName: "threadError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 480)
                    spacing: 16
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: page.source ? page.source.errorMessage : ""
                        color: AppTheme.txtSecondary
                    }
                    CleanButton {
                        objectName: "threadRetry"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Retry"
                        onClicked: page.source.reload()
                    }
                }
            }
        }
        emptyState: Component {
            Item {
                AppText {
                    objectName: "threadEmpty"
                    anchors.centerIn: parent
                    text: "No messages yet"
                    color: AppTheme.txtTertiary
                }
            }
        }
        messageBuilder: Component {
            ThreadMessageBubble {
                property var entry: null
                text: entry ? entry.text : ""
                outgoing: entry ? entry.outgoing : false
                fromName: entry ? entry.fromName : ""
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
        // Once the first rows are laid out: the newest message in view.
        property bool placed: false
        Connections {
            target: conversation.list
            function onCountChanged() {
                if (!conversation.placed && conversation.list.count > 0) {
                    conversation.placed = true
                    toEnd.start()
                }
            }
        }
        Timer { id: toEnd; interval: 0; onTriggered: conversation.list.positionViewAtEnd() }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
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
    }
    Component.onCompleted: thread.start(inputs.conversationId || "", inputs.platform || "", inputs.pageId || "",
                                        inputs.recipientId || "", inputs.igAccountId || "", inputs.name || "")
    Component.onDestruction: thread.close()
    // After the first frame, as the transcript's owner would.
    Timer { interval: 0; running: true; onTriggered: if (page.source) page.source.start() }

    readonly property bool loading: source !== null && source.isLoading && source.count === 0
    readonly property bool failed: source !== null && source.errorMessage.length > 0 && !source.isLoading

    // Three placeholder bubbles: outgoing, incoming, outgoing.
    Column {
        objectName: "threadSkeleton"
        visible: page.loading
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 720)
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

    Column {
        objectName: "threadError"
        visible: page.failed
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

    AppText {
        objectName: "threadEmpty"
        visible: page.source !== null && page.source.loaded && page.source.count === 0
        anchors.centerIn: parent
        text: "No messages yet"
        color: AppTheme.txtTertiary
    }

    ListView {
        id: list
        objectName: "threadList"
        visible: !page.loading && !page.failed && count > 0
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: 16
        bottomMargin: 120  // the last row clears the floating composer
        clip: true
        spacing: 12
        model: page.source
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        readonly property real rowWidth: Math.min(width, 720)
        property bool placed: false
        onCountChanged: if (!placed && count > 0) { placed = true; toEnd.start() }
        // Once the first rows are laid out: the newest message in view.
        Timer { id: toEnd; interval: 0; onTriggered: list.positionViewAtEnd() }
        ScrollBar.vertical: ScrollBar {}
        delegate: Loader {
            id: rowLoader
            required property string kind
            required property string text
            required property bool outgoing
            required property string fromName
            required property var snapshot
            required property bool dimmed
            x: (list.width - width) / 2
            width: list.rowWidth
            sourceComponent: kind === "draft" ? draftRow : messageRow
            Component {
                id: messageRow
                ThreadMessageBubble { text: rowLoader.text; outgoing: rowLoader.outgoing; fromName: rowLoader.fromName }
            }
            Component {
                id: draftRow
                DmReplyHitlCard {
                    snapshot: rowLoader.snapshot
                    dimmed: rowLoader.dimmed
                    mayDecide: page.source !== null && page.source.mayDecide
                    onApproveTapped: page.source.act(rowLoader.snapshot.id, "approve")
                    onDeclineTapped: page.source.act(rowLoader.snapshot.id, "reject")
                }
            }
        }
    }
}

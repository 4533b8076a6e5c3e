import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import "approvals"
import "cards"

// One row of the assistant transcript, chosen by the message: a settled approval's bar, a live
// approval request, nothing for a progress record, the user's bubble, or the assistant's answer
// with its reasoning strip, Markdown, artifact cards and copy button.
Item {
    id: row
    required property int index
    required property string messageId
    required property string content
    // Follows every streamed token (the content itself is announced once the answer settles).
    required property int contentLength
    required property string role
    required property string status
    required property string messageType
    required property string payloadKind
    required property bool isPendingInterrupt
    required property bool isProgress
    required property string reasoning
    required property var reasoningSteps
    required property var toolProgressSources
    required property var artifacts
    required property var attachments
    required property string thinkingLabel
    required property var createdAt
    required property var metadata
    property var view: null  // the ChatViewModel
    // The rows this one belongs to: the answer's Markdown reads its growing text from them.
    readonly property QtObject messages: ListView.view ? ListView.view.model : null
    property int total: 0
    property string statusMessage: ""

    readonly property bool settledInterrupt: metadata && metadata.type === "interrupt" && metadata.interruptStatus !== undefined
                                             && metadata.interruptStatus !== null && metadata.interruptStatus !== "PENDING"
    // A request still waiting on the user's answer, drawn as its approval card.
    readonly property bool pendingCard: messageType === "interrupt" && !settledInterrupt
    readonly property bool contentItem: ChatTools.isContentItem(metadata)
    readonly property bool userSide: role === "user" && !contentItem
    readonly property bool pending: status === "PENDING"
    // An answer the user stopped, or one that stopped coming in, ended before it was finished.
    readonly property string endedEarly: metadata && metadata.endedEarly ? String(metadata.endedEarly) : ""
    readonly property bool hasBody: contentLength > 0 || reasoning.length > 0 || reasoningSteps.length > 0
                                    || statusMessage.length > 0 || artifacts.length > 0 || (role === "user" && attachments.length > 0)
    readonly property bool drawn: !settledInterrupt && messageType !== "interrupt" && !isProgress && hasBody
    // The answer's Markdown is still being parsed (a long text takes several turns): the row's
    // height grows until it is done.
    // The body is one of several components; only the Markdown one has layingOut.
    // Set by the answer's body while it is shown; false for every other body.
    property bool bodyLayingOut: false
    readonly property bool layingOut: loader.item !== null && bodyLayingOut
    readonly property int topGap: isProgress ? 0 : index === 0 ? 8 : (userSide && drawn) ? 24 : 0
    readonly property int bottomGap: isProgress ? 0 : index === total - 1 ? 20 : (userSide && drawn) ? 24 : (drawn ? 16 : 0)

    width: ListView.view ? ListView.view.width : 0
    implicitHeight: isProgress ? 0 : loader.implicitHeight + topGap + bottomGap
    height: implicitHeight

    Loader {
        id: loader
        y: row.topGap
        x: row.userSide ? 48 : 0
        width: row.width - (row.userSide ? 64 : 0)
        sourceComponent: row.settledInterrupt ? resolvedBar
                       : row.messageType === "interrupt" ? cardSlot
                       : row.isProgress || !row.hasBody ? null
                       : row.userSide ? userBubble : answer
    }

    Component {
        id: resolvedBar
        ResolvedInterruptBar { content: row.content; metadata: row.metadata }
    }
    Component {
        id: cardSlot
        // The approval card of the request; a kind without a card shows the request in a neutral frame.
        Item {
            implicitHeight: card.cardKind.length > 0 ? card.implicitHeight : neutral.implicitHeight
            InterruptCardLoader {
                id: card
                width: parent.width
                service: row.view ? row.view.chat : null
                messageId: row.messageId
                router: AppScope.router
            }
            InterruptCardSlot {
                id: neutral
                visible: card.cardKind.length === 0
                width: parent.width
                message: ({ messageId: row.messageId, content: row.content, payloadKind: row.payloadKind, metadata: row.metadata })
            }
        }
    }
    Component {
        id: userBubble
        Column {
            spacing: 6
            readonly property string header: row.view && row.createdAt !== undefined ? row.view.userHeader(row.index) : ""
            AppText {
                visible: parent.header.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: parent.header
                size: 11
                color: AppTheme.txtTertiary
            }
            MessageAttachments {
                width: parent.width
                visible: row.attachments.length > 0
                attachments: row.attachments
                // A new chat's files belong to the conversation its first answer named.
                conversationId: !row.view ? "" : row.view.chat.conversationId.length > 0 ? row.view.chat.conversationId
                                                                                         : row.view.conversationId
            }
            Item {
                width: parent.width
                visible: row.content.length > 0
                implicitHeight: bubble.height
                Rectangle {
                    id: bubble
                    objectName: "userBubble"
                    anchors.right: parent.right
                    width: Math.min(parent.width, userText.implicitWidth + 28)
                    height: userText.implicitHeight + 20
                    radius: 16
                    color: AppTheme.chatBubbleUser
                    border.width: AppTheme.hairline
                    border.color: AppTheme.bdrLight
                    TextEdit {
                        id: userText
                        x: 14; y: 10
                        width: Math.min(implicitWidth, bubble.parent.width - 28)
                        text: row.content
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        activeFocusOnPress: false
                        wrapMode: TextEdit.Wrap
                        horizontalAlignment: TextEdit.AlignRight
                        color: AppTheme.txtPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                    }
                }
            }
        }
    }
    Component {
        id: answer
        Column {
            id: answerColumn
            objectName: "assistantAnswer"
            // A content item (news, a post, a rule match) is drawn as its card once it has arrived.
            readonly property var facts: row.pending || row.content.length === 0 ? null
                                         : CardTools.contentCard(row.content, row.metadata || {}, row.createdAt, AppTheme.isDark)
            readonly property bool asCard: facts !== null && facts.isCard === true
            readonly property bool layingOut: markdown.visible && markdown.layingOut
            Binding {
                target: row
                property: "bodyLayingOut"
                value: answerColumn.layingOut
                restoreMode: Binding.RestoreValue
            }
            spacing: 0
            leftPadding: 4
            rightPadding: 4
            ReasoningStrip {
                width: parent.width - 8
                reasoning: row.reasoning
                steps: row.reasoningSteps
                sources: row.toolProgressSources
                statusMessage: row.statusMessage
                durationLabel: row.thinkingLabel
                isStreaming: row.pending
                hasContent: row.contentLength > 0
            }
            MarkdownText {
                id: markdown
                objectName: "answerMarkdown"
                width: parent.width - 8
                visible: row.contentLength > 0 && !answerColumn.asCard
                source: answerColumn.asCard ? null : row.messages
                sourceRow: row.index
                streaming: row.pending
                // Only the blocks within the list's cache around its view are built; the window
                // moves in steps, so scrolling re-checks the blocks once every step.
                readonly property real topInList: row.y + row.topGap + y
                readonly property var list: row.ListView.view
                windowTop: list ? Math.floor((list.contentY - list.cacheBuffer - topInList) / 200) * 200 : -Infinity
                windowBottom: list ? Math.ceil((list.contentY + list.height + list.cacheBuffer - topInList) / 200) * 200 : Infinity
                artifactUrls: row.artifacts.map(a => a.downloadUrl || "").filter(u => u.length > 0)
                opacity: 0
                Component.onCompleted: if (visible) opacity = 1
                onVisibleChanged: if (visible) opacity = 1
                Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutQuad } }
            }
            Loader {
                objectName: "contentCardSlot"
                width: parent.width - 8
                active: answerColumn.asCard
                visible: active
                sourceComponent: ContentMessageCard { facts: answerColumn.facts }
            }
            // The artifact cards; shown also for an answer that has artifacts and no text.
            Column {
                visible: row.artifacts.length > 0
                topPadding: row.contentLength > 0 ? 8 : 0
                width: parent.width - 8
                spacing: 6
                Repeater {
                    model: row.artifacts
                    delegate: Item {
                        required property var modelData
                        width: parent.width
                        height: 60
                        Rectangle {
                            visible: row.artifacts.length > 1
                            width: 1; height: parent.height + 6
                            color: AppTheme.bdrHairline
                        }
                        ArtifactMessageCard {
                            x: row.artifacts.length > 1 ? 12 : 0
                            width: Math.min(420, parent.width - x)
                            artifact: modelData
                        }
                    }
                }
            }
            AppText {
                objectName: "answerEndedNote"
                visible: !row.pending && row.endedEarly.length > 0
                width: parent.width - 8
                topPadding: 6
                text: row.endedEarly === "stopped" ? "Stopped" : "The answer stopped coming in"
                size: 12
                italic: true
                color: AppTheme.txtTertiary
            }
            Item {
                visible: !row.pending && ChatTools.hasVisibleText(row.content)
                width: parent.width
                height: visible ? copy.height + 4 : 0
                CopyButton {
                    id: copy
                    objectName: "copyMessageButton"
                    x: -6; y: 4
                    copyText: row.content
                }
            }
        }
    }
}

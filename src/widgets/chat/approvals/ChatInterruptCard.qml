import QtQuick
import App.Core
import App.Theme
import App.Views.Chat

// The plain approval card: the assistant's text and Approve / Decline, answered with the bare
// words and no resume event. It has no busy state: the service refuses while it is answering.
HitlCardFrame {
    id: root
    property ChatService service
    property string messageId
    property var message: ({})
    readonly property alias model: cardModel
    actionable: cardModel.actionable
    onApproveRequested: cardModel.approve()
    onDeclineRequested: cardModel.decline()

    ChatInterruptCardModel {
        id: cardModel
        service: root.service
        messageId: root.messageId
        message: root.message
    }
    // The request is the assistant's own Markdown.
    MarkdownText {
        objectName: "interruptText"
        visible: cardModel.text.trim().length > 0
        width: parent.width
        text: cardModel.text.trim()
        artifactUrls: []
    }
}

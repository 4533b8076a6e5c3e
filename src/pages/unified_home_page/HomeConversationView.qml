import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home
import App.Views.Chat

// The chat of the conversation the home opened: its transcript, handed to the floating composer
// for the input. The header reads the title, source and creation time from this chat's load.
Item {
    id: view
    objectName: "homeConversationView"
    property string conversationId: ""
    property real clearance: 160
    readonly property var chat: chatView.chat
    readonly property bool hasRecord: chat.conversationId.length > 0 && chat.messages.count > 0

    ChatViewModel {
        id: chatView
        objectName: "homeChatViewModel"
        conversationId: view.conversationId
        composerSession: AppScope.composer
        Component.onCompleted: start()
    }

    ChatTranscriptView {
        anchors.fill: parent
        view: chatView
        bottomPadding: 24 + view.clearance
    }
}

import QtQuick
import App.Core
import App.Theme

// One conversation of the content list: its title, the last message that came with it, its
// source's icon and when it last changed; Enter or a tap opens it.
Item {
    id: card
    objectName: "conversationCard"
    property var conversation: ({})
    signal opened()
    implicitHeight: row.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: conversation.title || ""
    Keys.onReturnPressed: card.opened()
    Keys.onEnterPressed: card.opened()
    Keys.onSpacePressed: card.opened()
    CleanChatListItem {
        id: row
        width: card.width
        title: card.conversation.title || ""
        subtitle: card.conversation.subtitle || ""
        iconAsset: card.conversation.icon || "assets/icons/conversation.svg"
        timestamp: card.conversation.updatedAt || UiLogic.now()
        onTapped: card.opened()
    }
    FocusRing { control: card; ringRadius: 6 }
}

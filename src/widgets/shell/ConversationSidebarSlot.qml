import QtQuick
import App.Core
import App.Theme
import App.Views.Chat

// The conversation mode's middle column: the conversation list (the sidebar of the conversation
// views) laid into the shell's 280-pixel slot.
Item {
    objectName: "conversationSidebarSlot"
    width: 280
    AppSidebar { anchors.fill: parent }
}

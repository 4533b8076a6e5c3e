import QtQuick
import App.Core
import App.Theme

// The conversation mode's middle column: the conversation list (the sidebar of the conversation
// views) is laid into this 280-pixel slot.
Rectangle {
    objectName: "conversationSidebarSlot"
    width: 280
    color: AppTheme.sidebarBackground
    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }
}

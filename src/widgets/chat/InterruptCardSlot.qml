import QtQuick
import App.Core
import App.Theme

// The place of a live approval request. Until the approval cards exist, the request shows in a
// neutral frame with its text.
Rectangle {
    id: slot
    property var message: ({})
    property var chat: null
    objectName: "neutralCardFrame"
    implicitHeight: body.implicitHeight + 28
    radius: 12
    color: AppTheme.hitlCardBg
    border.color: AppTheme.hitlBorderColor
    AppText {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        text: slot.message.content || ""
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
    }
}

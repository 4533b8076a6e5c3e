import QtQuick
import App.Core
import App.Theme

// A live approval request that has no card of its own: its text in a neutral frame.
Rectangle {
    id: slot
    property var message: ({})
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

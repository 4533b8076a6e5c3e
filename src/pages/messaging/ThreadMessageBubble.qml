import QtQuick
import App.Core
import App.Theme

// One message of a direct-message thread: the account's own on the right, the contact's on the
// left under the sender's name.
Item {
    id: bubble
    property string text
    property bool outgoing: false
    property string fromName
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 4
        AppText {
            objectName: "threadSender"
            visible: !bubble.outgoing && bubble.fromName.length > 0
            width: parent.width
            text: bubble.fromName
            size: 11
            color: AppTheme.txtTertiary
        }
        Item {
            width: parent.width
            implicitHeight: frame.height
            Rectangle {
                id: frame
                objectName: bubble.outgoing ? "threadOutgoing" : "threadIncoming"
                x: bubble.outgoing ? parent.width - width : 0
                width: Math.min(parent.width * 0.8, body.implicitWidth + 28)
                height: body.implicitHeight + 20
                radius: 16
                color: bubble.outgoing ? AppTheme.chatBubbleUser : AppTheme.bgCard
                border.width: 0.5
                border.color: AppTheme.bdrLight
                TextEdit {
                    id: body
                    objectName: "threadText"
                    x: 14; y: 10
                    width: Math.min(implicitWidth, bubble.width * 0.8 - 28)
                    text: bubble.text
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    activeFocusOnPress: false
                    wrapMode: TextEdit.Wrap
                    color: AppTheme.txtPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                }
            }
        }
    }
}

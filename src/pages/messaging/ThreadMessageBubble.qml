import QtQuick
import App.Core
import App.Theme

// One message of a direct-message thread: the account's own on the right in the accent colour,
// the contact's on the left after the sender's avatar; at most 320 px wide, the corner on the
// sender's side cut tighter, the local time under the text.
Item {
    id: bubble
    property string text
    property bool outgoing: false
    property string fromName
    property string timeText
    readonly property real maxBubble: Math.min(320, width - (outgoing ? 0 : 36))
    implicitHeight: Math.max(frame.height, outgoing ? 0 : 28)

    Rectangle {
        id: avatar
        objectName: "threadSenderAvatar"
        visible: !bubble.outgoing
        y: frame.height - height
        width: 28; height: 28; radius: 14
        color: AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight
        AppText {
            anchors.centerIn: parent
            text: bubble.fromName.length > 0 ? bubble.fromName.charAt(0).toUpperCase() : "?"
            size: 12
            font.weight: Font.DemiBold
            color: AppTheme.txtSecondary
        }
    }
    // Rounded 16, except the lower corner on the sender's side (4): two rounded boxes, one
    // squaring off that corner.
    Item {
        id: frame
        objectName: bubble.outgoing ? "threadOutgoing" : "threadIncoming"
        x: bubble.outgoing ? bubble.width - width : 36
        width: Math.min(bubble.maxBubble, Math.max(body.implicitWidth, time.implicitWidth) + 28)
        height: body.height + time.height + 24
        readonly property color fill: bubble.outgoing ? AppTheme.accent : AppTheme.bgCard
        Rectangle { anchors.fill: parent; radius: 16; color: frame.fill }
        Rectangle {
            width: 16; height: 16; radius: 4
            anchors.bottom: parent.bottom
            x: bubble.outgoing ? parent.width - width : 0
            color: frame.fill
        }
        TextEdit {
            id: body
            objectName: "threadText"
            x: 14; y: 10
            width: frame.width - 28
            text: bubble.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            activeFocusOnPress: false
            wrapMode: TextEdit.Wrap
            color: bubble.outgoing ? "#FFFFFF" : AppTheme.txtPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
        }
        AppText {
            id: time
            objectName: "threadTime"
            x: 14
            anchors.top: body.bottom
            anchors.topMargin: 4
            text: bubble.timeText
            size: 10
            color: bubble.outgoing ? Qt.rgba(1, 1, 1, 0.7) : AppTheme.txtSecondary
        }
    }
}

import QtQuick
import QtQuick.Controls
import App.Theme

// The small input of a chat view that has no floating composer over it: one line and a send
// button; Enter sends. Nothing goes out while the chat still answers the previous turn.
FocusScope {
    id: bar
    property var view: null  // the ChatViewModel
    property string hintText
    readonly property bool hasText: input.text.trim().length > 0

    height: 52

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.bgCard
        border.color: input.activeFocus ? AppTheme.withAlpha(AppTheme.primary, 0.6) : AppTheme.bdrLight
        border.width: input.activeFocus ? 2 : 1
    }

    TextField {
        id: input
        objectName: "chatInput"
        anchors { left: parent.left; right: sendButton.left; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 8 }
        placeholderText: bar.hintText
        placeholderTextColor: AppTheme.txtTertiary
        color: AppTheme.txtPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        background: null
        focus: true
        onTextEdited: if (bar.view) bar.view.userStartedTyping()
        onAccepted: sendButton.send()
    }
    AbstractButton {
        id: sendButton
        objectName: "sendButton"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        width: 36; height: 36
        readonly property bool ready: bar.view !== null && input.text.trim().length > 0 && !bar.view.chat.isSending
                                      && !bar.view.chat.isStreaming
        enabled: ready
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Send"
        function send() {
            if (!ready)
                return
            bar.view.send(input.text)
            input.text = ""
        }
        onClicked: send()
        background: Rectangle { radius: 18; color: sendButton.ready ? AppTheme.primary : AppTheme.bdrLight
                                FocusRing { control: sendButton; ringRadius: 18 } }
        contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/ui_send.svg"
                                      color: AppTheme.onPrimary } }
    }
}

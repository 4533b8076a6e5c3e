import QtQuick
import QtQuick.Controls
import App.Theme
import App.Views.Chat

// The small input of a chat view that has no floating composer over it: one line and a send
// button; Enter sends. Nothing goes out while the chat still answers the previous turn: the send
// button is then the answer's stop, and so is Escape. The text leaves the line only once its turn
// went out; a turn that failed says why above the line.
FocusScope {
    id: bar
    property var view: null  // the ChatViewModel
    property string hintText
    readonly property bool hasText: input.text.trim().length > 0
    readonly property bool answering: view !== null && view.chat.isStreaming

    implicitHeight: column.implicitHeight
    height: implicitHeight

    // A prompt picked from the suggestions: it fills the line, ready to edit; nothing is sent.
    function fill(text) {
        input.text = text
        input.cursorPosition = text.length
        input.forceActiveFocus()
    }

    Connections {
        target: bar.view
        function onSent(text) { if (input.text.trim() === text.trim()) input.text = "" }
    }

    Column {
        id: column
        width: parent.width
        spacing: 8
        TurnErrorNote {
            width: parent.width
            chat: bar.view ? bar.view.chat : null
        }
        Item {
            width: parent.width
            height: 52
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: AppTheme.bgCard
                border.color: input.activeFocus ? AppTheme.withAlpha(AppTheme.primary, 0.6) : AppTheme.bdrLight
                border.width: input.activeFocus ? 2 : 1
            }
            FieldPressArea { textBox: input; enabled: bar.enabled }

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
                Keys.onEscapePressed: (event) => {
                    event.accepted = bar.answering
                    if (bar.answering)
                        bar.view.chat.stopAnswer()
                }
            }
            AbstractButton {
                id: sendButton
                objectName: "sendButton"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 36; height: 36
                readonly property bool ready: bar.view !== null && input.text.trim().length > 0 && !bar.view.chat.isSending
                                              && !bar.view.chat.isStreaming
                enabled: ready || bar.answering
                focusPolicy: Qt.TabFocus
                // Pressed on the way to typing on: the keys stay in the field.
                PressTakesKeys { button: sendButton }
                Accessible.name: bar.answering ? "Stop the answer" : "Send"
                function send() {
                    if (ready)
                        bar.view.send(input.text)
                }
                onClicked: bar.answering ? bar.view.chat.stopAnswer() : send()
                background: Rectangle { radius: 18; color: sendButton.enabled ? AppTheme.primary : AppTheme.bdrLight
                                        FocusRing { control: sendButton; ringRadius: 18 } }
                contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 18; height: 18
                                              source: bar.answering ? "assets/icons/ui_stop.svg" : "assets/icons/ui_send.svg"
                                              color: AppTheme.onPrimary } }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// A chat view over the running transcript of a voice conversation, with its own input bar: the
// user's turns on the right in the user-bubble colour, the assistant's on the left; an error
// state when the voice service failed (the input is disabled then). A preset tap fills the input;
// sending only dismisses the warning banner.
Item {
    id: area
    property string transcript: ""
    property bool errorState: false
    property bool processing: false
    property string conversationId: ""
    property bool showWarningBanner: true
    property string hintText: "Tell me what to do..."
    property var presets: []
    readonly property var bubbles: CardTools.speechBubbles(transcript)
    objectName: "speechChatArea"

    function fillInput(prompt) { composer.setText(prompt); composer.focusField() }

    // The document picker of the attach action: the picked document joins the conversation and
    // opens in the artifact panel. The view's own chat is never started here.
    ChatViewModel { id: pickerTarget; conversationId: area.conversationId }
    Component {
        id: pickerComponent
        DocumentPickerSheet { onPicked: (artifact) => pickerTarget.documentPicked(artifact); onClosed: destroy() }
    }
    function openDocumentPicker() {
        const sheet = pickerComponent.createObject(area) as DocumentPickerSheet
        sheet.open()
    }

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Column {
        anchors.fill: parent
        ChatWarningBanner {
            id: banner
            x: 16
            width: parent.width - 32
            shown: area.showWarningBanner && area.bubbles.length === 0
            text: pickerTarget.warningText
        }
        Item {
            id: body
            width: parent.width
            height: parent.height - banner.height - composer.height - 10
            Column {
                objectName: "speechErrorState"
                visible: area.errorState
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 8
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48
                          source: "assets/icons/ui_warning.svg"; color: AppTheme.txtSecondary }
                Item { width: 1; height: 8 }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Voice service error"; size: 18
                          color: AppTheme.txtSecondary }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Please try again or use text input"
                          wrapMode: Text.Wrap; color: AppTheme.txtSecondary }
            }
            ChatPresetGrid {
                visible: !area.errorState && area.bubbles.length === 0 && presets.length > 0
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 560)
                presets: area.presets
                onSelected: prompt => area.fillInput(prompt)
            }
            ListView {
                id: list
                objectName: "speechTranscript"
                visible: !area.errorState && area.bubbles.length > 0
                anchors.fill: parent
                anchors.margins: 16
                clip: true
                model: area.bubbles
                delegate: Item {
                    id: bubbleRow
                    required property var modelData
                    width: list.width
                    height: bubble.height + 16
                    Rectangle {
                        id: bubble
                        objectName: bubbleRow.modelData.isUser ? "speechUserBubble" : "speechAssistantBubble"
                        x: bubbleRow.modelData.isUser ? 60 : 0
                        width: list.width - 60 - (bubbleRow.modelData.isUser ? 16 : 0)
                        height: bubbleText.implicitHeight + 24
                        radius: 12
                        color: bubbleRow.modelData.isUser ? AppTheme.chatBubbleUser : "transparent"
                        AppText {
                            id: bubbleText
                            x: 16; y: 12
                            width: parent.width - 32
                            text: bubbleRow.modelData.text
                            size: 16
                            lineHeightFactor: 1.5
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                            color: AppTheme.txtPrimary
                        }
                    }
                }
            }
        }
        Composer {
            id: composer
            objectName: "speechInput"
            x: 20
            width: parent.width - 40
            enabled: !area.errorState
            isBusy: area.processing
            autofocus: true
            conversationId: area.conversationId
            hintText: area.hintText
            showDisclaimer: true
            horizontalPadding: 0
            canPickFromLibrary: area.conversationId.length > 0
            onTyping: area.showWarningBanner = false
            onPickFromLibrary: if (area.conversationId.length > 0) area.openDocumentPicker()
            onSendRequested: area.showWarningBanner = false
        }
    }
}

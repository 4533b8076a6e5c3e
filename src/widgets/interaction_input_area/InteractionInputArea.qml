import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The foot of the voice conversation page: type a turn instead of speaking it. One pill button
// reads "Speak" while the field is empty and sends once there is text.
Item {
    id: area
    property bool isProcessing: false
    signal voice()
    signal sendRequested(string text, var attachments)
    readonly property alias field: field
    readonly property alias model: inputModel

    implicitHeight: 24 + card.height + 16
    implicitWidth: 480

    InteractionInputModel {
        id: inputModel
        text: field.text
        isProcessing: area.isProcessing
        onSend: (text) => area.sendRequested(text, undefined)
        onVoice: area.voice()
        onClearRequested: field.clear()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.withAlpha(AppTheme.bg, 0) }
            GradientStop { position: 0.3; color: AppTheme.bg }
        }
    }

    Rectangle {
        id: card
        x: 16
        y: 24
        width: parent.width - 32
        height: fieldBox.height + 1 + 56
        radius: 16
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight

        Item {
            id: fieldBox
            width: parent.width
            height: Math.min(120, Math.max(44, field.implicitHeight + 8))
            TextScrollView {
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                AppTextArea {
                    id: field
                    objectName: "interactionField"
                    placeholderText: "Or type your message..."
                    placeholderTextColor: AppTheme.txtTertiary
                    color: AppTheme.txtPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    inputMethodHints: Qt.ImhNone
                    background: null
                }
            }
        }
        Rectangle { y: fieldBox.height; width: parent.width; height: 1; color: AppTheme.bdrHairline }

        AbstractButton {
            id: pill
            objectName: "speakSendButton"
            x: 12
            y: fieldBox.height + 1 + 10
            height: 36
            width: pillContent.implicitWidth + 28
            activeFocusOnTab: true
            Accessible.name: inputModel.hasText ? "Send" : "Speak"
            onClicked: inputModel.tap()
            background: Rectangle {
                radius: 18
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.primary }
                    GradientStop { position: 1; color: AppTheme.secondary }
                }
                FocusRing { control: pill; ringRadius: 18 }
            }
            contentItem: Item {
                Row {
                    id: pillContent
                    anchors.centerIn: parent
                    spacing: 6
                    SpinnerIndicator { visible: area.isProcessing; width: 16; height: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    SvgIcon {
                        visible: !area.isProcessing
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16
                        source: inputModel.hasText ? "assets/icons/ui_send.svg" : "assets/icons/ui_mic.svg"
                        color: "white"
                    }
                    AppText {
                        objectName: "speakLabel"
                        visible: !area.isProcessing && !inputModel.hasText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Speak"
                        color: "white"
                        weight: Font.Medium
                    }
                }
            }
        }
    }
}

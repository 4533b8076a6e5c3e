import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Dashboard

// The add-widget conversation: a new assistant chat with three example requests, in a sheet that
// closes only through "Close" and "Done" (the barrier does not close it). Either closes the sheet
// and then emits `finished`.
AppPopup {
    id: sheet
    objectName: "addWidgetSheet"
    // The window the sheet is sized by: the overlay's unless set.
    property real windowWidth: parent ? parent.width : 1280
    property real windowHeight: parent ? parent.height : 720
    readonly property alias viewModel: chatView
    signal finished()

    function finish() {
        close()
        finished()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    closePolicy: T.Popup.NoAutoClose
    width: windowWidth >= 900 ? 720 : windowWidth * 0.94
    height: windowHeight >= 800 ? 640 : windowHeight * 0.86
    x: Math.round((windowWidth - width) / 2)
    y: Math.round((windowHeight - height) / 2)
    padding: 0
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32); Accessible.name: "Add a widget" }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.98; to: 1; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 1; to: 0.98; duration: 220; easing.type: Easing.OutCubic }
    }
    ModalPresenceToken { active: sheet.visible }

    ChatViewModel {
        id: chatView
        objectName: "addWidgetChat"
        Component.onCompleted: start()
    }

    background: Rectangle {
        radius: 12
        color: AppTheme.bg
        border.width: 1
        border.color: AppTheme.bdrLight
    }
    contentItem: Item {
        clip: true

        Item {
            id: header
            x: 24
            y: 20
            width: parent.width - 24 - 12
            height: 36
            TileGlyph {
                id: plus
                anchors.verticalCenter: parent.verticalCenter
                code: 0xF0415
                size: 20
                color: AppTheme.accent
            }
            AppText {
                anchors { left: plus.right; leftMargin: 12; right: closeButton.left; verticalCenter: parent.verticalCenter }
                text: "Add a widget"
                size: 20
                weight: Font.DemiBold
                color: AppTheme.txtPrimary
            }
            TileIconButton {
                id: closeButton
                objectName: "addWidgetClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                code: 0xF0156  // close
                tip: "Close"
                tint: AppTheme.txtSecondary
                tintOpacity: 0.75
                onClicked: sheet.finish()
            }
        }

        Item {
            id: chatArea
            anchors { top: header.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: footer.top; bottomMargin: 8 }

            ChatTranscriptView {
                anchors { top: parent.top; left: parent.left; right: parent.right; bottom: presets.visible ? presets.top : input.top }
                view: chatView
                bottomPadding: 16
            }
            // The example requests, while nothing has been asked yet.
            Column {
                id: presets
                objectName: "addWidgetPresets"
                visible: chatView.chat.messages.count === 0 && !input.hasText && !chatView.chat.isSending
                         && !chatView.chat.isStreaming && !chatView.chat.isLoading
                anchors { left: parent.left; right: parent.right; bottom: input.top; margins: 16 }
                spacing: 8
                Repeater {
                    model: [
                        { id: "add_widget_supplier", label: "Watch Hillside Feed & Grain for price changes on layer feed" },
                        { id: "add_widget_competitor", label: "Keep an eye on what Sunny Acres Eggs is doing this week" },
                        { id: "add_widget_metric", label: "Track my daily egg collection across all sheds" }
                    ]
                    delegate: AbstractButton {
                        id: preset
                        required property var modelData
                        objectName: "preset_" + modelData.id
                        width: presets.width
                        height: 48
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        Accessible.name: modelData.label
                        // The prompt goes into the input to be edited or sent; nothing is sent yet.
                        onClicked: input.fill(modelData.label + ".")
                        Keys.onReturnPressed: clicked()
                        background: Rectangle {
                            radius: 16
                            color: preset.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.bdrLight
                            FocusRing { control: preset; ringRadius: 16 }
                        }
                        contentItem: AppText {
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: preset.modelData.label
                            size: 15
                            weight: Font.Medium
                            elide: Text.ElideRight
                            color: AppTheme.txtPrimary
                        }
                    }
                }
            }
            ChatInputBar {
                id: input
                objectName: "addWidgetInput"
                view: chatView
                hintText: "Tell me what you want me to watch..."
                focus: true
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
            }
        }

        Item {
            id: footer
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24; bottomMargin: 20 }
            height: 44
            PrimaryButton {
                objectName: "addWidgetDone"
                anchors.right: parent.right
                buttonHeight: 44
                text: "Done"
                onClicked: sheet.finish()
            }
        }
    }
}

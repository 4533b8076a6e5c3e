import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import App.Core
import App.Theme

// The composer's text entry at desktop widths: a card with the attachment strip, a growing field
// (Enter sends, Shift+Enter breaks the line, and nothing is sent while an input method is still
// composing), an attach button (files from disk, or a library document when the owner offers it)
// and the send button, which starts dictation while the field is empty.
FocusScope {
    id: bar
    property string hintText
    property real horizontalPadding: 0
    property bool enabled: true
    property bool isBusy: false
    // An answer is being written: the send button becomes its stop, and so does Escape.
    property bool answering: false
    property bool autofocus: false
    property int mode: ComposerMode.YouPlusAiRefine
    property bool canPickFromLibrary: false
    property alias sendTarget: barModel.target
    // Dictation into this bar's field; another control can be handed in instead.
    property QtObject voice: null
    // A limit tighter than a message's (what is typed is sent as guidance), its count shown
    // beside the send button (-1: a message's own limit, counted near its end).
    property int maxLength: -1
    readonly property alias model: barModel
    readonly property alias field: field
    property alias text: field.text
    signal pickFromLibrary()
    signal sendRequested(string text, var attachments)

    function setText(t) {
        if (field.text !== t) {
            field.text = t
            field.cursorPosition = field.length
        }
    }
    function focusField() { field.forceActiveFocus() }

    implicitHeight: card.height
    implicitWidth: 640
    readonly property color activeStart: AppTheme.primary
    readonly property color activeEnd: AppTheme.secondary

    VoiceDictationController {
        id: dictation
        field: field
    }

    InputBarModel {
        id: barModel
        style: InputBarModel.Desktop
        text: field.text
        enabled: bar.enabled
        busy: bar.isBusy
        answering: bar.answering
        voice: bar.voice ? bar.voice : dictation
        onClearRequested: field.clear()
        onTextKeptAfterSend: (rest) => bar.setText(rest)
        onSendRequested: (text, attachments) => bar.sendRequested(text, attachments)
    }

    OpenFileDialog {
        id: fileDialog
        objectName: "uploadFileDialog"
        title: "Upload a new file"
        fileMode: FileDialog.OpenFiles
        onAccepted: barModel.addPickedFiles(selectedFiles)
    }

    function startFilePick() {
        if (barModel.mayPick())  // with 10 attached the button does nothing
            fileDialog.open()
    }
    function attachPressed() {
        if (!bar.canPickFromLibrary)
            startFilePick()
        else
            attachMenu.open()
    }

    ElegantPopup {
        id: attachMenu
        anchor: attachButton
        menuWidth: 220
        items: [
            { value: "_AttachAction.upload", label: "Upload a new file", iconAsset: "assets/icons/ui_upload.svg" },
            { value: "_AttachAction.pickFromLibrary", label: "Pick from your library", iconAsset: "assets/icons/ui_document.svg" }
        ]
        onSelected: (value) => {
            if (value === "_AttachAction.upload") bar.startFilePick()
            else bar.pickFromLibrary()
        }
    }

    Rectangle {
        id: card
        x: bar.horizontalPadding
        width: bar.width - 2 * bar.horizontalPadding
        height: content.implicitHeight + 20
        radius: 16
        color: AppTheme.bgCard
        border.width: bar.mode === ComposerMode.You ? 1.5 : 1
        border.color: bar.mode === ComposerMode.You ? bar.activeStart : AppTheme.bdrNeutral

        FieldPressArea { textBox: field; enabled: bar.enabled }

        Column {
            id: content
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8

            AttachmentStrip {
                width: parent.width
                visible: barModel.attachmentCount > 0
                attachments: barModel.attachments
                onRemoveRequested: (id) => barModel.removeAttachment(id)
            }

            Item {
                width: parent.width
                height: Math.min(150, Math.max(field.implicitHeight, 24))

                Loader {
                    anchors.fill: parent
                    active: barModel.recording
                    visible: active
                    sourceComponent: Item {
                        objectName: "dictationWaveform"
                        VoiceDictationWaveform {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 24
                            levels: dictation.levels
                        }
                    }
                }
                TextScrollView {
                    anchors.fill: parent
                    visible: !barModel.recording
                    clip: true
                    AppTextArea {
                        id: field
                        objectName: "composerField"
                        maxLength: bar.maxLength > 0 ? Math.min(bar.maxLength, barModel.maxLength) : barModel.maxLength
                        placeholderText: bar.hintText
                        placeholderTextColor: AppTheme.txtTertiary
                        color: AppTheme.txtPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        wrapMode: TextEdit.Wrap
                        enabled: bar.enabled
                        focus: bar.autofocus
                        textFormat: TextEdit.PlainText
                        background: null
                        leftPadding: 4
                        rightPadding: 4
                        topPadding: 2
                        bottomPadding: 2
                        Keys.onEscapePressed: (event) => { event.accepted = barModel.stopAnswer() }
                        Keys.onPressed: (event) => {
                            // Only the main keyboard's Enter; the keypad's is left to the field.
                            if (event.key !== Qt.Key_Return)
                                return
                            // While an input method composes, Enter belongs to it (it confirms the
                            // candidate); the half-composed text is never sent.
                            if (field.inputMethodComposing) {
                                event.accepted = true
                                return
                            }
                            if (event.modifiers & Qt.ShiftModifier)
                                return
                            event.accepted = true
                            barModel.submit()
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: 36

                AbstractButton {
                    id: attachButton
                    objectName: "attachButton"
                    width: 36
                    height: 36
                    enabled: bar.enabled
                    activeFocusOnTab: true
                    Accessible.name: bar.canPickFromLibrary ? "Attach a document" : "Upload a new file"
                    AppToolTip { visible: attachButton.hovered; text: attachButton.Accessible.name }
                    hoverEnabled: true
                    onClicked: bar.attachPressed()
                    background: Rectangle {
                        radius: 18
                        color: attachButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                        FocusRing { control: attachButton; ringRadius: 18 }
                    }
                    contentItem: Item {
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 20; height: 20
                            source: "assets/icons/ui_attach.svg"
                            color: attachButton.enabled ? AppTheme.txtSecondary : AppTheme.txtTertiary
                        }
                    }
                }

                // How much of what a message may hold the text takes, once it comes near the end.
                AppText {
                    objectName: "lengthCount"
                    anchors.right: sendButton.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: barModel.showsLengthCount && bar.maxLength <= 0
                    text: barModel.lengthCount
                    textStyle: "labelSmall"
                    color: AppTheme.txtTertiary
                }

                // A tighter limit's count (guidance), from the first character.
                TextAreaCounter {
                    objectName: "composerCount"
                    anchors.right: sendButton.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    area: field
                    visible: bar.maxLength > 0
                }

                AbstractButton {
                    id: sendButton
                    objectName: "sendButton"
                    anchors.right: parent.right
                    width: 56
                    height: 36
                    activeFocusOnTab: true
                    focusPolicy: Qt.TabFocus
                    // Pressed on the way to typing on: the keys stay in the field.
                    PressTakesKeys { button: sendButton }
                    hoverEnabled: true
                    Accessible.name: barModel.sendGlyph === "stopAnswer" ? "Stop the answer" : barModel.sendGlyph === "send" ? "Send"
                                   : barModel.sendGlyph === "stop" ? "Stop dictating" : "Dictate"
                    AppToolTip { visible: sendButton.hovered && barModel.sendTooltip !== ""; text: barModel.sendTooltip }
                    onClicked: barModel.tapSendButton()
                    background: Rectangle {
                        radius: 18
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: barModel.sendActive ? bar.activeStart : AppTheme.bdrMedium; Behavior on color { ColorAnimation { duration: 200 } } }
                            GradientStop { position: 1; color: barModel.sendActive ? bar.activeEnd : AppTheme.bdrMedium; Behavior on color { ColorAnimation { duration: 200 } } }
                        }
                        FocusRing { control: sendButton; ringRadius: 18 }
                    }
                    contentItem: Item {
                        SpinnerIndicator {
                            anchors.centerIn: parent
                            width: 18; height: 18
                            visible: barModel.sendGlyph === "spinner" || barModel.sendGlyph === "dimSpinner"
                            opacity: barModel.sendGlyph === "dimSpinner" ? 0.5 : 1
                            color: "white"
                        }
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 18; height: 18
                            visible: !(barModel.sendGlyph === "spinner" || barModel.sendGlyph === "dimSpinner")
                            source: barModel.sendGlyph === "send" ? "assets/icons/ui_send.svg"
                                  : barModel.sendGlyph === "stop" || barModel.sendGlyph === "stopAnswer" ? "assets/icons/ui_stop.svg"
                                  : "assets/icons/ui_mic.svg"
                            color: "white"
                        }
                    }
                }
            }
        }
    }
}

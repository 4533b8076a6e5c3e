import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import App.Core
import App.Theme

// The composer's text entry below desktop widths: a bottom panel with rounded top corners, a
// round send button, a sheet of attachment sources and an optional disclaimer. Enter sends and
// Shift+Enter breaks the line, as in the wide bar.
FocusScope {
    id: bar
    property string hintText
    property bool enabled: true
    property bool isBusy: false
    // An answer is being written: the send button becomes its stop, and so does Escape.
    property bool answering: false
    property bool autofocus: false
    property bool showDisclaimer: false
    property string disclaimerText
    property alias sendTarget: barModel.target
    // Dictation into this bar's field; another control can be handed in instead.
    property QtObject voice: null
    // A limit tighter than a message's (what is typed is sent as guidance), its count shown
    // under the field (-1: a message's own limit, counted near its end).
    property int maxLength: -1
    readonly property alias model: barModel
    readonly property alias field: field
    property alias text: field.text
    signal sendRequested(string text, var attachments)

    function setText(t) {
        if (field.text !== t) {
            field.text = t
            field.cursorPosition = field.length
        }
    }
    function focusField() { field.forceActiveFocus() }

    implicitHeight: panel.height
    implicitWidth: 400
    readonly property color activeStart: AppTheme.primary
    readonly property color activeEnd: AppTheme.secondary

    VoiceDictationController {
        id: dictation
        field: field
    }

    InputBarModel {
        id: barModel
        style: InputBarModel.HomeStyle
        text: field.text
        enabled: bar.enabled
        busy: bar.isBusy
        answering: bar.answering
        voice: bar.voice ? bar.voice : dictation
        onClearRequested: field.clear()
        onTextKeptAfterSend: (rest) => bar.setText(rest)
        onSendRequested: (text, attachments) => bar.sendRequested(text, attachments)
    }

    // The platform's pickers: several images, one photo (without a camera on this platform, one
    // image file), several documents of the listed kinds.
    OpenFileDialog {
        id: galleryDialog
        title: "Choose from library"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["Images and videos (*.png *.jpg *.jpeg *.gif *.webp *.heic *.mp4 *.mov)"]
        onAccepted: barModel.addPickedFiles(selectedFiles)
    }
    OpenFileDialog {
        id: photoDialog
        title: "Take photo"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.png *.jpg *.jpeg)"]
        onAccepted: barModel.addPickedFiles([selectedFile])
    }
    OpenFileDialog {
        id: documentDialog
        title: "Choose document"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["Documents (*.pdf *.doc *.docx *.xls *.xlsx *.txt *.csv *.ppt *.pptx)"]
        onAccepted: barModel.addPickedFiles(selectedFiles)
    }

    function pick(kind) {
        sourceSheet.close()
        if (!barModel.beginPick(kind))
            return
        if (kind === InputBarModel.Gallery) galleryDialog.open()
        else if (kind === InputBarModel.Camera) photoDialog.open()
        else documentDialog.open()
    }

    ElegantModalSheet {
        id: sourceSheet
        objectName: "attachmentSheet"
        title: ComposerTexts.appName
        Column {
            width: parent ? parent.width : 400
            spacing: 4
            AppText { text: "All Photos"; textStyle: "bodySmall"; color: AppTheme.txtSecondary; bottomPadding: 8 }
            Repeater {
                model: [
                    { kind: InputBarModel.Gallery, title: "Choose from library", subtitle: "Select photos or videos", icon: "assets/icons/ui_gallery.svg" },
                    { kind: InputBarModel.Camera, title: "Take photo", subtitle: "Capture a new photo", icon: "assets/icons/ui_camera.svg" },
                    { kind: InputBarModel.Document, title: "Choose document", subtitle: "PDF, Word, Excel, etc.", icon: "assets/icons/ui_document.svg" }
                ]
                delegate: AbstractButton {
                    id: option
                    required property var modelData
                    width: parent.width
                    height: 60
                    activeFocusOnTab: true
                    hoverEnabled: true
                    Accessible.name: modelData.title
                    onClicked: bar.pick(modelData.kind)
                    background: Rectangle {
                        radius: 12
                        color: option.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
                        FocusRing { control: option; ringRadius: 12 }
                    }
                    contentItem: Row {
                        spacing: 12
                        leftPadding: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40; radius: 10
                            color: AppTheme.bgSecondary
                            SvgIcon { anchors.centerIn: parent; width: 22; height: 22; source: option.modelData.icon; color: AppTheme.txtPrimary }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            AppText { text: option.modelData.title; textStyle: "bodyMedium"; weight: Font.Medium }
                            AppText { text: option.modelData.subtitle; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: panel
        width: bar.width
        height: column.implicitHeight + 24
        color: AppTheme.bgCard
        radius: 20
        border.width: 1
        border.color: AppTheme.bdrLight
        // Only the top corners are round.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: AppTheme.bgCard
            Rectangle { anchors.left: parent.left; width: 1; height: parent.height; color: AppTheme.bdrLight }
            Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppTheme.bdrLight }
        }
        FieldPressArea { textBox: field; enabled: bar.enabled }

        Column {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            AttachmentStrip {
                width: parent.width
                homeStyle: true
                visible: barModel.attachmentCount > 0
                attachments: barModel.attachments
                onRemoveRequested: (id) => barModel.removeAttachment(id)
            }

            Item {
                width: parent.width
                height: Math.max(44, entry.height)

                AbstractButton {
                    id: attachButton
                    objectName: "attachButton"
                    anchors.bottom: parent.bottom
                    width: 40
                    height: 44
                    enabled: bar.enabled
                    activeFocusOnTab: true
                    Accessible.name: "Attach"
                    onClicked: sourceSheet.open()
                    background: Item { FocusRing { control: attachButton; ringRadius: 20 } }
                    contentItem: Item {
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 24; height: 24
                            source: "assets/icons/ui_attach.svg"
                            color: AppTheme.txtSecondary
                            opacity: bar.enabled ? 1 : 0.4
                        }
                    }
                }

                Item {
                    id: entry
                    anchors.left: attachButton.right
                    anchors.right: sendButton.left
                    anchors.leftMargin: 4
                    anchors.rightMargin: 8
                    anchors.bottom: parent.bottom
                    height: Math.min(120, Math.max(44, field.implicitHeight))
                    Item {
                        anchors.fill: parent
                        visible: barModel.recording
                        objectName: "dictationWaveform"
                        VoiceDictationWaveform {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 28
                            levels: dictation.levels
                        }
                    }
                    TextScrollView {
                        anchors.fill: parent
                        visible: !barModel.recording
                        clip: true
                        AppTextArea {
                            id: field
                            Keys.onEscapePressed: (event) => { event.accepted = barModel.stopAnswer() }
                            // A narrow window still has a keyboard: Enter sends, as in the wide
                            // bar, and Shift+Enter breaks the line. While an input method
                            // composes, Enter confirms its candidate and sends nothing.
                            Keys.onPressed: (event) => {
                                if (event.key !== Qt.Key_Return)
                                    return
                                if (field.inputMethodComposing) {
                                    event.accepted = true
                                    return
                                }
                                if (event.modifiers & Qt.ShiftModifier)
                                    return
                                event.accepted = true
                                barModel.submit()
                            }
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
                            verticalAlignment: TextEdit.AlignVCenter
                            background: null
                        }
                    }
                }

                AbstractButton {
                    id: sendButton
                    objectName: "sendButton"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: 44
                    height: 44
                    activeFocusOnTab: true
                    focusPolicy: Qt.TabFocus
                    // Pressed on the way to typing on: the keys stay in the field.
                    PressTakesKeys { button: sendButton }
                    Accessible.name: barModel.sendGlyph === "stopAnswer" ? "Stop the answer" : barModel.sendGlyph === "send" ? "Send" : "Dictate"
                    onClicked: barModel.tapSendButton()
                    background: Rectangle {
                        radius: 22
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: barModel.sendActive ? bar.activeStart : AppTheme.bdrMedium; Behavior on color { ColorAnimation { duration: 200 } } }
                            GradientStop { position: 1; color: barModel.sendActive ? bar.activeEnd : AppTheme.bdrMedium; Behavior on color { ColorAnimation { duration: 200 } } }
                        }
                        FocusRing { control: sendButton; ringRadius: 22 }
                    }
                    contentItem: Item {
                        SpinnerIndicator {
                            anchors.centerIn: parent
                            width: 20; height: 20
                            visible: barModel.sendGlyph === "spinner" || barModel.sendGlyph === "dimSpinner"
                            opacity: barModel.sendGlyph === "dimSpinner" ? 0.5 : 1
                            color: "white"
                        }
                        SvgIcon {
                            anchors.centerIn: parent
                            width: 20; height: 20
                            visible: !(barModel.sendGlyph === "spinner" || barModel.sendGlyph === "dimSpinner")
                            source: barModel.sendGlyph === "send" ? "assets/icons/ui_send.svg"
                                  : barModel.sendGlyph === "stop" || barModel.sendGlyph === "stopAnswer" ? "assets/icons/ui_stop.svg"
                                  : "assets/icons/ui_mic.svg"
                            color: "white"
                        }
                    }
                }
            }

            // How much of what a message may hold the text takes, once it comes near the end.
            AppText {
                objectName: "lengthCount"
                width: parent.width
                visible: barModel.showsLengthCount && bar.maxLength <= 0
                horizontalAlignment: Text.AlignRight
                rightPadding: 8
                text: barModel.lengthCount
                textStyle: "labelSmall"
                color: AppTheme.txtTertiary
            }

            // A tighter limit's count (guidance), from the first character.
            TextAreaCounter {
                objectName: "composerCount"
                width: parent.width
                area: field
                visible: bar.maxLength > 0
            }

            AppText {
                width: parent.width
                visible: bar.showDisclaimer
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                text: bar.disclaimerText
                textStyle: "labelSmall"
                color: AppTheme.txtTertiary
            }
        }
    }
}

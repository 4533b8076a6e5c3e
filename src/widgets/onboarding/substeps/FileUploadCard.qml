import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "file-upload": one file from the owner's computer, uploaded before the step is answered.
SubstepCardFrame {
    id: card
    objectName: "fileUploadCard"
    required property var descriptor
    signal commit(var result)
    // A file offered back after a failed save and not yet sent again: the walker asks before
    // leaving throws it away.
    readonly property var unsent: cardModel.unsent
    FileUploadCardModel { id: cardModel; descriptor: card.descriptor; onCommitted: (result) => card.commit(result) }
    heading: cardModel.question
    rationale: cardModel.rationale
    configError: cardModel.configError

    OpenFileDialog {
        id: picker
        objectName: "fileUploadPicker"
        nameFilters: cardModel.nameFilters
        onAccepted: cardModel.finishPick(selectedFile)
        onRejected: cardModel.cancelPick()
    }
    function pick() {
        if (cardModel.beginPick())
            picker.open()
    }

    AbstractButton {
        id: dropTarget
        objectName: "file-upload-drop-target"
        width: parent.width
        height: Math.max(96, fileLines.implicitHeight + 32)
        enabled: !cardModel.picking && !cardModel.uploading
        activeFocusOnTab: true
        Accessible.name: cardModel.hasFile ? cardModel.fileName : "Tap to choose a file"
        Keys.onSpacePressed: clicked()
        onClicked: card.pick()
        background: Rectangle {
            radius: 12
            color: AppTheme.bgSecondary
            border.width: 1
            border.color: cardModel.hasFile ? AppTheme.accent : AppTheme.bdrLight
            FocusRing { control: dropTarget; ringRadius: 12 }
        }
        contentItem: Row {
            spacing: 12
            leftPadding: 16
            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 22; height: 22; source: "assets/icons/ui_document.svg"; color: AppTheme.txtSecondary }
            Column {
                id: fileLines
                anchors.verticalCenter: parent.verticalCenter
                width: dropTarget.width - 80
                AppText {
                    objectName: "fileUploadName"
                    width: parent.width
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    text: cardModel.picking ? "Opening file picker\u2026" : (cardModel.hasFile ? cardModel.fileName : "Tap to choose a file")
                    color: AppTheme.txtPrimary
                    weight: 600
                }
                AppText {
                    objectName: "fileUploadSize"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: cardModel.hasFile ? cardModel.sizeText : "Drag and drop also works in your OS file dialog."
                    textStyle: "bodySmall"
                    color: AppTheme.txtTertiary
                }
            }
        }
    }
    TextActionButton {
        objectName: "file-upload-clear"
        visible: cardModel.hasFile
        text: "Change"
        onClicked: {
            keys.handOn(dropTarget.objectName)
            cardModel.clearPick()
        }
    }
    // "Change" hides itself: the keys go on to the box, where the owner picks again.
    KeysHandOn { id: keys; scope: card }
    Connections {
        target: cardModel
        enabled: keys.waiting
        function onChanged() { keys.recheck() }
    }
    AppText {
        visible: cardModel.acceptedFormats.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Accepted formats: " + cardModel.acceptedFormatsText
        textStyle: "bodySmall"
        color: AppTheme.txtTertiary
    }
    AppText {
        objectName: "fileUploadError"
        visible: cardModel.errorText.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cardModel.errorText
        textStyle: "bodySmall"
        color: AppTheme.errorText
    }
    actions: PrimaryButton {
        objectName: "fileUploadContinue"
        text: cardModel.uploading ? "Uploading\u2026" : "Continue"
        enabled: cardModel.hasFile && !cardModel.uploading && !cardModel.handedBack
        onClicked: cardModel.submit()
    }
}

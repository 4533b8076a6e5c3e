import QtQuick
import App.Core
import App.Theme

// A yes-or-no question: answered(true) for the confirm button, false for cancel, null otherwise.
// A `destructive` one (its answer removes, deletes, stops, withdraws or disconnects something)
// has its confirm button in the error colour. A `titleIcon` (a notice that the user is in the wrong
// place) stands before the title in the warning colour, 8 px from it.
ElegantDialogFrame {
    id: dialog
    property string title
    property string body
    property string confirmLabel: "OK"
    property string cancelLabel: "Cancel"
    property bool destructive: DialogService.isDestructiveLabel(confirmLabel)
    property Component bodyComponent
    property string titleIcon
    // Return presses the button that has the focus as it opens (see the button row).
    defaultButton: destructive ? cancelButton : confirmButton
    // Enter in a one-line field of its body answers it as the confirm button does, and only while
    // that button can be pressed; a multi-line field keeps Enter for its line breaks.
    submitReady: confirmButton.visible && confirmButton.enabled
    onSubmitRequested: confirmButton.clicked()

    Item {
        width: parent.width
        height: title.height
        SvgIcon {
            id: titleMark
            objectName: "dialogTitleIcon"
            visible: dialog.titleIcon.length > 0
            width: 24
            height: 24
            // Centred on the title's first line.
            y: Math.round((title.lineHeight - height) / 2)
            source: dialog.titleIcon
            color: AppTheme.warningClr
        }
        AppText {
            id: title
            objectName: "dialogTitle"
            x: titleMark.visible ? titleMark.width + 8 : 0
            width: parent.width - x
            text: dialog.title
            textStyle: "headlineSmall"
            weight: 600
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 4
        }
    }
    Item { width: 1; height: 12; visible: bodyLoader.active || bodyText.visible }
    Loader { id: bodyLoader; width: parent.width; active: dialog.bodyComponent !== null; sourceComponent: dialog.bodyComponent }
    // A dialog its page keeps is opened again and again: each opening makes its body afresh, so a
    // field in it starts from what its page gives it now (a note the page cleared before opening),
    // not from the keys the last opening left in it.
    onAboutToShow: {
        if (!dialog.bodyComponent)
            return
        bodyLoader.sourceComponent = null
        bodyLoader.sourceComponent = Qt.binding(() => dialog.bodyComponent)
        dialog._takeEnter(bodyLoader)
    }
    AppText {
        id: bodyText
        objectName: "dialogBody"
        visible: !bodyLoader.active && dialog.body.length > 0
        width: parent.width
        text: dialog.body
        textStyle: "bodyMedium"
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        maximumLineCount: 12
    }
    Item { width: 1; height: 16 }
    DialogButtonRow {
        width: parent.width
        // Enter presses the button that has the focus: the confirm button, unless its answer
        // destroys something, when a stray Enter keeps things as they are.
        TextActionButton {
            id: cancelButton
            objectName: "cancelButton"
            focus: dialog.destructive
            text: dialog.cancelLabel
            textStyle: "labelMedium"; textWeight: 600; textColor: AppTheme.txtSecondary
            radius: 4
            anchors.verticalCenter: parent.verticalCenter
            onClicked: dialog.closeWith(false)
        }
        PrimaryButton {
            id: confirmButton
            objectName: "confirmButton"
            text: dialog.confirmLabel
            buttonHeight: 44
            destructive: dialog.destructive
            focus: !dialog.destructive
            onClicked: dialog.closeWith(true)
        }
    }
}

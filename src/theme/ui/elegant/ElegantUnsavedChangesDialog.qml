import QtQuick
import App.Core
import App.Theme

// "Unsaved Changes": answered("discard" | "cancel" | "save"), or null when closed otherwise.
// It does not count as a modal surface, so the floating composer stays visible behind it.
ElegantDialogFrame {
    id: dialog
    property string message
    countsAsModal: false
    defaultButton: saveButton
    AppText {
        objectName: "dialogTitle"
        width: parent.width
        text: "Unsaved Changes"
        textStyle: "headlineSmall"
        weight: 600
        color: AppTheme.txtPrimary
    }
    Item { width: 1; height: 8 }
    AppText {
        objectName: "dialogBody"
        width: parent.width
        text: dialog.message
        textStyle: "bodyMedium"
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        maximumLineCount: 12
    }
    Item { width: 1; height: 16 }
    DialogButtonRow {
        width: parent.width
        spacing: 8
        TextActionButton {
            objectName: "discardButton"; text: "Discard"; textStyle: "labelMedium"; textWeight: 600; textColor: AppTheme.txtSecondary
            anchors.verticalCenter: parent.verticalCenter
            onClicked: dialog.closeWith("discard")
        }
        TextActionButton {
            objectName: "cancelButton"; text: "Cancel"; textStyle: "labelMedium"; textWeight: 600; textColor: AppTheme.txtSecondary
            anchors.verticalCenter: parent.verticalCenter
            onClicked: dialog.closeWith("cancel")
        }
        PrimaryButton { id: saveButton; objectName: "saveButton"; text: "Save"; onClicked: dialog.closeWith("save") }
    }
}

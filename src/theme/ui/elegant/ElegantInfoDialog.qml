import QtQuick
import App.Core
import App.Theme

// An information dialog with one button.
ElegantDialogFrame {
    id: dialog
    property string title
    property string message
    property string dismissLabel: "OK"
    defaultButton: dismissButton
    AppText {
        objectName: "dialogTitle"
        width: parent.width
        text: dialog.title
        textStyle: "headlineSmall"
        weight: 600
        color: AppTheme.txtPrimary
        wrapMode: Text.Wrap
        maximumLineCount: 4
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
        PrimaryButton { id: dismissButton; objectName: "dismissButton"; text: dialog.dismissLabel; onClicked: dialog.closeWith(true) }
    }
}

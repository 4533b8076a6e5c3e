import QtQuick
import App.Core
import App.Theme
import App.Views.Watching

// "Add a branch" (a site, a farm, a place): the name only; Enter or "Add" adds it with the
// category upper-cased. A failed add keeps the dialog open.
ElegantDialogFrame {
    id: dialog
    objectName: "namedAddDialog"
    property alias category: form.category
    maxWidth: 420
    onSubmitRequested: form.addNamed(nameField.text)
    submitReady: !form.busy && nameField.text.trim().length > 0
    // While the add is out neither Escape nor a tap beside it closes it: closed, a refusal would be
    // told nowhere, with the name typed gone.
    barrierDismissible: !form.busy

    OperatesAddDialogModel {
        id: form
        onAdded: dialog.closeWith(true)
    }

    AppText { objectName: "namedAddTitle"; width: parent.width; text: "Add a " + form.noun; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
    Item { width: 1; height: 12 }
    ElegantTextField {
        id: nameField
        objectName: "namedAddField"
        width: Math.min(360, parent.width)
        hint: "Name of the " + form.noun
    }
    Item { width: 1; height: 12 }
    DialogButtonRow {
        width: parent.width
        spacing: 8
        TextActionButton { objectName: "namedAddCancel"; text: "Cancel"; enabled: !form.busy; anchors.verticalCenter: parent.verticalCenter; onClicked: dialog.closeWith(false) }
        CleanButton { objectName: "namedAddSubmit"; text: form.busy ? "Adding\u2026" : "Add"; enabled: !form.busy; onClicked: form.addNamed(nameField.text) }
    }
}

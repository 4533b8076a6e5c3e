import QtQuick
import QtQuick.Dialogs
import App.Theme

// The platform's picker for one key file of the given types. A wizard page holds it as its
// `keyPicker`; a test gives the page an object with the same pick() and signals instead.
Item {
    id: picker
    signal picked(url file)
    signal cancelled()
    function pick(title, nameFilters) {
        dialog.title = title
        dialog.nameFilters = nameFilters
        dialog.open()
    }
    OpenFileDialog {
        id: dialog
        fileMode: FileDialog.OpenFile
        onAccepted: picker.picked(selectedFile)
        onRejected: picker.cancelled()
    }
}

import QtQuick
import QtQuick.Dialogs

// Where to save a file: the platform's save dialog (Qt's own where the platform has none), opened
// on `folder` (a file URL) with `fileName` filled in. answered(url of the chosen file), or null when cancelled.
Item {
    id: host
    property string title
    property string fileName
    property string extension
    property string folder
    signal answered(var result)

    function open() { dialog.open() }

    FileDialog {
        id: dialog
        objectName: "saveLocationFileDialog"
        title: host.title
        fileMode: FileDialog.SaveFile
        currentFolder: host.folder
        selectedFile: host.folder.length > 0 ? host.folder + "/" + host.fileName : host.fileName
        defaultSuffix: host.extension
        nameFilters: host.extension.length > 0 ? ["*." + host.extension] : []
        onAccepted: host.answered(dialog.selectedFile)
        onRejected: host.answered(null)
    }
}

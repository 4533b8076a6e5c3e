import QtQuick
import QtQuick.Dialogs
import App.Theme

// Where to save a file: the platform's save dialog (Qt's own where the platform has none), opened
// on `folder` (a file URL; the user's documents or home folder without one) with `fileName` filled
// in, its button reading "Save". answered(url of the chosen file), or null when cancelled.
Item {
    id: host
    property string title
    property string fileName
    property string extension
    property string folder
    readonly property string shownFolder: folder.length > 0 ? folder : String(FileFolders.startFolder)
    signal answered(var result)

    function open() { dialog.open() }

    FileDialog {
        id: dialog
        objectName: "saveLocationFileDialog"
        title: host.title
        fileMode: FileDialog.SaveFile
        acceptLabel: "Save"
        currentFolder: host.shownFolder
        selectedFile: host.shownFolder + "/" + host.fileName
        defaultSuffix: host.extension
        nameFilters: host.extension.length > 0 ? ["*." + host.extension] : []
        onAccepted: host.answered(dialog.selectedFile)
        onRejected: host.answered(null)
    }
}

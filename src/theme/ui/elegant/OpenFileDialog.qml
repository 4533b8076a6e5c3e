import QtQuick
import QtQuick.Dialogs
import App.Theme

// The platform's dialog for choosing files to open (Qt's own where the platform has none),
// opening in the user's documents folder (their home folder when there is none) instead of the
// folder the app happened to be started from.
FileDialog {
    currentFolder: FileFolders.startFolder
}

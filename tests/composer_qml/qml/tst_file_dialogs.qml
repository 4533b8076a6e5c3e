import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Chat

// The file dialogs as a user meets them: "Upload a new file" and the narrow bar's pickers open in
// the user's documents folder (the home folder when there is none), not in the folder the app
// was started from; the panel's save dialog accepts with "Save" and, given no folder, opens there
// too.
Item {
    id: root
    width: 900
    height: 700

    Component { id: desktopBar; DesktopInputBar { width: 720; y: 560; hintText: "What can I do for you today?" } }
    Component { id: homeBar; HomeStyleInputBar { width: 420; y: 500; hintText: "What can I do for you today?" } }
    Component { id: saveDialog; SaveLocationDialog { title: "Save document"; fileName: "launch_plan.md"; extension: "md" } }

    // The texts of the buttons shown in the window (the dialog's own among them).
    function buttonTexts() {
        const out = []
        const walk = (item) => {
            if (!item || !item.visible)
                return
            if (item.checkable !== undefined && item.text !== undefined && String(item.text).length > 0)
                out.push(String(item.text))
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(root.Window.window.contentItem)
        return out
    }
    // The non-visual dialog object an item holds, by its object name.
    function dialogOf(item, objectName) {
        for (let i = 0; i < item.data.length; ++i)
            if (item.data[i].objectName === objectName)
                return item.data[i]
        return null
    }

    UserTestCase {
        name: "FileDialogs"
        when: windowShown

        function cleanup() { homeFolders.setDocumentsFolder(true) }

        function test_uploadOpensInTheUsersFolder_data() {
            return [{ tag: "documents", documents: true, folder: "Documents" },
                    { tag: "no documents folder", documents: false, folder: "" }]
        }
        function test_uploadOpensInTheUsersFolder(data) {
            homeFolders.setDocumentsFolder(data.documents)
            const bar = createTemporaryObject(desktopBar, root)
            mouseClick(reached(() => Tree.findAnyNamed(bar, "attachButton")))
            const dialog = dialogOf(bar, "uploadFileDialog")
            verify(dialog)
            tryVerify(() => dialog.visible, 20000, "the file dialog did not open")
            compare(String(dialog.currentFolder), homeFolders.folderUrl(data.folder))
            verify(String(dialog.currentFolder) !== homeFolders.workingFolderUrl())
            dialog.reject()
            tryVerify(() => !dialog.visible)
        }

        // The narrow bar's three pickers (photos, camera, documents) open there too.
        function test_narrowBarPickersOpenInTheUsersFolder() {
            const bar = createTemporaryObject(homeBar, root)
            let dialogs = 0
            for (let i = 0; i < bar.data.length; ++i) {
                const d = bar.data[i]
                if (d.fileMode === undefined || d.currentFolder === undefined)
                    continue
                ++dialogs
                compare(String(d.currentFolder), homeFolders.folderUrl("Documents"), d.title)
            }
            compare(dialogs, 3)
        }

        function test_saveDialogReadsSave_data() {
            return [{ tag: "documents", documents: true, folder: "Documents" },
                    { tag: "no documents folder", documents: false, folder: "" }]
        }
        function test_saveDialogReadsSave(data) {
            homeFolders.setDocumentsFolder(data.documents)
            const host = createTemporaryObject(saveDialog, root)
            host.open()
            const dialog = dialogOf(host, "saveLocationFileDialog")
            tryVerify(() => dialog.visible, 20000)
            tryVerify(() => buttonTexts().indexOf("Save") >= 0, 20000, "buttons: " + buttonTexts().join(", "))
            verify(buttonTexts().indexOf("Open") < 0, "buttons: " + buttonTexts().join(", "))
            compare(String(dialog.currentFolder), homeFolders.folderUrl(data.folder))
            compare(String(dialog.selectedFile), homeFolders.folderUrl(data.folder) + "/launch_plan.md")
            dialog.reject()
            tryVerify(() => !dialog.visible)
        }
    }
}

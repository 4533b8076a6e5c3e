import QtQuick
import App.Theme

// One open dialog of DialogHost: the dialog its request asks for, opened at once, and the request
// finished with the answer. A file of its own, loaded by the host only when a request comes, so a
// start that opens no dialog never loads the dialog types.
Item {
    id: slot
    // Given by the host as the slot is made (null only when made on its own, which shows nothing).
    property var request: null

    Loader {
        id: loader
        sourceComponent: !slot.request ? null
                       : slot.request.kind === "confirm" ? confirmComponent
                       : slot.request.kind === "info" ? infoComponent
                       : slot.request.kind === "unsaved" ? unsavedComponent
                       : slot.request.kind === "saveFile" ? saveFileComponent : loadingComponent
        onLoaded: {
            if (slot.request.kind === "saveFile")
                (item as SaveLocationDialog).open()
            else
                (item as ElegantDialogFrame).open()
        }
    }
    Connections {
        target: loader.item
        function onAnswered(result) {
            slot.request.finish(slot.request.kind === "info" ? true : result)
        }
    }
    Component {
        id: confirmComponent
        ElegantConfirmDialog {
            title: slot.request.title
            body: slot.request.body
            confirmLabel: slot.request.confirmLabel
            cancelLabel: slot.request.cancelLabel
            destructive: slot.request.destructive
            titleIcon: slot.request.titleIcon ?? ""
            // The service's flag keeps only the tap beside it from closing it.
            barrierDismissible: slot.request.barrierDismissible
            escapeCloses: true
        }
    }
    Component {
        id: infoComponent
        ElegantInfoDialog { title: slot.request.title; message: slot.request.body; dismissLabel: slot.request.confirmLabel }
    }
    Component {
        id: unsavedComponent
        ElegantUnsavedChangesDialog { message: slot.request.body }
    }
    Component {
        id: saveFileComponent
        SaveLocationDialog {
            title: slot.request.title
            fileName: slot.request.details.fileName ?? ""
            extension: slot.request.details.extension ?? ""
            folder: slot.request.details.folder ?? ""
        }
    }
    Component {
        id: loadingComponent
        ElegantLoadingDialog {
            message: slot.request.message
            barrierDismissible: slot.request.barrierDismissible
            closeRequested: slot.request.closeRequested
        }
    }
}

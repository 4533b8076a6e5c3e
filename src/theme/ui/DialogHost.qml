import QtQuick
import App.Core
import App.Theme

// Shows the dialogs that services and view models open through DialogService, and finishes each
// request when its dialog has closed. A page change closes every open dialog without a choice.
Item {
    id: host
    Component.onCompleted: DialogService.attachHost()
    Component.onDestruction: DialogService.detachHost()

    Connections {
        target: AppScope.router
        ignoreUnknownSignals: true
        function onLocationChanged() { DialogService.closeAll() }
    }

    Repeater {
        model: DialogService
        delegate: Item {
            id: slot
            required property var request
            Loader {
                id: loader
                sourceComponent: slot.request.kind === "confirm" ? confirmComponent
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
                    barrierDismissible: slot.request.barrierDismissible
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
    }
}

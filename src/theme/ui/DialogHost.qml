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

    // Each request's dialog comes from DialogSlot.qml, loaded by its address: naming its type here
    // would load it and every dialog type it names when the host loads, at every start.
    Repeater {
        model: DialogService
        delegate: Loader {
            required property var request
            Component.onCompleted: setSource(Qt.resolvedUrl("DialogSlot.qml"), { request: request })
        }
    }
}

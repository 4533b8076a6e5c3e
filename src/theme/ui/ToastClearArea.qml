import QtQuick
import App.Core
import App.Theme

// Marks the item it fills (a wizard's bottom bar, a form's save bar) as a place the toasts stand
// clear of while it shows. Its place in the window is asked again after any move of the item, its
// parent or the window, once the layout has settled. With `beside`, the toasts stand left of it
// rather than above it: a tall place (an open drawer's list) they could not rise above.
Item {
    id: area
    anchors.fill: parent
    property bool beside: false
    // Asked again by a view that moves the item some other way (a drawer that slid in).
    function measureAgain() { afterLayout.restart() }

    function _report() {
        const shown = visible && Window.window && width > 0 && height > 0
        ToastClearance.keepClear(area, shown ? area.mapToItem(null, 0, 0, width, height) : Qt.rect(0, 0, 0, 0), beside)
    }
    Timer { id: afterLayout; interval: 0; onTriggered: area._report() }
    onWidthChanged: afterLayout.restart()
    onHeightChanged: afterLayout.restart()
    onVisibleChanged: afterLayout.restart()
    onBesideChanged: afterLayout.restart()
    Component.onCompleted: afterLayout.restart()
    Component.onDestruction: ToastClearance.keepClear(area, Qt.rect(0, 0, 0, 0))
    // Measured again as a toast comes, so the column is placed by where the item lies now, whatever
    // moved it (a page sliding in) since.
    Connections {
        target: ToastQueue
        function onRowsInserted() { afterLayout.restart() }
    }
    Connections {
        target: area.parent
        function onXChanged() { afterLayout.restart() }
        function onYChanged() { afterLayout.restart() }
    }
    Connections {
        target: area.Window.window
        function onWidthChanged() { afterLayout.restart() }
        function onHeightChanged() { afterLayout.restart() }
    }
}

import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views

// Shows its content, or, while the running version is no longer supported, a full-window blocker
// in its place. The blocker carries the whole update: its button downloads, and the download's
// progress and "Restart to update" appear inside it.
Item {
    id: gate
    default property alias content: holder.data
    Item { id: holder; anchors.fill: parent; visible: !UpdateSurfaces.forceRequired }
    // Made only while an update is forced, and named by its address: a start that is not blocked
    // (nearly every one) neither makes its texts, icons and buttons nor loads their types.
    Loader {
        anchors.fill: parent
        active: UpdateSurfaces.forceRequired
        source: "ForceUpdateBlocker.qml"
    }
}

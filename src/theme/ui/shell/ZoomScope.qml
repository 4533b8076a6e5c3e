import QtQuick
import QtQuick.Window
import App.Core
import App.Theme

// Scales the main pane's content by the zoom factor while keeping the pane exactly filled: the
// content is laid out in (W / z) × (H / z) and painted scaled by z about the top-left corner.
Item {
    id: scope
    default property alias content: inner.data
    property real zoom: AppScope.zoom ? AppScope.zoom.zoom : 1.0
    clip: true
    Item {
        id: inner
        width: scope.width / scope.zoom
        height: scope.height / scope.zoom
        scale: scope.zoom
        transformOrigin: Item.TopLeft
        // The width the pages inside lay out for: the zoomed pane's, except at exactly 1.0,
        // where they keep seeing the window's.
        readonly property real zoomMediaWidth: scope.zoom === 1.0 ? (scope.Window.window ? scope.Window.window.width : scope.width) : width
    }
}

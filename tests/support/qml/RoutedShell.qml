import QtQuick
import App.Core
import App.Theme
import App.Views

// The shell's navigator without its chrome: the router's shell pages in the app's own
// RouteStackView (which places the keys across a navigation as the app does), with the dialog
// host over them. A suite starts the router at a path, then makes one.
Item {
    property alias stack: shellStack
    PageRegistry { id: shellRegistry }
    DialogHost { anchors.fill: parent; z: 1 }
    RouteStackView {
        id: shellStack
        anchors.fill: parent
        registry: shellRegistry
        pages: AppScope.router ? AppScope.router.shellPages : []
    }
}

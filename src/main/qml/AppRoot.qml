import QtQuick
import QtQuick.Window
import App.Core
import App.Views
import App.Theme

// The root window: the root navigator of the router, each routed page inside the window-caption
// overlay and the force-update gate.
Window {
    id: root
    width: 1280
    height: 800
    minimumWidth: 480
    minimumHeight: 560
    visible: false
    // The window draws its own caption buttons and resize edges.
    flags: Qt.Window | Qt.FramelessWindowHint
    title: ShellTheme.appName
    color: ShellTheme.bg

    onWidthChanged: if (AppScope.router) AppScope.router.windowWidth = width
    Connections {
        target: AppScope
        function onRouterChanged() { if (AppScope.router) AppScope.router.windowWidth = root.width }
    }
    Component.onCompleted: if (AppScope.router) AppScope.router.windowWidth = width

    PageRegistry { id: registry }

    WindowsCaptionOverlay {
        anchors.fill: parent
        ForceUpdateGate {
            anchors.fill: parent
            RouteStackView {
                objectName: "rootNavigator"
                anchors.fill: parent
                registry: registry
                pages: AppScope.router ? AppScope.router.rootPages : []
            }
        }
    }

    DialogHost {}
    ToastHost {}
}

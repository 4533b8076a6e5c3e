import QtQuick
import QtQuick.Window
import App.Core
import App.Views
import App.Theme
import App.Views.Profile

// The root view, created inside the app's one window: the root navigator of the router, each
// routed page inside the window-caption overlay and the force-update gate.
Item {
    id: root
    anchors.fill: parent

    // The window takes the theme's background and the brand's name once the root view is in it.
    Binding { target: root.Window.window; property: "color"; value: AppTheme.bg; when: !!root.Window.window }
    Binding { target: root.Window.window; property: "title"; value: ShellTheme.appName; when: !!root.Window.window }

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
                coversWindow: true
                anchors.fill: parent
                registry: registry
                pages: AppScope.router ? AppScope.router.rootPages : []
            }
        }
    }

    // The mouse's back button goes back as the back controls do (a page's back guard included);
    // it takes no other button, so every other press reaches the pages below.
    MouseArea {
        objectName: "mouseBackButton"
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: if (AppScope.router) AppScope.router.back()
    }

    // A post's insights, opened from any post list.
    PostInsightsHost {}
    DialogHost {}
    ToastHost {}
}

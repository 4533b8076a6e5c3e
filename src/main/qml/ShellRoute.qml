import QtQuick
import App.Core
import App.Views
import App.Theme

// The shell route: the frame around every page inside the shell and its own navigator. At desktop
// widths the onboarding and switching paths are shown bare, without the shell's top bar. The
// floating composer lies over the bottom of the page; where it is shown the page keeps the
// shell's fixed room for it clear.
Rectangle {
    id: shell
    property var route: ({})
    property var registry: null
    color: ShellTheme.bg
    readonly property string path: AppScope.router ? AppScope.router.path : ""
    readonly property bool bare: path.startsWith("/onboarding") || path === "/switching"

    DesktopMainPaneTopBar { id: topBar; visible: !shell.bare; width: parent.width; height: shell.bare ? 0 : 52 }
    ZoomScope {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: !shell.bare && composerHost.controller.shown ? 144 : 0
        width: parent.width
        RouteStackView {
            objectName: "shellNavigator"
            anchors.fill: parent
            registry: shell.registry
            pages: AppScope.router ? AppScope.router.shellPages : []
        }
    }
    FloatingComposerHost {
        id: composerHost
        objectName: "floatingComposerHost"
        visible: !shell.bare
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}

import QtQuick
import App.Core
import App.Views
import App.Theme

// The shell route: the desktop shell around the shell's own navigator, with the floating
// composer host.
DesktopShellV2 {
    id: shell
    property var route: ({})
    property var registry: null
    page: Component {
        RouteStackView {
            objectName: "shellNavigator"
            registry: shell.registry
            pages: AppScope.router ? AppScope.router.shellPages : []
        }
    }
    composerHost: Component { FloatingComposerHostSlot {} }
}

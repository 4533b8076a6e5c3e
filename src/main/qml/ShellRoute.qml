import QtQuick
import App.Core
import App.Views.Shell
import App.Theme

// The shell route: the desktop shell around the shell's own navigator, with the floating
// composer over the bottom of the page. Where the composer's route policy keeps it off a path,
// the page gets the shell's fixed room for it back.
DesktopShellV2 {
    id: shell
    property var route: ({})
    property var registry: null
    composerNeverShown: !FloatingComposerPolicy.shownOn(path)
    page: Component {
        RouteStackView {
            objectName: "shellNavigator"
            registry: shell.registry
            pages: AppScope.router ? AppScope.router.shellPages : []
            // The shell around the page's skeleton is the window's first frame; the page follows.
            incubatesFirstPage: true
            firstPageSkeleton: Component { PageSkeleton {} }
            onFirstPageReady: console.info("[SHELL] First page complete")
        }
    }
    // By its address: the composer's files load after the shell's first frame.
    composerSource: registry ? registry.base + "Chat/widgets/chat/FloatingComposerHost.qml" : ""
}

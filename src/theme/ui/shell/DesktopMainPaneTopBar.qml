import QtQuick
import App.Core
import App.Theme

// The shell's top bar: a PageTopBar filled from the chrome the current page registered, plus the
// shell's own actions (middle-column toggle, design sandbox outside production, help).
Item {
    id: root
    implicitHeight: 52
    height: 52

    property var chrome: ({})
    function rebuild() { chrome = PageChromeRegistry.current }

    Connections {
        target: PageChromeRegistry
        // After the current frame, so a page registering while it is built never rebuilds mid-build.
        function onCurrentChanged() { Qt.callLater(root.rebuild) } // qmllint disable type
    }
    Component.onCompleted: {
        rebuild()
        Qt.callLater(function() { ShellChromeState.shellTopBarMounted = true }) // qmllint disable type
    }
    Component.onDestruction: ShellChromeState.shellTopBarMounted = false

    Component {
        id: middleToggle
        TopBarIconButton {
            objectName: "middleColumnToggle"
            glyph: ShellChromeState.middleColumnCollapsed ? "\u25B7" : "\u25C1"
            tip: ShellChromeState.middleColumnCollapsed ? "Show conversation list" : "Hide conversation list"
            onClicked: ShellChromeState.toggleMiddleColumn()
        }
    }
    Component {
        id: sandbox
        TopBarIconButton {
            glyph: "\u2692"
            tip: "Design sandbox \u2014 Onboarding lab"
            onClicked: AppScope.router.go("/_dev/onboarding-lab")
        }
    }
    Component {
        id: help
        TopBarIconButton {
            objectName: "shellHelp"
            glyph: "?"
            tip: "Help"
            onClicked: AppScope.router.go("/profile/help")
        }
    }

    PageTopBar {
        anchors.fill: parent
        title: root.chrome.title
        showBack: root.chrome.showBack !== undefined && root.chrome.showBack !== null
                  ? root.chrome.showBack
                  : ((AppScope.router && AppScope.router.canPop) || !!root.chrome.backAction)
        backAction: root.chrome.backAction ? root.chrome.backAction : null
        fallbackRoute: "/dashboard"
        actions: {
            let list = (root.chrome.actions || []).slice()
            if (!root.chrome.hideMiddleToggles)
                list.push(middleToggle)
            if (!ShellTheme.production)
                list.push(sandbox)
            list.push(help)
            return list
        }
    }
}

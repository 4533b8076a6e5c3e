import QtQuick
import App.Core
import App.Theme

// The shell's top bar: a PageTopBar filled from the chrome the current page registered, plus the
// shell's own items: the team pill in the centre (given by the shell), the conversation-files
// slot, the middle-column and document-panel toggles, the design sandbox outside production, and
// help on the topic of the current page.
Item {
    id: root
    objectName: "shellTopBar"
    implicitHeight: 52
    height: 52
    // The centre item (the team pill); the shell passes it in.
    property Component center: null
    // The conversation-files icon for a conversation id; the conversation views fill it.
    property Component conversationFiles: null
    readonly property var panel: AppScope.artifactPanel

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
        id: filesSlot
        Loader {
            objectName: "conversationFilesSlot"
            active: root.conversationFiles !== null
            sourceComponent: root.conversationFiles
            property string conversationId: root.panel ? root.panel.activeConversationId : ""
        }
    }
    Component {
        id: middleToggle
        ShellIconButton {
            objectName: "middleColumnToggle"
            svgAsset: ShellChromeState.middleColumnCollapsed ? "assets/icons/sidebar_show.svg" : "assets/icons/sidebar_hide.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: ShellChromeState.middleColumnCollapsed ? "Show conversation list" : "Hide conversation list"
            onClicked: ShellChromeState.toggleMiddleColumn()
        }
    }
    Component {
        id: documentToggle
        ShellIconButton {
            objectName: "documentToggle"
            svgAsset: root.panel && root.panel.isVisible ? "assets/icons/panel_hide.svg" : "assets/icons/panel_show.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: root.panel && root.panel.isVisible ? "Hide document panel" : "Show document panel"
            onClicked: root.panel.toggleVisibility()
        }
    }
    Component {
        id: sandbox
        ShellIconButton {
            svgAsset: "assets/icons/sandbox.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: "Design sandbox \u2014 Onboarding lab"
            onClicked: AppScope.router.go("/_dev/onboarding-lab")
        }
    }
    Component {
        id: help
        ShellIconButton {
            objectName: "shellHelp"
            svgAsset: "assets/icons/help.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: "Help"
            onClicked: AppScope.router.go(ShellViewState.helpRoute(AppScope.router.path))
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
        center: root.center
        actions: {
            let list = (root.chrome.actions || []).slice()
            if (root.panel && root.panel.activeConversationId !== "" && root.conversationFiles)
                list.push(filesSlot)
            if (!root.chrome.hideMiddleToggles) {
                list.push(middleToggle)
                if (root.panel && root.panel.hasOpenArtifact)
                    list.push(documentToggle)
            }
            if (!ShellViewState.production)
                list.push(sandbox)
            list.push(help)
            return list
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Common

// The frame around every page inside the shell route. At 840 pixels and wider: the top bar over
// the rail, the middle column of the current path's mode, the main pane with the page and the
// floating composer, the document panel slot and the docked console, enclosed by the panel's
// session guard. Narrower, the page alone with the composer over its bottom edge. "/switching"
// and the onboarding paths show the page alone at every width.
Item {
    id: shell
    objectName: "desktopShell"
    // The routed page (the shell's navigator) and the floating composer host, given as a
    // component or by its address (then its files load only when it is first made; the shell
    // holds the component it makes, so the collector leaves it alone).
    property Component page: null
    property Component composerHost: null
    property string composerSource: ""
    readonly property Component _composer: composerHost ? composerHost
        : (_framed && composerSource !== "" ? Qt.createComponent(composerSource, Component.Asynchronous, shell) : null)
    property string path: AppScope.router ? AppScope.router.path : ""
    property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool expanded: windowWidth >= 840
    readonly property bool bare: ShellViewState.isBare(path)
    readonly property string mode: ShellViewState.modeFor(path)
    readonly property string middle: ShellViewState.middleColumnFor(path)
    readonly property bool desktop: expanded && !bare
    readonly property var panel: AppScope.artifactPanel
    // Whether the composer's route policy keeps it off this path (then the pane has no inset for
    // it); the composer's route table sets it.
    property bool composerNeverShown: false
    // The loaded composer says it is hidden here (a member without the assistant's right, no
    // thread to write to): the pane takes its room back too. Until it loads, the route policy
    // alone decides, so the page does not move when the composer comes.
    property bool _composerHidden: false

    // The floating composer and an update's toast come over the page with it, after the frame
    // that shows the shell around the page's skeleton: their files and their text are no part of
    // that first frame.
    readonly property bool _framed: ShellChromeState.firstFrameShown

    // A conversation page shows no list of its own while this shell shows it in its column.
    Binding {
        target: ShellChromeState
        property: "conversationListInShell"
        value: shell.desktop && shell.middle === "sidebar"
    }
    // The room kept under the page for the composer, in either layout.
    Binding {
        target: ShellChromeState
        property: "pageBottomInset"
        value: shell.desktop ? centered.inset : narrowHost.anchors.bottomMargin
    }
    Component.onDestruction: {
        ShellChromeState.conversationListInShell = false
        ShellChromeState.pageBottomInset = 0
    }

    // The keys stay where they were when the window crosses the desktop breakpoint: the page
    // moves into the other layout's box and the composer is made anew there, and either move
    // drops the keyboard. The control that last held it in the shell takes it back once the
    // other layout is up, or, when that was the composer's field, the new composer's field.
    property Item _keysHolder: null
    property bool _keysInComposer: false
    function _inShell(item) {
        for (let p = item; p; p = p.parent)
            if (p === shell)
                return p !== item
        return false
    }
    function _inComposer(item) {
        for (let p = item; p && p !== shell; p = p.parent)
            if (p.objectName === "floatingComposer")
                return true
        return false
    }
    Connections {
        target: shell.Window.window
        // Only a control or a text input counts: where the keys fall when a layout goes (the
        // scope around what went) is no place the user put them.
        function onActiveFocusItemChanged() {
            const item = shell.Window.window ? shell.Window.window.activeFocusItem : null
            if (!item || !shell._inShell(item) || !(item.activeFocusOnTab || item instanceof TextInput || item instanceof TextEdit))
                return
            shell._keysHolder = item
            shell._keysInComposer = shell._inComposer(item)
            if (!shell._inPanel(item))
                shell._keysOutsidePanel = item
            else
                shell._panelKeysByKeyboard = item.visualFocus === true || item instanceof TextInput || item instanceof TextEdit
        }
    }

    // The document panel closed with the keys in it (Escape, or its Close by the keys) gives them
    // back to where they were before it had them, else to the composer: they would stay on a
    // control of the closed panel, and the next Tab start from the window's top.
    property Item _keysOutsidePanel: null
    // Whether the keys in the panel were the keyboard's: only then does the control given them
    // back show its ring.
    property bool _panelKeysByKeyboard: false
    property bool _panelWasShown: false
    function _inPanel(item) {
        for (let p = item; p && p !== shell; p = p.parent)
            if (p.objectName === "artifactPanelLoader")
                return true
        return false
    }
    Connections {
        target: shell.panel
        function onChanged() {
            const shown = shell.panel.isShown
            if (shell._panelWasShown && !shown)
                Qt.callLater(shell._keysBackFromPanel) // qmllint disable type
            shell._panelWasShown = shown
        }
    }
    function _keysBackFromPanel() {
        const win = Window.window
        const now = win ? win.activeFocusItem : null
        // Only keys the panel held: keys the user has put on a control elsewhere (a page, a
        // dialog over the window) stay there.
        if (!_keysHolder || !_inPanel(_keysHolder))
            return
        if (now && !_inPanel(now) && (now.activeFocusOnTab || now instanceof TextInput || now instanceof TextEdit))
            return
        const back = _keysOutsidePanel
        if (back && back.visible && back.enabled && _inShell(back))
            back.forceActiveFocus(_panelKeysByKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
        else if (AppScope.composer)
            AppScope.composer.requestFocus()
    }
    onDesktopChanged: Qt.callLater(_giveKeysBack) // qmllint disable type
    function _giveKeysBack() {
        const holder = _keysHolder
        const win = Window.window
        if (!win || (win.activeFocusItem && _inShell(win.activeFocusItem) && win.activeFocusItem === holder))
            return
        if (holder && holder.visible && holder.enabled && _inShell(holder))
            holder.forceActiveFocus()
        else if (_keysInComposer && AppScope.composer)
            AppScope.composer.requestFocus()
    }

    // Escape that nothing on the page took stops the answer being written in the conversation the
    // floating composer serves. After a send the composer's field gives up its focus, so the key
    // comes from wherever the focus is then (the composer, the transcript, a card), at any width.
    // With no answer to stop, it closes the shown document panel as its Close does (asking first
    // about unsaved edits), from the page that opened it or from inside the panel, as the theme's
    // sheets close on Escape.
    Keys.onEscapePressed: (event) => {
        if (AppScope.composer !== null && AppScope.composer.stopAnswer())
            event.accepted = true
        else if (shell.desktop && shell.panel && shell.panel.isShown) {
            shell.panel.requestClose()
            event.accepted = true
        } else
            event.accepted = false
    }

    // The team switcher, made the first time it is opened.
    Loader {
        id: teamSwitcherLoader
        active: false
        source: "TeamSwitcherPopup.qml"
        onLoaded: {
            const popup = item as Popup
            popup.parent = shell
        }
    }
    function teamSwitcher() {
        teamSwitcherLoader.active = true
        return teamSwitcherLoader.item
    }

    // One instance of the page for every layout, so switching layouts keeps its state.
    Loader { id: pageLoader; sourceComponent: shell.page; parent: shell.desktop ? centered : narrowHost; anchors.fill: parent }

    // ----- narrow and bare layouts -----
    Item {
        id: narrowHost
        objectName: "narrowLayout"
        visible: !shell.desktop
        anchors.fill: parent
        // With no top bar over it (the shell's is desktop-only), a page would start under the
        // window's caption buttons and their drag strip, where it can be neither seen nor clicked.
        anchors.topMargin: !shell.bare && ShellChromeState.pageTopBars === 0 ? 52 : 0
        // The composer floats over the window's foot: the page ends above it, as on the desktop,
        // so its last rows can be scrolled into sight instead of staying under it.
        anchors.bottomMargin: narrowComposer.active ? centered.inset : 0
    }
    Loader {
        id: narrowComposer
        objectName: "narrowComposer"
        active: shell._framed && !shell.desktop && !shell.bare && shell._composer !== null
        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
        sourceComponent: shell._composer
    }

    // ----- desktop layout -----
    Loader {
        id: desktopLoader
        active: shell.desktop
        anchors.fill: parent
        sourceComponent: desktopComponent
    }
    // The centred page box lives outside the desktop loader so the page is not rebuilt with it.
    Item {
        id: centered
        objectName: "mainPaneContent"
        visible: shell.desktop
        // The desktop frame's content host while the frame exists (set by a Binding inside it).
        property Item host: null
        readonly property real inset: ShellViewState.bottomInset(shell.composerNeverShown || shell._composerHidden,
                                                                 ModalPresence.count)
        parent: host ? host : shell
        width: host ? (shell.mode === "dashboard" ? parent.width : Math.min(parent.width, 1280)) : 0
        height: host ? parent.height - inset : 0
        x: host ? (parent.width - width) / 2 : 0
    }

    Component {
        id: desktopComponent
        FocusScope {
            id: frame
            focus: true
            Component.onCompleted: forceActiveFocus()

            ArtifactPanelSessionGuard {}
            // An update's toast comes after the shell's first frame, as the page does.
            Loader { active: shell._framed; sourceComponent: Component { UpdateToastObserver {} } }

            Shortcut { sequence: "Ctrl+`"; onActivated: ShellChromeState.toggleConsole() }
            Shortcut { sequence: "Ctrl+,"; onActivated: AppScope.router.go("/settings/accounts") }
            Shortcut { sequence: "Ctrl+."; onActivated: if (shell.panel) shell.panel.toggleVisibility() }
            Shortcut { sequence: "Ctrl+Shift+D"; onActivated: if (AppScope.theme) AppScope.theme.cycle() }
            // The "View" menu comes up with F10, or with Alt pressed and let go on its own.
            Shortcut { sequence: "F10"; onActivated: frame.openViewMenu() }
            property bool altAlone: false
            Keys.onPressed: function(event) { frame.altAlone = event.key === Qt.Key_Alt }
            Keys.onReleased: function(event) {
                if (event.key === Qt.Key_Alt && frame.altAlone)
                    frame.openViewMenu()
                frame.altAlone = false
            }

            Rectangle { anchors.fill: parent; color: AppTheme.bg }

            Column {
                anchors.fill: parent
                DesktopMainPaneTopBar {
                    id: topBar
                    width: parent.width
                    conversationFiles: Component {
                        ConversationFilesIcon { conversationId: AppScope.artifactPanel ? AppScope.artifactPanel.activeConversationId : "" }
                    }
                    center: Component {
                        TeamPill {
                            id: pill
                            objectName: "shellTeamPill"
                            desktop: true
                            onTapped: shell.teamSwitcher().openFor(pill, TeamSwitcher.memberships())
                        }
                    }
                }
                Row {
                    width: parent.width
                    height: parent.height - topBar.height
                    LeftRail { id: rail; height: parent.height }
                    Column {
                        width: parent.width - rail.width
                        height: parent.height
                        Row {
                            id: working
                            width: parent.width
                            height: parent.height - consoleSlot.height
                            Item {
                                id: middleSlot
                                objectName: "middleColumnSlot"
                                visible: shell.middle !== ""
                                height: parent.height
                                clip: true
                                width: shell.middle === "" ? 0 : (ShellChromeState.middleColumnCollapsed ? 0 : 280)
                                Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                                // The conversation list by its address: its files load when the
                                // column first shows it.
                                Loader {
                                    width: 280
                                    height: parent.height
                                    source: shell.middle === "sidebar" ? "ConversationSidebarSlot.qml" : ""
                                }
                                // The scope column, by its address too.
                                Loader {
                                    width: 280
                                    height: parent.height
                                    active: shell.middle === "scope"
                                    source: "qrc:/App/Theme/ui/shell/ScopeMenuColumn.qml"
                                }
                                // The menu lists (setup, command center, settings) share one
                                // column, which keeps its place per menu; only it has a kind, so
                                // the binding never meets the scope column.
                                Loader {
                                    id: menuLoader
                                    width: 280
                                    height: parent.height
                                    active: shell.middle !== "" && shell.middle !== "sidebar" && shell.middle !== "scope"
                                    source: "qrc:/App/Theme/ui/shell/MenuListColumn.qml"
                                }
                                Binding {
                                    target: menuLoader.item
                                    when: menuLoader.active && menuLoader.item !== null
                                    property: "kind"
                                    value: shell.middle
                                }
                            }
                            Item {
                                id: mainPane
                                objectName: "mainPane"
                                property Item contentHost: pageHost
                                Binding { target: centered; property: "host"; value: pageHost }
                                width: parent.width - middleSlot.width - panelSlot.width
                                height: parent.height
                                clip: true
                                ZoomScope {
                                    id: zoomed
                                    anchors.fill: parent
                                    Item {
                                        id: inner
                                        anchors.fill: parent
                                        // The page's place comes before the composer's: Tab walks
                                        // the items in the order they are made, and the page sits
                                        // above the composer on screen, so its controls come first.
                                        Item {
                                            id: pageHost
                                            anchors.fill: parent
                                        }
                                        Loader {
                                            id: desktopComposer
                                            active: shell._framed && shell._composer !== null
                                            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                                            sourceComponent: shell._composer
                                            z: 2
                                        }
                                        Binding {
                                            target: shell
                                            property: "_composerHidden"
                                            value: desktopComposer.item !== null && desktopComposer.item.shown === false // qmllint disable type
                                        }
                                        // The seam shadow over the pane's right edge while the
                                        // document panel is shown, in the light theme only.
                                        Rectangle {
                                            objectName: "panelSeamShadow"
                                            visible: shell.panel && shell.panel.isShown && !AppTheme.isDark
                                            anchors.right: parent.right
                                            width: 24
                                            height: parent.height
                                            z: 3
                                            gradient: Gradient {
                                                orientation: Gradient.Horizontal
                                                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                                                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.03) }
                                            }
                                        }
                                    }
                                }
                            }
                            ArtifactPanelSlot {
                                id: panelSlot
                                height: parent.height
                                windowWidth: shell.windowWidth
                                panelSource: Qt.resolvedUrl("ArtifactPanelView.qml")
                            }
                        }
                        Item {
                            id: consoleSlot
                            width: parent.width
                            height: ShellChromeState.consoleVisible ? ShellChromeState.consoleHeight : 0
                            // By its address: the console's types load when it is first opened.
                            Loader {
                                id: consoleLoader
                                anchors.fill: parent
                                active: ShellChromeState.consoleVisible
                                source: "DebugConsole.qml"
                            }
                            Connections {
                                target: consoleLoader.item
                                ignoreUnknownSignals: true
                                function onCloseRequested() { ShellChromeState.toggleConsole() }
                                function onHeightRequested(h) { ShellChromeState.consoleHeight = h }
                            }
                        }
                    }
                }
            }

            // The update surfaces float above the whole shell, made only while there is one to show.
            Loader {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 80
                active: UpdateSurfaces.cardVisible
                // By its address: the card's files load only when there is an update to show.
                source: "qrc:/App/Theme/ui/shell/UpdateProgressCard.qml"
            }
            // The "View" menu bar, made the first time its keys call it up.
            Loader {
                id: viewMenuLoader
                x: 8
                y: 8
                z: 10
                active: false
                source: "ShellViewMenuBar.qml"
                onLoaded: item.panel = Qt.binding(function() { return shell.panel })
            }
            Connections {
                target: viewMenuLoader.item
                ignoreUnknownSignals: true
                function onDismissed() { frame.forceActiveFocus() }
            }
            function openViewMenu() {
                viewMenuLoader.active = true
                viewMenuLoader.item.openViewMenu() // qmllint disable type
            }

        }
    }
}

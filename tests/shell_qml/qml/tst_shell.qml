import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Chat
import App.Views.Shell

// The desktop shell in every mode at a desktop and a narrow width, in both themes: which chrome
// exists, which middle column the mode brings, where the page goes; plus the rail's tooltip, the
// caption buttons, the update surfaces and the team switcher.
Item {
    id: root
    width: 1440
    height: 900

    Component {
        id: shellComponent
        DesktopShellV2 {
            page: Component { Rectangle { objectName: "testPage"; color: AppTheme.bgCard; PageScaffold { anchors.fill: parent; title: "Page" } } }
        }
    }
    // A first page, with nothing to go back to: its narrow bar offers the drawer.
    Component {
        id: drawerPageShellComponent
        DesktopShellV2 {
            page: Component { Rectangle { objectName: "testPage"; color: AppTheme.bgCard; PageScaffold { anchors.fill: parent; title: "Page"; showBack: false } } }
        }
    }
    // A page with five actions of its own in the bar, as the home page's "+", pencil, mode,
    // refresh and more.
    Component { id: pageAction; Rectangle { width: 32; height: 32; color: AppTheme.bgCard } }
    Component {
        id: actionsPageShellComponent
        DesktopShellV2 {
            page: Component { Rectangle { objectName: "testPage"; color: AppTheme.bgCard; PageScaffold { anchors.fill: parent; title: "Home"; actions: [pageAction, pageAction, pageAction, pageAction, pageAction] } } }
        }
    }
    Component {
        id: plainPageShellComponent
        DesktopShellV2 { page: Component { Rectangle { objectName: "plainPage"; color: AppTheme.bgCard } } }
    }
    Component {
        id: barPageShellComponent
        DesktopShellV2 { page: Component { Rectangle { objectName: "barPage"; color: AppTheme.bgCard; PageTopBar { width: parent.width; title: "Page" } } } }
    }
    // The shell as the router builds it: with the floating composer over the page.
    Component {
        id: composerShellComponent
        DesktopShellV2 {
            page: Component { Rectangle { objectName: "testPage"; color: AppTheme.bgCard } }
            composerHost: Component { FloatingComposerHost {} }
        }
    }
    // The same with two controls on the page, for the Tab order around it.
    Component {
        id: controlsComposerShellComponent
        DesktopShellV2 {
            page: Component {
                Rectangle {
                    objectName: "testPage"
                    color: AppTheme.bgCard
                    Column {
                        PrimaryButton { objectName: "pageFirst"; text: "First" }
                        PrimaryButton { objectName: "pageSecond"; text: "Second" }
                    }
                }
            }
            composerHost: Component { FloatingComposerHost {} }
        }
    }
    // The same with a field on the page, for typing across the width switch.
    Component {
        id: fieldComposerShellComponent
        DesktopShellV2 {
            page: Component {
                Rectangle {
                    objectName: "testPage"
                    color: AppTheme.bgCard
                    ElegantTextField { objectName: "pageField"; width: 300; label: "Title" }
                }
            }
            composerHost: Component { FloatingComposerHost {} }
        }
    }
    Component { id: toastHostComponent; ToastHost {} }
    Component { id: gateComponent; ForceUpdateGate { Rectangle { objectName: "gatedPage"; anchors.fill: parent; color: "red" } } }
    Component { id: overlayComponent; WindowsCaptionOverlay { Rectangle { anchors.fill: parent; color: AppTheme.bg } } }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit) return hit
        }
        if (item.contentItem && item.contentItem !== item) {
            const hit = find(item.contentItem, name)
            if (hit) return hit
        }
        return null
    }
    function shown(item) {
        for (let i = item; i; i = i.parent)
            if (!i.visible) return false
        return true
    }

    UserTestCase {
        id: tc
        name: "DesktopShell"
        when: windowShown

        function cleanup() { AppTheme.setModeOverride(""); ShellChromeState.middleColumnCollapsed = false; shellTest.actFor(""); root.width = 1440 }

        function render(item, fileName) {
            if (appRenderDir.length === 0) return
            const image = grabImage(item)
            image.save(appRenderDir + "/" + fileName + ".png")
        }

        function makeShell(path, width, height) {
            AppScope.router.go(path)
            const shell = createTemporaryObject(shellComponent, root, { width: width, height: height, windowWidth: width })
            verify(shell)
            settled(shell)
            return shell
        }
        // At a desktop width, the middle column's animation has ended and the top bar's deferred
        // mount has happened (narrow and on bare paths there is neither).
        function settled(shell) {
            if (!shell.desktop) return
            const slotWidth = function() {
                return shell.middle === "" || ShellChromeState.middleColumnCollapsed ? 0 : 280
            }
            tryVerify(function() {
                const slot = find(shell, "middleColumnSlot")
                return ShellChromeState.shellTopBarMounted && slot && slot.width === slotWidth()
            }, 20000, "the shell settled")
        }
        // The next frame drawn (asked for, so that a still window answers at once).
        function nextFrame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 20000), "no frame drawn")
        }

        function test_modes_data() {
            const rows = []
            const paths = [
                { path: "/dashboard", column: "", full: true },
                { path: "/conversation/c-1", column: "conversationSidebarSlot", full: false },
                { path: "/goals", column: "menuColumn_setup", full: false },
                { path: "/tasks", column: "menuColumn_commandCenter", full: false },
                { path: "/settings/notifications", column: "menuColumn_settings", full: false },
                { path: "/scope", column: "scopeColumn", full: false },
                { path: "/reviews", column: "", full: false }
            ]
            for (const theme of ["light", "dark"])
                for (const size of [[1440, 900], [1000, 700], [839, 700]])
                    for (const p of paths)
                        rows.push({ tag: p.path + "@" + size[0] + "-" + theme, path: p.path, column: p.column, full: p.full,
                                    width: size[0], height: size[1], theme: theme })
            return rows
        }
        function test_modes(data) {
            AppTheme.setModeOverride(data.theme)
            const shell = makeShell(data.path, data.width, data.height)
            const desktop = data.width >= 840
            const rail = find(shell, "leftRail")
            compare(!!rail && shown(rail), desktop, "rail")
            const bar = find(shell, "shellTopBar")
            compare(!!bar && shown(bar), desktop, "top bar")
            compare(ShellChromeState.shellTopBarMounted, desktop, "top bar mounted")
            const slot = find(shell, "middleColumnSlot")
            if (desktop) {
                compare(slot.width, data.column === "" ? 0 : 280, "middle column width")
                if (data.column !== "")
                    verify(find(slot, data.column), "middle column " + data.column)
                const pane = find(shell, "mainPane")
                const content = find(shell, "mainPaneContent")
                if (data.full)
                    compare(content.width, pane.width)
                else
                    compare(content.width, Math.min(pane.width, 1280))
                // The composer inset keeps the page clear of the floating composer.
                compare(content.height, pane.height - 144)
            }
            const page = find(shell, "testPage")
            verify(page && shown(page), "the page is shown")
            render(shell, "shell" + data.path.replace(/\//g, "_") + "_" + data.width + "_" + data.theme)
        }

        // A row clicked far down the menu stays in sight: the rows are made again for the new
        // location, and the list keeps its place.
        function test_menuKeepsItsPlaceOnNavigation() {
            const shell = makeShell("/tasks", 1440, 500)
            const menu = find(shell, "menuColumn_commandCenter")
            verify(menu)
            const list = find(menu, "menuList")
            verify(list && list.contentHeight > list.height + 200, "the menu scrolls")
            list.contentY = list.originY + 200
            nextFrame(list)
            const before = list.contentY
            AppScope.router.go("/calendar")
            // The rows made again for the new location, and laid out.
            tryVerify(function() { const row = find(menu, "menuRow_Calendar"); return row && row.modelData.selected }, 20000,
                      "the calendar's row selected")
            nextFrame(list)
            fuzzyCompare(list.contentY, before, 1)
        }

        // A collapsed column stays collapsed across modes; the slot animates to zero.
        function test_collapseIsOneValueForAllModes() {
            const shell = makeShell("/conversation/c-1", 1440, 900)
            ShellChromeState.toggleMiddleColumn()
            tryCompare(find(shell, "middleColumnSlot"), "width", 0, 20000)
            AppScope.router.go("/tasks")
            // The new mode's column is in place; a width animation started by it would have
            // moved the slot within a few frames.
            tryVerify(function() { return find(shell, "menuColumn_commandCenter") !== null }, 20000, "the tasks' column")
            for (let i = 0; i < 3; ++i)
                nextFrame(shell)
            compare(find(shell, "middleColumnSlot").width, 0)
            ShellChromeState.toggleMiddleColumn()
            tryCompare(find(shell, "middleColumnSlot"), "width", 280, 20000)
        }

        // One shell going from mode to mode, the scope column among the menus and back: each
        // column comes in place of the one before without a warning.
        function test_modeChangesAreQuiet() {
            const shell = makeShell("/tasks", 1440, 900)
            qmlWarnings.take()
            for (const step of [{ path: "/scope", column: "scopeColumn" }, { path: "/goals", column: "menuColumn_setup" },
                                { path: "/scope", column: "scopeColumn" }, { path: "/settings/notifications", column: "menuColumn_settings" },
                                { path: "/conversation/c-1", column: "conversationSidebarSlot" }, { path: "/scope", column: "scopeColumn" },
                                { path: "/tasks", column: "menuColumn_commandCenter" }]) {
                AppScope.router.go(step.path)
                tryVerify(function() { const c = find(find(shell, "middleColumnSlot"), step.column); return c && shown(c) }, 20000,
                          step.column + " for " + step.path)
                nextFrame(shell)
                compare(qmlWarnings.take(), [], "warnings on the way to " + step.path)
            }
        }

        // Narrow, a page without a top bar of its own starts below the caption buttons' strip
        // (which takes the clicks there); one with its own bar, or a bare path, starts at the top.
        function test_narrowPageClearsTheCaption_data() {
            return [
                { tag: "plain page", component: plainPageShellComponent, path: "/dashboard", name: "plainPage", top: 52 },
                { tag: "page with its bar", component: barPageShellComponent, path: "/dashboard", name: "barPage", top: 0 },
                { tag: "bare path", component: plainPageShellComponent, path: "/switching", name: "plainPage", top: 0 }
            ]
        }
        function test_narrowPageClearsTheCaption(data) {
            AppScope.router.go(data.path)
            const shell = createTemporaryObject(data.component, root, { width: 760, height: 800, windowWidth: 760 })
            settled(shell)
            tryVerify(function() { const p = find(shell, data.name); return p && shown(p) }, 20000, "the page shown")
            const page = find(shell, data.name)
            // (a page's own top bar is counted once it is made)
            tryVerify(function() { return page.mapToItem(shell, 0, 0).y === data.top }, 20000,
                      "the page starts at " + page.mapToItem(shell, 0, 0).y)
            compare(page.height, 800 - data.top)
        }

        // Narrow, the page's bar offers the navigation drawer by the keyboard alone: its button
        // opens it with Return, Escape closes it and gives the keyboard back to the button (the
        // focus ring shown), and the second time Enter opens it and Return on a tile goes there.
        // The drawer's brand mark stands out from its header in both themes.
        function test_drawerLogoReads_data() { return [{ tag: "light", theme: "light" }, { tag: "dark", theme: "dark" }] }
        function test_drawerLogoReads(data) {
            AppTheme.setModeOverride(data.theme)
            root.width = 760
            tryCompare(root.Window.window, "width", 760)
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(drawerPageShellComponent, root, { width: 760, height: 800, windowWidth: 760 })
            settled(shell)
            mouseClick(reached(() => find(shell, "drawerButton")))
            const drawer = findChild(shell, "appDrawer")
            tryVerify(function() { return drawer.opened }, 20000, "the drawer opened")
            const logo = findChild(drawer.contentItem, "drawerLogo")
            const ratio = contrastRatio(logo.color, logo.parent.color)
            verify(ratio >= 3, "the mark's contrast on its header is " + ratio.toFixed(2))
            drawer.close()
            tryVerify(function() { return !drawer.visible }, 20000)
        }

        function test_drawerByKeyboard() {
            root.width = 760
            tryCompare(root.Window.window, "width", 760)
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(drawerPageShellComponent, root, { width: 760, height: 800, windowWidth: 760 })
            settled(shell)
            const button = reached(() => find(shell, "drawerButton"))
            const drawer = findChild(shell, "appDrawer")
            verify(drawer, "no drawer")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return drawer.opened }, 20000, "the drawer opened by Return")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !drawer.visible }, 20000, "the drawer closed by Escape")
            tryVerify(function() { return button.activeFocus }, 20000, "the keyboard back on the drawer's button")
            verify(button.visualFocus, "the button's focus ring")
            keyClick(Qt.Key_Enter)
            tryVerify(function() { return drawer.opened }, 20000, "the drawer opened by Enter")
            verify(drawer.entries.length > 0, "no destinations")
            const entry = drawer.entries[drawer.entries.length - 1]
            const tile = reached(() => findChild(drawer.contentItem, "drawer_" + entry.label))
            tile.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !drawer.visible }, 20000, "the drawer closed by its tile")
            tryCompare(AppScope.router, "path", entry.path.split("?")[0], 20000)
        }

        // Bare paths show the page alone at every width.
        function test_barePaths() {
            const shell = makeShell("/switching", 1440, 900)
            verify(!find(shell, "leftRail"))
            verify(!ShellChromeState.shellTopBarMounted)
        }

        // A modal surface takes the composer inset away.
        function test_modalDropsTheInset() {
            const shell = makeShell("/tasks", 1440, 900)
            const pane = find(shell, "mainPane")
            const content = find(shell, "mainPaneContent")
            ModalPresence.enter()
            compare(content.height, pane.height)
            ModalPresence.exit()
            compare(content.height, pane.height - 144)
        }

        // The rail's tooltip opens after 400 ms of hover, to the right; a quick pass shows none;
        // an anchor that disappears takes its tooltip with it.
        function test_railTooltip() {
            const shell = makeShell("/tasks", 1440, 900)
            const icon = find(shell, "rail_commandCenter")
            verify(icon)
            mouseMove(icon, icon.width / 2, icon.height / 2)
            wait(150)  // the tooltip's delay is the behaviour: hovered shorter than it
            mouseMove(shell, 700, 400)
            wait(400)  // the tooltip's delay is the behaviour: left before it
            const label = find(icon, "rightTooltipLabel")
            verify(!label || !label.opened)
            mouseMove(icon, icon.width / 2, icon.height / 2)
            // Made the first time it opens.
            tryVerify(function() { const p = findChild(icon, "rightTooltipLabel"); return p && p.opened }, 20000)
            const popup = findChild(icon, "rightTooltipLabel")
            compare(popup.contentItem.text, "Command Center")
            verify(popup.x >= icon.mapToItem(null, icon.width, 0).x + 8 - 1)
            icon.visible = false
            verify(!popup.opened)
        }

        // The brand flag's tooltip opens to the right of the rail, as the other rail controls' do,
        // leaving the avatar below it in sight.
        function test_brandFlagTooltip() {
            const shell = makeShell("/tasks", 1440, 900)
            const flag = find(shell, "brandFlag")
            const avatar = find(shell, "userAvatarSlot")
            verify(flag && avatar)
            mouseMove(flag, flag.width / 2, flag.height / 2)
            tryVerify(function() { const p = findChild(flag, "rightTooltipLabel"); return p && p.opened }, 20000, "the tooltip shows")
            const popup = findChild(flag, "rightTooltipLabel")
            compare(popup.contentItem.text, ShellTheme.madeInText)
            verify(popup.x >= flag.mapToItem(null, flag.width, 0).x + 8 - 1, "it opens to the right of the flag")
            const a = avatar.mapToItem(null, 0, 0)
            verify(popup.x >= a.x + avatar.width || popup.y + popup.height <= a.y, "the avatar stays uncovered")
        }

        // A press on a rail button takes its tooltip away, by the pointer and by the keys (the
        // focus stays on the button, and the tooltip stood over the menu the press opened).
        function test_railTooltipGoesOnPress_data() {
            return [{ tag: "by the keys", keys: true }, { tag: "by the pointer", keys: false }]
        }
        function test_railTooltipGoesOnPress(data) {
            const shell = makeShell("/tasks", 1440, 900)
            const icon = find(shell, "rail_commandCenter")
            if (data.keys) {
                for (let i = 0; i < 60 && !icon.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(icon.visualFocus, "Tab reaches the rail's button")
            } else {
                mouseMove(icon, icon.width / 2, icon.height / 2)
            }
            tryVerify(function() { const p = findChild(icon, "rightTooltipLabel"); return p && p.opened }, 20000, "the tooltip shows")
            const popup = findChild(icon, "rightTooltipLabel")
            if (data.keys)
                keyClick(Qt.Key_Return)
            else
                mouseClick(icon)
            tryVerify(function() { return !popup.opened }, 20000, "the tooltip went with the press")
            if (data.keys)
                verify(icon.activeFocus, "the keyboard stays on the button")
        }

        // Ctrl + comma lands on "/settings/accounts".
        function test_shortcuts() {
            makeShell("/tasks", 1440, 900)
            keyClick(Qt.Key_Comma, Qt.ControlModifier)
            compare(AppScope.router.path, "/settings/accounts")
        }

        // The "View" menu: its five entries in order with the keys they name, called up by F10 (or
        // Alt on its own), each running its action; the narrow layout has none.
        function test_viewMenu_data() {
            const rows = []
            for (const theme of ["light", "dark"])
                for (const width of [1440, 840])
                    rows.push({ tag: theme + "-" + width, theme: theme, width: width })
            return rows
        }
        function test_viewMenu(data) {
            AppTheme.setModeOverride(data.theme)
            const shell = makeShell("/tasks", data.width, 900)
            // Nothing of the bar shows (it is made the first time its keys call it up).
            const before = findChild(shell, "viewMenuBar")
            verify(!before || !before.visible)
            keyClick(Qt.Key_F10)
            tryVerify(function() { const b = findChild(shell, "viewMenuBar"); return b && b.viewMenu.opened })
            const bar = findChild(shell, "viewMenuBar")
            const menu = bar.viewMenu
            const texts = [], keys = []
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.text === undefined || item.text === "") continue
                texts.push(item.text)
                keys.push(item.keys)
            }
            compare(texts, ["Toggle Dark Mode", "Toggle Document Panel", "Zoom In", "Zoom Out", "Actual Size"])
            compare(keys, ["Ctrl+Shift+D", "Ctrl+.", "Ctrl+=", "Ctrl+-", "Ctrl+0"])
            render(root, "view_menu_" + data.theme + "_" + data.width)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !bar.visible })
            // Alt pressed and let go on its own calls it up too.
            keyPress(Qt.Key_Alt)
            keyRelease(Qt.Key_Alt)
            tryVerify(function() { return bar.viewMenu.opened })
            bar.viewMenu.close()
        }
        function test_viewMenuActions() {
            AppScope.zoom.reset()
            const shell = makeShell("/tasks", 1440, 900)
            keyClick(Qt.Key_F10)
            tryVerify(function() { const b = findChild(shell, "viewMenuBar"); return b && b.viewMenu.opened })
            const bar = findChild(shell, "viewMenuBar")
            bar.viewMenu.close()
            tryVerify(function() { return !bar.visible })
            const entry = function(name) { return findChild(bar.viewMenu, name) }
            const zoom = AppScope.zoom.zoom
            entry("viewZoomIn").triggered()
            verify(AppScope.zoom.zoom > zoom)
            entry("viewActualSize").triggered()
            compare(AppScope.zoom.zoom, 1)
            entry("viewZoomOut").triggered()
            verify(AppScope.zoom.zoom < 1)
            AppScope.zoom.reset()
            const mode = AppScope.theme.themeMode
            entry("viewToggleDarkMode").triggered()
            verify(AppScope.theme.themeMode !== mode)
            AppScope.theme.setThemeMode(mode)
            const visible = AppScope.artifactPanel.isVisible
            entry("viewToggleDocumentPanel").triggered()
            compare(AppScope.artifactPanel.isVisible, !visible)
            AppScope.artifactPanel.toggleVisibility()
            // Narrow, there is no menu.
            const narrow = makeShell("/tasks", 800, 900)
            const none = findChild(narrow, "viewMenuBar")
            verify(!none || !shown(none))
        }

        // Escape closes the team switcher and the account popover.
        function test_escapeClosesThePopups() {
            const shell = makeShell("/tasks", 1440, 900)
            // Made the first time it opens.
            verify(!findChild(shell, "teamSwitcherPopup"))
            const popup = shell.teamSwitcher()
            verify(popup.openFor(find(shell, "shellTopBar"), []))
            tryVerify(function() { return popup.opened })
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !popup.visible })
            const avatar = find(shell, "userAvatarSlot")
            mouseClick(reached(avatar))
            const account = findChild(avatar, "accountPopover")
            tryVerify(function() { return account.opened })
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !account.visible })
        }

        // The top bar's team switcher and the rail's account popover by the keyboard: Tab reaches
        // the button, Return opens the popup with the keys in it, Escape closes it and the keys
        // are back on the button, every time; the next Tab goes on from there, not from the top
        // of the window.
        function test_shellPopupsGiveKeysBack_data() {
            return [
                { tag: "team switcher", button: "shellTeamPill", popup: "teamSwitcherPopup" },
                { tag: "account popover", button: "userAvatarSlot", popup: "accountPopover" },
            ]
        }
        function test_shellPopupsGiveKeysBack(data) {
            shellTest.offerTwoTeams()
            const shell = makeShell("/tasks", 1440, 900)
            const button = reached(() => find(shell, data.button))
            for (let i = 0; i < 80 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches " + data.button)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                keyClick(Qt.Key_Return)
                let popup = null
                tryVerify(function() { popup = findChild(shell, data.popup); return popup && popup.opened }, 20000, "opened, " + why)
                tryVerify(function() { return popup.activeFocus && !button.activeFocus }, 20000, "the popup takes the keys, " + why)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !popup.visible }, 20000, "closed by Escape, " + why)
                tryVerify(function() { return button.activeFocus }, 20000, "the keys are back on " + data.button + ", " + why)
            }
            const next = button.nextItemInFocusChain(true)
            keyClick(Qt.Key_Tab)
            verify(next.activeFocus, "the next Tab goes on from " + data.button)
        }

        // The team switcher's and the account popover's rows by the arrows, as in any menu: opened
        // by the keys, Down takes them to the first row, then each Down to the row below and each
        // Up to the row above, every one with its ring; the first and last rows keep them. Tab
        // still goes on from the row, and Escape closes the popup with the keys back on its button.
        function test_shellPopupsWalkTheirRowsByTheArrows_data() {
            return [
                { tag: "team switcher", button: "shellTeamPill", popup: "teamSwitcherPopup",
                  rows: ["teamCard_lead-a", "teamCard_lead-b", "myAccountCard"],
                  list: "teamSwitcherList" },
                { tag: "account popover", button: "userAvatarSlot", popup: "accountPopover",
                  rows: ["accountPlanChip", "avatarSignOut"] },
            ]
        }
        function test_shellPopupsWalkTheirRowsByTheArrows(data) {
            shellTest.offerTwoTeams()
            const shell = makeShell("/tasks", 1440, 900)
            const button = reached(() => find(shell, data.button))
            for (let i = 0; i < 80 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches " + data.button)
            keyClick(Qt.Key_Return)
            let popup = null
            tryVerify(function() { popup = findChild(shell, data.popup); return popup && popup.opened }, 20000, "opened")
            const rows = []
            for (const name of data.rows) {
                let row = null
                tryVerify(function() { row = findChild(popup.contentItem, name); return row && row.visible && row.height > 0 }, 20000, name)
                rows.push(row)
            }
            const last = rows.length - 1
            const walk = [{ key: Qt.Key_Down, at: 0 }, { key: Qt.Key_Up, at: 0 }]
            for (let i = 1; i <= last; ++i)
                walk.push({ key: Qt.Key_Down, at: i })
            walk.push({ key: Qt.Key_Down, at: last })
            for (let i = last - 1; i >= 0; --i)
                walk.push({ key: Qt.Key_Up, at: i })
            const win = root.Window.window
            for (const step of walk) {
                keyClick(step.key)
                const row = rows[step.at]
                verify(row.activeFocus, (step.key === Qt.Key_Down ? "Down" : "Up") + " left the keys on "
                       + win.activeFocusItem + ", not on " + data.rows[step.at])
                verify(row.visualFocus, data.rows[step.at] + " shows no ring")
                // A row of a clipped list stands whole inside it, ring and all (the last one's foot
                // was once cut off).
                const list = data.list ? findChild(popup.contentItem, data.list) : null
                const inList = list && list.contentItem.contains(list.contentItem.mapFromItem(row, 1, 1))
                if (inList)
                    verify(row.mapToItem(list, 0, row.height).y + 2 <= list.height,
                           data.rows[step.at] + "'s foot is cut off by the list")
                // Its ring stays on the popup's card (a full-width row's once stood 4 px past it)
                // and shows whole inside the list.
                const ring = find(row, "focusRing")
                verify(ring && ring.visible, data.rows[step.at] + " draws no ring")
                const onCard = ringOnCard(ring, popup.background)
                verify(onCard === "", data.rows[step.at] + ": " + onCard)
                if (inList) {
                    const r = ring.mapToItem(list, 0, 0, ring.width, ring.height)
                    verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= list.width && r.y + r.height <= list.height,
                           data.rows[step.at] + "'s ring (" + r.x + ", " + r.y + ", " + r.width + " x " + r.height
                           + ") is cut by the list (" + list.width + " x " + list.height + ")")
                }
            }
            keyClick(Qt.Key_Tab)
            verify(rows[1].activeFocus, "Tab goes on from the first row")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !popup.visible }, 20000, "closed by Escape")
            tryVerify(function() { return button.activeFocus }, 20000, "the keys are back on " + data.button)
            // Opened again, the keys start afresh: on no row (they once came back, without a ring,
            // to the row the last opening was left on, where a Return pressed it unseen), and
            // Down takes them to the first.
            keyClick(Qt.Key_Return)
            tryVerify(function() { return popup.opened }, 20000, "opened again")
            rows.forEach((row, i) => verify(!row.activeFocus, data.rows[i] + " has the keys unseen as the popup opens again"))
            keyClick(Qt.Key_Down)
            verify(rows[0].activeFocus && rows[0].visualFocus, "Down took the keys to " + win.activeFocusItem + ", not to the first row")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !popup.visible }, 20000, "closed by Escape again")
        }

        // Why a focus ring does not stay on a popup's card: "" when it does, else where it is past
        // the card or where its corner stands out of the card's rounded one.
        function ringOnCard(ring, card) {
            const r = ring.mapToItem(card, 0, 0, ring.width, ring.height)
            const where = "the ring (" + r.x + ", " + r.y + ", " + r.width + " x " + r.height + ") "
            if (r.x < 0 || r.y < 0 || r.x + r.width > card.width || r.y + r.height > card.height)
                return where + "is past the card (" + card.width + " x " + card.height + ")"
            const sides = Math.min(r.x, card.width - r.x - r.width)
            const ends = Math.min(r.y, card.height - r.y - r.height)
            if (sides < card.radius && ends < card.radius && Math.min(sides, ends) + ring.radius < card.radius - 0.5)
                return where + "has a corner of " + ring.radius + " that stands out of the card's " + card.radius
            return ""
        }

        // A member of more teams than the switcher's height shows: the list scrolls under the
        // arrows, and every card the keys reach shows its ring whole inside the list's clip and on
        // the popup's card, down to the last and back up to the first.
        function test_everyCardsRingShowsWholeInALongList() {
            shellTest.offerTwoTeams()
            const shell = makeShell("/tasks", 1440, 900)
            const teams = []
            for (let i = 0; i < 7; ++i)
                teams.push({ leaderId: "lead-" + i, leaderName: "Leader " + i, leaderEmail: "lead-" + i + "@example.test",
                             initial: "L", roleLabel: "Team Member", permissionCount: i })
            const popup = shell.teamSwitcher()
            verify(popup.openFor(reached(() => find(shell, "shellTeamPill")), teams))
            tryVerify(() => popup.opened, 20000, "opened")
            const list = findChild(popup.contentItem, "teamSwitcherList")
            tryVerify(() => list.count === teams.length && list.contentHeight > list.height, 20000, "the list scrolls")
            const win = root.Window.window
            const walk = []
            for (let i = 0; i < teams.length; ++i)
                walk.push({ key: Qt.Key_Down, at: i })
            for (let i = teams.length - 2; i >= 0; --i)
                walk.push({ key: Qt.Key_Up, at: i })
            for (const step of walk) {
                keyClick(step.key)
                const card = win.activeFocusItem
                compare(card.objectName, "teamCard_lead-" + step.at)
                const ring = find(card, "focusRing")
                verify(ring && ring.visible, card.objectName + " draws no ring")
                // Scrolled into sight by the keys: where the list has come to rest.
                tryVerify(() => !list.moving, 20000, "the list comes to rest")
                const r = ring.mapToItem(list, 0, 0, ring.width, ring.height)
                verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= list.width && r.y + r.height <= list.height,
                       card.objectName + "'s ring (" + r.x + ", " + r.y + ", " + r.width + " x " + r.height
                       + ") is cut by the list (" + list.width + " x " + list.height + ")")
                const onCard = ringOnCard(ring, popup.background)
                verify(onCard === "", card.objectName + ": " + onCard)
            }
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 20000, "closed by Escape")
        }

        // The document panel closed by Escape from inside it gives the keys back to the control
        // that held them before they went into it (they once stayed on a control of the closed
        // panel, and the next Tab began at the window's top).
        function test_panelClosedByEscapeGivesKeysBack() {
            const shell = makeShell("/tasks", 1440, 900)
            const start = reached(() => find(shell, "userAvatarSlot"))
            for (let i = 0; i < 80 && !start.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(start.activeFocus, "Tab reaches the account button")
            shellTest.openDocument("markdown", "launch_plan.md", "")
            tryVerify(() => AppScope.artifactPanel.isShown, 20000)
            const header = reached(() => find(shell, "artifactPanelHeader"))
            const win = root.Window.window
            const inPanel = function() {
                for (let p = win.activeFocusItem; p; p = p.parent)
                    if (p === header.parent || p === header)
                        return true
                return false
            }
            // The control Tab left for the panel.
            let button = win.activeFocusItem
            for (let i = 0; i < 120 && !inPanel(); ++i) {
                button = win.activeFocusItem
                keyClick(Qt.Key_Tab)
            }
            verify(inPanel(), "Tab reaches the panel")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !AppScope.artifactPanel.isShown, 20000, "Escape closed the panel")
            tryVerify(() => button.activeFocus, 20000, "the keys are back on " + button + ", not on " + win.activeFocusItem)
            verify(button.visualFocus, "with its ring")
        }

        // The account popover's plan leads to "Manage plan", by a click and from the keyboard,
        // and closes the popover on the way; opened again, it does so again.
        function test_planChipOpensManagePlan_data() {
            return [{ tag: "click", key: 0 }, { tag: "Return", key: Qt.Key_Return }]
        }
        function test_planChipOpensManagePlan(data) {
            const shell = makeShell("/tasks", 1440, 900)
            const avatar = find(shell, "userAvatarSlot")
            const account = findChild(avatar, "accountPopover")
            for (let opening = 0; opening < 2; ++opening) {
                AppScope.router.go("/tasks")
                tryCompare(AppScope.router, "path", "/tasks")
                tryVerify(function() { return userInput.reachable(avatar) }, 20000, userInput.lastReason())
                mouseClick(avatar)
                tryVerify(function() { return account.opened })
                const chip = findChild(account.contentItem, "accountPlanChip")
                verify(chip, "no plan chip")
                tryVerify(function() { return userInput.reachable(chip) }, 20000, userInput.lastReason())
                if (data.key === 0) {
                    mouseClick(chip)
                } else {
                    chip.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(data.key)
                }
                tryCompare(AppScope.router, "path", "/settings/manage-plan")
                tryVerify(function() { return !account.visible })
            }
        }

        // Enter activates the focused rail button, as Space does.
        function test_enterActivatesARailButton_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter }]
        }
        function test_enterActivatesARailButton(data) {
            const shell = makeShell("/tasks", 1440, 900)
            const button = find(shell, "rail_settings")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(AppScope.router.path, "/settings/privacy")
        }

        // The rail's mode icons lead to their routes; the selected one highlights.
        function test_railNavigates() {
            const shell = makeShell("/settings/accounts", 1440, 900)
            verify(find(shell, "rail_setup").filled)
            verify(!find(shell, "rail_settings").filled)
            mouseClick(reached(() => find(shell, "rail_settings")))
            compare(AppScope.router.path, "/settings/privacy")
        }

        // Setup leads to "About You" for a member who may read it, and for one without the right to
        // the first setup entry their menu offers, never to a refusal (a member with no rights at all
        // is offered neither "About You" nor "Connected Accounts", which needs the accounts' view).
        function test_setupRailLeadsWhereTheMemberMayGo() {
            shellTest.offerTwoTeams()
            const shell = makeShell("/tasks", 1440, 900)
            for (const step of [{ leader: "lead-b", path: "/profile/operates-subjects" },
                                { leader: "lead-a", path: "/profile/research-context" },
                                { leader: "", path: "/profile/research-context" }]) {
                shellTest.actFor(step.leader)
                AppScope.router.go("/tasks")
                mouseClick(reached(() => find(shell, "rail_setup")))
                compare(AppScope.router.path, step.path, step.leader || "own account")
            }
            shellTest.actFor("")
        }

        // A team change through the top bar's switcher, from a conversation with the composer, the
        // console and the document panel up: the shell passes through "/switching" (the page
        // alone), acts for the new team and lands on a mode home. No step may print a warning or a
        // script error.
        function test_teamChangeIsQuiet_data() {
            return [
                { tag: "to a team and back", from: "", to: "lead-a", back: "" },
                { tag: "between teams", from: "lead-a", to: "lead-b", back: "lead-a" },
                { tag: "between teams by the keyboard", from: "lead-a", to: "lead-b", back: "lead-a", key: Qt.Key_Return }
            ]
        }
        function test_teamChangeIsQuiet(data) {
            shellTest.offerTwoTeams()
            shellTest.actFor(data.from)
            AppScope.router.go("/conversation/c-1")
            const shell = createTemporaryObject(composerShellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            settled(shell)
            ShellChromeState.toggleConsole()
            shellTest.openDocument("markdown", "launch_plan.md", "")
            tryVerify(function() { const p = find(shell, "markdownPreview"); return p && shown(p) }, 20000, "the document shown")
            failOnWarning(/.?/)
            const pick = function(cardName) {
                const pill = find(shell, "shellTeamPill")
                verify(pill, "the team pill")
                mouseClick(reached(pill))
                const popup = findChild(shell, "teamSwitcherPopup")
                tryVerify(function() { return popup.opened })
                // The list settles under the pill: the card laid out in the part of its list
                // that shows (a press on a part clipped away reaches nothing), and left where it
                // is by the next frame (the popup's column lays itself out again as the list grows).
                tryVerify(function() {
                    const c = findChild(popup.contentItem, cardName)
                    if (!c || c.height <= 0) return false
                    const area = c.ListView.view || popup.contentItem
                    const mid = c.mapToItem(area, c.width / 2, c.height / 2)
                    if (!(mid.x > 0 && mid.x < area.width && mid.y > 0 && mid.y < area.height)) return false
                    const before = c.mapToItem(null, c.width / 2, c.height / 2)
                    nextFrame(popup.contentItem)
                    const after = c.mapToItem(null, c.width / 2, c.height / 2)
                    return after.x === before.x && after.y === before.y
                }, 20000, cardName)
                const card = reached(() => findChild(popup.contentItem, cardName))
                if (data.key) {
                    card.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(data.key)
                } else {
                    mouseClick(card)
                }
                tryCompare(AppScope.router, "path", "/switching")
            }
            for (const step of [data.to, data.back]) {
                pick(step === "" ? "myAccountCard" : "teamCard_" + step)
                tryVerify(function() { return !find(shell, "leftRail") }, 20000, "the switching page stands alone")
                shellTest.actFor(step)
                AppScope.router.go("/dashboard")
                tryVerify(function() { return find(shell, "leftRail") !== null })
                compare(AppScope.teamContext.currentLeaderId, step)
                // The switcher's guard against a double request has been lifted.
                tryVerify(function() { return !shellTest.teamSwitchGuarded() }, 20000, "the switch guard lifted")
            }
            AppScope.router.go("/tasks")
            tryVerify(function() { return find(shell, "menuColumn_commandCenter") !== null }, 20000, "the tasks' column")
            settled(shell)
            ShellChromeState.toggleConsole()
            AppScope.artifactPanel.close()
            shellTest.actFor("")
        }

        // The team pill in the bar's centre stays clear of the actions to its right at every
        // desktop width, for the own account and acting for a leader: it moves and cuts its text.
        function test_teamPillClearOfTheActions_data() {
            const rows = []
            for (const width of [1440, 900, 840])
                for (const leader of ["", "lead-a"])
                    rows.push({ tag: width + ", " + (leader || "own account"), width: width, leader: leader })
            return rows
        }
        function test_teamPillClearOfTheActions(data) {
            shellTest.offerTwoTeams()
            shellTest.actFor(data.leader)
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(actionsPageShellComponent, root, { width: data.width, height: 900, windowWidth: data.width })
            settled(shell)
            const bar = reached(() => find(shell, "shellTopBar"))
            const pill = reached(() => find(shell, "shellTeamPill"))
            const actions = reached(() => find(bar, "topBarActions"))
            tryVerify(function() { return actions.children.length >= 7 && actions.width > 0 }, 20000, "the page's and the shell's actions")
            waitForRendering(bar)
            verify(shown(pill), "the pill shows")
            const pillRight = pill.mapToItem(bar, pill.width, 0).x
            const pillLeft = pill.mapToItem(bar, 0, 0).x
            const actionsLeft = actions.mapToItem(bar, 0, 0).x
            verify(pillRight <= actionsLeft, "the pill [" + pillLeft + ", " + pillRight + "] runs under the actions from " + actionsLeft)
            verify(pillLeft >= 0, "the pill starts in the bar: " + pillLeft)
            shellTest.actFor("")
        }

        // The composer over a conversation talks to the assistant: there for the own account and a
        // member with the right to use it, gone for a member without it, back when the user acts
        // for the account again.
        function test_theComposerFollowsTheAssistantsRight() {
            shellTest.offerTwoTeams()
            shellTest.actFor("")
            AppScope.router.go("/conversation/c-1")
            const shell = createTemporaryObject(composerShellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            settled(shell)
            const composerShown = function() { const c = find(shell, "composerClickShield"); return c !== null && shown(c) }
            tryVerify(composerShown, 20000, "the composer on the own account")
            for (const step of [{ leader: "lead-b", offered: false }, { leader: "lead-a", offered: true },
                                { leader: "lead-b", offered: false }, { leader: "", offered: true }]) {
                shellTest.actFor(step.leader)
                tryVerify(function() { return composerShown() === step.offered }, 20000,
                          (step.leader || "own account") + (step.offered ? ": the composer" : ": no composer"))
            }
            shellTest.actFor("")
        }

        // The pane keeps the composer's room at its foot only while the composer shows there: a
        // member without the assistant's right gets the whole height (no empty band), and the room
        // comes back with the right.
        function test_thePaneKeepsRoomOnlyForAShownComposer() {
            shellTest.offerTwoTeams()
            shellTest.actFor("")
            AppScope.router.go("/conversation/c-1")
            const shell = createTemporaryObject(composerShellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            settled(shell)
            const pane = find(shell, "mainPane")
            const content = find(shell, "mainPaneContent")
            verify(pane && content, "the main pane and its content")
            const composerShown = function() { const c = find(shell, "composerClickShield"); return c !== null && shown(c) }
            tryVerify(composerShown, 20000, "the composer on the own account")
            compare(content.height, pane.height - 144, "room for the composer on the own account")
            for (const step of [{ leader: "lead-b", offered: false }, { leader: "lead-a", offered: true },
                                { leader: "lead-b", offered: false }, { leader: "", offered: true }]) {
                shellTest.actFor(step.leader)
                const name = step.leader || "own account"
                tryVerify(function() { return composerShown() === step.offered }, 20000,
                          name + (step.offered ? ": the composer" : ": no composer"))
                tryCompare(content, "height", pane.height - (step.offered ? 144 : 0), 20000,
                           name + (step.offered ? ": room for the composer" : ": the whole height"))
            }
        }

        // A press in the floating composer's field, low in it too, gives it the keyboard in the
        // shell over any page, wide and narrow: the words typed next are in the composer.
        function test_pressInTheComposerTypesThere_data() {
            return [{ tag: "wide, tasks", path: "/tasks", width: 1440 }, { tag: "wide, home", path: "/dashboard", width: 1440 },
                    { tag: "narrow, tasks", path: "/tasks", width: 820 }]
        }
        function test_pressInTheComposerTypesThere(data) {
            AppScope.router.go(data.path)
            const shell = createTemporaryObject(composerShellComponent, root, { width: data.width, height: 900, windowWidth: data.width })
            settled(shell)
            const field = reached(() => find(shell, "composerField"))
            verify(!field.activeFocus)
            mouseClick(field, 40, field.height - 3)
            tryVerify(() => field.activeFocus, 20000, "the field has the keyboard")
            for (const c of "plan")
                keyClick(c)
            compare(field.text, "plan")
            field.text = ""
        }

        // Typing goes on across the desktop breakpoint, both ways: the words typed into the
        // composer or a page's field before the window crossed it stay, and the keys pressed after
        // it land in the same field.
        function test_keysStayInTheFieldAcrossTheBreakpoint_data() {
            return [{ tag: "composer, wide to narrow", field: "composerField", from: 1440, to: 820 },
                    { tag: "composer, narrow to wide", field: "composerField", from: 820, to: 1440 },
                    { tag: "page field, wide to narrow", field: "pageField", from: 1440, to: 820 },
                    { tag: "page field, narrow to wide", field: "pageField", from: 820, to: 1440 }]
        }
        function test_keysStayInTheFieldAcrossTheBreakpoint(data) {
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(fieldComposerShellComponent, root, { width: data.from, height: 900, windowWidth: data.from })
            settled(shell)
            mouseClick(reached(() => find(shell, data.field)))
            for (const c of "plan")
                keyClick(c)
            compare(find(shell, data.field).text, "plan")
            shell.width = data.to
            shell.windowWidth = data.to
            settled(shell)
            const field = reached(() => find(shell, data.field))
            tryVerify(() => field.activeFocus, 20000, "the keys are in the field again")
            for (const c of " on")
                keyClick(c)
            compare(field.text, "plan on")
            if (data.field === "composerField")
                AppScope.composer.clearDraft()
        }

        // Tab comes to the page's controls before the composer floating below them, and Shift+Tab
        // goes back the same way: from the menu column into the page, through it to the composer,
        // and from the composer back through the page to the menu; narrow, the page's controls
        // come before the composer too.
        function test_tabReachesThePageBeforeTheComposer_data() {
            return [{ tag: "wide", width: 1440, before: "menuRow_My Card" }, { tag: "narrow", width: 820, before: "" }]
        }
        function test_tabReachesThePageBeforeTheComposer(data) {
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(controlsComposerShellComponent, root, { width: data.width, height: 900, windowWidth: data.width })
            settled(shell)
            const first = reached(() => find(shell, "pageFirst"))
            const second = find(shell, "pageSecond")
            const host = find(shell, "floatingComposer")
            const field = reached(() => find(shell, "composerField"))
            verify(host && field, "the composer")
            const win = shell.Window.window
            const inComposer = function(item) {
                for (let p = item; p; p = p.parent)
                    if (p === host)
                        return true
                return false
            }
            const name = function(item) { return item ? (item.objectName || String(item)) : "nothing" }
            if (data.before !== "") {
                // Far down the column: the keys put there scroll it into sight.
                let menuRow = null
                tryVerify(() => (menuRow = find(shell, data.before)) !== null, 20000, "the menu's last row")
                menuRow.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Tab)
                compare(name(win.activeFocusItem), "pageFirst", "Tab from the menu's last row")
            } else {
                first.forceActiveFocus(Qt.TabFocusReason)
            }
            keyClick(Qt.Key_Tab)
            compare(name(win.activeFocusItem), "pageSecond")
            keyClick(Qt.Key_Tab)
            verify(inComposer(win.activeFocusItem), "Tab from the page's last control goes to the composer, not to " + name(win.activeFocusItem))
            keyClick(Qt.Key_Backtab)
            compare(name(win.activeFocusItem), "pageSecond", "Shift+Tab from the composer")
            keyClick(Qt.Key_Backtab)
            compare(name(win.activeFocusItem), "pageFirst")
            if (data.before !== "") {
                keyClick(Qt.Key_Backtab)
                compare(name(win.activeFocusItem), data.before, "Shift+Tab from the page's first control")
            }
        }

        // In the narrow window too the page ends above the composer floating over the window's
        // foot, so its last rows scroll into sight; a modal surface takes the room away again.
        function test_narrowPageEndsAboveTheComposer() {
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(composerShellComponent, root, { width: 820, height: 900, windowWidth: 820 })
            verify(!shell.desktop, "the narrow layout")
            const host = find(shell, "narrowLayout")
            const field = reached(() => find(shell, "composerField"))
            const pageBottom = () => host.mapToItem(shell, 0, host.height).y
            tryVerify(() => pageBottom() <= field.mapToItem(shell, 0, 0).y, 20000,
                      "the page runs under the composer: its foot at " + pageBottom() + ", the composer's field at " + field.mapToItem(shell, 0, 0).y)
            // The pages that keep their own room from the window's foot are told how much the shell kept.
            compare(ShellChromeState.pageBottomInset, shell.height - pageBottom())
            ModalPresence.enter()
            tryCompare(host, "height", shell.height - host.anchors.topMargin)
            compare(ShellChromeState.pageBottomInset, 0)
            ModalPresence.exit()
            tryVerify(() => pageBottom() <= field.mapToItem(shell, 0, 0).y, 20000, "the room for the composer came back")
        }

        // The team switcher lists the memberships with their permission counts.
        function test_teamSwitcherWithoutMemberships() {
            const shell = makeShell("/tasks", 1440, 900)
            const popup = shell.teamSwitcher()
            verify(popup)
            const pill = find(shell, "shellTopBar")
            verify(popup.openFor(pill, []))
            tryVerify(function() { return popup.opened })
            compare(findChild(popup.contentItem, "teamCount").text, "0")
            compare(findChild(popup.contentItem, "myAccountSubtitle").text, "Currently active")
            render(popup.contentItem, "team_switcher_empty")
            popup.close()
            verify(!popup.openFor(null, []))
        }

        // The caption buttons: the close button turns red only when hovered; the drag strip is
        // there only without a shell top bar.
        function test_captionButtons() {
            AppTheme.setModeOverride("light")
            const overlay = createTemporaryObject(overlayComponent, root, { width: 800, height: 600 })
            const close = find(overlay, "captionClose")
            verify(close)
            compare(close.width, 46)
            compare(close.height, 52)
            compare(close.background.color, Qt.color("transparent"))
            mouseMove(close, 10, 10)
            tryCompare(close.background, "color", Qt.color("#C42B1C"))
            const minimize = find(overlay, "captionMinimize")
            mouseMove(minimize, 10, 10)
            compare(minimize.background.color, Qt.color("#0A000000"))
            verify(find(overlay, "captionDragStrip").visible)
            render(overlay, "caption_buttons_light")
        }
    

        // The blocker replaces the page; its own button downloads, and the progress and
        // "Restart to update" show inside it. The wording names the brand.
        function test_forceUpdateBlocker_data() {
            return [{ tag: "mendara", brand: "mendara", name: "Mendara Nerio" }, { tag: "quorvel", brand: "quorvel", name: "Quorvel" }]
        }
        function test_forceUpdateBlocker(data) {
            shellTest.useBrand(data.brand)
            AppTheme.setModeOverride("light")
            shellTest.updateState("", true, "idle", 0)
            const gate = createTemporaryObject(gateComponent, root, { width: 1000, height: 700 })
            verify(!shown(find(gate, "gatedPage")))
            compare(find(gate, "forceUpdateText").text,
                    "This version is no longer supported. Please update to keep using " + data.name + ".")
            shellTest.updateState("2.0.0", true, "downloading", 0.125)
            const progress = find(gate, "forceUpdateProgress")
            verify(shown(progress))
            compare(find(progress, "updatePercent").text, "13%")
            compare(find(progress, "updateCardTitle").text, "Downloading " + data.name + " 2.0.0")
            render(gate, "force_update_downloading_" + data.brand)
            shellTest.updateState("2.0.0", true, "readyToInstall", 1)
            verify(shown(find(progress, "updateRestart")))
            render(gate, "force_update_ready_" + data.brand)
            shellTest.updateState("", false, "idle", 0)
            shellTest.useBrand("mendara")
        }

        // An unblocked start makes none of the blocker (its texts and buttons would cost the first
        // frame); it is made when an update becomes forced and goes when that ends.
        function test_forceUpdateBlockerMadeOnlyWhenForced() {
            shellTest.updateState("", false, "idle", 0)
            const gate = createTemporaryObject(gateComponent, root, { width: 1000, height: 700 })
            verify(shown(find(gate, "gatedPage")))
            compare(find(gate, "forceUpdateBlocker"), null)
            shellTest.updateState("2.0.0", true, "idle", 0)
            verify(shown(find(gate, "forceUpdateBlocker")))
            verify(!shown(find(gate, "gatedPage")))
            shellTest.updateState("", false, "idle", 0)
            compare(find(gate, "forceUpdateBlocker"), null)
            verify(shown(find(gate, "gatedPage")))
        }

        // The document panel is made the first time it is shown, then kept while hidden (its
        // document's place survives); a shell started with it closed has none of it.
        function test_documentPanelMadeWhenFirstShown() {
            AppScope.artifactPanel.close()
            const shell = makeShell("/dashboard", 1440, 900)
            const loader = find(shell, "artifactPanelLoader")
            verify(loader)
            compare(loader.item, null)
            shellTest.openGeneratedCsv(3, 2)
            tryVerify(function() { return loader.item !== null && shown(loader.item) })
            const made = loader.item
            AppScope.artifactPanel.setVisibility(false)
            tryVerify(function() { return !shown(made) })
            compare(loader.item, made)
            AppScope.artifactPanel.setVisibility(true)
            tryVerify(function() { return shown(made) })
            AppScope.artifactPanel.close()
        }

        // The docked console, made when first opened: Ctrl+` opens it, its handle drags it taller,
        // its close button closes it, and it opens again.
        function test_consoleOpensClosesAndResizesInTheShell() {
            const shell = makeShell("/dashboard", 1440, 900)
            compare(find(shell, "debugConsole"), null)
            const heightBefore = ShellChromeState.consoleHeight
            for (let round = 0; round < 2; ++round) {
                keySequence("Ctrl+`")
                tryVerify(function() { const c = find(shell, "debugConsole"); return c && shown(c) }, 20000, "console shown, round " + round)
                const c = find(shell, "debugConsole")
                if (round === 0) {
                    const handle = find(c, "consoleDragHandle")
                    mousePress(reached(handle), handle.width / 2, 3)
                    mouseMove(handle, handle.width / 2, -40)
                    mouseMove(handle, handle.width / 2, -80)
                    mouseRelease(handle, handle.width / 2, -80)
                    tryVerify(function() { return ShellChromeState.consoleHeight > heightBefore + 40 }, 20000, "dragged taller")
                    tryCompare(c, "height", ShellChromeState.consoleHeight)
                }
                mouseClick(reached(() => find(c, "consoleButton_close")))
                tryVerify(function() { return !ShellChromeState.consoleVisible }, 20000, "closed, round " + round)
                tryVerify(function() { return find(shell, "debugConsole") === null })
            }
            ShellChromeState.consoleHeight = heightBefore
        }

        // The rail's update pill and the card in the shell.
        function test_updateSurfacesInTheShell() {
            shellTest.updateState("1.2.0", false, "error", 0)
            const shell = makeShell("/dashboard", 1440, 900)
            verify(shown(find(shell, "updatePill")))
            const card = find(shell, "updateProgressCard")
            verify(shown(card))
            compare(find(card, "updateCardTitle").text, "Update failed")
            verify(shown(find(card, "updateRetry")))
            render(shell, "shell_update_failed")
            mouseClick(reached(() => find(card, "updateCardClose")))
            // Closed, the card is gone (it is made only while there is an update to show).
            tryVerify(function() { return find(shell, "updateProgressCard") === null })
            shellTest.updateState("", false, "idle", 0)
        }

        // The update toast over the shell with its composer: it stands clear of the composer's
        // input (send and dictation buttons included), and comes back at a later start only
        // while the user has not answered it.
        function test_updateToastOncePerVersionClearOfTheComposer_data() {
            return [
                { tag: "left to time out", version: "1.1.0", answer: "", again: true },
                { tag: "answered later", version: "1.1.1", answer: "Later", again: false }
            ]
        }
        function test_updateToastOncePerVersionClearOfTheComposer(data) {
            shellTest.updateState("", false, "idle", 0)
            shellTest.startAgain()
            shellTest.clearToasts()
            AppScope.router.go("/conversation/c-1")
            const host = createTemporaryObject(toastHostComponent, root)
            const title = "Mendara Nerio " + data.version + " is ready"
            const announced = () => shellTest.toastTitles().filter(t => t.endsWith(data.version + " is ready")).length
            const toastCard = function() {
                const column = find(host, "toastColumn")
                for (let i = 0; column && i < column.children.length; ++i) {
                    const c = column.children[i]
                    if (c.objectName === "toast" && c.titleText.endsWith(data.version + " is ready") && !c.isLeaving)
                        return c
                }
                return null
            }
            const rect = item => item.mapToItem(null, 0, 0, item.width, item.height)
            const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
            let shell = createTemporaryObject(composerShellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            settled(shell)
            const composer = find(shell, "floatingComposer")
            tryVerify(function() { return composer && userInput.reachable(composer) }, 20000, "the composer shown")
            shellTest.updateState(data.version, false, "idle", 0)
            tryVerify(function() { const c = toastCard(); return c && userInput.reachable(c) }, 20000, "the toast shown")
            compare(toastCard().titleText, title)
            tryVerify(function() { return !overlaps(rect(toastCard()), rect(composer)) }, 20000,
                      "the toast clear of the composer")
            const send = find(composer, "sendButton")
            verify(send && shown(send), "the send button")
            verify(!overlaps(rect(toastCard()), rect(send)), "the send button uncovered")
            compare(announced(), 1)
            if (data.answer !== "") {
                const card = toastCard()
                let button = null
                const look = function(item) {
                    if (!item || button) return
                    if (item.objectName === "toastAction" && item.modelData === data.answer) button = item
                    const kids = item.children || []
                    for (let i = 0; i < kids.length; ++i) look(kids[i])
                }
                look(card)
                verify(button, data.answer)
                mouseClick(reached(button))
                tryVerify(function() { return toastCard() === null }, 20000, "the toast closed")
            }
            // The old layout gone before the next is built (its top bar unmounts as it goes).
            const rebuild = function() {
                shell.destroy()
                tryVerify(function() { return !ShellChromeState.shellTopBarMounted }, 20000, "the old layout gone")
                return createTemporaryObject(composerShellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            }
            // The layout built again in the same run announces nothing new.
            shell = rebuild()
            settled(shell)
            tryVerify(function() { const c = find(shell, "floatingComposer"); return c && userInput.reachable(c) }, 20000)
            compare(announced(), 1, "once a run")
            // The next start of the app, with the same update found.
            shell.destroy()
            tryVerify(function() { return !ShellChromeState.shellTopBarMounted }, 20000, "the old layout gone")
            shellTest.startAgain()
            shellTest.updateState(data.version, false, "idle", 0)
            shell = createTemporaryObject(composerShellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            settled(shell)
            tryVerify(function() { const c = find(shell, "floatingComposer"); return c && userInput.reachable(c) }, 20000)
            if (data.again)
                tryVerify(function() { return announced() === 2 }, 20000, "announced again")
            else {
                // The observer announces after the shell's first frame: wait for that frame.
                nextFrame(shell)
                nextFrame(shell)
                compare(announced(), 1, "not again once answered")
            }
            shellTest.updateState("", false, "idle", 0)
        }
    }
}

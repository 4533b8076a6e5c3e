import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views

// The shell's page stack as a user walks it: a page left by the menu, the rail, the back control,
// or a push followed by a replace, is no longer drawn under the page that took its place, and the
// page shown is the one the location names, wholly faded in. The pages are the root view's own,
// placeholders included (no service answers: the built pages show their error state).
Item {
    id: root
    width: 1600
    height: 900

    Component { id: appRootComponent; AppRoot {} }

    function findAll(item, name, out) {
        if (!item)
            return out
        if (item.objectName === name)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], name, out)
        return out
    }
    function find(item, name) {
        const all = findAll(item, name, [])
        return all.length > 0 ? all[0] : null
    }
    // Drawn: the item and every item above it are visible and not wholly transparent.
    function drawn(item) {
        for (let i = item; i; i = i.parent)
            if (!i.visible || i.opacity === 0)
                return false
        return true
    }
    // Wholly drawn: as drawn, with no fade left on the way up.
    function wholly(item) {
        for (let i = item; i; i = i.parent)
            if (!i.visible || i.opacity < 1)
                return false
        return true
    }
    // The pages this walk visits, by their object names.
    readonly property var walkedPages: ["settingsPage", "themeSettingsPage", "diagnosticsSettingsPage", "copyIdsPage",
        "teamPage", "teamMemberDetailPage", "teamMemberEditPage", "dashboardPage"]
    // The pages now drawn: the walked pages by object name, and any placeholder page by its title
    // (the mark and the title are drawn together).
    function pagesDrawn(app) {
        const out = []
        for (let i = 0; i < walkedPages.length; ++i)
            if (findAll(app, walkedPages[i], []).some(function(p) { return drawn(p) }))
                out.push(walkedPages[i])
        return out.concat(findAll(app, "placeholderTitle", []).filter(function(t) { return drawn(t.parent) }).map(function(t) { return t.text }))
    }

    UserTestCase {
        id: tc
        name: "PageStack"
        when: windowShown

        property var app: null

        function init() {
            AppScope.router.go("/dashboard")
            app = createTemporaryObject(appRootComponent, root)
            verify(app)
            tryVerify(function() { return root.find(app, "rail_settings") !== null }, 20000, "the shell's rail")
        }

        function navigator() { return root.find(app, "shellNavigator") }
        function settled() {
            tryVerify(function() { const nav = navigator(); return nav && !nav.busy }, 20000, "the page stack came to rest")
        }
        function clickRail(mode) {
            const icon = root.find(app, "rail_" + mode)
            verify(icon, "rail " + mode)
            mouseClick(reached(icon))
        }
        // A row of the menu column, scrolled into view with the wheel as a user would.
        function clickMenu(label) {
            let row = null
            // The column slides open with its mode: a row is clicked once it stands still.
            tryVerify(function() {
                const slot = root.find(app, "middleColumnSlot")
                row = root.find(app, "menuRow_" + label)
                return row !== null && root.drawn(row) && slot.width === 280
            }, 20000, "menu row " + label)
            const list = root.find(app, "menuList")
            // Scrolled with the wheel until the row, as it is at that look, stands inside the list at
            // rest: on a busy machine the column may still be filling in (its rows made again, its
            // place reset) after the row is first found.
            for (let k = 0; ; ++k) {
                tryVerify(function() {
                    row = root.find(app, "menuRow_" + label)
                    return !list.moving && row !== null && root.drawn(row)
                }, 20000, "menu row " + label + " at rest")
                const p = row.mapToItem(list, 0, row.height / 2)
                if (p.y > 0 && p.y < list.height)
                    break
                verify(k < 40, "the wheel brings menu row " + label + " into view")
                const before = list.contentY
                mouseWheel(reached(list), list.width / 2, list.height / 2, 0, p.y > 0 ? -120 : 120)
                tryVerify(function() { return list.contentY !== before }, 20000, "the menu scrolls towards " + label)
            }
            mouseClick(reached(row))
        }
        function clickBack() {
            const back = root.find(root.find(app, "shellTopBar"), "topBarBack")
            verify(back && root.drawn(back), "the shell's back control")
            mouseClick(reached(back))
        }
        function openTheme() {
            clickRail("settings")
            clickMenu("Theme")
            tryCompare(AppScope.router, "path", "/settings/theme")
            settled()
            compare(root.pagesDrawn(app), ["themeSettingsPage"])
        }
        // The page with `objectName` is shown, wholly faded in, and no placeholder is drawn.
        function pageShown(objectName) {
            settled()
            let page = null
            tryVerify(function() { page = root.find(app, objectName); return page !== null && root.wholly(page) }, 20000, objectName + " shown")
            compare(root.pagesDrawn(app), [objectName], "pages drawn with " + objectName)
        }

        function test_leavingThemePage_data() {
            return [
                { tag: "by the menu", how: "menu" },
                { tag: "by the rail", how: "rail" },
                { tag: "back after a push", how: "back" },
                { tag: "a push, then a replace", how: "pushReplace" }
            ]
        }
        function test_leavingThemePage(data) {
            openTheme()
            if (data.how === "menu") {
                clickRail("commandCenter")
                settled()
                clickMenu("Team")
                tryCompare(AppScope.router, "path", "/team")
                pageShown("teamPage")
                // The member's page and its editor open from the team page's links.
                AppScope.router.go("/team/member/m-1")
                pageShown("teamMemberDetailPage")
                AppScope.router.go("/team/member/m-1/edit")
                pageShown("teamMemberEditPage")
            } else if (data.how === "rail") {
                clickRail("dashboard")
                tryCompare(AppScope.router, "path", "/dashboard")
                pageShown("dashboardPage")
            } else if (data.how === "back") {
                // A link pushes the team page over the theme page; back returns to it, and the
                // team page is gone.
                AppScope.router.push("/team")
                pageShown("teamPage")
                clickBack()
                tryCompare(AppScope.router, "path", "/settings/theme")
                settled()
                tryCompare(root.pagesDrawn(app), "length", 1)
                compare(root.pagesDrawn(app), ["themeSettingsPage"])
                verify(!root.find(app, "teamPage") || !root.drawn(root.find(app, "teamPage")), "the team page left is still drawn")
            } else {
                AppScope.router.push("/team/member/m-1")
                pageShown("teamMemberDetailPage")
                // The editor replaces the whole stack (as its save does with the team page).
                AppScope.router.go("/team/member/m-1/edit")
                pageShown("teamMemberEditPage")
                // Back from the editor: the member's page, which the replace put under it unshown.
                clickBack()
                tryCompare(AppScope.router, "path", "/team/member/m-1")
                pageShown("teamMemberDetailPage")
                // (the menu is clicked once the stack has come to rest, as a user's eye would wait)
                settled()
                clickMenu("Team")
                tryCompare(AppScope.router, "path", "/team")
                pageShown("teamPage")
            }
        }

        // A page opened from the menu by the keys takes them: its first control holds them, with
        // its ring, the next Tab goes on through the page and Shift+Tab from there comes back to the
        // menu. A page opened by a click takes them itself, as before, with no ring anywhere. A page
        // shown without the menu (Ads) takes the row away with its column: its first control still
        // holds the keys, not the row gone from sight. A page still loading (Associates) holds them
        // itself until its first control is drawn, which then takes them.
        function test_menuRowOpenedByKeysHandsThemToThePage_data() {
            const toDocuments = { rows: ["Calendar", "Notes", "Documents"], path: "/documents", menuStays: true }
            return [
                Object.assign({ tag: "Return", key: Qt.Key_Return }, toDocuments),
                Object.assign({ tag: "Space", key: Qt.Key_Space }, toDocuments),
                { tag: "Return into a page without the menu", key: Qt.Key_Return,
                  rows: ["Messaging", "Reviews", "Ads"], path: "/ads", menuStays: false },
                { tag: "Return into a page still loading", key: Qt.Key_Return,
                  rows: ["Supporters", "Associates"], path: "/associates", menuStays: true, loading: "associatesPlaceholder" },
                { tag: "a click", key: 0, path: "/team" },
            ]
        }
        function test_menuRowOpenedByKeysHandsThemToThePage(data) {
            clickRail("commandCenter")
            settled()
            if (data.key === 0) {
                clickMenu("Team")
            } else {
                // The first row takes the keys as a Tab would give them (it may lie below the fold).
                let from = null
                tryVerify(() => { from = root.find(app, "menuRow_" + data.rows[0]); return from !== null && from.visible }, 20000,
                          "the " + data.rows[0] + " row")
                from.forceActiveFocus(Qt.TabFocusReason)
                for (let i = 1; i < data.rows.length; ++i) {
                    keyClick(Qt.Key_Tab)
                    const name = "menuRow_" + data.rows[i]
                    tryVerify(() => { const row = root.find(app, name); return row && row.activeFocus }, 20000,
                              "Tab reaches the " + data.rows[i] + " row")
                }
                keyClick(data.key)
            }
            tryCompare(AppScope.router, "path", data.path)
            settled()
            const win = app.Window.window
            const page = navigator().currentItem
            // Seen still loading once the stack is at rest (as it is unless the machine is slow), the
            // page holds the keys itself until its first control is drawn.
            if (data.loading && root.find(page, data.loading) !== null)
                compare(win.activeFocusItem, page, "the page holds the keys while it has no control")
            const inPage = function(item) {
                for (let p = item; p; p = p.parent)
                    if (p === page)
                        return true
                return false
            }
            if (data.key === 0) {
                verify(win.activeFocusItem === page, "a click leaves the keys with the page itself: " + win.activeFocusItem)
                return
            }
            let first = null
            tryVerify(function() { first = win.activeFocusItem; return first !== page && inPage(first) }, 20000,
                      "the keys are in the page opened, not on " + win.activeFocusItem)
            verify(first.visualFocus, "the control holding the keys shows its ring: " + first)
            compare(first, page.nextItemInFocusChain(true), "the keys are where a Tab into the page lands")
            keyClick(Qt.Key_Tab)
            verify(inPage(win.activeFocusItem) && win.activeFocusItem !== first, "the next Tab goes on through the page")
            keyClick(Qt.Key_Backtab)
            compare(win.activeFocusItem, first)
            if (!data.menuStays)
                return
            keyClick(Qt.Key_Backtab)
            verify(String(win.activeFocusItem.objectName).startsWith("menuRow_"),
                   "Shift+Tab from the page's first control goes back to the menu: " + win.activeFocusItem)
        }

        // Back from the last page of a chain the menu opened at once ("Copy IDs" sits under
        // "Diagnostics" under "Settings"): the page above the one left is shown,
        // and only that one.
        function test_backThroughAChainShowsThePageAbove() {
            clickRail("settings")
            clickMenu("Copy IDs")
            tryCompare(AppScope.router, "path", "/settings/diagnostics/copy")
            settled()
            compare(root.pagesDrawn(app), ["copyIdsPage"])
            clickBack()
            tryCompare(AppScope.router, "path", "/settings/diagnostics")
            settled()
            tryVerify(function() { return root.pagesDrawn(app).length === 1 }, 20000, "one page drawn")
            compare(root.pagesDrawn(app), ["diagnosticsSettingsPage"])
            clickBack()
            tryCompare(AppScope.router, "path", "/settings")
            settled()
            tryVerify(function() { return root.pagesDrawn(app).length === 1 }, 20000, "one page drawn")
            compare(root.pagesDrawn(app), ["settingsPage"])
        }

        // A push cut short by the next one, then back: the page come back to is wholly drawn,
        // not left at the fade it had when the push was cut short.
        function test_pageComeBackToAfterACutShortPushIsWhole() {
            openTheme()
            clickRail("commandCenter")
            settled()
            clickMenu("Team")
            tryCompare(AppScope.router, "path", "/team")
            AppScope.router.push("/team/member/m-1")
            pageShown("teamMemberDetailPage")
            clickBack()
            tryCompare(AppScope.router, "path", "/team")
            pageShown("teamPage")
        }
    }
}

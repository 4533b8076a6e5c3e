import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Analytics

// The ads page against the local service's seed, driven as a user: the table with its actions
// column, a window pill and a platform chip, a pause from the row menu (a second tap meanwhile
// refused), the budget dialog typed into (opened twice), the default time windows sent, and the
// campaign page of a row. Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1280
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    // Where the view model's questions (the delete confirmation) show.
    DialogHost { anchors.fill: parent; z: 10 }

    Component { id: adsPage; AdsPage { height: root.height } }
    Component { id: detailPage; AdDetailPage { height: root.height } }
    Component { id: adSetsSection; AdSetsSection { } }

    function kebabs(item, out) {
        if (!item || item.visible === false)
            return out
        if (String(item.objectName || "").indexOf("kebab_") === 0)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            kebabs(kids[i], out)
        if (item.contentItem && !Tree.among(kids, item.contentItem))
            kebabs(item.contentItem, out)
        return out
    }
    function windowItem(name) { return Tree.findNamed(root.Window.window.contentItem, name) }
    function windowText(text) { return Tree.findText(root.Window.window.contentItem, text) }

    UserTestCase {
        name: "AdsPages"
        when: windowShown

        function awaitToast(toast) {
            let seen = []
            tryVerify(function() { seen = seen.concat(adsService.takeToasts()); return seen.indexOf(toast) >= 0 }, 15000,
                      "toasts: " + seen.join(" | "))
            return seen
        }
        function openPage() {
            testRouter.start("/ads")
            const page = createTemporaryObject(adsPage, root, { width: root.width })
            tryVerify(function() { return page.vm.hasLoaded && !page.vm.isLoading }, 15000, "the ads did not load")
            return page
        }
        // Scrolls the page until `item` shows (the table's rows settle their places over a few
        // layout passes, so the place is read again after each move).
        function scrollTo(page, item) {
            const scroller = Tree.findNamed(page, "adsScroller")
            tryVerify(function() {
                const at = item.mapToItem(scroller.contentItem, 0, 0)
                scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height, at.y - 80))
                const y = item.mapToItem(null, 0, 0).y
                return y >= 0 && y + item.height <= root.height && userInput.reachable(item)
            }, 20000, "scrolled to " + item.objectName)
        }
        function chooseFromMenu(page, campaignId, label) {
            const kebab = Tree.findNamed(page, "kebab_" + campaignId)
            verify(kebab, "no menu for " + campaignId)
            scrollTo(page, kebab)
            mouseClick(reached(kebab))
            tryVerify(function() { return !!windowText(label) }, 20000, "menu item " + label + " kebab at " + JSON.stringify(kebab.mapToItem(null, 0, 0)))
            mouseClick(reached(() => windowText(label)))
        }

        // The contrast of two opaque colours (1 to 21), as the accessibility guidelines count it.
        function contrastRatio(a, b) {
            function lin(v) { return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            function lum(c) { c = Qt.color(c); return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b) }
            const la = lum(a), lb = lum(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        // A translucent colour as it shows over an opaque one.
        function over(c, under) {
            c = Qt.color(c); under = Qt.color(under)
            return Qt.rgba(c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a), c.b * c.a + under.b * (1 - c.a), 1)
        }

        // The ad list requests (the journal's prefix would take the ad-set ones too).
        function adsOf() { return adsService.requests("/ads-management/ads").filter(function(r) { return r.path === "/ads-management/ads" }) }

        function cleanup() {
            adsService.unpinNow()
            adsService.unpinLocale()
            root.width = 1280
            root.height = 900
        }

        function init() {
            adsService.reset()
            AppScope.ads.reset()
            adsService.takeToasts()
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function test_pageAndTable_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_pageAndTable(data) {
            AppTheme.setModeOverride(data.mode)
            adsService.clearJournal()
            const page = openPage()
            const stats = adsService.requests("/ads-analytics/stats")
            compare(stats.length, 3)
            const table = Tree.findNamed(page, "campaignTable")
            verify(table)
            compare(table.columns.length, 8)   // no team: every right holds, so the actions column is there
            verify(!!Tree.findText(page, "Petition drive"))
            // Each row reads aloud as its campaign, account, platform and impressions.
            const first = Tree.findNamed(table, "row0")
            verify(first)
            compare(first.Accessible.name, table.rows[0].rowLabel)
            verify(/^.+, .+, [a-z]+, \d+ impressions$/.test(first.Accessible.name), first.Accessible.name)
            render("ads-page-" + data.mode)

            // The "7d" pill reloads with its own window.
            adsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "range_7d")))
            tryVerify(function() { return adsService.requests("/ads-analytics/stats").length === 3 && !page.vm.isLoading }, 15000)
            const body = adsService.requests("/ads-analytics/stats")[0].body
            const start = new Date(UiLogic.now().getTime() - 7 * 24 * 3600 * 1000)
            compare(body.startDate, Qt.formatDate(start, "yyyy-MM-dd"))

            // A platform chip narrows the table without a request.
            adsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "platform_google")))
            tryVerify(function() { return !Tree.findText(page, "Petition drive") })
            verify(!!Tree.findText(page, "Search — name terms"))
            compare(adsService.requests("/ads-").length, 0)
            verify(!!Tree.findText(page, "Google campaigns"))
            mouseClick(reached(() => Tree.findNamed(page, "platform_all")))
            render("ads-page-all-" + data.mode)
        }

        // The actions menu of the table's last row, scrolled near the window's bottom, opens above
        // its kebab and lies right next to it (placed by the rows it draws, not by a guessed row
        // height that put it beside another campaign's row), inside the window, in both themes.
        function test_lastRowMenuBesideItsRow_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_lastRowMenuBesideItsRow(data) {
            AppTheme.setModeOverride(data.mode)
            // A short window, so the table runs past its bottom and the last row sits low.
            const oldHeight = root.height
            root.height = 520
            root.Window.window.height = 520
            try {
                lastRowMenu(data)
            } finally {
                root.height = oldHeight
                root.Window.window.height = oldHeight
            }
        }
        function lastRowMenu(data) {
            const page = openPage()
            const scroller = Tree.findNamed(page, "adsScroller")
            // The lowest kebab the table shows is the last row's; the page scrolls it to 90 px
            // above the window's bottom.
            let kebab = null
            tryVerify(function() {
                const all = kebabs(Tree.findNamed(page, "campaignTable"), [])
                kebab = null
                for (const k of all)
                    if (!kebab || k.mapToItem(null, 0, 0).y > kebab.mapToItem(null, 0, 0).y)
                        kebab = k
                if (!kebab)
                    return false
                const y = kebab.mapToItem(null, 0, 0).y
                if (Math.abs(y - (root.height - 90)) > 2)
                    scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height, scroller.contentY + y - (root.height - 90)))
                return userInput.reachable(kebab)
            }, 15000)
            const at = kebab.mapToItem(null, 0, 0, kebab.width, kebab.height)
            verify(at.y > root.height / 2, "the last row's kebab is at " + at.y + ", not in the window's lower half")
            for (let opening = 0; opening < 2; ++opening) {
                mouseClick(kebab)
                tryVerify(function() { return !!windowText("Edit in Ads Manager") }, 20000)
                const loader = windowItem("popupMenuLoader")
                verify(loader && loader.item, "no open menu")
                const menu = loader.item
                tryVerify(function() { return menu.opacity === 1 && menu.height > 0 })
                const m = menu.mapToItem(null, 0, 0, menu.width, menu.height)
                verify(m.y >= 0 && m.y + m.height <= root.height, "the menu spans " + m.y + "-" + (m.y + m.height) + " of " + root.height)
                // Above the kebab: its bottom edge 4 px over the kebab's top.
                verify(Math.abs(at.y - (m.y + m.height)) <= 6,
                       "the menu ends at " + (m.y + m.height) + ", the kebab starts at " + at.y)
                if (opening === 0)
                    render("ads-last-row-menu-" + data.mode)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !windowText("Edit in Ads Manager") })
            }
        }

        // At 800 px the table is wider than the page: a scroll bar shows that it scrolls, Right
        // scrolls it from the keyboard, and Tab onto a row's actions menu brings that column
        // (with Spend and CTR before it) into view.
        function test_tableAt800ByKeyboard() {
            testRouter.start("/ads")
            const page = createTemporaryObject(adsPage, root, { width: 800 })
            tryVerify(function() { return page.vm.hasLoaded && !page.vm.isLoading }, 15000, "the ads did not load")
            const table = Tree.findNamed(page, "campaignTable")
            const scroller = table.parent.parent
            tryVerify(function() { return scroller.width > 0 && table.width > scroller.width }, 20000, "the table is wider")
            const bar = Tree.findNamed(page, "campaignTableScrollBar")
            verify(bar && bar.visible && bar.width > 0 && bar.height > 0, "a visible sideways scroll bar")
            tryVerify(function() { return bar.opacity > 0.5 }, 20000, "the bar shows without a scroll")
            compare(scroller.contentX, 0)
            scroller.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            verify(scroller.contentX > 0, "Right scrolls the table")
            keyClick(Qt.Key_Left)
            compare(scroller.contentX, 0)
            const kebab = Tree.findNamed(table, "kebab_" + table.rows[0].id)
            verify(kebab)
            const inView = function(item) {
                const at = item.mapToItem(scroller, 0, 0)
                return at.x >= 0 && at.x + item.width <= scroller.width
            }
            verify(!inView(kebab), "the actions column starts out of view")
            for (let i = 0; i < 40 && !kebab.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(kebab.activeFocus, "Tab reaches the first row's actions")
            tryVerify(function() { return inView(kebab) }, 20000, "the actions scrolled into view")
            keyClick(Qt.Key_Space)
            tryVerify(function() { return Tree.findNamed(page, "campaignMenu") !== null || Tree.findNamed(root, "campaignMenu") !== null }, 20000, "the menu opens")
        }

        // Tab walks every campaign's actions, down the table below the page's fold and back up,
        // each in sight when it has the keys (the table makes its rows as they come near the
        // view: they are known by name).
        function test_actionsInSightByTab() {
            const page = openPage()
            const scroller = Tree.findNamed(page, "adsScroller")
            const names = kebabs(page, []).map(k => k.objectName)
            verify(names.length > 8, "too few campaigns to pass the fold: " + names.length)
            const inSight = function(item) {
                const at = item.mapToItem(scroller, 0, 0)
                return at.y >= 0 && at.y + item.height <= scroller.height
            }
            reached(() => Tree.findNamed(page, names[0])).forceActiveFocus(Qt.TabFocusReason)
            const walk = function(key, to) {
                const seen = []
                for (let i = 0; i < 400; ++i) {
                    keyClick(key)
                    const now = root.Window.activeFocusItem
                    const name = now ? String(now.objectName) : ""
                    if (names.indexOf(name) < 0)
                        continue
                    seen.push(name)
                    verify(inSight(now), name + " has the keys out of sight at " + scroller.contentY)
                    if (name === to)
                        return seen
                }
                fail("the keys never reached " + to + " after " + seen.join(", "))
            }
            compare(walk(Qt.Key_Tab, names[names.length - 1]).length, names.length - 1)
            verify(scroller.contentY > 100, "the page never scrolled")
            compare(walk(Qt.Key_Backtab, names[0]).length, names.length - 1)
        }

        // The keyboard alone on a row's actions: Tab to the kebab, Space opens the menu, Escape
        // closes it; Space again, Down to "Adjust budget", Return opens the dialog on its field,
        // Escape closes it. Each time the kebab holds the keyboard again with its focus ring, and
        // Tab goes on from it to the next row's.
        function kebabRow(item) {
            for (let p = item; p; p = p.parent)
                if (/^row\d+$/.test(String(p.objectName)))
                    return p
            return null
        }
        function test_rowMenuAndDialogGiveTheKeysBack() {
            const page = openPage()
            const kebab = Tree.findNamed(page, "kebab_o-cmp-spring")
            verify(kebab)
            for (let i = 0; i < 60 && !kebab.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(kebab.activeFocus, "Tab reaches the row's actions")
            const backOnTheKebab = (why) => {
                tryVerify(() => kebab.activeFocus, 20000, "the keyboard is back on the kebab after " + why)
                verify(kebab.visualFocus, "with its focus ring after " + why)
            }
            keyClick(Qt.Key_Space)
            tryVerify(() => !!windowText("Adjust budget"), 20000, "the menu opens")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !windowText("Adjust budget"), 20000, "Escape closes the menu")
            backOnTheKebab("the menu")
            keyClick(Qt.Key_Space)
            tryVerify(() => !!windowText("Adjust budget"), 20000, "the menu opens again")
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Down)  // Edit, Pause (Resume is off for a running campaign), Adjust budget
            keyClick(Qt.Key_Return)
            tryVerify(() => { const f = windowItem("amountField"); return f && f.editorFocused }, 20000, "the dialog takes the keyboard")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !windowItem("amountField"), 20000, "Escape closes the dialog")
            backOnTheKebab("the dialog")
            // Tab goes on to the next row (Return opens that campaign), then to its actions.
            const row = kebabRow(kebab)
            keyClick(Qt.Key_Tab)
            compare(String(root.Window.activeFocusItem.objectName), "row" + (row.index + 1), "Tab goes on to the next row")
            keyClick(Qt.Key_Tab)
            verify(root.Window.activeFocusItem !== kebab && String(root.Window.activeFocusItem.objectName).indexOf("kebab_") === 0,
                   "Tab goes on to the next row's actions, not " + root.Window.activeFocusItem)
            compare(kebabRow(root.Window.activeFocusItem).index, row.index + 1)
            // Shift+Tab back to that row: Return opens its campaign, as a click on the row does.
            keyClick(Qt.Key_Backtab)
            const next = root.Window.activeFocusItem
            compare(String(next.objectName), "row" + (row.index + 1))
            keyClick(Qt.Key_Return)
            compare(AppScope.router.path, page.vm.campaignLocation(next.modelData))
        }

        function test_pauseFromTheMenu() {
            AppTheme.setModeOverride("light")
            const page = openPage()
            // The menu as it opens, then closed with Escape.
            mouseClick(reached(() => Tree.findNamed(page, "kebab_o-cmp-spring")))
            tryVerify(function() { return !!windowText("Edit in Ads Manager") })
            render("ads-menu-light")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !windowText("Edit in Ads Manager") })
            adsService.holdAnswer("PUT", "/ads-management/campaigns/:id")
            adsService.clearJournal()
            chooseFromMenu(page, "o-cmp-spring", "Pause")
            // A second tap while the pause runs sends nothing and says so.
            chooseFromMenu(page, "o-cmp-spring", "Pause")
            awaitToast("Couldn't pause this campaign. Try again in a moment.")
            tryVerify(function() { return adsService.heldAnswers() === 1 }, 10000)
            compare(adsService.releaseAnswers(), 1)
            awaitToast("Paused on meta.")
            const puts = adsService.requests("/ads-management/campaigns/", "PUT")
            compare(puts.length, 1)
            compare(puts[0].body.status, "PAUSED")
            compare(puts[0].body.adAccountId, "o-act-meta-main")
        }

        function test_budgetDialog_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_budgetDialog(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            // Opened and cancelled first; then opened again and saved.
            chooseFromMenu(page, "o-cmp-spring", "Adjust budget")
            tryVerify(function() { return !!windowItem("amountField") })
            mouseClick(reached(() => windowItem("cancelButton")))
            tryVerify(function() { return !windowItem("amountField") })
            chooseFromMenu(page, "o-cmp-spring", "Adjust budget")
            tryVerify(function() { return !!windowItem("amountField") })
            const field = windowItem("amountField")
            mouseClick(reached(field))
            for (const key of [Qt.Key_1, Qt.Key_2, Qt.Key_A, Qt.Key_Period, Qt.Key_5])
                keyClick(key)
            tryCompare(field, "text", "12.5")
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Backspace)
            for (const key of [Qt.Key_1, Qt.Key_5, Qt.Key_0, Qt.Key_0])
                keyClick(key)
            compare(field.text, "1500")
            // "Daily" and "Lifetime cap" share the toggle's width between its padded ends.
            const cadence = windowItem("cadence")
            const daily = Tree.findNamed(cadence, "segment0"), lifetime = Tree.findNamed(cadence, "segment1")
            compare(daily.width, lifetime.width)
            compare(daily.width + lifetime.width + 8, cadence.width, "the segments leave the toggle's end empty")
            compare(lifetime.mapToItem(cadence, lifetime.width, 0).x, cadence.width - 4)
            mouseClick(reached(() => windowText("Lifetime cap")))
            render("ads-budget-" + data.mode)
            adsService.clearJournal()
            mouseClick(reached(() => windowItem("saveButton")))
            awaitToast("Bumped to $1.5K/lifetime cap on Meta.")
            const put = adsService.requests("/ads-management/campaigns/", "PUT")[0]
            // (The key order of the body is the service's test; the journal reads it as a map.)
            compare(put.body.budget.amount, 1500)
            compare(put.body.budget.type, "LIFETIME")
            compare(put.body.budget.currency, "USD")
            tryVerify(function() { return !windowItem("amountField") })
        }

        // A change the platform refuses leaves its dialog open with what was entered, ready to be
        // sent again; sent again and made, the dialog closes.
        function test_refusedChangeKeepsTheDialog_data() {
            return [{ tag: "budget", campaign: "o-cmp-spring", item: "Adjust budget", field: "amountField",
                      message: "(#17) User request limit reached",
                      refused: "Meta rate-limited the request. Give it a couple of minutes and try again.",
                      made: "Bumped to $75/day on Meta." },
                    { tag: "schedule", campaign: "o-cmp-search", item: "Change schedule", field: "dateField_Ends",
                      message: "RESOURCE_EXHAUSTED",
                      refused: "Google rate-limited the request. Give it a couple of minutes and try again.",
                      made: "Schedule updated on Google — ending Sep 30, 2025." },
                    { tag: "dayparting", campaign: "o-cmp-spring", item: "Time-of-day windows", field: "window0",
                      message: "(#17) User request limit reached",
                      refused: "Meta rate-limited the request. Give it a couple of minutes and try again.",
                      made: "Time windows set on Meta — I'll only run ads during the times you picked." }]
        }
        function test_refusedChangeKeepsTheDialog(data) {
            const page = openPage()
            adsService.pinNow("2025-09-10T12:00:00")
            chooseFromMenu(page, data.campaign, data.item)
            tryVerify(function() { return !!windowItem(data.field) })
            const send = () => {
                if (data.tag === "budget")
                    keyClick(Qt.Key_Return)
                else
                    mouseClick(reached(() => windowItem("saveButton")))
            }
            if (data.tag === "budget") {
                mouseClick(reached(() => windowItem("amountField")))
                keyClick(Qt.Key_7)
                keyClick(Qt.Key_5)
            } else if (data.tag === "schedule") {
                mouseClick(reached(() => windowItem("dateField_Ends")))
                mouseClick(reached(() => windowItem("day_2025-09-30")))
                mouseClick(reached(() => windowItem("doneButton")))
                tryVerify(function() { return !windowItem("doneButton") })
            }
            adsService.hook("fail-next-mutation", JSON.stringify({ status: 503, message: data.message }))
            adsService.takeToasts()
            send()
            awaitToast(data.refused)
            verify(!!windowItem(data.field), "the dialog closed on a refusal")
            tryVerify(function() { return windowItem("saveButton").enabled }, 20000, "the dialog stays busy")
            if (data.tag === "budget")
                compare(windowItem("amountField").text, "75")
            if (data.tag === "schedule")
                verify(!!windowText("Sep 30, 2025"), "the end date picked was lost")
            adsService.clearJournal()
            send()
            awaitToast(data.made)
            tryVerify(function() { return !windowItem(data.field) })
            compare(adsService.requests("/ads-management/", "PUT").length, 1)
        }

        function test_daypartingDefaultWindow() {
            AppTheme.setModeOverride("light")
            const page = openPage()
            chooseFromMenu(page, "o-cmp-spring", "Time-of-day windows")
            tryVerify(function() { return !!windowItem("window0") })
            render("ads-dayparting-light")
            adsService.clearJournal()
            const save = windowItem("saveButton")
            verify(save.width > 0 && save.height > 0, "save " + save.width + "x" + save.height)
            mouseClick(reached(save))
            tryVerify(function() { return adsService.requests("/ads-management/").length > 0 }, 20000, "nothing sent: " + JSON.stringify(windowText("Window 1") !== null))
            awaitToast("Time windows set on Meta — I'll only run ads during the times you picked.")
            const put = adsService.requests("/ads-management/audiences/", "PUT")[0]
            compare(put.body.dayparting.timezone, "USER")
            compare(put.body.dayparting.windows.length, 1)
            compare(JSON.stringify(put.body.dayparting.windows[0].days), "[1,2,3,4,5]")
            compare(put.body.dayparting.windows[0].startMinute, 540)
            compare(put.body.dayparting.windows[0].endMinute, 1020)
        }

        // In a window 700 high the windows added scroll inside the dialog, and Cancel and Save stay
        // in sight and are pressed by the pointer or reached by Tab: every window added is sent.
        function test_daypartingManyWindowsInAShortWindow_data() {
            return [{ tag: "three windows, Save clicked", windows: 3, byKeys: false },
                    { tag: "eight windows, Save by Tab and Return", windows: 8, byKeys: true }]
        }
        function test_daypartingManyWindowsInAShortWindow(data) {
            root.height = 700
            tryCompare(root.Window.window, "height", 700)
            const page = openPage()
            chooseFromMenu(page, "o-cmp-spring", "Time-of-day windows")
            tryVerify(function() { return !!windowItem("window0") })
            for (let i = 1; i < data.windows; ++i) {
                const add = reached(() => windowItem("addWindow"))
                mouseClick(add)
                tryVerify(function() { return !!windowItem("window" + i) }, 20000, "window " + (i + 1) + " added")
            }
            const save = windowItem("saveButton")
            const cancel = windowItem("cancelButton")
            const inWindow = function(item) {
                const at = item.mapToItem(null, 0, 0)
                return at.y >= 0 && at.y + item.height <= root.Window.window.height
            }
            tryVerify(function() { return inWindow(save) && inWindow(cancel) }, 20000,
                      "Save and Cancel in the window: Save at " + JSON.stringify(save.mapToItem(null, 0, 0)))
            adsService.clearJournal()
            if (data.byKeys) {
                windowItem("day0_0").forceActiveFocus(Qt.TabFocusReason)
                for (let i = 0; i < 120 && !save.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(save.activeFocus, "Tab reaches Save")
                verify(inWindow(save), "Save in sight with the keys on it")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(reached(save))
            }
            awaitToast("Time windows set on Meta — I'll only run ads during the times you picked.")
            const put = adsService.requests("/ads-management/audiences/", "PUT")[0]
            compare(put.body.dayparting.windows.length, data.windows)
            root.width = 1280
            root.height = 900
        }

        function test_detailByAddress() {
            const page = openPage()
            page.vm.setPlatform("google")
            page.visible = false
            // Found among all campaigns, though the Google chip is selected.
            const detail = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { platform: "meta", campaignId: "o-cmp-spring" } } })
            tryVerify(function() { return !!Tree.findNamed(detail, "detailBody") })
            verify(!!Tree.findText(detail, "The numbers"))
            tryVerify(function() { return !!Tree.findNamed(detail, "adSetRows") }, 20000)
            verify(!!Tree.findText(detail, "One account didn't respond"))
            render("ads-detail-light")
            page.vm.setPlatform("")
        }
            // The page's states at a narrow and a wide size in both themes: the first load (held back
        // by the service), a failed first load, the loaded page, and a failed reload over the
        // data it keeps.
        function test_states_data() {
            return [{ tag: "light wide", mode: "light", width: 1280 }, { tag: "dark wide", mode: "dark", width: 1280 },
                    { tag: "light narrow", mode: "light", width: 700 }, { tag: "dark narrow", mode: "dark", width: 700 }]
        }
        function test_states(data) {
            AppTheme.setModeOverride(data.mode)
            const size = data.width > 1000 ? "wide" : "narrow"
            adsService.holdAnswer("POST", "/ads-analytics/stats")
            testRouter.start("/ads")
            let page = createTemporaryObject(adsPage, root, { width: data.width })
            tryVerify(function() { return !!Tree.findNamed(page, "adsSkeleton") }, 20000, "no skeleton while loading")
            render("ads-loading-" + data.mode + "-" + size)
            tryVerify(function() { return adsService.heldAnswers() === 1 }, 10000)
            compare(adsService.releaseAnswers(), 1)
            tryVerify(function() { return page.vm.hasLoaded && !page.vm.isLoading }, 15000)
            verify(!Tree.findNamed(page, "adsErrorBanner"))
            render("ads-loaded-" + data.mode + "-" + size)

            // A reload that fails keeps the campaigns under the banner.
            for (const p of ["meta", "google", "linkedin"])
                adsService.hook("fail-stats", JSON.stringify({ platform: p, status: 503 }))
            // (The "Reload" button sits in the shell's top bar, which this scene has not.)
            page.vm.reload(true)
            tryVerify(function() { return page.vm.error.length > 0 && !page.vm.isLoading }, 15000)
            verify(!!Tree.findNamed(page, "adsErrorBanner"))
            verify(!!Tree.findText(page, "Could not load your ads right now"))
            verify(!!Tree.findText(page, "Petition drive"), "the campaigns were not kept")
            render("ads-reload-failed-" + data.mode + "-" + size)

            // A first load that fails: the banner, the empty read and the empty table text.
            AppScope.ads.reset()
            page.vm.reload(false)
            tryVerify(function() { return page.vm.error.length > 0 && !page.vm.isLoading }, 15000)
            verify(!page.vm.hasLoaded)
            verify(!!Tree.findNamed(page, "emptyCampaigns"))
            verify(!!Tree.findText(page, "Nothing is running yet — once an ad goes live I'll start summarising spend, CTR and what's worth doing next here."))
            render("ads-first-load-failed-" + data.mode + "-" + size)
            for (const p of ["meta", "google", "linkedin"])
                adsService.hook("fail-stats", JSON.stringify({ platform: p, status: 0 }))
        }

        // The seeded account whose token expired: named with its error over the figures that leave
        // it out. Then another window whose read fails shows the failure with nothing of the window
        // before, and read again shows the new window's campaigns.
        function test_accountsLeftOutAndAFailedWindow() {
            const page = openPage()
            const banner = Tree.findShownNamed(page, "adsAccountsBanner")
            verify(banner, "no banner for the account in error")
            verify(!!Tree.findText(banner, "One account didn't respond"))
            verify(!!Tree.findText(banner, "• Old agency account: Error validating access token: Session has expired"))
            verify(!!Tree.findText(banner, "The spend, the totals and the campaigns below leave it out."))
            verify(!!Tree.findText(page, "Petition drive"))

            for (const p of ["meta", "google", "linkedin"])
                adsService.hook("fail-stats", JSON.stringify({ platform: p, status: 503 }))
            mouseClick(reached(() => Tree.findNamed(page, "range_90d")))
            tryVerify(function() { return page.vm.range === "90d" && page.vm.error.length > 0 && !page.vm.isLoading }, 15000)
            verify(!!Tree.findNamed(page, "adsErrorBanner"))
            verify(!Tree.findText(page, "Petition drive"), "the window before's campaigns are still shown")
            verify(page.vm.observations.every(o => o.indexOf("in this window") < 0), page.vm.observations.join(" | "))
            verify(!Tree.findShownNamed(page, "adsAccountsBanner"))

            for (const p of ["meta", "google", "linkedin"])
                adsService.hook("fail-stats", JSON.stringify({ platform: p, status: 0 }))
            adsService.clearJournal()
            // (The "Reload" button sits in the shell's top bar, which this scene has not.)
            page.vm.reload(true)
            tryVerify(function() { return !!Tree.findText(page, "Petition drive") && !page.vm.isLoading }, 15000)
            verify(!Tree.findNamed(page, "adsErrorBanner"))
            const start = new Date(UiLogic.now().getTime() - 90 * 24 * 3600 * 1000)
            compare(adsService.requests("/ads-analytics/stats")[0].body.startDate, Qt.formatDate(start, "yyyy-MM-dd"))
        }

        // Only an end date: the body holds that date alone and the toast reads it back.
        function test_scheduleEndOnly() {
            AppTheme.setModeOverride("light")
            const page = openPage()
            adsService.pinNow("2025-09-10T12:00:00")
            chooseFromMenu(page, "o-cmp-search", "Change schedule")
            tryVerify(function() { return !!windowText("Change schedule") && !!windowItem("dateField_Ends") })
            adsService.clearJournal()
            mouseClick(reached(() => windowItem("saveButton")))
            tryVerify(function() { return !!windowText("Pick a start, an end, or both.") })
            compare(adsService.requests("/ads-management/").length, 0)
            mouseClick(reached(() => windowItem("dateField_Ends")))
            tryVerify(function() { return !!windowItem("day_2025-09-30") }, 20000, "the end picker did not open")
            verify(windowText("Pick an end date"))
            mouseClick(reached(() => windowItem("day_2025-09-30")))
            mouseClick(reached(() => windowItem("doneButton")))
            tryVerify(function() { return !windowText("Pick a start, an end, or both.") })
            render("ads-schedule-light")
            mouseClick(reached(() => windowItem("saveButton")))
            awaitToast("Schedule updated on Google — ending Sep 30, 2025.")
            const put = adsService.requests("/ads-management/campaigns/", "PUT")[0]
            compare(JSON.stringify(put.body.schedule), "{\"endDate\":\"2025-09-30\"}")
            compare(put.body.platform, "google")
            adsService.unpinNow()
        }

        // A window from 22:00 to 02:00 is refused before anything is sent; the picker is driven by keys.
        function test_daypartingPastMidnight() {
            AppTheme.setModeOverride("dark")
            const page = openPage()
            // A 24-hour locale, so the wheels read 09 … 22 whatever the machine's.
            adsService.pinLocale("de_DE")
            chooseFromMenu(page, "o-cmp-spring", "Time-of-day windows")
            tryVerify(function() { return !!windowItem("window0") })
            // The hour wheel has the keys when the picker opens, with its ring when the keys opened
            // it (Space on the time), without when a click did; "OK" or Return sets the time.
            function pick(field, presses, byReturn, byKeys) {
                if (byKeys) {
                    reached(() => windowItem(field)).forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(reached(() => windowItem(field)))
                }
                tryVerify(function() { return !!windowItem("timeWheel") })
                tryVerify(function() { return windowItem("hourWheel").activeFocus })
                compare(windowItem("hourWheel").visualFocus, byKeys, "the hour wheel's ring")
                for (let i = 0; i < presses; ++i)
                    keyClick(Qt.Key_Down)
                if (byReturn)
                    keyClick(Qt.Key_Return)
                else
                    mouseClick(reached(() => windowItem("timeOk")))
                tryVerify(function() { return !windowItem("timeWheel") })
            }
            pick("time0_startMinute", 13, false, false)   // 09 → 22
            pick("time0_endMinute", 9, true, true)        // 17 → 02
            compare(windowItem("time0_startMinute").contentItem.children[1].text, "22:00")
            compare(windowItem("time0_endMinute").contentItem.children[1].text, "02:00")
            mouseClick(reached(() => windowItem("addWindow")))
            tryVerify(function() { return !!windowItem("window1") })
            render("ads-dayparting-dark")
            adsService.clearJournal()
            mouseClick(reached(() => windowItem("saveButton")))
            tryVerify(function() { return !!windowText("Window 1: end time must be after the start time.") })
            compare(adsService.requests("/ads-management/").length, 0)
            mouseClick(reached(() => windowItem("cancelButton")))
            tryVerify(function() { return !windowItem("window0") })
            adsService.unpinLocale()
        }

        // LinkedIn keeps no time windows: the dialog says so, offers only "Close" and sends nothing.
        function test_daypartingLinkedIn() {
            const page = openPage()
            adsService.clearJournal()
            chooseFromMenu(page, "o-cmp-li-leads", "Time-of-day windows")
            tryVerify(function() { return !!windowText("Set time-of-day scheduling") })
            verify(!!windowText("LinkedIn doesn't support time-of-day scheduling natively. If you want to pause overnight on LinkedIn, set a start/end date via Change schedule instead, or I can run a manual pause/resume cron for you."))
            verify(!windowItem("window0"))
            verify(!windowItem("saveButton"))
            compare(windowItem("cancelButton").text, "Close")
            mouseClick(reached(() => windowItem("cancelButton")))
            tryVerify(function() { return !windowText("Set time-of-day scheduling") })
            compare(adsService.requests("/ads-management/").length, 0)
        }

        // Return, with the keys on no button of the dialog, does what its main button does, with
        // that button's checks: "Change schedule" with no date says what is missing and sends
        // nothing, the time windows are sent, the LinkedIn notice and a rejection's details close.
        function test_returnDoesTheMainAction_data() {
            return [{ tag: "schedule", campaign: "o-cmp-search", item: "Change schedule", title: "Change schedule",
                      stays: "Pick a start, an end, or both." },
                    { tag: "time windows", campaign: "o-cmp-spring", item: "Time-of-day windows", title: "Set time-of-day scheduling",
                      toast: "Time windows set on Meta — I'll only run ads during the times you picked.", sent: 1 },
                    { tag: "LinkedIn notice", campaign: "o-cmp-li-leads", item: "Time-of-day windows", title: "Set time-of-day scheduling" },
                    { tag: "rejection details", title: "Heads up — there's an issue" }]
        }
        function test_returnDoesTheMainAction(data) {
            const page = openPage()
            adsService.pinNow("2025-09-10T12:00:00")
            adsService.clearJournal()
            for (const round of [1, 2]) {
                if (data.campaign) {
                    chooseFromMenu(page, data.campaign, data.item)
                } else {
                    mouseClick(reached(() => Tree.findNamed(page, "platform_google")))
                    const mark = Tree.findNamed(page, "rejectionIndicator")
                    verify(mark, "no rejection mark")
                    scrollTo(page, mark)
                    mouseClick(reached(mark))
                }
                tryVerify(() => !!windowText(data.title), 20000, "the dialog opens, round " + round)
                tryVerify(() => root.Window.activeFocusItem !== null, 20000)
                keyClick(Qt.Key_Return)
                if (data.stays) {
                    tryVerify(() => !!windowText(data.stays), 20000, "Return ran the checks, round " + round)
                    verify(!!windowText(data.title), "the dialog stays")
                    keyClick(Qt.Key_Escape)
                } else if (data.toast) {
                    awaitToast(data.toast)
                }
                tryVerify(() => !windowText(data.title), 20000, "the dialog closes, round " + round)
            }
            compare(adsService.requests("/ads-management/", "PUT").length, 2 * (data.sent || 0))
            if (!data.campaign)
                mouseClick(reached(() => Tree.findNamed(page, "platform_all")))
        }

        // The calendar of "Change schedule" opened by the keys has them on its day, ring and all:
        // the arrows move them at once, Return picks the day and "Done" sets it.
        function test_scheduleDateByTheKeys() {
            const page = openPage()
            adsService.pinNow("2025-09-10T12:00:00")
            chooseFromMenu(page, "o-cmp-search", "Change schedule")
            tryVerify(() => !!windowItem("dateField_Starts"), 20000)
            const starts = windowItem("dateField_Starts")
            for (let i = 0; i < 10 && !starts.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(starts.activeFocus && starts.visualFocus, "Tab reaches \"Starts\"")
            keyClick(Qt.Key_Return)
            tryVerify(() => !!windowItem("dayGrid") && windowItem("dayGrid").activeFocus, 20000,
                      "the keys are on the days, not on " + root.Window.activeFocusItem)
            const ringOn = (day) => {
                const ring = Tree.findNamed(windowItem("day_" + day), "focusRing")
                return !!ring && ring.visible
            }
            verify(ringOn("2025-09-10"), "the ring on today")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            verify(ringOn("2025-09-18"), "the arrows moved the ring")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem.objectName, "doneButton")
            keyClick(Qt.Key_Return)
            tryVerify(() => !windowItem("doneButton"), 20000, "the calendar closes")
            tryVerify(() => !!windowText("Sep 18, 2025"), 20000, "the start picked")
            tryVerify(() => starts.activeFocus && starts.visualFocus, 20000, "the keys are back on \"Starts\", with its ring")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !windowItem("dateField_Starts"), 20000)
        }

        // The windows' times read to the minute, as the locale writes them: no seconds where the
        // locale's short form carries them.
        function test_daypartingTimesToTheMinute_data() {
            return [{ tag: "C", locale: "C", from: "09:00", to: "17:00" },
                    { tag: "German", locale: "de_DE", from: "09:00", to: "17:00" }]
        }
        function test_daypartingTimesToTheMinute(data) {
            const page = openPage()
            adsService.pinLocale(data.locale)
            chooseFromMenu(page, "o-cmp-spring", "Time-of-day windows")
            tryVerify(() => !!windowItem("time0_startMinute"), 20000)
            compare(windowItem("time0_startMinute").contentItem.children[1].text, data.from)
            compare(windowItem("time0_endMinute").contentItem.children[1].text, data.to)
            mouseClick(reached(() => windowItem("cancelButton")))
            tryVerify(() => !windowItem("window0"), 20000)
        }

        // Delete asks first: cancelled, nothing is sent; confirmed, the campaign is archived.
        function test_deleteAsksFirst() {
            AppTheme.setModeOverride("light")
            const page = openPage()
            adsService.clearJournal()
            chooseFromMenu(page, "o-cmp-summer", "Delete")
            tryVerify(function() { return adsService.dialogs().length > 0 })
            verify(adsService.dialogs()[0].indexOf("Delete this campaign?") >= 0, adsService.dialogs()[0])
            render("ads-delete-confirm-light")
            adsService.answerDialog(false)
            wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(adsService.requests("/ads-management/").length, 0)
            chooseFromMenu(page, "o-cmp-summer", "Delete")
            tryVerify(function() { return adsService.dialogs().length > 0 })
            adsService.answerDialog(true)
            awaitToast("Deleted. The platform keeps a soft-archive copy.")
            const del = adsService.requests("/ads-management/campaigns/", "DELETE")
            compare(del.length, 1)
            tryVerify(function() { return !Tree.findText(page, "Summer fete") })
        }

        // A refused change says so once: the view model's sentence, not the client's own error toast too.
        function test_oneFailureOneToast() {
            const page = openPage()
            adsService.hook("fail-next-mutation", JSON.stringify({ status: 400, message: "(#17) User request limit reached" }))
            adsService.takeToasts()
            chooseFromMenu(page, "o-cmp-spring", "Pause")
            let seen = awaitToast("Meta rate-limited the request. Give it a couple of minutes and try again.")
            wait(300)  // a second toast would follow the first at once: a pause shows none does
            seen = seen.concat(adsService.takeToasts())
            compare(seen.length, 1, seen.join(" | "))
        }

        // A row tap opens the campaign with its record: the tiles, the read, the trend, the audiences;
        // an audience's ads load on its first opening only; a rejection's details open from its mark.
        function test_detailFromTheTable_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_detailFromTheTable(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            const row = page.vm.campaignAt("meta", "o-cmp-spring")
            page.visible = false
            adsService.clearJournal()
            const detail = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { platform: "meta", campaignId: "o-cmp-spring", metrics: page.vm.campaignExtra(row) } } })
            tryVerify(function() { return !!Tree.findNamed(detail, "detailBody") })
            compare(Tree.findNamed(detail, "metricsGrid").children.length - 1, 8)   // conversions and reach sent (less the Repeater)
            verify(Tree.findNamed(detail, "description").text.indexOf("Reached ") === 0)
            tryVerify(function() { return !!Tree.findNamed(detail, "adSetRows") }, 20000)
            compare(adsService.requests("/ads-management/adsets").length, 1)
            const chart = Tree.findNamed(detail, "sparkline")
            verify(!!chart)
            // A day pointed at shows its date and count in a tip that reads in this theme.
            mouseMove(reached(chart), chart.width / 2 - 10, chart.height / 2)
            mouseMove(chart, chart.width / 2, chart.height / 2)
            const tip = Tree.findAnyNamed(detail, "sparkTip")
            const tipText = Tree.findAnyNamed(detail, "sparkTipText")
            tryVerify(function() { return tip.visible && tipText.text !== "" }, 5000, "no tip over the trend")
            const under = over(tip.color, Tree.findNamed(detail, "dailyTrend").color)
            const ratio = contrastRatio(tipText.color, under)
            verify(ratio >= 4.5, "tip text " + tipText.color + " on " + under + ": " + ratio.toFixed(2) + ":1")
            mouseMove(root, 1, 1)
            mouseClick(reached(() => Tree.findNamed(detail, "adSet_o-as-spring-young")))
            tryVerify(function() { return !!Tree.findNamed(detail, "ad_o-ad-young-image") }, 20000)
            verify(!!Tree.findNamed(detail, "adMedia"))
            compare(adsOf().length, 1)
            render("ads-detail-expanded-" + data.mode)
            const scroller = Tree.findNamed(detail, "detailScroller")
            scroller.contentY = scroller.contentHeight - scroller.height
            render("ads-detail-ads-" + data.mode)
            scroller.contentY = 0
            // Collapsed and opened again: the ads come from the cache.
            mouseClick(reached(() => Tree.findNamed(detail, "adSet_o-as-spring-young")))
            mouseClick(reached(() => Tree.findNamed(detail, "adSet_o-as-spring-young")))
            tryVerify(function() { return !!Tree.findNamed(detail, "ad_o-ad-young-image") })
            compare(adsOf().length, 1)
            page.visible = true
        }

        // A section whose audiences start loading as it goes (its page left while it reloads): its
        // put-off ask finds it gone and throws nothing.
        function test_adSetsSectionGoneAsItLoads() {
            failOnWarning(/TypeError/)
            const page = openPage()
            const section = createTemporaryObject(adSetsSection, root, { vm: page.vm, platform: "meta" })
            const gone = watchGone(section)
            section.destroy()
            section.campaignId = "o-cmp-spring"
            tryVerify(function() { return gone.object === null }, 20000, "the section stayed")
            // Calls put off to a later turn run in turn: once this one runs, the section's has.
            let later = false
            Qt.callLater(function() { later = true })
            tryVerify(function() { return later })
        }

        function test_rejectionDetails() {
            AppTheme.setModeOverride("light")
            const page = openPage()
            mouseClick(reached(() => Tree.findNamed(page, "platform_google")))
            const mark = Tree.findNamed(page, "rejectionIndicator")
            verify(mark, "no rejection mark")
            scrollTo(page, mark)
            mouseClick(reached(mark))
            tryVerify(function() { return !!windowText("Heads up — there's an issue") })
            verify(!!windowText("What I would try"))
            verify(!!windowText("Platform code: POLICY_PROHIBITED_CONTENT_2001"))
            render("ads-rejection-light")
            mouseClick(reached(() => windowItem("gotIt")))
            tryVerify(function() { return !windowText("Heads up — there's an issue") })
            mouseClick(reached(() => Tree.findNamed(page, "platform_all")))
        }

        // A failed load leaves a page opened by its address with the failure and "Reload", which loads.
        function test_detailByAddressAfterAFailedLoad() {
            for (const p of ["meta", "google", "linkedin"])
                adsService.hook("fail-stats", JSON.stringify({ platform: p, status: 503 }))
            const detail = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { platform: "meta", campaignId: "o-cmp-spring" } } })
            tryVerify(function() { return !!Tree.findNamed(detail, "loadFailed") }, 15000)
            render("ads-detail-failed-light")
            for (const p of ["meta", "google", "linkedin"])
                adsService.hook("fail-stats", JSON.stringify({ platform: p, status: 0 }))
            mouseClick(reached(() => Tree.findNamed(detail, "detailReload")))
            tryVerify(function() { return !!Tree.findNamed(detail, "detailBody") }, 15000)
        }
    }
}

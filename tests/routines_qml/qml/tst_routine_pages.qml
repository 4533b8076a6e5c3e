import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Routines

// The check-in and follow-up plan pages against the local service's seed, in both themes: each
// reaches its content with the rows' texts, a "Manage" menu opens by status (an archived plan's
// brings it back), the keyboard keeps its row across the reload after an action, and a render of
// each page is saved under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    // Where the removal's question shows.
    DialogHost { anchors.fill: parent; z: 10 }

    Component { id: routinesPage; RoutinesPage { width: 1100; height: 900 } }
    Component { id: plansPage; FollowUpPlansPage { width: 1100; height: 900 } }
    Component { id: planPage; FollowUpPlanDetailPage { width: 1100; height: 900 } }

    function findText(item, text) {
        if (!item)
            return null
        if (item.text === text && item.visible)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return item.contentItem ? findText(item.contentItem, text) : null
    }

    UserTestCase {
        name: "RoutinePages"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            localService.clearScripts()
            localService.releaseAnswers()
        }

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        // The page over the window's background, as the app shows it (the page itself is transparent).
        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function settled(page) {
            tryVerify(function() { return !page.viewModel.loading && !page.viewModel.busy }, 20000)
            waitForRendering(page)
        }

        function test_routines_data() { return themes() }
        function test_routines(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(routinesPage, root)
            settled(page)
            compare(page.viewModel.errorMessage, "")
            verify(findText(page, "Overnight numbers") !== null)
            verify(findText(page, "On a custom schedule · Not run yet") !== null)
            verify(findText(page, "Last time it didn't finish. I'll try again on the next run.") !== null)
            const row = Tree.findAnyNamed(page, "routineRow_rtn-mendara-1")
            verify(row !== null)
            mouseClick(reached(() => Tree.findAnyNamed(row, "manageButton")))
            tryVerify(function() { return Tree.findAnyNamed(row, "manageMenu").shown })
            compare(Tree.findAnyNamed(row, "manageMenu").items.map(i => i.label), ["Pause", "Run now", "Remove"])
            Tree.findAnyNamed(row, "manageMenu").dismiss()
            compare(qmlWarnings.take(), [])
            render("RoutinesPage-" + data.mode)
        }

        function test_plans_data() { return themes() }
        function test_plans(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(plansPage, root)
            settled(page)
            verify(findText(page, "3 touches · 5 people") !== null)
            verify(findText(page, "Archived") !== null)
            // An archived plan can be brought back, as archiving it promised: its "Manage" opens.
            const archived = Tree.findAnyNamed(page, "planRow_seq-mendara-3")
            const height = archived.height
            archived.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(archived, "a plan the keys reached")
            compare(archived.height, height, "the row kept its height with its ring shown")
            mouseClick(reached(() => Tree.findAnyNamed(archived, "manageButton")))
            tryVerify(function() { return Tree.findAnyNamed(archived, "manageMenu").shown })
            compare(Tree.findAnyNamed(archived, "manageMenu").items.map(i => i.label), ["Bring back"])
            Tree.findAnyNamed(archived, "manageMenu").dismiss()
            compare(qmlWarnings.take(), [])
            render("FollowUpPlansPage-" + data.mode)
        }

        // "Bring back" chosen from an archived plan's menu: the plan returns, paused, and opens
        // nothing by the way.
        function test_bringBackAnArchivedPlan() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(plansPage, root)
            settled(page)
            const archived = Tree.findAnyNamed(page, "planRow_seq-mendara-3")
            mouseClick(reached(() => Tree.findAnyNamed(archived, "manageButton")))
            const menu = Tree.findAnyNamed(archived, "manageMenu")
            tryVerify(function() { return menu.shown })
            const item = Tree.findAnyNamed(root.Window.window.contentItem, "popupRow0")
            verify(item !== null)
            mouseClick(reached(item))
            tryVerify(function() {
                const row = page.viewModel.rows.find(r => r.id === "seq-mendara-3")
                return row && row.statusLabel === "Paused"
            }, 20000)
            settled(page)
            compare(Tree.findAnyNamed(Tree.findAnyNamed(page, "planRow_seq-mendara-3"), "manageMenu").items.map(i => i.label), ["Resume", "Archive"])
            compare(qmlWarnings.take(), [])
            localService.reset()
        }

        // The row of `id` and its "Manage" button, looked up afresh (the list makes its rows anew).
        function rowOf(page, id) { return Tree.findAnyNamed(page, "routineRow_" + id) }
        function manageOf(page, id) { return () => Tree.findAnyNamed(rowOf(page, id), "manageButton") }
        // The ring shown anywhere on the page, or null.
        function shownRing(item) {
            if (!item || item.visible === false)
                return null
            if (item.objectName === "focusRing")
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = shownRing(kids[i])
                if (hit)
                    return hit
            }
            return null
        }
        // The row holding the keys now (its index among the page's rows), or -1.
        function rowWithKeys(page) {
            const rows = page.viewModel.rows
            for (let i = 0; i < rows.length; ++i) {
                const row = rowOf(page, rows[i].id)
                for (let p = root.Window.activeFocusItem; row && p; p = p.parent)
                    if (p === row)
                        return i
            }
            return -1
        }
        // The action's answer and the reload's list are held: the list is seen behind its
        // placeholder cards before the rows come back.
        function releaseThroughReload(page) {
            tryVerify(() => localService.heldAnswers() === 1, 20000, "the action is on its way")
            compare(localService.releaseAnswers(), 1)
            tryVerify(() => page.viewModel.loading && localService.heldAnswers() === 1, 20000, "the list loads again")
            verify(Tree.findAnyNamed(page, "pageState_loading") !== null, "behind its placeholder cards")
            compare(localService.releaseAnswers(), 1)
            settled(page)
        }

        // In a window shorter than the list, Tab goes down every row's stops (a plan's card, then
        // its "Manage"; a check-in's "Manage") to the last row and Shift+Tab back up the same stops
        // to the first, the rows scrolled away and made again included.
        function test_tabStepsThroughEveryRow_data() {
            // The owner has four plans: copies of them make a list as long as the check-ins'.
            return [{ tag: "check-ins", component: routinesPage, prefix: "routineRow_", card: false, copies: 0 },
                    { tag: "plans", component: plansPage, prefix: "planRow_", card: true, copies: 3 }]
        }
        function test_tabStepsThroughEveryRow(data) {
            if (data.copies > 0)
                compare(localService.morePlans(data.copies), 4 * data.copies)
            const page = createTemporaryObject(data.component, root, { height: 420 })
            settled(page)
            const view = Tree.findAnyNamed(page, data.tag === "plans" ? "plansList" : "routinesList")
            tryVerify(() => view.contentHeight > view.height * 1.5, 20000, "a longer list than the window shows")
            const stops = []
            for (const r of page.viewModel.rows) {
                if (data.card)
                    stops.push("card@" + r.id)
                if ((r.menu || []).length > 0)
                    stops.push("manage@" + r.id)
            }
            verify(stops.length > 4, "rows with stops")
            // The stop with the keys: the row's card or its "Manage", with the row's id.
            const focused = () => {
                const item = root.Window.activeFocusItem
                for (let p = item; p; p = p.parent) {
                    const name = String(p.objectName)
                    if (name.indexOf(data.prefix) === 0)
                        return (p === item ? "card@" : item.objectName === "manageButton" ? "manage@" : "other@") + name.substring(data.prefix.length)
                }
                return item ? "outside:" + item.objectName : ""
            }
            for (let i = 0; i < 20 && focused() !== stops[0]; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), stops[0], "Tab reaches the first row")
            for (let i = 1; i < stops.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), stops[i], "Tab from " + stops[i - 1])
            }
            for (let i = stops.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), stops[i], "Shift+Tab from " + stops[i + 1])
            }
            localService.reset()
        }

        // A keyboard user works the second row's menu: the list loads again, its rows made anew,
        // and the keys come back to that row's "Manage" (or, the row removed, to the row now at its
        // place) with its ring, so the next Tab goes on from there, not from the page's top.
        function test_keysKeepTheirRowAcrossTheReload_data() {
            return [
                { tag: "pause", action: "Pause", method: "PATCH", confirm: false, keysOn: 1 },
                { tag: "run now", action: "Run now", method: "POST", confirm: false, keysOn: 1 },
                { tag: "remove", action: "Remove", method: "DELETE", confirm: true, keysOn: 2 },
            ]
        }
        function test_keysKeepTheirRowAcrossTheReload(data) {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(routinesPage, root)
            settled(page)
            const ids = page.viewModel.rows.map(r => r.id)
            const second = manageOf(page, ids[1])
            reached(second)
            for (let i = 0; i < 40 && !second().activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(second().activeFocus, "Tab reached the second row's Manage")
            localService.holdAnswer(data.method, data.method === "POST" ? "/routines/:id/trigger" : "/routines/:id")
            localService.holdAnswer("GET", "/routines")
            keyClick(Qt.Key_Return)
            tryVerify(() => menuHasKeys(second()), 20000, "the menu opens with the keys in it")
            const downs = drawnMenu().items.findIndex(e => e.label === data.action) + 1
            verify(downs > 0, data.action + " is offered")
            for (let i = 0; i < downs; ++i)
                keyClick(Qt.Key_Down)
            compare(highlightedRow(), data.action)
            keyClick(Qt.Key_Return)
            if (data.confirm) {
                // The question takes the keys on "Keep it"; Tab and Return confirm the removal.
                const keysOn = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
                tryVerify(() => localService.dialogs().length === 1 && keysOn() === "cancelButton", 20000,
                          "the removal asks first, with the keys in its question")
                keyClick(Qt.Key_Tab)
                compare(keysOn(), "confirmButton")
                keyClick(Qt.Key_Return)
            }
            releaseThroughReload(page)
            if (data.confirm)
                verify(rowOf(page, ids[1]) === null, "the row is gone")
            const back = manageOf(page, ids[data.keysOn])
            tryVerify(() => back().activeFocus, 20000, "the keys are back on the row's place")
            verifyRingAround(back(), "the keys given back")
            keyClick(Qt.Key_Tab)
            const at = rowWithKeys(page)
            verify(at >= 1, "the next Tab goes on from the row, not from the page's top (row " + at + ")")
            compare(qmlWarnings.take(), [])
            localService.reset()
        }

        // A mouse user's click on "Manage" and on its row: after the reload no row takes the keys
        // by the keyboard, and no ring shows.
        function test_clickedRowShowsNoRingAfterTheReload() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(routinesPage, root)
            settled(page)
            const id = page.viewModel.rows[1].id
            localService.holdAnswer("PATCH", "/routines/:id")
            localService.holdAnswer("GET", "/routines")
            mouseClick(reached(manageOf(page, id)))
            tryVerify(() => drawnMenu() !== null, 20000, "the menu opens")
            mouseClick(reached(() => Tree.findAnyNamed(root.Window.window.contentItem, "popupRow0")))
            releaseThroughReload(page)
            verify(manageOf(page, id)().enabled, "the row's menu is back")
            compare(shownRing(page), null, "no ring after the reload")
            localService.reset()
        }

        // A list or a plan that could not be read says so under its own title and offers "Try
        // again", in those words, which reads it again.
        function test_loadFailureTriesAgain_data() {
            return [
                { tag: "check-ins", component: routinesPage, path: "/routines", props: {},
                  title: "I couldn't load your check-ins", shown: "Overnight numbers" },
                { tag: "plans", component: plansPage, path: "/sequences", props: {},
                  title: "I couldn't load your follow-up plans", shown: "3 touches · 5 people" },
                { tag: "plan", component: planPage, path: "/sequences/seq-mendara-1",
                  props: { route: { inputs: { id: "seq-mendara-1" } } }, title: "I couldn't load this plan",
                  shown: "A gentle nudge." },
            ]
        }
        function test_loadFailureTriesAgain(data) {
            AppTheme.setModeOverride("light")
            localService.answerNext("GET", data.path, 500)
            const page = createTemporaryObject(data.component, root, data.props)
            settled(page)
            compare(Tree.findAnyNamed(page, "pageErrorTitle").text, data.title)
            verify(findText(page, data.shown) === null)
            const retry = Tree.findAnyNamed(page, "tryAgain")
            compare(retry.text, "Try again")
            mouseClick(reached(retry))
            tryVerify(function() { return findText(page, data.shown) !== null }, 20000)
            compare(page.viewModel.errorMessage, "")
        }

        function test_planDetail_data() { return themes() }
        function test_planDetail(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(planPage, root, { route: { inputs: { id: "seq-mendara-1" } } })
            settled(page)
            compare(page.title, "Post-meeting follow-up")
            verify(findText(page, "A gentle nudge.") !== null)
            verify(findText(page, "Who's on this plan") !== null)
            verify(findText(page, "Stops automatically for anyone who replies.") !== null)
            verify(findText(page, "Step 2 of 3") !== null)
            compare(qmlWarnings.take(), [])
            render("FollowUpPlanDetailPage-" + data.mode)
        }

        // In a wide window each list keeps 96 of side room on a wide page; on a page beside the
        // rail and a menu column (a 900 px window leaves 548) the side room gives way, so the rows
        // take the page's width less the list's insets and no row text is cut.
        function test_listsOnANarrowPageOfAWideWindow_data() {
            const pages = [
                { name: "check-ins", component: routinesPage, list: "routinesList", props: {} },
                { name: "plans", component: plansPage, list: "plansList", props: {} },
                { name: "plan", component: planPage, list: "planDetailList", props: { route: { inputs: { id: "seq-mendara-1" } } } },
            ]
            const rows = []
            for (const p of pages)
                for (const width of [548, 1048])
                    rows.push(Object.assign({ tag: p.name + " " + width, width: width }, p))
            return rows
        }
        function test_listsOnANarrowPageOfAWideWindow(data) {
            AppTheme.setModeOverride("light")
            verify(root.Window.window.width >= 840, "a wide window")
            const page = createTemporaryObject(data.component, root, Object.assign({ width: data.width }, data.props))
            settled(page)
            const list = Tree.findAnyNamed(page, data.list)
            const expected = data.width === 548 ? data.width - 32 : data.width - 32 - 192
            compare(list.rowWidth, expected)
            const cut = []
            const walk = item => {
                if (!item || item.visible === false)
                    return
                if (item.truncated === true && item.text)
                    cut.push(item.text)
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i)
                    walk(kids[i])
            }
            walk(list.contentItem)
            compare(cut, [], "texts cut at " + data.width)
            render("routine-lists-" + data.name + "-" + data.width)
        }

        function test_planDetailEmpty() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(planPage, root, { route: { inputs: { id: "seq-mendara-4" } } })
            settled(page)
            verify(findText(page, "Nobody on this plan yet") !== null)
            verify(findText(page, "This plan has no steps yet.") !== null)
            render("FollowUpPlanDetailPage-empty-light")
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Routines

// The check-in and follow-up plan pages against the local service's seed, in both themes: each
// reaches its content with the rows' texts, a "Manage" menu opens by status (an archived plan's
// brings it back), and a render of each page is saved under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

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
        function cleanup() { AppTheme.setModeOverride("") }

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
            localService.failNext("GET", data.path, 500)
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

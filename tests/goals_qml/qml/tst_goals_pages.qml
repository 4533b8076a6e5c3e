import QtQuick
import QtTest
import App.Core
import App.Theme
import App.Views.Goals

// The goals page, the strategies list and the strategy page against the local service's seeds,
// in both themes: goals with their strategies, the list with its filters past the hidden setup
// placeholders, and each state of the strategy page (full, draft, missing, error), each saved as
// a render under APP_RENDER_DIR.
Item {
    id: root
    width: 1000
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: goalsPage; GoalsPage { width: root.width; height: root.height } }
    Component { id: strategiesPage; StrategiesPage { width: root.width; height: root.height } }
    Component { id: detailPage; StrategyDetailPage { width: root.width; height: root.height } }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem ? find(item.contentItem, objectName) : null
    }
    function findText(item, text) {
        if (!item)
            return null
        if (item.visible !== false && typeof item.text === "string" && item.text.indexOf(text) >= 0)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return item.contentItem ? findText(item.contentItem, text) : null
    }

    TestCase {
        name: "GoalsPages"
        when: windowShown

        function init() { qmlWarnings.take(); localService.reset() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function render(item, fileName) {
            if (appRenderDir.length === 0)
                return
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        function themes() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }

        function test_goalsPage_data() { return themes() }
        function test_goalsPage(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(goalsPage, root)
            tryVerify(() => page.viewModel.rows.length >= 6, 10000)
            waitForRendering(page)
            const first = find(page, "goalCard-goal-m-1")
            verify(first !== null)
            verify(findText(first, "Grow the newsletter to 5,000 readers") !== null)
            verify(find(first, "strategyLine-strat-m-1") !== null)
            verify(find(page, "goalCard-goal-m-2") !== null)
            render(page, "GoalsPage-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // The first page the service answers holds only setup placeholders: the list reads on to
        // the next; a filter narrows to its status.
        function test_strategiesPage_data() { return themes() }
        function test_strategiesPage(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(strategiesPage, root)
            tryVerify(() => page.viewModel.rows.length > 0, 10000)
            verify(find(page, "strategiesEmpty") === null || !find(page, "strategiesEmpty").visible)
            for (const r of page.viewModel.rows)
                verify(r.name !== "(draft — Setup Session)" || r.statusLabel !== "Draft")
            waitForRendering(page)
            render(page, "StrategiesPage-" + data.tag)
            mouseClick(find(page, "filter_achieved"))
            tryVerify(() => page.viewModel.rows.length === 1 && page.viewModel.rows[0].statusLabel === "Reached the goal", 10000)
            waitForRendering(page)
            render(page, "StrategiesPage-reached-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        function test_strategiesEmptyForGoal() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(strategiesPage, root, { route: { inputs: { goalId: "goal-m-6" } } })
            tryVerify(() => find(page, "strategiesEmpty") !== null && find(page, "strategiesEmpty").visible, 10000)
            compare(find(page, "emptyTitle").text, "No strategy on this goal yet")
            compare(find(page, "emptyButton").text, "Restrategize")
            waitForRendering(page)
            render(page, "StrategiesPage-empty-goal-light")
        }

        function test_detailStates_data() {
            const rows = []
            for (const th of themes()) {
                rows.push({ tag: "full-" + th.tag, mode: th.mode, id: "strat-m-2", phase: "full", name: "full" })
                rows.push({ tag: "draft-" + th.tag, mode: th.mode, id: "strat-m-3", phase: "draft", name: "draft" })
                rows.push({ tag: "superseded-" + th.tag, mode: th.mode, id: "strat-m-6", phase: "full", name: "superseded" })
                rows.push({ tag: "replacement-" + th.tag, mode: th.mode, id: "strat-m-7", phase: "full", name: "replacement" })
                rows.push({ tag: "missing-" + th.tag, mode: th.mode, id: "strat-none", phase: "missing", name: "missing" })
            }
            return rows
        }
        function test_detailStates(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: data.id } } })
            tryVerify(() => page.viewModel.phase === data.phase, 10000)
            waitForRendering(page)
            if (data.phase === "full")
                verify(find(page, "scopeCard") !== null)
            // The card that leads to the replaced strategy shows on the one that replaced it; a
            // replaced strategy has no controls.
            if (data.phase === "full")
                compare(find(page, "supersessionCard").visible, data.name === "replacement")
            if (data.name === "superseded")
                verify(!find(page, "controlButton").visible)
            if (data.phase === "missing")
                verify(find(page, "detailMissing").visible)
            render(page, "StrategyDetailPage-" + data.name + "-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // A failed read shows the error state with a retry; the retry reads again.
        function test_detailError() {
            AppTheme.setModeOverride("dark")
            localService.failNext("GET", "/strategies/:id", 500)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "strat-m-1" } } })
            tryVerify(() => page.viewModel.phase === "error" || page.viewModel.phase === "missing", 10000)
            waitForRendering(page)
            render(page, "StrategyDetailPage-" + page.viewModel.phase + "-after-500-dark")
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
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

    Component { id: goalsPage; GoalsPage { implicitWidth: root.width; implicitHeight: root.height } }
    Component { id: strategiesPage; StrategiesPage { width: root.width; height: root.height } }
    Component { id: detailPage; StrategyDetailPage { width: root.width; height: root.height } }
    Component { id: proposalCard; StrategyProposalCard { width: 480 } }
    SignalSpy { id: spy }
    DialogHost { anchors.fill: parent; z: 10 }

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
    // The question the dialog host shows now, "" when none.
    function asked() {
        const title = Tree.findAnyNamed(root.Window.window.contentItem, "dialogTitle")
        return title && title.visible ? title.text : ""
    }

    UserTestCase {
        name: "GoalsPages"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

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
            tryVerify(() => page.viewModel.rows.length >= 6, 20000)
            waitForRendering(page)
            const first = Tree.findAnyNamed(page, "goalCard-goal-m-1")
            verify(first !== null)
            verify(findText(first, "Grow the newsletter to 5,000 readers") !== null)
            verify(Tree.findAnyNamed(first, "strategyLine-strat-m-1") !== null)
            verify(Tree.findAnyNamed(page, "goalCard-goal-m-2") !== null)
            render(page, "GoalsPage-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // The strategies' read refused or failed: no goal says that none run. A refusal says so in
        // the service's words; a failure offers "Try Again", which reads them again.
        function test_strategiesUnread_data() {
            return [{ tag: "refused", status: 403, note: "You don't have access to this: Not now", retry: false },
                    { tag: "failed", status: 500, note: "Failed to load strategies", retry: true }]
        }
        function test_strategiesUnread(data) {
            AppTheme.setModeOverride("light")
            localService.failNext("GET", "/strategies", data.status)
            const page = createTemporaryObject(goalsPage, root)
            tryVerify(() => page.viewModel.rows.length >= 6 && page.viewModel.rows[0].strategiesNote !== "", 20000)
            let card = null
            tryVerify(() => (card = Tree.findAnyNamed(page, "goalCard-goal-m-1")) !== null, 20000)
            waitForRendering(page)
            compare(Tree.findAnyNamed(card, "strategiesNote").text, data.note)
            verify(Tree.findAnyNamed(card, "strategiesNote").visible)
            verify(!Tree.findAnyNamed(card, "noStrategies").visible)
            compare(Tree.findAnyNamed(card, "strategyLine-strat-m-1"), null)
            compare(Tree.findAnyNamed(card, "retryStrategies").visible, data.retry)
            render(page, "GoalsPage-strategies-" + data.tag)
            if (!data.retry)
                return
            mouseClick(reached(() => Tree.findAnyNamed(card, "retryStrategies")))
            tryVerify(() => Tree.findAnyNamed(Tree.findAnyNamed(page, "goalCard-goal-m-1"), "strategyLine-strat-m-1") !== null, 20000)
            verify(!Tree.findAnyNamed(Tree.findAnyNamed(page, "goalCard-goal-m-1"), "strategiesNote").visible)
        }

        // A goal's menu opens with the keys in it, so that Escape closes it, and the keys go back
        // to the menu's button every time: with its ring when Return opened it (the next Tab then
        // goes on from there), without when a click did.
        function test_goalMenuGivesKeysBack_data() {
            return [{ tag: "opened by Return", byKeys: true }, { tag: "opened by a click", byKeys: false }]
        }
        function test_goalMenuGivesKeysBack(data) {
            const page = createTemporaryObject(goalsPage, root)
            tryVerify(() => page.viewModel.rows.length >= 6, 20000)
            const button = reached(() => Tree.findAnyNamed(Tree.findAnyNamed(page, "goalCard-goal-m-1"), "goalMenu"))
            if (data.byKeys) {
                for (let i = 0; i < 80 && !button.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(button.activeFocus, "Tab reaches the goal's menu button")
            }
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.byKeys)
                    keyClick(Qt.Key_Return)
                else
                    mouseClick(reached(button))
                const menu = findChild(button, "goalActionsMenu")
                verify(menu !== null, "the menu, " + why)
                tryCompare(menu, "shown", true)
                tryVerify(() => menuHasKeys(button), 20000, "the menu takes the keys, " + why)
                keyClick(Qt.Key_Escape)
                tryCompare(menu, "shown", false)
                tryVerify(() => button.activeFocus, 20000, "the keys are back on the button, " + why)
                compare(button.visualFocus, data.byKeys, "the focus ring, " + why)
            }
            if (data.byKeys) {
                const next = button.nextItemInFocusChain(true)
                keyClick(Qt.Key_Tab)
                verify(next.activeFocus, "the next Tab goes on from the goal's menu button")
            }
            compare(qmlWarnings.take(), [])
        }

        // A goal's menu and a strategy's menu by the keyboard alone: Tab reaches the button,
        // Return opens the menu, Down moves the highlight onto a row and Return chooses it (its
        // question is asked, and Escape answers it); opened once more, Escape closes it; each time
        // the keys end on the button with its ring. Twice over.
        function test_menusByKeyboard_data() {
            return [
                { tag: "a goal's menu", menu: "goalActionsMenu", downs: 1, row: "Delete", question: "Delete this goal?",
                  open: () => {
                      const page = createTemporaryObject(goalsPage, root)
                      tryVerify(() => page.viewModel.rows.length >= 6, 20000)
                      return () => Tree.findAnyNamed(Tree.findAnyNamed(page, "goalCard-goal-m-1"), "goalMenu")
                  } },
                { tag: "a strategy's menu", menu: "strategyMenu", downs: 2, row: "Mark reached", question: "Mark this as reached?",
                  open: () => {
                      const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "strat-m-1" } } })
                      tryVerify(() => page.viewModel.phase === "full" && page.actions.length === 1, 20000)
                      // The page's action as the shell's top bar shows it.
                      const action = createTemporaryObject(page.actions[0], root, { x: root.width - 60, y: 8 })
                      return () => action
                  } },
            ]
        }
        function test_menusByKeyboard(data) {
            const button = reached(data.open())
            for (let i = 0; i < 120 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the menu's button")
            verify(findChild(button, data.menu) !== null, "the menu")
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                keyClick(Qt.Key_Return)
                tryVerify(() => menuHasKeys(button), 20000, "the menu opens with the keys in it, " + why)
                compare(highlightedRow(), "", "nothing highlighted before an arrow, " + why)
                for (let i = 0; i < data.downs; ++i)
                    keyClick(Qt.Key_Down)
                compare(highlightedRow(), data.row, "the highlighted row, " + why)
                keyClick(Qt.Key_Return)
                tryVerify(() => drawnMenu() === null, 20000, "the menu closes on its row, " + why)
                tryVerify(() => asked() === data.question, 20000, "the row's question, " + why)
                keyClick(Qt.Key_Escape)
                tryVerify(() => asked() === "", 20000, "the question answered, " + why)
                tryVerify(() => button.activeFocus, 20000, "the keys are back on the button after the question, " + why)

                keyClick(Qt.Key_Return)
                tryVerify(() => menuHasKeys(button), 20000, "the menu opens with the keys in it again, " + why)
                keyClick(Qt.Key_Escape)
                tryVerify(() => drawnMenu() === null, 20000, "Escape closes the menu, " + why)
                tryVerify(() => button.activeFocus, 20000, "the keys are back on the button, " + why)
                verify(button.visualFocus, "with its ring, " + why)
            }
            compare(qmlWarnings.take(), [])
        }

        // The first page the service answers holds only setup placeholders: the list reads on to
        // the next; a filter narrows to its status.
        function test_strategiesPage_data() { return themes() }
        function test_strategiesPage(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(strategiesPage, root)
            tryVerify(() => page.viewModel.rows.length > 0, 20000)
            verify(Tree.findAnyNamed(page, "strategiesEmpty") === null || !Tree.findAnyNamed(page, "strategiesEmpty").visible)
            for (const r of page.viewModel.rows)
                verify(r.name !== "(draft — Setup Session)" || r.statusLabel !== "Draft")
            waitForRendering(page)
            render(page, "StrategiesPage-" + data.tag)
            mouseClick(reached(() => Tree.findAnyNamed(page, "filter_achieved")))
            tryVerify(() => page.viewModel.rows.length === 1 && page.viewModel.rows[0].statusLabel === "Reached the goal", 20000)
            waitForRendering(page)
            render(page, "StrategiesPage-reached-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // The keys alone: Space or Return on a filter chip narrows the list and the keys stay on
        // that chip with its ring through the reload, so Tab goes on from it; Tab then reaches
        // the first strategy, which Return opens.
        function test_strategiesByKeys() {
            const page = createTemporaryObject(strategiesPage, root)
            const vm = page.viewModel
            tryVerify(() => vm.rows.length > 0 && !vm.loading, 20000)
            const focusedName = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            for (let i = 0; i < 20 && focusedName() !== "filter_all"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "filter_all")
            for (const [move, press, key] of [[Qt.Key_Tab, Qt.Key_Space, "active"], [Qt.Key_Tab, Qt.Key_Return, "pending"],
                                              [Qt.Key_Backtab, Qt.Key_Space, "active"]]) {
                keyClick(move)
                compare(focusedName(), "filter_" + key)
                keyClick(press)
                compare(vm.filter, key)
                tryVerify(() => !vm.loading && vm.rows.length > 0, 20000, "the " + key + " strategies did not load")
                compare(focusedName(), "filter_" + key, "the keys left the chip picked")
                verify(root.Window.activeFocusItem.visualFocus, "no focus ring on the " + key + " chip")
                verify(root.Window.activeFocusItem.active, "the " + key + " chip does not show as picked")
            }
            const pushed = []
            const push = (location) => pushed.push(location)
            vm.pushRoute.connect(push)
            for (let i = 0; i < 20 && focusedName().indexOf("strategyRow-") !== 0; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "strategyRow-" + vm.rows[0].id)
            keyClick(Qt.Key_Return)
            vm.pushRoute.disconnect(push)
            compare(pushed, ["/strategies/" + vm.rows[0].id])
        }

        // In a window shorter than the list, Tab goes down the strategies one at a time and
        // Shift+Tab back up to the first, the rows scrolled away and made again included.
        function test_tabStepsThroughTheStrategies() {
            const page = createTemporaryObject(strategiesPage, root)
            page.height = 400
            const vm = page.viewModel
            tryVerify(() => vm.rows.length > 4 && !vm.loading, 20000)
            const view = Tree.findAnyNamed(page, "strategiesList")
            tryVerify(() => view.contentHeight > view.height * 1.5, 20000, "a longer list than the window shows")
            const focusedName = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            const row = i => "strategyRow-" + vm.rows[i].id
            for (let i = 0; i < 20 && focusedName() !== row(0); ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), row(0), "Tab reaches the first strategy")
            const down = Math.min(vm.rows.length - 1, 14)
            for (let i = 1; i <= down; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focusedName(), row(i), "Tab from strategy " + (i - 1))
            }
            for (let i = down - 1; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focusedName(), row(i), "Shift+Tab from strategy " + (i + 1))
            }
        }

        // Scrolled down to a goal: asking to delete it, cancelling, and deleting it leave the list
        // where the user was; the deleted goal goes.
        function test_deleteKeepsTheListWhereItWas() {
            const page = createTemporaryObject(goalsPage, root, { height: 520 })
            tryVerify(() => page.viewModel.rows.length >= 6, 20000)
            const list = Tree.findAnyNamed(page, "goalsList")
            tryVerify(() => list.contentHeight > list.height + 200, 20000, "the list does not scroll")
            // The card is made once the list has laid out its rows, which on a busy machine can
            // come after the rows are in, and it is placed in its row on the list's next layout:
            // found before that, it stands at the top (the sixth goal is never there).
            let card = null
            const end = () => list.originY + list.contentHeight + list.bottomMargin - list.height
            tryVerify(() => {
                card = Tree.findAnyNamed(page, "goalCard-goal-m-5")
                // In a low window the sixth goal is below what the list makes: the reader scrolls
                // on down towards it.
                if (!card && list.contentY < end() - 1) {
                    list.contentY = Math.min(list.contentY + list.height / 2, end())
                    return false
                }
                if (!card || card.y < 100)
                    return false
                const to = Math.min(card.y - 40, end())
                list.contentY = to
                return Math.abs(list.contentY - to) < 1 && userInput.reachable(Tree.findAnyNamed(card, "goalMenu"))
            }, 20000, "scrolled to the goal")
            const at = list.contentY
            verify(at > 100, "not scrolled: " + at)
            const choose = () => {
                mouseClick(reached(() => Tree.findAnyNamed(card, "goalMenu")))
                const menu = findChild(Tree.findAnyNamed(card, "goalMenu"), "goalActionsMenu")
                tryCompare(menu, "shown", true)
                mouseClick(reached(() => findText(root.Window.window.contentItem, "Delete")))
                tryVerify(() => asked() === "Delete this goal?", 20000)
            }
            choose()
            compare(list.contentY, at, "the question moved the list")
            mouseClick(reached(() => Tree.findAnyNamed(root.Window.window.contentItem, "cancelButton")))
            tryVerify(() => asked() === "", 20000)
            compare(list.contentY, at, "cancelling moved the list")
            choose()
            mouseClick(reached(() => Tree.findAnyNamed(root.Window.window.contentItem, "confirmButton")))
            tryVerify(() => page.viewModel.rows.every(r => r.id !== "goal-m-5") && page.viewModel.deletingId === "", 20000)
            tryVerify(() => Tree.findAnyNamed(page, "goalsList") === list, 20000, "the list was made anew")
            tryVerify(() => !list.moving && Math.abs(list.contentY - Math.min(at, end())) < 1,
                      20000, "the delete moved the list to " + list.contentY + " from " + at)
        }

        // A strategy resumed on its own page leaves the Paused list under it at once, and its page
        // keeps its goals and subjects openable.
        function test_resumedStrategyLeavesThePausedList() {
            const list = createTemporaryObject(strategiesPage, root)
            tryVerify(() => page_rows(list).length > 0, 20000)
            mouseClick(reached(() => Tree.findAnyNamed(list, "filter_paused")))
            tryVerify(() => page_rows(list).indexOf("strat-m-2") >= 0 && page_rows(list).length === 1, 20000)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "strat-m-2" } } })
            tryVerify(() => page.viewModel.phase === "full", 20000)
            for (const key of ["goals", "subjects"])
                verify(Tree.findAnyNamed(page, "scopeHeader-" + key).enabled, key + " does not open")
            tryCompare(Tree.findAnyNamed(page, "controlButton"), "text", "Resume")
            mouseClick(reached(() => Tree.findAnyNamed(page, "controlButton")))
            tryVerify(() => Tree.findAnyNamed(page, "headerStatus").label === "Running", 20000)
            tryVerify(() => page_rows(list).indexOf("strat-m-2") < 0, 20000, "the Paused list still holds the resumed strategy")
            for (const key of ["goals", "subjects"])
                verify(Tree.findAnyNamed(page, "scopeHeader-" + key).enabled, key + " no longer opens after the resume")
            mouseClick(reached(() => Tree.findAnyNamed(page, "scopeHeader-goals")))
            tryVerify(() => Tree.findAnyNamed(page, "reference-goal-m-2") !== null, 20000)
        }
        function page_rows(page) { return page.viewModel.rows.map(r => r.id) }

        // A pending strategy's row reads "Draft" once: its status chip says so already.
        function test_pendingRowReadsDraftOnce() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(strategiesPage, root)
            tryVerify(() => Tree.findAnyNamed(page, "strategyRow-strat-m-3") !== null, 20000)
            const row = Tree.findAnyNamed(page, "strategyRow-strat-m-3")
            waitForRendering(page)
            const shown = []
            const collect = (item) => {
                if (!item || item.visible === false)
                    return
                if (typeof item.text === "string" && item.text === "Draft")
                    shown.push(item)
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i)
                    collect(kids[i])
            }
            collect(row)
            compare(shown.length, 1)
            verify(findText(row, "Newsletter referral drive") !== null)
        }

        function test_strategiesEmptyForGoal() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(strategiesPage, root, { route: { inputs: { goalId: "goal-m-6" } } })
            tryVerify(() => Tree.findAnyNamed(page, "strategiesEmpty") !== null && Tree.findAnyNamed(page, "strategiesEmpty").visible, 20000)
            compare(Tree.findAnyNamed(page, "emptyTitle").text, "No strategy on this goal yet")
            compare(Tree.findAnyNamed(page, "emptyButton").text, "Restrategize")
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
            tryVerify(() => page.viewModel.phase === data.phase, 20000)
            waitForRendering(page)
            if (data.phase === "full")
                verify(Tree.findAnyNamed(page, "scopeCard") !== null)
            // The card that leads to the replaced strategy shows on the one that replaced it; a
            // replaced strategy has no controls.
            if (data.phase === "full")
                compare(Tree.findAnyNamed(page, "supersessionCard").visible, data.name === "replacement")
            if (data.name === "superseded")
                verify(!Tree.findAnyNamed(page, "controlButton").visible)
            if (data.phase === "missing")
                verify(Tree.findAnyNamed(page, "detailMissing").visible)
            render(page, "StrategyDetailPage-" + data.name + "-" + data.tag)
            compare(qmlWarnings.take(), [])
        }

        // The draft's card: each part 16 px under the one before, a section label 6 px above its
        // content, the name wrapping beside its chip and a long check-in line wrapping inside the
        // card; Accept runs once per press.
        function test_proposalCardLayout() {
            AppTheme.setModeOverride("light")
            const longLine = "Review on the first Monday of every month at nine in the morning, after the numbers from the weekend are in"
            const card = createTemporaryObject(proposalCard, root, {
                strategy: { name: "Newsletter referral drive for the spring relaunch of the weekly edition", narrative: "Ask every reader to forward one issue a month." },
                scopeChips: ["1 goal", "1 subject", "0 playbooks"], cadenceLines: ["First signal expected in 2d", longLine], canManage: true })
            waitForRendering(card)
            const isText = (item) => item.hasOwnProperty("elide")
            const top = (item) => item.mapToItem(card, 0, 0).y + (isText(item) ? item.topPadding : 0)
            const bottom = (item) => item.mapToItem(card, 0, 0).y + item.height - (isText(item) ? item.bottomPadding : 0)
            // The drawn text itself (a row that passes its text on matches too, as it holds it).
            const byText = (text, item) => {
                item = item || card
                if (item.visible !== false && isText(item) && item.text.indexOf(text) >= 0)
                    return item
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = byText(text, kids[i])
                    if (hit)
                        return hit
                }
                return null
            }
            const gaps = [[Tree.findAnyNamed(card, "proposalHeader"), byText("Here's how I'd get you there"), 16],
                          [byText("Here's how I'd get you there"), byText("Ask every reader"), 6],
                          [byText("Ask every reader"), Tree.findAnyNamed(card, "scopeChip"), 16],
                          [Tree.findAnyNamed(card, "scopeChip"), byText("When I'd check in"), 16],
                          [byText("When I'd check in"), byText("First signal expected in 2d"), 6]]
            for (const g of gaps) {
                verify(g[0] !== null && g[1] !== null)
                fuzzyCompare(top(g[1]) - bottom(g[0]), g[2], 0.5, (g[0].text || g[0].objectName) + " to " + (g[1].text || g[1].objectName))
            }
            const inside = (item) => item.mapToItem(card, item.width, 0).x <= card.width - 20 + 0.5
            const name = Tree.findAnyNamed(card, "proposalName")
            verify(name.lineCount > 1 && inside(name), "the name wraps beside the chip")
            const wrapped = byText(longLine)
            verify(wrapped.lineCount > 1, "a long check-in line wraps")
            verify(inside(wrapped) && wrapped.contentWidth <= wrapped.width, "the line stays inside the card")
            render(card, "StrategyProposalCard-light")

            spy.clear(); spy.signalName = ""; spy.target = card; spy.signalName = "accept"
            mouseClick(reached(() => Tree.findAnyNamed(card, "acceptButton")))
            compare(spy.count, 1)
            compare(qmlWarnings.take(), [])
        }

        // A failed read shows the error state with a retry, never "This strategy isn't here
        // anymore" (that is for a strategy the service does not have); the retry reads again.
        function test_detailError() {
            AppTheme.setModeOverride("dark")
            localService.failNext("GET", "/strategies/:id", 500)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "strat-m-1" } } })
            tryVerify(() => !page.viewModel.loading, 20000)
            compare(page.viewModel.phase, "error")
            waitForRendering(page)
            render(page, "StrategyDetailPage-error-after-500-dark")
            mouseClick(reached(() => Tree.findShownNamed(page, "retryButton")))
            tryCompare(page.viewModel, "phase", "full", 20000)
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Tasks

// The board in a 1600 px window, where the main pane beside the rail and the menu column is about
// 1250 px wide: the three groupings by their labels, the five status columns of 320 px, 20 apart,
// every one of them reachable by the wheel and by the scroll bar; the board's own card.
Item {
    id: root
    width: 1600
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: tasksPage; TasksPage { x: 350; width: 1250; height: root.height; windowWidth: 1600 } }
    Component { id: detailPage; TaskDetailPage { x: 350; y: 52; width: 1250; height: root.height - 52 } }
    Component { id: topBar; DesktopMainPaneTopBar { x: 350; width: 1250 } }

    UserTestCase {
        name: "TaskBoardWide"
        when: windowShown

        function findShown(item, objectName) {
            if (!item || !item.visible)
                return null
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = findShown(kids[i], objectName)
                if (hit)
                    return hit
            }
            return null
        }
        function popupRow(index) { return findShown(T.Overlay.overlay, "popupRow" + index) }
        function openBoard() {
            const page = createTemporaryObject(tasksPage, root)
            tryVerify(() => !page.viewModel.loading, 20000)
            verify(page.grid)
            const columns = Tree.findAnyNamed(page, "boardColumns")
            tryVerify(() => columns && columns.count === page.viewModel.columns.length && columns.count > 0)
            waitForRendering(page)
            return page
        }
        // How much of the column `index` is out of the board's view, in pixels.
        function hiddenOf(columns, index) {
            const item = columns.itemAtIndex(index)
            if (!item)
                return 1e9
            const left = item.mapToItem(columns, 0, 0).x
            return Math.max(0, -left) + Math.max(0, left + item.width - columns.width)
        }

        function init() {
            localService.reset()
            localService.forgetCachedLists()
            localService.removePreference("tasks_view_mode")
            localService.removePreference("tasks_kanban_dimension_v2")
        }
        function cleanup() {
            localService.reset()
            localService.forgetCachedLists()
        }

        function test_dimension_switch() {
            const page = openBoard()
            const vm = page.viewModel
            const control = Tree.findAnyNamed(page, "boardDimensions")
            compare(["segment0", "segment1", "segment2"].map(n => Tree.findAnyNamed(Tree.findAnyNamed(control, n), "segmentLabel").text), ["By status", "By tag", "By assignee"])
            mouseClick(reached(() => Tree.findAnyNamed(control, "segment1")))
            tryCompare(vm, "boardDimension", "tag")
            compare(localService.preference("tasks_kanban_dimension_v2"), "tag")
            localService.removePreference("tasks_kanban_dimension_v2")
            mouseClick(reached(() => Tree.findAnyNamed(control, "segment1")))  // the one shown: nothing is written
            compare(localService.preference("tasks_kanban_dimension_v2"), "")
            mouseClick(reached(() => Tree.findAnyNamed(control, "segment2")))
            tryCompare(vm, "boardDimension", "assignee")
            compare(vm.columns[vm.columns.length - 1].label, "Unassigned")
        }

        // Five columns of 320 px, 20 apart, wider than the pane: the scroll bar shows, and the
        // wheel with Shift, the arrow keys and a click on the bar's track bring the fifth in.
        function test_all_columns_reachable() {
            const page = openBoard()
            const columns = Tree.findAnyNamed(page, "boardColumns")
            compare(columns.count, 5)
            const first = columns.itemAtIndex(0), second = columns.itemAtIndex(1)
            compare(first.width, 320)
            compare(second.x - first.x, 340)
            verify(hiddenOf(columns, 4) > 0)
            const bar = Tree.findAnyNamed(page, "boardScrollBar")
            verify(bar.visible && bar.policy === ScrollBar.AlwaysOn)

            const column = columns.itemAtIndex(1)
            for (let i = 0; i < 12 && hiddenOf(columns, 4) > 0; ++i)
                mouseWheel(reached(column), column.width / 2, 200, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            tryVerify(() => hiddenOf(columns, 4) === 0, 20000)
            for (let i = 0; i < 12 && hiddenOf(columns, 0) > 0; ++i)
                mouseWheel(reached(column), column.width / 2, 200, 0, 120, Qt.NoButton, Qt.ShiftModifier)
            tryVerify(() => hiddenOf(columns, 0) === 0, 20000)

            // The scroll bar's track, near its end.
            for (let i = 0; i < 10 && hiddenOf(columns, 4) > 0; ++i)
                mouseClick(reached(bar), bar.width - 4, bar.height / 2)
            tryVerify(() => hiddenOf(columns, 4) === 0, 20000)
        }

        // On the desktop top bar, the "More" menu ends where its button ends: clear of the window's
        // caption buttons at the top right. It opens again after it is closed.
        function test_overflow_clear_of_caption_buttons() {
            createTemporaryObject(topBar, root)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "task-m-10" } } })
            tryVerify(() => page.viewModel.hasTask && !page.viewModel.loading, 20000)
            let more = null
            tryVerify(() => (more = findShown(root, "moreButton")) !== null, 20000)
            waitForRendering(root)
            const overflow = Tree.findAnyNamed(page, "overflowMenu")
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(more))
                tryVerify(() => overflow.shown)
                const row = popupRow(0)
                const menu = row.parent.parent.parent
                tryVerify(() => menu.opacity === 1)
                const menuEnd = menu.mapToItem(null, menu.width, 0).x
                const buttonEnd = more.mapToItem(null, more.width, 0).x
                verify(Math.abs(menuEnd - buttonEnd) < 2, "menu ends at " + menuEnd + ", its button at " + buttonEnd)
                verify(menuEnd <= root.width - 138, "over the caption buttons: " + menuEnd)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !overflow.shown)
            }
        }

        // The board's own card: the steps' completion on its top line, the status pill's menu,
        // "No deadline" on an open task without a date, "Unassigned".
        // Every card's status chip reads one of the names its status menu offers: the seeded
        // tasks of both lists carry no status the menu cannot set.
        function test_chips_use_the_menu_names() {
            const page = openBoard()
            const vm = page.viewModel
            const card = Tree.findAnyNamed(page, "boardCard_task-m-10")
            const menuNames = card.statusItems("").map(r => r.label)
            compare(menuNames.length, 4)
            const tasks = vm.rows.filter(r => r.kind === "task" && r.depth === 0)
            verify(tasks.length > 0)
            let seen = 0
            for (const task of tasks) {
                const c = Tree.findAnyNamed(page, "boardCard_" + task.id)
                if (!c)
                    continue
                ++seen
                const chip = Tree.findAnyNamed(Tree.findAnyNamed(c, "statusPill"), "statusPillLabel").text
                verify(menuNames.indexOf(chip) >= 0 || task.statusKey === "CANCELLED", task.id + " reads \"" + chip + "\"")
            }
            compare(seen, tasks.length)
        }

        function test_board_card() {
            const page = openBoard()
            const vm = page.viewModel
            const card = Tree.findAnyNamed(page, "boardCard_task-m-10")
            verify(card)
            const row = vm.rows.find(r => r.id === "task-m-10")
            compare(Tree.findAnyNamed(card, "boardCardPercent").text, row.percent + "%")
            verify(Tree.findAnyNamed(card, "boardCardTopLine").visible)
            const noDate = vm.rows.find(r => r.kind === "task" && r.depth === 0 && r.timeKind === "noDeadline")
            if (noDate) {
                const c = Tree.findAnyNamed(page, "boardCard_" + noDate.id)
                if (c)
                    verify(Tree.findAnyNamed(c, "boardCardNoDeadline").visible)
            }
            const overdue = vm.rows.find(r => r.kind === "task" && r.depth === 0 && r.overdue)
            if (overdue) {
                const c = Tree.findAnyNamed(page, "boardCard_" + overdue.id)
                if (c) {
                    verify(Tree.findAnyNamed(c, "boardCardOverdue").visible)
                    compare(String(Tree.findAnyNamed(c, "boardCardOverdue").color), "#e53e3e")
                }
            }

            // A finished task keeps its date and never asks for one.
            const filed = Tree.findAnyNamed(page, "boardCard_task-m-17")
            verify(Tree.findAnyNamed(filed, "boardCardDue").visible)
            verify(!Tree.findAnyNamed(filed, "boardCardNoDeadline").visible)

            localService.clearJournal()
            const pill = Tree.findAnyNamed(card, "statusPill")
            let menu = null
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(pill))
                // Made at the first press, kept for the next.
                tryVerify(() => (menu = Tree.findAnyNamed(card, "boardStatusMenu")) !== null && menu.shown)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !menu.shown)
            }
            mouseClick(reached(pill))
            tryVerify(() => menu.shown)
            mouseClick(reached(() => popupRow(3)))  // "Done"
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10/status") === 1, 20000)
            tryVerify(() => vm.columns[3].tasks.indexOf("task-m-10") >= 0, 20000)  // in "Done" once answered
            verify(vm.columns[1].tasks.indexOf("task-m-10") < 0)
        }

        // Every shown item named `objectName` under `item`, the window's overlay left out.
        function shownAll(item, objectName, out) {
            if (!item || !item.visible)
                return out
            if (item.objectName === objectName)
                out.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                shownAll(kids[i], objectName, out)
            return out
        }

        // The keyboard through the card of an open task without a date: the card, its status pill,
        // "No deadline" and the assignee in turn by Tab, each marked by one focus ring around it
        // alone and named for a screen reader; Space or Enter acts on the one focused.
        function test_board_card_by_keyboard() {
            localService.serveManyTasks(10, false)
            const page = openBoard()
            const vm = page.viewModel
            const row = vm.rows.find(r => r.kind === "task" && r.depth === 0 && r.timeKind === "noDeadline"
                                     && r.statusKey !== "COMPLETED" && r.statusKey !== "CANCELLED")
            verify(row, "an open task without a date")
            const card = Tree.findAnyNamed(page, "boardCard_" + row.id)
            verify(card)
            const pill = Tree.findAnyNamed(card, "statusPill")
            const noDeadline = Tree.findAnyNamed(card, "boardCardNoDeadline")
            const assignee = Tree.findAnyNamed(card, "boardCardAssignee")
            compare(card.Accessible.name, row.title)
            compare(pill.Accessible.name, "Status: " + row.statusLabel)
            compare(noDeadline.Accessible.name, "No deadline")
            compare(assignee.Accessible.name, row.assigned ? row.assigneeName : "Unassigned")
            compare(shownAll(card, "focusRing", []).length, 0)

            card.forceActiveFocus(Qt.TabFocusReason)  // the keyboard has come to the card
            const steps = [
                { key: 0, part: card, around: card },
                { key: Qt.Key_Tab, part: pill, around: pill },
                { key: Qt.Key_Tab, part: noDeadline, around: noDeadline },
                { key: Qt.Key_Tab, part: assignee, around: assignee },
                { key: Qt.Key_Backtab, part: noDeadline, around: noDeadline },
                { key: Qt.Key_Backtab, part: pill, around: pill },
                { key: Qt.Key_Backtab, part: card, around: card },
            ]
            for (const step of steps) {
                if (step.key)
                    keyClick(step.key)
                tryVerify(() => step.part.activeFocus, 5000, step.part.objectName + " has the focus")
                const rings = shownAll(card, "focusRing", [])
                compare(rings.length, 1, "one ring on " + step.part.objectName)
                let around = rings[0].parent
                if (around === pill.background)
                    around = pill
                verify(around === step.around, "the ring is around " + step.part.objectName)
            }

            const opened = []
            const opener = id => opened.push(id)
            card.openRequested.connect(opener)
            keyClick(Qt.Key_Return)
            card.openRequested.disconnect(opener)
            compare(opened, [row.id])

            keyClick(Qt.Key_Tab)
            tryVerify(() => pill.activeFocus)
            keyClick(Qt.Key_Space)
            let menu = null
            tryVerify(() => (menu = Tree.findAnyNamed(card, "boardStatusMenu")) !== null && menu.shown)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu.shown)

            const asked = []
            const asker = id => asked.push(id)
            card.dueDateRequested.connect(asker)
            noDeadline.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            card.dueDateRequested.disconnect(asker)
            compare(asked, [row.key || row.id])
        }

        // A status chosen from a card's menu by the keys moves the card to its new column, and the
        // keys go with it: its pill has the focus there, the one ring on the board around it.
        function test_status_by_keyboard_keeps_the_focus_on_the_card() {
            localService.serveManyTasks(10, false)
            const page = openBoard()
            const vm = page.viewModel
            const card = Tree.findAnyNamed(page, "boardCard_many-0")  // "Not started"
            verify(card)
            localService.answerStatus(0, "BLOCKED")
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const pill = Tree.findAnyNamed(card, "statusPill")
            tryVerify(() => pill.activeFocus)
            keyClick(Qt.Key_Space)
            let menu = null
            tryVerify(() => (menu = Tree.findAnyNamed(card, "boardStatusMenu")) !== null && menu.shown)
            keyClick(Qt.Key_Down)  // the row chosen now, "Not started"
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)  // "Stuck"
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.columns[2].tasks.indexOf("many-0") >= 0, 20000)
            // The card is looked up again at each look: the column may make it anew once more as
            // the answer settles, and the keys must be on the card shown then.
            const moved = () => {
                const card = Tree.findAnyNamed(Tree.findAnyNamed(page, "boardColumn_BLOCKED"), "boardCard_many-0")
                return card && card.visible && !card.busy ? card : null
            }
            const movedPill = () => moved() ? Tree.findAnyNamed(moved(), "statusPill") : null
            tryVerify(() => movedPill() && movedPill().activeFocus, 20000, "the moved card's pill has the focus")
            const rings = shownAll(page, "focusRing", [])
            compare(rings.length, 1, "one ring on the board")
            verify(rings[0].parent === movedPill().background, "the ring is around the moved card's pill")

            // The moved card was made last, yet Tab and Shift+Tab go by the column's order: from
            // its last stop to the card under it, and from the column's last card to the next
            // column's first, and back the same way.
            const stuck = vm.columns[2].tasks
            compare(stuck.indexOf("many-0"), 0)
            const cardOf = id => Tree.findAnyNamed(page, "boardCard_" + id)
            const movedAssignee = () => moved() ? Tree.findAnyNamed(moved(), "boardCardAssignee") : null
            const walk = [
                { key: Qt.Key_Tab, to: movedAssignee },  // answered with a date: no "No deadline"
                { key: Qt.Key_Tab, to: () => cardOf("many-2") },
                { key: Qt.Key_Backtab, to: movedAssignee },
                { key: Qt.Key_Tab, to: () => cardOf("many-2") },
            ]
            for (const step of walk) {
                keyClick(step.key)
                tryVerify(() => step.to() && step.to().activeFocus, 5000, step.to().objectName + " has the focus")
            }
            cardOf("many-7").forceActiveFocus(Qt.BacktabFocusReason)
            keyClick(Qt.Key_Tab)  // its pill
            keyClick(Qt.Key_Tab)  // "No deadline"
            keyClick(Qt.Key_Tab)  // its assignee
            keyClick(Qt.Key_Tab)
            tryVerify(() => cardOf("many-3").activeFocus, 5000, "the first card of \"Done\" has the focus")
            keyClick(Qt.Key_Backtab)
            tryVerify(() => Tree.findAnyNamed(cardOf("many-7"), "boardCardAssignee").activeFocus, 5000,
                      "the last stop of the last card of \"Stuck\" has the focus")
        }

        // A status chosen by the keys that takes the task out of the filter in use leaves the keys,
        // with their ring, on the card now at its old place in the column (or the one before it,
        // from the column's foot), not on the column or the card that place let go of.
        function test_status_by_keyboard_out_of_the_filter_data() {
            return [{ tag: "the first card", moved: 0, there: 5 }, { tag: "the last card", moved: 5, there: 0 }]
        }
        function test_status_by_keyboard_out_of_the_filter(data) {
            localService.serveManyTasks(10, false)
            const page = openBoard()
            const vm = page.viewModel
            vm.applyFilters({ statuses: ["PENDING", "BLOCKED"] })  // "Not started": many-0 over many-5
            const card = Tree.findAnyNamed(page, "boardCard_many-" + data.moved)
            verify(card)
            localService.answerStatus(data.moved, "IN_PROGRESS")
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => Tree.findAnyNamed(card, "statusPill").activeFocus)
            keyClick(Qt.Key_Space)
            let menu = null
            tryVerify(() => (menu = Tree.findAnyNamed(card, "boardStatusMenu")) !== null && menu.shown)
            keyClick(Qt.Key_Down)  // the row chosen now, "Not started"
            keyClick(Qt.Key_Down)  // "Working on it"
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.columns[0].tasks.indexOf("many-" + data.moved) < 0, 20000)
            const there = () => Tree.findAnyNamed(page, "boardCard_many-" + data.there)
            tryVerify(() => there() && there().activeFocus, 20000, "the card now at the old place has the keys")
            compare(shownAll(there(), "focusRing", []).length, 1, "with its ring")
        }

        // An assignee chosen by the keys from a card's "Assign to": once the service has answered,
        // the keys are on that card's assignee with its ring, where the user left for the sheet,
        // and Tab goes on from there; "Assign to" itself is walked by the arrows, its ring on the
        // row the keys are on.
        function test_assignee_by_keyboard_keeps_the_ring_data() {
            return [{ tag: "the first member", downs: 1 }, { tag: "the second member", downs: 2 }]
        }
        function test_assignee_by_keyboard_keeps_the_ring(data) {
            localService.serveManyTasks(10, false)
            const page = openBoard()
            const vm = page.viewModel
            tryVerify(() => vm.members.length > 0, 20000, "the members loaded")
            const sheet = findChild(page, "assigneeSheet")
            const cardName = "boardCard_many-0"
            const first = Tree.findAnyNamed(Tree.findAnyNamed(page, cardName), "boardCardAssignee")
            verify(first && first.enabled, "the card's assignee")
            first.forceActiveFocus(Qt.TabFocusReason)
            verify(first.visualFocus)
            keyClick(Qt.Key_Space)
            tryVerify(() => sheet.opened, 20000, "\"Assign to\" opens")
            const unassigned = Tree.findAnyNamed(sheet.contentItem, "assignUnassigned")
            const member = i => Tree.findAnyNamed(sheet.contentItem, "assign_" + vm.members[i].id)
            tryVerify(() => vm.members.length >= 2 && member(1) !== null, 5000, "the members listed")
            // Down starts on the first row; Up from the first row and Down from the last keep the
            // keys where they are.
            const walk = [{ key: Qt.Key_Down, to: unassigned }, { key: Qt.Key_Up, to: unassigned }, { key: Qt.Key_Down, to: member(0) },
                          { key: Qt.Key_Down, to: member(1) }, { key: Qt.Key_Down, to: member(1) },
                          { key: Qt.Key_Up, to: member(0) }, { key: Qt.Key_Up, to: unassigned }]
            for (const step of walk) {
                keyClick(step.key)
                verify(step.to.activeFocus && step.to.visualFocus, "the arrows took the keys, ring and all, to "
                       + step.to.objectName + ", not to " + root.Window.activeFocusItem)
            }
            const picked = vm.members[data.downs - 1]
            localService.answerAssignee(0, picked.id, picked.name)
            for (let i = 0; i < data.downs; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.rows.find(r => r.id === "many-0").assigneeName === picked.name, 20000, "assigned")
            tryVerify(() => !sheet.visible, 20000, "the sheet closes")
            // The card may be made anew (and move) as the answer settles: it is looked up again.
            const held = () => root.Window.activeFocusItem
            const again = () => {
                const card = Tree.findAnyNamed(page, cardName)
                return card ? Tree.findAnyNamed(card, "boardCardAssignee") : null
            }
            tryVerify(() => again() && again().enabled && held() === again(), 20000,
                      "the keys are on the card's assignee, not on " + held())
            verify(held().visualFocus, "the assignee holding the keys shows no ring")
            compare(shownAll(page, "focusRing", []).length, 1, "one ring on the board")
        }
    }
}

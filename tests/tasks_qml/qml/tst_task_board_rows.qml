import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Tasks

// The board over 300 tasks, a column scrolled to its middle: a card's status changed from its
// menu moves that card alone. Every other card in view keeps the delegate it had, and both
// columns stay where they were scrolled to.
Item {
    id: root
    width: 1400
    height: 860

    Component { id: tasksPage; TasksPage { anchors.fill: parent; windowWidth: 1400 } }

    UserTestCase {
        name: "TaskBoardRows"
        when: windowShown

        function init() {
            localService.reset()
            localService.removePreference("tasks_view_mode")
            localService.removePreference("tasks_kanban_dimension_v2")
            localService.serveManyTasks(300)
        }
        function cleanup() {
            localService.reset()
            localService.forgetCachedLists()
        }

        // A row of the popup menu now open (it lives in the window's overlay).
        function shownRow(item, objectName) {
            if (!item || !item.visible)
                return null
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = shownRow(kids[i], objectName)
                if (hit)
                    return hit
            }
            return null
        }
        function cardsOf(column) { return Tree.findAnyNamed(Tree.findAnyNamed(root, "boardColumn_" + column), "columnCards") }
        // The cards a column shows now, by task id.
        // A card the column has put back in its pool of delegates to reuse is no card it shows:
        // only the cards at its rows count.
        function cardsInView(cards) {
            const out = {}
            for (let i = 0; i < cards.count; ++i) {
                const item = cards.itemAtIndex(i)
                if (!item || !item.visible || !item.objectName.startsWith("boardCard_"))
                    continue
                if (item.y + item.height > cards.contentY && item.y < cards.contentY + cards.height)
                    out[item.task.id] = item
            }
            return out
        }
        // The ids of `before` still in view in `after` whose card is another delegate now.
        function remade(before, after, except) {
            return Object.keys(before).filter(id => id !== except && after[id] !== undefined && after[id] !== before[id])
        }

        function test_statusChangeMovesOneCard() {
            const page = createTemporaryObject(tasksPage, root)
            tryVerify(() => !page.viewModel.loading && page.viewModel.taskCount === 300, 20000)
            verify(page.grid)
            const pending = cardsOf("PENDING")
            const blocked = cardsOf("BLOCKED")
            tryVerify(() => pending && pending.count === 60 && blocked.count === 60)
            pending.contentY = (pending.contentHeight - pending.height) / 2
            waitForRendering(page)
            const pendingY = pending.contentY
            const blockedY = blocked.contentY
            const pendingBefore = cardsInView(pending)
            const blockedBefore = cardsInView(blocked)
            const ids = Object.keys(pendingBefore)
            verify(ids.length >= 4, "cards in view: " + ids.length)
            // A card in the middle of the view goes to "Stuck", through its status menu.
            const id = ids.sort((a, b) => pendingBefore[a].y - pendingBefore[b].y)[2]
            const card = pendingBefore[id]
            localService.answerStatus(Number(id.split("-")[1]), "BLOCKED")
            mouseClick(reached(() => Tree.findAnyNamed(card, "statusPill")))
            const menu = Tree.findAnyNamed(card, "boardStatusMenu")
            tryVerify(() => menu.shown)
            mouseClick(reached(() => shownRow(T.Overlay.overlay, "popupRow2")))  // "Stuck"
            tryVerify(() => cardsOf("BLOCKED").count === 61 && pending.count === 59, 20000)
            // The column lays its cards out again at its next polish, which a loaded machine can
            // hold past the frame: the moved card leaving the view is the event waited on.
            tryVerify(() => !(id in cardsInView(pending)), 20000, "the moved card is still in its old column's view")
            waitForRendering(page)

            compare(pending.contentY, pendingY)
            compare(blocked.contentY, blockedY)
            compare(remade(pendingBefore, cardsInView(pending), id), [], "no other card of the column made again")
            compare(remade(blockedBefore, cardsInView(blocked), id), [], "no card of the other column made again")
            compare(page.viewModel.columns.length, 5)
        }
    }
}

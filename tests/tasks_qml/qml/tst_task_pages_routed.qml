import QtQuick
import QtQuick.Controls
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Tasks

// The board and a task's page in the shell's navigator, as the app builds it, driven from the keys
// alone: a card opened with Return or Space hands the keyboard to the task's page, so Tab goes on
// inside it instead of from the window's top; back on the board, the keyboard is on the card that
// opened the task again, with its ring. A page opened from the rail with the pointer takes the
// keyboard too (so Space and Tab act in it); opened from the rail by the keys, the keys stay on the rail.
Item {
    id: root
    width: 1440
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component {
        id: routedShell
        Item {
            width: root.width
            height: root.height
            property alias stack: shellStack
            // Where the rail's item below goes (as a menu row opens its page).
            property string railTarget: ""
            // Whether the rail's item replaces the stack, as the shell's rail does, instead of pushing.
            property bool railReplaces: false
            PageRegistry { id: shellRegistry }
            // A stop before the pages, as the shell's top bar and rail are: Tab from the window's
            // top lands here, not in the page.
            Row {
                id: before
                ShellIconButton { objectName: "stopBefore"; svgAsset: "assets/icons/ui_more.svg"; tip: "More" }
                ShellIconButton {
                    objectName: "railItem"
                    svgAsset: "assets/icons/ui_more.svg"
                    tip: "Open"
                    onClicked: {
                        const frame = parent.parent
                        if (frame.railTarget === "")
                            return
                        if (frame.railReplaces)
                            AppScope.router.go(frame.railTarget)
                        else
                            AppScope.router.push(frame.railTarget)
                    }
                }
                // A row of the side column's menu: the toolkit's item delegate, as the shell's menus draw it.
                ItemDelegate {
                    objectName: "menuRow"
                    text: "Open"
                    focusPolicy: Qt.StrongFocus
                    onClicked: if (parent.parent.railTarget !== "") AppScope.router.push(parent.parent.railTarget)
                }
                // The top bar's back button, shown while there is a page to go back to.
                ShellIconButton {
                    objectName: "backButton"
                    visible: !!AppScope.router && AppScope.router.canPop
                    svgAsset: "assets/icons/back.svg"
                    tip: "Back"
                    onClicked: AppScope.router.pop()
                }
            }
            // Where the pages' questions show, as in the app's window.
            DialogHost { anchors.fill: parent; z: 1 }
            RouteStackView {
                id: shellStack
                y: before.height
                width: parent.width
                height: parent.height - before.height
                registry: shellRegistry
                pages: AppScope.router ? AppScope.router.shellPages : []
            }
        }
    }

    UserTestCase {
        name: "TaskPagesRouted"
        when: windowShown

        function init() { localService.reset() }
        function cleanup() { testRouter.stop() }

        function find(item, objectName) {
            if (!item || item.visible === false)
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
        function inside(item, ancestor) {
            for (let p = item; p; p = p.parent) {
                if (p === ancestor)
                    return true
            }
            return false
        }

        function ringShown(item) {
            const ring = find(item, "focusRing")
            return ring !== null && ring.visible
        }

        function test_card_to_task_and_back_data() {
            return [{ tag: "Return, back by the back button", key: Qt.Key_Return, byButton: true, moved: false },
                    { tag: "Space, back by the router", key: Qt.Key_Space, byButton: false, moved: false },
                    // A later deadline moves the task down its column while the board is covered:
                    // the keys come back to its card, not to the card now at its old place.
                    { tag: "Return, its deadline moved on, back by the back button", key: Qt.Key_Return, byButton: true, moved: true }]
        }
        function test_card_to_task_and_back(data) {
            testRouter.start("/tasks")
            const frame = createTemporaryObject(routedShell, root)
            const win = frame.Window.window
            let board = null
            tryVerify(() => { board = frame.stack.currentItem; return board && board.viewModel && !board.viewModel.loading }, 20000)
            reached(() => find(board, "boardColumns"))
            for (let i = 0; i < 30 && !(win.activeFocusItem && String(win.activeFocusItem.objectName).startsWith("boardCard_")); ++i)
                keyClick(Qt.Key_Tab)
            const card = win.activeFocusItem
            verify(String(card.objectName).startsWith("boardCard_"), "Tab reaches a card")
            verify(ringShown(card))
            const id = card.objectName.substring("boardCard_".length)

            keyClick(data.key)
            tryCompare(AppScope.router, "path", "/tasks/" + id)
            let detail = null
            tryVerify(() => { detail = frame.stack.currentItem; return detail !== board && !frame.stack.busy && detail.viewModel.hasTask }, 20000)
            tryVerify(() => inside(win.activeFocusItem, detail), 5000, "the task's page takes the keyboard")
            keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem, find(detail, "titleField"), "Tab goes on to the page's first control")
            if (data.moved) {
                const was = JSON.stringify(detail.viewModel.task)
                detail.viewModel.setDueDate(new Date(2027, 2, 1))
                tryVerify(() => JSON.stringify(detail.viewModel.task) !== was, 20000, "the new deadline answered")
            }

            if (data.byButton) {
                keyClick(Qt.Key_Backtab)
                compare(win.activeFocusItem.objectName, "backButton")
                keyClick(Qt.Key_Return)
            } else {
                AppScope.router.pop()
            }
            tryCompare(AppScope.router, "path", "/tasks")
            tryVerify(() => frame.stack.currentItem === board && !frame.stack.busy, 20000)
            if (data.moved) {
                tryVerify(() => win.activeFocusItem && win.activeFocusItem.objectName === "boardCard_" + id, 5000,
                          "the keyboard is back on the task's card, not on " + (win.activeFocusItem ? win.activeFocusItem.objectName : "nothing"))
                verify(ringShown(win.activeFocusItem), "with its ring")
                return
            }
            tryCompare(win, "activeFocusItem", card, 5000, "the keyboard is back on the card")
            verify(ringShown(card), "with its ring")
        }

        function test_page_opened_from_the_rail_data() {
            return [{ tag: "a rail item by the pointer: the page takes the keys", item: "railItem", byKeys: false },
                    { tag: "a menu row by the pointer: the page takes the keys", item: "menuRow", byKeys: false },
                    { tag: "by the keys: they stay on the rail", item: "railItem", byKeys: true }]
        }
        function test_page_opened_from_the_rail(data) {
            testRouter.start("/tasks")
            const frame = createTemporaryObject(routedShell, root)
            const win = frame.Window.window
            let board = null
            tryVerify(() => { board = frame.stack.currentItem; return board && board.viewModel && !board.viewModel.loading }, 20000)
            let card = null
            tryVerify(() => { card = findPrefix(board, "boardCard_"); return card !== null }, 20000)
            const target = "/tasks/" + card.objectName.substring("boardCard_".length)
            frame.railTarget = target
            const rail = find(frame, data.item)
            if (data.byKeys) {
                for (let i = 0; i < 60 && win.activeFocusItem !== rail; ++i)
                    keyClick(Qt.Key_Backtab)
                compare(win.activeFocusItem, rail, "Shift+Tab reaches the rail's item")
                keyClick(Qt.Key_Space)
            } else {
                mouseClick(reached(rail))
            }
            tryCompare(AppScope.router, "path", target)
            let detail = null
            tryVerify(() => { detail = frame.stack.currentItem; return detail !== board && !frame.stack.busy && detail.viewModel.hasTask }, 20000)
            if (data.byKeys) {
                tryCompare(win, "activeFocusItem", rail, 5000, "the keys left the rail")
                return
            }
            tryVerify(() => inside(win.activeFocusItem, detail), 5000, "the page opened by a press leaves the keys on the rail")
            keyClick(Qt.Key_Tab)
            verify(inside(win.activeFocusItem, detail), "Tab goes on inside the page")
        }
        // A title the service refused is an edit still to lose: leaving the task's page by the
        // rail asks first. Cancel keeps the page and the words; asked again, Save sends them and
        // goes where the rail points.
        function test_refusedTitleAsksBeforeLeaving() {
            testRouter.start("/tasks")
            const frame = createTemporaryObject(routedShell, root)
            const win = frame.Window.window
            tryVerify(() => frame.stack.currentItem && frame.stack.currentItem.viewModel && !frame.stack.currentItem.viewModel.loading, 20000)
            AppScope.router.push("/tasks/task-m-10")
            let detail = null
            tryVerify(() => { detail = frame.stack.currentItem; return detail && !frame.stack.busy && detail.viewModel.hasTask }, 20000)
            const vm = detail.viewModel
            const before = vm.task.title
            localService.clearJournal()
            localService.refuseNext("PUT", "/tasks/task-m-10", 500)
            const title = find(detail, "titleField")
            mouseClick(reached(title))
            tryVerify(() => find(title, "inlineEditor") && find(title, "inlineEditor").activeFocus)
            for (const c of " today")
                keyClick(c)
            keyClick(Qt.Key_Tab)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 1 && !vm.changing, 20000)
            frame.railTarget = "/tasks"
            for (const answer of ["cancelButton", "saveButton"]) {
                mouseClick(reached(() => find(frame, "railItem")))
                tryVerify(() => find(win.contentItem, answer) !== null, 20000, "the unsaved-changes question did not come")
                mouseClick(reached(() => find(win.contentItem, answer)))
                tryVerify(() => find(win.contentItem, answer) === null, 20000, "the question stayed open")
                if (answer === "cancelButton") {
                    compare(AppScope.router.path, "/tasks/task-m-10", "Cancel left the page")
                    compare(find(find(detail, "titleField"), "inlineShown").text, before + " today", "Cancel lost the words")
                }
            }
            tryCompare(AppScope.router, "path", "/tasks")
            compare(localService.count("PUT", "/tasks/task-m-10"), 2)
            verify(localService.lastBody("PUT", "/tasks/task-m-10").indexOf(before + " today") >= 0, "Save sent other words")
        }
        // A new title still being typed when the rail is pressed is sent before the page goes: a
        // refusal asks (Cancel stays with the words; Discard leaves with nothing more sent), a title
        // the service takes leaves without a question, saved.
        function test_typedTitleSentBeforeLeaving_data() {
            return [{ tag: "refused", refused: true }, { tag: "taken", refused: false }]
        }
        function test_typedTitleSentBeforeLeaving(data) {
            testRouter.start("/tasks")
            const frame = createTemporaryObject(routedShell, root)
            const win = frame.Window.window
            tryVerify(() => frame.stack.currentItem && frame.stack.currentItem.viewModel && !frame.stack.currentItem.viewModel.loading, 20000)
            AppScope.router.push("/tasks/task-m-10")
            let detail = null
            tryVerify(() => { detail = frame.stack.currentItem; return detail && !frame.stack.busy && detail.viewModel.hasTask }, 20000)
            const before = detail.viewModel.task.title
            localService.clearJournal()
            if (data.refused)
                localService.refuseNext("PUT", "/tasks/task-m-10", 500)
            const title = find(detail, "titleField")
            mouseClick(reached(title))
            tryVerify(() => find(title, "inlineEditor") && find(title, "inlineEditor").activeFocus)
            type(" today")
            frame.railTarget = "/tasks"
            frame.railReplaces = true
            mouseClick(reached(() => find(frame, "railItem")))
            if (data.refused) {
                tryVerify(() => find(win.contentItem, "cancelButton") !== null, 20000, "left with the refused title, without a question")
                compare(localService.count("PUT", "/tasks/task-m-10"), 1)
                mouseClick(reached(() => find(win.contentItem, "cancelButton")))
                tryVerify(() => find(win.contentItem, "cancelButton") === null, 20000, "the question stayed open")
                compare(AppScope.router.path, "/tasks/task-m-10", "Cancel left the page")
                compare(find(find(detail, "titleField"), "inlineShown").text, before + " today", "the words were lost")
                mouseClick(reached(() => find(frame, "railItem")))
                tryVerify(() => find(win.contentItem, "discardButton") !== null, 20000, "the question did not come again")
                mouseClick(reached(() => find(win.contentItem, "discardButton")))
                tryCompare(AppScope.router, "path", "/tasks", 20000)
                tryVerify(() => !frame.stack.busy && frame.stack.depth === 1, 20000)
                compare(localService.count("PUT", "/tasks/task-m-10"), 1, "Discard sent the title")
                return
            }
            tryCompare(AppScope.router, "path", "/tasks", 20000)
            compare(find(win.contentItem, "cancelButton"), null, "asked though the title was saved")
            compare(localService.count("PUT", "/tasks/task-m-10"), 1)
            verify(localService.lastBody("PUT", "/tasks/task-m-10").indexOf(before + " today") >= 0, "sent other words")
            tryVerify(() => !frame.stack.busy && frame.stack.depth === 1, 20000)
            AppScope.router.push("/tasks/task-m-10")
            tryVerify(() => { detail = frame.stack.currentItem; return detail && !frame.stack.busy && detail.viewModel && detail.viewModel.hasTask }, 20000)
            compare(detail.viewModel.task.title, before + " today", "the title was not saved")
        }
        function findPrefix(item, prefix) {
            if (!item || item.visible === false)
                return null
            if (String(item.objectName).startsWith(prefix))
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = findPrefix(kids[i], prefix)
                if (hit)
                    return hit
            }
            return item.contentItem ? findPrefix(item.contentItem, prefix) : null
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reviews

// The inbox against the local service's seed, driven as a user in the narrow layout (the page's
// own app bar holds "Mark all as read"): a tap shows the row read before its request and opens
// the notification once the request ended, a refused read puts the row back, a read row opens
// at once, mark-all with its spinner, and a failed load with Retry. Renders go to APP_RENDER_DIR.
Item {
    id: root
    width: 800
    height: 1000

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: inboxPage; NotificationsPage { implicitWidth: root.width; implicitHeight: root.height } }

    UserTestCase {
        name: "NotificationsPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() {
            reviewsService.reset()
            verify(reviewsService.signInAsDemo(), "signed in")
            AppTheme.setModeOverride("light")
        }
        function opened(page) {
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count > 0 }, 20000)
        }
        function rowOf(page, title) {
            const list = Tree.findNamed(page, "notificationsList")
            for (let i = 0; i < 40; ++i) {
                const text = Tree.findText(list, title)
                if (text) {
                    let item = text
                    while (item && item.objectName.indexOf("notificationRow_") !== 0)
                        item = item.parent
                    if (item && item.y + item.height <= list.contentY + list.height)
                        return item
                }
                mouseWheel(reached(list), list.width / 2, list.height / 2, 0, -120)
                wait(0)  // the wheel's flick moves over frames: looked at again after each turn
            }
            return null
        }
        function puts(id) {
            return reviewsService.requests("/push-notification/" + id).filter(function(r) { return r.method === "PUT" })
        }

        function test_tapMarksReadThenOpens_data() { return looks() }
        function test_tapMarksReadThenOpens(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(inboxPage, root)
            opened(page)
            render("inbox-" + data.tag)
            reviewsService.holdAnswer("PUT", "/push-notification/ntf-rule-digest/read")
            const row = rowOf(page, "Your evening brief is ready")
            verify(row, "the digest row")
            verify(Tree.findNamed(row, "unreadDot"), "unread before the tap")
            mouseClick(reached(row))
            // Read at once; nothing opened while the request runs.
            verify(!Tree.findNamed(row, "unreadDot"), "read at once")
            compare(reviewsService.locations().length, 0)
            tryVerify(function() { return puts("ntf-rule-digest").length === 1 }, 20000)
            tryVerify(function() { return reviewsService.heldAnswers() === 1 }, 20000, "the read is out")
            compare(reviewsService.locations().length, 0)
            reviewsService.releaseAnswers()
            tryVerify(function() { return reviewsService.locations().length === 1 }, 20000)
            compare(reviewsService.locations()[0], "/digest/dig-mow-1")

            // Read now: a second tap opens at once, with no request.
            mouseClick(reached(row))
            compare(reviewsService.locations().length, 2)
            compare(puts("ntf-rule-digest").length, 1)
        }

        function test_refusedReadPutsTheRowBack() {
            const page = createTemporaryObject(inboxPage, root)
            opened(page)
            reviewsService.holdRefusal("PUT", "/push-notification/ntf-rule-is-read-false/read", 500, "Server error")
            const row = rowOf(page, "A reporter mentioned you on X.")
            verify(row, "the mention row")
            mouseClick(reached(row))
            verify(!Tree.findNamed(row, "unreadDot"), "read at once")
            tryVerify(function() { return reviewsService.heldAnswers() === 1 }, 20000, "the read is out")
            verify(!Tree.findNamed(row, "unreadDot"), "read while the request runs")
            reviewsService.releaseAnswers()
            tryVerify(function() { return reviewsService.locations().length === 1 }, 20000)
            verify(Tree.findNamed(row, "unreadDot"), "unread again after the refusal")
            compare(reviewsService.locations()[0], "/conversation/conv-mendara-cards-demo?from=notifications")
            compare(reviewsService.toasts().length, 1)
        }

        function test_keyboardOpensARow() {
            const page = createTemporaryObject(inboxPage, root)
            opened(page)
            const row = rowOf(page, "Your evening brief is ready")
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(!Tree.findNamed(row, "unreadDot"), "read at once")
            tryVerify(function() { return reviewsService.locations().length === 1 }, 20000)
        }

        // In a window shorter than the inbox, Tab goes down the rows one at a time to the last and
        // Shift+Tab back up to the first, the rows scrolled away included.
        function test_tabStepsThroughEveryRow() {
            const page = createTemporaryObject(inboxPage, root, { height: 500 })
            opened(page)
            const count = page.viewModel.rows.count
            verify(count > 8, "a longer inbox than the window shows")
            const focused = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            for (let i = 0; i < 20 && focused() !== "notificationRow_0"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), "notificationRow_0", "Tab reaches the first row")
            for (let i = 1; i < count; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), "notificationRow_" + i, "Tab from row " + (i - 1))
            }
            for (let i = count - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), "notificationRow_" + i, "Shift+Tab from row " + (i + 1))
            }
        }

        // Tabbed onto, a row shows the focus ring whether it is read or unread (an unread row's
        // tint is drawn under the ring), in both themes.
        function test_tabbedRowShowsTheRing_data() {
            return [
                { tag: "unread light", title: "Your evening brief is ready", unread: true, mode: "light" },
                { tag: "unread dark", title: "Your evening brief is ready", unread: true, mode: "dark" },
                { tag: "read light", title: "Weekly brief archived", unread: false, mode: "light" },
                { tag: "read dark", title: "Weekly brief archived", unread: false, mode: "dark" },
            ]
        }
        function test_tabbedRowShowsTheRing(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(inboxPage, root)
            opened(page)
            const row = rowOf(page, data.title)
            verify(row, "the row")
            compare(Tree.findNamed(row, "unreadDot") !== null, data.unread)
            for (let i = 0; i < 60 && root.Window.activeFocusItem !== row; ++i)
                keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem, row, "Tab reaches the row")
            const ring = Tree.findNamed(row, "focusRing")
            verify(ring, "the ring shows")
            // The ring's left edge, half-way down the row, is drawn in the ring's colour (the
            // window's picture is read: a grab of the row alone takes its place in the list for
            // its place in the window).
            const scene = root.Window.window.contentItem
            // A frame is asked for first: the Tab presses may have drawn the last one already.
            root.Window.window.update()
            verify(waitForRendering(scene, 20000), "no frame drawn")
            const at = ring.mapToItem(scene, ring.border.width / 2, ring.height / 2)
            const drawn = grabImage(scene).pixel(Math.floor(at.x), Math.floor(at.y))
            const want = ring.border.color
            verify(Math.abs(drawn.r - want.r) + Math.abs(drawn.g - want.g) + Math.abs(drawn.b - want.b) < 0.1,
                   "the ring's edge is " + drawn + ", not the ring's " + want)
        }

        function test_markAll_data() { return looks() }
        function test_markAll(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(inboxPage, root)
            opened(page)
            const vm = page.viewModel
            // Marking runs for as long as the service's answer is held.
            reviewsService.holdAnswer("PUT", "/push-notification/read-all")
            const button = Tree.findNamed(page, "markAllAsRead")
            verify(button, "mark all is offered while something is unread")
            mouseClick(reached(button))
            tryVerify(function() { return button.isLoading }, 20000)
            render("inbox-marking-all-" + data.tag)
            verify(vm.unreadCount > 0, "rows stay unread until the service marked them")
            tryVerify(function() { return reviewsService.heldAnswers() === 1 }, 20000, "the marking reached the service")
            reviewsService.releaseAnswers()
            tryVerify(function() { return vm.unreadCount === 0 }, 20000)
            tryVerify(function() { return Tree.findNamed(page, "markAllAsRead") === null }, 20000)
            render("inbox-all-read-" + data.tag)
        }

        function test_markAllRefused() {
            const page = createTemporaryObject(inboxPage, root)
            opened(page)
            const vm = page.viewModel
            const unread = vm.unreadCount
            reviewsService.answerNext("PUT", "/push-notification/read-all", 500)
            mouseClick(reached(() => Tree.findNamed(page, "markAllAsRead")))
            tryVerify(function() { return reviewsService.toasts().length === 1 }, 20000)
            tryVerify(function() { return !vm.busy }, 20000)
            compare(vm.unreadCount, unread)
            verify(Tree.findNamed(page, "markAllAsRead"), "still offered")
        }

        function test_failedLoadRetries_data() { return looks() }
        function test_failedLoadRetries(data) {
            AppTheme.setModeOverride(data.mode)
            reviewsService.answerNext("GET", "/push-notification", 500)
            const page = createTemporaryObject(inboxPage, root)
            tryVerify(function() { return Tree.findNamed(page, "inboxError") !== null }, 20000)
            verify(!Tree.findText(page, "You're all caught up!"), "a failure is no empty inbox")
            render("inbox-error-" + data.tag)
            const retry = Tree.findText(Tree.findNamed(page, "inboxError"), "Try again")
            verify(retry, "a retry button")
            mouseClick(reached(retry))
            opened(page)
        }

        function test_emptyInbox_data() { return looks() }
        function test_emptyInbox(data) {
            AppTheme.setModeOverride(data.mode)
            reviewsService.answerJson("GET", "/push-notification", 200, "[]")
            const page = createTemporaryObject(inboxPage, root)
            tryVerify(function() { return Tree.findText(page, "You're all caught up!") !== null }, 20000)
            verify(Tree.findText(page, "No notifications"))
            verify(!Tree.findNamed(page, "markAllAsRead"), "nothing to mark")
            render("inbox-empty-" + data.tag)
        }
    }
}

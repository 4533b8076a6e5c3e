import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Messaging
import App.Views

// The inbox and the thread page against the local service's seed, driven as a user would, in both
// themes: the inbox's chips, account row, tiles and their thread links, its coming-soon, empty and
// error states and its pull-to-refresh; the thread's header, bubbles, empty and error states, and
// its hold on the floating composer, and a reply typed into that composer. Each state is saved as a
// render under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    // Stands in for the control the user opened a thread with.
    Component { id: openerButton; PrimaryButton { x: 8; y: 8; text: "Open"; activeFocusOnTab: true; focusPolicy: Qt.StrongFocus } }
    Component { id: inboxPage; MessagingPage { width: root.width; height: root.height } }
    Component { id: threadPage; ConversationMessagesPage { width: root.width; height: root.height } }
    // The thread page with the shell's floating composer over its bottom.
    Component {
        id: threadWithComposer
        Item {
            id: frame
            width: root.width
            height: root.height
            property var inputs
            property Item page: threadLoader.item
            property alias host: composerHost
            // Leaves the shown thread and opens another in its place, as the inbox's tiles do.
            function open(inputs) {
                threadLoader.active = false
                frame.inputs = inputs
                threadLoader.active = true
            }
            Loader {
                id: threadLoader
                anchors.fill: parent
                sourceComponent: ConversationMessagesPage { route: ({ inputs: frame.inputs }) }
            }
            FloatingComposerHost {
                id: composerHost
                path: "/messaging/" + frame.inputs.conversationId
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }

    // The thread page above the room the shell keeps for the floating composer, which the shell
    // gives back to the page while a modal surface is open (the composer hides then): `modalOpen`,
    // set by `shellWatch`, which hears of the modal after the page has, as the shell may.
    Component {
        id: threadAboveTheComposer
        Item {
            id: above
            implicitWidth: root.width
            implicitHeight: root.height
            property var inputs
            property bool modalOpen: false
            property Item page: aboveLoader.item
            Loader {
                id: aboveLoader
                width: parent.width
                height: parent.height - ShellViewState.bottomInset(false, above.modalOpen ? 1 : 0)
                sourceComponent: ConversationMessagesPage { route: ({ inputs: above.inputs }) }
            }
            FloatingComposerHost {
                path: "/messaging/" + above.inputs.conversationId
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    Component {
        id: shellWatch
        Connections {
            property Item frame: null
            target: ModalPresence
            function onCountChanged() { frame.modalOpen = ModalPresence.count > 0 }
        }
    }
    Component { id: modalToken; ModalPresenceToken {} }

    // The thread page pushed over the inbox in a stack, with the shell's floating composer: `back`
    // stands in for the shell's navigator going back (the path first, then the animated pop).
    Component {
        id: stackedThread
        Item {
            id: stacked
            width: root.width
            height: root.height
            property string path: "/messaging"
            property alias stack: pages
            property alias host: stackedHost
            function open(inputs) {
                path = "/messaging/" + inputs.conversationId
                pages.push(threadPage, { route: { inputs: inputs } })
            }
            function back() {
                path = "/messaging"
                pages.pop()
            }
            StackView {
                id: pages
                anchors.fill: parent
                initialItem: Rectangle { color: AppTheme.bg }
            }
            FloatingComposerHost {
                id: stackedHost
                path: stacked.path
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }

    // The shell's navigator as the app builds it: the router's pages made through the page
    // registry, each pushed over the one it came from; above them, a back button of the shell's
    // own, which stays when the pages change.
    Component {
        id: routedShell
        Item {
            property alias stack: shellStack
            width: root.width
            height: root.height
            PageRegistry { id: shellRegistry }
            TextActionButton {
                objectName: "shellBack"
                text: "Back"
                focusPolicy: Qt.StrongFocus
                onClicked: AppScope.router.pop()
            }
            RouteStackView {
                id: shellStack
                anchors.fill: parent
                anchors.topMargin: 48
                registry: shellRegistry
                pages: AppScope.router ? AppScope.router.shellPages : []
            }
        }
    }

    // Watches a thread for the moment it asks for older messages: the reader's wheel stops there
    // (the flick is cancelled; with `toTop` the reader is at the oldest message held, as after a
    // hard flick) and the row in the middle of the view is noted with its place on screen.
    Component {
        id: olderWatch
        Connections {
            property ListView list: null
            property var anchor: null
            property bool toTop: false
            function onChanged() {
                if (anchor !== null || !target.isLoadingOlder)
                    return
                list.cancelFlick()
                if (toTop)
                    list.positionViewAtBeginning()
                const row = list.itemAtIndex(list.indexAt(list.width / 2, list.contentY + list.height / 2))
                if (row)
                    anchor = { rowId: row.model.rowId, y: row.mapToItem(root, 0, 0).y }
            }
        }
    }
    function rowOf(list, rowId) {
        const kids = list.contentItem.children
        for (let i = 0; i < kids.length; ++i) {
            if (kids[i].model && kids[i].model.rowId === rowId && kids[i].visible)
                return kids[i]
        }
        return null
    }

    // The inbox's tile of a thread, when it is made.
    function tileOf(inbox, id) {
        for (let i = 0; i < inbox.viewModel.rows.count; ++i) {
            const t = Tree.findAnyNamed(inbox, "tile_" + i)
            if (t && t.modelData.id === id)
                return t
        }
        return null
    }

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
        name: "MessagingPages"
        when: windowShown
        // A case that fails half-way leaves no theme and no team behind for the next.
        function cleanup() {
            testRouter.stop()
            AppTheme.setModeOverride("")
            if (AppScope.teamContext.hasCurrentTeam)
                messagingService.actAsOwner()
        }

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function init() {
            messagingService.reset()
            messagingService.clearJournal()
            // What a case left typed in a thread's composer stays with that thread: none for the next.
            AppScope.composer.forgetDrafts()
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function openInbox() {
            const page = createTemporaryObject(inboxPage, root)
            tryVerify(() => !page.viewModel.loading && page.viewModel.listState === "list", 20000)
            tryCompare(page.viewModel.rows, "count", 4)
            waitForRendering(page)
            return page
        }

        // Messaging is in every member's menu, and the service answers a member without the
        // messaging right (the viewer of the seed) as an account with no inboxes: the page says
        // the member may not see them, never "No conversations yet", and offers no Retry.
        function test_memberWithoutTheRights() {
            verify(messagingService.actForTeam("usr-mendara-multi", "usr-mendara-owner"), "multi@ acts for the owner")
            verify(!AppScope.teamContext.hasPermission("messaging_view"))
            messagingService.clearJournal()
            const page = createTemporaryObject(inboxPage, root)
            tryVerify(() => Tree.findAnyNamed(page, "messagingError") !== null && Tree.findAnyNamed(page, "messagingError").visible, 20000)
            verify(page.viewModel.refused)
            compare(Tree.findAnyNamed(page, "messagingRefusalTitle").text, "You don't have access to this")
            verify(Tree.findAnyNamed(page, "messagingRefusalTitle").visible)
            compare(Tree.findAnyNamed(page, "messagingErrorText").text,
                    "This isn't available on your account. If that seems wrong, let the team know.")
            verify(!Tree.findAnyNamed(page, "messagingRetry").visible, "no Retry for a refusal")
            // The heading, then its words under it, both inside the page.
            const heading = Tree.findAnyNamed(page, "messagingRefusalTitle"), words = Tree.findAnyNamed(page, "messagingErrorText")
            waitForRendering(words)
            const headingBottom = heading.mapToItem(page, 0, heading.height).y
            const wordsTop = words.mapToItem(page, 0, 0).y
            verify(wordsTop >= headingBottom, "the words at " + wordsTop + " start under the heading's foot at " + headingBottom)
            verify(words.width > 0 && words.mapToItem(page, words.width, 0).x <= page.width, "the words within the page")
            compare(qmlWarnings.take(), [])
            verify(findText(page, "No conversations yet") === null)
            compare(page.viewModel.rows.count, 0)
            compare(messagingService.requestCount("GET", "/whatsapp/messaging/conversations"), 0)
            render("MessagingPage-refused")
        }

        function test_inbox_data() { return themes() }
        function test_inbox(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openInbox()
            verify(findText(page, "Direct messages across your connected accounts") !== null)
            for (const label of ["All", "Messenger", "Instagram", "Twitter", "WhatsApp", "Telegram"])
                verify(findText(page, label) !== null, label)
            verify(findText(page, "+44 20 7946 0102") !== null, "one account chip per WhatsApp number")
            verify(findText(page, "Priya Nair") !== null)
            verify(findText(page, "on Lindqvist for Council") !== null)
            verify(Tree.findAnyNamed(page, "tileUnread") !== null)
            compare(page.viewModel.snapshotSummary.indexOf("4 conversations"), 0)
            compare(qmlWarnings.take(), [])
            render("MessagingPage-" + data.mode)

            // Twitter: nothing asked, "coming soon".
            messagingService.clearJournal()
            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_TWITTER")))
            tryVerify(() => findText(page, "Twitter messaging coming soon") !== null)
            compare(messagingService.requestCount("GET", "/social-messaging/conversations"), 0)
            render("MessagingPage-comingSoon-" + data.mode)

            // Back to All within the minute: the cached lists, no request.
            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_ALL")))
            tryCompare(page.viewModel.rows, "count", 4)
            compare(messagingService.requestCount("GET", "/social-messaging/conversations"), 0)
            compare(messagingService.requestCount("GET", "/whatsapp/messaging/conversations"), 0)
        }

        // The keys alone: Space or Return on a platform chip shows that platform's conversations
        // and the keys stay on the chip through the load (its skeleton, the coming-soon and an
        // inbox that fails), so the next Tab and Space go on from it.
        function test_chipsKeepTheKeys_data() {
            return [{ tag: "every inbox answers", failing: false }, { tag: "the WhatsApp inbox fails", failing: true }]
        }
        function test_chipsKeepTheKeys(data) {
            // Failing, the WhatsApp inbox fails each time it is read: with All, and each time its chip is picked.
            if (data.failing)
                messagingService.answerNext("GET", "/whatsapp/messaging/conversations", 500, { status: "error" }, 3)
            const page = createTemporaryObject(inboxPage, root)
            const vm = page.viewModel
            tryVerify(() => !vm.loading && !vm.conversationsLoading && vm.listState === "list", 20000)
            const focusedName = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            reached(() => Tree.findAnyNamed(page, "chip_ALL"))
            for (let i = 0; i < 30 && focusedName() !== "chip_ALL"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "chip_ALL")
            const steps = [[Qt.Key_Tab, Qt.Key_Space, "FACEBOOK", "list"], [Qt.Key_Tab, Qt.Key_Return, "INSTAGRAM", "list"],
                           [Qt.Key_Tab, Qt.Key_Space, "TWITTER", "comingSoon"],
                           [Qt.Key_Tab, Qt.Key_Return, "WHATSAPP", data.failing ? "error" : "list"],
                           [Qt.Key_Backtab, Qt.Key_Space, "TWITTER", "comingSoon"], [Qt.Key_Tab, Qt.Key_Space, "WHATSAPP", data.failing ? "error" : "list"],
                           [Qt.Key_Tab, Qt.Key_Return, "TELEGRAM", "comingSoon"]]
            for (const [move, press, key, state] of steps) {
                keyClick(move)
                compare(focusedName(), "chip_" + key)
                keyClick(press)
                compare(vm.selection, key)
                tryVerify(() => !vm.conversationsLoading && vm.listState === state, 20000, key + " shows no " + state)
                waitForRendering(page)
                compare(focusedName(), "chip_" + key, "the keys left the " + key + " chip")
                verify(root.Window.activeFocusItem.selected, "the " + key + " chip does not show as picked")
                verify(root.Window.activeFocusItem.visualFocus, "the " + key + " chip shows no focus ring")
                if (state === "error")
                    verify(findText(page, "Something went wrong on my end. Give it a moment and try again.") !== null, "no error under the chips")
            }
            compare(qmlWarnings.take(), [])
        }

        SignalSpy { id: opened; signalName: "opened" }

        function test_tileOpensTheThread() {
            const page = openInbox()
            let tile = null
            for (let i = 0; i < 4 && !tile; ++i) {
                const t = Tree.findAnyNamed(page, "tile_" + i)
                if (t && t.modelData.id === "wa-thread-priya")
                    tile = t
            }
            verify(tile !== null)
            opened.clear()
            opened.target = tile
            mouseClick(reached(tile))
            tryCompare(opened, "count", 1)
            compare(opened.signalArguments[0][0],
                    "/messaging/wa-thread-priya?platform=whatsapp&pageId=self&recipientId=447700900123&name=Priya%20Nair")
        }

        // The keyboard alone, through the shell's navigator: Tab to a conversation, Return opens
        // it, Tab to a back control, Return goes back; the keyboard is on the conversation
        // opened, with its ring, so Tab goes on from there. Twice, the second time to another
        // conversation.
        function test_backFromAThreadGivesTheKeysBack_data() {
            return [{ tag: "the thread's back control", back: () => Tree.findAnyNamed(shell.stack.currentItem, "threadBack") },
                    { tag: "the shell's back button", back: () => Tree.findAnyNamed(shell, "shellBack") }]
        }
        property Item shell: null
        function test_backFromAThreadGivesTheKeysBack(data) {
            testRouter.start("/messaging")
            shell = createTemporaryObject(routedShell, root)
            const inbox = () => shell.stack.get(0, StackView.DontLoad)
            tryVerify(() => inbox() && inbox().viewModel && inbox().viewModel.listState === "list", 20000)
            tryCompare(inbox().viewModel.rows, "count", 4)
            for (const index of [1, 2]) {
                const tile = reached(() => Tree.findAnyNamed(inbox(), "tile_" + index))
                for (let i = 0; i < 40 && root.Window.activeFocusItem !== tile; ++i)
                    keyClick(Qt.Key_Tab)
                compare(root.Window.activeFocusItem, tile, "Tab reaches conversation " + index)
                keyClick(Qt.Key_Return)
                tryVerify(() => shell.stack.depth === 2 && !shell.stack.busy, 20000, "the thread is open")
                const back = reached(data.back)
                for (let i = 0; i < 40 && root.Window.activeFocusItem !== back; ++i)
                    keyClick(Qt.Key_Tab)
                compare(root.Window.activeFocusItem, back, "Tab reaches the thread's back control")
                keyClick(Qt.Key_Return)
                tryVerify(() => shell.stack.depth === 1 && !shell.stack.busy, 20000, "back on the inbox")
                tryCompare(root.Window, "activeFocusItem", tile, 20000, "the keyboard is back on conversation " + index)
                verify(tile.visualFocus, "with its focus ring")
                keyClick(Qt.Key_Tab)
                verify(root.Window.activeFocusItem !== tile && Tree.findAnyNamed(inbox(), "tile_" + (index + 1)) === root.Window.activeFocusItem,
                       "Tab goes on to the next conversation, not " + root.Window.activeFocusItem)
            }
        }

        function test_pullToRefreshReadsAgain() {
            const page = openInbox()
            messagingService.clearJournal()
            const list = Tree.findAnyNamed(page, "messagingList")
            mousePress(reached(list), 300, 40)
            for (let i = 1; i <= 12; ++i)
                mouseMove(list, 300, 40 + 36 * i, 16)
            mouseRelease(list, 300, 472)
            tryVerify(() => messagingService.requestCount("GET", "/sm-accounts/") === 2)
            tryVerify(() => messagingService.requestCount("GET", "/whatsapp/messaging/conversations") === 1, 20000)
            tryCompare(page.viewModel.rows, "count", 4)
        }

        function test_inboxStates_data() { return themes() }
        function test_inboxStates(data) {
            AppTheme.setModeOverride(data.mode)
            // The accounts fail: the error with Retry, which reads them again.
            messagingService.answerNext("GET", "/sm-accounts/:userId", 500, { status: "error" }, 2)
            const page = createTemporaryObject(inboxPage, root)
            tryVerify(() => findText(page, "Failed to load accounts") !== null, 20000)
            waitForRendering(page)
            render("MessagingPage-error-" + data.mode)
            mouseClick(reached(() => Tree.findAnyNamed(page, "messagingRetry")))
            tryCompare(page.viewModel.rows, "count", 4, 20000)

            // No conversation anywhere: "No conversations yet".
            const empty = { status: "success", data: { data: [] } }
            messagingService.answerNext("GET", "/social-messaging/conversations", 200, empty, 2)
            messagingService.answerNext("GET", "/whatsapp/messaging/conversations", 200, empty)
            const none = createTemporaryObject(inboxPage, root)
            tryVerify(() => findText(none, "No conversations yet") !== null, 20000)
            compare(none.viewModel.snapshotSummary, "0 conversations")
            waitForRendering(none)
            render("MessagingPage-empty-" + data.mode)
        }

        // The inboxes' lists fail. Every one: the page's error with Retry, never "No conversations
        // yet", and Retry reads them again. Some: the rows that came, under a notice that the
        // others did not load, whose Retry asks those again alone. None: the rows, no notice.
        function test_inboxesThatFail_data() {
            return [
                { tag: "every inbox", social: 2, whatsapp: true },
                { tag: "the WhatsApp inbox", social: 0, whatsapp: true },
                { tag: "none", social: 0, whatsapp: false },
            ]
        }
        function test_inboxesThatFail(data) {
            const social = "/social-messaging/conversations", whatsapp = "/whatsapp/messaging/conversations"
            if (data.social > 0)
                messagingService.answerNext("GET", social, 500, { status: "error" }, data.social)
            if (data.whatsapp)
                messagingService.answerNext("GET", whatsapp, 500, { status: "error" })
            const page = createTemporaryObject(inboxPage, root)
            const shown = (name) => { const item = Tree.findAnyNamed(page, name); return item !== null && item.visible }
            const rowsOf = (platform) => {
                let n = 0
                for (let i = 0; i < page.viewModel.rows.count; ++i)
                    n += page.viewModel.rows.get(i).path.indexOf("platform=" + platform) >= 0 ? 1 : 0
                return n
            }
            if (data.social > 0) {
                tryVerify(() => shown("messagingError"), 20000, "no error once every inbox failed")
                compare(Tree.findAnyNamed(page, "messagingErrorText").text, "Something went wrong on my end. Give it a moment and try again.")
                verify(findText(page, "No conversations yet") === null)
                compare(page.viewModel.rows.count, 0)
                mouseClick(reached(() => Tree.findAnyNamed(page, "messagingRetry")))
            } else if (data.whatsapp) {
                tryVerify(() => shown("refreshNotice"), 20000, "no notice of the inbox that did not load")
                compare(Tree.findAnyNamed(page, "refreshNoticeText").text, "Some inboxes didn't load.")
                compare(rowsOf("whatsapp"), 0)
                verify(page.viewModel.rows.count > 0)
                compare(messagingService.requestCount("GET", social), 2)
                mouseClick(reached(() => Tree.findAnyNamed(page, "refreshNoticeRetry")))
                tryVerify(() => !shown("refreshNotice"), 20000)
                compare(messagingService.requestCount("GET", social), 2, "only the inbox that failed is asked again")
            }
            tryCompare(page.viewModel.rows, "count", 4, 20000)
            verify(rowsOf("whatsapp") > 0)
            verify(!shown("refreshNotice") && !shown("messagingError"))
            compare(page.viewModel.listState, "list")
            compare(qmlWarnings.take(), [])
        }

        // A next page that fails does not leave the reader at the end before a list that stopped
        // without a word: its foot says "Couldn't load more" with Retry, which reads the page
        // again and appends its conversations.
        function test_nextPageThatFails() {
            const conversation = n => ({ id: "wa-more-" + n, snippet: "Message " + n, updated_time: "2026-11-0" + n + "T10:00:00+0000",
                                         unread_count: 0, participants: { data: [{ id: "44700900000" + n, name: "Resident " + n }] } })
            const path = "/whatsapp/messaging/conversations"
            messagingService.answerNext("GET", path, 200, { status: "success", data: { data: [conversation(1)], paging: { cursors: { after: "next" } } } })
            messagingService.answerNext("GET", path, 500, { status: "error" })
            messagingService.answerNext("GET", path, 200, { status: "success", data: { data: [conversation(2), conversation(3)], paging: { cursors: { after: null } } } })
            const page = createTemporaryObject(inboxPage, root)
            const failed = () => Tree.findAnyNamed(page, "loadMoreFailed")
            tryVerify(() => failed() !== null && failed().visible, 20000, "the list's foot does not say its next page failed")
            compare(Tree.findAnyNamed(page, "loadMoreFailedText").text, "Couldn't load more")
            const before = page.viewModel.rows.count
            mouseClick(reached(() => Tree.findAnyNamed(page, "loadMoreRetry")))
            tryCompare(page.viewModel.rows, "count", before + 2, 20000)
            verify(!failed().visible)
            verify(!page.viewModel.hasMore)
            compare(messagingService.requestCount("GET", path), 3)
            compare(qmlWarnings.take(), [])
        }

        function openThread(inputs) {
            const page = createTemporaryObject(threadPage, root, { route: { inputs: inputs } })
            tryVerify(() => page.source && page.source.loaded || page.source && page.source.errorMessage !== "", 20000)
            waitForRendering(page)
            return page
        }

        function test_thread_data() { return themes() }
        function test_thread(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openThread({ conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" })
            compare(Tree.findAnyNamed(page, "threadHeader").height, 56)
            compare(Tree.findAnyNamed(page, "threadTitle").text, "Priya Nair")
            compare(Tree.findAnyNamed(page, "threadChannel").text, "WhatsApp")
            tryVerify(() => Tree.findAnyNamed(page, "threadOutgoing") !== null)
            verify(Tree.findAnyNamed(page, "threadIncoming").width <= 320)
            verify(Tree.findAnyNamed(page, "threadTime").text.length > 0)
            // The composer answers this thread in the user's own words while the page is shown.
            verify(AppScope.composer.hasBinding)
            compare(AppScope.composer.channelLabel, "WhatsApp")
            compare(qmlWarnings.take(), [])
            render("ConversationMessagesPage-" + data.mode)
            page.destroy()
            tryVerify(() => !AppScope.composer.hasBinding)
        }

        // Tab stops on the thread's messages (Home and End move them): the ring shows the keys
        // are there, in both themes, and goes when Tab moves on.
        function test_transcriptShowsTheKeys_data() { return themes() }
        function test_transcriptShowsTheKeys(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openThread({ conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" })
            const list = reached(() => Tree.findAnyNamed(page, "transcriptList"))
            const ring = Tree.findAnyNamed(page, "transcriptFocusRing")
            verify(ring, "the transcript has a focus ring")
            for (let i = 0; i < 10 && root.Window.activeFocusItem !== list; ++i)
                keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem, list, "Tab stops on the messages")
            verify(ring.visible, "the ring shows the keys are on the messages")
            keyClick(Qt.Key_Tab)
            verify(root.Window.activeFocusItem !== list)
            verify(!ring.visible, "the ring stays after the keys moved on")
        }

        // The reader scrolls up an 80-message thread with the wheel until the page before the 50
        // held is asked for: the older messages go in above and the row the reader was looking at
        // stays where it was on screen; scrolling on to the top reaches the thread's first message.
        function test_olderMessagesKeepTheReadersPlace_data() {
            return [
                { tag: "scrolling", toTop: false },
                // A hard flick reaches the oldest message held before the page comes.
                { tag: "at the top", toTop: true },
            ]
        }
        function test_olderMessagesKeepTheReadersPlace(data) {
            // 80 messages, answered newest first 50 at a time as the platform pages them.
            const message = n => ({ id: "wamid-" + n, created_time: "2026-12-01T0" + (8 + Math.floor(n / 60)) + ":" + String(n % 60).padStart(2, "0") + ":00+0000",
                                    message: "Message " + n + (n % 3 === 0 ? ": the street light outside number 2 is out again, and the one by the bus stop too." : "."),
                                    from: n % 2 === 0 ? { id: "self", name: "Residents' Office" } : { id: "447700910000", name: "Amara Okafor" } })
            const page_ = (from, to, after) => {
                const data = []
                for (let n = from; n >= to; --n)
                    data.push(message(n))
                return { status: "success", data: { data: data, paging: { cursors: { after: after } } } }
            }
            const path = "/whatsapp/messaging/conversations/:id/messages"
            messagingService.answerNext("GET", path, 200, page_(80, 31, "c50"))
            messagingService.answerNext("GET", path, 200, page_(30, 1, null))
            const page = openThread({ conversationId: "wa-thread-amara", platform: "whatsapp", pageId: "self", name: "Amara Okafor" })
            const list = Tree.findAnyNamed(page, "transcriptList")
            tryCompare(page.source, "messageCount", 50)
            verify(page.source.hasOlder)
            // The newest message is brought into view first.
            tryVerify(() => list.count > 0 && list.atYEnd && !list.moving, 20000, "the thread did not open at its end")
            const watch = createTemporaryObject(olderWatch, root, { target: page.source, list: list, toTop: data.toTop })
            tryVerify(() => userInput.reachable(list))
            for (let i = 0; i < 200 && watch.anchor === null; ++i) {
                mouseWheel(list, list.width / 2, list.height / 2, 0, 360)
                tryVerify(() => !list.moving || watch.anchor !== null, 20000)
            }
            verify(watch.anchor !== null, "scrolling up asked for no older messages")
            tryCompare(page.source, "messageCount", 80, 20000)
            verify(!page.source.hasOlder)
            waitForRendering(page)
            tryVerify(() => rowOf(list, watch.anchor.rowId) !== null, 20000, "the row in view left the view")
            const y = rowOf(list, watch.anchor.rowId).mapToItem(root, 0, 0).y
            verify(Math.abs(y - watch.anchor.y) <= 3,
                   "the row in view moved from " + watch.anchor.y + " to " + y + " as older messages went in")
            compare(qmlWarnings.take(), [])

            // On up to the first message of the thread.
            for (let i = 0; i < 400 && !list.atYBeginning; ++i) {
                mouseWheel(list, list.width / 2, list.height / 2, 0, 360)
                tryVerify(() => !list.moving, 20000)
            }
            tryVerify(() => findText(page, "Message 1.") !== null, 20000)
        }

        // A reply typed into the floating composer key by key and sent with Return goes to the
        // thread verbatim; its "You" bubble shows only once the service has taken it, and a
        // refused send adds none. The box keeps the keyboard for what is typed next.
        function test_replyFromTheComposer_data() {
            return [
                { tag: "taken", status: 200, body: { status: "success", data: { conversationId: "wa-thread-priya", sent: true } }, bubble: true },
                { tag: "refused", status: 500, body: { status: "error", message: "Server error" }, bubble: false },
            ]
        }
        function test_replyFromTheComposer(data) {
            const frame = createTemporaryObject(threadWithComposer, root,
                                                { inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            tryVerify(() => AppScope.composer.hasBinding)
            const text = "On my way, see you at 6"
            verify(findText(frame, text) === null)
            const input = Tree.findAnyNamed(Tree.findAnyNamed(frame, "floatingComposer"), "composerField")
            tryVerify(() => input && input.visible, 20000, "the composer is not shown on the thread")
            mouseClick(reached(input))
            for (const c of text)
                keyClick(c)
            messagingService.clearJournal()
            messagingService.holdAnswerWith("POST", "/whatsapp/messaging/conversations/:id/reply", data.status, data.body)
            keyClick(Qt.Key_Return)
            tryVerify(() => messagingService.requestCount("POST", "/whatsapp/messaging/conversations/wa-thread-priya/reply") === 1, 20000)
            // Sent, not yet answered: no bubble of it.
            tryVerify(() => frame.host.controller.busy, 20000, "the send did not start")
            tryVerify(() => messagingService.heldAnswers() === 1, 20000, "the reply is not out")
            verify(findText(frame.page, text) === null, "the bubble came before the service took the reply")
            messagingService.releaseAnswers()
            if (data.bubble) {
                tryVerify(() => findText(frame.page, text) !== null, 20000, "no bubble after the service took the reply")
                tryVerify(() => !frame.host.controller.busy, 20000, "the send did not end")
                compare(input.text, "")
            } else {
                // Once refused, the text stays in the composer and no bubble came.
                tryVerify(() => !frame.host.controller.busy, 20000, "the send did not end")
                compare(input.text, text)
                verify(findText(frame.page, text) === null, "a refused reply got a bubble")
            }
            // Either way the next keys go on into the reply box, with no click first.
            for (const c of " ok")
                keyClick(c)
            compare(input.text, data.bubble ? " ok" : text + " ok", "the keys typed after the send went elsewhere")
            AppScope.composer.forgetDrafts()
        }

        // The reader scrolled up the thread, then asks the assistant for a shorter draft from the
        // composer ("You + AI", guidance typed, Return): the fresh draft's card comes into view to
        // be decided, and the card it replaced offers no Approve.
        function test_freshDraftComesIntoView() {
            const frame = createTemporaryObject(threadWithComposer, root,
                                                { inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            frame.height = 460  // a window shorter than the thread
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            tryCompare(AppScope.composer, "activePaId", "pa-mendara-review-3", 20000)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            tryVerify(() => list.count > 0 && list.atYEnd && !list.moving, 20000, "the thread did not open at its end")
            tryVerify(() => userInput.reachable(list))
            for (let i = 0; i < 100 && !list.atYBeginning; ++i) {
                mouseWheel(list, list.width / 2, list.height / 2, 0, 360)
                tryVerify(() => !list.moving, 20000)
            }
            verify(list.atYBeginning && !list.atYEnd, "the thread is not taller than the view")
            mouseClick(reached(() => Tree.findAnyNamed(Tree.findAnyNamed(frame, "modeSwitch"), "segment1")))
            tryCompare(AppScope.composer, "mode", ComposerMode.YouPlusAiRefine)
            const input = Tree.findAnyNamed(Tree.findAnyNamed(frame, "floatingComposer"), "composerField")
            mouseClick(reached(input))
            for (const c of "shorter")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => AppScope.composer.activePaId !== "" && AppScope.composer.activePaId !== "pa-mendara-review-3", 20000,
                      "no fresh draft came")
            const fresh = AppScope.composer.activePaId
            tryVerify(() => {
                const card = rowOf(list, fresh)
                if (!card || list.moving)
                    return false
                const top = card.mapToItem(list, 0, 0).y
                return top >= 0 && top + Math.min(card.height, list.height) <= list.height + 1
            }, 20000, "the fresh draft's card is not in view")
            verify(Tree.findAnyNamed(rowOf(list, fresh), "dmApprove") !== null)
            list.positionViewAtBeginning()
            tryVerify(() => rowOf(list, "pa-mendara-review-3") !== null, 20000)
            const old = rowOf(list, "pa-mendara-review-3")
            tryVerify(() => findText(old, "Updated by a fresher draft") !== null, 20000)
            verify(Tree.findAnyNamed(old, "dmApprove") === null || !Tree.findAnyNamed(old, "dmApprove").visible, "the replaced draft still offers Approve")
            AppScope.composer.forgetDrafts()
        }

        // A modal surface opened over a thread shown at its end (a menu of the shell's, a
        // confirmation) and closed again: the newest message stays where it was, above the
        // composer, while it is open and once it has closed; nor is blank room left under it.
        function test_modalOverTheThreadKeepsTheEnd_data() {
            return [{ tag: "short window", h: 460 }, { tag: "tall window", h: 800 }]
        }
        function test_modalOverTheThreadKeepsTheEnd(data) {
            const frame = createTemporaryObject(threadAboveTheComposer, root,
                                                { height: data.h, inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            tryVerify(() => list.count > 0 && list.atYEnd && !list.moving, 20000, "the thread did not open at its end")
            waitForRendering(list)
            const newest = () => list.itemAtIndex(list.count - 1)
            tryVerify(() => newest() !== null)
            const before = newest().mapToItem(root, 0, 0).y
            const pageHeight = frame.page.height
            createTemporaryObject(shellWatch, root, { frame: frame })
            const modal = createTemporaryObject(modalToken, root, { active: true })
            tryVerify(() => frame.page.height > pageHeight, 20000, "the page did not take the composer's room back")
            waitForRendering(list)
            compare(newest().mapToItem(root, 0, 0).y, before, "the newest message moved as the modal opened")
            modal.active = false
            tryCompare(frame.page, "height", pageHeight)
            waitForRendering(list)
            tryVerify(() => !list.moving)
            const after = newest().mapToItem(root, 0, 0).y
            verify(Math.abs(after - before) <= 1, "the newest message moved by " + (after - before) + " px as the modal closed")
            verify(list.contentY <= list.originY + list.maxOffset + 1, "blank room under the newest message: "
                   + (list.contentY - list.originY - list.maxOffset) + " px past the end")
            AppScope.composer.forgetDrafts()
        }

        // A thread opened in a low window holds its end while its newest rows finish laying out;
        // once the reader has left the end by the scroll bar (no flick of the list), a later change
        // of the rows' heights (a narrower window) leaves the view where the reader put it.
        function test_threadLeftByTheScrollBarStaysPut() {
            const frame = createTemporaryObject(threadAboveTheComposer, root,
                                                { height: 460, inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            tryVerify(() => list.count > 0 && list.atYEnd && !list.moving, 20000, "the thread did not open at its end")
            waitForRendering(list)
            // The scroll bar sets the list's position directly, as a drag of its handle does.
            list.ScrollBar.vertical.position = 0
            tryVerify(() => list.contentY <= list.originY + 1)
            const heightBefore = list.contentHeight
            frame.width = 520
            tryVerify(() => list.contentHeight !== heightBefore, 20000, "the rows kept their heights")
            waitForRendering(list)
            verify(list.contentY <= list.originY + 1, "the view went back down to " + (list.contentY - list.originY)
                   + " px after the reader left the end")
            AppScope.composer.forgetDrafts()
        }

        // "You + AI" sends what is typed as guidance for the draft, which the service takes up to
        // 2,000 characters: the field stops there with its count shown. A reply sent as typed
        // ("You") has no such limit and no count.
        function test_guidanceStopsAtItsLimit() {
            const frame = createTemporaryObject(threadWithComposer, root,
                                                { inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            tryVerify(() => AppScope.composer.hasBinding)
            const composer = Tree.findAnyNamed(frame, "floatingComposer")
            mouseClick(reached(() => Tree.findAnyNamed(Tree.findAnyNamed(frame, "modeSwitch"), "segment1")))
            tryCompare(AppScope.composer, "mode", ComposerMode.YouPlusAiRefine)
            const input = Tree.findAnyNamed(composer, "composerField")
            mouseClick(reached(input))
            tryVerify(() => input.activeFocus)
            const near = "Напомни про новый зал. ".repeat(90).substring(0, 1998)
            input.text = near
            keySequence(StandardKey.MoveToEndOfDocument)
            for (const c of "abcd")
                keyClick(c)
            compare(input.text.length, 2000, "typed past the limit")
            compare(input.text, near + "ab")
            const count = Tree.findAnyNamed(composer, "composerCount")
            verify(count.visible, "no count of the guidance")
            compare(count.text, "2000/2000")
            mouseClick(reached(() => Tree.findAnyNamed(Tree.findAnyNamed(frame, "modeSwitch"), "segment0")))
            tryCompare(AppScope.composer, "mode", ComposerMode.You)
            // Into the long text's box (its middle line scrolled out of view), not onto that line.
            mouseClick(reached(input.parent.parent))
            tryVerify(() => input.activeFocus)
            keySequence(StandardKey.MoveToEndOfDocument)
            keyClick("e")
            compare(input.text, near + "abe")
            verify(!count.visible, "a count over a reply sent as typed")
            AppScope.composer.forgetDrafts()
        }

        // A reply the service refused stays with the thread it was typed for: another thread
        // opens with an empty composer, what is typed there goes there alone, and the first
        // thread shows the refused words again when the user comes back.
        function test_refusedReplyStaysWithItsThread() {
            const priya = { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" }
            const tomas = { conversationId: "wa-thread-tomas", platform: "whatsapp", pageId: "self", name: "Tomás Ferreira" }
            const frame = createTemporaryObject(threadWithComposer, root, { inputs: priya })
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            tryCompare(AppScope.composer, "recipientName", "Priya Nair", 20000)
            const input = Tree.findAnyNamed(Tree.findAnyNamed(frame, "floatingComposer"), "composerField")
            tryVerify(() => input && userInput.reachable(input), 20000, "the composer is not shown on the thread")
            mouseClick(input)
            const refused = "Running late, start without me"
            for (const c of refused)
                keyClick(c)
            messagingService.answerNext("POST", "/whatsapp/messaging/conversations/:id/reply", 500,
                                        { status: "error", message: "Server error" })
            keyClick(Qt.Key_Return)
            tryVerify(() => messagingService.requestCount("POST", "/whatsapp/messaging/conversations/wa-thread-priya/reply") === 1, 20000)
            tryVerify(() => !frame.host.controller.busy, 20000, "the send did not end")
            compare(input.text, refused)

            frame.open(tomas)
            tryVerify(() => frame.page && frame.page.source && frame.page.source.loaded, 20000)
            tryCompare(AppScope.composer, "recipientName", "Tomás Ferreira", 20000)
            tryVerify(() => userInput.reachable(input), 20000)
            compare(input.text, "", "the other thread's words sit ready to go to this one")
            mouseClick(input)
            keyClick(Qt.Key_Return)
            const own = "Hi Tomas"
            for (const c of own)
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => messagingService.requestCount("POST", "/whatsapp/messaging/conversations/wa-thread-tomas/reply") === 1, 20000)
            const sent = JSON.stringify(messagingService.requests("/whatsapp/messaging/conversations/wa-thread-tomas/reply", "POST")[0].body)
            verify(sent.indexOf(own) >= 0, sent)
            verify(sent.indexOf(refused) < 0, "the other thread's words went to this one: " + sent)
            tryCompare(input, "text", "", 20000)
            compare(messagingService.requestCount("POST", "/whatsapp/messaging/conversations/wa-thread-priya/reply"), 1)

            frame.open(priya)
            tryCompare(AppScope.composer, "recipientName", "Priya Nair", 20000)
            tryCompare(input, "text", refused, 20000)
            AppScope.composer.forgetDrafts()
        }

        // Back from a thread to the inbox: once the thread is gone the composer no longer answers
        // it (no recipient, no reply modes), so what is typed next is not taken for that thread.
        function test_backFromAThreadLetsTheComposerGo() {
            const frame = createTemporaryObject(stackedThread, root)
            frame.open({ conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" })
            tryVerify(() => frame.stack.depth === 2 && !frame.stack.busy, 20000)
            tryCompare(AppScope.composer, "recipientName", "Priya Nair", 20000)
            verify(AppScope.composer.hasBinding)
            frame.back()
            tryVerify(() => frame.stack.depth === 1 && !frame.stack.busy, 20000)
            tryCompare(AppScope.composer, "hasBinding", false, 20000, "the composer still answers the thread left")
            compare(AppScope.composer.recipientName, "")
        }

        // The thread opened from a control that held the keyboard (a tile, the rail): the composer,
        // drawn as the thread's reply field, holds it, so what the user types goes there.
        function test_openedThreadTakesTheKeys() {
            const opener = createTemporaryObject(openerButton, root)
            tryVerify(() => userInput.reachable(opener), 20000)
            mouseClick(opener)
            verify(opener.activeFocus)
            const frame = createTemporaryObject(threadWithComposer, root,
                                                { inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            tryCompare(AppScope.composer, "recipientName", "Priya Nair", 20000)
            const input = Tree.findAnyNamed(Tree.findAnyNamed(frame, "floatingComposer"), "composerField")
            tryVerify(() => input && input.activeFocus, 20000, "the composer does not hold the keyboard")
            for (const c of "Hello")
                keyClick(c)
            compare(input.text, "Hello")
            AppScope.composer.forgetDrafts()
        }

        // A reply sent from a thread shows in the inbox beneath it: the thread's row reads the
        // reply as its last message, from just now, with no unread count.
        function test_replyShowsInTheInbox() {
            const inbox = openInbox()
            const before = tileOf(inbox, "wa-thread-priya")
            verify(before !== null)
            const text = "Booked the hall for Friday"
            verify(before.modelData.snippet !== text)
            const frame = createTemporaryObject(threadWithComposer, root,
                                                { inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" } })
            tryCompare(AppScope.composer, "recipientName", "Priya Nair", 20000)
            const input = Tree.findAnyNamed(Tree.findAnyNamed(frame, "floatingComposer"), "composerField")
            tryVerify(() => input && userInput.reachable(input), 20000)
            mouseClick(input)
            for (const c of text)
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => { const t = tileOf(inbox, "wa-thread-priya"); return t && t.modelData.snippet === text }, 20000,
                      "the inbox still shows the thread's old last message")
            const after = tileOf(inbox, "wa-thread-priya")
            compare(after.modelData.unread, 0)
            compare(after.modelData.time, "Just now")
            compare(inbox.viewModel.rows.count, 4)
        }

        // The assistant's draft approved on its card in the thread went out as the thread's last
        // message: the inbox beneath reads it on the thread's row, from just now.
        function test_approvedDraftShowsInTheInbox() {
            const inbox = openInbox()
            const thread = openThread({ conversationId: "wa-thread-priya", platform: "whatsapp", pageId: "self", name: "Priya Nair" })
            const list = Tree.findAnyNamed(thread, "transcriptList")
            tryVerify(() => rowOf(list, "pa-mendara-review-3") !== null, 20000, "the thread shows no draft")
            const reply = rowOf(list, "pa-mendara-review-3").model.text
            verify(reply.length > 0 && tileOf(inbox, "wa-thread-priya").modelData.snippet !== reply)
            mouseClick(reached(() => Tree.findAnyNamed(rowOf(list, "pa-mendara-review-3"), "dmApprove")))
            tryVerify(() => { const t = tileOf(inbox, "wa-thread-priya"); return t && t.modelData.snippet === reply }, 20000,
                      "the inbox still shows the thread's old last message")
            compare(tileOf(inbox, "wa-thread-priya").modelData.time, "Just now")
            compare(tileOf(inbox, "wa-thread-priya").modelData.unread, 0)
            AppScope.composer.forgetDrafts()
        }

        function test_threadStates_data() { return themes() }
        function test_threadStates(data) {
            AppTheme.setModeOverride(data.mode)
            // A bare link: Messenger, "Conversation", nothing to bind.
            messagingService.answerNext("GET", "/social-messaging/conversations/:id/messages", 200, { status: "success", data: { data: [] } })
            const empty = openThread({ conversationId: "fb-thread-olu" })
            compare(Tree.findAnyNamed(empty, "threadTitle").text, "Conversation")
            compare(Tree.findAnyNamed(empty, "threadChannel").text, "Messenger")
            verify(!AppScope.composer.hasBinding)
            tryVerify(() => findText(empty, "No messages in this conversation") !== null)
            render("ConversationMessagesPage-empty-" + data.mode)
            empty.destroy()

            messagingService.answerNext("GET", "/whatsapp/messaging/conversations/:id/messages", 500, { status: "error" })
            const failed = openThread({ conversationId: "wa-thread-tomas", platform: "whatsapp", name: "Tomás Ferreira" })
            tryVerify(() => findText(failed, "Failed to load messages") !== null)
            render("ConversationMessagesPage-error-" + data.mode)
            verify(!Tree.findAnyNamed(failed, "threadErrorTitle").visible, "a failure is no refusal")
            mouseClick(reached(() => Tree.findAnyNamed(failed, "threadRetry")))
            tryVerify(() => Tree.findAnyNamed(failed, "threadIncoming") !== null, 20000)
        }

        // A member without the right to read messages who opens a thread (from an approval's
        // "Open thread") is told it is a refusal, as everywhere else, with no Retry that could
        // only be refused again.
        function test_refusedThreadOffersNoRetry() {
            verify(messagingService.actAsMemberWith(["ai_chat", "content_approval"]), "the member acts for the owner")
            const refused = openThread({ conversationId: "wa-thread-tomas", platform: "whatsapp", name: "Tomás Ferreira" })
            tryVerify(() => findText(refused, "You don't have access to this") !== null, 20000, "the refusal's heading")
            verify(findText(refused, "Failed to load messages") === null, "a refusal told as a failure")
            verify(!Tree.findAnyNamed(refused, "threadRetry").visible, "a Retry offered")
        }
    }
}

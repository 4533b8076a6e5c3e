import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Broadcast

// The three broadcast pages against the local service's seed, driven as a user would, in both
// themes: the history with its chips and its pages, one broadcast with its posts and links, the
// requests of other leaders; each with its error and empty state. Each state is saved as a render
// under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: activityPage; BroadcastActivityPage { width: root.width; height: root.height } }
    // Without a width: a binding in the component would win over the width a case passes.
    Component { id: activityPageAt; BroadcastActivityPage { height: root.height } }
    Component { id: sagaPage; BroadcastSagaDetailPage { implicitWidth: root.width; implicitHeight: root.height } }
    Component { id: requestsPage; BroadcastNotificationsPage { width: root.width; height: root.height } }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName && item.visible !== false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem ? find(item.contentItem, objectName) : null
    }
    function findAll(item, objectName, out) {
        out = out || []
        if (!item)
            return out
        if (item.objectName === objectName && item.visible !== false && out.indexOf(item) < 0)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        if (item.contentItem)
            findAll(item.contentItem, objectName, out)
        return out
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
    function texts(items) { return items.map(i => i.text) }

    SignalSpy { id: pushed; signalName: "pushRoute" }

    UserTestCase {
        name: "BroadcastPages"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function init() {
            broadcastService.reset()
            broadcastService.clearScripts()
            broadcastService.clearJournal()
            linkOpener.clear()
            pushed.clear()
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        // Wheels down until the end of what is laid out is in view (the wheel scrolls smoothly).
        function scrollToEnd(list) {
            for (let i = 0; i < 200 && !list.trailingRowInView; ++i) {
                mouseWheel(reached(list), list.width / 2, list.height / 2, 0, -480)
                wait(10)  // the wheel's flick moves over frames: polled until the trailing row is in view
            }
        }

        // ----- My Broadcasts ------------------------------------------------------------------

        function test_history_data() { return themes() }
        function test_history(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(activityPage, root)
            verify(find(page, "sagaSkeleton") !== null, "the first frame shows the skeleton")
            tryVerify(() => find(page, "sagaList") !== null, 20000)
            waitForRendering(page)
            compare(page.title, "My Broadcasts")
            verify(findText(page, "Broadcasts I sent") !== null)
            compare(["ALL", "IN_PROGRESS", "COMPLETED", "FAILED"].map(v => find(page, "filter_" + v).contentItem.text),
                    ["ALL", "IN PROGRESS", "COMPLETED", "FAILED"])
            const list = find(page, "sagaList")
            compare(list.count, 20)
            compare(broadcastService.lastQuery("/broadcast/activity", "page"), "1")
            compare(broadcastService.lastQuery("/broadcast/activity", "status"), "")
            verify(findText(page, "Just now") !== null)
            verify(findText(page, "59m ago") !== null)
            verify(findText(page, "23h ago") !== null)
            verify(findText(page, "6d ago") !== null)
            // The lower-case status in the colour of IN_PROGRESS: the brand's indigo in the light
            // theme, its shade that reads on the dark card in the dark one.
            const inProgress = findText(page, "in progress")
            verify(inProgress !== null)
            if (data.mode === "light")
                compare(inProgress.color, Qt.color("#3D4A94"))
            else
                verify(contrastRatio(inProgress.color, AppTheme.bgCard) >= 4.5, "in progress: " + inProgress.color)
            // The first broadcast: six posts, its counts above 0 only.
            const first = findAll(list, "sagaCard")[0]
            const chips = texts(findAll(first, "countChipText"))
            verify(chips.indexOf("6 posts") === 0, chips)
            verify(chips.every(t => t.indexOf("0 ") !== 0))
            compare(qmlWarnings.take().filter(w => w.indexOf("QQuickImage") < 0), [])
            render("BroadcastActivityPage-" + data.mode)

            // A card opens its broadcast.
            pushed.target = page.viewModel
            mouseClick(reached(() => findAll(list, "sagaCard")[0]))
            tryCompare(pushed, "count", 1)
            compare(pushed.signalArguments[0][0], "/broadcast/saga/saga-m-1")

            // The trailing row asks for page 2, then 3; then there is none.
            // Scrolled on as a reader does: the rows of page 2 are laid out below the end shown
            // only after their answer, so one wheel at the old end may come before them. The same
            // scrolling can reach the new end and bring page 3 before the count is read again.
            tryVerify(() => { scrollToEnd(list); return list.count >= 40 }, 20000)
            tryVerify(() => { scrollToEnd(list); return list.count === 45 }, 20000)
            compare(broadcastService.lastQuery("/broadcast/activity", "page"), "3")
            tryVerify(() => !page.viewModel.hasMore)
            scrollToEnd(list)
            compare(broadcastService.requestCount("GET", "/broadcast/activity"), 3)

        }

        function test_chips() {
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => find(page, "sagaList") !== null, 20000)
            broadcastService.clearJournal()
            mouseClick(reached(() => find(page, "filter_FAILED")))
            tryVerify(() => broadcastService.requestCount("GET", "/broadcast/activity") === 1 && find(page, "sagaList") !== null
                            && !page.viewModel.loading, 20000)
            compare(broadcastService.lastQuery("/broadcast/activity", "status"), "FAILED")
            const badges = texts(findAll(find(page, "sagaList"), "statusBadgeLabel"))
            verify(badges.length > 0)
            verify(badges.every(b => b === "FAILED"), badges)
            // The selected chip asks nothing; the keyboard reaches the chips too.
            mouseClick(reached(() => find(page, "filter_FAILED")))
            compare(broadcastService.requestCount("GET", "/broadcast/activity"), 1)
            find(page, "filter_ALL").forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => broadcastService.requestCount("GET", "/broadcast/activity") === 2 && !page.viewModel.loading, 20000)
            compare(broadcastService.lastQuery("/broadcast/activity", "status"), "")
            compare(page.viewModel.filter, "ALL")
        }

        // A chip whose page does not come shows the error under it, not the cards of the chip
        // before, which would read as the chosen status's; "Try Again" brings that status's cards.
        function test_chipWhosePageFails() {
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => find(page, "sagaList") !== null && findText(page, "IN PROGRESS") !== null, 20000)
            broadcastService.answerNext("GET", "/broadcast/activity", 500, { status: "error", message: "down" })
            mouseClick(reached(() => find(page, "filter_FAILED")))
            tryVerify(() => find(page, "broadcastError") !== null, 20000)
            verify(findText(page, "Failed to load broadcasts") !== null)
            compare(find(page, "sagaList"), null)
            compare(findText(page, "Couldn't refresh. Showing what was loaded earlier."), null)
            mouseClick(reached(() => find(page, "tryAgain")))
            tryVerify(() => find(page, "sagaList") !== null && !page.viewModel.loading, 20000)
            compare(broadcastService.lastQuery("/broadcast/activity", "status"), "FAILED")
            const badges = texts(findAll(find(page, "sagaList"), "statusBadgeLabel"))
            verify(badges.length > 0)
            verify(badges.every(b => b === "FAILED"), badges)
        }

        // Every status chip shows whole, on a wide page and on a narrow one in a wide window (the
        // side column open at 900 px), and a click on the last one filters by it.
        function test_chipsShowWhole_data() { return [{ tag: "narrow page", width: 532 }, { tag: "wide page", width: 1100 }] }
        function test_chipsShowWhole(data) {
            const page = createTemporaryObject(activityPageAt, root, { width: data.width })
            tryVerify(() => find(page, "sagaList") !== null, 20000)
            const strip = find(page, "statusChips")
            for (const value of ["ALL", "IN_PROGRESS", "COMPLETED", "FAILED"]) {
                const chip = reached(() => find(page, "filter_" + value))
                const left = chip.mapToItem(strip, 0, 0).x
                verify(left >= 0 && left + chip.width <= strip.width + 0.5,
                       value + " stands at " + left + " to " + (left + chip.width) + " in a strip " + strip.width + " px wide")
                verify(!chip.contentItem.truncated, value + " is cut")
            }
            broadcastService.clearJournal()
            mouseClick(reached(() => find(page, "filter_FAILED")))
            tryVerify(() => broadcastService.requestCount("GET", "/broadcast/activity") === 1 && !page.viewModel.loading, 20000)
            compare(broadcastService.lastQuery("/broadcast/activity", "status"), "FAILED")
        }

        // The keys go along the status chips with Tab, each chip's ring drawn whole: the strip
        // that scrolls the chips sideways cuts nothing off above or below them.
        function test_chipRingsShowWhole_data() { return themes() }
        function test_chipRingsShowWhole(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => find(page, "sagaList") !== null, 20000)
            const strip = find(page, "statusChips")
            mouseClick(reached(() => find(page, "filter_ALL")))
            for (const value of ["IN_PROGRESS", "COMPLETED", "FAILED"]) {
                keyClick(Qt.Key_Tab)
                const chip = find(page, "filter_" + value)
                verify(chip.activeFocus, "Tab reaches " + value)
                const ring = find(chip, "focusRing")
                verify(ring !== null, value + " shows its ring")
                const top = ring.mapToItem(strip, 0, 0).y
                verify(top >= 0 && top + ring.height <= strip.height,
                       value + "'s ring stands at " + top + " to " + (top + ring.height) + " in a strip " + strip.height + " px high")
            }
            render("history-chip-ring-" + data.tag)
        }

        function test_historyErrorAndEmpty_data() { return themes() }
        function test_historyErrorAndEmpty(data) {
            AppTheme.setModeOverride(data.mode)
            broadcastService.answerNext("GET", "/broadcast/activity", 500, { status: "error", message: "down" })
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => find(page, "broadcastError") !== null, 20000)
            verify(findText(page, "Failed to load broadcasts") !== null)
            // The chips are a view's delegates, made when it is laid out, which can come after the error.
            verify(reached(() => find(page, "filter_FAILED")).enabled, "the chips stay usable")
            render("BroadcastActivityPage-error-" + data.mode)
            mouseClick(reached(() => find(page, "tryAgain")))
            tryVerify(() => find(page, "sagaList") !== null, 20000)

            broadcastService.answerNext("GET", "/broadcast/activity", 200, { status: "success", data: { items: [] } })
            const empty = createTemporaryObject(activityPage, root)
            tryVerify(() => find(empty, "broadcastEmpty") !== null, 20000)
            verify(findText(empty, "No broadcast history yet") !== null)
            verify(findText(empty, "Your broadcast history will appear here") !== null)
            render("BroadcastActivityPage-empty-" + data.mode)
        }

        // ----- Broadcast Details --------------------------------------------------------------

        function test_saga_data() { return themes() }
        function test_saga(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(sagaPage, root, { route: { inputs: { sagaId: "saga-m-1" } } })
            tryVerify(() => find(page, "sagaDetail") !== null, 20000)
            // The posts' rows are made as the list lays them out: wait for the last ones checked.
            tryVerify(() => findText(page, "pending approval") !== null && find(page, "postError") !== null, 20000,
                      "the posts' rows")
            waitForRendering(page)
            compare(page.title, "Broadcast Details")
            verify(findText(page, "Initiated this broadcast") !== null)
            verify(find(page, "sagaCreated").text.indexOf("Created: ") === 0)
            verify(find(page, "sagaCompleted") === null, "a broadcast still posting has no completion line")
            compare(find(page, "postsLabel").text, "POSTS (6)")
            const names = findAll(page, "platformName")
            const twitter = names.filter(n => n.text === "Twitter/X")[0]
            const x = names.filter(n => n.text === "X")[0]
            // The platform chips: the platform's own colour on the light theme; on the dark one,
            // lifted to 4.5:1 on the chip's wash over the card.
            if (data.mode === "light") {
                compare(twitter.color, Qt.color("#1DA1F2"))
                compare(x.color, Qt.color("#3D4A94"))
            }
            for (const name of data.mode === "dark" ? names : []) {
                const under = Qt.tint(AppTheme.bgCard, name.parent.parent.color)
                const ratio = contrastRatio(name.color, under)
                verify(ratio >= 4.5, name.text + ": " + ratio.toFixed(2) + ":1 (" + name.color + " on " + under + ")")
            }
            verify(findText(page, "pending approval") !== null)
            // A failed post's words: the plain red on the light theme, 4.5:1 on its tint on the dark.
            const failure = find(page, "postError")
            verify(failure !== null)
            const failureWords = failure.children[1]
            if (data.mode === "light") {
                verify(Qt.colorEqual(failureWords.color, "#E53E3E"), "the failure: " + failureWords.color)
            } else {
                const onTint = Qt.tint(AppTheme.bgCard, failure.color)
                const failureRatio = contrastRatio(failureWords.color, onTint)
                verify(failureRatio >= 4.5, "the failure: " + failureRatio.toFixed(2) + ":1 (" + failureWords.color + " on " + onTint + ")")
            }
            compare(qmlWarnings.take().filter(w => w.indexOf("QQuickImage") < 0), [])
            render("BroadcastSagaDetailPage-" + data.mode)

            // The live post opens in the browser.
            const live = findAll(page, "viewLivePost")
            verify(live.length >= 1)
            mouseClick(reached(live[0]))
            tryCompare(linkOpener, "opened", ["https://x.com/danafields/status/1870000000000000001"])
            // Back to the conversation it came from.
            pushed.target = page.viewModel
            mouseClick(reached(() => find(page, "viewConversation")))
            tryCompare(pushed, "count", 1)
            compare(pushed.signalArguments[0][0], "/conversation/conv-broadcast-1?from=broadcast")
        }

        // On a short page the posts below are not made yet: Tab from the first post's link goes on
        // to each later post's link in turn, each brought into view; Shift+Tab climbs back through
        // them, Return opens the one it stands on, and Tab from the last goes on out of the list.
        function test_sagaLinksByKeyboard() {
            const page = createTemporaryObject(sagaPage, root, { height: 400, route: { inputs: { sagaId: "saga-m-1" } } })
            tryVerify(() => find(page, "sagaDetail") !== null && (page.viewModel.detail.posts || []).length > 0, 20000)
            const list = find(page, "sagaDetail")
            const urls = page.viewModel.detail.posts.map(p => p.postUrl || "").filter(u => u !== "")
            verify(urls.length >= 2, "the seed's broadcast has fewer than two live posts")
            const win = list.Window.window
            const urlOfFocus = function() {
                for (let p = win.activeFocusItem; p; p = p.parent)
                    if (p.objectName === "postCard")
                        return win.activeFocusItem.objectName === "viewLivePost" ? p.post.postUrl : "(" + win.activeFocusItem.objectName + ")"
                return "(" + (win.activeFocusItem ? win.activeFocusItem.objectName : "nothing") + ")"
            }
            const inView = function(why) {
                const stop = win.activeFocusItem
                const at = stop.mapToItem(list, 0, 0).y
                verify(at >= 0 && at + stop.height <= list.height + 0.5, urlOfFocus() + " is out of view at " + at + " (" + why + ")")
            }
            // At this height the broadcast's summary fills most of the page and the first post's
            // link is under the fold: the reader scrolls down to it first.
            tryVerify(() => find(page, "viewLivePost") !== null, 20000)
            const firstLink = find(page, "viewLivePost")
            list.contentY += Math.max(0, firstLink.mapToItem(list, 0, 0).y + firstLink.height + 8 - list.height)
            mouseClick(reached(() => find(page, "viewLivePost")))
            compare(urlOfFocus(), urls[0])
            for (let i = 1; i < urls.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(urlOfFocus(), urls[i], "Tab from the link of " + urls[i - 1])
                inView("Tab")
            }
            for (let i = urls.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(urlOfFocus(), urls[i], "Shift+Tab from the link of " + urls[i + 1])
                inView("Shift+Tab")
            }
            linkOpener.clear()
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryCompare(linkOpener, "opened", [urls[1]])
            for (let i = 2; i < urls.length; ++i)
                keyClick(Qt.Key_Tab)
            compare(urlOfFocus(), urls[urls.length - 1])
            keyClick(Qt.Key_Tab)
            verify(urls.indexOf(urlOfFocus()) < 0, "Tab from the last link stayed among the posts")
        }

        function test_sagaConversationFromTheRoute() {
            const withEmpty = createTemporaryObject(sagaPage, root, { route: { inputs: { sagaId: "saga-m-1", conversationId: "" } } })
            tryVerify(() => find(withEmpty, "sagaDetail") !== null, 20000)
            verify(find(withEmpty, "viewConversation") === null, "an empty query parameter wins over the record")
            const withId = createTemporaryObject(sagaPage, root, { route: { inputs: { sagaId: "saga-m-1", conversationId: "c 1" } } })
            tryVerify(() => find(withId, "sagaDetail") !== null, 20000)
            pushed.target = withId.viewModel
            mouseClick(reached(() => find(withId, "viewConversation")))
            tryCompare(pushed, "count", 1)
            compare(pushed.signalArguments[0][0], "/conversation/c%201?from=broadcast")
            // A finished broadcast says when it ended.
            const done = createTemporaryObject(sagaPage, root, { route: { inputs: { sagaId: "saga-m-3" } } })
            tryVerify(() => find(done, "sagaDetail") !== null, 20000)
            verify(find(done, "sagaCompleted").text.indexOf("Completed: ") === 0, find(done, "sagaCompleted").text)
        }

        function test_sagaErrorAndNoData_data() { return themes() }
        function test_sagaErrorAndNoData(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(sagaPage, root, { route: { inputs: { sagaId: "no-such-saga" } } })
            tryVerify(() => find(page, "broadcastError") !== null, 20000)
            verify(findText(page, "Failed to load broadcast details") !== null)
            render("BroadcastSagaDetailPage-error-" + data.mode)
            mouseClick(reached(() => find(page, "tryAgain")))
            tryVerify(() => broadcastService.requestCount("GET", "/broadcast/saga/") === 2 && !page.viewModel.loading, 20000)

            broadcastService.answerNext("GET", "/broadcast/saga/:id", 200, { status: "success", data: null })
            const none = createTemporaryObject(sagaPage, root, { route: { inputs: { sagaId: "saga-m-2" } } })
            tryVerify(() => find(none, "sagaNoData") !== null, 20000)
            verify(findText(none, "No data available") !== null)
        }

        // ----- Broadcast Requests -------------------------------------------------------------

        // A next page of broadcasts that fails says so at the list's foot with Retry, which reads
        // it. The foot keeps its height from the spinner to the notice, so a view at its end stays
        // there and asks nothing more by itself.
        function test_activityTellsAFailedNextPage() {
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => find(page, "sagaList") !== null && page.viewModel.list.count === 20, 20000)
            const list = page.viewModel.list
            const view = find(page, "sagaList")
            broadcastService.holdRefusal("GET", "/broadcast/activity", 500, "Server error")
            const atTheEnd = () => view.atYEnd && !view.moving && list.isLoadingMore
            for (let i = 0; i < 100 && !atTheEnd(); ++i) {
                const y = view.contentY
                mouseWheel(reached(view), view.width / 2, view.height / 2, 0, -480)
                tryVerify(() => view.contentY !== y || view.atYEnd, 10000, "the wheel did not move the rows")
                tryVerify(() => !view.moving, 10000, "the rows did not come to rest")
            }
            verify(atTheEnd(), "the wheel never reached the end with the next page asked")
            tryVerify(() => broadcastService.heldAnswers() === 1, 20000, "the next page was not asked")
            const footHeight = view.footerItem.height
            const endY = view.contentY
            broadcastService.releaseAnswers()
            tryVerify(() => list.loadMoreFailed && !list.isLoadingMore, 20000, "the next page did not fail")
            compare(list.count, 20)
            const notice = find(view.footerItem, "loadMoreFailedText")
            verify(notice !== null && notice.visible && view.footerItem.visible, "the failed page is not told")
            compare(notice.text, "Couldn't load more posts")
            compare(view.footerItem.height, footHeight)
            compare(view.contentY, endY)
            const at = notice.mapToItem(view, 0, 0).y
            verify(at >= 0 && at + notice.height <= view.height + 0.5, "the notice is out of view at " + at)
            compare(broadcastService.requestCount("GET", "/broadcast/activity"), 2)
            mouseClick(reached(() => find(view.footerItem, "loadMoreRetry")))
            tryVerify(() => list.count > 20, 20000, "Retry read no next page")
            compare(find(view.footerItem, "loadMoreFailed"), null, "the notice stayed after the page came")
        }

        function test_requests_data() { return themes() }
        function test_requests(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(requestsPage, root)
            tryVerify(() => find(page, "requestList") !== null, 20000)
            waitForRendering(page)
            compare(page.title, "Broadcast Requests")
            verify(findText(page, "Requests from") !== null)
            verify(findText(page, "LEADERS") !== null)
            verify(findText(page, "PUBLISH \u2022 Winter surgeries") !== null)
            verify(findAll(page, "requestCard").length >= 3)
            // The platform's glyph in its colour; its name in the primary text colour.
            const cards = findAll(page, "requestCard")
            const glyphOf = name => find(cards.filter(c => c.request.platformName === name)[0], "platformGlyph")
            compare(glyphOf("LinkedIn").color, Qt.color("#0A66C2"))
            compare(glyphOf("Facebook").color, Qt.color("#1877F2"))
            verify(glyphOf("Facebook").source.toString().indexOf("facebook") >= 0, glyphOf("Facebook").source)
            compare(find(cards[0], "platformName").color, AppTheme.txtPrimary)
            verify(findText(page, "PENDING") !== null)
            verify(findText(page, "Forty neighbours, sixty bags, one very clean Riverside Park. Thank you all for Saturday!") !== null,
                   "a caption previews")
            compare(qmlWarnings.take().filter(w => w.indexOf("QQuickImage") < 0), [])
            render("BroadcastNotificationsPage-" + data.mode)

            pushed.target = page.viewModel
            const card = findAll(page, "requestCard").filter(c => c.request.id === "pa-mendara-post-x")[0]
            mouseClick(reached(card))
            tryCompare(pushed, "count", 1)
            compare(pushed.signalArguments[0][0], "/pending-action/pa-mendara-post-x")
        }

        function test_requestsErrorAndEmpty_data() { return themes() }
        function test_requestsErrorAndEmpty(data) {
            AppTheme.setModeOverride(data.mode)
            broadcastService.answerNext("GET", "/broadcast/pending-actions", 200, { status: "ok" })
            const page = createTemporaryObject(requestsPage, root)
            tryVerify(() => find(page, "broadcastError") !== null, 20000)
            verify(findText(page, "Failed to load pending actions") !== null)
            render("BroadcastNotificationsPage-error-" + data.mode)
            mouseClick(reached(() => find(page, "tryAgain")))
            tryVerify(() => find(page, "requestList") !== null, 20000)

            broadcastService.answerNext("GET", "/broadcast/pending-actions", 200, { status: "success", data: [] })
            const empty = createTemporaryObject(requestsPage, root)
            tryVerify(() => find(empty, "broadcastEmpty") !== null, 20000)
            verify(findText(empty, "No pending actions") !== null)
            render("BroadcastNotificationsPage-empty-" + data.mode)
        }
    }
}

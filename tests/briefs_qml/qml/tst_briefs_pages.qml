import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reviews

// The brief and feed pages against the local service's seed, driven as a user: a brief voiced at
// the first tap (a second tap ignored) then played; no brief yet; the history's groups and its
// next page; the feed's platform menu, the date dialog opened twice (Cancel, then OK), the empty
// day and its clear button; a post by id that is not there, and one that is, with its link.
// Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 800
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: detailPage; DigestDetailPage { height: root.height } }
    Component { id: historyPage; DigestsListPage { height: root.height } }
    Component { id: feedPage; UpdatesPage { height: root.height } }
    Component { id: postPage; UpdateDetailByIdPage { height: root.height } }

    UserTestCase {
        name: "BriefsPages"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { briefsService.resetAll() }

        function test_briefVoicedThenPlayed_data() { return looks() }
        function test_briefVoicedThenPlayed(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { id: "dig-mow-0" } } })
            tryVerify(function() { return page.viewModel.hasDigest }, 20000)
            compare(page.title, "Evening Brief")
            verify(Tree.findNamed(page, "viewHistoryAction") !== null)
            verify(Tree.findText(page, "Tap to generate audio") !== null)
            render("digest-detail-" + data.tag)

            briefsService.clearJournal()
            // The audio is made for as long as the service's answer is held.
            briefsService.holdAnswer("POST", "/digest/:id/audio")
            const play = Tree.findNamed(page, "audioPlayButton")
            mouseClick(reached(play))
            tryVerify(function() { return Tree.findText(page, "Preparing audio...") !== null })
            verify(Tree.findText(page, "This may take a few seconds") !== null)
            render("digest-generating-" + data.tag)
            mouseClick(reached(play))  // ignored while the audio is made
            tryVerify(function() { return briefsService.heldAnswers() === 1 }, 20000, "the audio's request reached the service")
            briefsService.releaseAnswers()
            tryVerify(function() { return Tree.findText(page, "Listen to your brief") !== null }, 20000)
            compare(briefsService.requestCount("POST", "/digest/"), 1)
            compare(briefsService.playerCalls().length, 1)
            briefsService.playerLoaded()
            compare(briefsService.playerCalls()[1], "play")
            tryVerify(function() { return Tree.findText(page, "1:05 / 3:40") !== null })
            render("digest-playing-" + data.tag)
            mouseClick(reached(play))
            compare(briefsService.playerCalls()[2], "pause")
            compare(briefsService.takeToasts(), [])
        }

        // Audio that drops out while it plays: one toast, the play button back, and the next tap
        // loads the source again rather than pausing a player that plays nothing; also when the
        // player reports it as mpv does (ended with an error, then unpaused).
        function test_briefDroppedWhilePlaying_data() {
            return [{ tag: "failure alone", order: "alone" }, { tag: "mpv's order", order: "mpv" }]
        }
        function test_briefDroppedWhilePlaying(data) {
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { id: "dig-mow-0" } } })
            tryVerify(function() { return page.viewModel.hasDigest }, 20000)
            const play = Tree.findNamed(page, "audioPlayButton")
            mouseClick(reached(play))
            tryVerify(function() { return Tree.findText(page, "Listen to your brief") !== null }, 20000)
            briefsService.playerLoaded()
            tryVerify(function() { return Tree.findNamed(page, "pauseIcon") !== null })
            briefsService.playerDropped(data.order)
            tryVerify(function() { return Tree.findNamed(page, "playIcon") !== null })
            verify(Tree.findNamed(page, "pauseIcon") === null, "the failure wins over a later report of playing")
            compare(briefsService.takeToasts(), ["Failed to play audio"])
            mouseClick(reached(play))
            const calls = briefsService.playerCalls()
            compare(calls.filter(function(c) { return c.indexOf("source ") === 0 }).length, 2)
            compare(calls[calls.length - 1].indexOf("source "), 0)
        }

        // "View History" opens the history; back with nothing to go back to lands on the dashboard.
        function test_briefHistoryAndBack() {
            AppScope.router.go("/digest/dig-mow-0")
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { id: "dig-mow-0" } } })
            tryVerify(function() { return page.viewModel.hasDigest }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "viewHistoryAction")))
            tryCompare(AppScope.router, "location", "/digests")
            AppScope.router.go("/digest/dig-mow-0")
            tryCompare(AppScope.router, "location", "/digest/dig-mow-0")
            verify(!AppScope.router.canPop)
            mouseClick(reached(() => Tree.findNamed(page, "narrowBackButton")))
            tryCompare(AppScope.router, "location", "/dashboard")
        }

        function test_noBriefYet_data() { return looks() }
        function test_noBriefYet(data) {
            AppTheme.setModeOverride(data.mode)
            briefsService.answerJson("GET", "/digest/latest", 200, '{"success":true,"data":null}')
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: {} } })
            tryVerify(function() { return Tree.findText(page, "No digest available") !== null }, 20000)
            verify(Tree.findText(page, "Check back later for your daily brief") !== null)
            compare(page.title, "Digest")
            compare(Tree.findNamed(page, "viewHistoryAction"), null)
            render("digest-none-" + data.tag)
        }

        function test_briefFailedShowsRetry() {
            briefsService.answerNext("GET", "/digest/latest", 500)
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: {} } })
            tryVerify(function() { return page.viewModel.errorMessage !== "" }, 20000)
            compare(Tree.findText(page, "No digest available"), null)
            const retry = Tree.findText(page, "Retry")
            verify(retry !== null)
            mouseClick(reached(retry))
            tryVerify(function() { return page.viewModel.hasDigest }, 20000)
            compare(briefsService.takeToasts(), [])
        }

        function test_historyGroupsAndPages_data() { return looks() }
        function test_historyGroupsAndPages(data) {
            AppTheme.setModeOverride(data.mode)
            briefsService.clearJournal()
            const page = createTemporaryObject(historyPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            verify(Tree.findText(page, "Today") !== null)
            verify(Tree.findText(page, "Yesterday") !== null)
            // Headphones only on a brief with audio; an empty audio address is none.
            const voiced = Tree.findNamed(page, "digestCard_dig-mow-4")
            verify(voiced !== null)
            verify(Tree.findNamed(voiced, "headphonesIcon") !== null)
            compare(Tree.findNamed(voiced, "newsIcon"), null)
            const silent = Tree.findNamed(page, "digestCard_dig-mow-5")
            verify(silent !== null)
            verify(Tree.findNamed(silent, "newsIcon") !== null)
            compare(Tree.findNamed(silent, "headphonesIcon"), null)
            // A card opens its brief.
            mouseClick(reached(voiced))
            tryCompare(AppScope.router, "location", "/digest/dig-mow-4")
            render("digests-history-" + data.tag)
            const list = Tree.findNamed(page, "digestsList")
            verify(list !== null)
            // The footer shrinking as a page lands asks for the next one, and not from inside its own height.
            failOnWarning(/Binding loop/)
            for (let i = 0; i < 4 && page.viewModel.list.count < 45; ++i) {
                list.positionViewAtEnd()
                const before = page.viewModel.list.count
                tryVerify(function() { return page.viewModel.list.count > before || page.viewModel.list.hasReachedEnd }, 20000)
            }
            compare(page.viewModel.list.count, 45)
            const targets = briefsService.requests("/digest/history").map(r => r.target)
            compare(targets, ["/digest/history?page=1&limit=20", "/digest/history?page=2&limit=20", "/digest/history?page=3&limit=20"])
            list.positionViewAtEnd()
            verify(Tree.findText(page, "Mar 7") !== null)
            verify(Tree.findText(page, "Mar 7, 2025") !== null)
            render("digests-history-end-" + data.tag)
        }

        // In a window shorter than the history, Tab goes down the briefs one at a time, day after
        // day, and Shift+Tab back up to the first, the days scrolled away and made again included.
        function test_tabStepsThroughTheHistory() {
            const page = createTemporaryObject(historyPage, root, { width: root.width, height: 500 })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const list = Tree.findNamed(page, "digestsList")
            tryVerify(function() { return list.contentHeight > list.height * 2 }, 20000, "a longer history than the window shows")
            const requests = briefsService.requests("/digest/history").length
            // The briefs in their order down the page (a next page adds to the end).
            const card = i => {
                const cards = []
                for (const group of page.viewModel.groups)
                    for (const digest of group.digests)
                        cards.push("digestCard_" + digest.id)
                return cards[i]
            }
            const focused = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            for (let i = 0; i < 60 && focused() !== card(0); ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), card(0), "Tab reaches the first brief")
            // Short of the end, where the next page would come.
            const down = 12
            for (let i = 1; i <= down; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), card(i), "Tab from brief " + (i - 1))
            }
            for (let i = down - 1; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), card(i), "Shift+Tab from brief " + (i + 1))
            }
            compare(briefsService.requests("/digest/history").length, requests, "no next page asked")
        }

        // The next page lands while the keys are on the last brief of the first: they stay on it,
        // and the next Tab goes on to the brief after it, not back to the page's top.
        function test_keysStayAsTheNextPageLands() {
            const page = createTemporaryObject(historyPage, root, { width: root.width, height: 500 })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const rows = page.viewModel.list.rows
            const focused = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            const first = "digestCard_" + rows.get(0).id
            for (let i = 0; i < 60 && focused() !== first; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), first, "Tab reaches the first brief")
            briefsService.holdAnswer("GET", "/digest/history")
            for (let i = 1; i < 20; ++i)
                keyClick(Qt.Key_Tab)
            const last = "digestCard_" + rows.get(19).id
            compare(focused(), last, "Tab reaches the last brief of the first page")
            tryVerify(() => briefsService.heldAnswers() === 1, 20000, "the next page was not asked")
            briefsService.releaseAnswers()
            tryVerify(() => page.viewModel.list.count > 20 && !page.viewModel.list.isLoadingMore, 20000, "the next page did not land")
            compare(focused(), last, "the keys left the brief as the next page landed")
            keyClick(Qt.Key_Tab)
            compare(focused(), "digestCard_" + rows.get(20).id, "Tab from the last brief of the first page")
        }

        // A list's next page that fails says so at its foot with the page's own words and Retry,
        // which reads that page. The foot keeps its height from the spinner to the notice, so a
        // view at its end stays there.
        function test_listsTellAFailedNextPage_data() {
            return [{ tag: "digests", component: historyPage, list: "digestsList", path: "/digest/history", words: "Couldn't load more digests" },
                    { tag: "updates", component: feedPage, list: "updatesList", path: "/content/all", words: "Couldn't load more updates" }]
        }
        function test_listsTellAFailedNextPage(data) {
            const page = createTemporaryObject(data.component, root, { width: root.width })
            const list = page.viewModel.list
            tryVerify(function() { return !page.viewModel.loading && list.count === 20 && !list.isLoadingMore }, 20000)
            verify(!list.hasReachedEnd, "one page holds every row")
            briefsService.holdRefusal("GET", data.path, 500, "Server error")
            const view = Tree.findNamed(page, data.list)
            const atTheEnd = () => view.atYEnd && !view.moving && list.isLoadingMore
            for (let i = 0; i < 100 && !atTheEnd(); ++i) {
                const y = view.contentY
                mouseWheel(reached(view), view.width / 2, view.height / 2, 0, -480)
                tryVerify(() => view.contentY !== y || view.atYEnd, 10000, "the wheel did not move the rows")
                tryVerify(() => !view.moving, 10000, "the rows did not come to rest")
            }
            verify(atTheEnd(), "the wheel never reached the end with the next page asked")
            tryVerify(() => briefsService.heldAnswers() === 1, 20000, "the next page was not asked")
            const footHeight = view.footerItem.height
            const endY = view.contentY
            briefsService.releaseAnswers()
            tryVerify(() => list.loadMoreFailed && !list.isLoadingMore, 20000, "the next page did not fail")
            compare(list.count, 20)
            const notice = Tree.findShownNamed(page, "loadMoreFailedText")
            verify(notice !== null, "the failed page is not told")
            compare(notice.text, data.words)
            compare(view.footerItem.height, footHeight)
            compare(view.contentY, endY)
            const at = notice.mapToItem(view, 0, 0).y
            verify(at >= 0 && at + notice.height <= view.height + 0.5, "the notice is out of view at " + at)
            mouseClick(reached(() => Tree.findShownNamed(page, "loadMoreRetry")))
            tryVerify(() => list.count > 20, 20000, "Retry read no next page")
            verify(Tree.findShownNamed(page, "loadMoreFailedText") === null, "the notice stayed after the page came")
        }

        function test_feedPlatformAndDay_data() { return looks() }
        function test_feedPlatformAndDay(data) {
            AppTheme.setModeOverride(data.mode)
            briefsService.clearJournal()
            const page = createTemporaryObject(feedPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            compare(briefsService.requests("/content")[0].target, "/content/all?page=0&limit=20")
            render("updates-all-" + data.tag)
            // A row opens its update, handed over as it is (under "All" an article is named by its source).
            mouseClick(reached(() => Tree.findNamed(page, "updateRow_0")))
            tryCompare(AppScope.router, "location", "/updates/news-0?platform=City%20Wire")

            mouseClick(reached(() => Tree.findNamed(page, "platformFilterAction")))
            const twitter = Tree.findText(root.Window.window.contentItem, "Twitter")
            verify(twitter !== null)
            mouseClick(reached(twitter))
            tryVerify(function() { return page.viewModel.list.count === 3 }, 20000)
            compare(briefsService.requests("/content/twitter")[0].target, "/content/twitter?page=0&limit=20")
            compare(page.viewModel.summary, "3 Twitter updates")

            // The date dialog: Cancel changes nothing; OK without a tap picks today.
            const dateButton = Tree.findNamed(page, "dateFilterAction")
            mouseClick(reached(dateButton))
            tryVerify(function() { return Tree.findNamed(root.Window.window.contentItem, "dateCancelButton") !== null })
            // The barrier always; the blur where the renderer draws effects.
            verify(Tree.findNamed(root.Window.window.contentItem, "dateDialogBarrier") !== null)
            compare(Tree.findNamed(root.Window.window.contentItem, "dateDialogBlur") !== null, root.GraphicsInfo.api !== GraphicsInfo.Software)
            mouseClick(reached(() => Tree.findNamed(root.Window.window.contentItem, "dateCancelButton")))
            tryVerify(function() { return Tree.findNamed(root.Window.window.contentItem, "dateCancelButton") === null })
            verify(!page.viewModel.hasDate)
            mouseClick(reached(dateButton))
            tryVerify(function() { return Tree.findNamed(root.Window.window.contentItem, "dateOkButton") !== null })
            mouseClick(reached(() => Tree.findNamed(root.Window.window.contentItem, "dateOkButton")))
            tryVerify(function() { return page.viewModel.hasDate })
            const today = Qt.formatDate(UiLogic.now(), "dd/MM/yyyy")
            compare(page.viewModel.dateFilterText, today)
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            const last = briefsService.requests("/content/twitter")
            verify(last[last.length - 1].target.indexOf("&date=") > 0)
            if (page.viewModel.empty) {
                verify(Tree.findText(page, "No updates for " + today) !== null)
                render("updates-empty-day-" + data.tag)
                mouseClick(reached(() => Tree.findText(page, "Clear Date Filter")))
                tryVerify(function() { return !page.viewModel.hasDate })
            }
        }

        // The date dialog shows the day it applies: a day tapped and left by Cancel or Escape is
        // not what the dialog shows when opened again, and Return (OK being the default) applies
        // the day shown, the one opened on or the one tapped.
        function test_feedDateDialogAppliesTheDayShown_data() {
            return [{ tag: "Cancel", leave: "dateCancelButton" }, { tag: "Escape", leave: "" }]
        }
        function test_feedDateDialogAppliesTheDayShown(data) {
            const page = createTemporaryObject(feedPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const scene = root.Window.window.contentItem
            const now = UiLogic.now()
            const today = new Date(now.getFullYear(), now.getMonth(), now.getDate())
            const cell = (day) => Tree.findNamed(scene, "day_" + Qt.formatDate(day, "yyyy-MM-dd"))
            const openDialog = (why) => {
                mouseClick(reached(() => Tree.findNamed(page, "dateFilterAction")))
                tryVerify(function() { return Tree.findNamed(scene, "dateOkButton") !== null }, 20000, "the dialog opens, " + why)
                tryCompare(findChild(page, "updatesDateDialog"), "opened", true)
            }
            // Another day the dialog offers: in this month, else the one before (today the 1st).
            const other = today.getDate() > 1 ? new Date(today.getFullYear(), today.getMonth(), 1)
                                              : new Date(today.getFullYear(), today.getMonth() - 1, 1)
            const tapOther = () => {
                if (other.getMonth() !== today.getMonth())
                    mouseClick(reached(() => Tree.findNamed(scene, "previousMonth")))
                mouseClick(reached(() => cell(other)))
                tryVerify(() => cell(other).selected, 20000, "the tapped day is drawn as picked")
            }

            openDialog("first opening")
            tapOther()
            // The title leads on to the months view; the dialog is left there.
            mouseClick(reached(() => Tree.findNamed(scene, "calendarTitle")))
            tryCompare(Tree.findNamed(scene, "updatesCalendar").model, "view", "months")
            if (data.leave === "")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(reached(() => Tree.findNamed(scene, data.leave)))
            tryVerify(function() { return Tree.findNamed(scene, "dateOkButton") === null }, 20000)
            verify(!page.viewModel.hasDate, "leaving by " + data.tag + " applies nothing")

            openDialog("second opening")
            compare(Tree.findNamed(scene, "updatesCalendar").model.view, "days", "opened again in the days view")
            verify(cell(today) !== null && cell(today).selected, "opened again on the day it applies")
            verify(cell(other) === null || !cell(other).selected, "the day tapped before is not drawn as picked")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return page.viewModel.hasDate }, 20000, "Return applies the day shown")
            compare(page.viewModel.dateFilterText, Qt.formatDate(today, "dd/MM/yyyy"))
            tryVerify(function() { return Tree.findNamed(scene, "dateOkButton") === null }, 20000)

            openDialog("third opening")
            tapOther()
            keyClick(Qt.Key_Return)
            tryCompare(page.viewModel, "dateFilterText", Qt.formatDate(other, "dd/MM/yyyy"))
            tryVerify(function() { return Tree.findNamed(scene, "dateOkButton") === null }, 20000)
        }

        // An update card by the keyboard: Tab stops on it with its ring, shown whole in the list,
        // and each key that presses a button opens the update a click on it opens.
        function test_feedCardByKeyboard_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter },
                { tag: "Space", key: Qt.Key_Space },
            ]
        }
        function test_feedCardByKeyboard(data) {
            AppScope.router.go("/updates")
            const page = createTemporaryObject(feedPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const card = reached(() => Tree.findNamed(page, "updateRow_0"))
            for (let i = 0; i < 60 && !card.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(card.activeFocus, "Tab reaches the first card")
            const ring = Tree.findNamed(card, "focusRing")
            verify(ring !== null, "with its ring")
            const list = Tree.findNamed(page, "updatesList")
            const top = ring.mapToItem(list, 0, 0).y
            verify(top >= 0 && top + ring.height <= list.height, "the ring at " + top + " (" + ring.height + " high) in a list " + list.height + " high")
            compare(AppScope.router.location, "/updates", "nothing opened by the Tab")
            keyClick(data.key)
            tryCompare(AppScope.router, "location", "/updates/news-0?platform=City%20Wire")
        }

        // In a window shorter than the feed, Tab goes down the updates one at a time and Shift+Tab
        // back up to the first, the cards scrolled away and made again included.
        function test_tabStepsThroughTheFeed() {
            const page = createTemporaryObject(feedPage, root, { width: root.width, height: 500 })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const list = Tree.findNamed(page, "updatesList")
            tryVerify(function() { return list.contentHeight > list.height * 2 }, 20000, "a longer feed than the window shows")
            const focused = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            for (let i = 0; i < 60 && focused() !== "updateRow_0"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), "updateRow_0", "Tab reaches the first update")
            const down = 15
            for (let i = 1; i <= down; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), "updateRow_" + i, "Tab from update " + (i - 1))
            }
            for (let i = down - 1; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), "updateRow_" + i, "Shift+Tab from update " + (i + 1))
            }
        }

        // The feed's platform menu and date dialog by the keyboard: Tab reaches the button,
        // Return opens the popup with the keys in it, and however it closes (Escape, Cancel, OK,
        // a platform picked) the keys are back on that button with its ring, every time, so the
        // next Tab goes on from there.
        function test_feedPopupsGiveKeysBack_data() {
            return [
                { tag: "platform menu, Escape", button: "platformFilterAction", on: "" },
                { tag: "platform menu, a platform picked", button: "platformFilterAction", on: "Twitter" },
                { tag: "date dialog, Escape", button: "dateFilterAction", on: "" },
                { tag: "date dialog, Cancel", button: "dateFilterAction", on: "dateCancelButton" },
                { tag: "date dialog, OK", button: "dateFilterAction", on: "dateOkButton" },
            ]
        }
        function test_feedPopupsGiveKeysBack(data) {
            const page = createTemporaryObject(feedPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const scene = root.Window.window.contentItem
            const button = reached(() => Tree.findNamed(page, data.button))
            for (let i = 0; i < 60 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches " + data.button)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                keyClick(Qt.Key_Return)
                tryVerify(function() { return scene.Window.activeFocusItem !== button && scene.Window.activeFocusItem !== null }, 20000, "the popup takes the keys, " + why)
                const menu = data.button === "platformFilterAction"
                const popup = findChild(menu ? button : page, menu ? "platformMenu" : "updatesDateDialog")
                verify(popup !== null, "the popup, " + why)
                if (menu) {
                    tryVerify(() => menuHasKeys(button), 20000, "the menu holds the keys, " + why)
                } else {
                    tryCompare(popup, "opened", true)
                    verify(popup.activeFocus, "the popup holds the keys, " + why)
                }
                if (data.on === "") {
                    keyClick(Qt.Key_Escape)
                } else if (menu) {
                    // The menu's rows answer a press; the keys stay with the menu meanwhile.
                    mouseClick(reached(() => Tree.findText(drawnMenu(), data.on)))
                } else {
                    const control = Tree.findNamed(popup.contentItem, data.on)
                    for (let i = 0; i < 60 && !control.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(control.activeFocus, "Tab reaches " + data.on + ", " + why)
                    keyClick(Qt.Key_Space)
                }
                if (menu)
                    tryVerify(() => drawnMenu() === null, 20000, "the menu closes, " + why)
                else
                    tryCompare(popup, "visible", false)
                tryVerify(function() { return button.activeFocus }, 20000, "the keys are back on " + data.button + ", " + why)
                verify(button.visualFocus, "with its ring, " + why)
            }
            const next = button.nextItemInFocusChain(true)
            keyClick(Qt.Key_Tab)
            verify(next.activeFocus, "the next Tab goes on from " + data.button)
        }

        // The platform menu by the keyboard alone: Tab reaches its button, Return opens it, the
        // first Down lands on the platform chosen now (marked), the next on the one after it, and
        // the key chooses it: the feed reads that platform. Opened once more, Escape closes it and
        // the keys are back on the button with its ring. Twice over, by each key that chooses.
        function test_platformMenuByKeyboard_data() {
            return [
                { tag: "chosen by Return", key: Qt.Key_Return },
                { tag: "chosen by Enter", key: Qt.Key_Enter },
                { tag: "chosen by Space", key: Qt.Key_Space },
            ]
        }
        function test_platformMenuByKeyboard(data) {
            briefsService.clearJournal()
            const page = createTemporaryObject(feedPage, root, { width: root.width })
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            const button = reached(() => Tree.findNamed(page, "platformFilterAction"))
            for (let i = 0; i < 60 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the platform button")
            const rounds = [{ from: "All", to: "News", path: "/content/news" }, { from: "News", to: "Twitter", path: "/content/twitter" }]
            for (const r of rounds) {
                const why = data.tag + ", " + r.from + " to " + r.to
                keyClick(Qt.Key_Return)
                tryVerify(() => menuHasKeys(button), 20000, "the menu opens with the keys in it, " + why)
                const marked = drawnMenu().items.filter(e => e.selected === true).map(e => e.label)
                compare(marked, [r.from], "the chosen platform marked, " + why)
                keyClick(Qt.Key_Down)
                compare(highlightedRow(), r.from, "the first Down, " + why)
                keyClick(Qt.Key_Down)
                compare(highlightedRow(), r.to, "the second Down, " + why)
                keyClick(data.key)
                tryVerify(() => drawnMenu() === null, 20000, "the menu closes on its row, " + why)
                tryCompare(page.viewModel, "platformLabel", r.to)
                tryVerify(() => briefsService.requests(r.path).length > 0, 20000, "the feed reads " + r.path + ", " + why)
                tryVerify(() => button.activeFocus, 20000, "the keys are back on the button after the choice, " + why)

                keyClick(Qt.Key_Return)
                tryVerify(() => menuHasKeys(button), 20000, "the menu opens with the keys in it again, " + why)
                keyClick(Qt.Key_Escape)
                tryVerify(() => drawnMenu() === null, 20000, "Escape closes the menu, " + why)
                tryVerify(() => button.activeFocus, 20000, "the keys are back on the button, " + why)
                verify(button.visualFocus, "with its ring, " + why)
                compare(page.viewModel.platformLabel, r.to, "Escape changes nothing, " + why)
            }
        }

        function test_postById_data() { return looks() }
        function test_postById(data) {
            AppTheme.setModeOverride(data.mode)
            briefsService.clearJournal()
            const missing = createTemporaryObject(postPage, root, { width: root.width, route: { inputs: { postId: "abc/1", platform: "twitter" } } })
            tryVerify(function() { return Tree.findText(missing, "Post not found in your library.") !== null }, 20000)
            verify(Tree.findNamed(missing, "pageEmpty") !== null)
            compare(Tree.findNamed(missing, "tryAgain"), null)
            compare(missing.title, "Post unavailable")
            compare(briefsService.requests("/content/post")[0].target, "/content/post/abc%2F1?platform=TWITTER")
            render("update-missing-" + data.tag)
            missing.destroy()

            const page = createTemporaryObject(postPage, root, { width: root.width, route: { inputs: { postId: "tw/1887", platform: "twitter" } } })
            tryVerify(function() { return page.viewModel.hasUpdate }, 20000)
            compare(page.title, "X (Twitter)")
            verify(Tree.findNamed(page, "engagementChip_0") !== null)
            compare(page.viewModel.engagementChips, ["likes: 12", "shares: 3", "replies: 1"])
            render("update-detail-" + data.tag)
            mouseClick(reached(() => Tree.findNamed(page, "linkCard")))
            mouseClick(reached(() => Tree.findNamed(page, "openSourceAction")))
            compare(briefsService.opened(), ["https://x.com/lindqvist/status/1887", "https://x.com/lindqvist/status/1887"])
        }

        function test_postLinkNotWeb() {
            const page = createTemporaryObject(postPage, root, { width: root.width, route: { inputs: { postId: "tw-3", platform: "twitter" } } })
            tryVerify(function() { return page.viewModel.hasUpdate }, 20000)
            compare(Tree.findNamed(page, "linkCard"), null)
            compare(Tree.findNamed(page, "openSourceAction"), null)
        }

        // A failed read shows the error with Retry; Retry reads the post again and shows it.
        function test_postFailed() {
            briefsService.clearJournal()
            briefsService.answerNext("GET", "/content/post/:id", 500)
            const page = createTemporaryObject(postPage, root, { width: root.width, route: { inputs: { postId: "tw-2", platform: "twitter" } } })
            tryVerify(function() { return Tree.findNamed(page, "pageError") !== null }, 20000)
            verify(Tree.findText(Tree.findNamed(page, "pageError"), "Couldn't load the post.") !== null)
            compare(page.title, "Post unavailable")
            compare(Tree.findNamed(page, "updateDetailBody"), null)
            const retry = Tree.findNamed(page, "tryAgain")
            compare(retry.text, "Retry")
            compare(briefsService.requests("/content/post").length, 1)
            mouseClick(reached(retry))
            tryVerify(function() { return page.viewModel.hasUpdate }, 20000)
            compare(briefsService.requests("/content/post").length, 2)
            compare(Tree.findNamed(page, "pageError"), null)
            verify(Tree.findNamed(page, "updateDetailBody") !== null)
            compare(page.title, page.viewModel.platformName)
            verify(page.title !== "Post unavailable")
        }
    }
}

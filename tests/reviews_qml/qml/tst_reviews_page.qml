import QtQuick
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reviews

// The reviews page against the local service's seed, driven as a user: the first request, a
// state picked from its chip's menu (and picked again: nothing sent), a row opened, a failed
// first page with Retry. Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: reviewsPage; ReviewsPage { implicitHeight: root.height } }
    Component { id: topBar; DesktopMainPaneTopBar { width: root.width } }

    UserTestCase {
        name: "ReviewsPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { reviewsService.reset() }

        function test_filtersAndOpen_data() { return looks() }
        function test_filtersAndOpen(data) {
            AppTheme.setModeOverride(data.mode)
            reviewsService.clearJournal()
            const page = createTemporaryObject(reviewsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
            compare(reviewsService.requests("/reviews")[0].target, "/reviews?state=drafted&limit=20")
            render("reviews-drafted-" + data.tag)

            const stateChip = Tree.findNamed(page, "stateChip")
            for (const pass of [1, 2]) {
                mouseClick(reached(stateChip))
                tryVerify(function() { return Tree.findText(root.Window.window.contentItem, "Replied") !== null }, 20000)
                mouseClick(reached(() => Tree.findText(root.Window.window.contentItem, "Replied")))
                tryVerify(function() { return !vm.loading }, 20000)
            }
            const targets = reviewsService.requests("/reviews").map(function(r) { return r.target })
            compare(targets.length, 2, targets.join(" | "))
            compare(targets[1], "/reviews?state=replied&limit=20")
            compare(vm.stateLabel, "Replied")
            render("reviews-replied-" + data.tag)

            const spy = createTemporaryObject(signalSpy, root, { target: vm, signalName: "pushRoute" })
            const row = Tree.findNamed(page, "reviewRow_0")
            verify(row, "a first row")
            mouseClick(reached(row))
            compare(spy.count, 1)
            verify(spy.signalArguments[0][0].indexOf("/reviews/") === 0)
        }

        // A next page that fails says so at the list's foot with Retry, which reads it: the reviews
        // after it are not left out of reach without a word. The foot keeps its height from the
        // spinner to the notice, so a view at its end stays there.
        function test_listTellsAFailedNextPage() {
            const page = createTemporaryObject(reviewsPage, root, { width: root.width })
            const vm = page.viewModel
            const list = vm.list
            tryVerify(function() { return !vm.loading && list.count > 0 }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "stateChip")))
            mouseClick(reached(() => Tree.findText(T.Overlay.overlay, "All")))
            tryVerify(() => !vm.loading && list.count >= 20, 20000, "the state \"All\" was not read")
            const view = Tree.findNamed(page, "reviewsList")
            function wheelUntil(done) {
                for (let i = 0; i < 100 && !done(); ++i) {
                    const y = view.contentY
                    mouseWheel(reached(view), view.width / 2, view.height / 2, 0, -480)
                    tryVerify(() => view.contentY !== y || view.atYEnd, 10000, "the wheel did not move the rows")
                    tryVerify(() => !view.moving, 10000, "the rows did not come to rest")
                }
                verify(done(), "the wheel never got there")
            }
            // The second of the three pages in, the third one refused.
            wheelUntil(() => list.count === 40 && !list.isLoadingMore)
            reviewsService.holdRefusal("GET", "/reviews", 500, "Server error")
            wheelUntil(() => view.atYEnd && !view.moving && list.isLoadingMore)
            tryVerify(() => reviewsService.heldAnswers() === 1, 20000, "the next page was not asked")
            const footHeight = view.footerItem.height
            const endY = view.contentY
            reviewsService.releaseAnswers()
            tryVerify(() => list.loadMoreFailed && !list.isLoadingMore, 20000, "the next page did not fail")
            compare(list.count, 40)
            const notice = Tree.findShownNamed(page, "loadMoreFailedText")
            verify(notice !== null, "the failed page is not told")
            compare(notice.text, "Couldn't load more reviews")
            compare(view.footerItem.height, footHeight)
            compare(view.contentY, endY)
            const at = notice.mapToItem(view, 0, 0).y
            verify(at >= 0 && at + notice.height <= view.height + 0.5, "the notice is out of view at " + at)
            mouseClick(reached(() => Tree.findShownNamed(page, "loadMoreRetry")))
            tryVerify(() => list.count === 45, 20000, "Retry read no next page")
            verify(Tree.findShownNamed(page, "loadMoreFailedText") === null, "the notice stayed after the page came")
        }

        // A filter's menu opened from the keys takes them: Escape closes it, the arrows and Return
        // choose; either way the keyboard is back on the chip, twice over.
        function test_filterMenuByKeys_data() {
            return [{ tag: "Escape", keys: [Qt.Key_Escape], label: "Drafted" },
                    { tag: "Down and Return", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Return], label: "Replied" }]
        }
        function test_filterMenuByKeys(data) {
            const page = createTemporaryObject(reviewsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
            const chip = reached(() => Tree.findNamed(page, "stateChip"))
            // The menu's rows show in the window's overlay while it is open.
            const shown = () => Tree.findText(T.Overlay.overlay, "Replied") !== null
            for (let i = 0; i < 40 && !chip.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(chip.activeFocus, "Tab reaches the chip")
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                keyClick(Qt.Key_Return)
                tryVerify(shown, 20000, "opened, " + why)
                tryVerify(() => !chip.activeFocus, 20000, "the menu takes the keys, " + why)
                for (const k of data.keys)
                    keyClick(k)
                tryVerify(() => !shown(), 20000, "closed, " + why)
                tryVerify(() => chip.activeFocus, 20000, "the keyboard is back on the chip, " + why)
                tryVerify(() => !vm.loading, 20000)
                compare(vm.stateLabel, data.label, why)
                if (data.label !== "Drafted")
                    vm.setStateFilter("drafted")  // the next round starts from the first choice again
                tryVerify(() => !vm.loading, 20000)
            }
        }

        // The keys' ring is drawn round the chip the user sees, not round the taller press area
        // the chip sits at the top of: it is as far from the chip above as below.
        function test_chipRingHugsTheChip_data() {
            return [{ tag: "state", name: "stateChip" }, { tag: "provider", name: "providerChip" },
                    { tag: "rating", name: "ratingChip" }]
        }
        function test_chipRingHugsTheChip(data) {
            const page = createTemporaryObject(reviewsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
            const chip = reached(() => Tree.findNamed(page, data.name))
            for (let i = 0; i < 40 && !chip.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(chip.activeFocus, "Tab reaches the chip")
            const ring = Tree.findNamed(chip, "focusRing")
            const body = Tree.findNamed(chip, "chipBody")
            verify(ring && body)
            tryVerify(() => ring.visible && ring.border.width > 0, 20000, "the ring shows")
            const r = ring.mapToItem(root, 0, 0, ring.width, ring.height)
            const b = body.mapToItem(root, 0, 0, body.width, body.height)
            const above = b.y - r.y
            const below = (r.y + r.height) - (b.y + b.height)
            verify(above > 0 && below > 0, "the ring lies outside the chip: " + above + ", " + below)
            verify(Math.abs(above - below) <= 1, "as far above as below: " + above + " against " + below)
            verify(below <= 6, "the ring keeps close to the chip: " + below + " px below it")
        }

        // "Reload" is the top bar's icon, with its tooltip, not a text button among the filters;
        // a press asks for the list again.
        // In a window shorter than the list, Tab goes down the reviews one at a time to the last
        // and Shift+Tab back up to the first, the rows scrolled away and made again included (a
        // row made again once fell out of its place, and Tab passed over it).
        function test_tabStepsThroughEveryReview() {
            const page = createTemporaryObject(reviewsPage, root, { width: root.width, implicitHeight: 500 })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
            const view = Tree.findNamed(page, "reviewsList")
            tryVerify(function() { return view.contentHeight > view.height * 2 }, 20000, "a longer list than the window shows")
            const count = vm.list.count
            const focused = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            for (let round = 1; round <= 2; ++round) {
                for (let i = 0; i < 20 && focused() !== "reviewRow_0"; ++i)
                    keyClick(Qt.Key_Tab)
                compare(focused(), "reviewRow_0", "Tab reaches the first review, round " + round)
                for (let i = 1; i < count; ++i) {
                    keyClick(Qt.Key_Tab)
                    compare(focused(), "reviewRow_" + i, "Tab from review " + (i - 1) + ", round " + round)
                }
                for (let i = count - 2; i >= 0; --i) {
                    keyClick(Qt.Key_Backtab)
                    compare(focused(), "reviewRow_" + i, "Shift+Tab from review " + (i + 1) + ", round " + round)
                }
            }
        }

        function test_reloadFromTheTopBar() {
            const bar = createTemporaryObject(topBar, root)
            const page = createTemporaryObject(reviewsPage, root, { width: root.width, y: 52, height: root.height - 52 })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
            verify(Tree.findText(Tree.findNamed(page, "reviewFilters"), "Reload") === null, "a text Reload among the filters")
            let reload = null
            tryVerify(function() { return (reload = Tree.findNamed(bar, "reloadButton")) !== null }, 20000)
            compare(reload.tip, "Reload")
            compare(reload.svgAsset, "assets/icons/ui_refresh.svg")
            mouseMove(reached(reload), reload.width / 2, reload.height / 2)
            tryVerify(function() { const t = Tree.findText(root.Window.window.contentItem, "Reload"); return t !== null && t !== reload }, 20000)
            reviewsService.clearJournal()
            mouseClick(reached(reload))
            tryVerify(function() { return reviewsService.requests("/reviews").length === 1 }, 20000)
            tryVerify(function() { return !vm.loading }, 20000)
        }

        function test_failedFirstPageRetries() {
            reviewsService.answerNext("GET", "/reviews", 500)
            const page = createTemporaryObject(reviewsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.errorMessage.length > 0 }, 20000)
            render("reviews-error-light")
            const retry = Tree.findText(page, "Try Again")
            verify(retry, "a retry button")
            mouseClick(reached(retry))
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
        }

        function test_emptyState() {
            reviewsService.clearJournal()
            const page = createTemporaryObject(reviewsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading }, 20000)
            vm.setRatingFilter(5)
            vm.setProviderFilter("google_play_console")
            vm.setStateFilter("new")
            tryVerify(function() { return !vm.loading }, 20000)
            if (vm.list.count === 0)
                verify(Tree.findText(page, "No new reviews"), "the empty state of New")
        }
    }
    Component { id: signalSpy; SignalSpy {} }
}

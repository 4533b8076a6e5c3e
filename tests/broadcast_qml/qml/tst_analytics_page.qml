import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Analytics

// The analytics page and its social section against the local service's nine accounts, driven as
// a user would, in both themes: the range pills, the tiles, the follower chart with at most eight
// lines, the account cards by platform, and the loading, error and empty states; and the
// campaigns' placeholder. Each state is saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: analyticsPage; AnalyticsPage { width: root.width; height: root.height } }
    Component { id: campaignsPage; CampaignsAnalyticsPage { width: root.width; height: root.height } }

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

    UserTestCase {
        name: "AnalyticsPage"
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
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function openPage() {
            const page = createTemporaryObject(analyticsPage, root)
            tryVerify(() => find(page, "socialContent") !== null, 15000)
            waitForRendering(page)
            return page
        }

        function test_analytics_data() { return themes() }
        function test_analytics(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            compare(page.title, "SM Account Analytics")
            verify(findText(page, "What are your") !== null)
            compare(broadcastService.requestCount("GET", "/analytics"), 1)
            compare(texts(findAll(page, "metricLabel")), ["Total Followers", "Avg Engagement", "Total Posts", "Total Impressions"])
            verify(findAll(page, "metricValue").every(v => v.text !== ""))
            verify(findAll(page, "metricValue")[1].text.endsWith("%"))
            verify(findText(page, "Follower Growth") !== null)
            compare(findAll(page, "chartLine").length, 8)
            // The figures' arrival grew the lines from the plot's foot, and they come to rest whole.
            const plot = find(page, "chartPlot")
            verify(plot.growths >= 1)
            tryCompare(plot, "reveal", 1)
            compare(findAll(page, "legendName").length, 8)
            verify(findAll(page, "gridLabel").length >= 2)
            verify(findAll(page, "bottomLabel").length >= 2)
            verify(findText(page, "Account Analytics") !== null)
            // Grouped as sent: "instagram" and "Instagram" are two groups, nine cards in all.
            const headers = texts(findAll(page, "platformHeader"))
            verify(headers.filter(h => h === "Instagram").length === 2, headers)
            compare(findAll(page, "accountCard").length, 9)
            compare(qmlWarnings.take(), [])
            render("AnalyticsPage-" + data.mode)
            // Down to the chart and the cards.
            const content = find(page, "socialContent")
            for (let i = 0; i < 100 && content.contentY < find(page, "followerChart").y - 20; ++i) {
                mouseWheel(reached(content), content.width / 2, content.height / 2, 0, -240)
                wait(10)  // the wheel's flick moves over frames: polled until it has gone far enough
            }
            verify(content.contentY > 0)
            render("AnalyticsPage-chart-" + data.mode)
            // A narrow pane: two columns of tiles.
            root.width = 560
            tryCompare(find(page, "metricsGrid"), "columns", 2)
            root.width = 1100
        }

        function test_ranges() {
            const page = openPage()
            const month = find(page, "range_1M")
            compare(month.modelData.active, true)
            mouseClick(reached(() => find(page, "range_1D")))
            tryVerify(() => broadcastService.requestCount("GET", "/analytics") === 2 && !page.viewModel.loading, 20000)
            compare(page.viewModel.timeRange, "1D")
            // A day: yesterday to today.
            const start = broadcastService.lastQuery("/analytics", "startDate")
            const end = broadcastService.lastQuery("/analytics", "endDate")
            verify(start < end, start + " " + end)
            // The selected pill asks nothing; the keyboard reaches the pills.
            mouseClick(reached(() => find(page, "range_1D")))
            compare(broadcastService.requestCount("GET", "/analytics"), 2)
            find(page, "range_1Y").forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => broadcastService.requestCount("GET", "/analytics") === 3 && !page.viewModel.loading, 20000)
            compare(page.viewModel.timeRange, "1Y")
            tryVerify(() => find(page, "socialContent") !== null, 20000)
            // A year of daily points is labelled by month.
            verify(findAll(page, "bottomLabel").every(l => /^[A-Z][a-z]{2}$/.test(l.text)), texts(findAll(page, "bottomLabel")))
        }

        function test_states_data() { return themes() }
        function test_states(data) {
            AppTheme.setModeOverride(data.mode)
            broadcastService.holdAnswer("GET", "/analytics")
            const loading = createTemporaryObject(analyticsPage, root)
            tryVerify(() => find(loading, "socialLoading") !== null, 20000)
            verify(find(loading, "metricSkeletonGrid") !== null)
            render("AnalyticsPage-loading-" + data.mode)
            tryVerify(() => broadcastService.heldAnswers() === 1, 20000, "the figures were not asked")
            verify(find(loading, "socialLoading") !== null, "still loading while the figures are out")
            broadcastService.releaseAnswers()
            tryVerify(() => find(loading, "socialContent") !== null, 15000)

            broadcastService.answerNext("GET", "/analytics", 500, { status: "error" })
            const failed = createTemporaryObject(analyticsPage, root)
            tryVerify(() => find(failed, "socialError") !== null, 20000)
            verify(findText(failed, "Failed to load social analytics") !== null)
            verify(find(failed, "tryAgain") === null, "the notice has no retry")
            render("AnalyticsPage-error-" + data.mode)

            broadcastService.answerNext("GET", "/analytics", 200, { status: "success", data: [] })
            const empty = createTemporaryObject(analyticsPage, root)
            tryVerify(() => find(empty, "socialEmpty") !== null, 20000)
            verify(findText(empty, "Connect social accounts to start tracking") !== null)
            render("AnalyticsPage-empty-" + data.mode)
        }

        // A pull to refresh that fails keeps the figures under "Couldn't refresh" with its
        // "Try Again", which reads the range again: the new figures come and the notice goes.
        function test_refreshThatFailsIsTriedAgain() {
            const page = openPage()
            compare(findAll(page, "accountCard").length, 9)
            broadcastService.answerNext("GET", "/analytics", 500, { status: "error" })
            const content = reached(() => find(page, "socialContent"))
            mousePress(content, content.width / 2, 40)
            for (let i = 1; i <= 12; ++i)
                mouseMove(content, content.width / 2, 40 + 30 * i, 16)
            mouseRelease(content, content.width / 2, 400)
            tryVerify(() => find(page, "refreshNotice") !== null, 20000, "no notice of the failed refresh")
            compare(find(page, "refreshNoticeText").text, "Couldn't refresh. Showing what was loaded earlier.")
            compare(findAll(page, "accountCard").length, 9, "the figures loaded before went")
            // The notice stands above the figures: the first row of tiles is pushed down, not covered.
            const notice = reached(() => find(page, "refreshNotice"))
            const tiles = () => find(page, "metricsGrid")
            tryVerify(() => tiles().mapToItem(page, 0, 0).y >= notice.mapToItem(page, 0, notice.height).y, 20000,
                      "the notice covers the first row of tiles: the tiles at " + tiles().mapToItem(page, 0, 0).y
                      + ", the notice's foot at " + notice.mapToItem(page, 0, notice.height).y)
            compare(broadcastService.requestCount("GET", "/analytics"), 2)
            broadcastService.answerNext("GET", "/analytics", 200, { status: "success", data: [
                { platform: "twitter", accountId: "tw-retry", capturedAt: "2026-01-01T00:00:00Z",
                  metrics: { followers_count: 777, posts_count: 5 } }] })
            mouseClick(reached(() => find(page, "refreshNoticeRetry")))
            tryVerify(() => broadcastService.requestCount("GET", "/analytics") === 3, 20000, "Try Again read nothing")
            tryVerify(() => !page.viewModel.loading && findAll(page, "accountCard").length === 1, 20000)
            compare(findAll(page, "metricValue")[0].text, "777")
            compare(find(page, "refreshNotice"), null)
            compare(page.viewModel.refreshNotice, "")
        }

        // A read that failed leaves the notice alone on the page: pulling it down reads the range
        // again, once the service answers, and the figures come; the same for the empty notice.
        function test_noticePulledReadsAgain_data() {
            return [{ tag: "failed", notice: "socialError", status: 500, body: { status: "error" } },
                    { tag: "empty", notice: "socialEmpty", status: 200, body: { status: "success", data: [] } }]
        }
        function test_noticePulledReadsAgain(data) {
            broadcastService.answerNext("GET", "/analytics", data.status, data.body)
            const page = createTemporaryObject(analyticsPage, root)
            const notice = reached(() => find(page, data.notice))
            compare(broadcastService.requestCount("GET", "/analytics"), 1)
            mousePress(notice, notice.width / 2, 4)
            for (let i = 1; i <= 12; ++i)
                mouseMove(notice, notice.width / 2, 4 + 30 * i, 16)
            mouseRelease(notice, notice.width / 2, 364)
            tryVerify(() => broadcastService.requestCount("GET", "/analytics") === 2, 20000, "the pull read nothing")
            tryVerify(() => find(page, "socialContent") !== null, 20000, "the figures did not come")
            compare(findAll(page, "accountCard").length, 9)
        }

        function test_campaigns_data() { return themes() }
        function test_campaigns(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(campaignsPage, root)
            waitForRendering(page)
            compare(page.title, "Campaigns Analytics")
            verify(findText(page, "Campaign reporting is on the way") !== null)
            compare(broadcastService.requestCount("GET", "/"), 0)
            render("CampaignsAnalyticsPage-" + data.mode)
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reviews

// Every state of the four pages, narrow and wide, in both themes: each state is reached against
// the local service (scripted answers, held requests) and checked by what it shows; with
// APP_RENDER_DIR set each is saved there as a PNG.
Item {
    id: root
    width: 800
    height: 900

    // The page under look, at the size being rendered.
    Rectangle {
        id: frame
        width: 390
        height: 860
        color: AppTheme.bg
    }

    Component { id: detailPage; DigestDetailPage {} }
    Component { id: historyPage; DigestsListPage {} }
    Component { id: feedPage; UpdatesPage {} }
    Component { id: postPage; UpdateDetailByIdPage {} }

    // An update as the feed hands it over: every part of the body filled.
    readonly property string handedOver: JSON.stringify({
        id: "news-0", url: "https://news.example.org/a/0", title: "Council votes on the transit levy",
        story: "The council meets on Thursday to vote on the transit levy. Turnout in Mill Ward is expected to be high.",
        publishedAt: "2026-12-17T16:00:00.000Z", contentType: "TEXT", relevanceScore: 7.26,
        relevanceReason: "It names the ward you represent.", source: "Morning Ledger",
        engagement: { likes: 12, shares: 3 }, platform: "newspaper"
    })

    function findName(item, objectName) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findName(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem && !Tree.among(kids, item.contentItem) ? findName(item.contentItem, objectName) : null
    }

    UserTestCase {
        name: "BriefsRenders"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            frame.x = 0
        }

        function looks() {
            const out = []
            for (const mode of ["light", "dark"])
                for (const size of [{ tag: "narrow", w: 390 }, { tag: "wide", w: 1280 }])
                    out.push({ tag: mode + "-" + size.tag, mode: mode, width: size.w })
            return out
        }
        function init() { briefsService.resetAll() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function render(name, data) {
            if (appRenderDir.length === 0)
                return
            // Only for the picture: the fades of what just appeared end first.
            wait(120)
            let saved = false
            frame.grabToImage(function(result) { saved = result.saveToFile(appRenderDir + "/" + name + "-" + data.tag + ".png") })
            tryVerify(function() { return saved }, 20000, "render not saved: " + name)
        }
        // The whole window, for what a page shows over itself (a dialog in the overlay).
        function renderWindow(name, data) {
            if (appRenderDir.length === 0)
                return
            // Only for the picture: the fades of what just appeared end first.
            wait(120)
            let saved = false
            root.Window.window.contentItem.grabToImage(function(result) { saved = result.saveToFile(appRenderDir + "/" + name + "-" + data.tag + ".png") })
            tryVerify(function() { return saved }, 20000, "render not saved: " + name)
        }
        // The held answer goes once its request is out (a release before it would hold nothing).
        function releaseHeld(what) {
            tryVerify(function() { return briefsService.heldAnswers() === 1 }, 20000, what + " was not asked")
            briefsService.releaseAnswers()
        }
        function open(component, inputs, data) {
            AppTheme.setModeOverride(data.mode)
            frame.width = data.width
            return createTemporaryObject(component, frame, { width: frame.width, height: frame.height, route: { inputs: inputs } })
        }

        function test_digestDetail_data() { return looks() }
        function test_digestDetail(data) {
            briefsService.holdAnswer("GET", "/digest/:id")
            const page = open(detailPage, { id: "dig-mow-0" }, data)
            tryVerify(function() { return findName(page, "digestSkeleton") !== null })
            render("digest-loading", data)
            releaseHeld("the digest")
            tryVerify(function() { return page.viewModel.hasDigest }, 20000)
            verify(Tree.findText(page, "Tap to generate audio") !== null)
            render("digest-content", data)
            briefsService.holdAnswer("POST", "/digest/:id/audio")
            page.viewModel.togglePlayPause()
            tryVerify(function() { return Tree.findText(page, "Preparing audio...") !== null })
            render("digest-generating", data)
            releaseHeld("the audio")
            tryVerify(function() { return Tree.findText(page, "Listen to your brief") !== null }, 20000)
            briefsService.playerLoaded()
            tryVerify(function() { return Tree.findText(page, "1:05 / 3:40") !== null })
            render("digest-playing", data)
        }

        function test_digestNoneAndFailed_data() { return looks() }
        function test_digestNoneAndFailed(data) {
            briefsService.answerJson("GET", "/digest/latest", 200, '{"success":true,"data":null}')
            const none = open(detailPage, {}, data)
            tryVerify(function() { return Tree.findText(none, "No digest available") !== null }, 20000)
            render("digest-none", data)
            none.destroy()
            briefsService.answerNext("GET", "/digest/latest", 500)
            const failed = open(detailPage, {}, data)
            tryVerify(function() { return Tree.findText(failed, "Retry") !== null }, 20000)
            render("digest-error", data)
        }

        function test_history_data() { return looks() }
        function test_history(data) {
            briefsService.holdAnswer("GET", "/digest/history")
            const page = open(historyPage, {}, data)
            tryVerify(function() { return findName(page, "digestsSkeleton") !== null })
            render("digests-loading", data)
            releaseHeld("the history")
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            verify(Tree.findText(page, "Your Digests") !== null || page.title === "Your Digests")
            render("digests-content", data)
            page.destroy()
            briefsService.answerJson("GET", "/digest/history", 200,
                                     '{"success":true,"data":{"digests":[],"pagination":{"page":1,"totalPages":1}}}')
            const empty = open(historyPage, {}, data)
            tryVerify(function() { return Tree.findText(empty, "No digests yet") !== null }, 20000)
            verify(Tree.findText(empty, "Your daily briefs will appear here") !== null)
            render("digests-empty", data)
            empty.destroy()
            briefsService.answerNext("GET", "/digest/history", 500)
            const failed = open(historyPage, {}, data)
            tryVerify(function() { return Tree.findText(failed, "Retry") !== null }, 20000)
            render("digests-error", data)
        }

        function test_feed_data() { return looks() }
        function test_feed(data) {
            briefsService.holdAnswer("GET", "/content/all")
            const page = open(feedPage, {}, data)
            tryVerify(function() { return findName(page, "updatesSpinner") !== null })
            render("updates-loading", data)
            releaseHeld("the feed")
            tryVerify(function() { return page.viewModel.list.count === 20 }, 20000)
            render("updates-content", data)
            // The date dialog over the blurred, dimmed feed.
            // The wide page runs past the window's right edge: slid left for the click, as a user
            // would scroll, and back.
            frame.x = Math.min(0, root.width - frame.width)
            mouseClick(reached(() => findName(page, "dateFilterAction")))
            frame.x = 0
            tryVerify(function() { return findName(root.Window.window.contentItem, "dateCancelButton") !== null })
            verify(findName(root.Window.window.contentItem, "dateDialogBarrier") !== null)
            compare(findName(root.Window.window.contentItem, "dateDialogBlur") !== null, root.GraphicsInfo.api !== GraphicsInfo.Software)
            renderWindow("updates-date-dialog", data)
            mouseClick(reached(() => findName(root.Window.window.contentItem, "dateCancelButton")))
            tryVerify(function() { return findName(root.Window.window.contentItem, "dateCancelButton") === null })
            page.destroy()
            briefsService.answerJson("GET", "/content/all", 200, '[]')
            const empty = open(feedPage, {}, data)
            tryVerify(function() { return Tree.findText(empty, "No updates available") !== null }, 20000)
            render("updates-empty", data)
            // A day with nothing on it: the pill, the heading with the day, and its clear button.
            empty.viewModel.selectDate(new Date(2025, 2, 5))
            tryVerify(function() { return Tree.findText(empty, "No updates for 05/03/2025") !== null }, 20000)
            verify(Tree.findText(empty, "Clear Date Filter") !== null)
            verify(Tree.findText(empty, "05/03/2025") !== null)
            render("updates-empty-day", data)
            empty.destroy()
            briefsService.answerNext("GET", "/content/all", 500)
            const failed = open(feedPage, {}, data)
            tryVerify(function() { return Tree.findText(failed, "Failed to load updates") !== null }, 20000)
            verify(Tree.findText(failed, "Retry") !== null)
            render("updates-error", data)
        }

        function test_updateDetail_data() { return looks() }
        function test_updateDetail(data) {
            briefsService.holdAnswer("GET", "/content/post/:id")
            const loading = open(postPage, { postId: "tw/1887", platform: "twitter" }, data)
            tryVerify(function() { return loading.title === "Loading…" })
            render("update-loading", data)
            releaseHeld("the post")
            tryVerify(function() { return loading.viewModel.hasUpdate }, 20000)
            render("update-by-id", data)
            loading.destroy()
            const handed = open(postPage, { postId: "news-0", update: root.handedOver }, data)
            tryVerify(function() { return handed.viewModel.hasUpdate })
            compare(handed.title, "News")
            verify(Tree.findText(handed, "Engagement") !== null)
            render("update-from-feed", data)
            handed.destroy()
            const missing = open(postPage, { postId: "abc/1", platform: "twitter" }, data)
            tryVerify(function() { return Tree.findText(missing, "Post not found in your library.") !== null }, 20000)
            render("update-missing", data)
            missing.destroy()
            briefsService.answerNext("GET", "/content/post/:id", 500)
            const failed = open(postPage, { postId: "tw-2", platform: "twitter" }, data)
            tryVerify(function() { return Tree.findText(failed, "Couldn't load the post.") !== null }, 20000)
            render("update-failed", data)
        }
    }
}

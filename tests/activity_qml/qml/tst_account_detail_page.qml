import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Activity

// The account page against the local service's seed, driven as a user would, in both themes: the
// title and profile figures of an Instagram account and a Facebook page, the profile and posts
// failing and retried each alone, and the placeholder of a platform without a detail view. Each
// state is saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: detailPage
        AccountDetailPage { width: root.width; height: root.height }
    }

    // What the post list shows: "loading", "error", "empty" or "posts" (none before it exists).
    function postsShown(page) {
        const list = Tree.findAnyNamed(page, "postsList")
        return list ? list.shown : ""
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
        name: "AccountDetailPage"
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
            activityService.reset()
            activityService.clearScripts()
            activityService.clearJournal()
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function open(platform, id) {
            return createTemporaryObject(detailPage, root, { route: { inputs: { platform: platform, platformUserId: id } } })
        }

        function test_profiles_data() {
            return [
                { tag: "instagram light", mode: "light", platform: "instagram", id: "ig-lindqvist", title: "Instagram",
                  stats: { Followers: "4.2K", Following: "180", Posts: "96" }, posts: 5 },
                { tag: "INSTAGRAM dark", mode: "dark", platform: "INSTAGRAM", id: "ig-lindqvist", title: "Instagram",
                  stats: { Followers: "4.2K", Following: "180", Posts: "96" }, posts: 5 },
                { tag: "facebook light", mode: "light", platform: "facebook", id: "fb-page-lindqvist", title: "Facebook",
                  stats: { Followers: "3.1K", Fans: "3.0K" }, posts: 3 },
            ]
        }
        function test_profiles(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(data.platform, data.id)
            compare(page.title, data.title)
            tryVerify(() => Tree.findAnyNamed(page, "profileHeader") !== null && postsShown(page) === "posts", 20000)
            compare(Tree.findAnyNamed(page, "profileName").text, "Lindqvist for Council")
            for (const label in data.stats)
                compare(Tree.findAnyNamed(page, "stat_" + label).text, data.stats[label], label)
            verify(findText(page, "Recent Posts") !== null)
            compare(page.viewModel.posts.rows.count, data.posts)
            // The seeded pictures live on hosts the test cannot reach.
            compare(qmlWarnings.take().filter(w => w.indexOf("QQuickImage") < 0), [])
            render("AccountDetailPage-" + data.tag.replace(" ", "-"))
        }

        function test_sectionsRetryAlone_data() { return themes() }
        function test_sectionsRetryAlone(data) {
            AppTheme.setModeOverride(data.mode)
            activityService.answerNextOn("sm", "POST", "/instagram/profiles", 500, { status: "error" })
            activityService.answerNextOn("sm", "POST", "/instagram/media", 500, { status: "error" })
            const page = open("instagram", "ig-lindqvist")
            tryVerify(() => Tree.findAnyNamed(page, "profileError") !== null && postsShown(page) === "error", 20000)
            verify(Tree.findAnyNamed(page, "profileErrorText").text.indexOf("Could not load profile") === 0)
            verify(findText(page, "Could not load posts") !== null)
            render("AccountDetailPage-errors-" + data.mode)

            activityService.clearJournal()
            mouseClick(reached(() => Tree.findAnyNamed(page, "postsRetry")))
            tryVerify(() => postsShown(page) === "posts", 20000)
            verify(Tree.findAnyNamed(page, "profileError") !== null, "the profile keeps its error")
            compare(activityService.requestCount("POST", "/instagram/profiles"), 0)

            mouseClick(reached(() => Tree.findAnyNamed(page, "profileRetry")))
            tryVerify(() => Tree.findAnyNamed(page, "profileHeader") !== null, 20000)
            compare(activityService.requestCount("POST", "/instagram/media"), 1)
        }

        function test_placeholders_data() {
            return [{ tag: "linkedin", platform: "linkedin", title: "LinkedIn" },
                    { tag: "reddit", platform: "reddit", title: "reddit" }]
        }
        function test_placeholders(data) {
            const page = open(data.platform, "x-1")
            compare(page.title, data.title)
            verify(findText(page, data.title + " details") !== null)
            verify(findText(page, "Detail view coming soon") !== null)
            wait(0)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(activityService.requestCount("POST", "/"), 0)
            compare(activityService.requestCount("GET", "/"), 0)
            render("AccountDetailPage-" + data.tag)
        }
    }
}

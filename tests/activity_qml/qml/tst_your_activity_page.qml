import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Activity

// The activity page against the local service's seed, driven as a user would, in both themes: the
// count line, the chips in their order and what tapping them shows, the cards and the route each
// opens, the columns at each width, the error with Retry, the empty state and the refusal a team
// member without the social right reads. Each state is saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: activityPage; YourActivityPage { width: root.width; height: root.height } }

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
    function chipLabels(page) {
        const chips = Tree.findAnyNamed(page, "activityChips")
        const out = []
        for (let i = 0; i < chips.children.length; ++i)
            if (chips.children[i].objectName.indexOf("chip_") === 0)
                out.push(chips.children[i].modelData.label)
        return out
    }

    UserTestCase {
        name: "YourActivityPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            if (AppScope.teamContext.hasCurrentTeam)
                activityService.actAsOwner()
        }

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
            root.width = 1100
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function openPage() {
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => !page.viewModel.loading && Tree.findAnyNamed(page, "activityGrid") !== null, 20000)
            waitForRendering(page)
            return page
        }

        function test_accountsAndChips_data() { return themes() }
        function test_accountsAndChips(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            compare(page.title, "Your Activity")
            compare(activityService.requestCount("GET", "/sm-accounts/"), 1)
            tryCompare(Tree.findAnyNamed(page, "activityCount"), "text", "10 connected accounts")
            compare(chipLabels(page), ["All", "Facebook", "Instagram", "LinkedIn", "YouTube", "Twitter / X"])
            verify(findText(page, "Lindqvist for Council") !== null)
            // The reddit account came with no status.
            verify(findText(Tree.findAnyNamed(page, "accountCard_" + page.viewModel.cards.indexOf("sma-mow-reddit")), "UNKNOWN") !== null)
            // (a picture whose host cannot be reached warns when its load fails: no fault of the page)
            compare(qmlWarnings.take().filter(w => w.indexOf("QQuickImage") < 0), [])
            render("YourActivityPage-" + data.mode)

            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_FACEBOOK")))
            tryCompare(Tree.findAnyNamed(page, "activityCount"), "text", "3 Facebook accounts")
            compare(page.viewModel.cards.count, 3)
            // The selected chip stays selected when tapped again.
            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_FACEBOOK")))
            compare(page.viewModel.selection, "FACEBOOK")
            render("YourActivityPage-facebook-" + data.mode)

            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_LINKEDIN")))
            tryCompare(Tree.findAnyNamed(page, "activityCount"), "text", "1 LinkedIn accounts")
            compare(page.viewModel.cards.count, 1)

            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_ALL")))
            tryCompare(page.viewModel.cards, "count", 10)
            // Moving through the chips asks nothing.
            compare(activityService.requestCount("GET", "/sm-accounts/"), 1)
        }

        // Platforms that are present come first; a chip with no account is not the empty page.
        function test_absentPlatforms() {
            activityService.answerNext("GET", "/sm-accounts/:userId", 200, { status: "success", data: { accounts: [
                { id: "a-1", platform: "YOUTUBE", accountStatus: "ACTIVE" }, { id: "a-2", platform: "twitter" }] } })
            const page = openPage()
            tryCompare(Tree.findAnyNamed(page, "activityCount"), "text", "2 connected accounts")
            compare(chipLabels(page), ["All", "YouTube", "Twitter / X", "Facebook", "Instagram", "LinkedIn"])
            mouseClick(reached(() => Tree.findAnyNamed(page, "chip_LINKEDIN")))
            tryCompare(Tree.findAnyNamed(page, "activityCount"), "text", "0 LinkedIn accounts")
            compare(page.viewModel.cards.count, 0)
            verify(Tree.findAnyNamed(page, "activityEmpty") === null, "an empty filter is not the empty page")
        }

        function test_cardOpensTheAccount_data() {
            return [
                { tag: "platform user id, upper-case platform", id: "sma-mow-ig-business",
                  route: "/your-activity/instagram/ig-lindqvist" },
                { tag: "no platform user id: the record id", id: "sma-mow-instagram",
                  route: "/your-activity/instagram/sma-mow-instagram" },
                { tag: "snake_case record", id: "sma-mow-fb-page", route: "/your-activity/facebook/fb-page-lindqvist" },
            ]
        }
        SignalSpy { id: opened; signalName: "opened" }

        function test_cardOpensTheAccount(data) {
            const page = openPage()
            const index = page.viewModel.cards.indexOf(data.id)
            verify(index >= 0, data.id)
            const card = Tree.findAnyNamed(page, "accountCard_" + index)
            verify(card !== null)
            opened.clear()
            opened.target = card
            mouseClick(reached(card))
            tryCompare(opened, "count", 1)
            compare(opened.signalArguments[0][0], data.route)
        }

        function test_lowerCaseActiveHasSuccessColours() {
            const page = openPage()
            const card = Tree.findAnyNamed(page, "accountCard_" + page.viewModel.cards.indexOf("sma-mow-instagram"))
            const pill = Tree.findAnyNamed(card, "accountStatus")
            verify(findText(card, "active") !== null, "the status as sent")
            compare(pill.color, AppTheme.successBg)
            const expired = Tree.findAnyNamed(page, "accountCard_" + page.viewModel.cards.indexOf("sma-mow-facebook"))
            verify(Tree.findAnyNamed(expired, "accountStatus").color !== AppTheme.successBg)
            // No name: the platform text.
            compare(Tree.findAnyNamed(card, "accountName").text, "instagram")
        }

        function test_columns_data() {
            // The grid is inset 16 either side.
            return [{ tag: "901", width: 933, columns: 3 }, { tag: "900", width: 932, columns: 2 },
                    { tag: "500", width: 532, columns: 1 }]
        }
        function test_columns(data) {
            root.width = data.width
            const page = openPage()
            const grid = Tree.findAnyNamed(page, "activityGrid")
            compare(grid.columns, data.columns)
            const first = Tree.findAnyNamed(page, "accountCard_0")
            const second = Tree.findAnyNamed(page, "accountCard_1")
            if (data.columns > 1)
                compare(second.mapToItem(grid, 0, 0).y, first.mapToItem(grid, 0, 0).y)
            else
                verify(second.mapToItem(grid, 0, 0).y > first.mapToItem(grid, 0, 0).y)
            compare(first.height, 80)
        }

        function test_failureRetryAndEmpty_data() { return themes() }
        function test_failureRetryAndEmpty(data) {
            AppTheme.setModeOverride(data.mode)
            activityService.answerNext("GET", "/sm-accounts/:userId", 500, { status: "error" })
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => Tree.findAnyNamed(page, "activityError") !== null, 20000)
            verify(findText(page, "Failed to load accounts") !== null)
            render("YourActivityPage-error-" + data.mode)
            mouseClick(reached(() => Tree.findAnyNamed(page, "activityRetry")))
            tryVerify(() => Tree.findAnyNamed(page, "activityGrid") !== null, 20000)
            tryCompare(Tree.findAnyNamed(page, "activityCount"), "text", "10 connected accounts")

            activityService.answerNext("GET", "/sm-accounts/:userId", 200,
                                       { status: "success", data: { accounts: [] } })
            const empty = createTemporaryObject(activityPage, root)
            tryVerify(() => Tree.findAnyNamed(empty, "activityEmpty") !== null, 20000)
            verify(findText(empty, "No connected accounts") !== null)
            verify(Tree.findAnyNamed(empty, "activityChips") === null, "no chips without accounts")
            render("YourActivityPage-empty-" + data.mode)
        }

        // SM Activity is in every member's menu, and the service answers a member without a right
        // to see the account's social accounts (the viewer of the seed) as an account with none:
        // the page says the member may not see them, never "No connected accounts" nor a failure
        // to load, and offers no Retry. A member holding the social right reads the accounts.
        function test_memberAndTheSocialRight_data() {
            return [{ tag: "the viewer, without it", rights: null, refused: true },
                    { tag: "a member holding it", rights: ["social_media_view"], refused: false }]
        }
        function test_memberAndTheSocialRight(data) {
            if (data.rights)
                verify(activityService.actAsMemberWith(data.rights), "the member acts for the owner")
            else
                verify(activityService.actForTeam("usr-mendara-multi", "usr-mendara-owner"), "multi@ acts for the owner")
            compare(AppScope.teamContext.hasPermission("social_media_view"), !data.refused)
            activityService.clearJournal()
            const page = createTemporaryObject(activityPage, root)
            tryVerify(() => !page.viewModel.loading, 20000)
            verify(findText(page, "No connected accounts") === null, "told there are no accounts")
            verify(findText(page, "Failed to load accounts") === null, "told the accounts failed to load")
            if (!data.refused) {
                tryVerify(() => Tree.findAnyNamed(page, "activityGrid") !== null, 20000)
                verify(page.viewModel.cards.count > 0)
                return
            }
            tryVerify(() => Tree.findAnyNamed(page, "activityError") !== null, 20000)
            verify(page.viewModel.refused)
            compare(Tree.findAnyNamed(page, "activityRefusalTitle").text, "You don't have access to this")
            verify(Tree.findAnyNamed(page, "activityRefusalTitle").visible)
            compare(Tree.findAnyNamed(page, "activityErrorText").text,
                    "This isn't available on your account. If that seems wrong, let the team know.")
            verify(!Tree.findAnyNamed(page, "activityRetry").visible, "no Retry for a refusal")
            compare(activityService.requestCount("GET", "/sm-accounts/"), 0)
            render("YourActivityPage-refused")
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Profile
import App.Views.Activity

// The Personalize hub, the tracker form and list, and the insights sheet against the local
// service's seed, driven as a user: the hub's blocks, a prompt edited and saved through its
// editor, the "Add Tracker" dialog opened twice, the form checked and sent by typing (and a name
// the service refuses as too long), a tracker removed after its question, and the insights as a panel and as a sheet. Renders go to
// APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    PostInsightsHost { id: insightsHost }

    Component { id: hubPage; ProfilePage { width: root.width; height: root.height } }
    Component { id: formPage; TrackerFormPage { width: root.width; height: root.height } }
    Component { id: listPage; TrackerListPage { width: root.width; height: root.height } }
    Component { id: postList; SocialPostListViewModel {} }

    UserTestCase {
        name: "PersonalizeHub"
        when: windowShown

        function scene() { return root.Window.window.contentItem }
        // Popups, dialogs and sheets open in the window's overlay, under its content item.
        function overlay() { return scene().parent || scene() }
        function render(name) {
            root.Window.window.update()
            verify(waitForRendering(scene(), 20000), "no frame drawn")
            if (appRenderDir.length > 0) {
                wait(150)  // only for the saved picture: what just appeared ends its fade first
                grabImage(scene()).save(appRenderDir + "/" + name + ".png")
            }
        }
        function awaitToast(title) {
            tryVerify(function() { return profileService.toasts().indexOf(title) >= 0 }, 20000,
                      "toasts: " + profileService.toasts().join(" | "))
        }
        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { profileService.reset() }
        function cleanup() { DialogService.closeAll() }

        function test_hub_data() { return looks() }
        function test_hub(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            verify(Tree.findText(page, "Tap to add your research context...") !== null)
            verify(Tree.findText(page, "Add Context") !== null)
            verify(Tree.findText(page, "WHAT DO YOU WANT ME TO TRACK FOR YOU?") !== null)
            render("personalize_hub_" + data.tag)

            // The tweet prompt edited in its editor: shown at once, one member sent.
            const card = Tree.findShownNamed(page, "promptRow_tweetCreationPrompt")
            verify(card)
            profileService.clearJournal()
            mouseClick(reached(card))
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(overlay(), "editorField"); return field !== null })
            mouseClick(reached(field))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Local only.")
            verify(Tree.findShownNamed(overlay(), "hideKeyboard") === null, "\"Hide keyboard\" offered on the desktop")
            render("personalize_prompt_editor_" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(overlay(), "editorSave")))
            tryVerify(function() { return profileService.requests("/user/prompts").filter(function(e) { return e.method === "PUT" }).length === 1 }, 20000)
            const put = profileService.requests("/user/prompts").filter(function(e) { return e.method === "PUT" })[0]
            compare(Object.keys(put.body), ["tweetCreationPrompt"])
            compare(put.body.tweetCreationPrompt, "Warm, direct, no more than one hashtag. Local only.")

            // The relevance card, reached by the keyboard: its edit shows on the card at once, and a
            // failed save puts the previous text back with "Failed to update".
            const relevance = Tree.findShownNamed(page, "relevanceCard")
            verify(relevance)
            let shown = Tree.findShownNamed(relevance, "cardText").text
            verify(shown !== "Tap to define what content matters to you...")
            for (let attempt = 0; attempt < 2; ++attempt) {
                // A prompt still being saved keeps the next edit from starting.
                compare(relevance.enabled, !page.viewModel.busy)
                tryVerify(function() { return relevance.enabled }, 20000)
                if (attempt === 1)
                    profileService.holdRefusal("PUT", "/user/prompts", 500, "Server error")
                relevance.forceActiveFocus()
                keyClick(Qt.Key_Space)
                tryVerify(function() { field = Tree.findShownNamed(overlay(), "editorField"); return field !== null })
                mouseClick(reached(field))
                keyClick(Qt.Key_End, Qt.ControlModifier)
                type(" Sport too.")
                if (attempt === 0) {
                    // Escape asks, Escape dismisses the question, and Escape asks again.
                    keyClick(Qt.Key_Escape)
                    tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") !== null }, 20000, "no question")
                    keyClick(Qt.Key_Escape)
                    tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") === null })
                    keyClick(Qt.Key_Escape)
                    tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") !== null }, 20000, "not asked again")
                    mouseClick(reached(() => Tree.findShownNamed(overlay(), "cancelButton")))
                    tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") === null })
                }
                mouseClick(reached(() => Tree.findShownNamed(overlay(), "editorSave")))
                tryVerify(function() { return Tree.findShownNamed(overlay(), "editorField") === null })
                tryCompare(Tree.findShownNamed(relevance, "cardText"), "text", shown + " Sport too.")
                if (attempt === 1) {
                    tryVerify(function() { return profileService.heldAnswers() === 1 }, 20000, "the save was not sent")
                    compare(Tree.findShownNamed(relevance, "cardText").text, shown + " Sport too.", "the edit shows while it saves")
                    verify(!relevance.enabled, "no second edit while the save runs")
                    profileService.releaseAnswers()
                    awaitToast("Failed to update")
                    tryCompare(Tree.findShownNamed(relevance, "cardText"), "text", shown)
                }
                shown = Tree.findShownNamed(relevance, "cardText").text
            }
            // The words of the save that failed are not lost: the editor opens with them, leaving
            // asks, and Save sends them.
            tryVerify(function() { return relevance.enabled }, 20000)
            relevance.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(function() { field = Tree.findShownNamed(overlay(), "editorField"); return field !== null })
            compare(field.text, shown + " Sport too.", "the words typed before the failed save are gone")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") !== null }, 20000, "left unsaved words without asking")
            mouseClick(reached(() => Tree.findShownNamed(overlay(), "cancelButton")))
            tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") === null })
            profileService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(overlay(), "editorSave")))
            tryVerify(function() { return profileService.requests("/user/prompts").filter(function(e) { return e.method === "PUT" }).length === 1 }, 20000)
            compare(profileService.requests("/user/prompts").filter(function(e) { return e.method === "PUT" })[0].body.relevancePrompt,
                    shown + " Sport too.")
            tryCompare(Tree.findShownNamed(relevance, "cardText"), "text", shown + " Sport too.")

            // The dialog: opened, cancelled, opened again.
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => Tree.findShownNamed(page, "hubAddTracker")))
                let cancel = null
                tryVerify(function() { cancel = Tree.findShownNamed(overlay(), "addTrackerCancel"); return cancel !== null })
                verify(Tree.findShownNamed(overlay(), "addTracker_instagram") !== null)
                if (round === 0) render("personalize_add_tracker_" + data.tag)
                mouseClick(reached(cancel))
                tryVerify(function() { return Tree.findShownNamed(overlay(), "addTrackerDialog") === null })
            }
        }

        // The prompts could not be read: their rows look unavailable and open nothing when clicked.
        function test_hub_prompts_unread() {
            profileService.answerNext("GET", "/user/prompts", 500)
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            const row = Tree.findShownNamed(page, "promptRow_tweetCreationPrompt")
            verify(row)
            const tracker = Tree.findShownNamed(page, "trackerRow_news")
            verify(row.opacity < 1, "an unavailable prompt row looks like the others")
            compare(tracker.opacity, 1)
            mouseClick(reached(row))
            wait(200)  // nothing marks an editor that does not open: a pause, then the check
            verify(Tree.findShownNamed(overlay(), "editorField") === null)
        }

        // A member refused the research or the prompts: its text card looks as unavailable as the
        // prompt rows do, instead of inviting a tap ("Tap to add your research context...",
        // "Add Context") that opens nothing; the member's other cards stay as they are.
        function test_textCardRefused_data() {
            return [{ tag: "research", granted: ["prompts_view"], card: "researchCard", other: "relevanceCard" },
                    { tag: "relevance", granted: ["research_view"], card: "relevanceCard", other: "researchCard" }]
        }
        function test_textCardRefused(data) {
            verify(profileService.actAsMemberWith(data.granted), "the member acts for the owner")
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            let card = null
            let other = null
            tryVerify(function() {
                card = Tree.findShownNamed(page, data.card)
                other = Tree.findShownNamed(page, data.other)
                return card !== null && other !== null && other.enabled
            }, 20000)
            verify(!card.enabled)
            verify(card.opacity < 1, "a card that opens nothing looks like one that opens its editor")
            compare(other.opacity, 1)
        }

        // The decisions or the competitors could not be read: their block says so where its rows
        // would be, with Try again, never "No automations yet" or "No competitors added yet"; a
        // member refused the decisions reads the refusal, with no Try again.
        function test_hub_partsUnread_data() {
            return [{ tag: "decisions", path: "/decisions", granted: null, failed: "decisionsFailed",
                      empty: "No automations yet", retry: true, shown: "conditionPreview" },
                    { tag: "competitors", path: "/competitors", granted: null, failed: "sectionError",
                      empty: "No competitors added yet", retry: true, shown: "sectionList" },
                    { tag: "decisions refused", path: "", granted: ["social_media_view", "competitors_view"],
                      failed: "decisionsFailed", empty: "No automations yet", retry: false, shown: "" }]
        }
        function test_hub_partsUnread(data) {
            if (data.granted)
                verify(profileService.actAsMemberWith(data.granted), "the member acts for the owner")
            if (data.path !== "")
                profileService.answerNext("GET", data.path, 500)
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            let failure = null
            tryVerify(function() { failure = Tree.findShownNamed(page, data.failed); return failure !== null }, 20000)
            compare(Tree.findText(page, data.empty), null)
            if (!data.retry) {
                compare(Tree.findShownNamed(failure, "errorAction"), null)
                compare(Tree.findShownNamed(failure, "errorTitle").text, "You don't have access to this")
                return
            }
            // Scrolled to, as a user would: the competitors sit below the window's fold.
            const scroller = Tree.findShownNamed(page, "hubContent")
            const at = failure.mapToItem(scroller.contentItem, 0, 0)
            scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height, at.y - 80))
            mouseClick(reached(() => Tree.findShownNamed(failure, "errorAction")))
            tryVerify(function() { return Tree.findShownNamed(page, data.shown) !== null }, 20000)
            compare(Tree.findShownNamed(page, data.failed), null)
        }

        function test_form_data() { return looks() }
        function test_form(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(formPage, root, { route: { inputs: { type: "news" } } })
            verify(Tree.findText(page, "Track news content") !== null)
            profileService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "addTrackerButton")))
            tryVerify(function() { return Tree.findText(page, "Name is required") !== null })
            verify(Tree.findText(page, "URL is required") !== null)
            render("personalize_tracker_form_errors_" + data.tag)
            compare(profileService.requests("/tracking/").length, 0)

            mouseClick(reached(() => Tree.findShownNamed(page, "trackerNameField")))
            type("Harbour Gazette")
            keyClick(Qt.Key_Tab)
            type("/feed")
            mouseClick(reached(() => Tree.findShownNamed(page, "addTrackerButton")))
            tryVerify(function() { return Tree.findText(page, "Please enter a valid URL") !== null })
            mouseClick(reached(() => Tree.findShownNamed(page, "trackerUrlField")))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("https://gazette.example/rss.xml")
            mouseClick(reached(() => Tree.findShownNamed(page, "addTrackerButton")))
            awaitToast("Tracker added")
            const posts = profileService.requests("/tracking/news/feeds").filter(function(e) { return e.method === "POST" })
            compare(posts.length, 1)
            compare(posts[0].body.name, "Harbour Gazette")
            compare(posts[0].body.url, "https://gazette.example/rss.xml")
        }

        // A name longer than the service takes: it says why (not "Please try again"), and the form
        // stays with what was typed. 2,000 characters are put in the field, the last one typed.
        function test_formNameTooLong() {
            const page = createTemporaryObject(formPage, root, { route: { inputs: { type: "news" } } })
            profileService.wordToastsWithMessages()
            profileService.clearJournal()
            const name = reached(() => Tree.findShownNamed(page, "trackerNameField"))
            mouseClick(name)
            name.text = "n".repeat(2000)
            keyClick(Qt.Key_End)
            type("n")
            keyClick(Qt.Key_Tab)
            type("https://gazette.example/rss.xml")
            mouseClick(reached(() => Tree.findShownNamed(page, "addTrackerButton")))
            awaitToast("Failed to add tracker / Field name is longer than 2000 characters")
            const posts = profileService.requests("/tracking/news/feeds").filter(function(e) { return e.method === "POST" })
            compare(posts.length, 1)
            compare(posts[0].body.name.length, 2001)
            compare(Tree.findShownNamed(page, "trackerNameField").text.length, 2001, "the name is kept")
            compare(Tree.findShownNamed(page, "trackerUrlField").text, "https://gazette.example/rss.xml")
        }

        function test_list_data() { return looks() }
        function test_list(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(listPage, root, { route: { inputs: { type: "twitter" } } })
            tryVerify(function() { return Tree.findText(page, "Corner Cafe") !== null }, 20000)
            verify(Tree.findText(page, "@cornercafe") !== null)
            render("personalize_tracker_list_" + data.tag)
            profileService.clearJournal()
            // A Twitter card opens nothing.
            mouseClick(reached(() => Tree.findText(page, "Corner Cafe")))
            wait(0)  // nothing marks a page that does not open: one turn, then the check
            verify(Tree.findShownNamed(page, "trackedPageDetailPage") === null)

            mouseClick(reached(() => Tree.findShownNamed(page, "removeTracker")))
            let confirm = null
            tryVerify(function() { confirm = Tree.findShownNamed(overlay(), "confirmButton"); return confirm !== null }, 20000, "no question")
            verify(Tree.findText(overlay(), "Remove tracker") !== null)
            verify(Tree.findText(overlay(), "Remove \"Corner Cafe\" from tracking?") !== null)
            mouseClick(reached(confirm))
            awaitToast("Removed \"Corner Cafe\" from tracking")
            tryVerify(function() { return Tree.findText(page, "Corner Cafe") === null }, 20000)
        }

        // A team member who may see the trackers but not manage them (the service refuses adding
        // and removing one): the hub lists the kinds without "+ Add", and a list shows its trackers
        // without the plus or "Remove", for social profiles and news feeds alike.
        function test_trackersForAViewer_data() {
            return [{ tag: "social profiles", type: "twitter", shown: "Corner Cafe" }, { tag: "news feeds", type: "news", shown: "Harbour Gazette" }]
        }
        function test_trackersForAViewer(data) {
            verify(profileService.actAsMemberWith(["social_media_view"]), "the viewer acts for the owner")
            const hub = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(hub, "hubContent") !== null }, 20000)
            verify(Tree.findShownNamed(hub, "trackerRow_" + data.type) !== null)
            compare(Tree.findShownNamed(hub, "hubAddTracker"), null)
            const page = createTemporaryObject(listPage, root, { route: { inputs: { type: data.type } } })
            tryVerify(function() { return Tree.findText(page, data.shown) !== null }, 20000)
            compare(page.actions.length, 0)
            compare(Tree.findShownNamed(page, "removeTracker"), null)
        }

        // The list asks for its first page once when it opens.
        function test_listLoadsPageOneOnce() {
            profileService.clearJournal()
            const page = createTemporaryObject(listPage, root, { route: { inputs: { type: "twitter" } } })
            tryVerify(function() { return Tree.findText(page, "Corner Cafe") !== null && !page.viewModel.loading }, 20000)
            const firstPages = profileService.requests("/tracking").filter(function(r) {
                return r.method === "GET" && r.target.indexOf("page=1&") > 0 })
            compare(firstPages.length, 1, firstPages.map(function(r) { return r.target }).join(", "))
        }

        function test_insights_data() {
            return [{ tag: "panel light", width: 1200, mode: "light" }, { tag: "panel dark", width: 1200, mode: "dark" },
                    { tag: "sheet light", width: 600, mode: "light" }, { tag: "sheet dark", width: 600, mode: "dark" }]
        }
        function test_insights(data) {
            AppTheme.setModeOverride(data.mode)
            insightsHost.windowWidth = data.width
            PostInsightsPresenter.show({ platform: "TWITTER", postId: "p1", postText: "Town hall tonight",
                                         metrics: { retweet_count: 3, reply_count: 0, like_count: 10 },
                                         likeCount: 1500, commentCount: 2300000, shareCount: 0 })
            tryVerify(function() { return Tree.findText(overlay(), "Public Metrics") !== null }, 20000)
            verify(Tree.findText(overlay(), "1.5K") !== null)
            verify(Tree.findText(overlay(), "2.3M") !== null)
            verify(Tree.findText(overlay(), "Shares") === null)
            verify(Tree.findText(overlay(), "Retweets") !== null)
            verify(Tree.findText(overlay(), "Replies") === null)
            // The sheet has its drag handle; the panel has none.
            compare(Tree.findShownNamed(overlay(), "sheetHandle") !== null, data.tag.indexOf("sheet") === 0)
            render("personalize_insights_" + data.tag.replace(" ", "_"))
            mouseClick(reached(() => Tree.findShownNamed(overlay(), "closeInsights")))
            tryVerify(function() { return Tree.findText(overlay(), "Public Metrics") === null })
            // Opened a second time, and left by the keyboard.
            PostInsightsPresenter.show({ platform: "TWITTER", postId: "p1", metrics: { like_count: 10 },
                                         likeCount: 1, commentCount: 0, shareCount: 0 })
            tryVerify(function() { return Tree.findText(overlay(), "Public Metrics") !== null }, 20000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return Tree.findText(overlay(), "Public Metrics") === null })
            insightsHost.windowWidth = 1200
        }

        // From a connected account's post list: no figures given, so the sheet reads the post's
        // insights for the account and shows them under "Performance".
        function test_insights_fetched_data() {
            return [{ tag: "instagram", platform: "instagram", account: "ig-lindqvist", post: { id: "ig-media-3", caption: "Sixty seconds on the new bus timetable.", likeCount: 1234, commentCount: 1 },
                      shown: [["Reach", "5.4K"], ["Plays", "8.1K"], ["Saves", "64"], ["Interactions", "1.4K"]], absent: [] },
                    { tag: "facebook video", platform: "facebook", account: "fb-page-lindqvist", post: { id: "fb-post-2", message: "Highlights from Saturday's surgery.", likeCount: 1234 },
                      shown: [["Avg Watch Time", "13s"], ["Video Views", "2.3M"], ["Reach", "1.5K"]], absent: [] },
                    { tag: "facebook post", platform: "facebook", account: "fb-page-lindqvist", post: { id: "fb-post-1", message: "The allotment waiting list.", likeCount: 12, shareCount: 4 },
                      shown: [["Reactions", "6"], ["Impressions", "1.5K"], ["Engaged Users", "233"]], absent: ["Clicks"] }]
        }
        function test_insights_fetched(data) {
            const posts = createTemporaryObject(postList, root, { platform: data.platform, accountId: data.account })
            posts.setVariantPosts([data.post])
            profileService.clearJournal()
            posts.showInsights(data.post.id)
            tryVerify(function() { return Tree.findText(overlay(), "Performance") !== null }, 20000)
            for (const [label, value] of data.shown) {
                const tile = Tree.findShownNamed(overlay(), "tile_" + label)
                verify(tile !== null, "no " + label)
                compare(Tree.findShownNamed(tile, "value").text, value, label)
            }
            for (const label of data.absent)
                verify(Tree.findShownNamed(overlay(), "tile_" + label) === null, label + " shown")
            compare(Tree.findText(overlay(), "Shares") !== null, (data.post.shareCount || 0) > 0)
            if (data.tag === "facebook video") render("personalize_insights_fetched")
            mouseClick(reached(() => Tree.findShownNamed(overlay(), "closeInsights")))
            tryVerify(function() { return Tree.findText(overlay(), "Performance") === null })
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Activity

// The post list of the account page against the local service's seed, driven as a user would, in
// both themes: the cards' texts, pictures, counts and hints; a tap expanding a card to its
// comments and a second one collapsing it; replies indented without Reply; Hide and Unhide;
// Delete asked twice (cancelled, then confirmed); a reply typed and sent, and a failed one that
// keeps its text; a tile's stand-in reply without moderation; the image dialog's counter; where a
// video opens; the insights entry; a list without an account. Each state is saved as a render
// under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    // As the app's root has it: confirmations open as dialogs over the page.
    DialogHost { anchors.fill: parent }

    Component {
        id: detailPage
        AccountDetailPage { width: root.width; height: root.height }
    }
    Component {
        id: trackedList
        Item {
            width: 600
            height: 800
            property alias list: postList
            property alias model: vm
            SocialPostListViewModel { id: vm; platform: "instagram" }
            SocialPostList { id: postList; width: parent.width; viewModel: vm }
        }
    }

    function findShown(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findShown(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }
    function findText(item, text) {
        if (!item || !item.visible)
            return null
        if (item.text === text)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }
    function inWindow(name) { return findShown(root.Window.window.contentItem.parent || root.Window.window.contentItem, name) }
    function overlayText(text) { return findText(root.Window.window.contentItem.parent || root.Window.window.contentItem, text) }

    UserTestCase {
        name: "SocialPostList"
        when: windowShown
        // A case that fails half-way leaves no theme (nor a team acted for) behind for the next.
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
            // Reply words kept beyond a page from the case before would open its boxes.
            AppScope.composer.forgetDrafts()
            activityService.reset()
            activityService.clearScripts()
            activityService.clearJournal()
            linkOpener.clear()
        }
        // (linkOpener also records the notices' titles: linkOpener.toasts)
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function openPage(platform, id) {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { platform: platform, platformUserId: id } } })
            tryVerify(() => Tree.findAnyNamed(page, "postsList") && Tree.findAnyNamed(page, "postsList").shown === "posts", 20000)
            return page
        }
        function list(page) { return Tree.findAnyNamed(page, "postsList") }
        function card(page, i) { return Tree.findAnyNamed(page, "postCard_" + i) }
        // Scrolls the page so that `item` is on screen.
        function scrollTo(page, item) {
            const scroller = Tree.findAnyNamed(page, "accountScroller")
            const y = item.mapToItem(scroller.contentItem, 0, 0).y
            scroller.contentY = Math.max(0, Math.min(y - 40, scroller.contentHeight - scroller.height))
        }
        function reveal(page, item) {
            scrollTo(page, item)
            waitForRendering(page)
        }
        function tile(page, i) { return Tree.findAnyNamed(page, "commentTile_" + i) }
        function click(page, item) {
            // The page may still grow above the item as its pictures load: scroll again until the
            // item stays in view.
            tryVerify(function() { scrollTo(page, item); return userInput.reachable(item) }, 20000,
                      "in view: " + userInput.lastReason())
            mouseClick(reached(item))
        }
        // A tap on the card's text (its middle may be a picture, which opens the image dialog).
        function tapCard(page, i) { click(page, Tree.findAnyNamed(card(page, i), "postCaption")) }
        function expand(page, i) {
            tapCard(page, i)
            tryVerify(() => list(page).viewModel.expandedId !== "" && !list(page).viewModel.loading, 20000)
            tryVerify(() => Tree.findAnyNamed(card(page, i), "commentsSection") !== null)
        }

        function test_cards_data() { return themes() }
        function test_cards(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage("instagram", "ig-lindqvist")
            verify(findText(page, "Recent Posts") !== null)
            const first = card(page, 0)
            compare(Tree.findAnyNamed(first, "postCaption").text, "Walking the Mill Lane underpass with residents this morning.")
            compare(Tree.findAnyNamed(first, "postImages").height, 200)
            compare(Tree.findAnyNamed(first, "postLikes").text, "214")
            verify(findShown(first, "postHint") !== null, "three comments: the hint shows")
            verify(findShown(first, "postShares") === null, "no shares: no share count")
            verify(findShown(first, "postInsights") !== null)
            // A video with a still; a reel of 1,234 likes; one with no text.
            verify(findShown(card(page, 1), "postVideo") !== null)
            verify(findShown(card(page, 1), "postHint") === null, "no comments: no hint")
            compare(Tree.findAnyNamed(card(page, 2), "postLikes").text, "1.2K")
            compare(Tree.findAnyNamed(card(page, 3), "postCaption").text, "(no text)")
            verify(Tree.findAnyNamed(card(page, 3), "postCaption").italic)
            compare(Tree.findAnyNamed(card(page, 4), "postTime").text, "9/20/2026")
            render("SocialPostList-instagram-" + data.mode)
        }

        function test_expandCollapseAndReplies_data() { return themes() }
        function test_expandCollapseAndReplies(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage("facebook", "fb-page-lindqvist")
            expand(page, 0)
            verify(findShown(card(page, 0), "postHint") === null, "an expanded card has no hint")
            // fb-c-1 with two direct replies (a reply of a reply is not shown), then a hidden comment.
            tryVerify(() => tile(page, 3) !== null)
            verify(tile(page, 4) === null)
            compare(tile(page, 0).x, 0)
            compare(tile(page, 1).x, 32)
            compare(tile(page, 2).x, 32)
            verify(findShown(tile(page, 0), "commentReply") !== null)
            verify(findShown(tile(page, 1), "commentReply") === null, "replies cannot be answered")
            verify(findShown(tile(page, 1), "commentHide") !== null)
            const hidden = Tree.findAnyNamed(tile(page, 3), "commentText")
            verify(hidden.italic)
            compare(hidden.color, AppTheme.txtTertiary)
            compare(Tree.findAnyNamed(tile(page, 3), "commentHide").text, "Unhide")
            render("SocialPostList-expanded-" + data.mode)

            tapCard(page, 0)
            tryVerify(() => list(page).viewModel.expandedId === "")
            verify(Tree.findAnyNamed(card(page, 0), "commentsSection") === null)
            verify(findShown(card(page, 0), "postHint") !== null)
        }

        // A member acting for the owner who may view its social media but not manage it reads the
        // comments without Reply, Hide or Delete (the service refuses them); one who may manage it
        // has them.
        function test_moderationNeedsTheRight_data() {
            const viewer = ["social_media_view"]
            return [
                { tag: "viewer, facebook", granted: viewer, platform: "facebook", id: "fb-page-lindqvist", offered: false },
                { tag: "viewer, instagram", granted: viewer, platform: "instagram", id: "ig-lindqvist", offered: false },
                { tag: "manager, facebook", granted: viewer.concat(["social_media_management"]), platform: "facebook",
                  id: "fb-page-lindqvist", offered: true }
            ]
        }
        function test_moderationNeedsTheRight(data) {
            verify(activityService.actAsMemberWith(data.granted), "the member acts for the owner")
            const page = openPage(data.platform, data.id)
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null, 20000)
            for (const name of ["commentReply", "commentHide", "commentDelete"])
                compare(findShown(tile(page, 0), name) !== null, data.offered, name)
        }

        function test_sevenPicturesAndTheDialog() {
            const page = openPage("facebook", "fb-page-lindqvist")
            const grid = card(page, 2)
            compare(Tree.findAnyNamed(grid, "postImages").height, 220)
            const fourth = Tree.findAnyNamed(grid, "postImage_3")
            verify(fourth !== null)
            compare(Tree.findAnyNamed(fourth, "postImageMore").visible, true)
            verify(findText(fourth, "+3") !== null)
            verify(Tree.findAnyNamed(grid, "postImage_4") === null, "four tiles at most")
            compare(Tree.findAnyNamed(grid, "postShares").text, "5")
            for (let round = 0; round < 2; ++round) {
                click(page, fourth)
                tryVerify(() => overlayText("4 / 7") !== null, 20000)
                render("SocialPostList-imageDialog")
                keyClick(Qt.Key_Right)
                tryVerify(() => overlayText("5 / 7") !== null, 20000)
                mouseClick(reached(() => inWindow("imageDialogClose")))
                tryVerify(() => inWindow("imageDialogClose") === null, 20000)
            }
        }

        function test_hideAndUnhide() {
            const page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 1) !== null)
            compare(Tree.findAnyNamed(tile(page, 1), "commentText").text, "When will it be fixed?")
            click(page, Tree.findAnyNamed(tile(page, 1), "commentHide"))
            tryVerify(() => linkOpener.toasts.indexOf("Comment hidden") >= 0, 20000)
            tryVerify(() => tile(page, 1) && Tree.findAnyNamed(tile(page, 1), "commentHide").text === "Unhide", 20000)
            verify(Tree.findAnyNamed(tile(page, 1), "commentText").italic)
            compare(activityService.requestCount("POST", "/instagram/hide-comment"), 1)
            click(page, Tree.findAnyNamed(tile(page, 1), "commentHide"))
            tryVerify(() => linkOpener.toasts.indexOf("Comment visible") >= 0, 20000)
            tryVerify(() => tile(page, 1) && Tree.findAnyNamed(tile(page, 1), "commentHide").text === "Hide", 20000)
        }

        // A comment's "Delete" in its red on the light theme, at 4.5:1 on the dark card.
        function test_deleteReadable() {
            const page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null)
            const label = Tree.findAnyNamed(Tree.findAnyNamed(tile(page, 0), "commentDelete"), "buttonLabel")
            compare(label.text, "Delete")
            for (const mode of ["light", "dark"]) {
                AppTheme.setModeOverride(mode)
                if (mode === "light") {
                    verify(Qt.colorEqual(label.color, "#E53935"), "Delete: " + label.color)
                } else {
                    const ratio = contrastRatio(label.color, AppTheme.bgCard)
                    verify(ratio >= 4.5, "Delete: " + ratio.toFixed(2) + ":1 (" + label.color + " on " + AppTheme.bgCard + ")")
                }
            }
            AppTheme.setModeOverride("")
        }

        function test_deleteAskedTwice() {
            const page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 2) !== null)
            click(page, Tree.findAnyNamed(tile(page, 0), "commentDelete"))
            tryVerify(() => inWindow("cancelButton") !== null, 20000)
            verify(overlayText("Delete comment?") !== null)
            verify(overlayText("This cannot be undone.") !== null)
            render("SocialPostList-deleteQuestion")
            mouseClick(reached(() => inWindow("cancelButton")))
            tryVerify(() => inWindow("cancelButton") === null, 20000)
            compare(activityService.requestCount("POST", "/instagram/delete-comment"), 0)
            compare(list(page).viewModel.comments.count, 3)

            click(page, Tree.findAnyNamed(tile(page, 0), "commentDelete"))
            tryVerify(() => inWindow("confirmButton") !== null, 20000)
            mouseClick(reached(() => inWindow("confirmButton")))
            tryVerify(() => linkOpener.toasts.indexOf("Comment deleted") >= 0, 20000)
            tryCompare(list(page).viewModel.comments, "count", 2)
            compare(Tree.findAnyNamed(tile(page, 0), "commentText").text, "When will it be fixed?")
            compare(activityService.requestCount("POST", "/instagram/delete-comment"), 1)
        }

        function test_reply_data() { return themes() }
        function test_reply(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null)
            const first = tile(page, 0)
            click(page, Tree.findAnyNamed(first, "commentReply"))
            compare(Tree.findAnyNamed(first, "commentReply").text, "Cancel")
            const field = Tree.findAnyNamed(first, "commentReplyField")
            tryVerify(() => field.activeFocus)
            // Blanks send nothing.
            keyClick(" ")
            mouseClick(reached(() => Tree.findAnyNamed(first, "commentSend")))
            compare(activityService.requestCount("POST", "/instagram/reply-to-comment"), 0)
            mouseClick(reached(field))
            keyClick(Qt.Key_Backspace)
            compare(field.text, "")

            activityService.answerNextOn("sm", "POST", "/instagram/reply-to-comment", 400, { message: "Too long" })
            for (const c of "Thanks")
                keyClick(c)
            compare(field.text, "Thanks")
            mouseClick(reached(() => Tree.findAnyNamed(first, "commentSend")))
            tryVerify(() => linkOpener.toasts.indexOf("Failed to send reply") >= 0, 20000)
            tryVerify(() => field.enabled)
            compare(field.text, "Thanks", "a failed reply keeps its text")
            verify(findShown(first, "commentReplyBox") !== null)
            render("SocialPostList-replyFailed-" + data.mode)

            // Cancel keeps the text for the next Reply.
            mouseClick(reached(() => Tree.findAnyNamed(first, "commentReply")))
            verify(findShown(first, "commentReplyBox") === null)
            mouseClick(reached(() => Tree.findAnyNamed(first, "commentReply")))
            const reopened = Tree.findAnyNamed(first, "commentReplyField")
            tryVerify(() => reopened.activeFocus)
            compare(reopened.text, "Thanks")
            mouseClick(reached(() => Tree.findAnyNamed(first, "commentSend")))
            tryVerify(() => linkOpener.toasts.indexOf("Reply sent") >= 0, 20000)
            tryCompare(list(page).viewModel.comments, "count", 4)
            const local = tile(page, 3)
            compare(Tree.findAnyNamed(local, "commentAuthor").text, "You")
            compare(Tree.findAnyNamed(local, "commentTime").text, "Just now")
            verify(findShown(local, "commentHide") === null, "the stand-in has no platform id to hide")
            verify(findShown(local, "commentDelete") === null)
            verify(findShown(local, "commentReply") === null)
            verify(findShown(tile(page, 0), "commentReplyBox") === null)
            compare(Tree.findAnyNamed(card(page, 0), "postComments").text, "3", "the post's count stays as loaded")
            render("SocialPostList-replied-" + data.mode)
        }

        // Comments that could not be read, on expanding or read again after a hide, say so with
        // Try again, never "No comments"; Try again answered shows them.
        function test_unreadCommentsAreTold_data() {
            return [{ tag: "on expanding", afterHide: false }, { tag: "after a hide", afterHide: true }]
        }
        function test_unreadCommentsAreTold(data) {
            const page = openPage("instagram", "ig-lindqvist")
            if (data.afterHide) {
                expand(page, 0)
                tryVerify(() => tile(page, 1) !== null)
                activityService.answerNextOn("sm", "POST", "/instagram/get-comments", 500, { message: "down" })
                click(page, Tree.findAnyNamed(tile(page, 1), "commentHide"))
                tryVerify(() => linkOpener.toasts.indexOf("Comment hidden") >= 0, 20000)
            } else {
                activityService.answerNextOn("sm", "POST", "/instagram/get-comments", 500, { message: "down" })
                expand(page, 0)
            }
            tryVerify(() => findShown(card(page, 0), "commentsFailed") !== null, 20000)
            verify(findShown(card(page, 0), "commentsEmpty") === null, "a failed read is no empty one")
            click(page, Tree.findAnyNamed(findShown(card(page, 0), "commentsFailed"), "errorAction"))
            tryVerify(() => tile(page, 2) !== null, 20000)
            verify(findShown(card(page, 0), "commentsFailed") === null)
            compare(list(page).viewModel.comments.count, 3)
        }

        // A hidden comment reads the comments again: a reply typed under another comment, or one
        // sent meanwhile and then refused, is still in its open box with its text.
        function test_replyOutlivesTheCommentsReadAgain_data() {
            return [{ tag: "typed", send: false }, { tag: "sent, then refused", send: true }]
        }
        function test_replyOutlivesTheCommentsReadAgain(data) {
            const page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 1) !== null)
            click(page, Tree.findAnyNamed(tile(page, 0), "commentReply"))
            tryVerify(() => Tree.findAnyNamed(tile(page, 0), "commentReplyField").activeFocus)
            for (const c of "Thanks")
                keyClick(c)
            if (data.send) {
                activityService.holdAnswerOn("sm", "POST", "/instagram/reply-to-comment", 400, { message: "Too long" })
                mouseClick(reached(() => Tree.findAnyNamed(tile(page, 0), "commentSend")))
                tryVerify(() => activityService.heldAnswers() === 1, 20000)
            }
            click(page, Tree.findAnyNamed(tile(page, 1), "commentHide"))
            tryVerify(() => linkOpener.toasts.indexOf("Comment hidden") >= 0, 20000)
            tryVerify(() => tile(page, 1) && Tree.findAnyNamed(tile(page, 1), "commentHide").text === "Unhide", 20000)
            if (data.send) {
                activityService.releaseAnswers()
                tryVerify(() => linkOpener.toasts.indexOf("Failed to send reply") >= 0, 20000)
            }
            const box = findShown(tile(page, 0), "commentReplyBox")
            verify(box !== null, "the reply box is still open")
            const field = Tree.findAnyNamed(tile(page, 0), "commentReplyField")
            tryVerify(() => field.enabled)
            compare(field.text, "Thanks")
            compare(Tree.findAnyNamed(tile(page, 0), "commentReply").text, "Cancel")
        }

        // A reply typed under a comment waits when its page is left for another account's: the
        // page opened again shows it there, its box open, and the other account's comments none.
        function test_replyOutlivesThePage() {
            let page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null)
            click(page, Tree.findAnyNamed(tile(page, 0), "commentReply"))
            tryVerify(() => Tree.findAnyNamed(tile(page, 0), "commentReplyField").activeFocus)
            for (const c of "Thanks")
                keyClick(c)
            page.destroy()
            tryVerify(() => !Tree.findAnyNamed(root, "accountDetailPage"))

            page = openPage("facebook", "fb-page-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null)
            compare(findShown(tile(page, 0), "commentReplyBox"), null, "another account's comment opens a reply box")
            page.destroy()
            tryVerify(() => !Tree.findAnyNamed(root, "accountDetailPage"))

            page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null)
            tryVerify(() => findShown(tile(page, 0), "commentReplyBox") !== null, 20000, "the reply's box is closed")
            compare(Tree.findAnyNamed(tile(page, 0), "commentReplyField").text, "Thanks")
            compare(Tree.findAnyNamed(tile(page, 0), "commentReply").text, "Cancel")
        }

        // Return in the reply field sends the reply and does nothing else: the card stays open on
        // its comments, where the stand-in reply shows.
        function test_returnInTheReplyFieldOnlySends() {
            const page = openPage("instagram", "ig-lindqvist")
            expand(page, 0)
            tryVerify(() => tile(page, 0) !== null)
            const expandedId = list(page).viewModel.expandedId
            click(page, Tree.findAnyNamed(tile(page, 0), "commentReply"))
            const field = Tree.findAnyNamed(tile(page, 0), "commentReplyField")
            tryVerify(() => field.activeFocus)
            for (const c of "On it")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => linkOpener.toasts.indexOf("Reply sent") >= 0, 20000)
            compare(activityService.requestCount("POST", "/instagram/reply-to-comment"), 1)
            compare(list(page).viewModel.expandedId, expandedId, "Return also folded the card")
            tryCompare(list(page).viewModel.comments, "count", 4)
            const local = tile(page, 3)
            verify(local && local.visible, "the reply's row is not shown")
            compare(Tree.findAnyNamed(local, "commentAuthor").text, "You")
            compare(Tree.findAnyNamed(local, "commentTime").text, "Just now")
        }

        function test_videoOpens_data() {
            return [{ tag: "expanded", width: 1100, panel: true }, { tag: "narrow", width: 700, panel: false }]
        }
        function test_videoOpens(data) {
            const page = openPage("facebook", "fb-page-lindqvist")
            const postList = list(page)
            postList.makePlayer = false
            postList.windowWidth = data.width
            AppScope.artifactPanel.close()
            click(page, Tree.findAnyNamed(card(page, 1), "postVideo"))
            if (data.panel) {
                tryVerify(() => AppScope.artifactPanel.isVisible, 20000)
                compare(AppScope.artifactPanel.title, "clip.mp4")
                verify(inWindow("videoDialogClose") === null)
                AppScope.artifactPanel.close()
            } else {
                tryVerify(() => inWindow("videoDialogClose") !== null, 20000)
                verify(AppScope.artifactPanel.title !== "clip.mp4", "nothing opened in the side panel")
                mouseClick(reached(() => inWindow("videoDialogClose")))
                tryVerify(() => inWindow("videoDialogClose") === null, 20000)
            }
            compare(linkOpener.links, [])
        }

        // A post's video or pictures opened from the keys (Return on the post's video or picture)
        // show the keys on the dialog's close button with the ring, so the user sees what Return
        // or Space will press; opened by a click, the ring waits for Tab.
        function test_mediaDialogOpensWithItsKeysShown_data() {
            const video = { card: 1, opener: "postVideo", close: "videoDialogClose" }
            const pictures = { card: 2, opener: "postImage_0", close: "imageDialogClose" }
            return [{ tag: "video, by the keys", media: video, byKeys: true },
                    { tag: "video, by a click", media: video, byKeys: false },
                    { tag: "pictures, by the keys", media: pictures, byKeys: true },
                    { tag: "pictures, by a click", media: pictures, byKeys: false }]
        }
        function test_mediaDialogOpensWithItsKeysShown(data) {
            const page = openPage("facebook", "fb-page-lindqvist")
            const postList = list(page)
            postList.makePlayer = false
            // Narrow: the video opens in its dialog, not in the side panel.
            postList.windowWidth = 700
            const opener = Tree.findAnyNamed(card(page, data.media.card), data.media.opener)
            if (data.byKeys) {
                tryVerify(function() { scrollTo(page, opener); return userInput.reachable(opener) }, 20000,
                          "in view: " + userInput.lastReason())
                opener.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                click(page, opener)
            }
            tryVerify(() => inWindow(data.media.close) !== null && inWindow(data.media.close).activeFocus, 20000,
                      "the dialog's close button has the keys")
            compare(inWindow(data.media.close).visualFocus, data.byKeys)
            keyClick(Qt.Key_Escape)
            tryVerify(() => inWindow(data.media.close) === null, 20000)
        }

        function test_insights() {
            const page = openPage("facebook", "fb-page-lindqvist")
            click(page, Tree.findAnyNamed(card(page, 1), "postInsights"))
            tryVerify(() => insightsOpened.insights.length === 1)
            compare(insightsOpened.insights[0].postId, "fb-post-2")
            compare(insightsOpened.insights[0].accountId, "fb-page-lindqvist")
            verify(list(page).viewModel.expandedId === "", "the glyph does not expand the card")
        }

        // A watched page's posts: no account, so no expansion, and insights only with metrics.
        function test_withoutAccount() {
            const holder = createTemporaryObject(trackedList, root)
            holder.model.setVariantPosts([{ id: "a", caption: "Public", statistics: { views: 3 } }, { caption: "No id" }, 5])
            const l = holder.list
            tryCompare(l, "shown", "posts")
            const first = Tree.findAnyNamed(l, "postCard_0")
            verify(findShown(first, "postInsights") !== null)
            verify(findShown(Tree.findAnyNamed(l, "postCard_1"), "postInsights") === null)
            compare(Tree.findAnyNamed(Tree.findAnyNamed(l, "postCard_2"), "postCaption").text, "(no text)")
            mouseClick(reached(() => Tree.findAnyNamed(first, "postCaption")))
            compare(holder.model.expandedId, "")
            verify(findShown(first, "postHint") === null)
            compare(activityService.requestCount("POST", "/instagram/get-comments"), 0)
        }

        function test_states_data() { return themes() }
        function test_states(data) {
            AppTheme.setModeOverride(data.mode)
            const holder = createTemporaryObject(trackedList, root)
            const l = holder.list
            l.isLoading = true
            l.error = "Could not load posts"
            compare(l.shown, "loading", "loading wins over the error")
            render("SocialPostList-loading-" + data.mode)
            l.isLoading = false
            holder.model.setVariantPosts([{ id: "a" }])
            compare(l.shown, "error", "the error wins over the posts")
            verify(findText(l, "Could not load posts") !== null)
            let retried = 0
            l.retry.connect(() => ++retried)
            mouseClick(reached(() => Tree.findAnyNamed(l, "postsRetry")))
            compare(retried, 1)
            render("SocialPostList-error-" + data.mode)
            l.error = ""
            holder.model.setVariantPosts([])
            compare(l.shown, "empty")
            verify(findText(l, "No posts yet") !== null)
            render("SocialPostList-empty-" + data.mode)
        }
    }
}

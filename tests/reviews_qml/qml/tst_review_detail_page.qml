import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reviews

// The review detail page against the local service's seed, driven as a user: the draft edited
// by clicking into the field and typing, then approved (the text sent as typed), drafted again
// (the field takes the new draft), skipped after a failed skip; a review the service does not
// have; an edited reply left by the rail asks first. Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    // What a case copies for a paste into a field.
    TextInput { id: clipboardSource; visible: false }

    Component { id: detailPage; ReviewDetailPage { height: root.height } }
    // The page beside the shell's rail, as the app shows it.
    Component {
        id: besideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            property var route: ({})
            LeftRail { height: parent.height }
            ReviewDetailPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height; route: parent.route }
        }
    }

    UserTestCase {
        name: "ReviewDetailPage"
        when: windowShown
        // A case that fails half-way leaves no theme, question or router behind for the next.
        function cleanup() {
            while (reviewsService.dialogs().length > 0)
                reviewsService.answerDialog(false)
            testRouter.stop()
            AppTheme.setModeOverride("")
        }
        function overlay() {
            const kids = root.Window.window.contentItem.children
            for (let i = kids.length - 1; i >= 0; --i)
                if (kids[i].toString().indexOf("Overlay") >= 0)
                    return kids[i]
            return null
        }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { reviewsService.reset() }
        function open(provider, reviewId) {
            const page = createTemporaryObject(detailPage, root,
                                               { width: root.width, route: { inputs: { provider: provider, reviewId: reviewId } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }
        // Click into the field, select what it holds and type over it.
        function typeDraft(page, text) {
            const field = Tree.findNamed(page, "draftField")
            verify(field, "draft field")
            mouseClick(reached(field))
            tryVerify(function() { return field.activeFocus })
            keySequence(StandardKey.SelectAll)
            for (const ch of text)
                keyClick(ch === " " ? Qt.Key_Space : ch)
            return field
        }
        function decisions() { return reviewsService.requests("/pending-actions") }

        function test_approveAsTyped_data() { return looks() }
        function test_approveAsTyped(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open("app_store_connect", "rev-1")
            compare(page.title, "Lindqvist for Council")
            verify(Tree.findText(page, "What I would do next"))
            render("review-detail-draft-" + data.tag)
            // The buttons stand apart from the reply: the focus ring drawn 4 px around one stays
            // off the box.
            const box = Tree.findNamed(page, "draftField")
            const approveTop = Tree.findNamed(page, "approveButton").mapToItem(box, 0, 0).y
            verify(approveTop - box.height > 4, "the buttons " + (approveTop - box.height) + " px under the reply")
            const field = typeDraft(page, "Thanks Tomas ")
            compare(field.text, "Thanks Tomas ")
            reviewsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "approveButton")))
            tryVerify(function() { return decisions().length === 1 }, 20000)
            compare(decisions()[0].target, "/pending-actions/pa-review-1/approve")
            compare(decisions()[0].body.draftText, "Thanks Tomas ")
        }

        // By the keys alone: Tab leaves the reply for "Approve & post" (no tab character typed into
        // the reply), Shift+Tab comes back, and Space on the button approves what was typed.
        function test_approveByKeyboard() {
            const page = open("app_store_connect", "rev-1")
            const field = typeDraft(page, "Thanks Tomas")
            const approve = Tree.findNamed(page, "approveButton")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return approve.activeFocus }, 5000, "Tab did not leave the reply")
            compare(field.text, "Thanks Tomas")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            tryVerify(function() { return field.activeFocus }, 5000, "Shift+Tab did not come back to the reply")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return approve.activeFocus })
            reviewsService.clearJournal()
            keyClick(Qt.Key_Space)
            tryVerify(function() { return decisions().length === 1 }, 20000)
            compare(decisions()[0].body.draftText, "Thanks Tomas")
        }

        // The reply emptied: "Approve & post" is off (the service posts no empty reply). A reply
        // the service refuses as it stands: the failure says the service's reason instead of
        // "Please try again.", and the reply stays in the field.
        function test_refusedReply() {
            const page = open("app_store_connect", "rev-1")
            const approve = Tree.findNamed(page, "approveButton")
            const field = typeDraft(page, "   ")
            verify(!approve.enabled, "Approve on for a blank reply")
            typeDraft(page, "Thanks Tomas")
            verify(approve.enabled, "Approve off for a reply typed")
            reviewsService.answerJson("POST", "/pending-actions/pa-review-1/approve", 400,
                                      JSON.stringify({ status: "error", error: "validation_error",
                                                       message: "\"draftText\" must not name another customer" }))
            reviewsService.clearJournal()
            mouseClick(reached(approve))
            tryVerify(function() { return decisions().length === 1 && !page.viewModel.busy }, 20000)
            // The toast is out before the action ends.
            compare(reviewsService.toasts(), ["Could not post the reply / \"draftText\" must not name another customer"])
            compare(field.text, "Thanks Tomas")
        }

        // The reply stops at the 20,000 characters the service posts (Cyrillic letters of two
        // bytes each): keys typed at the limit add nothing, the count under the reply says so,
        // and the reply goes out whole. A paste at the limit adds nothing either. The long reply
        // pushes the button below the window: the keys reach it.
        function test_replyStopsAtItsLimit() {
            const page = open("app_store_connect", "rev-1")
            const approve = Tree.findNamed(page, "approveButton")
            const field = Tree.findNamed(page, "draftField")
            mouseClick(reached(field))
            tryVerify(function() { return field.activeFocus })
            const near = "Спасибо за отзыв, Томас! ".repeat(800).substring(0, 19997) + "я"
            field.text = near
            keySequence(StandardKey.MoveToEndOfDocument)
            for (const ch of "abcd")
                keyClick(ch)
            compare(field.text.length, 20000, "typed past the limit")
            compare(field.text, near + "ab")
            clipboardSource.text = "more"
            clipboardSource.selectAll()
            clipboardSource.copy()
            keySequence(StandardKey.Paste)
            compare(field.text, near + "ab")
            compare(Tree.findNamed(page, "draftCount").text, "20000/20000")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return approve.activeFocus }, 5000, "Tab did not leave the reply")
            reviewsService.clearJournal()
            keyClick(Qt.Key_Space)
            tryVerify(function() { return decisions().length === 1 && !page.viewModel.busy }, 20000)
            compare(decisions()[0].body.draftText, near + "ab")
            compare(reviewsService.toasts(), ["Reply posted"])
        }

        function test_regenerateReplacesTheEdit() {
            const page = open("app_store_connect", "rev-1")
            const field = typeDraft(page, "mine")
            reviewsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "regenerateButton")))
            tryVerify(function() { return !page.viewModel.busy && decisions().length === 1 }, 20000)
            compare(decisions()[0].target, "/pending-actions/pa-review-1/regenerate-draft")
            tryVerify(function() { return field.text !== "mine" && field.text.length > 0 })
            verify(field.enabled)
        }

        function test_failedSkipThenSkip() {
            const page = open("app_store_connect", "rev-1")
            reviewsService.answerNext("POST", "/pending-actions/pa-review-1/reject", 500)
            reviewsService.clearJournal()
            const skip = Tree.findNamed(page, "skipButton")
            mouseClick(reached(skip))
            tryVerify(function() { return decisions().length === 1 && !page.viewModel.busy }, 20000)
            verify(Tree.findNamed(page, "draftField").enabled)
            mouseClick(reached(skip))
            tryVerify(function() { return decisions().length === 2 }, 20000)
            compare(decisions()[1].body.rejectionReason, "operator_skip")
        }

        // An edited reply, then the page left by the rail: a reply that differs from the draft the
        // service holds asks, Cancel stays with the typed reply in the field, and both Discard and
        // Save go where the rail points without posting anything. Opened again, the review holds
        // the reply Save kept (and leaving it unchanged asks nothing), or the service's draft after
        // Discard. The draft itself with blanks around it is no edit: no question.
        function test_editedReplyLeftByTheRail_data() {
            return [
                { tag: "an edited reply, discarded", typed: "Thanks Tomas", asks: true, leaveWith: "discardButton" },
                { tag: "an edited reply, saved", typed: "Thanks Tomas", asks: true, leaveWith: "saveButton" },
                { tag: "the draft with blanks", typed: "  %DRAFT% ", asks: false },
            ]
        }
        function test_editedReplyLeftByTheRail(data) {
            testRouter.start("/reviews")
            AppScope.router.push("/reviews/app_store_connect/rev-1")
            const frame = createTemporaryObject(besideRail, root,
                                                { route: { inputs: { provider: "app_store_connect", reviewId: "rev-1" } } })
            tryVerify(function() { return !frame.page.viewModel.loading && Tree.findNamed(frame.page, "draftField") !== null }, 20000)
            const drafted = Tree.findNamed(frame.page, "draftField").text
            verify(drafted.length > 0, "the seed drafts a reply")
            const typed = data.typed.replace("%DRAFT%", drafted)
            const field = typeDraft(frame.page, typed)
            compare(field.text, typed)
            reviewsService.clearJournal()
            if (!data.asks) {
                mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
                verify(Tree.findText(overlay(), "Unsaved Changes") === null, "asked about no change")
                compare(decisions().length, 0)
                return
            }
            for (const answer of ["cancelButton", data.leaveWith]) {
                mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
                let button = null
                tryVerify(function() { button = Tree.findNamed(overlay(), answer); return button !== null }, 20000, "no question")
                verify(Tree.findText(overlay(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(function() { return Tree.findNamed(overlay(), answer) === null })
                    compare(AppScope.router.path, "/reviews/app_store_connect/rev-1", "Cancel left the page")
                    compare(Tree.findNamed(frame.page, "draftField").text, typed, "Cancel dropped the typed reply")
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(decisions().length, 0, "leaving posted the reply")
            frame.destroy()
            // The review opened again.
            AppScope.router.push("/reviews/app_store_connect/rev-1")
            const again = createTemporaryObject(besideRail, root,
                                                { route: { inputs: { provider: "app_store_connect", reviewId: "rev-1" } } })
            tryVerify(function() { return !again.page.viewModel.loading && Tree.findNamed(again.page, "draftField") !== null }, 20000)
            compare(Tree.findNamed(again.page, "draftField").text, data.leaveWith === "saveButton" ? typed : drafted)
            mouseClick(reached(() => Tree.findNamed(again, "rail_dashboard")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            verify(Tree.findText(overlay(), "Unsaved Changes") === null, "asked about the reply kept")
            compare(decisions().length, 0, "reading the kept reply posted it")
        }

        function test_states_data() { return looks() }
        function test_states(data) {
            AppTheme.setModeOverride(data.mode)
            const missing = open("app_store_connect", "no-such-review")
            compare(missing.title, "Review unavailable")
            verify(Tree.findText(missing, "Review not found."))
            render("review-detail-missing-" + data.tag)
            missing.destroy()
            reviewsService.answerNext("GET", "/reviews/app_store_connect/rev-1", 500)
            const failed = open("app_store_connect", "rev-1")
            verify(Tree.findText(failed, "Couldn't load this review."))
            failed.destroy()
            // A star-only review with a published reply: no draft card.
            const replied = open("google_business_profile", "rev-0")
            verify(Tree.findText(replied, "Replied"))
            verify(!Tree.findNamed(replied, "draftCard"))
            render("review-detail-replied-" + data.tag)
        }
    }
}

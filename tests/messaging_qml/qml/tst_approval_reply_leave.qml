import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// An approval's e-mail reply edited and then left by the back control: the page asks first, and
// "Keep editing" keeps the page with the words typed; "Discard" leaves with nothing sent. The
// question offers no "Save": nothing would keep the draft, and a save must never send the mail.
// The reply as drafted leaves with no question, and so does one already sent.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: detailPage; PendingActionDetailPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "ApprovalReplyLeave"
        when: windowShown

        function cleanup() {
            while (messagingService.dialogs().length > 0)
                messagingService.answerDialog(false)
            messagingService.clearScripts()
            messagingService.releaseAnswers()
            testRouter.stop()
        }
        function overlay() {
            const kids = root.Window.window.contentItem.children
            for (let i = kids.length - 1; i >= 0; --i)
                if (kids[i].toString().indexOf("Overlay") >= 0)
                    return kids[i]
            return null
        }
        function find(item, objectName) {
            if (!item || item.visible === false)
                return null
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], objectName)
                if (hit)
                    return hit
            }
            return item.contentItem ? find(item.contentItem, objectName) : null
        }
        function shownText(item, text) {
            if (!item || item.visible === false)
                return null
            if (item.text === text)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = shownText(kids[i], text)
                if (hit)
                    return hit
            }
            return null
        }
        function approvals() { return messagingService.requests("/pending-actions/pa-mendara-email-1", "POST") }

        function test_editedReplyAsksBeforeLeaving_data() {
            return [
                { tag: "edited, Cancel then Discard", typed: " KEEPME", asks: true },
                { tag: "as drafted", typed: "", asks: false },
            ]
        }
        function test_editedReplyAsksBeforeLeaving(data) {
            const location = "/pending-action/pa-mendara-email-1"
            testRouter.start("/dashboard")
            AppScope.router.push(location)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-email-1" } } })
            tryVerify(() => !page.viewModel.loading && find(page, "emailEditor") !== null, 20000)
            const editor = find(page, "emailEditor")
            const drafted = editor.text
            verify(drafted.length > 0, "the seed drafts a reply")
            mouseClick(reached(editor))
            tryVerify(() => editor.activeFocus)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            for (const c of data.typed)
                keyClick(c)
            compare(editor.text, drafted + data.typed)
            messagingService.clearJournal()

            AppScope.router.pop()  // the back control
            if (!data.asks) {
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
                verify(shownText(overlay(), "Unsaved Changes") === null, "asked about no change")
                return
            }
            let button = null
            tryVerify(() => { button = find(overlay(), "cancelButton"); return button !== null }, 20000,
                      "the edited reply was left with no question")
            compare(button.text, "Keep editing")
            verify(find(overlay(), "saveButton") === null, "the question offers a Save that sends the reply")
            compare(find(overlay(), "confirmButton").text, "Discard")
            mouseClick(reached(button))
            tryVerify(() => find(overlay(), "cancelButton") === null)
            compare(AppScope.router.path, location, "Cancel left the page")
            compare(find(page, "emailEditor").text, drafted + data.typed, "Cancel dropped the typed reply")

            AppScope.router.pop()
            tryVerify(() => { button = find(overlay(), "confirmButton"); return button !== null }, 20000, "no question the second time")
            mouseClick(reached(button))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(approvals().length, 0, "Discard sent the reply")
        }

        // "Send reply" pressed and the page left before the service answers: the reply is on its
        // way, so no question claims that leaving sends nothing, and a refusal that comes once the
        // page has gone is still told.
        function test_leavingWhileTheReplyIsOnItsWay() {
            const location = "/pending-action/pa-mendara-email-1"
            testRouter.start("/dashboard")
            AppScope.router.push(location)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-email-1" } } })
            tryVerify(() => !page.viewModel.loading && find(page, "emailEditor") !== null, 20000)
            const editor = find(page, "emailEditor")
            mouseClick(reached(editor))
            tryVerify(() => editor.activeFocus)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Friday")
            messagingService.takeToasts()
            messagingService.holdRefusal("POST", "/pending-actions/pa-mendara-email-1/approve", 400, "The reply names no recipient")
            mouseClick(reached(() => find(page, "button_approveEmail")))
            tryVerify(() => messagingService.heldAnswers() === 1, 20000, "the reply did not go out")

            AppScope.router.pop()  // the back control
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(messagingService.dialogs(), [], "a question said nothing is sent while the reply was on its way")
            const gone = watchGone(page.viewModel)
            page.destroy()
            tryVerify(() => gone.object === null, 20000)
            compare(messagingService.releaseAnswers(), 1)
            let toasts = []
            tryVerify(() => { toasts = toasts.concat(messagingService.takeToasts()); return toasts.length > 0 }, 20000,
                      "the refused reply went untold")
            compare(toasts, ["Failed to send / The reply names no recipient"])
        }

        // Emptying the reply and typing again (the send button goes off and on) keeps the same
        // editor with the keys: the page's blocks change in place, never made anew under the user.
        function test_clearingTheReplyKeepsTyping() {
            testRouter.start("/dashboard")
            AppScope.router.push("/pending-action/pa-mendara-email-1")
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-email-1" } } })
            tryVerify(() => !page.viewModel.loading && find(page, "emailEditor") !== null, 20000)
            const editor = find(page, "emailEditor")
            mouseClick(reached(editor))
            tryVerify(() => editor.activeFocus)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            compare(page.viewModel.emailDraft, "")
            const send = shownText(page, "Send reply")
            verify(send && !send.enabled, "a blank reply can be sent")
            for (const c of "Hi Ana")
                keyClick(c)
            compare(find(page, "emailEditor"), editor, "the editor was made anew")
            verify(editor.activeFocus, "the editor lost the keys")
            compare(editor.text, "Hi Ana")
            compare(page.viewModel.emailDraft, "Hi Ana")
            tryVerify(() => shownText(page, "Send reply") && shownText(page, "Send reply").enabled, 5000, "the reply cannot be sent")
        }
    }
}

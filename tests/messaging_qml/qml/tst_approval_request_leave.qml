import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// An approval's "Ask for a better version…" bar with words typed and the page left by the back
// control: the page asks first. "Keep editing" keeps the page with the words in the bar, and asks
// again on the next Back; "Discard" leaves with nothing asked of the assistant. A request that
// failed or brought nothing back keeps its words in the bar and still asks; one answered with a
// new copy keeps them in the bar too, but has been used, so leaving asks nothing until other
// words are typed. An e-mail reply edited as well is named in the same one question.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: detailPage; PendingActionDetailPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "ApprovalRequestLeave"
        when: windowShown

        property string actionId: "pa-mendara-comment-1"
        readonly property string location: "/pending-action/" + actionId

        function init() {
            messagingService.reset()
            messagingService.clearJournal()
            messagingService.takeToasts()
        }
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
        function regenerations() { return messagingService.requests("/dummy/regenerate-pending-action", "POST").length }
        function openPage(id, ready) {
            actionId = id || "pa-mendara-comment-1"
            testRouter.start("/dashboard")
            AppScope.router.push(location)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: actionId } } })
            tryVerify(() => !page.viewModel.loading && find(page, ready || "button_approve") !== null, 20000)
            return page
        }

        function test_typedRequestAsksBeforeLeaving_data() {
            return [
                { tag: "typed", typed: "shorter please", answer: "", asks: true },
                { tag: "blank", typed: "   ", answer: "", asks: false },
                { tag: "request failed", typed: "shorter please", answer: "failed", toast: "AI regen failed", asks: true },
                { tag: "nothing came back", typed: "shorter please", answer: "empty", toast: "No content returned", asks: true },
                { tag: "answered with a copy", typed: "shorter please", answer: "copy", toast: "Updated content", asks: false },
                { tag: "answered, then more typed", typed: "shorter please", answer: "copy", toast: "Updated content",
                  more: " and warmer", asks: true },
                { tag: "e-mail reply edited too", action: "pa-mendara-email-1", ready: "emailEditor", reply: " Friday",
                  typed: "shorter please", answer: "", asks: true, question: "Discard your edits?" },
            ]
        }
        function test_typedRequestAsksBeforeLeaving(data) {
            const page = openPage(data.action, data.ready)
            if (data.reply) {
                const editor = find(page, "emailEditor")
                mouseClick(reached(editor))
                tryVerify(() => editor.activeFocus)
                keyClick(Qt.Key_End, Qt.ControlModifier)
                type(data.reply)
            }
            const prompt = find(page, "promptField")
            mouseClick(reached(prompt))
            tryVerify(() => prompt.activeFocus)
            type(data.typed)
            compare(prompt.text, data.typed)
            if (data.answer !== "") {
                if (data.answer === "failed")
                    messagingService.answerAssistantNext("POST", "/dummy/regenerate-pending-action", 500, { message: "down" })
                else if (data.answer === "empty")
                    messagingService.answerAssistantNext("POST", "/dummy/regenerate-pending-action", 200, { text: "  " })
                messagingService.takeToasts()
                mouseClick(reached(() => find(page, "requestNewCopy")))
                let toasts = []
                tryVerify(() => {
                    toasts = toasts.concat(messagingService.takeToasts())
                    return toasts.some(t => t.startsWith(data.toast))
                }, 20000, "no " + data.toast + " among " + JSON.stringify(toasts))
                tryVerify(() => !page.viewModel.busy, 20000)
                compare(prompt.text, data.typed, "the bar dropped the request's words")
                if (data.more) {
                    mouseClick(reached(prompt))
                    tryVerify(() => prompt.activeFocus)
                    keyClick(Qt.Key_End, Qt.ControlModifier)
                    type(data.more)
                }
            }
            const shown = prompt.text
            messagingService.clearJournal()

            AppScope.router.pop()  // the back control
            if (!data.asks) {
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
                compare(messagingService.dialogs(), [], "asked about words already used or never typed")
                return
            }
            let button = null
            tryVerify(() => { button = find(overlay(), "cancelButton"); return button !== null }, 20000,
                      "the typed request was left with no question")
            compare(messagingService.dialogs(), [data.question || "Discard your request?"])
            compare(button.text, "Keep editing")
            verify(find(overlay(), "saveButton") === null, "the question offers a Save")
            compare(find(overlay(), "confirmButton").text, "Discard")
            mouseClick(reached(button))
            tryVerify(() => find(overlay(), "cancelButton") === null)
            compare(AppScope.router.path, location, "Keep editing left the page")
            compare(find(page, "promptField").text, shown, "Keep editing dropped the typed request")

            AppScope.router.pop()
            tryVerify(() => { button = find(overlay(), "confirmButton"); return button !== null }, 20000, "no question the second time")
            mouseClick(reached(button))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(regenerations(), 0, "Discard asked the assistant for a copy")
        }

        // A request on its way when the page is left went out: no question says nothing is sent.
        function test_leavingWhileTheRequestIsOnItsWay() {
            const page = openPage()
            const prompt = find(page, "promptField")
            mouseClick(reached(prompt))
            tryVerify(() => prompt.activeFocus)
            type("shorter please")
            messagingService.holdAnswer("POST", "/dummy/regenerate-pending-action", "ai")
            mouseClick(reached(() => find(page, "requestNewCopy")))
            tryVerify(() => messagingService.heldAnswers() === 1, 20000, "the request did not go out")

            AppScope.router.pop()  // the back control
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(messagingService.dialogs(), [], "a question said nothing is sent while the request was on its way")
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// An approval's words hold what the service takes: the decline reason and the request for a
// better version stop at 2,000 characters, pasted or typed; a decline the service refuses
// says the service's reason instead of "Please try again."; a kept reason is typed on at its
// end; and "What should I change?" opens empty every time.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    TextEdit { id: clipboardSource; visible: false; textFormat: TextEdit.PlainText }

    Component { id: detailPage; PendingActionDetailPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "ApprovalTextLimits"
        when: windowShown

        function init() {
            messagingService.reset()
            messagingService.clearJournal()
            messagingService.takeToasts()
        }
        function cleanup() {
            while (messagingService.dialogs().length > 0)
                messagingService.answerDialog(false)
            messagingService.clearScripts()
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

        function open() {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-comment-2" } } })
            tryVerify(() => !page.viewModel.loading && find(page, "button_decline") !== null, 20000)
            return page
        }
        // The field of `data.field` with the keys: the decline dialog's reason, or the bar below
        // the page that asks for a better version.
        function focusField(page, field) {
            if (field === "reasonField")
                mouseClick(reached(() => find(page, "button_decline")))
            const item = reached(() => find(field === "reasonField" ? overlay() : page, field))
            mouseClick(item)
            tryVerify(() => item.activeFocus || item.editorFocused === true, 5000, field + " took no keys")
            return item
        }

        // Pasted up to near the limit, then typed past it: the field keeps what fits.
        function test_fieldStopsAtTheLimit_data() {
            return [
                { tag: "decline reason", field: "reasonField" },
                { tag: "better version", field: "promptField" },
            ]
        }
        function test_fieldStopsAtTheLimit(data) {
            const field = focusField(open(), data.field)
            clipboardSource.text = "a".repeat(1998)
            clipboardSource.selectAll()
            clipboardSource.copy()
            keySequence(StandardKey.Paste)
            compare(field.text.length, 1998)
            type("xyz")
            compare(field.text.length, 2000, "typing went past the limit")
            compare(field.text.slice(-3), "axy")
        }

        function test_refusedDeclineSaysWhy() {
            const page = open()
            focusField(page, "reasonField")
            type("Tone")
            messagingService.answerNext("POST", "/pending-actions/pa-mendara-comment-2/reject", 400,
                                        { status: "error", message: "A reason may not name a resident" })
            mouseClick(reached(() => find(overlay(), "confirmButton")))
            tryVerify(() => messagingService.requests("/pending-actions/pa-mendara-comment-2/reject", "POST").length === 1
                            && !page.viewModel.busy, 20000)
            compare(messagingService.takeToasts(), ["Failed to decline / A reason may not name a resident"])
        }
        // A reason typed and cancelled is in the field again at the next Decline, with the keys
        // after it: what is typed then goes on at its end, and Decline sends the whole of it.
        function test_keptReasonIsTypedOnAtItsEnd() {
            const page = open()
            focusField(page, "reasonField")
            type("Tone")
            mouseClick(reached(() => find(overlay(), "cancelButton")))
            tryVerify(() => find(overlay(), "reasonField") === null, 20000, "the dialog closed")

            mouseClick(reached(() => find(page, "button_decline")))
            const field = reached(() => find(overlay(), "reasonField"))
            compare(field.text, "Tone")
            tryVerify(() => field.editorFocused === true, 5000, "the dialog gave the field the keys")
            type(" is off")
            compare(field.text, "Tone is off", "what was typed went in front of the kept reason")
            mouseClick(reached(() => find(overlay(), "confirmButton")))
            const path = "/pending-actions/pa-mendara-comment-2/reject"
            tryVerify(() => messagingService.requests(path, "POST").length === 1 && !page.viewModel.busy, 20000)
            compare(messagingService.requests(path, "POST")[0].body.reason, "Tone is off")
        }
        // "What should I change?" is kept by its page: each opening starts empty, whether the last
        // one was cancelled or sent, and Send asks for what was typed this time, not for that text
        // with the last opening's words left in front of it.
        function test_refineOpensEmptyAgain_data() {
            return [{ tag: "after Cancel", button: "cancelButton" }, { tag: "after Send", button: "confirmButton" }]
        }
        function test_refineOpensEmptyAgain(data) {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-decision-1" } } })
            tryVerify(() => !page.viewModel.loading && find(page, "button_refine") !== null, 20000)
            const path = "/dummy/regenerate-pending-action"
            mouseClick(reached(() => find(page, "button_refine")))
            mouseClick(reached(() => find(overlay(), "refineField")))
            type("shorter")
            mouseClick(reached(() => find(overlay(), data.button)))
            tryVerify(() => find(overlay(), "refineField") === null, 20000, "the dialog closed")
            const sentBefore = data.button === "confirmButton" ? 1 : 0
            tryVerify(() => messagingService.requests(path, "POST").length === sentBefore && !page.viewModel.busy, 20000)

            mouseClick(reached(() => find(page, "button_refine")))
            const field = reached(() => find(overlay(), "refineField"))
            compare(field.text, "", "the last opening's words are back in the field")
            mouseClick(field)
            type("warmer")
            mouseClick(reached(() => find(overlay(), "confirmButton")))
            tryVerify(() => messagingService.requests(path, "POST").length === sentBefore + 1 && !page.viewModel.busy, 20000,
                      "Send asked for nothing")
            compare(messagingService.requests(path, "POST")[sentBefore].body.prompt, "warmer")
        }
    }
}

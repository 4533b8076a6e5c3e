import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.PendingActions
import App.Views.Contacts
import App.Views.Decisions
import App.Views.Chat

// A page with words typed that asks before it is left, left from the keys: Shift+Tab (or Tab,
// through the form's other fields) to the top bar's Back, Space. The user stays by the keys: the
// question's button that keeps the page, reached by Tab or holding the keys as it opens, and
// Return; or Escape, which closes the question as staying. The keys go back into the text the
// user was typing, the caret where it was: what is typed next goes on into it, and its blank does
// not press Back again. So they do when the page is left by a click on a menu row, which takes
// the keys; a click on Back leaves them in the text throughout. Where the floating composer lies
// over the page's foot, the text last typed in is the composer's when the user typed there after
// the page's field, and what it holds is neither lost nor sent.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    // The shell's menu column beside the page and its top bar over it, as the app shows a page at
    // a desktop width.
    Component { id: menuColumn; MenuListColumn { kind: "commandCenter"; height: root.height } }
    Component { id: topBar; DesktopMainPaneTopBar { x: 280; width: root.width - 280 } }
    Component { id: approvalPage; PendingActionDetailPage { x: 280; y: 52; width: root.width - 280; height: root.height - 52 } }
    Component { id: contactPage; NewContactPage { x: 280; y: 52; width: root.width - 280; height: root.height - 52 } }
    Component { id: decisionPage; DecisionEditPage { x: 280; y: 52; width: root.width - 280; height: root.height - 52 } }
    // The shell's floating composer over the foot of the main pane, shown where the path allows it.
    Component { id: composerHost; FloatingComposerHost { x: 280; width: root.width - 280; y: root.height - height } }

    UserTestCase {
        name: "KeepEditingKeys"
        when: windowShown

        function init() {
            messagingService.reset()
            messagingService.takeToasts()
            AppScope.composer.clearDraft()
        }
        function cleanup() {
            while (messagingService.dialogs().length > 0)
                messagingService.answerDialog(false)
            testRouter.stop()
        }
        function held() { return root.Window.window.activeFocusItem }
        function inside(item, outer) {
            for (let p = item; p; p = p.parent)
                if (p === outer)
                    return true
            return false
        }
        function heldName() { const item = held(); return item ? item.objectName || String(item) : "nothing" }

        function test_stayingGivesTheKeysBackToTheText_data() {
            const approval = { page: approvalPage, from: "/dashboard", path: "/pending-action/pa-mendara-comment-1",
                               inputs: { id: "pa-mendara-comment-1" }, ready: "button_approve", field: "promptField",
                               typed: "shorter please", question: "Discard your request?",
                               opensOn: "cancelButton", stayLabel: "Keep editing" }
            const contact = { page: contactPage, from: "/contacts", path: "/contacts/new", inputs: {}, ready: "nameField",
                              field: "nameField", typed: "Ada Byron", question: "Unsaved Changes",
                              opensOn: "saveButton", stayLabel: "Cancel" }
            const decision = { page: decisionPage, from: "/decisions", path: "/decisions/dec-m-g1/edit", inputs: { id: "dec-m-g1" },
                               ready: "descriptionField", field: "descriptionField", typed: " soon", question: "Unsaved Changes",
                               opensOn: "saveButton", stayLabel: "Cancel" }
            const rows = []
            for (const [name, page, toStay] of [["approval's request", approval, []],
                                                 ["new contact", contact, [Qt.Key_Backtab]],
                                                 ["decision's edit", decision, [Qt.Key_Backtab]]]) {
                rows.push(Object.assign({ tag: name + ", " + page.stayLabel + " by Return", toStay: toStay, escape: false }, page))
                rows.push(Object.assign({ tag: name + ", Escape", toStay: [], escape: true }, page))
            }
            // Back reached by Tab through the form's other fields: the keys go back to the one typed
            // in, not to the last they passed through.
            rows.push(Object.assign({ tag: "new contact, Tab through the other fields", toStay: [Qt.Key_Backtab], escape: false,
                                      forward: true }, contact))
            // A click on Back leaves the keys in the text, and staying keeps them there, as before;
            // a click on a menu row takes them, and staying gives them back to the text.
            for (const [name, page, toStay] of [["approval's request", approval, []], ["new contact", contact, [Qt.Key_Backtab]]]) {
                rows.push(Object.assign({ tag: name + ", Back clicked", toStay: toStay, escape: false, click: "topBarBack" }, page))
                rows.push(Object.assign({ tag: name + ", menu row clicked", toStay: toStay, escape: false, click: "menuRow_Notifications" }, page))
            }
            // The floating composer over the page: typed in after the page's field, it has the keys
            // back; typed in before it, the page's field has them.
            const composed = { composerTyped: "ask Mara about it" }
            for (const [order, last] of [["the composer typed in last", "composer"], ["the page's field typed in last", "page"]]) {
                rows.push(Object.assign({ tag: "decision's edit, " + order + ", Cancel by Return", toStay: [Qt.Key_Backtab],
                                          escape: false, lastTyped: last }, decision, composed))
                rows.push(Object.assign({ tag: "decision's edit, " + order + ", Escape", toStay: [], escape: true,
                                          lastTyped: last }, decision, composed))
            }
            rows.push(Object.assign({ tag: "decision's edit, the composer typed in last, menu row clicked", toStay: [Qt.Key_Backtab],
                                      escape: false, lastTyped: "composer", click: "menuRow_Notifications" }, decision, composed))
            return rows
        }
        function test_stayingGivesTheKeysBackToTheText(data) {
            testRouter.start(data.from)
            AppScope.router.push(data.path)
            const menu = createTemporaryObject(menuColumn, root)
            const bar = createTemporaryObject(topBar, root)
            const page = createTemporaryObject(data.page, root, { route: { inputs: data.inputs } })
            // Made after the page, as the shell makes it: the page's controls come first in Tab's order.
            const host = data.lastTyped ? createTemporaryObject(composerHost, root) : null
            if (host) {
                tryVerify(() => host.shown && host.height > 48, 20000, "the composer does not show")
                page.height = Qt.binding(() => host.y - page.y)
            }
            tryVerify(() => page.viewModel.loading !== true && Tree.findNamed(page, data.ready) !== null, 20000)
            const places = !host ? ["page"] : data.lastTyped === "composer" ? ["page", "composer"] : ["composer", "page"]
            let typing = null
            let before = ""
            let caret = -1
            let other = null
            let otherText = ""
            for (const place of places) {
                other = typing
                otherText = before
                if (place === "page") {
                    mouseClick(reached(() => Tree.findNamed(page, data.field)))
                    tryVerify(() => held() && held().cursorPosition !== undefined && inside(held(), page), 20000,
                              "the page's field did not take the keys")
                } else {
                    const field = Tree.findShownNamed(host, "composerField")
                    mouseClick(reached(() => field))
                    tryVerify(() => held() === field, 20000, "the composer did not take the keys, at " + heldName())
                }
                typing = held()
                const words = place === "page" ? data.typed : data.composerTyped
                keyClick(Qt.Key_End, Qt.ControlModifier)
                type(words)
                // The caret inside the words, where the user put it.
                keyClick(Qt.Key_Left)
                keyClick(Qt.Key_Left)
                before = typing.text
                caret = typing.cursorPosition
                verify(before.indexOf(words) >= 0, "the typing went elsewhere: " + before)
            }

            const back = reached(() => Tree.findShownNamed(bar, "topBarBack"))
            if (data.click) {
                mouseClick(reached(() => Tree.findShownNamed(data.click === "topBarBack" ? bar : menu, data.click)))
            } else {
                for (let i = 0; i < 80 && held() !== back; ++i)
                    keyClick(Qt.Key_Tab, data.forward ? Qt.NoModifier : Qt.ShiftModifier)
                verify(held() === back, "the keys never reached Back, at " + heldName())
                keyClick(Qt.Key_Space)
            }
            tryVerify(() => heldName() === data.opensOn, 20000, "the question did not open on " + data.opensOn + ", at " + heldName())
            compare(messagingService.dialogs().length, 1)
            verify(messagingService.dialogs()[0].indexOf(data.question) === 0, messagingService.dialogs()[0])

            if (data.escape) {
                keyClick(Qt.Key_Escape)
            } else {
                for (const key of data.toStay)
                    keyClick(key === Qt.Key_Backtab ? Qt.Key_Tab : key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier)
                compare(held().text, data.stayLabel, "the keys are not on the button that stays")
                keyClick(Qt.Key_Return)
            }
            tryVerify(() => messagingService.dialogs().length === 0, 20000, "the question stayed open")
            compare(AppScope.router.path, data.path, "staying left the page")
            tryVerify(() => held() === typing, 20000, "the keys went to " + heldName() + ", not back into the text")
            compare(typing.cursorPosition, caret, "the caret moved")

            type(" it")
            compare(typing.text, before.slice(0, caret) + " it" + before.slice(caret))
            compare(messagingService.dialogs(), [], "typing pressed Back again")
            compare(AppScope.router.path, data.path)
            if (host) {
                // The other text stands as typed, and the composer's words are its draft still, not sent.
                compare(other.text, otherText, "the text typed in first changed")
                const composer = Tree.findShownNamed(host, "composerField")
                verify(composer === typing || composer === other)
                compare(AppScope.composer.draft, composer.text, "the composer's words are not its draft")
            }
        }
    }
}

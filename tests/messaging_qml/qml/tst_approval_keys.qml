import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// An approval answered from the keys that the service refuses: the button pressed keeps the keys
// and shows its ring once the answer is back, so the next Tab goes on from it rather than from the
// top of the page.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: detailPage; PendingActionDetailPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "ApprovalKeys"
        when: windowShown

        function init() {
            messagingService.reset()
            messagingService.clearJournal()
            messagingService.takeToasts()
        }
        function cleanup() { messagingService.releaseAnswers() }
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

        function test_failedAnswerKeepsTheKeys_data() {
            return [
                { tag: "post now", id: "pa-mendara-post-x", path: "/broadcast/pending-actions/pa-mendara-post-x/approve",
                  button: "button_postNow", next: "button_declinePost" },
                { tag: "approve", id: "pa-mendara-generic-1", path: "/pending-actions/pa-mendara-generic-1/approve",
                  button: "button_approve", next: "button_decline" },
            ]
        }
        function test_failedAnswerKeepsTheKeys(data) {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: data.id } } })
            tryVerify(() => !page.viewModel.loading && find(page, data.button) !== null, 20000)
            const pressed = reached(find(page, data.button))
            tabUntilFocused(pressed, data.tag)
            messagingService.holdRefusal("POST", data.path, 500, "The service is down")
            keyClick(Qt.Key_Return)
            tryVerify(() => messagingService.heldAnswers() === 1, 20000, "the approval on its way")
            verify(page.viewModel.busy)
            messagingService.releaseAnswers()
            tryVerify(() => !page.viewModel.busy, 20000)
            let toasts = []
            tryVerify(() => (toasts = toasts.concat(messagingService.takeToasts())).indexOf("Failed to approve / Please try again.") >= 0,
                      20000, "the failure told: " + toasts)
            const again = find(page, data.button)
            tryVerify(() => again.enabled && again.activeFocus, 20000, "the pressed button has the keys back")
            verify(again.visualFocus, "its ring shows")
            keyClick(Qt.Key_Tab)
            tryVerify(() => find(page, data.next).activeFocus, 20000, "Tab goes on from the pressed button")
        }
    }
}

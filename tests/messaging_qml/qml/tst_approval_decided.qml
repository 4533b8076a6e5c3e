import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// An approval answered on its page: once the service has it as approved, the bar that asks for a
// better version is closed. A click into it and typing leave its words as they were, and its send
// button asks the assistant for nothing. Before the answer the bar asks as usual; a member who may
// not decide the action finds it closed from the start.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: detailPage; PendingActionDetailPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "ApprovalDecided"
        when: windowShown

        function init() {
            messagingService.reset()
            messagingService.clearJournal()
            messagingService.takeToasts()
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
        function regenerations() { return messagingService.requests("/dummy/regenerate-pending-action", "POST").length }

        function cleanup() {
            if (AppScope.teamContext.hasCurrentTeam)
                messagingService.actAsOwner()
        }

        // A member whose role does not include the action's kind: not theirs to decide, and the
        // bar closed too (a new copy carries the draft the service keeps from them).
        function test_refineClosedWithoutTheRight() {
            verify(messagingService.actAsMemberWith(["content_approval", "ai_chat"]), "the member acts for the owner")
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-shift-1" } } })
            tryVerify(() => !page.viewModel.loading && shownText(page, "Not yours to decide") !== null, 20000)
            const prompt = find(page, "promptField")
            const send = find(page, "requestNewCopy")
            verify(!prompt.enabled, "the bar takes a request")
            verify(!send.enabled, "the send button asks for a new copy")
            mouseClick(reached(prompt))
            type("shorter")
            compare(prompt.text, "", "the closed bar takes typing")
            mouseClick(reached(send))
            compare(regenerations(), 0, "a new copy asked for")
        }

        function test_refineClosesOnceApproved() {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "pa-mendara-comment-1" } } })
            tryVerify(() => !page.viewModel.loading && find(page, "button_approve") !== null, 20000)
            const prompt = find(page, "promptField")
            const send = find(page, "requestNewCopy")
            // Still to answer: the bar asks for a new copy.
            mouseClick(reached(prompt))
            tryVerify(() => prompt.activeFocus)
            type("shorter")
            mouseClick(reached(send))
            tryVerify(() => regenerations() === 1, 20000)
            tryVerify(() => !page.viewModel.busy, 20000)
            // The copy shown holds the approval until the stored draft is back.
            mouseClick(reached(() => find(page, "button_discardCopy")))
            tryVerify(() => find(page, "button_approve") !== null && find(page, "button_approve").enabled)

            mouseClick(reached(() => find(page, "button_approve")))
            tryVerify(() => shownText(page, "This action has been approved") !== null, 20000)
            mouseClick(reached(prompt))
            type(" and warmer")
            compare(prompt.text, "shorter", "the closed bar takes no typing")
            verify(!prompt.activeFocus)
            mouseClick(reached(send))
            compare(messagingService.requests("/pending-actions/pa-mendara-comment-1", "POST").length, 1, "the one approval")
            compare(regenerations(), 1, "no new copy asked once approved")
            verify(!page.viewModel.busy)
        }
    }
}

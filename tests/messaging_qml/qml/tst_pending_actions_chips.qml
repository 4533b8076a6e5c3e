import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// The pending requests' filter chips by the keys alone: Space or Return on a chip picks its filter
// and the keys stay on that chip with the focus ring, through the reload it starts, so the next
// Tab and Space act on the chip after it. Tab and Shift+Tab then go card by card down the list
// and back.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: listPage; PendingActionsListPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "PendingActionsChips"
        when: windowShown

        function init() {
            messagingService.reset()
            messagingService.clearJournal()
        }
        function focusedName() { return root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : "" }

        function test_chipsKeepTheKeys() {
            const page = createTemporaryObject(listPage, root)
            const inbox = page.viewModel
            tryVerify(() => !inbox.loading && findChild(page, "filter_engagement") !== null, 20000)
            for (let i = 0; i < 20 && focusedName() !== "filter_engagement"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "filter_engagement")
            const picks = [[Qt.Key_Tab, Qt.Key_Space, "messaging"], [Qt.Key_Tab, Qt.Key_Return, "ad_spend"],
                           [Qt.Key_Backtab, Qt.Key_Space, "messaging"]]
            for (const [move, press, key] of picks) {
                keyClick(move)
                compare(focusedName(), "filter_" + key)
                keyClick(press)
                compare(inbox.filter, key)
                tryVerify(() => !inbox.loading, 20000, "the " + key + " requests did not load")
                const chip = root.Window.activeFocusItem
                compare(focusedName(), "filter_" + key, "the keys left the chip picked")
                verify(chip.visualFocus, "no focus ring on the " + key + " chip")
                verify(chip.active, "the " + key + " chip does not show as picked")
            }
        }

        // Tab goes down the cards one at a time, far past the window's foot, a card's "From a
        // strategy" chip after it, and Shift+Tab back up the same way to the first card (Shift+Tab
        // from far down once jumped from the top card in view to the filter chips).
        function test_tabStepsThroughTheCards() {
            const page = createTemporaryObject(listPage, root)
            const inbox = page.viewModel
            tryVerify(() => !inbox.loading && inbox.cards.length >= 20, 20000)
            const down = 12
            const stops = []
            for (let i = 0; i <= down; ++i) {
                const card = inbox.cards[i]
                if (card.tappable)
                    stops.push(card.id)
                if (card.strategyId)
                    stops.push(card.id + "/strategyChip")
            }
            verify(stops.some(s => s.endsWith("/strategyChip")), "a card from a strategy on the way")
            const win = page.Window.window
            // The card that has the keys, and its chip when the chip has them.
            const held = () => {
                let inside = ""
                for (let p = win.activeFocusItem; p; p = p.parent) {
                    if (p.objectName === "strategyChip")
                        inside = "/strategyChip"
                    if (String(p.objectName).indexOf("inboxCard_") === 0)
                        return p.objectName.slice("inboxCard_".length) + inside
                }
                return "" + win.activeFocusItem
            }
            page.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
            for (let i = 0; i < 20 && held() !== stops[0]; ++i)
                keyClick(Qt.Key_Tab)
            compare(held(), stops[0], "Tab reaches the first card")
            for (let i = 1; i < stops.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(held(), stops[i], "Tab from " + stops[i - 1])
            }
            for (let i = stops.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(held(), stops[i], "Shift+Tab from " + stops[i + 1])
            }
        }
    }
}

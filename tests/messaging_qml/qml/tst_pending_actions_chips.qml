import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.PendingActions

// The pending requests' filter chips by the keys alone: Space or Return on a chip picks its filter
// and the keys stay on that chip with the focus ring, through the reload it starts, so the next
// Tab and Space act on the chip after it.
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
    }
}

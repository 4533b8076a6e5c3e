import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat

// The conversation column by the keyboard alone: its search field closed from under the keys
// hands them back to the search toggle.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: sidebar; AppSidebar { width: 280; height: root.height } }

    UserTestCase {
        name: "SidebarKeys"
        when: windowShown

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
        function focused() { return root.Window.activeFocusItem }
        // Tab from where the keys are until they reach `item` (a few stops at most).
        function tabTo(item) {
            for (let i = 0; i < 12 && focused() !== item; ++i)
                keyClick(Qt.Key_Tab)
            verify(item.activeFocus && item.visualFocus, nameOf(item) + " is not reached by Tab")
        }
        function loadedColumn() {
            const column = createTemporaryObject(sidebar, root)
            tryVerify(() => !column.viewModel.loading && find(column, "sidebarList") !== null, 20000, "the list loaded")
            return column
        }

        // Opened from the toggle by Return, typed into (and searched, or not), closed by Escape in
        // the field or by Space on its close icon: the field goes, the keys are on the toggle with
        // its ring, and the next Tab goes on to the filter button.
        function test_closingTheSearchGivesTheKeysBack_data() {
            return [{ tag: "Escape after a search", submit: true, close: "escape" },
                    { tag: "Escape before any search", submit: false, close: "escape" },
                    { tag: "the close icon after a search", submit: true, close: "icon" }]
        }
        function test_closingTheSearchGivesTheKeysBack(data) {
            const column = loadedColumn()
            const toggle = find(column, "searchToggle")
            tabTo(toggle)
            keyClick(Qt.Key_Return)
            const field = find(column, "sidebarSearch")
            tryVerify(() => field !== null && field.visible && field.activeFocus, 5000, "the field opens with the keys")
            for (const key of "year")
                keyClick(key)
            compare(field.text, "year")
            if (data.submit) {
                keyClick(Qt.Key_Return)
                tryVerify(() => column.viewModel.query === "year" && !column.viewModel.loading, 20000, "the search ran")
            }
            if (data.close === "escape") {
                keyClick(Qt.Key_Escape)
            } else {
                keyClick(Qt.Key_Tab)
                compare(focused().objectName, "sidebarSearchClose")
                keyClick(Qt.Key_Space)
            }
            tryVerify(() => !column.searchOpen && find(column, "sidebarSearch") === null, 5000, "the field closed")
            verify(toggle.activeFocus, "the keys are on " + focused() + ", not on the search toggle")
            verify(toggle.visualFocus, "the search toggle shows no ring")
            keyClick(Qt.Key_Tab)
            compare(focused().objectName, "filterButton", "the next Tab")
        }
    }
}

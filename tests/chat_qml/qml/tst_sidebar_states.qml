import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat

// The conversation column whose list could not be loaded says so and offers a retry, instead of
// saying there are no conversations, or showing the conversations of the search before; the retry
// shows the list.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: sidebar; AppSidebar { width: 280; height: root.height } }

    UserTestCase {
        name: "SidebarStates"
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

        function test_failedListSaysSoAndRetries() {
            localService.failNext("GET", "/conversations", 500)
            const column = createTemporaryObject(sidebar, root)
            tryVerify(() => !column.viewModel.loading, 20000)
            verify(find(column, "noConversations") === null, "a failed load reads as no conversations")
            let retry = null
            tryVerify(() => { retry = find(find(column, "conversationsFailed"), "errorAction"); return retry !== null }, 5000,
                      "the failure is not said")
            mouseClick(reached(retry))
            tryVerify(() => find(column, "sidebarList") !== null, 20000, "the retry shows the list")
            verify(find(column, "conversationsFailed") === null)
        }

        // A search typed and sent while the list is shown, which the service fails: the list of
        // the former search goes, and the failure is said rather than those rows read as the
        // matches; Retry shows the matches.
        function test_failedSearchSaysSoAndRetries() {
            const column = createTemporaryObject(sidebar, root)
            const vm = column.viewModel
            tryVerify(() => !vm.loading && find(column, "sidebarList") !== null, 20000, "the list loaded")
            mouseClick(reached(find(column, "searchToggle")))
            const field = find(column, "sidebarSearch")
            tryVerify(() => field !== null && field.visible && field.activeFocus, 5000, "the field opens with the keys")
            mouseClick(reached(field))
            type("finds")
            localService.failNext("GET", "/conversations", 500)
            keyClick(Qt.Key_Return)
            compare(vm.query, "finds")
            tryVerify(() => !vm.loading && vm.loadFailed, 20000, "the search failed")
            verify(find(column, "sidebarList") === null, "the former rows read as the matches")
            verify(find(column, "noConversations") === null, "a failed search reads as no matches")
            let retry = null
            tryVerify(() => { retry = find(find(column, "conversationsFailed"), "errorAction"); return retry !== null }, 5000,
                      "the failure is not said")
            mouseClick(reached(retry))
            tryVerify(() => find(column, "sidebarList") !== null, 20000, "the retry shows the matches")
            verify(find(column, "conversationsFailed") === null)
            verify(vm.rows.get(0).title.indexOf("finds") >= 0, vm.rows.get(0).title)
        }
    }
}

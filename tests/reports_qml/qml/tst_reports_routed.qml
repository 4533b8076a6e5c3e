import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views

// A report's row in the shell's navigator, as the app builds it: the row that opened a memo holds
// the keys again when the owner comes back to the subjects page, with its focus ring only when the
// keyboard had opened it; a row the pointer clicked comes back without one.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component {
        id: routedShell
        Item {
            width: root.width
            height: root.height
            property alias stack: shellStack
            PageRegistry { id: shellRegistry }
            RouteStackView {
                id: shellStack
                anchors.fill: parent
                registry: shellRegistry
                pages: AppScope.router ? AppScope.router.shellPages : []
            }
        }
    }

    function tapOf(item) { return Tree.findNamed(item, "stripTap") || Tree.findNamed(item, "sectionToggle") }

    UserTestCase {
        name: "ReportsRouted"
        when: windowShown

        function init() { reportsService.reset() }
        function cleanup() { testRouter.stop() }

        function test_rowComeBackToShowsTheRingItWasOpenedWith_data() {
            return [{ tag: "opened by a click", byKeys: false }, { tag: "opened by the keys", byKeys: true }]
        }
        function test_rowComeBackToShowsTheRingItWasOpenedWith(data) {
            testRouter.start("/reports/by-subject")
            const frame = createTemporaryObject(routedShell, root)
            const win = frame.Window.window
            let page = null
            tryVerify(() => { page = frame.stack.currentItem; return page && page.viewModel && !page.viewModel.loading && !frame.stack.busy }, 20000)
            mouseClick(reached(() => tapOf(Tree.findNamed(page, "sectionHeader_Ward 4"))))
            const card = page.viewModel.districtsOf("Ward 4")[0].cards[0]
            const strip = card.strips.find(s => s.chevron)
            const row = reached(() => tapOf(Tree.findNamed(page, "strip_" + card.id + "_" + strip.label)))
            const ringShown = () => Tree.findAnyNamed(row, "focusRing").visible
            if (data.byKeys) {
                for (let i = 0; i < 20 && win.activeFocusItem !== row; ++i)
                    keyClick(Qt.Key_Tab)
                compare(win.activeFocusItem, row, "Tab reaches the row")
                verify(ringShown(), "the row reached by Tab shows its ring")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(row)
                verify(!ringShown(), "a clicked row shows no ring")
            }
            tryCompare(AppScope.router, "path", "/reports/" + strip.reportId)
            tryVerify(() => frame.stack.currentItem !== page && !frame.stack.busy, 20000)
            AppScope.router.pop()
            tryCompare(AppScope.router, "path", "/reports/by-subject")
            tryVerify(() => frame.stack.currentItem === page && !frame.stack.busy, 20000)
            tryCompare(win, "activeFocusItem", row, 5000, "the keys are back on the row that opened the memo")
            compare(ringShown(), data.byKeys, "the ring shows only when the keys had opened it")
        }
    }
}

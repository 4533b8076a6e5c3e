import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme

// A page whose reload failed keeps what it showed under the notice "Couldn't refresh" with its
// "Try Again". The notice takes a band of its own above the content: the content's top (a title,
// a filter bar, a table's header row) is pushed down below it, whole, and comes back
// up once the notice goes. Only a page that says its top is free lets the notice float over it.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: onPage
        PageStates {
            id: pageView
            width: root.width
            height: root.height
            viewModel: flakyFixture.page(15)
            onRetry: viewModel.start()
            Component.onCompleted: viewModel.start()
            skeleton: Component { Item { objectName: "skeleton" } }
            // A header bar at the very top, then the rows, then a foot at the bottom edge.
            content: Component {
                Item {
                    Rectangle { objectName: "contentHeader"; width: parent.width; height: 40; color: "grey" }
                    Rectangle { objectName: "contentFoot"; y: parent.height - height; width: parent.width; height: 40; color: "grey" }
                }
            }
        }
    }

    // The list kit's own notice of a failed refresh, over rows of its own.
    Component {
        id: onList
        PaginatedListView {
            width: root.width
            height: root.height
            controller: flakyFixture.list(15)
            skeleton: Component { Item { objectName: "skeleton"; height: 40 } }
            delegate: Component {
                Rectangle { objectName: "row_" + index; width: parent ? parent.width : 300; height: 48; color: "grey" }
            }
        }
    }

    UserTestCase {
        name: "PageNotice"
        when: windowShown

        function init() {
            flakyFixture.reset()
            flakyFixture.holdRetries()
        }
        function cleanup() { flakyFixture.reset() }

        function placeOf(item) {
            const p = item.mapToItem(root, 0, 0)
            return Qt.rect(p.x, p.y, item.width, item.height)
        }

        function test_noticeAndTheContentsTop_data() {
            return [
                { tag: "the kit's rule: a band above the content", props: {}, covered: false },
                { tag: "a page whose top is free: over it", props: { noticeTakesRoom: false }, covered: true },
            ]
        }
        function test_noticeAndTheContentsTop(data) {
            flakyFixture.setReachable(true)
            const view = createTemporaryObject(onPage, root, data.props)
            // Looked up at each look: the content is made anew as the reload comes back.
            const header = () => reached(() => Tree.findShownNamed(view, "contentHeader"))
            compare(placeOf(header()).y, 0, "the content starts at the page's top")
            flakyFixture.setReachable(false)
            view.viewModel.start()
            const notice = reached(() => Tree.findShownNamed(view, "refreshNotice"))
            compare(Tree.findNamed(notice, "refreshNoticeText").text, "Couldn't refresh. Showing what was loaded earlier.")
            verify(Tree.findShownNamed(view, "refreshNoticeRetry") !== null, "the notice lost its Try Again")
            const n = placeOf(notice)
            if (data.covered) {
                compare(placeOf(header()).y, 0)
                compare(view.noticeRoom, 0)
                return
            }
            tryVerify(() => placeOf(header()).y >= n.y + n.height, 10000,
                      "the notice covers the content's top: the header at " + placeOf(header()).y
                      + ", the notice's foot at " + (n.y + n.height))
            compare(placeOf(header()).y, view.noticeRoom)
            // Pushed down, not out: the content's foot still ends at the page's bottom edge.
            const foot = reached(() => Tree.findShownNamed(view, "contentFoot"))
            compare(placeOf(foot).y + foot.height, root.height)
            // The reload answered, the notice goes and the content is back at the top.
            flakyFixture.setReachable(true)
            mouseClick(reached(() => Tree.findShownNamed(view, "refreshNoticeRetry")))
            tryVerify(() => Tree.findShownNamed(view, "refreshNotice") === null, 10000, "the notice stayed")
            tryCompare(view, "noticeRoom", 0)
            tryVerify(() => {
                const h = Tree.findShownNamed(view, "contentHeader")
                return h !== null && placeOf(h).y === 0
            }, 10000, "the content did not come back to the top")
        }

        // A list kept after a refresh that failed: its rows start below the notice, which keeps its
        // text and "Try Again", and come back up once the notice goes.
        function test_listNoticeAboveTheFirstRow() {
            flakyFixture.setReachable(true)
            const view = createTemporaryObject(onList, root)
            const first = () => reached(() => Tree.findShownNamed(view, "row_0"))
            const top = placeOf(first()).y
            compare(top, view.topInset, "the first row starts at the list's top")
            flakyFixture.setReachable(false)
            view.controller.refresh()
            const notice = reached(() => Tree.findShownNamed(view, "refreshNotice"))
            compare(Tree.findNamed(notice, "refreshNoticeText").text, view.controller.refreshNotice)
            verify(view.controller.refreshNotice.length > 0, "the notice says nothing")
            const n = placeOf(notice)
            tryVerify(() => placeOf(first()).y >= n.y + n.height, 10000,
                      "the notice covers the first row: the row at " + placeOf(first()).y
                      + ", the notice's foot at " + (n.y + n.height))
            compare(placeOf(first()).y, view.noticeRoom + top)
            flakyFixture.setReachable(true)
            mouseClick(reached(() => Tree.findShownNamed(view, "refreshNoticeRetry")))
            tryVerify(() => Tree.findShownNamed(view, "refreshNotice") === null, 10000, "the notice stayed")
            tryCompare(view, "noticeRoom", 0)
            tryVerify(() => {
                const row = Tree.findShownNamed(view, "row_0")
                return row !== null && placeOf(row).y === top
            }, 10000, "the rows did not come back to the top")
        }
    }
}

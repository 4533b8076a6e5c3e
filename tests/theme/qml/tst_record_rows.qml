import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The kit's list over its row model: a row that changes (a field, its busy flag), a page appended
// and a row removed make no new delegate for the other rows, and the list stays where it was
// scrolled to.
Item {
    id: root
    width: 400
    height: 600

    property int made: 0
    // How many times each row's delegate was made.
    property var madeFor: ({})
    // The rows in view of `flick` over `list` whose delegate was made more than once.
    function remadeInView(flick, list) {
        const first = flick.indexAt(10, flick.contentY + 1)
        const last = flick.indexAt(10, flick.contentY + flick.height - 1)
        const out = []
        for (let i = first; i <= last && i >= 0; ++i) {
            const id = list.rows.get(i).id
            if (madeFor[id] !== 1)
                out.push(id + ": " + madeFor[id])
        }
        return out
    }

    Component {
        id: pagedList
        PaginatedListView {
            width: root.width
            height: root.height
            topInset: 0
            bottomInset: 0
            delegate: Rectangle {
                objectName: "row_" + modelData.id
                height: 40
                readonly property string shown: modelData.name
                readonly property bool busyShown: rowBusy
                Component.onCompleted: {
                    root.made++
                    root.madeFor[modelData.id] = (root.madeFor[modelData.id] || 0) + 1
                }
            }
        }
    }

    UserTestCase {
        name: "RecordRows"
        when: windowShown

        function init() {
            root.made = 0
            root.madeFor = {}
        }

        // Shows 500 rows, 100 a page, scrolled so that row 250 is the first one in view.
        function scrolledList() {
            const list = rowsFixture.list(500, 100)
            const view = createTemporaryObject(pagedList, root, { controller: list })
            tryCompare(list, "count", 100)
            for (let page = 2; page <= 5; ++page) {
                list.loadNextPage()
                tryCompare(list, "count", page * 100)
            }
            const flick = findChild(view, "itemList")
            // No rows made ahead of the view in later frames: every delegate counted is one in view.
            flick.cacheBuffer = 0
            flick.positionViewAtIndex(250, ListView.Beginning)
            tryVerify(() => findChild(view, "row_row-251") !== null)
            waitForRendering(view)
            return { list: list, view: view, flick: flick }
        }

        function test_oneRowChanges_data() {
            return [
                { tag: "a field of a row in view", change: "rename", id: "row-252", shownId: "row-252" },
                { tag: "the busy flag of a row in view", change: "busy", id: "row-253", shownId: "row-253" },
                { tag: "a field of a row out of view", change: "rename", id: "row-10", shownId: "" },
                { tag: "a row removed above the view", change: "remove", id: "row-3", shownId: "" }
            ]
        }
        function test_oneRowChanges(data) {
            const shown = scrolledList()
            const contentY = shown.flick.contentY
            const firstInView = shown.flick.indexAt(10, contentY + 5)
            const made = root.made
            verify(made > 0 && made < 100, "only the rows in view have delegates: " + made)
            if (data.change === "rename")
                rowsFixture.rename(shown.list, data.id, "Renamed")
            else if (data.change === "busy")
                rowsFixture.setBusy(shown.list, data.id, true)
            else
                rowsFixture.remove(shown.list, data.id)
            if (data.shownId.length > 0) {
                const row = findChild(shown.view, "row_" + data.shownId)
                if (data.change === "rename")
                    tryCompare(row, "shown", "Renamed")
                else
                    tryCompare(row, "busyShown", true)
            }
            waitForRendering(shown.view)
            compare(root.remadeInView(shown.flick, shown.list), [], "no row in view made its delegate again")
            if (data.change === "remove") {
                // One row less above: the rows in view stay, one place up in the list.
                compare(shown.flick.indexAt(10, shown.flick.contentY + 5), firstInView - 1)
            } else {
                compare(root.made, made)
                compare(shown.flick.contentY, contentY)
            }
        }

        // The next page comes while the list is scrolled: the rows already shown keep their
        // delegates and their place.
        function test_nextPageKeepsTheRowsShown() {
            const list = rowsFixture.list(500, 100)
            const view = createTemporaryObject(pagedList, root, { controller: list })
            tryCompare(list, "count", 100)
            const flick = findChild(view, "itemList")
            flick.cacheBuffer = 0
            flick.positionViewAtIndex(60, ListView.Beginning)
            tryVerify(() => findChild(view, "row_row-61") !== null)
            waitForRendering(view)
            const contentY = flick.contentY
            list.loadNextPage()
            tryCompare(list, "count", 200)
            waitForRendering(view)
            compare(root.remadeInView(flick, list), [])
            compare(flick.contentY, contentY)
            verify(findChild(view, "row_row-61") !== null)
        }
    }
}

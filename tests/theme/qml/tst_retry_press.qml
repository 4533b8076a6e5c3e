import QtQuick
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme

// A page (PageStates) and a list (PaginatedListView) that could not reach the service show the
// error with "Try Again", or keep their rows under the notice with its own "Try Again", and try
// again by themselves. When that try is answered just as the user goes for "Try Again", the press
// lands where the button stood: it must not act on the row that now lies there. Once the pointer
// has left that place, or a press went elsewhere, the rows take presses as ever; "Try Again"
// pressed by the user loads again and leaves the rows free.
Item {
    id: root
    width: 800
    height: 600
    property var clicked: []

    // Rows of 40 px, the whole width, each saying when it is clicked.
    Component {
        id: rowButton
        T.AbstractButton {
            property int row: -1
            objectName: "row_" + row
            height: 40
            onClicked: root.clicked = root.clicked.concat([row])
        }
    }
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
            content: Component {
                Column {
                    Repeater {
                        model: pageView.viewModel.shown
                        Loader {
                            required property int index
                            width: root.width
                            sourceComponent: rowButton
                            onLoaded: { item.row = index; item.width = width }
                        }
                    }
                }
            }
            function refresh() { viewModel.start() }
            readonly property string tryAgainName: "tryAgain"
        }
    }
    Component {
        id: onList
        PaginatedListView {
            width: root.width
            height: root.height
            controller: flakyFixture.list(15)
            skeleton: Component { Item { objectName: "skeleton"; height: 40 } }
            delegate: Component {
                Loader {
                    width: parent ? parent.width : 300
                    sourceComponent: rowButton
                    onLoaded: { item.row = index; item.width = width }
                }
            }
            function refresh() { controller.refresh() }
            readonly property string tryAgainName: "errorAction"
        }
    }

    UserTestCase {
        name: "RetryPress"
        when: windowShown

        function init() {
            flakyFixture.reset()
            flakyFixture.holdRetries()
            root.clicked = []
        }
        function cleanup() { flakyFixture.reset() }

        // The row shown at `p` (root's coordinates), laid out and reachable.
        function rowAt(view, p) {
            return reached(() => Tree.first(view, item => {
                if (!item.objectName.startsWith("row_"))
                    return false
                const q = item.mapFromItem(root, p.x, p.y)
                return q.x >= 0 && q.y >= 0 && q.x < item.width && q.y < item.height
            }, true))
        }
        function centreOf(item) { return item.mapToItem(root, item.width / 2, item.height / 2) }

        // The view, out of reach, showing the error ("error") or its rows under the notice
        // ("notice"), and the centre of the "Try Again" the user goes for.
        function failedView(data) {
            flakyFixture.setReachable(data.shown === "notice")
            const view = createTemporaryObject(data.on === "page" ? onPage : onList, root)
            if (data.shown === "notice") {
                tryVerify(() => Tree.findShownNamed(view, "row_0") !== null, 10000, "the rows did not come")
                flakyFixture.setReachable(false)
                view.refresh()
            }
            const name = data.shown === "notice" ? "refreshNoticeRetry" : view.tryAgainName
            const retry = reached(() => Tree.findShownNamed(view, name))
            return { view: view, at: centreOf(retry) }
        }
        // The service is back and the view's own try, its answer held, is on its way.
        function retryUnasked() {
            flakyFixture.setReachable(true)
            flakyFixture.holdAnswers()
            verify(flakyFixture.fireRetry(), "no try again was waiting")
            compare(flakyFixture.heldReads(), 1)
        }
        function answered(view, name) {
            flakyFixture.releaseAnswers()
            tryVerify(() => Tree.findShownNamed(view, name) === null, 10000, name + " stayed")
        }

        function cases(extra) {
            const rows = []
            for (const on of ["page", "list"])
                for (const shown of ["error", "notice"])
                    rows.push(Object.assign({ tag: on + ", " + shown, on: on, shown: shown }, extra))
            return rows
        }

        // The answer comes, then the click the user began for "Try Again"; or the press is on
        // its way (held) as the answer comes and lets go after.
        function test_pressMeantForTryAgain_data() {
            return cases({ split: false }).concat(cases({ split: true }).map(r => Object.assign(r, { tag: r.tag + ", pressed across" })))
        }
        function test_pressMeantForTryAgain(data) {
            const failed = failedView(data)
            const name = data.shown === "notice" ? "refreshNoticeRetry" : failed.view.tryAgainName
            const p = failed.at
            mouseMove(root, p.x, p.y)
            retryUnasked()
            if (data.split)
                mousePress(root, p.x, p.y)
            answered(failed.view, name)
            const row = rowAt(failed.view, p)
            const asked = flakyFixture.asked()
            if (data.split)
                mouseRelease(root, p.x, p.y)
            else
                mouseClick(root, p.x, p.y)
            compare(root.clicked, [], "the press meant for \"Try Again\" acted on a row")
            compare(flakyFixture.asked(), asked, "the press read the page again")
            // A second press there still meant it; the pointer gone and back, the row takes it.
            mouseClick(root, p.x, p.y)
            compare(root.clicked, [])
            mouseMove(root, p.x, p.y + 200)
            mouseMove(root, p.x, p.y)
            mouseClick(root, p.x, p.y)
            compare(root.clicked, [row.row])
        }

        // What came by itself is used at once anywhere else, and a press there leaves the place
        // of "Try Again" to the row under it.
        function test_pressElsewhere_data() { return cases({}) }
        function test_pressElsewhere(data) {
            const failed = failedView(data)
            const name = data.shown === "notice" ? "refreshNoticeRetry" : failed.view.tryAgainName
            const p = failed.at
            retryUnasked()
            answered(failed.view, name)
            const elsewhere = Qt.point(p.x, root.height - 60)
            const other = rowAt(failed.view, elsewhere)
            mouseClick(root, elsewhere.x, elsewhere.y)
            compare(root.clicked, [other.row])
            const row = rowAt(failed.view, p)
            mouseMove(root, p.x, p.y)
            mouseClick(root, p.x, p.y)
            compare(root.clicked, [other.row, row.row])
        }

        // The pointer was away from "Try Again" as the answer came: nothing was on its way to
        // it, so once the pointer comes over its place the row there takes the click at once.
        function test_pointerAwayAsAnswered_data() { return cases({}) }
        function test_pointerAwayAsAnswered(data) {
            const failed = failedView(data)
            const name = data.shown === "notice" ? "refreshNoticeRetry" : failed.view.tryAgainName
            const p = failed.at
            const away = Qt.point(p.x / 2, root.height - 60)
            mouseMove(root, away.x, away.y)
            retryUnasked()
            answered(failed.view, name)
            const row = rowAt(failed.view, p)
            mouseMove(root, away.x, away.y - 10)
            mouseMove(root, p.x, p.y)
            mouseClick(root, p.x, p.y)
            compare(root.clicked, [row.row], "the row where \"Try Again\" stood did not take the click")
        }

        // "Try Again" pressed by the user loads again, through the skeleton, and what it brings
        // takes the next press where the button was.
        function test_tryAgainPressed_data() { return cases({}) }
        function test_tryAgainPressed(data) {
            const failed = failedView(data)
            const name = data.shown === "notice" ? "refreshNoticeRetry" : failed.view.tryAgainName
            const p = failed.at
            flakyFixture.setReachable(true)
            flakyFixture.holdAnswers()
            const asked = flakyFixture.asked()
            mouseClick(reached(() => Tree.findShownNamed(failed.view, name)))
            compare(flakyFixture.asked(), asked + 1, "\"Try Again\" did not read again")
            answered(failed.view, name)
            const row = rowAt(failed.view, p)
            mouseClick(root, p.x, p.y)
            if (data.shown === "error")
                compare(root.clicked, [row.row])
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The shared pull-to-refresh, dragged with the mouse as a user would: a pull short of the
// threshold asks for nothing, one past it asks once, a list with a top inset measures from its
// resting top, and a pull while a refresh runs asks for nothing more.
Item {
    id: root
    width: 400
    height: 500

    Component {
        id: listWithPull
        Item {
            id: frame
            property alias list: list
            property alias pull: pull
            property int refreshes: 0
            property real inset: 0
            anchors.fill: parent
            ListView {
                id: list
                anchors.fill: parent
                topMargin: frame.inset
                boundsBehavior: Flickable.DragOverBounds
                model: 30
                delegate: Rectangle { width: ListView.view.width; height: 40; color: index % 2 ? "#eee" : "#ddd" }
            }
            PullToRefresh {
                id: pull
                target: list
                onRefresh: frame.refreshes++
            }
        }
    }

    UserTestCase {
        name: "PullToRefresh"
        when: windowShown

        // Drags the list down by `dy` px in small steps and lets go; returns the pull measured
        // just before the release.
        function pullDown(frame, dy) {
            const x = 200, y0 = 40
            mousePress(reached(frame.list), x, y0)
            const steps = 12
            for (let i = 1; i <= steps; ++i)
                mouseMove(frame.list, x, y0 + dy * i / steps, 16)
            const measured = frame.pull.distance
            mouseRelease(frame.list, x, y0 + dy)
            return measured
        }

        function test_pull_data() {
            return [
                { tag: "short of the threshold", inset: 0, dy: 60, refreshes: 0 },
                { tag: "past the threshold", inset: 0, dy: 420, refreshes: 1 },
                { tag: "short of the threshold below a top inset", inset: 48, dy: 60, refreshes: 0 },
                { tag: "past the threshold below a top inset", inset: 48, dy: 420, refreshes: 1 },
            ]
        }

        function test_pull(data) {
            const frame = createTemporaryObject(listWithPull, root, { inset: data.inset })
            waitForRendering(frame)
            compare(frame.pull.distance, 0, "at rest nothing is pulled")
            verify(!findChild(frame.list, "pullToRefreshIndicator").visible)
            const measured = pullDown(frame, data.dy)
            // The list resists a drag past its top, so the drag is longer than the pull it makes.
            verify(measured > 0, "the drag pulled the list: " + measured)
            verify((measured >= frame.pull.threshold) === (data.refreshes === 1), "pulled " + measured)
            compare(frame.refreshes, data.refreshes)
            tryCompare(frame.pull, "distance", 0)
            compare(frame.refreshes, data.refreshes, "the rebound asks for nothing")
        }

        function test_indicatorFollowsThePull() {
            const frame = createTemporaryObject(listWithPull, root)
            waitForRendering(frame)
            const badge = findChild(frame.list, "pullToRefreshIndicator")
            mousePress(reached(frame.list), 200, 40)
            for (let i = 1; i <= 10; ++i)
                mouseMove(frame.list, 200, 40 + 42 * i, 16)
            verify(badge.visible, "the indicator shows while pulling")
            verify(frame.pull.armed, "a pull past the threshold is armed: " + frame.pull.distance)
            mouseRelease(frame.list, 200, 460)
            tryCompare(badge, "visible", false)
        }

        function test_noSecondRefreshWhileRefreshing() {
            const frame = createTemporaryObject(listWithPull, root)
            waitForRendering(frame)
            frame.pull.refreshing = true
            const badge = findChild(frame.list, "pullToRefreshIndicator")
            verify(badge.visible, "a running refresh shows the indicator")
            pullDown(frame, 420)
            compare(frame.refreshes, 0)
            frame.pull.refreshing = false
            tryCompare(frame.pull, "distance", 0)
            pullDown(frame, 420)
            compare(frame.refreshes, 1)
        }
    }
}

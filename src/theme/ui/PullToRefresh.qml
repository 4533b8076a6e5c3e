import QtQuick
import App.Core
import App.Theme

// The pull-to-refresh of a list or any other Flickable: drag its content down past the top by
// `threshold` px and let go, and `refresh()` is emitted once. One threshold for every list, so a
// pull means the same everywhere; the indicator is what tells the user how far to pull.
//
//     ListView { id: list; boundsBehavior: Flickable.DragOverBounds }
//     PullToRefresh { target: list; refreshing: vm.loading; onRefresh: vm.refresh() }
//
// It may be declared anywhere: it lays itself over the target's viewport (not its content), so the
// indicator stays at the top edge whatever the list scrolls. The pull is measured from the
// target's resting top, margins included, so a list with a top inset needs no sum of its own.
// While `refreshing` holds the arc spins and a further pull asks for nothing.
Item {
    id: pull
    objectName: "pullToRefresh"

    property Flickable target: null
    property real threshold: 80
    property bool refreshing: false
    property color color: "#3D4A94"
    property color surfaceColor: AppTheme.bgCard
    property real strokeWidth: 2.5

    // How far the content sits below its resting top, in px (0 when not pulled).
    readonly property real distance: target ? Math.max(0, target.originY - target.topMargin - target.contentY) : 0
    readonly property real progress: threshold > 0 ? Math.min(1, distance / threshold) : 1
    readonly property bool armed: distance >= threshold && !refreshing

    signal refresh

    onRefreshingChanged: if (!refreshing) arc.v = 0

    parent: target
    z: 1000
    width: target ? target.width : 0
    height: 0

    Connections {
        target: pull.target
        function onDragEnded() {
            if (pull.armed)
                pull.refresh()
        }
    }

    Rectangle {
        id: badge
        objectName: "pullToRefreshIndicator"
        readonly property bool shown: pull.refreshing || pull.distance > 0
        width: 36
        height: 36
        radius: 18
        x: (pull.width - width) / 2
        // Follows the content down as it is pulled, resting under the top edge once past the
        // threshold and while a refresh runs.
        y: pull.refreshing ? 12 : Math.min(pull.distance, pull.threshold) - height + 12 * pull.progress
        visible: shown
        opacity: pull.refreshing ? 1 : Math.min(1, 0.3 + pull.progress)
        color: pull.surfaceColor
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)

        ArcSpinner {
            id: arc
            anchors.centerIn: parent
            width: 22
            height: 22
            color: pull.color
            strokeWidth: pull.strokeWidth
            turn: 1.0
            // Pulling fills the arc towards a full turn; letting go past the threshold spins it.
            sweepDegrees: pull.refreshing ? 90 : Math.max(8, 300 * pull.progress)
            NumberAnimation on v {
                from: 0
                to: 1
                duration: 900
                loops: Animation.Infinite
                running: pull.refreshing && badge.visible
            }
        }
    }
}

import QtQuick
import App.Theme

// The placeholder of the metrics grid: four tiles, each a shimmer circle and two shimmer bars.
Grid {
    id: grid
    objectName: "metricSkeletonGrid"
    columns: width >= 840 ? 4 : 2
    spacing: 12
    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
    Repeater {
        model: 4
        delegate: Rectangle {
            required property int index
            width: grid.tileWidth
            height: grid.tileWidth / 1.4
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            ShimmerLoader { x: 16; y: 16; width: 32; height: 32; borderRadius: 16 }
            ShimmerLoader { x: 16; y: 60; width: Math.min(100, parent.width - 32); height: 10; borderRadius: 4 }
            ShimmerLoader { x: 16; y: 80; width: Math.min(70, parent.width - 32); height: 16; borderRadius: 4 }
        }
    }
}

import QtQuick
import App.Theme

// What a page's place shows while the page itself is still being made: a heading bar and a few
// cards in the theme's shimmer, laid out as the pages' centred column.
Item {
    id: skeleton
    objectName: "pageSkeleton"
    readonly property real column: Math.min(width - 48, 800)

    Column {
        x: (skeleton.width - skeleton.column) / 2
        y: 24
        width: skeleton.column
        spacing: 16
        ShimmerLoader { width: Math.min(240, parent.width); height: 28; borderRadius: 6 }
        ShimmerLoader { width: Math.min(360, parent.width); height: 14; borderRadius: 4 }
        Repeater {
            model: 3
            ShimmerLoader { width: parent.width; height: 120; borderRadius: 12 }
        }
    }
}

import QtQuick
import App.Core
import App.Theme

// One placeholder shape (bar or circle) with a sheen crossing it every 1.5 s. Without `width`
// it takes the width its parent gives it.
Item {
    id: loader
    property real borderRadius: 0
    property bool circle: false
    property real margin: 0
    implicitHeight: 16 + 2 * margin
    ShimmerPainter {
        x: loader.margin
        y: loader.margin
        width: loader.width - 2 * loader.margin
        height: loader.height - 2 * loader.margin
        baseColor: AppTheme.shimmerBg
        highlightColor: AppTheme.shimmerHl
        radius: loader.borderRadius
        circle: loader.circle
        SequentialAnimation on v {
            loops: Animation.Infinite
            running: loader.visible
            NumberAnimation { from: -2; to: 2; duration: 1500; easing.type: Easing.InOutSine }
        }
    }
}

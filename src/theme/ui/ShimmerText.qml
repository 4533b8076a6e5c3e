import QtQuick
import App.Core
import App.Theme

// Text still being produced: a fainter band (the base colour at 40 %) crosses it every 1.6 s.
// The base colour is `baseColor`, by default the warm muted text colour.
Item {
    id: shimmer
    property string text
    property string textStyle: "bodyMedium"
    property int weight: -1
    property real size: -1
    property color baseColor: AppTheme.warmTextMutedClr
    property int maximumLineCount: 1
    property real v  // set by the sweep below, from -0.5 to 1.5
    implicitWidth: base.implicitWidth
    implicitHeight: base.implicitHeight
    NumberAnimation on v { from: -0.5; to: 1.5; duration: 1600; loops: Animation.Infinite; running: shimmer.visible }

    // The band's centre moves from (v) in alignment coordinates; it is a third of the width wide.
    readonly property real bandWidth: width / 3
    readonly property real bandX: (v + 1) / 2 * width - bandWidth / 2

    component Layer: AppText {
        width: shimmer.width
        text: shimmer.text
        textStyle: shimmer.textStyle
        weight: shimmer.weight
        size: shimmer.size
        wrapMode: shimmer.maximumLineCount > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: shimmer.maximumLineCount
    }
    Item {
        clip: true
        width: Math.max(0, Math.min(shimmer.width, shimmer.bandX))
        height: shimmer.height
        Layer { id: base; color: shimmer.baseColor }
    }
    Item {
        clip: true
        x: Math.max(0, shimmer.bandX)
        width: Math.max(0, Math.min(shimmer.width, shimmer.bandX + shimmer.bandWidth) - x)
        height: shimmer.height
        Layer { x: -parent.x; color: AppTheme.withAlpha(shimmer.baseColor, shimmer.baseColor.a * 0.4) }
    }
    Item {
        clip: true
        x: Math.max(0, Math.min(shimmer.width, shimmer.bandX + shimmer.bandWidth))
        width: shimmer.width - x
        height: shimmer.height
        Layer { x: -parent.x; color: shimmer.baseColor }
    }
}

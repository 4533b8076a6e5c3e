import QtQuick
import App.Core
import App.Theme

// The shadows of a rounded box, drawn behind it: place it as a sibling under the box with
// `target` set to the box. `shadows` is a shadow list of AppTheme (or of a control's own).
BoxShadowItem {
    id: shadow
    property Item target
    extent: 56
    x: target ? target.x - extent : 0
    y: target ? target.y - extent : 0
    width: target ? target.width + 2 * extent : 0
    height: target ? target.height + 2 * extent : 0
    visible: shadows.length > 0 && width > 2 * extent
    // An opaque box hides the shadow's middle: that part is then not drawn. While the box or the
    // two's parent fades, the middle shows through and is drawn. (A box painted with a see-through
    // gradient sets boxOpaque to false: a rectangle's gradient tells no one when it changes.)
    boxOpaque: {
        const box = shadow.target as Rectangle
        return box !== null && box.visible && box.opacity >= 1 && (shadow.parent === null || shadow.parent.opacity >= 1)
            && box.color.a >= 1
    }
}

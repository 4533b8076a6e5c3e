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
}

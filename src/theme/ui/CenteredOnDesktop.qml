import QtQuick
import App.Core
import App.Theme

// Keeps its content at a readable width on expanded windows (840 px and up), centred; narrower
// windows give it the full width.
Item {
    id: box
    property real maxContentWidth: 1280
    property real sideInset: 96
    default property alias content: inner.data
    readonly property bool expanded: UiLogic.isExpanded(Window.window ? Window.window.width : width)
    readonly property real contentWidth: expanded ? Math.min(width, UiLogic.centeredWidth(width, maxContentWidth, sideInset)) : width
    implicitHeight: inner.childrenRect.height
    Item {
        id: inner
        objectName: "centeredContent"
        width: box.contentWidth
        height: box.height
        x: (box.width - width) / 2
    }
}

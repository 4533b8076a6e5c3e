import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A list whose rows centre at clamp(w − 192, 0, 1280) on expanded windows; the list itself keeps
// its full width so the scroll bar stays at the edge. Rows read `rowWidth` for their width.
ListView {
    id: list
    property real maxContentWidth: 1280
    property real sideInset: 96
    property real leftInset: UiLogic.pageMargin
    property real rightInset: UiLogic.pageMargin
    readonly property bool expanded: UiLogic.isExpanded(Window.window ? Window.window.width : width)
    readonly property real availableWidth: width - leftInset - rightInset
    readonly property real rowWidth: expanded ? Math.min(availableWidth, UiLogic.centeredWidth(availableWidth, maxContentWidth, sideInset)) : availableWidth
    readonly property real rowX: leftInset + (availableWidth - rowWidth) / 2
    topMargin: 16
    bottomMargin: 32
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    ScrollBar.vertical: ScrollBar {}
}

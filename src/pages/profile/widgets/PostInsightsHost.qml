import QtQuick
import App.Core
import App.Theme
import App.Views.Profile

// Shows a post's insights wherever a post list asks for them: from 840 px a 380 px panel that
// slides in from the right over a dimmed window (a tap on the dim closes it, "Close insights"),
// narrower a draggable sheet opening at 60 % of the window's height (30 to 85 %). Each opening
// reads the figures afresh.
Item {
    id: host
    anchors.fill: parent
    // The width the layout breakpoint is read from: the window's.
    property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool expanded: UiLogic.isExpanded(windowWidth)

    Connections {
        target: PostInsightsPresenter
        function onRequested(post) { host.show(post) }
    }
    // The panel and the sheet are loaded by their addresses when first asked for, not with the
    // host, which every start makes.
    function show(post) {
        insights.open(Qt.resolvedUrl(host.expanded ? "PostInsightsPanel.qml" : "PostInsightsBottomSheet.qml"), { post: post })
    }
    SheetOnDemand { id: insights; within: host }
}

import QtQuick
import App.Theme
import App.Views.Profile

// A post's insights below 840 px: a draggable sheet opening at 60 % of the window's height.
DraggableSheet {
    id: bottom
    objectName: "insightsSheet"
    property var post: ({})
    openFraction: 0.6
    minFraction: 0.3
    maxFraction: 0.85
    PostInsightsViewModel { id: sheetInsights }
    Component.onCompleted: sheetInsights.start(post)
    PostInsightsSheet { width: bottom.bodyWidth; insights: sheetInsights; onCloseRequested: bottom.close() }
}

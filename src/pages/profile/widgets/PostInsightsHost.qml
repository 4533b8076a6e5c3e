import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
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
    function show(post) {
        const shown = (host.expanded ? panelComponent : sheetComponent).createObject(host, { post: post }) as T.Popup
        if (!shown) return
        shown.closed.connect(shown.destroy)
        shown.open()
    }

    Component {
        id: panelComponent
        Popup {
            id: panel
            objectName: "insightsPanel"
            property var post: ({})
            parent: T.Overlay.overlay
            modal: true
            dim: true
            // Escape reaches a popup only while it holds the focus.
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            x: parent ? parent.width - width : 0
            y: 0
            width: 380
            height: parent ? parent.height : 600
            padding: 20
            T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.26); Accessible.name: "Close insights" }
            enter: Transition { NumberAnimation { property: "x"; from: panel.parent ? panel.parent.width : 0; to: panel.parent ? panel.parent.width - panel.width : 0; duration: 250; easing.type: Easing.OutCubic } }
            background: Rectangle { color: AppTheme.bg; Rectangle { width: 1; height: parent.height; color: AppTheme.bdrHairline } }
            PostInsightsViewModel { id: panelInsights }
            Component.onCompleted: panelInsights.start(post)
            contentItem: Flickable {
                contentWidth: width
                contentHeight: panelSheet.height
                clip: true
                PostInsightsSheet { id: panelSheet; width: panel.availableWidth; insights: panelInsights; onCloseRequested: panel.close() }
            }
        }
    }
    Component {
        id: sheetComponent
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
    }
}

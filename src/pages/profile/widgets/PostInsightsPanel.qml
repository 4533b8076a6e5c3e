import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Theme
import App.Views.Profile

// A post's insights from 840 px: a 380 px panel sliding in from the right over a dimmed window.
AppPopup {
    id: panel
    objectName: "insightsPanel"
    property var post: ({})
    parent: T.Overlay.overlay
    modal: true
    dim: true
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

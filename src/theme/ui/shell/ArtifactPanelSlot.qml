import QtQuick
import App.Core
import App.Theme

// The right-hand end of the shell's working row: as wide as the document panel while it is shown
// (dragging the handle left widens it, a double-click closes it), zero wide while it is hidden.
// `panelSource` is the panel's file, given its width: an address, not a component, so the panel's
// types (the document viewers and their modules) load when the panel is first shown.
Item {
    id: slot
    objectName: "artifactPanelSlot"
    property url panelSource
    property real windowWidth: 1280
    readonly property var panel: AppScope.artifactPanel
    readonly property bool shown: panel ? panel.isShown : false
    readonly property var widths: ShellViewState.panelWidth(windowWidth, panel ? panel.storedWidth : -1)
    readonly property real panelWidth: widths.width
    property bool dragging: false
    // The panel is made when it is first shown and kept from then on, so a document's edits and
    // place survive a close; a start with the panel closed makes none of it before its first frame.
    property bool panelMade: false
    onShownChanged: if (shown) panelMade = true
    Component.onCompleted: if (shown) panelMade = true
    clip: true
    width: shown ? panelWidth : 0
    Behavior on width { enabled: !slot.dragging; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    Row {
        visible: slot.shown
        width: slot.panelWidth
        height: parent.height
        Rectangle {
            id: handle
            objectName: "panelDragHandle"
            width: 8
            height: parent.height
            color: "transparent"
            Rectangle {
                anchors.centerIn: parent
                width: 4; height: 48; radius: 2
                visible: dragArea.containsMouse || slot.dragging
                color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.4)
            }
            MouseArea {
                id: dragArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.SplitHCursor
                property real lastX: 0
                onPressed: function(mouse) { lastX = mapToItem(null, mouse.x, 0).x; slot.dragging = true }
                onPositionChanged: function(mouse) {
                    if (!pressed) return
                    const x = mapToItem(null, mouse.x, 0).x
                    const dx = x - lastX
                    lastX = x
                    slot.panel.setWidth(ShellViewState.panelWidthAfterDrag(slot.panelWidth, dx, slot.windowWidth))
                }
                onReleased: slot.dragging = false
                onCanceled: slot.dragging = false
                onDoubleClicked: slot.panel.requestClose()
            }
        }
        Loader {
            objectName: "artifactPanelLoader"
            width: slot.panelWidth - handle.width
            height: parent.height
            active: slot.panelMade
            source: slot.panelSource
        }
    }
}

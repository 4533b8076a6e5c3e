import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Core
import App.Theme
import App.Views

// The window's own caption over every routed page: minimise, maximise or restore, and close in
// the top-right corner (3 × 46 by 52 pixels, the reserve the top bars keep free); a drag strip
// where no shell top bar is; and resize handles along the edges, since the window has no frame.
Item {
    id: overlay
    default property alias content: holder.data
    readonly property var win: Window.window
    readonly property bool maximized: WindowManager.maximized
    readonly property bool dark: AppTheme.isDark
    Item { id: holder; anchors.fill: parent }

    // Where no top bar is (neither the shell's nor a page's), this strip moves the window; a
    // double-click maximises.
    MouseArea {
        objectName: "captionDragStrip"
        visible: !ShellChromeState.shellTopBarMounted && ShellChromeState.pageTopBars === 0
        x: 0; y: 0
        width: parent.width - 138
        height: 52
        z: 999
        acceptedButtons: Qt.LeftButton
        propagateComposedEvents: true
        property bool moving: false
        onPressed: function(mouse) { moving = false; mouse.accepted = true }
        onPositionChanged: if (pressed && !moving) { moving = true; WindowManager.startDrag() }
        onDoubleClicked: WindowManager.toggleMaximize()
    }

    component CaptionButton: AbstractButton {
        id: cb
        property bool closeButton: false
        property string iconSource
        property string label
        width: 46
        height: 52
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        Accessible.name: label
        readonly property bool hot: hovered || pressed
        background: Rectangle {
            color: cb.closeButton && cb.hot ? "#C42B1C"
                 : cb.pressed ? (overlay.dark ? "#0BFFFFFF" : "#06000000")
                 : cb.hovered ? (overlay.dark ? "#0FFFFFFF" : "#0A000000")
                 : "transparent"
            FocusRing { control: cb; ringRadius: 0 }
        }
        contentItem: Item {
            SvgIcon {
                anchors.centerIn: parent
                width: 14; height: 14
                source: cb.iconSource
                color: cb.closeButton && cb.hot ? "white"
                     : overlay.dark ? (cb.hovered || cb.pressed ? "white" : "#E4FFFFFF") : "#E4000000"
            }
        }
    }

    Row {
        id: captions
        objectName: "captionButtons"
        anchors.top: parent.top
        anchors.right: parent.right
        z: 1000
        CaptionButton { objectName: "captionMinimize"; iconSource: "assets/icons/ui_window_minimize.svg"; label: "Minimize"; onClicked: WindowManager.minimize() }
        CaptionButton {
            id: maxButton
            objectName: "captionMaximize"
            iconSource: overlay.maximized ? "assets/icons/ui_window_restore.svg" : "assets/icons/ui_window_maximize.svg"
            label: overlay.maximized ? "Restore" : "Maximize"
            onClicked: overlay.maximized ? WindowManager.restore() : WindowManager.maximize()
            function report() {
                const p = maxButton.mapToItem(null, 0, 0)
                WindowManager.setMaximizeButtonRect(Qt.rect(p.x, p.y, width, height))
            }
            onXChanged: report()
            Component.onCompleted: report()
        }
        CaptionButton { objectName: "captionClose"; iconSource: "assets/icons/ui_close.svg"; label: "Close"; closeButton: true; onClicked: WindowManager.close() }
        onWidthChanged: maxButton.report()
    }
    Connections { target: overlay; function onWidthChanged() { maxButton.report() } }

    // A frameless window still resizes from its edges and corners (not while maximised).
    component Edge: MouseArea {
        property int edges: 0
        z: 1001
        visible: !overlay.maximized
        hoverEnabled: true
        onPressed: WindowManager.startResize(edges)
    }
    readonly property int grip: 5
    Edge { edges: Qt.LeftEdge; x: 0; y: overlay.grip; width: overlay.grip; height: parent.height - 2 * overlay.grip; cursorShape: Qt.SizeHorCursor }
    Edge { edges: Qt.RightEdge; x: parent.width - overlay.grip; y: overlay.grip; width: overlay.grip; height: parent.height - 2 * overlay.grip; cursorShape: Qt.SizeHorCursor }
    Edge { edges: Qt.TopEdge; x: overlay.grip; y: 0; width: parent.width - 2 * overlay.grip - 138; height: 3; cursorShape: Qt.SizeVerCursor }
    Edge { edges: Qt.BottomEdge; x: overlay.grip; y: parent.height - overlay.grip; width: parent.width - 2 * overlay.grip; height: overlay.grip; cursorShape: Qt.SizeVerCursor }
    Edge { edges: Qt.TopEdge | Qt.LeftEdge; x: 0; y: 0; width: overlay.grip; height: overlay.grip; cursorShape: Qt.SizeFDiagCursor }
    Edge { edges: Qt.BottomEdge | Qt.RightEdge; x: parent.width - overlay.grip; y: parent.height - overlay.grip; width: overlay.grip; height: overlay.grip; cursorShape: Qt.SizeFDiagCursor }
    Edge { edges: Qt.BottomEdge | Qt.LeftEdge; x: 0; y: parent.height - overlay.grip; width: overlay.grip; height: overlay.grip; cursorShape: Qt.SizeBDiagCursor }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A bottom sheet that opens at `openFraction` of the window's height and can be dragged by its
// handle between `minFraction` and `maxFraction` of it; its content scrolls inside. Escape or a
// tap beside it closes it, and the keyboard goes back to what held it when it opened. Counts in
// ModalPresence while open. With `dialogOnDesktop`, a window
// 600 px wide or more shows it as a centred dialog instead: dimmed behind, as tall as its content
// within 24 px of the window's edges, all corners rounded, no handle; the wheel scrolls what does
// not fit.
//
//     DraggableSheet { id: sheet; Column { width: sheet.bodyWidth; ... } }
//     sheet.open()
T.Popup {
    id: sheet
    objectName: "draggableSheet"
    property real openFraction: 0.5
    property real minFraction: 0.3
    property real maxFraction: 0.8
    // The sheet's height as a share of the window's, moved by the handle.
    property real fraction: openFraction
    property bool dialogOnDesktop: false
    readonly property bool asDialog: dialogOnDesktop && parent !== null && parent.width >= 600
    readonly property real bodyWidth: width - 48
    default property alias content: contentColumn.data

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(640, parent.width) : 640
    height: !parent ? 400
            : asDialog ? Math.min(handleArea.height + scroller.contentHeight, parent.height - 48)
            : Math.round(parent.height * fraction)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? (asDialog ? Math.round((parent.height - height) / 2) : parent.height - height) : 0
    padding: 0
    background: null
    T.Overlay.modal: Rectangle { objectName: "sheetBarrier"; color: Qt.rgba(0, 0, 0, sheet.asDialog ? 0.54 : 0.08) }

    onAboutToShow: fraction = openFraction
    onClosed: _keysBack.handBack()
    ModalPresenceToken { active: sheet.visible }
    // Held by a property, not in the content: what a page puts in the sheet stays its own.
    readonly property KeyboardReturn _keysBack: KeyboardReturn { popup: sheet }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: sheet.asDialog ? 0 : 220; easing.type: Easing.OutCubic }
    }

    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            color: AppTheme.bgCard
            radius: 16
            border.width: AppTheme.isDark ? AppTheme.hairline : 0
            border.color: AppTheme.bdrLight
            Rectangle { visible: !sheet.asDialog; anchors.bottom: parent.bottom; width: parent.width; height: 16; color: AppTheme.bgCard }
        }
        // The handle: dragging it up grows the sheet, down shrinks it, within the bounds.
        Item {
            id: handleArea
            objectName: "sheetHandle"
            width: parent.width
            height: sheet.asDialog ? 16 : 28
            Rectangle {
                objectName: "dragHandle"
                visible: !sheet.asDialog
                anchors.centerIn: parent
                width: 36
                height: 4
                radius: 2
                color: AppTheme.withAlpha(AppTheme.bdrMedium, 0.6)
            }
            MouseArea {
                anchors.fill: parent
                enabled: !sheet.asDialog
                cursorShape: Qt.SizeVerCursor
                property real startY: 0
                property real startFraction: 0
                onPressed: function(mouse) {
                    startY = mapToItem(null, 0, mouse.y).y
                    startFraction = sheet.fraction
                }
                onPositionChanged: function(mouse) {
                    if (!pressed || !sheet.parent || sheet.parent.height <= 0)
                        return
                    const dy = mapToItem(null, 0, mouse.y).y - startY
                    sheet.fraction = Math.max(sheet.minFraction, Math.min(sheet.maxFraction, startFraction - dy / sheet.parent.height))
                }
            }
        }
        Flickable {
            id: scroller
            objectName: "sheetScroller"
            anchors.fill: parent
            anchors.topMargin: handleArea.height
            clip: true
            contentWidth: width
            contentHeight: contentColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Column {
                id: contentColumn
                x: 24
                width: scroller.width - 48
                spacing: 12
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The shell's hover tooltip: placed inside its anchor, it opens to the right of it after 400 ms of
// hover and hides as soon as the pointer leaves, or the anchor goes away or is hidden.
Item {
    id: tip
    property string message
    property Item anchorItem: parent
    // Keyboard focus on the anchor shows the tooltip too.
    property bool focusShows: false
    anchors.fill: parent

    HoverHandler { id: hover; onHoveredChanged: hovered ? tip._scheduleShow() : tip._hide() }
    onFocusShowsChanged: focusShows ? tip._scheduleShow() : tip._hide()
    onVisibleChanged: if (!visible) tip._hide()
    Component.onDestruction: tip._hide()
    Connections {
        target: tip.anchorItem
        ignoreUnknownSignals: true
        function onVisibleChanged() { if (!tip.anchorItem.visible) tip._hide() }
    }

    // Hides it until the pointer comes back or the keyboard's focus comes again.
    function dismiss() { tip._hide() }
    function _scheduleShow() { timer.restart() }
    function _hide() {
        timer.stop()
        const label = labelLoader.item as Popup
        if (label && label.opened) label.close()
    }

    Timer {
        id: timer
        interval: 400
        onTriggered: {
            if (!(tip.visible && tip.anchorItem && tip.anchorItem.visible && tip.message !== ""))
                return
            labelLoader.active = true
            const label = labelLoader.item as Popup
            label.open()
        }
    }

    // Made the first time it opens: a rail of buttons makes no popups it never shows.
    Loader {
        id: labelLoader
        active: false
        sourceComponent: labelComponent
    }
    Component {
        id: labelComponent
        Popup {
            id: label
            objectName: "rightTooltipLabel"
            parent: Overlay.overlay
            closePolicy: Popup.NoAutoClose
            focus: false
            modal: false
            padding: 0
            enter: null
            exit: null
            readonly property point at: {
                if (!opened || !tip.anchorItem || !parent) return Qt.point(0, 0)
                const p = tip.anchorItem.mapToItem(parent, tip.anchorItem.width, tip.anchorItem.height / 2)
                return Qt.point(p.x + 8, p.y - height / 2)
            }
            x: at.x
            y: at.y
            background: Rectangle { radius: 4; color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.92) }
            contentItem: Text {
                leftPadding: 8; rightPadding: 8; topPadding: 4; bottomPadding: 4
                text: tip.message
                textFormat: Text.PlainText
                color: AppTheme.bg
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
    }
}

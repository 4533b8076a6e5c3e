import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// Pictures and videos over the whole window on a dark veil, one at a time, paged with the arrow
// buttons, the Left and Right keys or a swipe, starting at `initialIndex` (clamped to the list).
// Only the page shown plays its video. Escape, the close button or a click on the veil closes it.
Popup {
    id: viewer
    // Each {"type": "image" | "video", "url"} (MediaAssets.image / .video).
    property var assets: []
    property int initialIndex: 0
    readonly property int count: assets ? assets.length : 0
    readonly property int currentIndex: pager.currentIndex

    // Opens the viewer over `list` at `index`.
    function show(list, index) {
        assets = list
        initialIndex = index
        open()
    }

    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Qt.rgba(0, 0, 0, 0.86) }
    // The page whose video may play: none until the viewer stands at its first page, so a video
    // the pager passes on its way there (its first page is current for a moment) makes no player.
    property int _playIndex: -1
    onAboutToShow: {
        _playIndex = -1
        pager.positionViewAtIndex(MediaAssets.clampIndex(initialIndex, count), ListView.Beginning)
    }
    onOpened: {
        pager.currentIndex = MediaAssets.clampIndex(initialIndex, count)
        pager.positionViewAtIndex(pager.currentIndex, ListView.Beginning)
        _playIndex = Qt.binding(() => pager.currentIndex)
        close_.forceActiveFocus()
    }
    onClosed: _playIndex = -1

    contentItem: Item {
        Keys.onLeftPressed: pager.decrementCurrentIndex()
        Keys.onRightPressed: pager.incrementCurrentIndex()
        MouseArea { anchors.fill: parent; onClicked: viewer.close() }
        ListView {
            id: pager
            objectName: "mediaViewerPager"
            anchors.fill: parent
            anchors.margins: 48
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 180
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: viewer.opened || viewer.visible ? viewer.assets : []
            delegate: Item {
                id: page
                required property var modelData
                required property int index
                width: pager.width
                height: pager.height
                Image {
                    objectName: "mediaViewerImage"
                    anchors.fill: parent
                    visible: page.modelData.type !== "video"
                    source: visible && page.modelData.url ? MediaAssets.imageSource(page.modelData.url) : ""
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                // The player is made only for the video on screen, and only then loads Qt Multimedia.
                Loader {
                    objectName: "mediaViewerVideo"
                    anchors.fill: parent
                    active: page.modelData.type === "video" && page.index === viewer._playIndex
                    source: "MediaVideoPage.qml"
                    onLoaded: item.url = Qt.binding(() => page.modelData.url)
                }
            }
        }
        AppText {
            objectName: "mediaViewerCounter"
            visible: viewer.count > 1
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 18 }
            text: (pager.currentIndex + 1) + " / " + viewer.count
            color: "white"
            textStyle: "labelMedium"
        }
        ViewerButton {
            id: previous
            objectName: "mediaViewerPrevious"
            visible: viewer.count > 1
            enabled: pager.currentIndex > 0
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 6 }
            glyph: "assets/icons/ui_chevron_left.svg"
            label: "Previous"
            onClicked: pager.decrementCurrentIndex()
        }
        ViewerButton {
            id: next
            objectName: "mediaViewerNext"
            visible: viewer.count > 1
            enabled: pager.currentIndex < viewer.count - 1
            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 6 }
            glyph: "assets/icons/ui_chevron_right.svg"
            label: "Next"
            onClicked: pager.incrementCurrentIndex()
        }
        ViewerButton {
            id: close_
            objectName: "mediaViewerClose"
            anchors { top: parent.top; right: parent.right; margins: 12 }
            glyph: "assets/icons/ui_close.svg"
            label: "Close"
            onClicked: viewer.close()
        }
    }

    component ViewerButton: AbstractButton {
        id: button
        property string glyph: ""
        property string label: ""
        width: 36; height: 36
        focusPolicy: Qt.StrongFocus
        opacity: enabled ? 1 : 0.35
        Accessible.name: label
        background: Rectangle {
            radius: 18
            color: Qt.rgba(1, 1, 1, button.hovered ? 0.2 : 0.12)
            FocusRing { control: button; ringRadius: 18 }
        }
        contentItem: SvgIcon { source: button.glyph; color: "white"; width: 16; height: 16 }
    }
}

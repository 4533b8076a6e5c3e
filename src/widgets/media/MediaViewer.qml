import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// Pictures and videos over the whole window in black, one page each, paged with the arrow buttons,
// the Left and Right keys or a swipe, starting at `initialIndex` (clamped to the list), titled
// "<page> / <count>". A picture fits the page and zooms with the wheel or a pinch; a video shows
// its still under a play mark with "Open video", which hands it to the platform's player: these
// views never play a video. Escape or the close button closes it.
AppPopup {
    id: viewer
    // Each {"type": "image" | "video", "url", "thumbnailUrl"?} (MediaAssets.image / .video).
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
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "black" }
    onAboutToShow: pager.positionViewAtIndex(MediaAssets.clampIndex(initialIndex, count), ListView.Beginning)
    onOpened: {
        pager.currentIndex = MediaAssets.clampIndex(initialIndex, count)
        pager.positionViewAtIndex(pager.currentIndex, ListView.Beginning)
        // Opened from the keys, the close button shows its ring: Return or Space will press it.
        viewer.keysTo(close_)
    }

    contentItem: Item {
        Keys.onLeftPressed: pager.decrementCurrentIndex()
        Keys.onRightPressed: pager.incrementCurrentIndex()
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
                readonly property bool isVideo: modelData.type === "video"
                readonly property string key: MediaAssets.pageKey(modelData, index)
                objectName: "mediaViewerPage_" + index
                width: pager.width
                height: pager.height
                Accessible.role: Accessible.Graphic
                Accessible.name: isVideo ? "Video preview, tap to play" : "Media preview"

                // A picture: fitted, zoomed with the wheel or a pinch and panned by dragging.
                Flickable {
                    id: zoom
                    anchors.fill: parent
                    visible: !page.isVideo
                    contentWidth: width * picture.scale
                    contentHeight: height * picture.scale
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: picture.scale > 1
                    clip: true
                    Image {
                        id: picture
                        objectName: "mediaViewerImage"
                        width: zoom.width
                        height: zoom.height
                        transformOrigin: Item.TopLeft
                        source: !page.isVideo && page.modelData.url ? MediaAssets.imageSource(page.modelData.url) : ""
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        Accessible.name: "Media preview"
                    }
                    PinchHandler { target: picture; minimumScale: 1; maximumScale: 4; enabled: !page.isVideo }
                    WheelHandler {
                        enabled: !page.isVideo
                        onWheel: event => picture.scale = Math.max(1, Math.min(4, picture.scale * (event.angleDelta.y > 0 ? 1.15 : 1 / 1.15)))
                    }
                }
                SpinnerIndicator {
                    anchors.centerIn: parent
                    visible: !page.isVideo && picture.status === Image.Loading
                    color: "white"
                }
                SvgIcon {
                    objectName: "mediaViewerBroken"
                    anchors.centerIn: parent
                    visible: !page.isVideo && picture.status !== Image.Ready && picture.status !== Image.Loading
                    width: 48; height: 48
                    source: "assets/icons/ui_image.svg"
                    color: Qt.rgba(1, 1, 1, 0.54)
                }

                // A video: its still under the play mark, and the button that hands it on.
                Column {
                    objectName: "mediaViewerVideo"
                    visible: page.isVideo
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 12
                    Item {
                        width: parent.width
                        height: still.status === Image.Ready ? Math.max(0, page.height - openVideo.height - 12) : 240
                        Image {
                            id: still
                            anchors.fill: parent
                            source: page.isVideo ? MediaAssets.imageSource(MediaAssets.stillUrl(page.modelData)) : ""
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            visible: status === Image.Ready
                            Accessible.name: "Video preview"
                        }
                        SvgIcon {
                            anchors.centerIn: parent
                            visible: still.status !== Image.Ready
                            width: 48; height: 48
                            source: "assets/icons/ui_image.svg"
                            color: Qt.rgba(1, 1, 1, 0.38)
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 64; height: 64; radius: 32
                            color: Qt.rgba(0, 0, 0, 0.55)
                            SvgIcon {
                                anchors.centerIn: parent
                                width: 28; height: 28
                                source: "assets/icons/ui_play.svg"
                                color: "white"
                            }
                        }
                    }
                    AbstractButton {
                        id: openVideo
                        objectName: "mediaViewerOpenVideo"
                        anchors.horizontalCenter: parent.horizontalCenter
                        focusPolicy: Qt.StrongFocus
                        padding: 10
                        Accessible.name: "Open video"
                        onClicked: MediaAssets.launchVideo(page.modelData.url)
                        background: Rectangle {
                            radius: 6
                            color: openVideo.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
                            FocusRing { control: openVideo; ringRadius: 6 }
                        }
                        contentItem: Row {
                            spacing: 8
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: "assets/icons/ui_external.svg"; color: "white" }
                            AppText { anchors.verticalCenter: parent.verticalCenter; text: "Open video"; color: "white"; textStyle: "labelLarge" }
                        }
                    }
                }
            }
        }
        AppText {
            objectName: "mediaViewerCounter"
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: 18 }
            text: (pager.currentIndex + 1) + " / " + viewer.count
            color: "white"
            size: 14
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
            anchors { top: parent.top; left: parent.left; margins: 12 }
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

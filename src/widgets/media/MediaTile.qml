import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A thumbnail of one picture or video at a fixed size: the picture (a video's still) cropped to the
// tile, the placeholder while it loads, when it fails or when there is no address, and a play mark
// over a video. The whole tile is one tap target that takes keyboard focus.
AbstractButton {
    id: tile
    // {"type": "image" | "video", "url", "thumbnailUrl"?} (MediaAssets.image / .video)
    property var asset: ({})
    // The tile's side (square), unless tileWidth / tileHeight say otherwise.
    property real size: 96
    property real tileWidth: size
    property real tileHeight: size
    property real radius: 6
    readonly property bool isVideo: !!asset && asset.type === "video"
    readonly property string url: asset && asset.url ? asset.url : ""
    readonly property string stillUrl: MediaAssets.stillUrl(asset)

    width: tileWidth
    height: tileHeight
    implicitWidth: tileWidth
    implicitHeight: tileHeight
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: isVideo ? "Video preview, tap to play" : "Media preview"
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: tile.radius
        color: "transparent"
        clip: true
        Image {
            id: picture
            objectName: "mediaTileImage"
            anchors.fill: parent
            visible: status === Image.Ready
            source: tile.stillUrl.length > 0 ? MediaAssets.imageSource(tile.stillUrl) : ""
            // Both sides: the app's image source reads a zero side as a zero size, not as "any".
            sourceSize.width: Math.ceil(tile.width * 2)
            sourceSize.height: Math.ceil(tile.height * 2)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            Accessible.name: "Media preview"
        }
        MediaPlaceholder {
            objectName: "mediaTilePlaceholder"
            anchors.fill: parent
            radius: tile.radius
            visible: picture.status !== Image.Ready
        }
        Rectangle {
            objectName: "mediaTilePlayMark"
            visible: tile.isVideo
            anchors.centerIn: parent
            width: Math.min(32, tile.width * 0.6); height: width; radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.55)
            SvgIcon {
                anchors.centerIn: parent
                width: parent.width * 0.45; height: width
                source: "assets/icons/ui_play.svg"
                color: "white"
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: tile.radius
            color: tile.pressed ? Qt.rgba(0, 0, 0, 0.12) : tile.hovered ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
        }
        FocusRing { control: tile; ringRadius: tile.radius }
    }
}

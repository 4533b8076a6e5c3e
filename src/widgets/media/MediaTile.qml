import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A thumbnail of one picture or video: the picture cropped to the tile, a video as a dark tile
// with a play mark. The whole tile is one tap target that takes keyboard focus.
AbstractButton {
    id: tile
    // {"type": "image" | "video", "url"} (MediaAssets.image / .video)
    property var asset: ({})
    property real size: 96
    property real radius: 6
    readonly property bool isVideo: !!asset && asset.type === "video"
    readonly property string url: asset && asset.url ? asset.url : ""

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: isVideo ? "Video" : "Picture"
    HoverHandler { cursorShape: tile.url.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }

    background: Rectangle {
        radius: tile.radius
        color: tile.isVideo ? "#1F1F1F" : AppTheme.subtleOverlay(0.06)
        // On the dark theme's background a video tile would have no edge.
        border.width: tile.isVideo && AppTheme.isDark ? 1 : 0
        border.color: AppTheme.bdrLight
        clip: true
        Image {
            id: picture
            objectName: "mediaTileImage"
            anchors.fill: parent
            visible: !tile.isVideo && status === Image.Ready
            source: !tile.isVideo && tile.url.length > 0 ? MediaAssets.imageSource(tile.url) : ""
            // Both sides: the app's image source reads a zero side as a zero size, not as "any".
            sourceSize.width: Math.ceil(tile.width * 2)
            sourceSize.height: Math.ceil(tile.height * 2)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        SvgIcon {
            anchors.centerIn: parent
            visible: !tile.isVideo && picture.status !== Image.Ready
            source: "assets/icons/ui_image.svg"
            color: AppTheme.txtTertiary
            width: 22; height: 22
        }
        Rectangle {
            objectName: "mediaTilePlayMark"
            visible: tile.isVideo
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            color: Qt.rgba(0, 0, 0, 0.55)
            border.color: Qt.rgba(1, 1, 1, 0.7)
            Text {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 1
                text: "\u25B6"
                color: "white"
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: tile.radius
            color: tile.hovered ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
        }
        FocusRing { control: tile; ringRadius: tile.radius }
    }
}

import QtQuick
import App.Core
import App.Theme

// A horizontal strip of media tiles, one tile high, that stops hard at both ends; an empty list
// takes no space. A tapped video goes to the platform's player outside the app; a tapped picture
// opens the viewer over the whole list (videos too) at that tile.
ListView {
    id: strip
    // Each {"type", "url", "thumbnailUrl"?} (MediaAssets.image / .video).
    property var assets: []
    property real tileSize: 48
    property real tileSpacing: 8
    property real tileRadius: 4
    readonly property int assetCount: assets ? assets.length : 0
    // Where the strip opens pictures; by default a viewer of its own.
    property var viewer: ownViewer

    orientation: ListView.Horizontal
    boundsBehavior: Flickable.StopAtBounds
    spacing: tileSpacing
    clip: true
    interactive: contentWidth > width
    implicitHeight: assetCount > 0 ? tileSize : 0
    implicitWidth: assetCount > 0 ? assetCount * tileSize + (assetCount - 1) * tileSpacing : 0
    height: implicitHeight
    visible: assetCount > 0
    model: assets
    delegate: MediaTile {
        required property var modelData
        required property int index
        objectName: "mediaCarouselTile_" + index
        asset: modelData
        size: strip.tileSize
        radius: strip.tileRadius
        onClicked: strip.handleTap(index)
    }

    function handleTap(i) {
        const asset = assets[i]
        if (asset && asset.type === "video")
            MediaAssets.launchVideo(asset.url)
        else if (strip.viewer)
            strip.viewer.show(assets, i)
    }

    MediaViewer { id: ownViewer }
}

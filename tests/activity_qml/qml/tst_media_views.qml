import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Media

// The shared media views, driven as a user would with the platform's link opener recorded (no
// video is played): the tile's labels and placeholder, the empty strip, a tapped video handed
// out and a tapped picture opening the viewer, the viewer's title and its "Open video" page, the
// initial index clamped. Renders in both themes under APP_RENDER_DIR.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: stripComponent; MediaCarousel { x: 20; y: 20 } }
    Component { id: viewerComponent; MediaViewer {} }
    Component { id: tileComponent; MediaTile { x: 20; y: 120 } }
    Component { id: placeholderComponent; MediaPlaceholder { x: 200; y: 120; width: 48; height: 48; radius: 4 } }

    function findShown(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findShown(kids[i], name)
            if (hit)
                return hit
        }
        return item.contentItem ? findShown(item.contentItem, name) : null
    }

    readonly property string base: "http://127.0.0.1:1/"
    readonly property var three: [MediaAssets.image(base + "a.png"), MediaAssets.video(base + "v.mp4", ""), MediaAssets.image(base + "c.png")]

    UserTestCase {
        name: "MediaViews"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function init() { linkOpener.clear() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function test_tilesAndPlaceholder_data() { return themes() }
        function test_tilesAndPlaceholder(data) {
            AppTheme.setModeOverride(data.mode)
            const video = createTemporaryObject(tileComponent, root, { asset: MediaAssets.video(base + "v.mp4", ""), size: 96 })
            compare(video.width, 96)
            compare(video.Accessible.name, "Video preview, tap to play")
            // An empty thumbnail: the still is the video's own address (which fails as a picture).
            compare(video.stillUrl, base + "v.mp4")
            verify(findShown(video, "mediaTilePlayMark") !== null)
            const image = createTemporaryObject(tileComponent, root, { asset: MediaAssets.image(""), x: 140, tileWidth: 96, tileHeight: 86 })
            compare(image.height, 86)
            compare(image.Accessible.name, "Media preview")
            verify(findShown(image, "mediaTilePlaceholder") !== null, "no address: the placeholder")
            verify(findShown(image, "mediaTilePlayMark") === null)
            const box = createTemporaryObject(placeholderComponent, root, { x: 260 })
            compare(box.Accessible.name, "No media")
            compare(box.color, Qt.rgba(0x8E / 255, 0x8E / 255, 0x93 / 255, 0.12))
            let taps = 0
            image.clicked.connect(() => ++taps)
            mouseClick(reached(image))
            compare(taps, 1)
            render("MediaTiles-" + data.mode)
        }

        function test_emptyStrip() {
            const strip = createTemporaryObject(stripComponent, root, { assets: [] })
            compare(strip.width, 0)
            compare(strip.height, 0)
        }

        function test_stripOpensVideoOutsideAndPicturesInTheViewer() {
            const strip = createTemporaryObject(stripComponent, root, { assets: root.three, tileSize: 48, tileSpacing: 8 })
            compare(strip.height, 48)
            compare(strip.width, 3 * 48 + 2 * 8)
            waitForRendering(strip)
            const tiles = [0, 1, 2].map(i => findShown(strip, "mediaCarouselTile_" + i))
            compare(tiles[2].x, 2 * 56)
            mouseClick(reached(tiles[1]))
            compare(linkOpener.links, [base + "v.mp4"])
            verify(!strip.viewer.opened, "a video opens outside the app and nothing inside")

            mouseClick(reached(tiles[2]))
            const viewer = strip.viewer
            tryVerify(() => viewer.opened)
            compare(findShown(viewer.contentItem, "mediaViewerCounter").text, "3 / 3")
            keyClick(Qt.Key_Left)
            tryCompare(viewer, "currentIndex", 1)
            compare(findShown(viewer.contentItem, "mediaViewerCounter").text, "2 / 3")
            // A press on a pager still moving only stops it: wait for the page to come to rest.
            const pager = findShown(viewer.contentItem, "mediaViewerPager")
            tryVerify(() => Math.abs(pager.contentX - pager.width) < 1 && !pager.moving)
            const open = findShown(viewer.contentItem, "mediaViewerOpenVideo")
            verify(open !== null, "the video's page offers Open video")
            render("MediaViewer-video")
            mouseClick(reached(open))
            compare(linkOpener.links, [base + "v.mp4", base + "v.mp4"])
            keyClick(Qt.Key_Escape)
            tryVerify(() => !viewer.visible)
        }

        // The viewer opened from the keys (Return on a picture's tile) shows them on its close
        // button with the ring, so the user sees what Return or Space will press; opened by a
        // click, the ring waits for Tab.
        function test_viewerOpensWithItsKeysShown_data() {
            return [{ tag: "by the keys", byKeys: true }, { tag: "by a click", byKeys: false }]
        }
        function test_viewerOpensWithItsKeysShown(data) {
            const strip = createTemporaryObject(stripComponent, root, { assets: root.three, tileSize: 48, tileSpacing: 8 })
            waitForRendering(strip)
            const tile = reached(findShown(strip, "mediaCarouselTile_2"))
            if (data.byKeys) {
                tile.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(tile)
            }
            const viewer = strip.viewer
            tryVerify(() => viewer.opened)
            const close = findShown(viewer.contentItem, "mediaViewerClose")
            verify(close.activeFocus, "the close button has the keys")
            compare(close.visualFocus, data.byKeys)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !viewer.visible)
        }

        function test_viewerIndexClamped_data() {
            return [{ tag: "7 of three", index: 7, title: "3 / 3" }, { tag: "-1", index: -1, title: "1 / 3" },
                    { tag: "middle", index: 1, title: "2 / 3" }]
        }
        function test_viewerIndexClamped(data) {
            const viewer = createTemporaryObject(viewerComponent, root)
            viewer.show(root.three, data.index)
            tryVerify(() => viewer.opened)
            compare(findShown(viewer.contentItem, "mediaViewerCounter").text, data.title)
            mouseClick(reached(() => findShown(viewer.contentItem, "mediaViewerClose")))
            tryVerify(() => !viewer.visible)
        }

        // Two assets at one address are two pages; an address that is not a web one opens nothing.
        function test_pagesAndLaunchRules() {
            compare(MediaAssets.pageKey(MediaAssets.image(base + "a.png"), 0), "image:0:" + base + "a.png")
            compare(MediaAssets.pageKey(MediaAssets.video(base + "a.png"), 1), "video:1:" + base + "a.png")
            const viewer = createTemporaryObject(viewerComponent, root)
            viewer.show([MediaAssets.image(base + "a.png"), MediaAssets.image(base + "a.png")], 0)
            tryVerify(() => viewer.opened)
            keyClick(Qt.Key_Right)
            tryCompare(viewer, "currentIndex", 1)
            viewer.close()
            const strip = createTemporaryObject(stripComponent, root, { assets: [MediaAssets.video("file:///tmp/v.mp4")] })
            waitForRendering(strip)
            mouseClick(reached(() => findShown(strip, "mediaCarouselTile_0")))
            compare(linkOpener.links, [])
        }
    }
}

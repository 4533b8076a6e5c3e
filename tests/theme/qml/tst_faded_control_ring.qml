import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The focus ring of a control drawn faded (a choice dimmed beside the one picked, a tile inside a
// faded card, in a row, a grid's flow or a scrolled view) shows at full strength around the
// control, while the control itself stays faded; and it goes with the keys.
Item {
    id: root
    width: 900
    height: 700

    Column {
        x: 20
        y: 20
        spacing: 12
        CleanButton { id: before; objectName: "before"; text: "Before" }
        // A tile faded itself, in a flow.
        Flow {
            width: 600
            spacing: 10
            Rectangle {
                id: dimmedTile
                objectName: "dimmedTile"
                width: 160
                height: 80
                radius: 12
                color: AppTheme.bgCard
                opacity: 0.42
                activeFocusOnTab: true
                FocusRing { control: dimmedTile; ringRadius: 12 }
            }
        }
        // A tile in a faded card.
        Rectangle {
            width: 400
            height: 120
            color: AppTheme.bgSecondary
            opacity: 0.5
            Rectangle {
                id: tileInFadedCard
                objectName: "tileInFadedCard"
                x: 40
                y: 20
                width: 160
                height: 80
                color: AppTheme.bgCard
                activeFocusOnTab: true
                FocusRing { control: tileInFadedCard }
            }
        }
        // A faded tile in a scrolled view.
        Flickable {
            id: scroller
            width: 400
            height: 120
            clip: true
            contentWidth: width
            contentHeight: 400
            Column {
                y: 10
                x: 10
                spacing: 10
                Item { width: 10; height: 10 }
                Rectangle {
                    id: scrolledTile
                    objectName: "scrolledTile"
                    width: 160
                    height: 60
                    color: AppTheme.bgCard
                    opacity: 0.42
                    activeFocusOnTab: true
                    FocusRing { control: scrolledTile }
                }
            }
        }
        CleanButton { id: after; objectName: "after"; text: "After" }
    }

    UserTestCase {
        name: "FadedControlRing"
        when: windowShown

        function init() { before.forceActiveFocus(Qt.OtherFocusReason) }

        // The focus mark drawn in the window: the ring, or what draws it over a faded control.
        function shownRing() {
            const rings = []
            const look = (item) => {
                for (let i = 0; i < item.children.length; ++i) {
                    const kid = item.children[i]
                    const named = kid.objectName === "focusRing" || kid.objectName === "focusRingOverFade"
                    if (named && kid.visible && kid.border.color.a > 0)
                        rings.push(kid)
                    look(kid)
                }
            }
            look(root)
            return rings.length === 1 ? rings[0] : null
        }
        function strength(item) {
            let o = 1
            for (let p = item; p; p = p.parent)
                o *= p.opacity
            return o
        }

        function test_ringStaysWholeOnAFadedControl_data() {
            return [
                { tag: "faded tile in a flow", tile: () => dimmedTile, fade: 0.42 },
                { tag: "tile in a faded card", tile: () => tileInFadedCard, fade: 0.5 },
                { tag: "faded tile in a scrolled view", tile: () => scrolledTile, fade: 0.42 },
            ]
        }
        function test_ringStaysWholeOnAFadedControl(data) {
            const tile = data.tile()
            reached(tile)
            keyClick(Qt.Key_Tab)
            for (let i = 0; i < 5 && !tile.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(tile.activeFocus, "Tab reaches the tile")
            let ring = null
            tryVerify(() => (ring = shownRing()) !== null, 5000, "one ring shows")
            compare(strength(ring), 1, "the ring is drawn at full strength")
            fuzzyCompare(strength(tile), data.fade, 0.001, "the tile stays faded")
            // Around the tile, standing off it as on any control.
            const at = ring.mapToItem(tile, 0, 0)
            fuzzyCompare(at.x, -4, 0.01)
            fuzzyCompare(at.y, -4, 0.01)
            fuzzyCompare(ring.width, tile.width + 8, 0.01)
            fuzzyCompare(ring.height, tile.height + 8, 0.01)
            // A scrolled view moves the ring with its content.
            if (tile === scrolledTile) {
                scroller.contentY = 20
                const moved = ring.mapToItem(tile, 0, 0)
                fuzzyCompare(moved.y, -4, 0.01)
                scroller.contentY = 0
            }
            keyClick(Qt.Key_Tab)
            verify(!tile.activeFocus)
            tryVerify(() => shownRing() === null || shownRing() !== ring, 5000, "the ring goes with the keys")
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Dashboard

// A glyph button of the dashboard's bar that opens a menu, as "More dashboard options" does, at
// the top right of the window: its tooltip shows on hover, and once pressed the menu it opens is
// never drawn over it.
Item {
    id: root
    width: 1200
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component {
        id: barButton
        Item {
            property alias button: more
            property alias menu: overflow
            x: root.width - 140
            y: 8
            width: 32; height: 32
            TileIconButton {
                id: more
                objectName: "overflowButton"
                anchors.fill: parent
                code: 0xF01D9
                tip: "More dashboard options"
                onClicked: overflow.open()
            }
            ElegantPopup {
                id: overflow
                anchor: more
                align: "end"
                items: [{ value: "reset", label: "Reset to default", icon: "assets/icons/ui_refresh.svg" }]
            }
        }
    }

    UserTestCase {
        name: "TileButtonMenu"
        when: windowShown

        function sceneRect(item) {
            const p = item.mapToItem(null, 0, 0)
            return Qt.rect(p.x, p.y, item.width, item.height)
        }
        function overlaps(a, b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
        }

        // The theme's tooltip, made the first time the button shows it.
        function tipOf(button) { return findChild(button, "toolTip") }

        function test_menuLeavesItsTooltipUncovered() {
            const bar = createTemporaryObject(barButton, root)
            const button = reached(bar.button)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => { const t = tipOf(button); return t && t.opened && t.text === "More dashboard options" }, 20000,
                      "the tooltip shows on hover")
            mouseClick(button)
            let menu = null
            tryVerify(() => { menu = drawnMenu(); return menu !== null && menu.width > 0 }, 20000, "the menu opens")
            const tip = tipOf(button)
            const tipShown = tip.opened && tip.opacity > 0
            verify(!tipShown || !overlaps(sceneRect(tip.contentItem), sceneRect(menu)),
                   "the menu at " + JSON.stringify(sceneRect(menu)) + " covers the tooltip at "
                   + JSON.stringify(sceneRect(tip.contentItem)))
            keyClick(Qt.Key_Escape)
            tryVerify(() => drawnMenu() === null)
            // Away and back: the tooltip shows again.
            mouseMove(root, 100, 400)
            tryVerify(() => !button.hovered)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => tipOf(button).opened, 20000, "the tooltip shows again")
        }
    }
}

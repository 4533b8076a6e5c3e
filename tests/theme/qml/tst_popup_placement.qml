import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// An elegant popup opened from a button in a zoomed pane (scaled as the shell's zoom scales the
// main pane) lies right beside that button, above it near the window's bottom and below it
// elsewhere, and inside the window, at every zoom; the button's tooltip never lies over the menu.
Item {
    id: root
    width: 800
    height: 600

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: pane
        Item {
            id: zoomed
            property real zoom: 1
            property real buttonY: 20
            property alias button: button
            property alias popup: popup
            property alias tip: tip
            width: root.width / zoom
            height: root.height / zoom
            scale: zoom
            transformOrigin: Item.TopLeft
            CleanButton {
                id: button
                objectName: "menuButton"
                x: 300
                y: zoomed.buttonY
                variant: "secondary"
                text: "Manage"
                onClicked: popup.open()
                AppToolTip { id: tip; visible: button.hovered; text: "Manage"; delay: 0 }
            }
            ElegantPopup {
                id: popup
                anchor: button
                items: [{ value: "edit", label: "Edit" }, { value: "done", label: "Mark done" },
                        { value: "aside", label: "Set aside" }, { value: "share", label: "Share" },
                        { value: "export", label: "Export" }, { value: "remove", label: "Remove", destructive: true }]
            }
        }
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findNamed(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "PopupPlacement"
        when: windowShown

        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function test_beside_data() {
            const rows = []
            for (const zoom of [0.8, 1, 1.25, 1.5])
                for (const place of ["top", "bottom"])
                    rows.push({ tag: place + " at zoom " + zoom, zoom: zoom, place: place })
            return rows
        }
        function test_beside(data) {
            AppTheme.setModeOverride(data.zoom === 1 ? "dark" : "light")
            // Near the bottom: the button's bottom edge 40 window pixels above the window's.
            const p = createTemporaryObject(pane, root, { zoom: data.zoom })
            p.buttonY = data.place === "top" ? 20 : (root.height - 40) / data.zoom - p.button.height
            const b = p.button
            tryVerify(function() { return userInput.reachable(b) }, 20000, userInput.lastReason())
            for (let opening = 0; opening < 2; ++opening) {
                mouseClick(b)
                const loader = findNamed(root.Window.window.contentItem, "popupMenuLoader")
                verify(loader, "no menu loader")
                tryVerify(function() { return loader.item && loader.item.opacity === 1 && loader.item.height > 0 })
                const m = loader.item.mapToItem(null, 0, 0, loader.item.width, loader.item.height)
                const a = b.mapToItem(null, 0, 0, b.width, b.height)
                verify(m.y >= 8 && m.y + m.height <= root.height - 8 + 0.5, "the menu spans " + m.y + "-" + (m.y + m.height))
                if (data.place === "bottom") {
                    verify(p.popup.opensAbove, "near the bottom the menu did not open above")
                    verify(Math.abs(a.y - 4 - (m.y + m.height)) <= 1, "the menu ends at " + (m.y + m.height) + ", the button starts at " + a.y)
                } else {
                    verify(!p.popup.opensAbove, "near the top the menu opened above")
                    verify(Math.abs(m.y - (a.y + a.height + 4)) <= 1, "the menu starts at " + m.y + ", the button ends at " + (a.y + a.height))
                }
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !loader.item })
            }
        }

        // The tooltip that came up while the pointer rests on the button is gone from over the
        // menu the click opened; it may come back once the menu is closed.
        function test_tooltipNotOverTheMenu() {
            AppTheme.setModeOverride("light")
            const p = createTemporaryObject(pane, root, { zoom: 1 })
            const b = p.button
            tryVerify(function() { return userInput.reachable(b) }, 20000, userInput.lastReason())
            mouseMove(b, b.width / 2, b.height / 2)
            tryVerify(function() { return p.tip.opened }, 20000, "the tooltip did not show")
            compare(p.tip.opacity, 1)
            mouseClick(b)
            const loader = findNamed(root.Window.window.contentItem, "popupMenuLoader")
            tryVerify(function() { return loader.item && loader.item.opacity === 1 })
            const m = loader.item.mapToItem(null, 0, 0, loader.item.width, loader.item.height)
            const t = p.tip.contentItem.mapToItem(null, 0, 0, p.tip.width, p.tip.height)
            const overlaps = t.x < m.x + m.width && m.x < t.x + t.width && t.y < m.y + m.height && m.y < t.y + t.height
            verify(overlaps, "the case needs a tooltip placed where the menu opens")
            tryVerify(function() { return !p.tip.visible || p.tip.opacity === 0 }, 20000, "the tooltip lies over the open menu")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !loader.item })
            compare(ModalPresence.menus, 0)
        }
    }
}

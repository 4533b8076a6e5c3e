import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The theme's hairline borders (cards, bars, buttons, menus) are at least one device pixel wide:
// half a pixel at a ratio of 1 draws broken in the software renderer, with gaps and uneven sides.
Item {
    id: root
    width: 600
    height: 400

    Component { id: cleanContainer; CleanContainer { width: 200; height: 80 } }
    Component { id: filterBar; ElegantFilterBar { width: 300; height: 48 } }
    Component { id: dropdownButton; ElegantDropdownButton { width: 200; label: "Status" } }

    UserTestCase {
        name: "Hairline"
        when: windowShown

        // Every shown rectangle with a border, from `item` down.
        function bordered(item) {
            if (!item || item.visible === false)
                return []
            let found = item.border !== undefined && item.border !== null && item.border.width > 0 ? [item] : []
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                found = found.concat(bordered(kids[i]))
            return found
        }

        function test_bordersAreWholeDevicePixels_data() {
            return [
                { tag: "clean container", component: cleanContainer },
                { tag: "filter bar", component: filterBar },
                { tag: "dropdown button", component: dropdownButton },
            ]
        }
        function test_bordersAreWholeDevicePixels(data) {
            const control = createTemporaryObject(data.component, root)
            verify(control !== null)
            waitForRendering(control)
            const ratio = control.Screen.devicePixelRatio > 0 ? control.Screen.devicePixelRatio : 1
            compare(AppTheme.hairline * ratio, 1, "the theme's hairline is not one device pixel")
            const surfaces = bordered(control)
            verify(surfaces.length > 0, "no bordered surface in " + data.tag)
            for (const item of surfaces)
                verify(item.border.width * ratio >= 1, data.tag + ": a border of " + item.border.width + " px, under one device pixel")
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// Colours that depend on the theme follow a theme change while their control stays open: the
// account popover's frame, its plan chip and the chip's text, opened in one theme and looked at
// in the other (a binding over a C++ helper that reads the theme itself kept the old shade).
Item {
    id: root
    width: 480
    height: 640

    Component { id: slotComponent; UserAvatarSlot { x: 20; y: 560 } }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit) return hit
        }
        if (item.contentItem && item.contentItem !== item) {
            const hit = find(item.contentItem, name)
            if (hit) return hit
        }
        if (item.background) {
            const hit = find(item.background, name)
            if (hit) return hit
        }
        return null
    }

    // Compared as drawn, 8 bits a channel: a Text keeps its colour as RGB, the helpers may answer in HSL.
    function same(a, b) { return String(a) === String(b) }

    UserTestCase {
        name: "ThemeBindings"
        when: windowShown

        function cleanup() { AppTheme.setModeOverride("") }

        function test_openPopoverFollowsTheTheme_data() {
            return [{ tag: "light to dark", from: "light", to: "dark" }, { tag: "dark to light", from: "dark", to: "light" }]
        }
        function test_openPopoverFollowsTheTheme(data) {
            AppTheme.setModeOverride(data.from)
            const slot = createTemporaryObject(slotComponent, root)
            verify(slot)
            mouseClick(reached(slot))
            // The popover is no child item of the slot: it sits in the slot's data.
            let popover = null
            for (let i = 0; i < slot.data.length; ++i)
                if (slot.data[i].objectName === "accountPopover") popover = slot.data[i]
            verify(popover)
            tryCompare(popover, "opened", true)
            const frame = popover.background
            const chip = find(popover.contentItem, "accountPlanChip")
            verify(chip)
            const chipText = find(chip.contentItem, "accountPlanText")
            verify(chipText)
            const darkAfter = data.to === "dark"
            verify(root.same(frame.border.color, AppTheme.subtleOverlayFor(!darkAfter, 0.08)))
            AppTheme.setModeOverride(data.to)
            compare(AppTheme.isDark, darkAfter)
            verify(root.same(frame.border.color, AppTheme.subtleOverlayFor(darkAfter, 0.08)), "frame " + frame.border.color)
            verify(root.same(chip.background.color, AppTheme.accentBgTintFor(darkAfter, AppTheme.accent)), "chip " + chip.background.color)
            verify(root.same(chipText.color, AppTheme.accentTextFor(darkAfter, AppTheme.accent)), "text " + chipText.color + " against " + AppTheme.accentTextFor(darkAfter, AppTheme.accent))
            keyClick(Qt.Key_Escape)
            tryCompare(popover, "opened", false)
        }
    }
}

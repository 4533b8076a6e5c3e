import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The theme's switch, check box, slider, drop-down choice and segmented control in both themes:
// "on" drawn in the control accent (the stock style drew it dark grey whatever the theme), "off"
// standing out from the page, reached with Tab (its focus ring then shows, clear of the page) and
// worked from the keyboard.
Item {
    id: root
    width: 480
    height: 400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: switchForm
        Column {
            x: 20; y: 20; spacing: 12
            property alias before: beforeField
            property alias control: sw
            Rectangle { id: beforeField; width: 40; height: 20; color: "transparent"; activeFocusOnTab: true; focus: true }
            ElegantSwitch { id: sw; text: "Default kit" }
        }
    }
    Component {
        id: checkForm
        Column {
            x: 20; y: 20; spacing: 12
            property alias before: beforeField
            property alias control: box
            Rectangle { id: beforeField; width: 40; height: 20; color: "transparent"; activeFocusOnTab: true; focus: true }
            ElegantCheckBox { id: box; width: 360; text: "I have the right to use these fonts in commercial documents." }
        }
    }
    Component {
        id: sliderForm
        Column {
            x: 20; y: 20; spacing: 12
            property alias before: beforeField
            property alias control: slider
            Rectangle { id: beforeField; width: 40; height: 20; color: "transparent"; activeFocusOnTab: true; focus: true }
            ElegantSlider { id: slider; width: 300; from: 1; to: 10; stepSize: 1; snapMode: ElegantSlider.SnapAlways; value: 6 }
        }
    }
    Component {
        id: comboForm
        Column {
            x: 20; y: 20; spacing: 12
            property alias before: beforeField
            property alias control: combo
            Rectangle { id: beforeField; width: 40; height: 20; color: "transparent"; activeFocusOnTab: true; focus: true }
            ElegantComboBox { id: combo; width: 300; model: ["Birthday", "Work Anniversary", "Wedding Anniversary", "Other"] }
        }
    }

    Component {
        id: segmentedForm
        Column {
            x: 20; y: 20; spacing: 12
            property alias before: beforeField
            property alias control: segmented
            Rectangle { id: beforeField; width: 40; height: 20; color: "transparent"; activeFocusOnTab: true; focus: true }
            ElegantSegmentedControl {
                id: segmented
                options: [{ value: 0, label: "You" }, { value: 1, label: "You + AI" }, { value: 2, label: "AI" }]
                selected: 0
                onChanged: (value) => selected = value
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
        for (const part of ["indicator", "background", "handle", "contentItem"])
            if (item[part] && item[part].parent === item) {
                const hit = findNamed(item[part], name)
                if (hit)
                    return hit
            }
        return null
    }

    // The WCAG contrast ratio of two opaque colours.
    function luminance(c) {
        function lin(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
    }
    function contrast(a, b) {
        const la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    UserTestCase {
        id: tc
        name: "FormControls"
        when: windowShown

        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function render(item, fileName) {
            if (appRenderDir.length === 0)
                return
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        function bothThemes(rows) {
            const out = []
            for (const mode of ["dark", "light"])
                for (const r of rows)
                    out.push(Object.assign({}, r, { tag: r.tag + "-" + mode, mode: mode, name: r.tag }))
            return out
        }
        // The colour drawn at the middle of `part`, read from the window's frame.
        function colourAt(part, dx) {
            const image = grabImage(root)
            const at = part.mapToItem(root, dx === undefined ? part.width / 2 : dx, part.height / 2)
            return image.pixel(Math.round(at.x), Math.round(at.y))
        }
        function near(a, b) {
            return Math.abs(a.r - b.r) < 0.03 && Math.abs(a.g - b.g) < 0.03 && Math.abs(a.b - b.b) < 0.03
        }

        // On is the accent; off still stands out from the page by 3:1 (a control's outline).
        function test_onAndOff_data() {
            return bothThemes([
                { tag: "switch", component: switchForm, part: "switchTrack", on: function(c) { c.checked = true }, off: function(c) { c.checked = false } },
                { tag: "checkBox", component: checkForm, part: "checkBoxBox", dx: 2, on: function(c) { c.checked = true }, off: null },
                { tag: "slider", component: sliderForm, part: "sliderFill", on: function(c) { c.value = 10 }, off: null },
                { tag: "sliderTrack", component: sliderForm, part: "sliderTrack", on: null, off: function(c) { c.value = 1 } },
            ])
        }
        function test_onAndOff(data) {
            AppTheme.setModeOverride(data.mode)
            const form = createTemporaryObject(data.component, root)
            const c = form.control
            tryVerify(function() { return userInput.reachable(c) }, 20000, userInput.lastReason())
            const part = findNamed(c, data.part)
            verify(part, "no " + data.part)
            if (data.on) {
                data.on(c)
                waitForRendering(root)
                tryVerify(function() { return near(colourAt(part, data.dx), AppTheme.controlAccent) }, 20000,
                          data.tag + " draws " + colourAt(part, data.dx) + " when on, not the accent " + AppTheme.controlAccent)
            }
            if (data.off) {
                data.off(c)
                waitForRendering(root)
                tryVerify(function() { return contrast(colourAt(part), AppTheme.bg) >= 3 }, 20000,
                          data.tag + " off (" + colourAt(part) + ") stands out from the page by only " + contrast(colourAt(part), AppTheme.bg).toFixed(2))
            }
            render(root, "FormControl-" + data.name + "-" + data.mode)
        }

        // Tab reaches the control and shows its focus ring; the keys change it.
        function test_keyboard_data() {
            return bothThemes([
                { tag: "switch", component: switchForm, key: Qt.Key_Space, read: function(c) { return c.checked }, before: false, after: true },
                { tag: "switch by Return", component: switchForm, key: Qt.Key_Return, read: function(c) { return c.checked }, before: false, after: true },
                { tag: "checkBox", component: checkForm, key: Qt.Key_Space, read: function(c) { return c.checked }, before: false, after: true },
                { tag: "slider right", component: sliderForm, key: Qt.Key_Right, read: function(c) { return c.value }, before: 6, after: 7 },
                { tag: "slider end", component: sliderForm, key: Qt.Key_End, read: function(c) { return c.value }, before: 6, after: 10 },
                { tag: "comboBox down", component: comboForm, key: Qt.Key_Down, read: function(c) { return c.currentText }, before: "Birthday", after: "Work Anniversary" },
                { tag: "segmented right", component: segmentedForm, key: Qt.Key_Right, read: function(c) { return c.selected }, before: 0, after: 1 },
            ])
        }
        function test_keyboard(data) {
            AppTheme.setModeOverride(data.mode)
            const form = createTemporaryObject(data.component, root)
            const c = form.control
            tryVerify(function() { return userInput.reachable(c) }, 20000, userInput.lastReason())
            form.before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(c.activeFocus, "Tab did not reach the " + data.tag)
            const ring = findNamed(c, "focusRing")
            verify(ring, "no focus ring")
            tryVerify(function() { return ring.visible }, 20000, "the focus ring does not show")
            verify(contrast(ring.border.color, AppTheme.bg) >= 3, "the focus ring " + ring.border.color + " is faint on the page")
            compare(data.read(c), data.before)
            keyClick(data.key)
            compare(data.read(c), data.after)
            // A click does not show the ring (it is for the keyboard).
            if (c.hasOwnProperty("checked")) {
                mouseClick(c, 10, c.height / 2)
                compare(data.read(c), !data.after)
            }
        }

        // The list opens beside its box and inside the window, the current choice marked; a click
        // on an option chooses it, the second opening too.
        function test_comboBoxList_data() {
            return bothThemes([{ tag: "top", y: 20 }, { tag: "bottom", y: 330 }])
        }
        function test_comboBoxList(data) {
            AppTheme.setModeOverride(data.mode)
            const form = createTemporaryObject(comboForm, root, { y: data.y })
            const c = form.control
            tryVerify(function() { return userInput.reachable(c) }, 20000, userInput.lastReason())
            for (const choice of ["Wedding Anniversary", "Other"]) {
                mouseClick(c)
                tryCompare(c.popup, "opened", true)
                const box = c.mapToItem(root, 0, 0, c.width, c.height)
                const list = c.popup.contentItem.mapToItem(root, 0, 0, c.popup.width, c.popup.height)
                verify(list.y >= 0 && list.y + c.popup.height <= root.height, "the list spans " + list.y + "-" + (list.y + c.popup.height))
                verify(Math.abs(list.y - (box.y + box.height)) < 16 || Math.abs(list.y + c.popup.height - box.y) < 16,
                       "the list (" + list.y + "+" + c.popup.height + ") is not beside its box at " + box.y)
                render(root, "ElegantComboBox-open-" + data.tag + "-" + data.mode)
                const index = c.find(choice)
                const option = findNamed(c.popup.contentItem, "comboOption" + index)
                verify(option, "no option " + choice)
                tryVerify(function() { return userInput.reachable(option) }, 20000, userInput.lastReason())
                mouseClick(option)
                tryCompare(c.popup, "visible", false)
                compare(c.currentText, choice)
            }
        }

        // By the keys alone: the list opens on Return, Enter or Space and stays open once the key
        // is let go (on Return it once only flashed), Down moves in it and Return chooses; opened
        // again, Escape leaves the choice as it was.
        function test_comboBoxByTheKeys_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter }, { tag: "Space", key: Qt.Key_Space }]
        }
        function test_comboBoxByTheKeys(data) {
            const form = createTemporaryObject(comboForm, root, { y: 20 })
            const c = form.control
            tryVerify(function() { return userInput.reachable(c) }, 20000, userInput.lastReason())
            c.forceActiveFocus(Qt.TabFocusReason)
            compare(c.currentText, "Birthday")
            keyClick(data.key)
            tryCompare(c.popup, "opened", true)
            waitForRendering(root)
            verify(c.popup.visible, "the list closed once the key was let go")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(c.popup, "visible", false)
            compare(c.currentText, "Work Anniversary")
            verify(c.activeFocus, "the keys are back on the box")
            keyClick(data.key)
            tryCompare(c.popup, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Escape)
            tryCompare(c.popup, "visible", false)
            compare(c.currentText, "Work Anniversary")
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The wheel time picker: the clock follows the (pinned) locale, the wheels show the value set from
// outside without reporting it as an edit, and a user's turn of a wheel changes `hour`/`minute`
// and reports `edited()`.
Item {
    id: root
    width: 360
    height: 260

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: pickerComponent; TumblerTimePicker { x: 20; y: 20 } }
    // The picker as the settings pages show it: in a modal popup, under the window's toast layer.
    Component { id: toastHostComponent; ToastHost {} }
    Component {
        id: pickerPopupComponent
        Popup {
            modal: true
            x: 20
            y: 20
            readonly property alias picker: popupPicker
            TumblerTimePicker { id: popupPicker; locale: Qt.locale("de_DE"); hour: 9; minute: 0 }
        }
    }
    SignalSpy { id: editedSpy; signalName: "edited" }

    UserTestCase {
        name: "TumblerTimePicker"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function init() { qmlWarnings.take() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function make(props) {
            const picker = createTemporaryObject(pickerComponent, root, props)
            verify(picker)
            editedSpy.target = picker
            editedSpy.clear()
            waitForRendering(picker)
            return picker
        }

        function labelAt(wheel) {
            return wheel.labels[wheel.currentIndex]
        }

        // The wheels a value set from outside lands on, per clock; none of it is an edit.
        function test_placesValue_data() {
            return [
                { tag: "24h 09:00", locale: "de_DE", hour: 9, minute: 0, hourLabel: "09", minuteLabel: "00", period: false, text: "09:00" },
                { tag: "24h 23:59", locale: "de_DE", hour: 23, minute: 59, hourLabel: "23", minuteLabel: "59", period: false, text: "23:59" },
                { tag: "24h midnight", locale: "de_DE", hour: 0, minute: 5, hourLabel: "00", minuteLabel: "05", period: false, text: "00:05" },
                { tag: "12h 09:30", locale: "en_US", hour: 9, minute: 30, hourLabel: "9", minuteLabel: "30", period: "AM" },
                { tag: "12h noon", locale: "en_US", hour: 12, minute: 0, hourLabel: "12", minuteLabel: "00", period: "PM" },
                { tag: "12h midnight", locale: "en_US", hour: 0, minute: 0, hourLabel: "12", minuteLabel: "00", period: "AM" },
                { tag: "12h 17:45", locale: "en_US", hour: 17, minute: 45, hourLabel: "5", minuteLabel: "45", period: "PM" },
            ]
        }
        function test_placesValue(data) {
            const picker = make({ locale: Qt.locale(data.locale), hour: data.hour, minute: data.minute })
            compare(picker.twelveHour, data.period !== false)
            compare(labelAt(picker.hourWheel), data.hourLabel)
            compare(labelAt(picker.minuteWheel), data.minuteLabel)
            compare(picker.periodWheel.visible, data.period !== false)
            if (data.period !== false)
                verify(labelAt(picker.periodWheel).toUpperCase().indexOf(data.period) >= 0, labelAt(picker.periodWheel))
            if (data.text)
                compare(picker.text, data.text)
            // Set again from outside after creation: still not an edit.
            picker.hour = (data.hour + 1) % 24
            compare(picker.hour, (data.hour + 1) % 24)
            compare(editedSpy.count, 0)
            compare(qmlWarnings.take().join("\n"), "")
        }

        // A key press on a focused wheel is the user's edit: it moves the value and says so.
        function test_keysEdit_data() {
            return [
                { tag: "24h hour up", locale: "de_DE", hour: 9, minute: 0, wheel: "hourWheel", key: Qt.Key_Down, hourAfter: 10, minuteAfter: 0 },
                { tag: "24h hour wraps", locale: "de_DE", hour: 23, minute: 0, wheel: "hourWheel", key: Qt.Key_Down, hourAfter: 0, minuteAfter: 0 },
                { tag: "24h minute down", locale: "de_DE", hour: 9, minute: 0, wheel: "minuteWheel", key: Qt.Key_Up, hourAfter: 9, minuteAfter: 59 },
                // The hour wheel keeps the period: past 11 AM comes 12 AM, midnight.
                { tag: "12h 11 AM on to 12 AM", locale: "en_US", hour: 11, minute: 0, wheel: "hourWheel", key: Qt.Key_Down, hourAfter: 0, minuteAfter: 0 },
                { tag: "12h 12 PM back to 11 PM", locale: "en_US", hour: 12, minute: 0, wheel: "hourWheel", key: Qt.Key_Up, hourAfter: 23, minuteAfter: 0 },
                { tag: "12h period to PM", locale: "en_US", hour: 9, minute: 15, wheel: "periodWheel", key: Qt.Key_Down, hourAfter: 21, minuteAfter: 15 },
            ]
        }
        function test_keysEdit(data) {
            const picker = make({ locale: Qt.locale(data.locale), hour: data.hour, minute: data.minute })
            const wheel = picker[data.wheel]
            wheel.forceActiveFocus()
            keyClick(data.key)
            tryCompare(picker, "hour", data.hourAfter)
            compare(picker.minute, data.minuteAfter)
            compare(editedSpy.count, 1)
        }

        // A drag on the minute wheel, as a user turns it, picks a later minute.
        function test_dragEdits() {
            const picker = make({ locale: Qt.locale("de_DE"), hour: 9, minute: 0 })
            const wheel = picker.minuteWheel
            const x = wheel.width / 2
            let y = wheel.height / 2
            mousePress(reached(wheel), x, y)
            for (let i = 0; i < 12; ++i) {
                y -= picker.rowHeight / 5
                mouseMove(wheel, x, y, 16)
            }
            mouseRelease(wheel, x, y)
            tryVerify(() => !wheel.moving)
            verify(picker.minute > 0, "minute stayed " + picker.minute)
            compare(picker.minute, wheel.currentIndex)
            verify(editedSpy.count >= 1)
        }

        // A click on a row the wheel shows, above or below the value, makes it the value, as an
        // edit; a click on the value itself changes nothing.
        function test_clickOnRowEdits_data() {
            return [
                { tag: "hour below", locale: "de_DE", wheel: "hourWheel", label: "10", hourAfter: 10, minuteAfter: 0, edits: 1 },
                { tag: "hour above", locale: "de_DE", wheel: "hourWheel", label: "08", hourAfter: 8, minuteAfter: 0, edits: 1 },
                { tag: "minute two below", locale: "de_DE", wheel: "minuteWheel", label: "02", hourAfter: 9, minuteAfter: 2, edits: 1 },
                { tag: "minute above, wrapping", locale: "de_DE", wheel: "minuteWheel", label: "59", hourAfter: 9, minuteAfter: 59, edits: 1 },
                { tag: "12h period to PM", locale: "en_US", wheel: "periodWheel", label: "PM", hourAfter: 21, minuteAfter: 0, edits: 1 },
                { tag: "the value itself", locale: "de_DE", wheel: "hourWheel", label: "09", hourAfter: 9, minuteAfter: 0, edits: 0 },
            ]
        }
        function test_clickOnRowEdits(data) {
            const picker = make({ locale: Qt.locale(data.locale), hour: 9, minute: 0 })
            const wheel = picker[data.wheel]
            mouseClick(reached(() => rowLabelled(wheel, data.label)))
            tryVerify(() => picker.hour === data.hourAfter && picker.minute === data.minuteAfter, 5000,
                      "now " + picker.hour + ":" + picker.minute)
            tryVerify(() => !wheel.moving)
            compare(editedSpy.count, data.edits)
            verify(wheel.activeFocus, "the clicked wheel has the focus")
        }
        // The shown row of a wheel that reads `label` (upper-cased for the period's).
        function rowLabelled(item, label) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.visible && child.opacity > 0 && child.text !== undefined && String(child.text).toUpperCase() === label)
                    return child
                const inside = rowLabelled(child, label)
                if (inside)
                    return inside
            }
            return null
        }

        // The mouse wheel turns a wheel too: a notch moves one row (towards the user for the next),
        // and it is an edit.
        function test_mouseWheelEdits_data() {
            return [
                { tag: "wheel down a notch", locale: "de_DE", wheel: "hourWheel", notches: -1, hourAfter: 10, minuteAfter: 0 },
                { tag: "wheel up a notch", locale: "de_DE", wheel: "minuteWheel", notches: 1, hourAfter: 9, minuteAfter: 59 },
                { tag: "12h wheel to PM", locale: "en_US", wheel: "periodWheel", notches: -1, hourAfter: 21, minuteAfter: 0 },
            ]
        }
        function test_mouseWheelEdits(data) {
            const picker = make({ locale: Qt.locale(data.locale), hour: 9, minute: 0 })
            const wheel = picker[data.wheel]
            const x = wheel.width / 2
            const y = wheel.height / 2
            mouseWheel(reached(wheel), x, y, 0, data.notches * 120)
            tryVerify(() => picker.hour === data.hourAfter && picker.minute === data.minuteAfter, 5000,
                      "now " + picker.hour + ":" + picker.minute)
            verify(editedSpy.count >= 1, "reported as an edit")
        }

        // The toast layer lies over the whole window; a modal popup hands a wheel turn only to the
        // topmost item under the pointer when that item lies in the popup, so the layer must not
        // stand in the way of the wheels below it.
        function test_mouseWheelInAModalPopup() {
            createTemporaryObject(toastHostComponent, root)
            const popup = createTemporaryObject(pickerPopupComponent, root)
            popup.open()
            tryVerify(() => popup.opened)
            const picker = popup.picker
            waitForRendering(picker)
            mouseWheel(reached(picker.hourWheel), picker.hourWheel.width / 2, picker.hourWheel.height / 2, 0, -120)
            tryVerify(() => picker.hour === 10, 5000, "now " + picker.hour)
        }

        // Tab goes from wheel to wheel, each showing the focus ring.
        function test_tabOrder() {
            const picker = make({ locale: Qt.locale("en_US"), hour: 9, minute: 0 })
            picker.hourWheel.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(picker.minuteWheel.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(picker.periodWheel.activeFocus)
        }

        // Minutes in steps: the wheel lists only the steps and a value between two shows the lower.
        function test_minuteStep() {
            const picker = make({ locale: Qt.locale("de_DE"), hour: 9, minute: 17, minuteStep: 15 })
            compare(picker.minuteWheel.count, 4)
            compare(labelAt(picker.minuteWheel), "15")
            compare(editedSpy.count, 0)
        }

        function test_render_data() { return [{ tag: "dark" }, { tag: "light" }] }
        function test_render(data) {
            AppTheme.setModeOverride(data.tag)
            const picker = make({ locale: Qt.locale("en_US"), hour: 17, minute: 30 })
            compare(qmlWarnings.take().join("\n"), "")
            if (appRenderDir.length > 0)
                grabImage(root).save(appRenderDir + "/TumblerTimePicker-" + data.tag + ".png")
            verify(picker.width > 0 && picker.height > 0)
        }
    }
}

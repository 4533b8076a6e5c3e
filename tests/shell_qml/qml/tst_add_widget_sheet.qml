import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Dashboard

// The dashboard's "Add a widget": the sheet's size by the window, its example requests, and that
// it closes only through "Close" and "Done", each time followed by the dashboard's refresh.
Item {
    id: root
    width: 1200
    height: 860

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: entryComponent; AddWidgetEntryPoint { x: 40; y: 40 } }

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
        return null
    }

    SignalSpy { id: finished; signalName: "finished" }

    UserTestCase {
        name: "AddWidgetSheet"
        when: windowShown

        function open() {
            const entry = createTemporaryObject(entryComponent, root)
            finished.clear()
            finished.target = entry
            mouseClick(reached(entry))
            tryVerify(() => entry.sheet !== null && entry.sheet.opened, 20000)
            return { entry: entry, sheet: entry.sheet }
        }

        function test_sizeByWindow_data() {
            return [{ tag: "1280 x 720", w: 1280, h: 720, width: 720, height: 619.2 },
                    { tag: "800 x 900", w: 800, h: 900, width: 752, height: 640 },
                    { tag: "900 x 800", w: 900, h: 800, width: 720, height: 640 }]
        }
        function test_sizeByWindow(data) {
            const o = open()
            o.sheet.windowWidth = data.w
            o.sheet.windowHeight = data.h
            fuzzyCompare(o.sheet.width, data.width, 0.01)
            fuzzyCompare(o.sheet.height, data.height, 0.01)
            mouseClick(reached(() => find(o.sheet.contentItem, "addWidgetClose")))
            // The dashboard going while the sheet still closes (the rail, a sign-out) takes the
            // sheet with it, and its closing handler finds nothing to throw on.
            failOnWarning(/TypeError/)
            const gone = watchGone(o.entry)
            o.entry.destroy()
            tryVerify(() => gone.object === null)
        }

        function test_closesOnlyThroughItsControls_data() {
            return [{ tag: "Close", control: "addWidgetClose" }, { tag: "Done", control: "addWidgetDone" }]
        }
        function test_closesOnlyThroughItsControls(data) {
            const o = open()
            // A tap on the barrier leaves it open.
            mouseClick(reached(root), 5, root.height - 5)
            wait(50)  // nothing marks a sheet that stays open: a pause, then the check
            verify(o.sheet.visible)
            compare(finished.count, 0)
            const presets = find(o.sheet.contentItem, "addWidgetPresets")
            verify(presets.visible)
            compare(find(presets, "preset_add_widget_metric").Accessible.name, "Track my daily egg collection across all sheds")
            mouseClick(reached(() => find(o.sheet.contentItem, data.control)))
            compare(finished.count, 1)
            tryVerify(() => o.entry.sheet === null, 20000)
            // Opened again, it is a fresh sheet, and its closing is followed by the refresh again.
            mouseClick(reached(o.entry))
            tryVerify(() => o.entry.sheet !== null && o.entry.sheet.opened, 20000)
            verify(find(o.entry.sheet.contentItem, "addWidgetPresets").visible)
            mouseClick(reached(() => find(o.entry.sheet.contentItem, data.control)))
            compare(finished.count, 2)
            tryVerify(() => o.entry.sheet === null, 20000)
        }

        // An example request is handed to the input, ready to edit: it is not sent.
        function test_presetFillsTheInputWithoutSending_data() {
            return [{ tag: "supplier", id: "add_widget_supplier", prompt: "Watch Hillside Feed & Grain for price changes on layer feed." },
                    { tag: "metric", id: "add_widget_metric", prompt: "Track my daily egg collection across all sheds." }]
        }
        function test_presetFillsTheInputWithoutSending(data) {
            const o = open()
            const presets = find(o.sheet.contentItem, "addWidgetPresets")
            mouseClick(reached(() => find(presets, "preset_" + data.id)))
            const field = find(find(o.sheet.contentItem, "addWidgetInput"), "chatInput")
            compare(field.text, data.prompt)
            verify(field.activeFocus)
            wait(100)  // nothing marks a message that is not sent: a pause, then the check
            compare(o.sheet.viewModel.chat.messages.count, 0)
            verify(!o.sheet.viewModel.chat.isSending)
            // The filled input hides the examples.
            verify(!presets.visible)
            mouseClick(reached(() => find(o.sheet.contentItem, "addWidgetClose")))
            tryVerify(() => o.entry.sheet === null, 20000)
        }
    }
}

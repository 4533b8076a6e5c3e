import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Dashboard

// A tile's "Tune this widget" sheet in both themes: the starting texts, the subject field with
// and without a subject, clearing it, the 500-character limit, Cancel, Escape while a save is
// out, and a render of each.
Item {
    id: root
    width: 1200
    height: 860

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: sheetComponent; WidgetSettingsSheet {} }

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

    UserTestCase {
        name: "WidgetSettingsSheet"
        when: windowShown

        function cleanup() { AppTheme.setModeOverride("") }

        function open(settings) {
            const sheet = createTemporaryObject(sheetComponent, root, { settings: settings })
            verify(sheet)
            sheet.open()
            tryCompare(sheet, "opened", true)
            return sheet
        }
        function editor(sheet, area) { return find(find(sheet.contentItem, area), "editor") }

        function test_states_data() {
            const subject = { id: "sub-1", name: "Ward 4" }
            return [
                { tag: "light, with subject", theme: "light", settings: { widgetInstanceId: "wi-1", synthesisFocus: "Pricing moves", actionPolicy: "Tell me", subject: subject }, name: "Ward 4", clear: true },
                { tag: "dark, with subject", theme: "dark", settings: { widgetInstanceId: "wi-1", synthesisFocus: "Pricing moves", actionPolicy: "Tell me", subject: subject }, name: "Ward 4", clear: true },
                { tag: "light, no subject", theme: "light", settings: { widgetInstanceId: "wi-1" }, name: "Nothing in particular yet", clear: false },
                { tag: "dark, no subject", theme: "dark", settings: { widgetInstanceId: "wi-1" }, name: "Nothing in particular yet", clear: false }
            ]
        }
        function test_states(data) {
            AppTheme.setModeOverride(data.theme)
            const sheet = open(data.settings)
            compare(find(sheet.contentItem, "subjectName").text, data.name)
            compare(find(sheet.contentItem, "clearSubject").visible, data.clear)
            compare(editor(sheet, "focusArea").text, data.settings.synthesisFocus || "")
            compare(editor(sheet, "policyArea").text, data.settings.actionPolicy || "")
            verify(sheet.asDialog)
            verify(sheet.width <= 520)
            if (appRenderDir.length > 0) {
                const image = grabImage(sheet.contentItem.parent)
                image.save(appRenderDir + "/settings_sheet_" + data.tag.replace(/[ ,]+/g, "_") + ".png")
            }
        }

        function test_clearSubject() {
            const sheet = open({ widgetInstanceId: "wi-1", subject: { id: "sub-1", name: "Ward 4" } })
            mouseClick(reached(() => find(sheet.contentItem, "clearSubject")))
            compare(find(sheet.contentItem, "subjectName").text, "Nothing in particular yet")
            compare(find(sheet.contentItem, "clearSubject").visible, false)
        }

        // While a save is out Escape leaves the sheet open with what was typed: a refused save is
        // shown in it, and the text is there to be saved again.
        function test_escapeWhileSaving() {
            const sheet = open({ widgetInstanceId: "wi-1", synthesisFocus: "Pricing" })
            const focusEditor = editor(sheet, "focusArea")
            tryVerify(() => focusEditor.activeFocus, 5000, "the sheet opens in its first field")
            keyClick(Qt.Key_End)
            type(" moves")
            shellTest.holdSettingsSaves(sheet.model, 500)
            mouseClick(reached(() => find(sheet.contentItem, "settingsSave")))
            tryVerify(() => shellTest.heldSettingsSaves() === 1, 5000, "the save is out")
            verify(sheet.model.saving)
            keyClick(Qt.Key_Escape)
            verify(sheet.visible, "Escape closed the sheet while it saved")
            shellTest.releaseSettingsSaves()
            tryCompare(sheet.model, "saving", false)
            verify(sheet.visible, "the refused save closed the sheet")
            verify(sheet.model.error.length > 0, "the refusal is shown")
            compare(focusEditor.text, "Pricing moves")
        }

        function test_limitAndCancel() {
            const sheet = open({ widgetInstanceId: "wi-1" })
            const focusEditor = editor(sheet, "focusArea")
            focusEditor.text = "x".repeat(501)
            compare(focusEditor.length, 500)
            mouseClick(reached(() => find(sheet.contentItem, "settingsCancel")))
            tryCompare(sheet, "visible", false)
            compare(sheet.model.saving, false)
            compare(sheet.model.error, "")
        }
    }
}

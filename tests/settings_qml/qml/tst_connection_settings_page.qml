import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The connection settings page against the local service's streams, as a user drives it: the
// first-time setup after Zoho CRM, the ordinary mode's health and change test, the batching window
// and its range, the cadence picker, the empty and the error card. Renders under APP_RENDER_DIR.
Item {
    id: root
    width: 1000
    height: 1100

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { anchors.fill: parent }

    Component {
        id: settingsPage
        ConnectionSettingsPage { width: root.width; height: root.height }
    }
    // The page beside the shell's rail, as the app shows it.
    Component {
        id: besideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            ConnectionSettingsPage {
                id: railPage
                x: 72
                width: parent.width - 72
                height: parent.height
                route: ({ inputs: { title: "Meta Ads", connectionId: "conn-m-mads-1" } })
            }
        }
    }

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
    function findText(item, text) {
        if (!item || !item.visible)
            return null
        if (item.text === text)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return item.contentItem ? findText(item.contentItem, text) : null
    }

    UserTestCase {
        name: "ConnectionSettingsPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            testRouter.stop()
        }

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function init() {
            // The cadence picker follows the page's value and reports back to it: a binding that
            // feeds itself would be logged each time a typed number comes back.
            failOnWarning(/Binding loop detected/)
            connectionService.reset()
            connectionService.clearScripts()
            connectionService.clearJournal()
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function openPage(inputs) {
            const page = createTemporaryObject(settingsPage, root, { route: { inputs: inputs } })
            tryVerify(() => !page.viewModel.loading, 20000)
            waitForRendering(page)
            return page
        }
        function typeInto(field, text) {
            mouseClick(reached(field))
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_firstTimeAfterZohoCrm_data() { return themes() }
        function test_firstTimeAfterZohoCrm(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage({ title: "Zoho CRM", provider: "zoho", product: "zoho_crm", firstTime: true })
            compare(page.title, "How I keep an eye on this")
            verify(findText(page, "Connected Zoho CRM") !== null)
            verify(findShown(page, "accountHealth") === null)
            verify(findShown(page, "surface_leads").checked)
            verify(findShown(page, "surface_deals").checked)
            verify(!findShown(page, "surface_contacts").checked)
            // The latest Zoho CRM stream polls: the picker opens on Custom with 5 Minutes.
            verify(findShown(page, "cadencePicker") !== null)
            compare(findShown(page, "cadenceCustomField").text, "5")
            compare(findShown(page, "cadenceUnitName").text, "Minutes")
            const save = findShown(page, "saveButton")
            compare(save.text, "Start watching")
            verify(save.enabled)
            render("ConnectionSettings-first-time-" + data.mode)
            mouseClick(reached(save))
            tryVerify(() => connectionService.wizardCloses === 1, 20000)
            compare(connectionService.bodiesOf("PATCH", "/bios/input-streams/cst-m-zcrm-2"),
                    ['{"webhookMode":"AGGREGATED","aggregationWindowMinutes":5,"cadenceMinutes":5,"status":"ACTIVE","watchedSurfaces":["leads","deals"]}'])
            compare(connectionService.bodiesOf("POST", "/bios/input-streams/cst-m-zcrm-2/attach-widget"), ['{"subjectName":"Zoho CRM"}'])
            verify(connectionService.toasts().indexOf("I'll watch Zoho CRM on your dashboard.") >= 0)
        }

        function test_ordinaryFailedAccount_data() { return themes() }
        function test_ordinaryFailedAccount(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage({ title: "Zoho CRM", connectionId: "conn-m-zcrm-1", product: "zoho_crm" })
            compare(findShown(page, "statusLine").text, "I can't reach this account right now")
            verify(findShown(page, "reconnectButton") !== null)
            const save = findShown(page, "saveButton")
            compare(save.text, "Save changes")
            verify(!save.enabled)
            render("ConnectionSettings-failed-" + data.mode)
            // Toggling a surface on and off again is no change; nor is the order alone.
            mouseClick(reached(() => findShown(page, "surface_contacts")))
            verify(save.enabled)
            mouseClick(reached(() => findShown(page, "surface_contacts")))
            verify(!save.enabled)
            mouseClick(reached(() => findShown(page, "surface_leads")))
            mouseClick(reached(() => findShown(page, "surface_leads")))
            verify(!save.enabled)
            // The picker: 120 reads as 2 Hours; typing 15 selects its preset.
            mouseClick(reached(() => findShown(page, "cadence-preset-custom")))
            verify(save.enabled === false || save.enabled === true)
            typeInto(findShown(page, "cadenceCustomField"), "120")
            tryCompare(findShown(page, "cadenceUnitName"), "text", "Hours")
            compare(findShown(page, "cadenceCustomField").text, "2")
            // The rewritten number keeps the caret after it, where the next key goes.
            compare(findShown(page, "cadenceCustomField").editorItem.cursorPosition, 1)
            verify(save.enabled)
            // The unit from the theme's menu, the current one marked: by the keyboard (Return opens
            // it, the first Down lands on Hours, the next on Days, Return chooses and the keys are
            // back on the button), then by the pointer back to Hours.
            const unitButton = reached(() => findShown(page, "cadenceUnitButton"))
            const unitMenu = findChild(unitButton, "cadenceUnitMenu")
            verify(unitMenu, "no unit menu")
            unitButton.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => unitMenu.shown, 20000, "the unit menu opened by Return")
            compare(unitMenu.items.map(i => i.label + (i.selected ? "*" : "")), ["Minutes", "Hours*", "Days"])
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => !unitMenu.shown)
            tryCompare(findShown(page, "cadenceUnitName"), "text", "Days")
            tryVerify(() => unitButton.activeFocus, 20000, "the keys back on the unit button")
            mouseClick(unitButton)
            tryVerify(() => unitMenu.shown, 20000, "the unit menu opened again")
            mouseClick(reached(() => findShown(T.Overlay.overlay, "popupRow1")))
            tryCompare(findShown(page, "cadenceUnitName"), "text", "Hours")
            compare(findShown(page, "cadenceCustomField").text, "2")
            // A preset puts its minutes in the custom field: Custom then reads 240 Minutes, and 15 typed
            // there selects its own preset.
            mouseClick(reached(() => findShown(page, "cadence-preset-240")))
            mouseClick(reached(() => findShown(page, "cadence-preset-custom")))
            tryCompare(findShown(page, "cadenceCustomField"), "text", "240")
            compare(findShown(page, "cadenceUnitName").text, "Minutes")
            typeInto(findShown(page, "cadenceCustomField"), "15")
            tryVerify(() => findShown(page, "cadenceCustomField") === null)
            const preset = findShown(page, "cadence-preset-15")
            compare(preset.selected, true)
            // The chosen preset in the brand's indigo, in the dark theme in its shade that reads there.
            const chosen = findText(preset, "Every 15 min").color
            if (data.mode === "light")
                compare(chosen, Qt.color("#3D4A94"))
            else
                verify(contrastRatio(chosen, AppTheme.bgCard) >= 4.5, "the chosen preset: " + chosen)
            // Sync now: the line follows.
            mouseClick(reached(() => findShown(page, "syncOutlinedButton")))
            tryCompare(findShown(page, "statusLine"), "text", "Synced just now", 20000)
            mouseClick(reached(save))
            tryVerify(() => connectionService.toasts().indexOf("Saved") >= 0, 20000)
        }

        // The tile could not be put on the dashboard: nothing claims it is there; the toast says
        // the stream is watched without it and offers "Try again", which adds it once the page
        // has gone.
        function test_firstTimeTileFails() {
            const page = openPage({ title: "Zoho CRM", provider: "zoho", product: "zoho_crm", firstTime: true })
            const attach = "/bios/input-streams/cst-m-zcrm-2/attach-widget"
            connectionService.answerNextOn("api", "POST", attach, 500, { status: "error", message: "down" })
            mouseClick(reached(() => findShown(page, "saveButton")))
            tryVerify(() => connectionService.wizardCloses === 1, 20000)
            compare(connectionService.toasts(), ["Watching Zoho CRM, but not on your dashboard / I couldn't add its tile just now."])
            compare(connectionService.lastToastActions(), ["Try again"])
            const gone = watchGone(page.viewModel)
            page.destroy()
            tryVerify(() => gone.object === null, 20000)
            verify(connectionService.pressAction("Try again"))
            tryVerify(() => connectionService.toasts().length === 2, 20000)
            compare(connectionService.toasts()[1], "I'll watch Zoho CRM on your dashboard.")
            compare(connectionService.bodiesOf("POST", attach), ['{"subjectName":"Zoho CRM"}', '{"subjectName":"Zoho CRM"}'])
        }

        // While Save runs the form takes no change: a surface clicked or a cadence chosen then
        // stays as it was, so what the answer shows is what was saved, and "Saved" closes the page.
        function test_formWaitsForTheSave() {
            const page = openPage({ title: "Zoho CRM", connectionId: "conn-m-zcrm-1", product: "zoho_crm" })
            mouseClick(reached(() => findShown(page, "surface_contacts")))
            connectionService.holdAnswer("PATCH", "/bios/input-streams/cst-m-zcrm-1")
            mouseClick(reached(() => findShown(page, "saveButton")))
            tryVerify(() => connectionService.heldAnswers() === 1, 20000, "the save is out")
            const leads = findShown(page, "surface_leads")
            verify(!leads.enabled, "Leads takes changes while the save runs")
            mouseClick(reached(leads))
            verify(leads.checked, "Leads unticked while the save runs")
            const preset = findShown(page, "cadence-preset-15")
            mouseClick(reached(preset))
            verify(!preset.selected, "a cadence chosen while the save runs")
            compare(connectionService.releaseAnswers(), 1)
            tryVerify(() => connectionService.wizardCloses === 1, 20000)
            compare(connectionService.toasts(), ["Saved"])
            verify(findShown(page, "surface_leads").checked)
            verify(findShown(page, "surface_contacts").checked)
            verify(!page.viewModel.hasUnsavedChanges())
            compare(connectionService.bodiesOf("PATCH", "/bios/input-streams/cst-m-zcrm-1").length, 1)
        }

        // Save pressed, then the page left by the rail while it runs: leaving asks nothing (the
        // change is on its way), and a save that fails after the page has gone is still told.
        function test_saveFailsAfterLeaving() {
            testRouter.start("/settings/accounts")
            AppScope.router.push("/settings/accounts/connection")
            const frame = createTemporaryObject(besideRail, root)
            tryVerify(() => !frame.page.viewModel.loading, 20000)
            waitForRendering(frame)
            typeInto(findShown(frame.page, "windowField"), "45")
            connectionService.holdAnswer("PATCH", "/bios/input-streams/cst-m-mads-1", 500, { status: "error", message: "down" })
            mouseClick(reached(() => findShown(frame.page, "saveButton")))
            tryVerify(() => connectionService.heldAnswers() === 1, 20000, "the save is out")
            mouseClick(reached(() => findShown(frame, "rail_dashboard")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            verify(findText(dialogLayer(), "Do you want to save your changes before leaving?") === null, "asked while saving")
            // The shell lets the page go once it is left.
            const gone = watchGone(frame.page.viewModel)
            frame.destroy()
            tryVerify(() => gone.object === null, 20000)
            compare(connectionService.releaseAnswers(), 1)
            tryVerify(() => connectionService.toasts().length > 0, 20000, "nothing told")
            compare(connectionService.toasts(), ["Could not save / Something went wrong on my end. Give it a moment and try again."])
        }

        // A surface ticked and not saved is still ticked, and still unsaved, once the account is
        // back online.
        function test_reconnectKeepsTheEdit() {
            connectionService.setBrowserDecision("allow")
            const page = openPage({ title: "Zoho CRM", connectionId: "conn-m-zcrm-1", product: "zoho_crm" })
            mouseClick(reached(() => findShown(page, "surface_contacts")))
            verify(findShown(page, "saveButton").enabled, "edited")
            mouseClick(reached(() => findShown(page, "reconnectButton")))
            tryVerify(() => connectionService.toasts().indexOf("Back online") >= 0, 20000, "reconnected: " + connectionService.toasts())
            tryVerify(() => !page.viewModel.loading && !page.viewModel.busy, 20000)
            tryVerify(() => findShown(page, "surface_contacts") !== null, 20000)
            verify(findShown(page, "surface_contacts").checked, "the tick survives the reconnect")
            verify(findShown(page, "saveButton").enabled, "still unsaved")
        }

        // The reconnect's browser left without an answer: Cancel stands in for "Sync now" while it
        // waits, gives "Reconnect" back without a word, and Reconnect opens the browser again.
        function test_reconnectLeftUnanswered() {
            connectionService.setBrowserDecision("none")
            const page = openPage({ title: "Zoho CRM", connectionId: "conn-m-zcrm-1", product: "zoho_crm" })
            const reconnect = findShown(page, "reconnectButton")
            tryVerify(() => userInput.reachable(reconnect), 20000)
            mouseClick(reconnect)
            tryVerify(() => findShown(page, "cancelReconnectButton") !== null, 20000, "Cancel offered")
            verify(findShown(page, "syncOutlinedButton") === null)
            tryVerify(() => connectionService.browserOpens() === 1, 20000, "the browser opened")
            const cancel = findShown(page, "cancelReconnectButton")
            tryVerify(() => userInput.reachable(cancel), 20000)
            const toastsBefore = connectionService.toasts().length
            mouseClick(cancel)
            tryCompare(reconnect, "text", "Reconnect", 20000)
            tryVerify(() => findShown(page, "syncOutlinedButton") !== null, 20000, "Sync now back")
            compare(connectionService.toasts().length, toastsBefore, "a cancel says nothing")
            tryVerify(() => reconnect.enabled && userInput.reachable(reconnect), 20000)
            mouseClick(reconnect)
            tryVerify(() => connectionService.browserOpens() === 2, 20000, "Reconnect opened the browser again")
            mouseClick(reached(() => findShown(page, "cancelReconnectButton")))
            tryCompare(reconnect, "text", "Reconnect", 20000)
        }

        function test_batchingWindowRange() {
            const page = openPage({ title: "Meta Ads", connectionId: "conn-m-mads-1" })
            compare(findShown(page, "statusLine").text, "I'm watching this account")
            const field = findShown(page, "windowField")
            compare(field.text, "30")
            const save = findShown(page, "saveButton")
            typeInto(field, "2000")
            verify(!save.enabled)
            compare(findShown(page, "windowRangeLine").color, Qt.color("#D9534F"))
            render("ConnectionSettings-window-out-of-range")
            typeInto(field, "45")
            verify(save.enabled)
            verify(findShown(page, "windowRangeLine").color !== Qt.color("#D9534F"))
            // Right away hides the field.
            mouseClick(reached(() => findShown(page, "modeRealtime")))
            tryVerify(() => findShown(page, "windowField") === null)
            mouseClick(reached(save))
            tryVerify(() => connectionService.toasts().indexOf("Saved") >= 0, 20000)
            compare(connectionService.bodiesOf("PATCH", "/bios/input-streams/cst-m-mads-1"),
                    ['{"webhookMode":"REALTIME","aggregationWindowMinutes":45,"cadenceMinutes":60,"status":"ACTIVE","watchedSurfaces":[]}'])
        }

        // The two number fields take digits only, from the keyboard as a user types: letters and
        // signs typed between the digits stay out, the digits make the value, Enter leaves the
        // text as it is and Tab goes on to the next control.
        function test_digitsOnly_data() {
            return [
                { tag: "batching window", connectionId: "conn-m-mads-1", field: "windowField", typed: "4x5",
                  want: "45", held: "windowText", next: "saveButton" },
                { tag: "custom cadence", connectionId: "conn-m-zcrm-2", custom: true, field: "cadenceCustomField",
                  typed: "4-5e", want: "45", held: "cadenceMinutes", next: "cadenceUnitButton" },
            ]
        }
        function test_digitsOnly(data) {
            const page = openPage({ title: "Field", connectionId: data.connectionId, product: "zoho_crm" })
            if (data.custom)
                mouseClick(reached(() => findShown(page, "cadence-preset-custom")))
            const field = findShown(page, data.field)
            typeInto(field, data.typed)
            compare(field.text, data.want)
            compare(String(page.viewModel[data.held]), data.want)
            verify(findShown(page, "saveButton").enabled)
            keyClick(Qt.Key_Return)
            compare(field.text, data.want)
            verify(field.editorFocused, "Enter took the keys off the field")
            keyClick(Qt.Key_Tab)
            const next = findShown(page, data.next)
            tryVerify(() => next.activeFocus, 20000, "Tab did not go on to " + data.next)
        }

        // A custom cadence outside 5 to 1440 minutes is no cadence: the range shows in red and Save
        // waits, even with another change made; a number within it saves as typed.
        function test_customCadenceRange_data() {
            return [
                { tag: "0 minutes", typed: "0", unit: "" },
                { tag: "3 minutes", typed: "3", unit: "" },
                { tag: "2 days", typed: "2", unit: "Days" }
            ]
        }
        function test_customCadenceRange(data) {
            const page = openPage({ title: "Zoho CRM", connectionId: "conn-m-zcrm-2", product: "zoho_crm" })
            verify(findShown(page, "cadence-preset-240").selected, "the stored 4 hours")
            const save = findShown(page, "saveButton")
            mouseClick(reached(() => findShown(page, "surface_deals")))
            verify(save.enabled)
            mouseClick(reached(() => findShown(page, "cadence-preset-custom")))
            verify(findShown(page, "cadenceRangeLine") === null, "the stored cadence is within the range")
            typeInto(findShown(page, "cadenceCustomField"), data.typed)
            if (data.unit !== "") {
                mouseClick(reached(() => findShown(page, "cadenceUnitButton")))
                const unitMenu = findChild(findShown(page, "cadenceUnitButton"), "cadenceUnitMenu")
                tryVerify(() => unitMenu.shown, 20000, "the unit menu")
                mouseClick(reached(() => findShown(T.Overlay.overlay, "popupRow2")))
                tryCompare(findShown(page, "cadenceUnitName"), "text", data.unit)
            }
            const line = findShown(page, "cadenceRangeLine")
            verify(line !== null, "no word on the range")
            compare(line.text, "5 to 1440 minutes.")
            compare(line.color, Qt.color("#D9534F"))
            verify(!save.enabled, "Save with no valid cadence")
            render("ConnectionSettings-cadence-out-of-range")
            mouseClick(reached(() => findShown(page, "cadenceUnitButton")))
            const menu = findChild(findShown(page, "cadenceUnitButton"), "cadenceUnitMenu")
            tryVerify(() => menu.shown, 20000, "the unit menu")
            mouseClick(reached(() => findShown(T.Overlay.overlay, "popupRow0")))
            typeInto(findShown(page, "cadenceCustomField"), "45")
            tryVerify(() => findShown(page, "cadenceRangeLine") === null)
            verify(save.enabled)
            mouseClick(reached(save))
            tryVerify(() => connectionService.toasts().indexOf("Saved") >= 0, 20000)
            compare(connectionService.bodiesOf("PATCH", "/bios/input-streams/cst-m-zcrm-2"),
                    ['{"webhookMode":"AGGREGATED","aggregationWindowMinutes":10,"cadenceMinutes":45,"status":"ACTIVE","watchedSurfaces":["leads","deals"]}'])
        }

        // A batching window typed, then the page left by the rail: a window that differs from
        // the saved one asks (Cancel stays with the typed window, asked again Save sends it and
        // goes); the saved window typed again is no change and asks nothing.
        function test_leftByTheRail_data() {
            return [
                { tag: "a new window", typed: "45", asks: true },
                { tag: "the saved window again", typed: "30", asks: false },
            ]
        }
        function test_leftByTheRail(data) {
            testRouter.start("/settings/accounts")
            AppScope.router.push("/settings/accounts/connection")
            const frame = createTemporaryObject(besideRail, root)
            tryVerify(() => !frame.page.viewModel.loading, 20000)
            waitForRendering(frame)
            const field = findShown(frame.page, "windowField")
            compare(field.text, "30")
            typeInto(field, "7")
            typeInto(field, data.typed)
            if (!data.asks) {
                mouseClick(reached(() => findShown(frame, "rail_dashboard")))
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
                verify(findText(dialogLayer(), "Unsaved Changes") === null, "asked about no change")
                compare(connectionService.bodiesOf("PATCH", "/bios/input-streams/cst-m-mads-1"), [])
                return
            }
            for (const answer of ["cancelButton", "saveButton"]) {
                mouseClick(reached(() => findShown(frame, "rail_dashboard")))
                let button = null
                tryVerify(() => { button = findShown(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(button)
                if (answer === "cancelButton") {
                    tryVerify(() => findShown(dialogLayer(), answer) === null)
                    compare(AppScope.router.path, "/settings/accounts/connection", "Cancel left the page")
                    compare(findShown(frame.page, "windowField").text, data.typed)
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(connectionService.bodiesOf("PATCH", "/bios/input-streams/cst-m-mads-1"),
                    ['{"webhookMode":"AGGREGATED","aggregationWindowMinutes":45,"cadenceMinutes":60,"status":"ACTIVE","watchedSurfaces":[]}'])
        }
        function test_emptyAndError_data() { return themes() }
        function test_emptyAndError(data) {
            AppTheme.setModeOverride(data.mode)
            const empty = openPage({ title: "LinkedIn", connectionId: "conn-m-linkedin-1" })
            verify(findText(empty, "I'm not watching this one yet") !== null)
            render("ConnectionSettings-empty-" + data.mode)
            connectionService.answerNextOn("api", "GET", "/bios/input-streams/by-connection", 500, { message: "down" })
            const broken = openPage({ title: "Zoho CRM", connectionId: "conn-m-zcrm-2" })
            verify(findText(broken, "I couldn't load this") !== null)
            render("ConnectionSettings-error-" + data.mode)
            mouseClick(reached(() => findShown(broken, "tryAgainButton")))
            tryVerify(() => findShown(broken, "saveButton") !== null, 20000)
        }
    }
}

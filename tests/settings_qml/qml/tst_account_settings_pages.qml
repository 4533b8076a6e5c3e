import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The account settings pages against the local service, driven as a user would: the narrow
// settings menu, the theme choice, the setup hub, diagnostics with its copy sheet, copy IDs, the
// password change typed key by key, the notification preferences (switches, the time picker, the
// save gathered into one PUT) and the plan table. Every page is rendered at both widths in both
// themes under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { anchors.fill: parent }

    Component { id: settingsPage; SettingsPage { width: root.width; height: root.height } }
    Component { id: themePage; ThemeSettingsPage { width: root.width; height: root.height } }
    Component { id: setupPage; MobileSetupPage { width: root.width; height: root.height } }
    Component { id: diagnosticsPage; DiagnosticsSettingsPage { width: root.width; height: root.height } }
    Component { id: copyIdsPage; CopyIdsPage { width: root.width; height: root.height } }
    Component { id: privacyPage; PrivacySettingsPage { width: root.width; height: root.height } }
    // The password page beside the shell's rail, as the app shows it.
    Component {
        id: privacyBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            PrivacySettingsPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }
    Component { id: notificationsPage; NotificationsSettingsPage { width: root.width; height: root.height } }
    Component { id: planPage; ManagePlanPage { width: root.width; height: root.height } }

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
    function textsNamed(item, name, out) {
        if (!item || !item.visible)
            return out
        if (item.objectName === name)
            out.push(item.text)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            textsNamed(kids[i], name, out)
        return out
    }
    // Wheels the page until `item` lies wholly inside the window, as a user scrolls to it.
    function scrolledTo(item) {
        let flick = item.parent
        while (flick && flick.contentY === undefined)
            flick = flick.parent
        const win = windowItem()
        for (let k = 0; flick && k < 60; ++k) {
            const top = item.mapToItem(win, 0, 0).y
            if (top >= 0 && top + item.height <= win.height)
                break
            const before = flick.contentY
            tc.mouseWheel(tc.reached(flick), flick.width / 2, Math.min(flick.height, win.height) / 2, 0, top < 0 ? 120 : -120)
            tc.tryVerify(() => flick.contentY !== before, 20000, "the page scrolls")
        }
        return item
    }
    function windowItem() { return root.Window.window.contentItem.parent || root.Window.window.contentItem }

    UserTestCase {
        id: tc
        name: "AccountSettingsPages"
        when: windowShown

        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function init() {
            connectionService.reset()
            connectionService.clearScripts()
            connectionService.clearJournal()
            setWidth(1100)
            if (AppScope.theme)
                AppScope.theme.setThemeMode("system")
        }
        function cleanup() { testRouter.stop() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        // The page and the window it sits in: the scaffold's layout follows the window's width.
        function setWidth(w) {
            root.width = w
            root.Window.window.width = w
        }
        function typeInto(page, field, text) {
            const input = findShown(page, "passwordInput_" + field)
            mouseClick(reached(input))
            tryVerify(() => input.activeFocus)
            type(text)
        }

        // Every page at both widths in both themes, once its content is in.
        function test_renders_data() {
            const pages = ["Settings", "Theme", "Setup", "Diagnostics", "CopyIds", "Privacy", "Notifications", "Plan"]
            const out = []
            for (const p of pages)
                for (const w of [700, 1100])
                    for (const m of ["light", "dark"])
                        out.push({ tag: p + " " + w + " " + m, page: p, width: w, mode: m })
            return out
        }
        function test_renders(data) {
            AppTheme.setModeOverride(data.mode)
            setWidth(data.width)
            const component = { Settings: settingsPage, Theme: themePage, Setup: setupPage, Diagnostics: diagnosticsPage,
                                CopyIds: copyIdsPage, Privacy: privacyPage, Notifications: notificationsPage, Plan: planPage }[data.page]
            const page = createTemporaryObject(component, root)
            verify(page !== null)
            if (data.page === "Notifications")
                tryVerify(() => findShown(page, "categoryCard_approvals") !== null, 20000)
            if (data.page === "Plan") {
                tryVerify(() => !page.viewModel.loading, 20000)
                mouseClick(reached(() => findShown(findShown(page, "planSection_0"), "sectionHeader")))
                tryVerify(() => findText(page, "Plan availability") !== null)
            }
            if (data.page === "Setup")
                tryVerify(() => ShellViewState.countsLoaded, 20000)
            waitForRendering(page)
            render("AccountSettings-" + data.page + "-" + data.width + "-" + data.mode)
            if (data.page === "Notifications") {
                // The quiet hours and the digest, below the categories.
                const list = findShown(page, "notificationsList")
                list.contentY = list.contentHeight - list.height
                waitForRendering(page)
                render("AccountSettings-Notifications-end-" + data.width + "-" + data.mode)
            }
        }

        // In a 900 px window the page sits in the 548 px pane beside the settings menu: no
        // subtitle or section name loses its end, and the digest's last time field stays inside
        // its card.
        function test_narrowPaneKeepsWholeTexts_data() {
            return [{ tag: "theme subtitles", page: "Theme", name: "navCardSubtitle" },
                    { tag: "plan section names", page: "Plan", name: "sectionTitle" },
                    { tag: "plan column heads", page: "Plan", name: "planCell", open: true },
                    { tag: "digest times", page: "Notifications", name: "" }]
        }
        function test_narrowPaneKeepsWholeTexts(data) {
            setWidth(900)
            const component = { Theme: themePage, Plan: planPage, Notifications: notificationsPage }[data.page]
            const page = createTemporaryObject(component, root)
            page.width = 548
            if (data.page === "Notifications") {
                let card = null, evening = null
                tryVerify(() => (card = findShown(page, "digestCard")) !== null
                                && (evening = findShown(card, "timeField_Evening")) !== null, 20000)
                waitForRendering(page)
                const end = evening.mapToItem(card, evening.width, 0).x
                verify(end <= card.width - 16, "the Evening field ends at " + end + " in a card " + card.width + " wide")
                return
            }
            if (data.page === "Plan")
                tryVerify(() => !page.viewModel.loading, 20000)
            if (data.open) {
                // A section opened by its header shows the plans' table.
                tryVerify(() => textsNamed(page, "sectionTitle", []).length > 0, 20000)
                mouseClick(reached(() => findShown(page, "sectionTitle")))
            }
            tryVerify(() => textsNamed(page, data.name, []).length > 2, 20000)
            waitForRendering(page)
            const cut = []
            const walk = (item) => {
                if (!item || !item.visible)
                    return
                if (item.objectName === data.name && item.truncated)
                    cut.push(item.text + " (" + item.width + " of " + item.implicitWidth + ")")
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i)
                    walk(kids[i])
                if (item.contentItem)
                    walk(item.contentItem)
            }
            walk(page)
            compare(cut.length, 0, "cut: " + cut.join(", "))
        }

        function test_settingsMenu() {
            setWidth(700)
            testRouter.start("/settings")
            const page = createTemporaryObject(settingsPage, root)
            compare(page.title, "Settings")
            verify(findText(page, "Theme, notifications, and support") !== null)
            verify(findText(page, "Upload logs, copy IDs, help") !== null)
            mouseClick(reached(() => findShown(page, "settingsEntry_/settings/diagnostics")))
            tryCompare(AppScope.router, "location", "/settings/diagnostics")
        }

        // The mark follows the provider; tapping the current mode changes nothing.
        function test_themeChoice() {
            AppTheme.setModeOverride("")  // a render pins the theme; here it follows the provider
            const page = createTemporaryObject(themePage, root)
            AppScope.theme.setThemeMode("light")
            verify(findShown(findShown(page, "themeOption_light"), "selectionMark") !== null)
            mouseClick(reached(() => findShown(page, "themeOption_dark")))
            compare(AppScope.theme.themeMode, "dark")
            tryVerify(() => findShown(findShown(page, "themeOption_dark"), "selectionMark") !== null)
            verify(findShown(findShown(page, "themeOption_light"), "selectionMark") === null)
            // The icons take the new theme's tint at once, not only when the page is rebuilt.
            const icon = findShown(findShown(page, "themeOption_system"), "navCardIcon")
            tryVerify(() => Qt.colorEqual(icon.color, AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent)))
            verify(!Qt.colorEqual(icon.color, AppTheme.accent))
            mouseClick(reached(() => findShown(page, "themeOption_light")))
            compare(AppScope.theme.themeMode, "light")
            tryVerify(() => Qt.colorEqual(icon.color, AppTheme.accent))
            mouseClick(reached(() => findShown(page, "themeOption_dark")))
            tryVerify(() => Qt.colorEqual(icon.color, AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent)))
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'themeModeChanged' }", page)
            spy.target = AppScope.theme
            mouseClick(reached(() => findShown(page, "themeOption_dark")))
            compare(spy.count, 0)
            // Changed elsewhere: the mark moves too.
            AppScope.theme.cycle()
            tryVerify(() => findShown(findShown(page, "themeOption_system"), "selectionMark") !== null)
        }

        // The setup menu in one page: provider rows once the counts are in, in the fixed order.
        function test_setupHub() {
            testRouter.start("/setup-hub")
            const page = createTemporaryObject(setupPage, root)
            compare(page.title, "Setup")
            tryVerify(() => ShellViewState.countsLoaded, 20000)
            const tracking = findShown(page, "setupSection_WHAT I AM TRACKING")
            verify(tracking !== null)
            const labels = []
            const walk = (item) => {
                if (!item || !item.visible) return
                if (String(item.objectName).startsWith("setupRow_")) labels.push(item.objectName.substring(9))
                for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
                if (item.contentItem && item.contentItem !== item) walk(item.contentItem)
            }
            walk(tracking)
            verify(labels.length > 2, labels)
            const order = ["Twitter", "YouTube", "Facebook", "Instagram", "LinkedIn", "Reddit", "News", "Meta Ads", "Email",
                           "RTSP camera", "Connected source", "CSV upload", "Webhook"]
            const providers = labels.filter(l => order.indexOf(l) >= 0)
            verify(providers.length > 1, labels)
            for (let i = 1; i < providers.length; ++i)
                verify(order.indexOf(providers[i - 1]) < order.indexOf(providers[i]), providers)
            mouseClick(reached(() => findShown(page, "setupRow_" + providers[0])))
            tryVerify(() => AppScope.router.location.indexOf("/input-streams?provider=") === 0)
            // The next row by the keyboard: reached by Tab, opened with Enter.
            const clicked = AppScope.router.location
            const next = reached(() => findShown(page, "setupRow_" + providers[1]))
            next.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Enter)
            tryVerify(() => AppScope.router.location !== clicked && AppScope.router.location.indexOf("/input-streams?provider=") === 0,
                      20000, AppScope.router.location)
        }

        // Three rows for an owner, starting with "Copy"; the copy sheet opens (twice); "Contact
        // us" replaces the page.
        function test_diagnostics() {
            testRouter.start("/settings/diagnostics")
            const page = createTemporaryObject(diagnosticsPage, root)
            verify(findShown(page, "diagRow_upload") === null)
            verify(findShown(page, "diagRow_copy") !== null)
            verify(findText(page, "Re-enter the vertical onboarding prototype from step 1.") !== null)
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => findShown(page, "diagRow_copy")))
                tryVerify(() => findShown(windowItem(), "copySheet") !== null || findText(windowItem(), "Auth Token") !== null)
                verify(findText(windowItem(), "Version Number") !== null)
                keyClick(Qt.Key_Escape)
                tryVerify(() => findText(windowItem(), "Version Number") === null)
            }
            mouseClick(reached(() => findShown(page, "diagRow_contact")))
            tryCompare(AppScope.router, "location", "/settings/contact")
        }

        // The page going with its copy sheet open (a sign-out, a route from elsewhere) takes the
        // sheet with it, and the sheet's closing finds nothing to throw on.
        function test_diagnosticsGoneWithTheSheetOpen() {
            failOnWarning(/TypeError/)
            testRouter.start("/settings/diagnostics")
            const page = createTemporaryObject(diagnosticsPage, root)
            mouseClick(reached(() => findShown(page, "diagRow_copy")))
            tryVerify(() => findText(windowItem(), "Version Number") !== null)
            const gone = watchGone(page)
            page.destroy()
            tryVerify(() => gone.object === null)
            tryVerify(() => findText(windowItem(), "Version Number") === null)
        }

        // "New Flow" clears the prototype's state, then replaces the page with its first step.
        function test_newFlow() {
            testRouter.start("/settings/diagnostics")
            const page = createTemporaryObject(diagnosticsPage, root)
            AppScope.verticalOnboarding.selectVerticalFromQml("political")
            tryVerify(() => AppScope.verticalOnboarding.verticalId === "political", 20000)
            mouseClick(reached(() => findShown(page, "diagRow_newFlow")))
            tryCompare(AppScope.router, "location", "/onboarding/vertical")
            compare(AppScope.verticalOnboarding.verticalId, "")
        }

        // The token is never drawn; a tap copies it with its own toast.
        function test_copyIds() {
            const page = createTemporaryObject(copyIdsPage, root)
            compare(page.title, "Copy IDs")
            verify(findText(page, "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022") !== null)
            mouseClick(reached(() => findShown(page, "copyRow_token")))
            tryVerify(() => connectionService.toasts().indexOf("Copied Auth Token") >= 0)
            const version = findShown(page, "copyRow_version")
            if (!version.enabled) {
                compare(textsNamed(version, "navCardSubtitle", [])[0], "\u2014")
                const before = connectionService.toasts().length
                mouseClick(reached(version))
                compare(connectionService.toasts().length, before)
            }
        }

        // The checks in order, typed key by key; an empty current password sent as it is; the
        // service's refusals (a wrong current password, told as one; its 8-character minimum, told
        // in its own words) and a success.
        function test_passwordChange() {
            setWidth(700)
            const page = createTemporaryObject(privacyPage, root)
            compare(page.title, "Privacy & Settings")
            const button = findShown(page, "updatePasswordButton")
            const refused = "Failed to change password. Please check your current password."
            const refusals = () => connectionService.toasts().filter(t => t === refused).length
            mouseClick(reached(button))
            tryVerify(() => connectionService.toasts().indexOf("Please fill in all required fields") >= 0)
            typeInto(page, "New Password", "abcdef")
            keyClick(Qt.Key_Tab)
            type("abcdeg")
            mouseClick(reached(button))
            tryVerify(() => connectionService.toasts().indexOf("New passwords do not match") >= 0)
            typeInto(page, "Confirm New Password", "")
            keyClick(Qt.Key_Backspace)
            type("f")
            mouseClick(reached(button))
            tryVerify(() => refusals() === 1, 20000)
            // The service's journal keeps nothing of a short password ("****"); the page keeps it.
            compare(connectionService.bodiesOf("POST", "/auth/update-password"), ['{"currentPassword":"","newPassword":"****"}'])
            compare(page.viewModel.newPassword, "abcdef")  // kept after a failure
            // Seven characters pass the page and come back as the service's refusal, which says
            // why: the current password was right. Enter in the last field sends it.
            typeInto(page, "Current Password", "Nerio-Demo-2026")
            typeInto(page, "New Password", "g")
            typeInto(page, "Confirm New Password", "g")
            keyClick(Qt.Key_Return)
            tryVerify(() => connectionService.toasts().indexOf("The new password needs at least 8 characters") >= 0, 20000)
            compare(refusals(), 1)
            for (const field of ["New Password", "Confirm New Password"]) {
                typeInto(page, field, "")
                keySequence(StandardKey.SelectAll)
                type("Nerio-New-2027")
            }
            mouseClick(reached(button))
            tryVerify(() => connectionService.toasts().indexOf("Password changed successfully!") >= 0, 20000)
            tryCompare(page.viewModel, "newPassword", "")
            compare(findShown(page, "passwordInput_Confirm New Password").text, "")
            // The theme row cycles; the title and rows switch at 840 px.
            AppScope.theme.setThemeMode("system")
            for (const next of ["light", "dark", "system"]) {
                mouseClick(reached(() => findShown(page, "privacyRow_theme")))
                compare(AppScope.theme.themeMode, next)
            }
            setWidth(1100)
            tryCompare(page, "title", "Update Password")
            verify(findShown(page, "privacyRow_theme") === null)
        }

        // A password typed and the page left by the rail asks first. Cancel keeps the page and
        // what was typed; Save with entries that fail the checks says why and stays; Save once they
        // pass changes the password and goes. Nothing typed, the rail goes at once.
        function test_leftByTheRail_data() {
            return [{ tag: "nothing typed", typed: false }, { tag: "passwords typed", typed: true }]
        }
        function test_leftByTheRail(data) {
            testRouter.start("/settings")
            AppScope.router.push("/settings/privacy")
            const frame = createTemporaryObject(privacyBesideRail, root)
            const page = frame.page
            const rail = () => findShown(frame, "rail_dashboard")
            if (!data.typed) {
                mouseClick(reached(rail))
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
                verify(findText(dialogLayer(), "Unsaved Changes") === null, "asked with nothing typed")
                return
            }
            typeInto(page, "Current Password", "Nerio-Demo-2026")
            keyClick(Qt.Key_Tab)
            type("Nerio-Rail-2027")
            const question = "Do you want to save your changes before leaving?"
            const answer = (name) => {
                mouseClick(reached(rail))
                let button = null
                tryVerify(() => { button = findShown(dialogLayer(), name); return button !== null }, 20000, "no question")
                verify(findText(dialogLayer(), question) !== null)
                mouseClick(reached(button))
                tryVerify(() => findText(dialogLayer(), question) === null, 20000, "the question stays open")
            }
            answer("cancelButton")
            compare(AppScope.router.path, "/settings/privacy", "Cancel left the page")
            compare(page.viewModel.newPassword, "Nerio-Rail-2027")
            // The confirmation is still empty: the change is refused by the checks, the page stays.
            answer("saveButton")
            tryVerify(() => connectionService.toasts().indexOf("Please fill in all required fields") >= 0, 20000)
            compare(AppScope.router.path, "/settings/privacy", "a refused change left the page")
            compare(connectionService.bodiesOf("POST", "/auth/update-password").length, 0)
            typeInto(page, "Confirm New Password", "Nerio-Rail-2027")
            answer("saveButton")
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            verify(connectionService.toasts().indexOf("Password changed successfully!") >= 0)
            compare(connectionService.bodiesOf("POST", "/auth/update-password").length, 1)
        }

        // Return (or the keypad's Enter) in a password field moves on to the next field, and in
        // the last one sends the change: the three filled from the keys alone.
        function test_passwordKeysMoveOn_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter }]
        }
        function test_passwordKeysMoveOn(data) {
            const page = createTemporaryObject(privacyPage, root)
            const field = (label) => findShown(page, "passwordInput_" + label)
            typeInto(page, "Current Password", "Not-The-Password-1")
            keyClick(data.key)
            tryVerify(() => field("New Password").activeFocus, 5000, "Enter in the current password moves on")
            type("Nerio-Next-2027")
            keyClick(data.key)
            tryVerify(() => field("Confirm New Password").activeFocus, 5000, "Enter in the new password moves on")
            compare(connectionService.bodiesOf("POST", "/auth/update-password").length, 0)
            type("Nerio-Next-2027")
            keyClick(data.key)
            tryVerify(() => connectionService.toasts().indexOf("Failed to change password. Please check your current password.") >= 0, 20000)
            compare(connectionService.bodiesOf("POST", "/auth/update-password").length, 1)
            compare(page.viewModel.currentPassword, "Not-The-Password-1")
            compare(page.viewModel.confirmPassword, "Nerio-Next-2027")
        }

        // A burst of switch changes in two categories becomes one PUT; "Until" picked on the
        // wheels as 06:45 is sent as 405.
        function test_notifications() {
            const page = createTemporaryObject(notificationsPage, root)
            tryVerify(() => findShown(page, "categoryCard_approvals") !== null, 20000)
            verify(findShown(page, "categoryCard_account_security") === null)
            page.viewModel.saveDelayMs = 600000  // the pause is the test's to end
            connectionService.clearJournal()
            const approvals = findShown(page, "categoryCard_approvals")
            const feed = findShown(page, "categoryCard_feed_posts")
            mouseClick(reached(() => findShown(approvals, "switch_Send to phone")))
            mouseClick(reached(() => findShown(feed, "switch_Email me")))
            mouseClick(reached(() => findShown(approvals, "switch_Show in my inbox")))
            compare(connectionService.bodiesOf("PUT", "/user/notification-preferences").length, 0)
            page.viewModel.saveNow()
            tryVerify(() => connectionService.bodiesOf("PUT", "/user/notification-preferences").length === 1, 20000)
            compare(connectionService.bodiesOf("PUT", "/user/notification-preferences")[0],
                    '{"categories":{"approvals":{"push":false,"email":true,"inApp":false},'
                    + '"feed_posts":{"push":false,"email":true,"inApp":true,"minRelevanceScore":6}}}')
            tryVerify(() => !page.viewModel.saving)

            // The stored score of 6: the text and the thumb say the same.
            const developments = findShown(page, "categoryCard_developments")
            compare(findShown(developments, "relevanceText").text, "Only tell me about ones scoring 6 or higher")
            compare(findShown(developments, "relevanceSlider").value, 6)

            const list = findShown(page, "notificationsList")
            list.contentY = list.contentHeight - list.height
            waitForRendering(page)
            const until = findShown(page, "timeField_Until")
            verify(until !== null)
            // The stored start of 1500 minutes shows clamped to the day's last minute.
            compare(findShown(findShown(page, "timeField_From"), "timeFieldText").text.indexOf("23:59"), 0)
            mouseClick(reached(until))
            tryVerify(() => findShown(windowItem(), "timePicker") !== null)
            const picker = findShown(windowItem(), "timePicker")
            // The picker opens with the keys on its hour wheel.
            tryVerify(() => picker.hourWheel.activeFocus)
            keyClick(Qt.Key_Up)  // 07 -> 06
            keyClick(Qt.Key_Tab)
            tryVerify(() => picker.minuteWheel.activeFocus)
            for (let i = 0; i < 15; ++i)
                keyClick(Qt.Key_Up)  // 00 -> 45
            tryCompare(picker, "minute", 45)
            compare(picker.hour, 6)
            // Return on a wheel sets the time, as "Set" does.
            keyClick(Qt.Key_Return)
            tryVerify(() => findShown(windowItem(), "timePicker") === null)
            page.viewModel.saveNow()
            tryVerify(() => connectionService.bodiesOf("PUT", "/user/notification-preferences").length === 2, 20000)
            const sent = JSON.parse(connectionService.bodiesOf("PUT", "/user/notification-preferences")[1])
            compare(Object.keys(sent), ["quietHours"])
            compare(sent.quietHours.endMinutes, 405)
            compare(sent.quietHours.startMinutes, 1500)
            // A second open of the picker, cancelled: nothing changes.
            mouseClick(reached(() => findShown(page, "timeField_From")))
            tryVerify(() => findShown(windowItem(), "timePickerCancel") !== null)
            mouseClick(reached(() => findShown(windowItem(), "timePickerCancel")))
            tryVerify(() => findShown(windowItem(), "timePicker") === null)
            page.viewModel.saveNow()
            compare(connectionService.bodiesOf("PUT", "/user/notification-preferences").length, 2)
            // A third, set by its button: the clamped start, an hour earlier.
            mouseClick(reached(() => findShown(page, "timeField_From")))
            tryVerify(() => findShown(windowItem(), "timePicker") !== null)
            tryVerify(() => findShown(windowItem(), "timePicker").hourWheel.activeFocus)
            keyClick(Qt.Key_Up)  // 23 -> 22
            mouseClick(reached(() => findShown(windowItem(), "timePickerSet")))
            tryVerify(() => findShown(windowItem(), "timePicker") === null)
            page.viewModel.saveNow()
            tryVerify(() => connectionService.bodiesOf("PUT", "/user/notification-preferences").length === 3, 20000)
            compare(JSON.parse(connectionService.bodiesOf("PUT", "/user/notification-preferences")[2]).quietHours.startMinutes,
                    22 * 60 + 59)
        }

        // The quiet hours' time picker opened by the keys (Return or Space on the field) shows the
        // focus ring on the hour wheel that has them, from the start, so the user sees where the
        // arrows go; opened by a click, the wheel has the keys without a ring, as everywhere else.
        // Opened twice, each time the same, and Escape gives the keys back to the field.
        function test_timePickerShowsWhereTheKeysAre_data() {
            return [{ tag: "Return", key: Qt.Key_Return, ring: true },
                    { tag: "Space", key: Qt.Key_Space, ring: true },
                    { tag: "click", key: 0, ring: false }]
        }
        function test_timePickerShowsWhereTheKeysAre(data) {
            const page = createTemporaryObject(notificationsPage, root)
            tryVerify(() => findShown(page, "categoryCard_approvals") !== null, 20000)
            page.viewModel.saveDelayMs = 600000  // nothing is changed; no save is to come
            const list = findShown(page, "notificationsList")
            list.contentY = list.contentHeight - list.height
            const field = reached(() => findShown(page, "timeField_Until"))
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.key) {
                    field.forceActiveFocus(Qt.TabFocusReason)
                    verify(field.visualFocus, "the field shows its ring, " + why)
                    keyClick(data.key)
                } else {
                    mouseClick(reached(field))
                }
                let picker = null
                tryVerify(() => (picker = findShown(windowItem(), "timePicker")) !== null, 20000, "opened, " + why)
                tryVerify(() => picker.hourWheel.activeFocus, 20000, "the hour wheel has the keys, " + why)
                compare(picker.hourWheel.visualFocus, data.ring, "the hour wheel's ring, " + why)
                const ring = findShown(picker.hourWheel, "focusRing")
                compare(ring !== null, data.ring, "the ring drawn, " + why)
                keyClick(Qt.Key_Escape)
                tryVerify(() => findShown(windowItem(), "timePicker") === null, 20000, "closed, " + why)
                tryVerify(() => field.activeFocus, 20000, "the keys are back on the field, " + why)
            }
        }

        // Tab from the page, with nothing clicked, walks every control down the page in the order
        // shown: the first category's switches first, then each card below, the quiet hours and
        // the digest last. The list follows, and each control the keys reach is shown whole.
        function test_notificationsFollowTheKeys() {
            const page = createTemporaryObject(notificationsPage, root)
            tryVerify(() => findShown(page, "categoryCard_approvals") !== null, 20000)
            page.viewModel.saveDelayMs = 600000  // nothing is changed; no save is to come
            const list = findShown(page, "notificationsList")
            verify(list.contentHeight > list.height, "the categories are taller than the page")
            const inList = (item) => {
                for (let p = item; p; p = p.parent)
                    if (p === list.contentItem)
                        return true
                return false
            }
            const last = findShown(page, "timeField_Evening")
            const walk = []
            let previous = null
            for (let i = 0; i < 80 && previous !== last; ++i) {
                keyClick(Qt.Key_Tab)
                const item = root.Window.activeFocusItem
                if (!inList(item))
                    continue
                waitForRendering(page)
                const at = item.mapToItem(list, 0, 0)
                verify(at.y >= 0 && at.y + item.height <= list.height,
                       item + " at " + at.y + " (" + item.height + " high) in a list " + list.height + " high")
                const here = item.mapToItem(list.contentItem, 0, 0)
                if (previous) {
                    const there = previous.mapToItem(list.contentItem, 0, 0)
                    verify(here.y > there.y + 1 || (Math.abs(here.y - there.y) <= 1 && here.x > there.x),
                           nameOf(item) + " (" + here.x + "," + here.y + ") comes after " + nameOf(previous)
                           + " (" + there.x + "," + there.y + ")")
                }
                walk.push(nameOf(item))
                previous = item
            }
            compare(walk.slice(0, 3), ["switch_Send to phone", "switch_Email me", "switch_Show in my inbox"])
            compare(previous, last, "Tab reaches the digest's last time: " + walk.join(", "))
            verify(walk.indexOf("switch_Quiet hours") > walk.indexOf("relevanceSlider"), walk.join(", "))
            verify(list.contentY > 0, "the walk gets past the first screen")
        }

        // A failed load shows the error card; "Try again" loads again.
        function test_notificationsLoadFailure() {
            connectionService.answerNextOn("api", "GET", "/user/notification-preferences", 200, { status: "OK", data: {} })
            const page = createTemporaryObject(notificationsPage, root)
            tryVerify(() => findShown(page, "notificationsError") !== null, 20000)
            verify(findText(page, "I had trouble loading your notification settings") !== null)
            verify(findText(page, "Server returned an unexpected response shape.") !== null)
            mouseClick(reached(() => findShown(page, "notificationsRetry")))
            tryVerify(() => findShown(page, "categoryCard_approvals") !== null, 20000)
        }

        function test_plan() {
            const page = createTemporaryObject(planPage, root)
            // The account's own plan, asked for when none was read since sign-in.
            tryCompare(findShown(page, "planCredits"), "text", "4200 / 6000", 20000)
            compare(findShown(page, "planStatus").text, "Active")
            tryVerify(() => findShown(page, "creditBarFill").width > 0)
            tryVerify(() => !page.viewModel.loading, 20000)
            // Each header is clicked once the sections above it are laid out where they are drawn
            // (a section opened above moves it down only at the next frame).
            waitForRendering(page)
            const tracking = findShown(page, "planSection_1")
            mouseClick(reached(() => findShown(tracking, "sectionHeader")))
            tryVerify(() => findText(tracking, "Plan availability") !== null)
            compare(textsNamed(tracking, "planCell", []), ["Free", "Pro", "Concierge", "999", "3M", "6K"])
            verify(findText(tracking, "Credit usage") !== null)
            waitForRendering(page)
            // This one by the keyboard: the header reached by Tab opens with Return.
            const teams = findShown(page, "planSection_5")
            const teamsHeader = reached(scrolledTo(findShown(teams, "sectionHeader")))
            teamsHeader.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => findText(teams, "Available on all plans") !== null)
            waitForRendering(page)
            const audits = findShown(page, "planSection_8")
            mouseClick(reached(scrolledTo(findShown(audits, "sectionHeader"))))
            tryVerify(() => findText(audits, "No credit cost \u2014 included with your plan") !== null)
            for (let round = 0; round < 2; ++round) {
                waitForRendering(page)
                mouseClick(reached(scrolledTo(findShown(audits, "sectionInfo"))))
                tryVerify(() => findText(windowItem(), "Got it") !== null)
                verify(findText(windowItem(), "Monitor competitors and audit social media performance.") !== null)
                mouseClick(reached(() => findText(windowItem(), "Got it")))
                tryVerify(() => findText(windowItem(), "Got it") === null)
            }
            verify(findText(audits, "No credit cost \u2014 included with your plan") !== null)  // the info did not toggle it
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The accounts page against the local service's seed, driven as a user would, in both themes and
// at both widths: the sections of each mode, the connected-only chip, the cards and rows, a
// connection through the (fake) browser into the first-time setup, a cancelled one, disconnecting,
// and the manage-accounts sheet. Each state is saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { anchors.fill: parent }

    Component { id: accountsPage; AccountsConnectionsPage { width: root.width; height: root.height } }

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
    // The account rows shown in the window, by name (each once).
    function accountRows(item, seen) {
        seen = seen || []
        if (!item || !item.visible || seen.indexOf(item) >= 0)
            return []
        seen.push(item)
        const out = item.objectName.indexOf("accountRow_") === 0 ? [item.objectName] : []
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            out.push(...accountRows(kids[i], seen))
        return item.contentItem ? out.concat(accountRows(item.contentItem, seen)) : out
    }
    function windowItem() { return root.Window.window.contentItem.parent || root.Window.window.contentItem }
    function inWindow(name) { return findShown(windowItem(), name) }
    function sectionTitles(page, key) {
        const section = findShown(page, "section_" + key)
        const out = []
        const walk = (item) => {
            if (!item || !item.visible) return
            if (item.objectName === "connectorTitle") out.push(item.text)
            for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
        }
        walk(section)
        return out
    }

    UserTestCase {
        name: "AccountsConnectionsPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            root.height = 900
        }

        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            if (appRenderDir.length > 0)
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + ".png") })
            wait(50)  // only for the saved picture: what just appeared ends its fade first
        }
        function init() {
            connectionService.reset()
            connectionService.clearScripts()
            connectionService.clearJournal()
            root.width = 1100
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        // Scrolls the page until `item` is in view, as a user would before pressing it.
        function reveal(page, item) {
            const flick = findShown(page, "accountsScroller")
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 120, flick.contentHeight - flick.height))
            waitForRendering(page)
            return item
        }
        function press(page, card, action) {
            const tile = reveal(page, findShown(page, card))
            mouseClick(reached(() => findShown(tile, action)))
        }
        function openPage() {
            const page = createTemporaryObject(accountsPage, root)
            tryVerify(() => page.viewModel.shown && findShown(page, "accountsSections") !== null, 20000)
            waitForRendering(page)
            return page
        }

        function test_sectionsAndModes_data() {
            return [{ tag: "light wide", mode: "light", width: 1100 }, { tag: "dark wide", mode: "dark", width: 1100 },
                    { tag: "light narrow", mode: "light", width: 700 }, { tag: "dark narrow", mode: "dark", width: 700 }]
        }
        function test_sectionsAndModes(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            const page = openPage()
            compare(page.title, "Accounts & Connections")
            compare(sectionTitles(page, "social"),
                    ["YouTube", "Facebook", "Instagram", "Twitter / X", "LinkedIn", "LinkedIn Community", "TikTok", "Snapchat", "Reddit"])
            compare(sectionTitles(page, "email"), ["Gmail", "Outlook Mail", "Gmail (Workspace)"])
            const ads = findShown(page, "connector_meta_ads")
            verify(ads !== null)
            // Cards two to a row from 840 px; rows in one card below.
            const fb = findShown(findShown(page, "section_social"), "connector_meta_facebook")
            const yt = findShown(findShown(page, "section_social"), "connector_google_youtube")
            if (data.width >= 840) {
                compare(fb.mapToItem(page, 0, 0).y, yt.mapToItem(page, 0, 0).y)
                verify(findShown(ads, "manageLink") !== null)
                compare(findShown(ads, "manageLink").text, "Manage 2 accounts")
            } else {
                verify(fb.mapToItem(page, 0, 0).y > yt.mapToItem(page, 0, 0).y)
                verify(findShown(ads, "manageLink") === null)
            }
            // A read-only product has no Connect.
            verify(findShown(findShown(page, "connector_meta_instagram"), "action_connect") === null)
            verify(findShown(findShown(page, "connector_google_youtube"), "action_connect") !== null)
            render("AccountsPage-function-" + data.width + "-" + data.mode)

            // "By provider", kept for the next visit.
            mouseClick(reached(() => findText(findShown(page, "viewModeControl"), "By provider")))
            tryVerify(() => findShown(page, "section_apple") !== null)
            compare(sectionTitles(page, "apple"), ["App Store Connect"])
            compare(sectionTitles(page, "linkedin"), ["LinkedIn", "LinkedIn Community"])
            render("AccountsPage-provider-" + data.width + "-" + data.mode)
            const again = openPage()
            compare(again.viewModel.viewMode, "provider")
            mouseClick(reached(() => findText(findShown(again, "viewModeControl"), "By function")))
            tryCompare(again.viewModel, "viewMode", "function")

            // Connected only: the four connected connectors.
            mouseClick(reached(() => findShown(again, "connectedOnlyChip")))
            tryVerify(() => findShown(again, "section_social") !== null && findShown(again, "section_reviews") === null)
            compare(sectionTitles(again, "social"), ["LinkedIn"])
            render("AccountsPage-connected-only-" + data.width + "-" + data.mode)
        }

        // Zoho CRM through the browser: the spinner meanwhile, the toast, then the first-time setup.
        function test_connectIntoFirstTimeSetup() {
            const page = openPage()
            press(page, "connector_zoho_crm", "action_reconnect")
            tryVerify(() => connectionService.toasts().indexOf("Connected successfully!") >= 0, 20000)
            tryCompare(connectionService.openedRoutes, "length", 1)
            const route = connectionService.openedRoutes[0]
            compare(route.name, "wizard:connection-settings")
            compare(route.arguments.title, "Zoho CRM")
            compare(route.arguments.product, "zoho_crm")
            compare(route.arguments.firstTime, true)
            compare(connectionService.bodiesOf("POST", "/oauth/initiate-connection"),
                    ['{"provider":"zoho","origin":"APP","brand":"mendara","product":"zoho_crm"}'])
        }

        // A connected account's gear and a key connector's wizard open below the accounts: the
        // shell keeps the setup menu with "Connected Accounts" chosen, where the user came from,
        // instead of swapping in the settings menu.
        function test_openedPagesKeepTheSetupMenu_data() {
            return [{ tag: "a connection's settings", card: "connector_microsoft_outlook", action: "action_settings",
                      name: "wizard:connection-settings", title: "Outlook Mail" },
                    { tag: "a key wizard", card: "connector_openai", action: "action_connect", name: "", title: undefined }]
        }
        function test_openedPagesKeepTheSetupMenu(data) {
            const page = openPage()
            press(page, data.card, data.action)
            tryCompare(connectionService.openedRoutes, "length", 1)
            const route = connectionService.openedRoutes[0]
            compare(route.name, data.name)
            compare(route.arguments.title, data.title)
            compare(ShellViewState.modeFor(route.location), "setup", route.location)
            const chosen = []
            for (const section of ShellViewState.menu("setup", route.location))
                for (const item of section.items)
                    if (item.selected)
                        chosen.push(item.label)
            compare(chosen, ["Connected Accounts"])
        }

        // The window left open: only that card spins, every other connect waits, and Cancel ends
        // it with nothing said.
        function test_cancelledConnection() {
            connectionService.setBrowserDecision("none")
            const page = openPage()
            press(page, "connector_meta_ads", "action_reconnect")
            tryVerify(() => findShown(page, "connectingCard") !== null)
            tryVerify(() => findShown(findShown(page, "connector_meta_ads"), "connectorSpinner") !== null)
            const fbConnect = findShown(findShown(page, "connector_meta_facebook"), "action_connect")
            verify(fbConnect !== null)
            compare(fbConnect.enabled, false)
            render("AccountsPage-connecting")
            mouseClick(reached(reveal(page, findShown(page, "cancelConnectButton"))))
            tryVerify(() => findShown(page, "connectingCard") === null)
            tryVerify(() => findShown(findShown(page, "connector_meta_facebook"), "action_connect").enabled)
            compare(connectionService.toasts(), [])
        }

        // Acting for the owner without the rights to view or change its connections (the seed's
        // staff member): the service answers as for an account with none, so the page says the
        // member may not see them instead of showing every connector unconnected; no "Try again",
        // and nothing reaches the connection routes.
        function test_withoutTheRightToView() {
            verify(connectionService.actForTeam("usr-mendara-staff", "usr-mendara-owner"), "the staff member acts for the owner")
            connectionService.clearJournal()
            const page = createTemporaryObject(accountsPage, root)
            tryVerify(() => findShown(page, "pageError") !== null, 20000)
            verify(!page.viewModel.canManage)
            verify(page.viewModel.refused)
            compare(findShown(page, "pageErrorTitle").text, "You don't have access to this")
            compare(findShown(page, "pageErrorMessage").text,
                    "This isn't available on your account. If that seems wrong, let the team know.")
            compare(findShown(page, "tryAgain"), null)
            compare(findShown(page, "accountsSections"), null)
            compare(findShown(page, "connector_linkedin"), null)
            render("AccountsPage-refused")
            page.viewModel.connectItem("meta_facebook")
            page.viewModel.disconnectItem("meta_facebook")
            compare(inWindow("confirmButton"), null)
            compare(connectionService.browserOpens(), 0)
            compare(connectionService.bodiesOf("POST", "/oauth/initiate-connection").length, 0)
        }

        function test_disconnectLinkedInCommunity() {
            connectionService.answerNextOn("auth", "POST", "/oauth/disconnect/linkedinCommunity", 200, { status: "success" })
            connectionService.answerNextOn("auth", "GET", "/oauth/connections", 200,
                                           { status: "success", data: [{ provider: "linkedinCommunity", connected: true }] })
            const page = openPage()
            tryVerify(() => findShown(findShown(page, "connector_linkedinCommunity"), "action_disconnect") !== null, 20000)
            press(page, "connector_linkedinCommunity", "action_disconnect")
            tryVerify(() => inWindow("confirmButton") !== null, 20000)
            compare(inWindow("dialogTitle").text, "Disconnect LinkedInCommunity?")
            mouseClick(reached(() => inWindow("cancelButton")))
            tryVerify(() => inWindow("confirmButton") === null)
            compare(connectionService.bodiesOf("POST", "/oauth/disconnect/linkedinCommunity").length, 0)
            // Asked again, confirmed.
            press(page, "connector_linkedinCommunity", "action_disconnect")
            tryVerify(() => inWindow("confirmButton") !== null, 20000)
            mouseClick(reached(() => inWindow("confirmButton")))
            tryVerify(() => connectionService.toasts().indexOf("LinkedInCommunity disconnected") >= 0, 20000)
        }

        // A disconnect confirmed by the keys: the card comes back with Connect in place of the
        // button pressed, and the keys are on it, not lost to the top of the page.
        function test_disconnectByKeysKeepsThemOnTheCard_data() {
            return [{ tag: "wide", width: 1100 }, { tag: "narrow", width: 700 }]
        }
        function test_disconnectByKeysKeepsThemOnTheCard(data) {
            root.width = data.width
            connectionService.answerNextOn("auth", "POST", "/oauth/disconnect/linkedinCommunity", 200, { status: "success" })
            connectionService.answerNextOn("auth", "GET", "/oauth/connections", 200,
                                           { status: "success", data: [{ provider: "linkedinCommunity", connected: true }] })
            const page = openPage()
            tryVerify(() => findShown(findShown(page, "connector_linkedinCommunity"), "action_disconnect") !== null, 20000)
            const tile = reveal(page, findShown(page, "connector_linkedinCommunity"))
            reached(() => findShown(tile, "action_disconnect")).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => inWindow("confirmButton") !== null, 20000)
            reached(() => inWindow("confirmButton")).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => connectionService.toasts().indexOf("LinkedInCommunity disconnected") >= 0, 20000)
            const connect = () => findShown(findShown(page, "connector_linkedinCommunity"), "action_connect")
            tryVerify(() => connect() !== null, 20000)
            tryVerify(() => connect().activeFocus, 20000, "the keys are on the card's Connect")
        }

        function test_failedReadThenTryAgain() {
            connectionService.answerNextOn("auth", "GET", "/oauth/product-connections", 500, { status: "error" })
            const page = createTemporaryObject(accountsPage, root)
            tryVerify(() => page.viewModel.errorMessage !== "", 20000)
            verify(findText(page, "Try again") !== null)
            render("AccountsPage-error")
            mouseClick(reached(() => findText(page, "Try again")))
            tryVerify(() => findShown(page, "section_social") !== null, 20000)
        }

        // A reconnect's browser the user left without answering: the account's row offers Cancel
        // while it waits, Cancel puts "Reconnect" back with nothing said, and Reconnect pressed
        // again opens the browser anew; answered this time, the sheet says so.
        function test_manageAccountsSheetCancelsAWaitingBrowser() {
            connectionService.setBrowserDecision("none")
            const page = openPage()
            press(page, "connector_zoho_crm", "manageLink")
            tryVerify(() => inWindow("accountCountLine") !== null, 20000)
            const failed = () => inWindow("accountRow_conn-m-zcrm-1")
            const reconnect = () => {
                tryVerify(() => findShown(failed(), "accountReconnectButton") !== null
                                && findShown(failed(), "accountReconnectButton").enabled, 20000, "Reconnect shown")
                return findShown(failed(), "accountReconnectButton")
            }
            const opens = connectionService.browserOpens()
            mouseClick(reached(reconnect))
            tryVerify(() => findShown(failed(), "accountCancelReconnect") !== null, 20000, "Cancel while the browser is out")
            tryVerify(() => connectionService.browserOpens() === opens + 1, 20000, "the browser opened")
            verify(findShown(failed(), "accountSyncOutlined") === null, "Cancel in place of Sync now")
            mouseClick(reached(() => findShown(failed(), "accountCancelReconnect")))
            tryVerify(() => findShown(failed(), "accountCancelReconnect") === null, 20000)
            compare(reconnect().text, "Reconnect")
            verify(findShown(failed(), "accountSyncOutlined") !== null)
            compare(connectionService.toasts(), [], "a cancel says nothing")
            connectionService.setBrowserDecision("allow")
            mouseClick(reached(reconnect))
            tryVerify(() => connectionService.browserOpens() === opens + 2, 20000, "the browser opened again")
            tryVerify(() => connectionService.toasts().indexOf("Back online") >= 0, 20000, connectionService.toasts().join(" | "))
            compare(connectionService.toasts().filter(t => t.indexOf("another browser") >= 0).length, 0)
        }

        // The keys alone open a product's accounts: on a wide page Tab reaches the card's
        // "Manage 2 accounts" link, on a narrow one the row itself (which a tap opens), each with
        // its focus ring, and Return or Space opens the sheet.
        function test_manageAccountsByKeys_data() {
            return [{ tag: "wide, the link", width: 1100, part: "manageLink", key: Qt.Key_Return },
                    { tag: "narrow, the row", width: 700, part: "", key: Qt.Key_Space }]
        }
        function test_manageAccountsByKeys(data) {
            root.width = data.width
            const page = openPage()
            const tile = findShown(page, "connector_zoho_crm")
            const target = data.part === "" ? tile : findShown(tile, data.part)
            verify(target !== null)
            for (let i = 0; i < 300 && !target.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(target.activeFocus, "Tab never reached " + (data.part || "the row"))
            tryVerify(() => { const ring = findShown(target, "focusRing"); return ring !== null }, 20000, "no focus ring")
            keyClick(data.key)
            tryVerify(() => inWindow("accountCountLine") !== null, 20000, "the accounts sheet did not open")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts")
        }

        function test_manageAccountsSheet_data() { return themes() }
        function test_manageAccountsSheet(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            press(page, "connector_zoho_crm", "manageLink")
            tryVerify(() => inWindow("manageAccountsSheet") !== null || inWindow("accountCountLine") !== null, 20000)
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts")
            // On the desktop the sheet is a dialog: centred in the window, clear of its edges.
            let panel = inWindow("accountCountLine")
            while (panel.parent && panel.parent !== T.Overlay.overlay)
                panel = panel.parent
            const box = panel.mapToItem(null, 0, 0, panel.width, panel.height)
            const win = root.Window.window
            tryVerify(() => {
                const b = panel.mapToItem(null, 0, 0, panel.width, panel.height)
                return Math.abs(b.y - (win.height - b.y - b.height)) <= 2
            }, 20000, "the dialog centred, not standing on the window's bottom edge: " + JSON.stringify(box))
            verify(box.x >= 24 && win.width - box.x - box.width >= 24, "the dialog inside the window")
            // Dimmed behind, and in a short window scrolled by the wheel.
            verifySheetInWindow(panel, true, root, 240, "manage accounts, " + data.mode)
            const failed = inWindow("accountRow_conn-m-zcrm-1")
            tryVerify(() => findShown(failed, "syncPausedChip") !== null, 20000)
            verify(findText(failed, "Re-grant access so I can keep watching for you. I'll pick up where I left off.") !== null)
            verify(findShown(failed, "accountReconnectButton") !== null)
            const healthy = inWindow("accountRow_conn-m-zcrm-2")
            tryVerify(() => findShown(healthy, "accountSyncButton") !== null)
            render("ManageAccountsSheet-" + data.mode)
            mouseClick(reached(() => findShown(healthy, "accountSyncButton")))
            tryVerify(() => findText(healthy, "Pulled fresh just now") !== null, 20000)
            verify(connectionService.toasts().indexOf("I'm pulling the latest now") >= 0)
            // A confirmed disconnect closes the sheet first.
            mouseClick(reached(() => findShown(healthy, "accountDisconnectButton")))
            tryVerify(() => inWindow("confirmButton") !== null, 20000)
            compare(inWindow("dialogTitle").text, "Disconnect Volunteer Desk?")
            mouseClick(reached(() => inWindow("confirmButton")))
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            tryVerify(() => {
                const link = findShown(findShown(page, "connector_zoho_crm"), "manageLink")
                return link !== null && link.text === "Manage account"
            }, 20000)
        }

        // A row button's question opens above the sheet while the pointer stays on the button: the
        // button's tooltip goes with it, instead of lying over (or, come first, under) the
        // question; answered "Cancel", the sheet and its tooltips are back as they were.
        function test_rowTooltipKeepsOffItsQuestion() {
            const page = openPage()
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            const button = reached(() => findShown(inWindow("accountRow_conn-m-zcrm-2"), "accountDisconnectButton"))
            const tip = Array.from(button.resources).find((r) => r.text === "Disconnect this account")
            // Hover as on a desktop, whose platform turns it on (the offscreen one does not).
            button.hoverEnabled = true
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => tip.visible, 5000, "the tooltip shows while the pointer rests on its button")
            mouseClick(button)
            tryVerify(() => inWindow("confirmButton") !== null, 20000)
            compare(inWindow("dialogTitle").text, "Disconnect Volunteer Desk?")
            tryVerify(() => !tip.visible, 5000, "the tooltip gone while the question is up")
            mouseClick(reached(() => inWindow("cancelButton")))
            tryVerify(() => inWindow("confirmButton") === null, 20000)
            verify(inWindow("accountRow_conn-m-zcrm-2") !== null, "the sheet still open with its rows")
            compare(connectionService.bodiesOf("POST", "/oauth/disconnect-connection/conn-m-zcrm-2").length, 0)
        }

        // A product's "Sync now" whose answer comes after the sheet was closed and opened for
        // another product: the late answer adds no empty row to the other product's sheet, which
        // keeps its own accounts and count; the first product's sheet still lists its two.
        function test_lateSyncLandsOnItsOwnProduct() {
            const page = openPage()
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            const healthy = inWindow("accountRow_conn-m-zcrm-2")
            tryVerify(() => findShown(healthy, "accountSyncButton") !== null, 20000)
            connectionService.holdAnswer("POST", "/connections/conn-m-zcrm-2/sync-now")
            mouseClick(reached(() => findShown(healthy, "accountSyncButton")))
            tryVerify(() => connectionService.heldAnswers() === 1, 20000, "the sync is out")
            keyClick(Qt.Key_Escape)
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            press(page, "connector_meta_ads", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            connectionService.releaseAnswers()
            tryVerify(() => connectionService.toasts().indexOf("I'm pulling the latest now") >= 0, 20000, connectionService.toasts().join(" | "))
            compare(inWindow("accountRow_conn-m-zcrm-2"), null, "the other product's account is in this sheet")
            compare(accountRows(windowItem()).length, 2, "rows: " + accountRows(windowItem()).join(", "))
            compare(inWindow("accountCountLine").text, "2 connected accounts")
            keyClick(Qt.Key_Escape)
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            compare(accountRows(windowItem()).sort(), ["accountRow_conn-m-zcrm-1", "accountRow_conn-m-zcrm-2"])
        }

        // An account's "Sync now" still out when its sheet is opened again (on the same page, or
        // on the page left and opened anew): the row reads as syncing and takes no second press,
        // so one sync goes and the user hears of it once.
        function test_syncOutWhenTheSheetOpensAgain_data() {
            return [{ tag: "same page", reopenPage: false }, { tag: "page opened again", reopenPage: true }]
        }
        function test_syncOutWhenTheSheetOpensAgain(data) {
            let page = openPage()
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            const healthy = () => inWindow("accountRow_conn-m-zcrm-2")
            const syncButton = () => findShown(healthy(), "accountSyncButton")
            tryVerify(() => syncButton() !== null, 20000)
            connectionService.holdAnswer("POST", "/connections/conn-m-zcrm-2/sync-now")
            mouseClick(reached(syncButton))
            tryVerify(() => connectionService.heldAnswers() === 1, 20000, "the sync is out")
            keyClick(Qt.Key_Escape)
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            if (data.reopenPage) {
                page.destroy()
                tryVerify(() => findShown(root, "accountsConnectionsPage") === null, 20000)
                page = openPage()
            }
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            tryVerify(() => syncButton() !== null, 20000)
            verify(!syncButton().enabled, "a second sync can be started")
            compare(syncButton().text, "Syncing…")
            mouseClick(reached(syncButton))
            compare(connectionService.heldAnswers(), 1)
            connectionService.releaseAnswers()
            tryVerify(() => syncButton() !== null && syncButton().enabled, 20000, "the row stays busy")
            compare(syncButton().text, "Sync now")
            compare(connectionService.bodiesOf("POST", "/connections/conn-m-zcrm-2/sync-now").length, 1)
            if (!data.reopenPage) {
                tryVerify(() => connectionService.toasts().indexOf("I'm pulling the latest now") >= 0, 20000)
                compare(connectionService.toasts().filter(t => t === "I'm pulling the latest now").length, 1)
            }
        }

        // A reconnect whose browser is still out when the account's sheet is opened again (same
        // page, or the page left and opened anew): the row still offers Cancel and no second
        // Reconnect, and Cancel frees it with nothing said.
        function test_reconnectOutWhenTheSheetOpensAgain_data() {
            return [{ tag: "same page", reopenPage: false }, { tag: "page opened again", reopenPage: true }]
        }
        function test_reconnectOutWhenTheSheetOpensAgain(data) {
            connectionService.setBrowserDecision("none")
            let page = openPage()
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            const failed = () => inWindow("accountRow_conn-m-zcrm-1")
            const reconnect = () => findShown(failed(), "accountReconnectButton")
            tryVerify(() => reconnect() !== null && reconnect().enabled, 20000, "Reconnect shown")
            const opens = connectionService.browserOpens()
            mouseClick(reached(reconnect))
            tryVerify(() => connectionService.browserOpens() === opens + 1, 20000, "the browser opened")
            keyClick(Qt.Key_Escape)
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            if (data.reopenPage) {
                page.destroy()
                tryVerify(() => findShown(root, "accountsConnectionsPage") === null, 20000)
                page = openPage()
            }
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            tryVerify(() => reconnect() !== null, 20000)
            verify(!reconnect().enabled, "a second reconnect can be started")
            compare(reconnect().text, "Opening…")
            verify(findShown(failed(), "accountCancelReconnect") !== null, "no Cancel for the browser that is out")
            mouseClick(reached(() => findShown(failed(), "accountCancelReconnect")))
            tryVerify(() => reconnect() !== null && reconnect().enabled, 20000, "the row stays busy")
            compare(reconnect().text, "Reconnect")
            compare(connectionService.browserOpens(), opens + 1)
            compare(connectionService.toasts(), [], "a cancel says nothing")
        }

        // Opened again while a disconnect is on its way, the sheet leaves that account out: a
        // second disconnect would reach an account the first is removing. A refused one comes
        // back.
        function test_sheetReopenedWhileDisconnecting() {
            const page = openPage()
            connectionService.holdAnswer("POST", "/oauth/disconnect-connection/conn-m-zcrm-2", 500,
                                         { status: "error", message: "Server error" }, "auth")
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            const healthy = inWindow("accountRow_conn-m-zcrm-2")
            mouseClick(reached(() => findShown(healthy, "accountDisconnectButton")))
            mouseClick(reached(() => inWindow("confirmButton")))
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            tryVerify(() => connectionService.heldAnswers() === 1, 20000)
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "1 connected account", 20000)
            verify(inWindow("accountRow_conn-m-zcrm-1") !== null)
            compare(inWindow("accountRow_conn-m-zcrm-2"), null)
            keyClick(Qt.Key_Escape)
            tryVerify(() => inWindow("accountCountLine") === null, 20000)
            connectionService.releaseAnswers()
            tryVerify(() => connectionService.toasts().indexOf("Could not disconnect that account. Try again.") >= 0, 20000)
            compare(connectionService.bodiesOf("POST", "/oauth/disconnect-connection/conn-m-zcrm-2").length, 1)
            press(page, "connector_zoho_crm", "manageLink")
            tryCompare(inWindow("accountCountLine"), "text", "2 connected accounts", 20000)
            verify(inWindow("accountRow_conn-m-zcrm-2") !== null)
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The eight connector wizards against the local service, as a user drives them: Continue and
// Back through the steps, typing into the fields, the key file through a fake picker and the
// clipboard, the check, the apps or the confirmation, the done step. Renders every step of every
// wizard in both themes under APP_RENDER_DIR.
Item {
    id: root
    width: 1000
    height: 860

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { anchors.fill: parent }

    // The clipboard as a user fills it: text copied from a field.
    TextEdit { id: clipboardSource; visible: false; textFormat: TextEdit.PlainText }
    function copyToClipboard(text) {
        clipboardSource.text = text
        clipboardSource.selectAll()
        clipboardSource.copy()
    }

    // The platform picker played by the test: it records what it was asked and answers with the
    // next file (or a cancel).
    QtObject {
        id: fakePicker
        property var answer: ""        // a url, or "" to cancel
        property string askedTitle
        property var askedFilters: []
        property int asked: 0
        signal picked(url file)
        signal cancelled()
        function pick(title, nameFilters) {
            askedTitle = title
            askedFilters = nameFilters
            ++asked
            if (answer === "")
                cancelled()
            else
                picked(answer)
        }
    }

    Component { id: ascPage; AppStoreConnectSetupPage { width: root.width; height: root.height; keyPicker: fakePicker } }
    Component { id: playPage; GooglePlayConsoleSetupPage { width: root.width; height: root.height; keyPicker: fakePicker } }
    Component { id: razorpayPage; RazorpayByokSetupPage { width: root.width; height: root.height } }
    Component { id: openaiPage; OpenAiSetupPage { width: root.width; height: root.height } }
    Component { id: azurePage; AzureOpenAiSetupPage { width: root.width; height: root.height } }
    Component { id: alohaaPage; AlohaaSetupPage { width: root.width; height: root.height } }
    Component { id: bolnaPage; BolnaSetupPage { width: root.width; height: root.height } }
    Component { id: heygenPage; HeygenSetupPage { width: root.width; height: root.height } }
    Component { id: toastHostComponent; ToastHost {} }
    // A wizard beside the shell's rail, as the app shows it.
    Component {
        id: openaiBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railWizard
            LeftRail { height: parent.height }
            OpenAiSetupPage { id: railWizard; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

    Component {
        id: ascBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railAsc
            LeftRail { height: parent.height }
            AppStoreConnectSetupPage { id: railAsc; x: 72; width: parent.width - 72; height: parent.height; keyPicker: fakePicker }
        }
    }

    // Any wizard beside the rail: `wizard` is one of the page components above.
    Component {
        id: besideRail
        Item {
            width: root.width
            height: root.height
            property Component wizard
            readonly property Item page: wizardLoader.item
            LeftRail { height: parent.height }
            Loader { id: wizardLoader; x: 72; width: parent.width - 72; height: parent.height; sourceComponent: wizard }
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
    function findAllShown(item, name, out) {
        if (!item || !item.visible)
            return out
        if (item.objectName === name)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAllShown(kids[i], name, out)
        return out
    }
    function findText(item, text) {
        if (!item || !item.visible)
            return null
        if (item.text === text && item.width > 0)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return item.contentItem ? findText(item.contentItem, text) : null
    }
    // Every text a user can read on the page, for the check that no key shows.
    function shownTexts(item, out) {
        if (!item || !item.visible)
            return out
        if (item.displayText !== undefined)
            out.push(String(item.displayText))
        else if (typeof item.text === "string")
            out.push(item.text)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            shownTexts(kids[i], out)
        return out
    }

    UserTestCase {
        id: tc
        name: "ConnectorWizards"
        when: windowShown

        readonly property string pem: "-----BEGIN PRIVATE KEY-----\nMIGTAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBHkwdwIBAQQgdGVzdGtleXRlc3Rr\n-----END PRIVATE KEY-----"
        readonly property string issuer: "69a6de7f-03b4-47e3-e053-5b8c7c11a4d1"

        // The page on screen (the last one opened), for the renders.
        property Item shownPage: null
        // A render at the suite's wide size and one at a narrow size, each drawn at rest.
        function render(name) {
            if (appRenderDir.length === 0)
                return
            const sizes = [{ suffix: "", width: 1000 }, { suffix: "_narrow", width: 420 }]
            for (const size of sizes) {
                root.width = size.width
                if (shownPage)
                    tryVerify(() => shownPage.settled)
                wait(30)  // only for the saved picture: what just appeared ends its fade first
                let saved = false
                root.grabToImage(function(result) { result.saveToFile(appRenderDir + "/" + name + size.suffix + ".png"); saved = true })
                tryVerify(() => saved)
            }
            root.width = 1000
            if (shownPage)
                tryVerify(() => shownPage.settled)
        }
        function init() {
            connectionService.reset()
            connectionService.clearScripts()
            connectionService.clearJournal()
            fakePicker.answer = ""
            fakePicker.asked = 0
            copyToClipboard(" ")
        }
        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function open(component) {
            const page = createTemporaryObject(component, root)
            shownPage = page
            return page
        }
        function filledSegments(page) {
            return findAllShown(page, "progressSegment", []).filter(s => s.filled).length
        }
        function primary(page) { return findShown(page, "wizardPrimary") }
        function press(page) {
            const button = primary(page)
            verify(button && button.enabled, "the primary button is enabled")
            mouseClick(reached(button))
        }
        function pressAndSettle(page, step) {
            press(page)
            settleOn(page, step)
        }
        // Waits until the wizard shows `step` at rest (its slide over) and has drawn it.
        function settleOn(page, step, timeout) {
            tryCompare(page.viewModel, "step", step, timeout || 5000)
            tryVerify(() => page.settled)
        }
        function typeInto(field, text) {
            verify(field, "the field is shown")
            mouseClick(reached(field))
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        // The check or save held on the service goes on once it is out.
        function releaseHeld(what) {
            tryVerify(() => connectionService.heldAnswers() === 1, 15000, what + " was not sent")
            compare(connectionService.releaseAnswers(), 1)
        }
        // Error words on the wizard's page (`tint` the box drawn under them, if any): the light theme
        // keeps the theme's red, the dark one a shade that reads at 4.5:1 on what is under them.
        function verifyErrorWordsRead(words, tint) {
            verify(words, "the error words are shown")
            const ground = tint ? Qt.tint(AppTheme.bg, tint) : Qt.color(AppTheme.bg)
            function lin(v) { return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            function luminance(c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b) }
            const a = luminance(Qt.color(words.color)), b = luminance(ground)
            const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
            if (AppTheme.isDark)
                verify(ratio >= 4.5, words.objectName + ": " + ratio.toFixed(2) + ":1 (" + words.color + " on " + ground + ")")
            else
                verify(Qt.colorEqual(words.color, AppTheme.error), words.objectName + ": " + words.color)
        }
        function back(page, step) {
            const b = findShown(page, "wizardBack")
            verify(b && b.enabled)
            mouseClick(reached(b))
            settleOn(page, step)
        }

        // ----- the frame ----------------------------------------------------------------------------

        function test_frame_steps_and_progress() {
            const page = open(ascPage)
            compare(page.viewModel.step, 0)
            compare(filledSegments(page), 1)
            compare(findShown(page, "wizardBack"), null, "no Back on the first step")
            compare(primary(page).text, "Continue")
            pressAndSettle(page, 1)
            compare(filledSegments(page), 2)
            verify(findShown(page, "wizardBack"))
            pressAndSettle(page, 2)
            compare(filledSegments(page), 3)
            back(page, 1)
            compare(filledSegments(page), 2)
            // The pages do not swipe: a drag across the step stays on it.
            mouseDrag(reached(page), page.width * 0.8, page.height / 2, -page.width * 0.6, 0)
            compare(page.viewModel.step, 1)
        }

        // Enter in a step's field does the primary action once it is enabled, and nothing before.
        function test_enter_does_the_primary_action_data() {
            return [
                { tag: "app_store_connect", page: ascPage, formStep: 2, field: "keyIdField", short: "2X9R4HX", full: "2X9R4HXF",
                  post: "/oauth/asc-key-setup" },
                { tag: "google_play", page: playPage, formStep: 2, field: "packageNameField", short: "com", full: "com.example.myapp",
                  post: "/oauth/play-key-setup" },
                { tag: "openai", page: openaiPage, formStep: 1, field: "apiKeyField", short: "   ", full: "sk-test-5f4e3d2c1b",
                  post: "/user-connections" },
            ]
        }
        function test_enter_does_the_primary_action(data) {
            const page = open(data.page)
            for (let i = 0; i < data.formStep; ++i)
                pressAndSettle(page, i + 1)
            if (data.tag === "app_store_connect") {
                typeInto(findShown(page, "issuerIdField"), issuer)
                fakePicker.answer = Qt.resolvedUrl("../data/AuthKey_TESTKEY01.p8")
                mouseClick(reached(() => findShown(page, "chooseKeyFile")))
                tryCompare(findShown(page, "loadedKeyLabel"), "text", "AuthKey_TESTKEY01.p8")
            } else if (data.tag === "google_play") {
                fakePicker.answer = Qt.resolvedUrl("../data/play-service-account.json")
                mouseClick(reached(() => findShown(page, "chooseKeyFile")))
                tryCompare(findShown(page, "loadedKeyLabel"), "text", "play-service-account.json")
            }
            typeInto(findShown(page, data.field), data.short)
            keyClick(Qt.Key_Return)
            compare(page.viewModel.step, data.formStep, "Enter with the button off stays")
            compare(connectionService.bodiesOf("POST", data.post).length, 0)
            typeInto(findShown(page, data.field), data.full)
            verify(primary(page).enabled)
            keyClick(Qt.Key_Return)
            tryVerify(() => connectionService.bodiesOf("POST", data.post).length === 1, 15000, "Enter sent the step")
        }

        // Driven by the keys alone, a step moved to takes them: what is typed after "Continue"
        // lands in its field, and after "Back" to the first step Return goes on again.
        function test_keys_follow_the_step_data() {
            return [
                { tag: "openai", page: openaiPage, field: "apiKeyField" },
                { tag: "azure_openai", page: azurePage, field: "apiKeyField" },
                { tag: "bolna", page: bolnaPage, field: "apiKeyField" },
            ]
        }
        function test_keys_follow_the_step(data) {
            const page = open(data.page)
            const button = reached(() => primary(page))
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            settleOn(page, 1)
            const field = findShown(page, data.field)
            tryVerify(() => field.editorItem.activeFocus, 5000, "the field has the keys")
            for (const c of "sk-typed")
                keyClick(c)
            compare(field.text, "sk-typed")
            const b = reached(() => findShown(page, "wizardBack"))
            b.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            settleOn(page, 0)
            tryVerify(() => primary(page).activeFocus, 5000, "Continue has the keys")
            keyClick(Qt.Key_Return)
            settleOn(page, 1)
            compare(field.text, "sk-typed", "what was typed is kept")
        }

        // ----- App Store Connect -------------------------------------------------------------------

        function test_app_store_connect_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_app_store_connect(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(ascPage)
            const finished = createTemporaryObject(signalSpyComponent, tc, { target: page.viewModel, signalName: "finished" })
            render("asc_0_prerequisites_" + data.tag)
            verify(findText(page, "Active Apple Developer Program membership"))
            pressAndSettle(page, 1)
            verify(findText(page, "Click the + button. Give it a name (e.g. \"" + page.viewModel.brandName + " reviews\"). Set Access to Admin so we can read review responses."))
            render("asc_1_generate_" + data.tag)
            pressAndSettle(page, 2)
            compare(primary(page).text, "Validate")
            verify(!primary(page).enabled)

            typeInto(findShown(page, "issuerIdField"), "  " + issuer)
            typeInto(findShown(page, "keyIdField"), "2X9R4HX")
            fakePicker.answer = Qt.resolvedUrl("../data/notes.txt")
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            compare(fakePicker.askedTitle, "Pick your App Store Connect .p8 file")
            compare(fakePicker.askedFilters, [".p8 file (*.p8 *.pem *.txt)"])
            tryCompare(findShown(page, "keyError"), "text",
                       "That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY markers.")
            verifyErrorWordsRead(findShown(page, "keyError"))
            fakePicker.answer = Qt.resolvedUrl("../data/AuthKey_TESTKEY01.p8")
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            tryCompare(findShown(page, "loadedKeyLabel"), "text", "AuthKey_TESTKEY01.p8")
            compare(findShown(page, "keyError"), null)
            verify(!primary(page).enabled, "a key ID of 7 keeps Validate off")
            mouseClick(reached(() => findShown(page, "keyIdField")))
            keyClick(Qt.Key_End)
            keyClick("F")
            tryVerify(() => primary(page).enabled)
            keyClick("3")
            keyClick("4")
            render("asc_2_credentials_" + data.tag)
            const shown = shownTexts(page, []).join("\n")
            verify(shown.indexOf("BEGIN PRIVATE KEY") < 0, "the key is never shown")

            press(page)
            settleOn(page, 4, 15000)
            const sent = JSON.parse(connectionService.bodiesOf("POST", "/oauth/asc-key-setup")[0])
            compare(sent.issuerId, issuer)
            compare(sent.keyId, "2X9R4HXF34")
            compare(findAllShown(page, "appCard", []).length, 4)
            verify(findText(page, "Unnamed app"))
            compare(primary(page).text, "Connect 4 apps")
            render("asc_4_apps_" + data.tag)
            const cards = findAllShown(page, "appCard", [])
            for (let i = 0; i < cards.length; ++i)
                mouseClick(reached(cards[i]))
            compare(primary(page).text, "Pick at least one app")
            verify(!primary(page).enabled)
            mouseClick(reached(cards[2]))
            mouseClick(reached(cards[0]))
            compare(primary(page).text, "Connect 2 apps")
            press(page)
            tryCompare(finished, "count", 1, 15000)
            compare(finished.signalArguments[0][0], true)
            const provision = JSON.parse(connectionService.bodiesOf("POST", "/oauth/asc-provision")[0])
            compare(provision.appIds, ["1459000003", "1459000001"])
        }

        // The apps picked by the keys: Tab rings each card in turn at its full size, Space unticks
        // the one holding the ring, and no card is squashed by a ring it held before.
        function test_app_store_connect_apps_by_keys() {
            const page = open(ascPage)
            pressAndSettle(page, 1)
            pressAndSettle(page, 2)
            typeInto(findShown(page, "issuerIdField"), issuer)
            typeInto(findShown(page, "keyIdField"), "2X9R4HXF34")
            fakePicker.answer = Qt.resolvedUrl("../data/AuthKey_TESTKEY01.p8")
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            tryCompare(findShown(page, "loadedKeyLabel"), "text", "AuthKey_TESTKEY01.p8")
            press(page)
            settleOn(page, 4, 15000)
            const cards = findAllShown(page, "appCard", [])
            compare(cards.length, 4)
            const heights = cards.map(c => c.height)
            // From the button last pressed, Tab goes round to the first card.
            for (let n = 0; n < 8 && !cards[0].activeFocus; ++n)
                keyClick(Qt.Key_Tab)
            for (let i = 0; i < cards.length; ++i) {
                if (i > 0)
                    keyClick(Qt.Key_Tab)
                tryVerify(() => cards[i].activeFocus, 5000, "Tab reaches card " + i)
                verify(findShown(cards[i], "focusRing"), "card " + i + " shows the ring")
                // The cards are laid out again on the frame that draws the ring.
                waitForRendering(page)
                for (let j = 0; j <= i; ++j)
                    compare(cards[j].height, heights[j], "card " + j + " keeps its height")
            }
            keyClick(Qt.Key_Space)
            compare(primary(page).text, "Connect 3 apps")
            waitForRendering(page)
            compare(cards[3].height, heights[3])
        }

        // The check fails: "Couldn't validate", back to the credentials, check again from there.
        function test_app_store_connect_failures_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_app_store_connect_failures(data) {
            AppTheme.setModeOverride(data.mode)
            // The answer waits, so that the check in flight shows.
            connectionService.holdAnswer("POST", "/oauth/asc-key-setup", 404, { message: "Not Found" }, "auth")
            copyToClipboard(pem)
            const page = open(ascPage)
            pressAndSettle(page, 1)
            pressAndSettle(page, 2)
            typeInto(findShown(page, "issuerIdField"), issuer)
            typeInto(findShown(page, "keyIdField"), "2X9R4HXF34")
            mouseClick(reached(() => findShown(page, "pasteKey")))
            tryCompare(findShown(page, "loadedKeyLabel"), "text", "Pasted from clipboard")
            press(page)
            settleOn(page, 3)
            verify(findText(page, "Checking with App Store Connect…"), "the check in flight shows")
            verify(findText(page, "Signing a test request and pulling your app list."))
            compare(findShown(page, "validateAndContinue"), null)
            render("asc_3_checking_" + data.tag)
            releaseHeld("the check")
            tryVerify(() => findShown(page, "validationError") !== null, 15000)
            compare(findShown(page, "validationError").text,
                    "I can't reach the App Store Connect setup endpoint on our side yet — your credentials look right, but the backend route hasn't shipped. Let support know and they'll wire it.")
            verify(findText(page, "Couldn't validate"))
            compare(findShown(page, "wizardBottomBar"), null, "no bar on the validating step")
            tryVerify(() => page.settled)
            render("asc_3_failed_" + data.tag)
            mouseClick(reached(() => findShown(page, "backToCredentials")))
            settleOn(page, 2)
            // The key stays; "Clear" takes it away and Validate with it.
            verify(primary(page).enabled)
            mouseClick(reached(() => findShown(page, "clearKey")))
            verify(!primary(page).enabled)
            compare(findShown(page, "loadedKeyBox"), null)
            mouseClick(reached(() => findShown(page, "pasteKey")))
            press(page)
            settleOn(page, 4, 15000)
            // Back from the apps leads to the validating step, which offers the check again.
            back(page, 3)
            render("asc_3_validate_again_" + data.tag)
            mouseClick(reached(() => findShown(page, "validateAndContinue")))
            settleOn(page, 4, 15000)
            compare(connectionService.bodiesOf("POST", "/oauth/asc-key-setup").length, 3)
        }

        function test_app_store_connect_clipboard_texts() {
            const page = open(ascPage)
            page.viewModel.go(2)
            settleOn(page, 2)
            copyToClipboard("   ")
            mouseClick(reached(() => findShown(page, "pasteKey")))
            tryCompare(findShown(page, "keyError"), "text", "Clipboard is empty.")
            copyToClipboard("hello there")
            mouseClick(reached(() => findShown(page, "pasteKey")))
            tryCompare(findShown(page, "keyError"), "text",
                       "Clipboard doesn't have a private key. Copy the full file contents including BEGIN/END.")
            // A cancelled pick clears the error and changes nothing else.
            fakePicker.answer = ""
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            compare(fakePicker.asked, 1)
            compare(findShown(page, "keyError"), null)
            compare(findShown(page, "loadedKeyBox"), null)
        }

        // A key that sees no apps: the empty state, and nothing to connect.
        function test_app_store_connect_no_apps_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_app_store_connect_no_apps(data) {
            AppTheme.setModeOverride(data.mode)
            connectionService.answerNextOn("auth", "POST", "/oauth/asc-key-setup", 200, { ok: true, connectionId: "asc-empty" })
            copyToClipboard(pem)
            const page = open(ascPage)
            page.viewModel.go(2)
            settleOn(page, 2)
            typeInto(findShown(page, "issuerIdField"), issuer)
            typeInto(findShown(page, "keyIdField"), "2X9R4HXF34")
            mouseClick(reached(() => findShown(page, "pasteKey")))
            press(page)
            settleOn(page, 4, 15000)
            verify(findText(page, "No apps found on this account"))
            verify(findText(page, "Make sure the API key has Access set to Admin (or higher) and that there's at least one published app."))
            compare(findAllShown(page, "appCard", []).length, 0)
            compare(primary(page).text, "Pick at least one app")
            verify(!primary(page).enabled)
            render("asc_4_no_apps_" + data.tag)
        }

        // The instructions and notes name the brand the app runs as.
        function test_brand_in_texts() {
            connectionService.runAsBrand("quorvel")
            const asc = open(ascPage)
            asc.viewModel.go(1)
            settleOn(asc, 1)
            verify(findText(asc, "Click the + button. Give it a name (e.g. \"Quorvel reviews\"). Set Access to Admin so we can read review responses."))
            const play = open(playPage)
            play.viewModel.go(1)
            settleOn(play, 1)
            verify(findText(play, "IAM & Admin → Service Accounts → Create. Name it something like \"Quorvel reviews\". Don't need to grant project roles — Play Console handles permissions separately."))
            const razorpay = open(razorpayPage)
            verify(findText(razorpay, "I store the key pair encrypted in your tenant. Revoke them anytime from your Razorpay dashboard — Quorvel will surface the failure on next call."))
            const bolna = open(bolnaPage)
            verify(findText(bolna, "Generate a new key for Quorvel."))
        }
        function cleanup() {
            connectionService.runAsBrand("mendara")
            ToastQueue.clear()
            root.width = 1000
            testRouter.stop()
        }

        // ----- Google Play Console -----------------------------------------------------------------

        function test_google_play_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_google_play(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(playPage)
            const finished = createTemporaryObject(signalSpyComponent, tc, { target: page.viewModel, signalName: "finished" })
            render("play_0_prerequisites_" + data.tag)
            pressAndSettle(page, 1)
            verify(findText(page, "IAM & Admin → Service Accounts → Create. Name it something like \"" + page.viewModel.brandName + " reviews\". Don't need to grant project roles — Play Console handles permissions separately."))
            render("play_1_service_account_" + data.tag)
            pressAndSettle(page, 2)
            fakePicker.answer = Qt.resolvedUrl("../data/play-service-account.json")
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            compare(fakePicker.askedTitle, "Pick your Service Account JSON key")
            tryCompare(findShown(page, "loadedKeyLabel"), "text", "play-service-account.json")
            compare(findShown(page, "loadedKeyDetail").text, "Service Account: reviews-bot@demo-reviews.iam.gserviceaccount.com")
            typeInto(findShown(page, "packageNameField"), "com.Hidden.app")
            verify(!primary(page).enabled, "a capital fails the package rule")
            typeInto(findShown(page, "packageNameField"), "com.hidden.app")
            verify(primary(page).enabled)
            render("play_2_credentials_" + data.tag)
            verify(shownTexts(page, []).join("\n").indexOf("PRIVATE KEY") < 0, "the JSON key is never shown")
            press(page)
            tryVerify(() => findShown(page, "validationError") !== null, 15000)
            compare(findShown(page, "validationError").text,
                    "Your Service Account doesn't have access to 'com.hidden.app' in Play Console. Open Play Console → Users and permissions → Invite new users, paste reviews-bot@demo-reviews.iam.gserviceaccount.com, and give them at least 'View app information' permission.")
            tryVerify(() => page.settled)
            render("play_3_failed_" + data.tag)
            mouseClick(reached(() => findShown(page, "backToCredentials")))
            settleOn(page, 2)
            typeInto(findShown(page, "packageNameField"), "com.example.myapp")
            press(page)
            settleOn(page, 4, 15000)
            compare(findShown(page, "confirmName").text, "My App")
            compare(findShown(page, "confirmPackage").text, "com.example.myapp")
            compare(primary(page).text, "Connect")
            verify(!primary(page).enabled, "Connect waits for the tick")
            mouseClick(reached(() => findShown(page, "confirmBox")))
            verify(primary(page).enabled)
            render("play_4_confirm_" + data.tag)
            press(page)
            tryCompare(finished, "count", 1, 15000)
            compare(JSON.parse(connectionService.bodiesOf("POST", "/oauth/play-provision")[0]).packageNames, ["com.example.myapp"])
        }

        // The check in flight, then an endpoint that is not there (told by its 501).
        function test_google_play_checking_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_google_play_checking(data) {
            AppTheme.setModeOverride(data.mode)
            connectionService.holdAnswer("POST", "/oauth/play-key-setup", 501, { message: "Not Implemented" }, "auth")
            const page = open(playPage)
            page.viewModel.go(2)
            settleOn(page, 2)
            fakePicker.answer = Qt.resolvedUrl("../data/play-service-account.json")
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            tryCompare(findShown(page, "loadedKeyLabel"), "text", "play-service-account.json")
            typeInto(findShown(page, "packageNameField"), "com.example.myapp")
            press(page)
            settleOn(page, 3)
            verify(findText(page, "Checking with Google Play…"), "the check in flight shows")
            verify(findText(page, "Signing a JWT, exchanging it for an access token, and confirming the Service Account can see this app."))
            render("play_3_checking_" + data.tag)
            releaseHeld("the check")
            tryVerify(() => findShown(page, "validationError") !== null, 15000)
            compare(findShown(page, "validationError").text,
                    "I can't reach the Play Console setup endpoint on our side yet — your credentials look right, but the backend route hasn't shipped. Let support know and they'll wire it.")
        }

        // The check has no bar: Validate, reached by Tab and so holding the keyboard focus, must not act
        // on Enter or Space from under the check, neither while it runs nor once it failed (it would
        // skip to the apps or the confirmation with nothing checked). Tab then leads to the way back.
        function test_store_wizard_keys_on_the_check_data() {
            return [
                { tag: "app_store_connect", page: ascPage, post: "/oauth/asc-key-setup" },
                { tag: "google_play", page: playPage, post: "/oauth/play-key-setup" },
            ]
        }
        function test_store_wizard_keys_on_the_check(data) {
            connectionService.holdAnswer("POST", data.post, 200, { ok: false, error: "The key was refused." }, "auth")
            const page = open(data.page)
            pressAndSettle(page, 1)
            pressAndSettle(page, 2)
            if (data.tag === "app_store_connect") {
                typeInto(findShown(page, "issuerIdField"), issuer)
                typeInto(findShown(page, "keyIdField"), "2X9R4HXF34")
                fakePicker.answer = Qt.resolvedUrl("../data/AuthKey_TESTKEY01.p8")
            } else {
                typeInto(findShown(page, "packageNameField"), "com.example.myapp")
                fakePicker.answer = Qt.resolvedUrl("../data/play-service-account.json")
            }
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            tryVerify(() => primary(page).enabled)
            // By the keyboard: Tab on to Validate, Enter.
            for (let i = 0; i < 12 && !primary(page).activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(primary(page).activeFocus, "Tab reaches Validate")
            keyClick(Qt.Key_Return)
            settleOn(page, 3)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(page.viewModel.step, 3, "keys while checking stay on the check")
            releaseHeld("the check")
            tryVerify(() => findShown(page, "validationError") !== null, 15000)
            compare(findShown(page, "validationError").text, "The key was refused.")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(page.viewModel.step, 3, "keys after a failed check stay on it")
            compare(connectionService.bodiesOf("POST", data.post).length, 1)
            keyClick(Qt.Key_Tab)
            const backButton = findShown(page, "backToCredentials")
            tryVerify(() => backButton.activeFocus, 5000, "Tab reaches the way back")
            keyClick(Qt.Key_Return)
            settleOn(page, 2)
        }

        // A pick cancelled or an empty clipboard after a key was loaded leaves that key as it was:
        // its address shown and Validate on.
        function test_google_play_key_kept_when_nothing_replaces_it_data() {
            return [{ tag: "pick cancelled", button: "chooseKeyFile", error: null },
                    { tag: "empty clipboard", button: "pasteKey", error: "Clipboard is empty." }]
        }
        function test_google_play_key_kept_when_nothing_replaces_it(data) {
            const page = open(playPage)
            page.viewModel.go(2)
            settleOn(page, 2)
            fakePicker.answer = Qt.resolvedUrl("../data/play-service-account.json")
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            tryCompare(findShown(page, "loadedKeyLabel"), "text", "play-service-account.json")
            typeInto(findShown(page, "packageNameField"), "com.example.myapp")
            verify(primary(page).enabled)
            fakePicker.answer = ""
            copyToClipboard(" ")
            mouseClick(reached(() => findShown(page, data.button)))
            if (data.error)
                tryCompare(findShown(page, "keyError"), "text", data.error)
            else
                compare(fakePicker.asked, 2)
            compare(findShown(page, "loadedKeyLabel").text, "play-service-account.json")
            const detail = findShown(page, "loadedKeyDetail")
            verify(detail, "the address still shows")
            compare(detail.text, "Service Account: reviews-bot@demo-reviews.iam.gserviceaccount.com")
            verify(primary(page).enabled, "Validate stays on")
            press(page)
            settleOn(page, 4, 15000)
            compare(connectionService.bodiesOf("POST", "/oauth/play-key-setup").length, 1)
        }

        // ----- Razorpay ----------------------------------------------------------------------------

        function test_razorpay_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_razorpay(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(razorpayPage)
            const finished = createTemporaryObject(signalSpyComponent, tc, { target: page.viewModel, signalName: "finished" })
            compare(filledSegments(page), 1)
            verify(findText(page, "I store the key pair encrypted in your tenant. Revoke them anytime from your Razorpay dashboard — " + page.viewModel.brandName + " will surface the failure on next call."))
            render("razorpay_0_generate_" + data.tag)
            pressAndSettle(page, 1)
            compare(primary(page).text, "Test and save")
            typeInto(findShown(page, "keyIdField"), " rzp_test_1DP5mmOlF5G5ag")
            keyClick(Qt.Key_Tab)
            const secretField = findShown(page, "keySecretField")
            verify(secretField.activeFocus, "Tab moves to the secret")
            const secret = "thisisnotarealsecret1234"
            for (let i = 0; i < 15; ++i)
                keyClick(secret[i])
            verify(!primary(page).enabled, "a secret of 15 keeps it off")
            keyClick(secret[15])
            verify(primary(page).enabled)
            for (let i = 16; i < secret.length; ++i)
                keyClick(secret[i])
            verify(shownTexts(page, []).join("\n").indexOf("notarealsecret") < 0, "the secret shows as bullets")
            connectionService.answerNextOn("auth", "POST", "/oauth/razorpay/byok", 200, { status: "error", message: "razorpay_unreachable" })
            press(page)
            tryVerify(() => findShown(page, "wizardErrorText") !== null, 15000)
            compare(findShown(page, "wizardErrorText").text, "I couldn't reach Razorpay right now. Try again in a minute.")
            render("razorpay_1_failed_" + data.tag)
            press(page)
            settleOn(page, 2, 15000)
            verify(findText(page, "Razorpay connected"))
            compare(findShown(page, "doneSentence").text, "I'll start sweeping payments on cadence. Key ID: rzp_test_1DP5mmOlF5G5ag")
            compare(filledSegments(page), 3)
            render("razorpay_2_done_" + data.tag)
            mouseClick(reached(() => findShown(page, "backToSettings")))
            compare(finished.count, 1)
            compare(finished.signalArguments[0][0], true)
            const bodies = connectionService.bodiesOf("POST", "/oauth/razorpay/byok")
            compare(bodies.length, 2)
            compare(JSON.parse(bodies[1]).keyId, "rzp_test_1DP5mmOlF5G5ag")
        }

        // While the check runs: "Checking…", both buttons off, the busy line.
        function test_razorpay_while_checking_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_razorpay_while_checking(data) {
            AppTheme.setModeOverride(data.mode)
            connectionService.holdAnswer("POST", "/oauth/razorpay/byok", 200, { status: "error" }, "auth")
            const page = open(razorpayPage)
            pressAndSettle(page, 1)
            typeInto(findShown(page, "keyIdField"), "rzp_live_1DP5mmOlF5G5ag")
            typeInto(findShown(page, "keySecretField"), "thisisnotarealsecret1234")
            press(page)
            compare(primary(page).text, "Checking…")
            verify(!primary(page).enabled)
            verify(!findShown(page, "wizardBack").enabled)
            verify(findShown(page, "wizardBusyBlock"))
            verify(findText(page, "Checking with Razorpay…"))
            render("razorpay_1_checking_" + data.tag)
            releaseHeld("the check")
            tryVerify(() => findShown(page, "wizardErrorText") !== null, 15000)
            compare(findShown(page, "wizardErrorText").text, "razorpay_byok_failed")
            verify(findShown(page, "wizardBack").enabled)
            back(page, 0)
        }

        // ----- the API-key wizards -----------------------------------------------------------------

        function test_api_key_wizards_data() {
            const members = [
                { name: "openai", page: openaiPage, title: "Connect OpenAI", save: "Save key", done: "OpenAI connected" },
                { name: "azure_openai", page: azurePage, title: "Connect Azure OpenAI", save: "Save credentials", done: "Azure OpenAI connected" },
                { name: "alohaa", page: alohaaPage, title: "Connect Alohaa", save: "Save key", done: "Alohaa connected" },
                { name: "bolna", page: bolnaPage, title: "Connect Bolna", save: "Save key", done: "Bolna connected" },
                { name: "heygen", page: heygenPage, title: "Connect HeyGen", save: "Save key", done: "HeyGen connected" },
            ]
            const rows = []
            for (const m of members)
                for (const mode of ["light", "dark"])
                    rows.push(Object.assign({ tag: m.name + "_" + mode, mode: mode }, m))
            return rows
        }
        function test_api_key_wizards(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(data.page)
            const finished = createTemporaryObject(signalSpyComponent, tc, { target: page.viewModel, signalName: "finished" })
            compare(page.title, data.title)
            compare(findAllShown(page, "progressSegment", []).length, 3)
            render(data.tag + "_0_instructions")
            pressAndSettle(page, 1)
            compare(primary(page).text, data.save)
            verify(!primary(page).enabled)
            const key = "  key-" + data.name + "-5f4e3d2c1b "
            typeInto(findShown(page, "apiKeyField"), "   ")
            verify(!primary(page).enabled, "blanks keep it off")
            typeInto(findShown(page, "apiKeyField"), key)
            if (data.name === "azure_openai") {
                verify(!primary(page).enabled, "the endpoint is needed too")
                typeInto(findShown(page, "endpointField"), "https://demo.openai.azure.com/")
            } else {
                compare(findShown(page, "endpointField"), null)
            }
            verify(primary(page).enabled)
            verify(shownTexts(page, []).join("\n").indexOf("5f4e3d2c1b") < 0, "the key shows as bullets")
            render(data.tag + "_1_form")
            press(page)
            settleOn(page, 2, 15000)
            verify(findText(page, data.done))
            render(data.tag + "_2_done")
            const body = JSON.parse(connectionService.bodiesOf("POST", "/user-connections")[0])
            compare(Object.keys(body), data.name === "azure_openai" ? ["provider", "purpose", "authType", "credentials", "config"]
                                                                  : ["provider", "purpose", "authType", "credentials"])
            compare(body.provider, data.name)
            // The service's journal keeps a key to its last four characters: the trimmed key's.
            compare(body.credentials.apiKey, "****" + key.trim().slice(-4))
            mouseClick(reached(() => findShown(page, "backToSettings")))
            compare(finished.count, 1)
        }

        function test_api_key_refused_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_api_key_refused(data) {
            AppTheme.setModeOverride(data.mode)
            connectionService.answerNextOn("api", "POST", "/user-connections", 200, { status: "ok" })
            const page = open(bolnaPage)
            pressAndSettle(page, 1)
            typeInto(findShown(page, "apiKeyField"), "bn-123")
            press(page)
            tryVerify(() => findShown(page, "wizardErrorText") !== null, 15000)
            compare(findShown(page, "wizardErrorText").text, "bolna_save_failed")
            verifyErrorWordsRead(findShown(page, "wizardErrorText"), findShown(page, "wizardErrorBox").color)
            compare(page.viewModel.step, 1)
            // The text typed survives a trip back to the instructions; the error stays until the next save.
            back(page, 0)
            press(page)
            settleOn(page, 1)
            compare(findShown(page, "apiKeyField").text, "bn-123")
            compare(findShown(page, "wizardErrorText").text, "bolna_save_failed")
            render("bolna_1_refused_" + data.tag)
            connectionService.holdAnswer("POST", "/user-connections", 200, { status: "error", message: "Exception: over quota" })
            press(page)
            compare(primary(page).text, "Saving…")
            verify(!primary(page).enabled)
            verify(!findShown(page, "wizardBack").enabled, "no Back while saving")
            verify(findShown(page, "wizardBusyBlock"))
            render("bolna_1_saving_" + data.tag)
            releaseHeld("the save")
            tryVerify(() => {
                const shown = findShown(page, "wizardErrorText")
                return shown !== null && shown.text === "Exception: over quota"
            }, 15000)
        }

        // A save the service refuses with an HTTP error reads in words with the service's own
        // message, never as the HTTP client's "Bad response: status code 400".
        function test_api_key_http_refusal_in_words_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_api_key_http_refusal_in_words(data) {
            AppTheme.setModeOverride(data.mode)
            connectionService.answerNextOn("api", "POST", "/user-connections", 400, { status: "error", message: "\"config.baseUrl\" must be a URL" })
            const page = open(azurePage)
            pressAndSettle(page, 1)
            typeInto(findShown(page, "apiKeyField"), "az-5f4e3d2c1b")
            typeInto(findShown(page, "endpointField"), "https://demo.openai.azure.com/")
            press(page)
            tryVerify(() => findShown(page, "wizardErrorText") !== null, 15000)
            const shown = findShown(page, "wizardErrorText").text
            compare(shown, "The service didn't accept these details: \"config.baseUrl\" must be a URL")
            compare(page.viewModel.step, 1)
            render("azure_1_refused_" + data.tag)
        }

        // A toast shown over a failed step stands clear of the wizard's buttons at every width:
        // the user presses Continue again without closing it first.
        function test_api_key_failure_toast_clear_of_buttons_data() {
            return [{ tag: "wide", width: 1000 }, { tag: "narrow", width: 420 }]
        }
        function test_api_key_failure_toast_clear_of_buttons(data) {
            root.width = data.width
            connectionService.answerNextOn("api", "POST", "/user-connections", 400, { status: "error", message: "\"config.baseUrl\" must be a URL" })
            const host = createTemporaryObject(toastHostComponent, root)
            const page = open(azurePage)
            pressAndSettle(page, 1)
            typeInto(findShown(page, "apiKeyField"), "az-5f4e3d2c1b")
            typeInto(findShown(page, "endpointField"), "https://demo.openai.azure.com/")
            press(page)
            tryVerify(() => findShown(page, "wizardErrorText") !== null, 15000)
            // A toast while the step shows (a failure told app-wide, a notice), in the window's corner.
            ToastQueue.showToast("Couldn't save the connection", findShown(page, "wizardErrorText").text, "error", 60000)
            const card = () => findShown(host, "toast")
            tryVerify(() => card() !== null && card().height > 0, 20000, "the toast shown")
            const rect = item => item.mapToItem(null, 0, 0, item.width, item.height)
            const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
            // At rest: fully in the window (a narrow one slides it up from below the edge).
            tryVerify(() => rect(card()).y + card().height <= root.height, 20000, "the toast at rest")
            const bar = findShown(page, "wizardBottomBar")
            tryVerify(() => rect(card()).y + card().height <= rect(bar).y, 20000, "the toast stands above the bottom bar")
            for (const name of ["wizardPrimary", "wizardBack"]) {
                const button = findShown(page, name)
                verify(button, name + " shown")
                verify(!overlaps(rect(card()), rect(button)), "the toast clear of " + name)
            }
            mouseClick(reached(() => primary(page)))
            tryCompare(page.viewModel, "busy", false, 15000)
            render("azure_1_failure_toast_" + data.tag)
        }
        // A key typed and not saved, then the wizard left by the rail: it asks. Cancel stays with
        // the key (asked again the same way); Discard leaves with nothing sent; Save sends the key
        // and leaves once it is taken. Nothing typed leaves without a question.
        function test_api_key_left_by_the_rail_data() {
            return [
                { tag: "nothing typed", key: "", answers: [] },
                { tag: "cancel, then discard", key: "sk-left-4a3b", answers: ["cancelButton", "cancelButton", "discardButton"] },
                { tag: "save", key: "sk-left-4a3b", answers: ["saveButton"] },
            ]
        }
        function test_api_key_left_by_the_rail(data) {
            testRouter.start("/settings/accounts")
            AppScope.router.push("/settings/accounts/connectors/openai")
            const frame = createTemporaryObject(openaiBesideRail, root)
            shownPage = frame.page
            pressAndSettle(frame.page, 1)
            if (data.key.length > 0)
                typeInto(findShown(frame.page, "apiKeyField"), data.key)
            for (const answer of data.answers) {
                mouseClick(reached(() => findShown(frame, "rail_dashboard")))
                let button = null
                tryVerify(() => { button = findShown(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(() => findShown(dialogLayer(), answer) === null)
                    compare(AppScope.router.path, "/settings/accounts/connectors/openai", "Cancel left the wizard")
                    compare(frame.page.viewModel.step, 1)
                    verify(frame.page.viewModel.canSubmit, "the key typed stays")
                }
            }
            if (data.answers.length === 0)
                mouseClick(reached(() => findShown(frame, "rail_dashboard")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            verify(findText(dialogLayer(), "Unsaved Changes") === null, "the question is gone")
            const sent = connectionService.bodiesOf("POST", "/user-connections")
            compare(sent.length, data.answers.indexOf("saveButton") >= 0 ? 1 : 0)
            if (sent.length > 0)
                compare(JSON.parse(sent[0]).credentials.apiKey, "****" + data.key.slice(-4))
        }
        // Save in the leave question on credentials that cannot be checked yet keeps the wizard
        // and says what is missing; nothing goes out.
        function test_save_on_leaving_an_incomplete_form_says_why() {
            testRouter.start("/settings/accounts")
            AppScope.router.push("/settings/accounts/connectors/app_store_connect")
            const frame = createTemporaryObject(ascBesideRail, root)
            shownPage = frame.page
            pressAndSettle(frame.page, 1)
            pressAndSettle(frame.page, 2)
            typeInto(findShown(frame.page, "issuerIdField"), "typed-issuer")
            mouseClick(reached(() => findShown(frame, "rail_dashboard")))
            let save = null
            tryVerify(() => { save = findShown(dialogLayer(), "saveButton"); return save !== null }, 20000, "no question")
            mouseClick(reached(save))
            const why = "I can't check these yet / The Issuer ID is at least 20 characters: copy it from the top of the API Keys page."
            tryVerify(() => connectionService.toasts().indexOf(why) >= 0, 20000, "no word on why: " + connectionService.toasts())
            compare(AppScope.router.path, "/settings/accounts/connectors/app_store_connect", "Save left the wizard")
            compare(frame.page.viewModel.step, 2)
            compare(frame.page.viewModel.issuerId, "typed-issuer", "what was typed stays")
            compare(connectionService.bodiesOf("POST", "/oauth/asc-key-setup").length, 0)
        }
        // Opens `wizard` beside the rail at `path`, as the accounts page pushes it.
        function openBesideRail(wizard, path) {
            testRouter.start("/settings/accounts")
            AppScope.router.push(path)
            const frame = createTemporaryObject(besideRail, root, { wizard: wizard })
            tryVerify(() => frame.page !== null)
            shownPage = frame.page
            return frame
        }
        function leaveByTheRail(frame, answer) {
            mouseClick(reached(() => findShown(frame, "rail_dashboard")))
            let button = null
            tryVerify(() => { button = findShown(dialogLayer(), answer); return button !== null }, 20000, "no question")
            mouseClick(reached(button))
            tryVerify(() => findShown(dialogLayer(), answer) === null)
        }

        // Keys sent, then the wizard left by the rail while they are on their way (nothing to ask:
        // they are out): the service's refusal, coming once the page has gone, is still told, as
        // "Not connected" with what the form would have shown under its fields.
        function test_refused_after_leaving() {
            const frame = openBesideRail(azurePage, "/settings/accounts/connectors/azure-openai")
            pressAndSettle(frame.page, 1)
            typeInto(findShown(frame.page, "apiKeyField"), "az-5f4e3d2c1b")
            typeInto(findShown(frame.page, "endpointField"), "https://demo.openai.azure.com/")
            connectionService.holdAnswer("POST", "/user-connections", 400, { status: "error", message: "\"config.baseUrl\" must be a URL" })
            press(frame.page)
            tryVerify(() => connectionService.heldAnswers() === 1, 15000, "the keys were not sent")
            mouseClick(reached(() => findShown(frame, "rail_dashboard")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            // The shell lets the page go once it is left.
            frame.destroy()
            tryVerify(() => findChild(root, "azureOpenAiSetupPage") === null, 20000)
            compare(connectionService.releaseAnswers(), 1)
            const why = "Not connected / The service didn't accept these details: \"config.baseUrl\" must be a URL"
            tryVerify(() => connectionService.toasts().indexOf(why) >= 0, 20000, "the refusal was not told: " + connectionService.toasts())
        }

        // Save in the leave question on a form of an API-key or Razorpay wizard that cannot go out
        // yet says what is missing; the wizard stays with what was typed and nothing goes out.
        function test_save_on_leaving_an_incomplete_key_form_says_why_data() {
            return [
                { tag: "azure endpoint only", page: azurePage, path: "/settings/accounts/connectors/azure-openai",
                  post: "/user-connections", fields: { endpointField: "https://demo.openai.azure.com/" },
                  why: "I can't save these yet / Paste your API key." },
                { tag: "azure key left blank", page: azurePage, path: "/settings/accounts/connectors/azure-openai",
                  post: "/user-connections", fields: { apiKeyField: "az-5f4e3d2c1b" },
                  why: "I can't save these yet / Enter the Resource Endpoint of your Azure OpenAI resource, for example https://your-resource.openai.azure.com/" },
                { tag: "razorpay short secret", page: razorpayPage, path: "/settings/accounts/connectors/razorpay",
                  post: "/oauth/razorpay/byok", fields: { keyIdField: "rzp_test_1DP5mmOlF5G5ag", keySecretField: "short" },
                  why: "I can't save these yet / The Key Secret is at least 16 characters: copy the whole secret Razorpay showed beside the Key ID." },
                { tag: "razorpay key id without its prefix", page: razorpayPage, path: "/settings/accounts/connectors/razorpay",
                  post: "/oauth/razorpay/byok", fields: { keyIdField: "1DP5mmOlF5G5ag" },
                  why: "I can't save these yet / The Key ID starts with rzp_live_ or rzp_test_: copy it from Account & Settings → API Keys in your Razorpay dashboard." },
            ]
        }
        function test_save_on_leaving_an_incomplete_key_form_says_why(data) {
            const frame = openBesideRail(data.page, data.path)
            pressAndSettle(frame.page, 1)
            for (const name in data.fields)
                typeInto(findShown(frame.page, name), data.fields[name])
            leaveByTheRail(frame, "saveButton")
            tryVerify(() => connectionService.toasts().indexOf(data.why) >= 0, 20000, "no word on why: " + connectionService.toasts())
            compare(AppScope.router.path, data.path, "Save left the wizard")
            compare(frame.page.viewModel.step, 1)
            for (const name in data.fields)
                compare(findShown(frame.page, name).text, data.fields[name], "what was typed stays in " + name)
            compare(connectionService.bodiesOf("POST", data.post).length, 0)
        }

        // Keys typed, then Back to the instructions and the wizard left by the rail: Save sends
        // them from the form, so that a refusal is read in the form's error box and the wizard stays.
        function test_save_on_leaving_from_the_instructions_shows_a_refusal_on_the_form_data() {
            return [
                { tag: "openai", page: openaiPage, path: "/settings/accounts/connectors/openai", role: "api",
                  post: "/user-connections", fields: { apiKeyField: "sk-left-4a3b" },
                  reply: { status: "error", message: "Key revoked" }, shown: "Key revoked" },
                { tag: "razorpay", page: razorpayPage, path: "/settings/accounts/connectors/razorpay", role: "auth",
                  post: "/oauth/razorpay/byok", fields: { keyIdField: "rzp_test_1DP5mmOlF5G5ag", keySecretField: "thisisnotarealsecret1234" },
                  reply: { status: "error", message: "razorpay_invalid_keys" },
                  shown: "Those keys didn't authenticate against Razorpay. Double-check you copied both the Key ID and the Key Secret exactly." },
            ]
        }
        function test_save_on_leaving_from_the_instructions_shows_a_refusal_on_the_form(data) {
            connectionService.answerNextOn(data.role, "POST", data.post, 200, data.reply)
            const frame = openBesideRail(data.page, data.path)
            pressAndSettle(frame.page, 1)
            for (const name in data.fields)
                typeInto(findShown(frame.page, name), data.fields[name])
            back(frame.page, 0)
            leaveByTheRail(frame, "saveButton")
            tryVerify(() => connectionService.bodiesOf("POST", data.post).length === 1, 20000, "Save sent nothing")
            tryCompare(frame.page.viewModel, "busy", false, 20000)
            settleOn(frame.page, 1)
            const error = findShown(frame.page, "wizardErrorText")
            verify(error, "the refusal is shown on the form")
            compare(error.text, data.shown)
            compare(AppScope.router.path, data.path, "a refused Save left the wizard")
        }
        // A store wizard's credentials entered and checked, at rest on its last step.
        function checkStoreCredentials(page, store) {
            pressAndSettle(page, 1)
            pressAndSettle(page, 2)
            if (store === "asc") {
                typeInto(findShown(page, "issuerIdField"), issuer)
                typeInto(findShown(page, "keyIdField"), "2X9R4HXF34")
                fakePicker.answer = Qt.resolvedUrl("../data/AuthKey_TESTKEY01.p8")
            } else {
                typeInto(findShown(page, "packageNameField"), "com.example.myapp")
                fakePicker.answer = Qt.resolvedUrl("../data/play-service-account.json")
            }
            mouseClick(reached(() => findShown(page, "chooseKeyFile")))
            tryVerify(() => primary(page).enabled, 5000, "the key loaded")
            press(page)
            settleOn(page, 4, 15000)
        }

        // A store wizard checked and not yet connected, left by the rail: it asks. Save connects
        // what the last step answers and leaves; Discard leaves with nothing connected; Save with
        // the last step unanswered says what it needs and stays.
        function test_store_wizard_checked_and_left_by_the_rail_data() {
            return [
                { tag: "app store connect, save", page: ascPage, store: "asc", path: "/settings/accounts/connectors/app-store-connect",
                  answer: "saveButton", provision: "/oauth/asc-provision", connected: true },
                { tag: "app store connect, discard", page: ascPage, store: "asc", path: "/settings/accounts/connectors/app-store-connect",
                  answer: "discardButton", provision: "/oauth/asc-provision", connected: false },
                { tag: "google play, save", page: playPage, store: "play", path: "/settings/accounts/connectors/google-play-console",
                  answer: "saveButton", tick: true, provision: "/oauth/play-provision", connected: true },
                { tag: "google play, save unticked", page: playPage, store: "play", path: "/settings/accounts/connectors/google-play-console",
                  answer: "saveButton", tick: false, provision: "/oauth/play-provision", connected: false,
                  why: "I can't connect this yet / Tick \"Yes, start fetching reviews daily for this app\" to connect it." },
            ]
        }
        function test_store_wizard_checked_and_left_by_the_rail(data) {
            const frame = openBesideRail(data.page, data.path)
            checkStoreCredentials(frame.page, data.store)
            if (data.store === "asc")
                mouseClick(reached(() => findAllShown(frame.page, "appCard", [])[0]))
            else if (data.tick)
                mouseClick(reached(() => findShown(frame.page, "confirmBox")))
            leaveByTheRail(frame, data.answer)
            if (data.why) {
                tryVerify(() => connectionService.toasts().indexOf(data.why) >= 0, 20000, "no word on why: " + connectionService.toasts())
                compare(AppScope.router.path, data.path, "Save left the wizard")
                compare(frame.page.viewModel.step, 4)
            } else {
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
            }
            const sent = connectionService.bodiesOf("POST", data.provision)
            compare(sent.length, data.connected ? 1 : 0)
            if (sent.length > 0 && data.store === "asc")
                compare(JSON.parse(sent[0]).appIds, ["1459000002", "1459000003", ""], "the apps left picked")
            if (sent.length > 0 && data.store === "play")
                compare(JSON.parse(sent[0]).packageNames, ["com.example.myapp"])
        }
        // Connect refused after a check that passed: no Back while it runs, the failure under the
        // last step's answer, and Back shows the check as passed, never "Couldn't validate".
        function test_store_wizard_connect_refused_data() {
            return [
                { tag: "app store connect", page: ascPage, store: "asc", provision: "/oauth/asc-provision" },
                { tag: "google play", page: playPage, store: "play", provision: "/oauth/play-provision" },
            ]
        }
        function test_store_wizard_connect_refused(data) {
            const page = open(data.page)
            checkStoreCredentials(page, data.store)
            if (data.store === "play")
                mouseClick(reached(() => findShown(page, "confirmBox")))
            connectionService.holdAnswer("POST", data.provision, 500, { message: "Provisioning is down" }, "auth")
            press(page)
            tryVerify(() => connectionService.heldAnswers() === 1, 15000, "the connect is out")
            verify(page.viewModel.busy)
            verify(!findShown(page, "wizardBack").enabled, "no Back while connecting")
            compare(connectionService.releaseAnswers(), 1)
            tryCompare(page.viewModel, "busy", false, 15000)
            const error = findShown(page, "provisionError")
            verify(error, "the failure shows on the last step")
            compare(error.text, "Bad response: status code 500: Provisioning is down")
            back(page, 3)
            compare(findText(page, "Couldn't validate"), null)
            compare(findShown(page, "validationError"), null)
            verify(findShown(page, "validateAndContinue"), "the check stands as passed")
        }
        Component { id: signalSpyComponent; SignalSpy {} }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Settings

// The walker's connect, conditional-connect and achievement pages against the local service,
// driven as a user: Connect pressed and the consent answered in the (faked) browser, a LinkedIn
// page chosen by mouse and by keyboard, the hint and "Continue", a failed commit's text by the
// footer, the empty and error views with their buttons, the assisted request's dialog declined and
// then confirmed, ticks and the "Be my Chief of Staff" switch, the keys on a tile while its
// browser is out and after, and the move back to the walker.
// Renders go to APP_RENDER_DIR in both themes, wide and narrow.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { id: dialogs; anchors.fill: parent; z: 10 }
    Component { id: connectPage; OnboardingConnectPage { width: root.width; height: root.height } }
    Component { id: conditionalPage; OnboardingConditionalConnectPage { width: root.width; height: root.height } }
    Component { id: achievementPage; OnboardingAchievementPage { width: root.width; height: root.height } }

    // Dialogs open in the window's overlay, outside the page.
    function windowItem() { return root.Window.window.contentItem.parent || root.Window.window.contentItem }

    UserTestCase {
        name: "ConnectPages"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            const scene = root.Window.window.contentItem
            root.Window.window.update()
            verify(waitForRendering(scene, 20000), "no frame drawn")
            if (appRenderDir.length > 0) {
                wait(200)  // only for the saved picture: what just appeared ends its fade first
                grabImage(scene).save(appRenderDir + "/" + name + ".png")
            }
        }
        function init() {
            connectService.resetAll()
            connectService.takeToasts()
            testRouter.start("/onboarding/connect")
        }
        function cleanup() {
            connectService.showClientToasts(false)
            testRouter.stop()
            AppTheme.setModeOverride("light")
            root.width = 1200
            root.height = 900
        }
        function waitFor(item, name) {
            tryVerify(() => Tree.findShownNamed(item, name) !== null, 20000, name + " shown")
            return Tree.findShownNamed(item, name)
        }
        function waitForText(item, text) {
            tryVerify(() => Tree.findText(item, text) !== null, 20000, "\"" + text + "\" shown")
            return Tree.findText(item, text)
        }
        function settled(page) {
            tryVerify(() => !page.viewModel.loading && !page.viewModel.busy, 20000, "settled")
        }
        function open(component) {
            const page = createTemporaryObject(component, root)
            verify(page)
            settled(page)
            return page
        }
        function click(item) {
            verify(item, "item to click")
            tryVerify(() => item.enabled, 20000, "enabled")
            mouseClick(reached(item))
        }
        function scrollTo(page, scrollerName, item) {
            const flick = Tree.findShownNamed(page, scrollerName)
            // The list may still be laid out below the item: scrolled again at each look until the
            // item is in view and still.
            tryVerify(() => {
                const y = item.mapToItem(flick.contentItem, 0, 0).y
                flick.contentY = Math.max(0, Math.min(y - 80, flick.contentHeight - flick.height))
                return userInput.reachable(item)
            }, 20000, "scrolled to " + item.objectName)
        }

        // The demo owner has LinkedIn and Facebook: the LinkedIn pages come up under the LinkedIn
        // tile; "Continue" waits for a page; a chip chosen and confirmed says which page is read;
        // X connected in the browser marks its tile for a moment; "Continue" goes to the walker.
        function test_connectAndChooseAPage_data() { return looks() }
        function test_connectAndChooseAPage(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta", title: "Connect" }])
            const page = open(connectPage)
            page.viewModel.justConnectedMs = 600
            waitForText(page, "Connect the accounts that matter")
            const linkedIn = waitFor(page, "providerTile-linkedin")
            verify(Tree.findText(linkedIn, "Connected"))
            verify(Tree.findText(waitFor(page, "providerTile-twitter"), "Recommended"))
            const picker = waitFor(page, "linkedInPicker")
            verify(Tree.findText(picker, "Which LinkedIn page should I read?"))
            compare(Tree.findShownNamed(page, "continueHint").text, "Choose which LinkedIn page I should read.")
            verify(!Tree.findShownNamed(page, "continueButton").enabled)
            render("connect-picker-" + data.tag)
            // The picker sits right after the LinkedIn tile.
            verify(picker.mapToItem(page, 0, 0).y > linkedIn.mapToItem(page, 0, 0).y)
            verify(picker.mapToItem(page, 0, 0).y < Tree.findShownNamed(page, "providerTile-twitter").mapToItem(page, 0, 0).y)
            connectService.clearJournal()
            click(waitFor(picker, "companyChip-lindqvist-ventures"))
            click(Tree.findShownNamed(picker, "confirmCompanyButton"))
            waitForText(page, "I'll read Lindqvist Ventures.")
            compare(JSON.stringify(connectService.requests("/onboarding/linkedin/select-company")[0].body), '{"slug":"lindqvist-ventures"}')
            // X: the browser's consent is allowed; its tile is connected and says it is reading.
            click(Tree.findShownNamed(Tree.findShownNamed(page, "providerTile-twitter"), "connectButton"))
            settled(page)
            const twitter = Tree.findShownNamed(page, "providerTile-twitter")
            verify(Tree.findText(twitter, "Connected"))
            tryCompare(Tree.findShownNamed(twitter, "readingLine"), "opacity", 1, 20000)
            render("connect-connected-" + data.tag)
            tryCompare(Tree.findShownNamed(twitter, "readingLine"), "opacity", 0, 20000)
            verify(!Tree.findShownNamed(page, "continueHint"), "no hint once Continue works")
            const cont = Tree.findShownNamed(page, "continueButton")
            scrollTo(page, "connectScroller", cont)
            click(cont)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const commits = connectService.requests("/onboarding/substep/connect/connect/commit")
            compare(JSON.stringify(commits[0].body), '{"editedOutputs":{"selectedProviders":["linkedin","twitter","facebook"]}}')
        }

        // Connect clicked (the press takes the keys, by the mouse, without a ring): once connected,
        // the keys are not handed to the footer, where a ring on "Skip for now" would take the
        // next Return as a skip.
        function test_clickedConnectLeavesTheKeys() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            page.viewModel.justConnectedMs = 600
            click(Tree.findShownNamed(waitFor(page, "providerTile-twitter"), "connectButton"))
            settled(page)
            const twitter = Tree.findShownNamed(page, "providerTile-twitter")
            verify(Tree.findText(twitter, "Connected"))
            // The reading line fades in frames after the answer, past the turn the keys would move on.
            tryCompare(Tree.findShownNamed(twitter, "readingLine"), "opacity", 1, 20000)
            verify(!Tree.findShownNamed(page, "skipButton").activeFocus, "the keys not on Skip")
            verify(!Tree.findShownNamed(page, "continueButton").activeFocus, "the keys not on Continue")
        }

        // A browser the user left without answering: the tile offers Cancel while it waits, Cancel
        // puts "Connect" back without a word, and Connect again opens the browser anew. A page left
        // while its browser waits does not block the next one: its Connect opens a browser too.
        function test_browserLeftUnanswered() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            connectService.browserAnswers("none")
            const first = open(connectPage)
            const tileOf = (page) => Tree.findShownNamed(page, "providerTile-twitter")
            const connectOf = (page) => {
                tryVerify(() => Tree.findShownNamed(tileOf(page), "connectButton") !== null, 20000, "Connect shown")
                const button = Tree.findShownNamed(tileOf(page), "connectButton")
                tryVerify(() => userInput.reachable(button), 20000, "Connect reachable")
                return button
            }
            mouseClick(reached(() => connectOf(first)))
            const cancel = waitFor(tileOf(first), "cancelConnectButton")
            tryVerify(() => userInput.reachable(cancel), 20000, "Cancel reachable")
            tryVerify(() => connectService.browserOpened() === 1, 20000, "the browser opened")
            connectService.takeToasts()
            mouseClick(cancel)
            const again = connectOf(first)
            compare(connectService.takeToasts().length, 0, "a cancel says nothing")
            mouseClick(again)
            tryVerify(() => connectService.browserOpened() === 2, 20000, "the browser opened again")
            waitFor(tileOf(first), "cancelConnectButton")
            // Leave the page with the browser still out; the next page's Connect is answered.
            first.destroy()
            tryVerify(() => Tree.findShownNamed(root, "providerTile-twitter") === null, 20000, "page gone")
            connectService.browserAnswers("allow")
            const second = open(connectPage)
            mouseClick(reached(() => connectOf(second)))
            tryVerify(() => connectService.browserOpened() === 3, 20000, "a browser for the new page")
            tryVerify(() => Tree.findText(tileOf(second), "Connected") !== null, 20000, "X connected")
            compare(connectService.takeToasts().filter(t => t.indexOf("another browser") >= 0).length, 0)
        }

        // The two pages whose tiles connect in the browser, each opened on the tile of an account
        // not connected yet.
        function browserPages() {
            return [{ tag: "connect", page: connectPage, tile: "providerTile-twitter", scroller: "connectScroller" },
                    { tag: "conditional connect", page: conditionalPage, tile: "gapTile-twitter", scroller: "conditionalScroller" }]
        }
        function openBrowserPage(data) {
            if (data.page === conditionalPage)
                connectService.setSeedStep("conditional-connect")
            else
                connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            return open(data.page)
        }
        // The tile's Connect, shown, pressable and in sight.
        function connectIn(page, data) {
            const connect = () => Tree.findShownNamed(Tree.findShownNamed(page, data.tile), "connectButton")
            tryVerify(() => connect() !== null && connect().enabled, 20000, "Connect shown")
            scrollTo(page, data.scroller, connect())
            return reached(connect)
        }

        // Each page with Connect pressed by the keys, and clicked.
        function browserPagesByKeysAndMouse() {
            const rows = []
            for (const p of browserPages())
                for (const by of [{ name: "by the keys", mouse: false }, { name: "by the mouse", mouse: true }])
                    rows.push(Object.assign({}, p, { tag: p.tag + ", " + by.name, mouse: by.mouse }))
            return rows
        }
        function pressConnect(page, data) {
            const launch = connectIn(page, data)
            if (data.mouse) {
                mouseClick(launch)
            } else {
                tabUntilFocused(launch)
                keyClick(Qt.Key_Return)
            }
        }

        function test_keysWhileConnecting_data() { return browserPagesByKeysAndMouse() }
        // Connect gives way to Cancel while the browser is out: the keys on it go on to Cancel;
        // Cancel gives way to Connect: they go back to Connect, and Return opens the browser again.
        // The ring shows only where the keys pressed.
        function test_keysWhileConnecting(data) {
            connectService.browserAnswers("none")
            const page = openBrowserPage(data)
            const window = root.Window.window
            const tile = () => Tree.findShownNamed(page, data.tile)
            pressConnect(page, data)
            tryVerify(() => connectService.browserOpened() === 1, 20000, "the browser opened")
            const cancel = reached(() => Tree.findShownNamed(tile(), "cancelConnectButton"))
            tryVerify(() => cancel.activeFocus, 5000, "the keys are on Cancel")
            compare(window.activeFocusItem, cancel)
            compare(cancel.visualFocus, !data.mouse, "the ring only when the keys pressed Connect")
            if (data.mouse)
                mouseClick(cancel)
            else
                keyClick(Qt.Key_Return)
            const again = reached(() => Tree.findShownNamed(tile(), "connectButton"))
            tryVerify(() => again.activeFocus, 5000, "the keys are on Connect")
            compare(window.activeFocusItem, again)
            compare(again.visualFocus, !data.mouse, "the ring only when the keys pressed Cancel")
            keyClick(Qt.Key_Return)
            tryVerify(() => connectService.browserOpened() === 2, 20000, "Return opened the browser again")
            // And once more on Cancel, the browser is given up on.
            const cancelAgain = reached(() => Tree.findShownNamed(tile(), "cancelConnectButton"))
            tryVerify(() => cancelAgain.activeFocus, 5000, "the keys are on Cancel again")
            keyClick(Qt.Key_Return)
            tryVerify(() => Tree.findShownNamed(tile(), "cancelConnectButton") === null, 20000, "Cancel gone")
            compare(connectService.takeToasts().length, 0, "a cancel says nothing")
        }

        function test_keysAfterARefusal_data() { return browserPagesByKeysAndMouse() }
        // An attempt that ends by itself (here a refusal) while the keys are on Cancel: they go
        // back to Connect, with their ring when the keys pressed it, instead of staying on the
        // hidden Cancel.
        function test_keysAfterARefusal(data) {
            connectService.holdConnections()
            const page = openBrowserPage(data)
            const window = root.Window.window
            const tile = () => Tree.findShownNamed(page, data.tile)
            pressConnect(page, data)
            const cancel = reached(() => Tree.findShownNamed(tile(), "cancelConnectButton"))
            tryVerify(() => cancel.activeFocus, 5000, "the keys are on Cancel")
            connectService.takeToasts()
            connectService.releaseConnectionsWith("status=error&message=Access denied&provider=twitter")
            let toasts = []
            tryVerify(() => {
                toasts = toasts.concat(connectService.takeToasts())
                return toasts.indexOf("Access denied") >= 0
            }, 20000, "the refusal is told")
            const again = reached(() => Tree.findShownNamed(tile(), "connectButton"))
            tryVerify(() => again.activeFocus, 5000, "the keys are back on Connect")
            compare(window.activeFocusItem, again)
            compare(again.visualFocus, !data.mouse, "the ring only when the keys pressed Connect")
            verify(!Tree.findText(tile(), "Connected"), "the refused account is not connected")
        }

        // After a connect pressed by the keys goes through, the keys go on with the page, not to the
        // skip beside a Continue that cannot be pressed yet: to Continue once it can be, else to
        // the next card still to do (another account, the LinkedIn page to choose, a setup to
        // request). Return there does what that control does; the step is never skipped by it.
        function test_returnAfterAConnectGoesOn_data() {
            const one = (requirement) => ({ provider: "twitter", recommended: false, requirement: requirement })
            const noPagePick = { needsSelection: false, options: [], target: null }
            const x = { provider: "twitter", rationale: "Where I find and answer people asking about what you sell." }
            const reddit = { provider: "reddit", rationale: "Where your customers compare notes." }
            const tally = { provider: "tally", mode: "assisted", category: "erp", displayName: "Tally ERP",
                            rationale: "Your books, so I can warn you before cash runs short." }
            return [
                { tag: "connect, Continue", page: connectPage, tile: "providerTile-twitter", scroller: "connectScroller",
                  accounts: [one("required")], pages: noPagePick, next: "continueButton", then: "walker",
                  commit: '{"editedOutputs":{"selectedProviders":["twitter"]}}' },
                { tag: "connect, the next account", page: connectPage, tile: "providerTile-twitter", scroller: "connectScroller",
                  accounts: [one(null), { provider: "tiktok", recommended: false, requirement: "required" }], pages: noPagePick,
                  next: "connectButton", nextTile: "providerTile-tiktok", then: "browser" },
                { tag: "connect, the LinkedIn page", page: connectPage, tile: "providerTile-twitter", scroller: "connectScroller",
                  accounts: [one("required")], next: "companyChip-", then: "page chosen" },
                { tag: "conditional connect, Continue", page: conditionalPage, tile: "gapTile-twitter", scroller: "conditionalScroller",
                  gaps: [x], next: "continueButton", then: "walker",
                  commit: '{"editedOutputs":{"selectedProviders":["twitter"],"skipped":false}}' },
                { tag: "conditional connect, the next account", page: conditionalPage, tile: "gapTile-twitter",
                  scroller: "conditionalScroller", gaps: [x, reddit], next: "connectButton", nextTile: "gapTile-reddit", then: "browser" },
                { tag: "conditional connect, the setup to request", page: conditionalPage, tile: "gapTile-twitter",
                  scroller: "conditionalScroller", gaps: [x, tally, reddit], next: "requestButton", then: "request asked" }]
        }
        function test_returnAfterAConnectGoesOn(data) {
            const conditional = data.page === conditionalPage
            const commitPath = conditional ? "/onboarding/substep/conditional-connect/pick/commit"
                                           : "/onboarding/substep/connect/connect/commit"
            if (data.gaps)
                connectService.setWalk([{ moduleId: "conditional-connect", substepId: "pick", kind: "meta", config: { gaps: data.gaps } }])
            else
                connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            if (data.accounts)
                connectService.answerNextWith("GET", "/onboarding/persona-connections", 200,
                                              { professionType: "OTHER", connections: data.accounts })
            if (data.pages)
                connectService.answerNextWith("GET", "/onboarding/linkedin/companies", 200, data.pages)
            connectService.holdConnections()
            const page = open(data.page)
            const window = root.Window.window
            const tile = () => Tree.findShownNamed(page, data.tile)
            pressConnect(page, { tile: data.tile, scroller: data.scroller, mouse: false })
            const cancel = reached(() => Tree.findShownNamed(tile(), "cancelConnectButton"))
            tryVerify(() => cancel.activeFocus, 5000, "the keys are on Cancel")
            verify(!Tree.findShownNamed(page, "continueButton").enabled, "Continue waits for the connect")
            // The browser's sign-in goes through.
            connectService.connectElsewhere("twitter")
            connectService.releaseConnectionsWith("status=success&provider=twitter")
            tryVerify(() => Tree.findText(tile(), "Connected") !== null, 20000, "X connected")
            settled(page)
            // Once the keeper has moved the keys on from the hidden Cancel, Return where they are.
            tryVerify(() => {
                const f = window.activeFocusItem
                return f !== null && f.visible && (f.activeFocusOnTab || f === tile())
            }, 20000, "the keys on a control shown")
            const held = window.activeFocusItem
            keyClick(Qt.Key_Return)
            const done = data.then === "walker" ? () => AppScope.router.path === "/onboarding/walker"
                       : data.then === "browser" ? () => Tree.findShownNamed(Tree.findShownNamed(page, data.nextTile), "cancelConnectButton") !== null
                       : data.then === "page chosen" ? () => page.viewModel.selectedSlug.length > 0
                       : () => Tree.findText(windowItem(), "Get help connecting") !== null
            tryVerify(() => done() || connectService.requests(commitPath).length > 0, 20000, "Return answered")
            const commits = connectService.requests(commitPath)
            compare(commits.filter(c => c.body.editedOutputs.skipped === true).length, 0, "Return skipped the step")
            verify(held.objectName.indexOf(data.next) === 0, "the keys were on " + data.next + ", not " + held.objectName)
            tryVerify(done, 20000, "Return did what " + data.next + " does")
            if (data.then === "walker") {
                compare(commits.length, 1)
                compare(JSON.stringify(commits[0].body), data.commit)
                return
            }
            if (data.then === "request asked") {
                keyClick(Qt.Key_Escape)
                tryVerify(() => Tree.findShownNamed(windowItem(), "confirmButton") === null, 20000, "the dialog closed")
            }
            compare(connectService.requests(commitPath).length, 0, "the step was not committed")
            compare(AppScope.router.path, "/onboarding/connect")
        }

        // LinkedIn connected but no LinkedIn tile for this persona: the page still asks which
        // LinkedIn page to read, so it shows the picker (after the tiles) and Continue follows it.
        function test_pickerWithoutALinkedInTile() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            connectService.answerNextWith("GET", "/onboarding/persona-connections", 200,
                                          { connections: [{ provider: "facebook" }, { provider: "twitter" }] })
            const page = open(connectPage)
            waitFor(page, "providerTile-facebook")
            verify(Tree.findShownNamed(page, "providerTile-linkedin") === null, "no LinkedIn tile")
            const picker = waitFor(page, "linkedInPicker")
            compare(Tree.findShownNamed(page, "continueHint").text, "Choose which LinkedIn page I should read.")
            verify(picker.mapToItem(page, 0, 0).y > Tree.findShownNamed(page, "providerTile-twitter").mapToItem(page, 0, 0).y)
            const chip = waitFor(picker, "companyChip-lindqvist-ventures")
            scrollTo(page, "connectScroller", chip)
            tryVerify(() => userInput.reachable(chip), 20000, "chip reachable")
            mouseClick(chip)
            const confirm = Tree.findShownNamed(picker, "confirmCompanyButton")
            tryVerify(() => confirm.enabled && userInput.reachable(confirm), 20000, "Confirm reachable")
            mouseClick(confirm)
            waitForText(page, "I'll read Lindqvist Ventures.")
            const cont = Tree.findShownNamed(page, "continueButton")
            scrollTo(page, "connectScroller", cont)
            tryVerify(() => cont.enabled && userInput.reachable(cont), 20000, "Continue reachable")
            mouseClick(cont)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }

        // The LinkedIn pages could not be read: the picker says so with Retry, and Continue waits,
        // no page being chosen yet. Retry reads them; a page chosen and confirmed lets it go on.
        function test_pagesReadFails() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            connectService.answerNextWith("GET", "/onboarding/linkedin/companies", 500, { status: "error", message: "down" })
            const page = open(connectPage)
            const picker = waitFor(page, "linkedInPicker")
            compare(waitFor(picker, "companyError").text, "Couldn't load your LinkedIn pages. Please try again.")
            compare(Tree.findShownNamed(page, "continueHint").text, "Choose which LinkedIn page I should read.")
            verify(!Tree.findShownNamed(page, "continueButton").enabled, "Continue with no page chosen")
            verify(Tree.findShownNamed(picker, "confirmCompanyButton") === null, "Confirm with no page to choose")
            const retry = waitFor(picker, "retryCompaniesButton")
            scrollTo(page, "connectScroller", retry)
            click(retry)
            const chip = waitFor(picker, "companyChip-lindqvist-ventures")
            settled(page)
            compare(connectService.requests("/onboarding/linkedin/companies").length, 2)
            verify(Tree.findShownNamed(picker, "companyError") === null)
            verify(Tree.findShownNamed(picker, "retryCompaniesButton") === null)
            verify(!Tree.findShownNamed(page, "continueButton").enabled, "Continue before a page is chosen")
            scrollTo(page, "connectScroller", chip)
            click(chip)
            click(Tree.findShownNamed(picker, "confirmCompanyButton"))
            waitForText(page, "I'll read Lindqvist Ventures.")
            const cont = Tree.findShownNamed(page, "continueButton")
            scrollTo(page, "connectScroller", cont)
            click(cont)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }

        // By keyboard alone: Tab onto a chip, space to choose it, Tab to "Confirm", Return.
        function test_pageChosenByKeyboard() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            const chip = waitFor(page, "companyChip-harbourside")
            chip.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(page.viewModel.selectedSlug, "harbourside")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(Tree.findShownNamed(page, "confirmCompanyButton").activeFocus, "Tab reaches Confirm after the chips")
            keyClick(Qt.Key_Return)
            waitForText(page, "I'll read Harbourside.")
            // The button went with the answer: the focus moved on to "Continue", and Return there
            // commits.
            tryVerify(() => Tree.findShownNamed(page, "continueButton").activeFocus, 20000, "Continue has the focus")
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }

        // By keyboard, a Confirm the service fails gets the keys back, with its ring, so Return
        // tries again; the Confirm that goes through hands them on to the footer.
        function test_confirmTriedAgainByKeyboard() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            const picker = waitFor(page, "linkedInPicker")
            const chip = waitFor(picker, "companyChip-harbourside")
            scrollTo(page, "connectScroller", chip)
            click(chip)
            const confirm = () => Tree.findShownNamed(picker, "confirmCompanyButton")
            confirm().forceActiveFocus(Qt.TabFocusReason)
            connectService.answerNextWith("POST", "/onboarding/linkedin/select-company", 500, { status: "error", message: "down" })
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.viewModel.busy, 20000, "the save answered")
            tryVerify(() => confirm() !== null && confirm().activeFocus && confirm().visualFocus, 20000,
                      "the keys back on Confirm after the failed save")
            keyClick(Qt.Key_Return)
            waitForText(page, "I'll read Harbourside.")
            tryVerify(() => Tree.findShownNamed(page, "continueButton").activeFocus, 20000, "Continue has the focus")
        }

        // "Recommended" reads at 4.5:1 on its tag, as drawn on the card, in both looks.
        function test_recommendedTagReadable_data() { return looks() }
        function test_recommendedTagReadable(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            const text = Tree.findShownNamed(waitFor(page, "providerTile-twitter"), "tileBadgeText")
            compare(text.text, "Recommended")
            const over = (top, under) => Qt.rgba(top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                                                  top.b * top.a + under.b * (1 - top.a), 1)
            const ground = over(text.parent.color, AppTheme.bgCard)
            const ratio = contrastRatio(text.color, ground)
            verify(ratio >= 4.5, "\"Recommended\" at " + ratio.toFixed(2) + ":1")
        }

        // Each requirement's tag reads at 4.5:1 on its tint, as drawn on the card, in both looks:
        // "Required" in the warning colour, "One of these is enough" in the information colour.
        function test_requirementTagsReadable_data() {
            const rows = []
            for (const look of looks())
                for (const tag of [{ provider: "twitter", label: "Required" }, { provider: "facebook", label: "One of these is enough" }])
                    rows.push({ tag: tag.label + " " + look.tag, mode: look.mode, provider: tag.provider, label: tag.label })
            return rows
        }
        function test_requirementTagsReadable(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            connectService.answerNextWith("GET", "/onboarding/persona-connections", 200, { professionType: "OTHER", connections: [
                { provider: "twitter", recommended: true, requirement: "required" },
                { provider: "facebook", recommended: false, requirement: { atLeastOneOf: "community" } },
                { provider: "instagram", recommended: false, requirement: { atLeastOneOf: "community" } }] })
            const page = open(connectPage)
            const text = Tree.findShownNamed(waitFor(page, "providerTile-" + data.provider), "tileBadgeText")
            compare(text.text, data.label)
            const over = (top, under) => Qt.rgba(top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                                                  top.b * top.a + under.b * (1 - top.a), 1)
            const ground = over(text.parent.color, AppTheme.bgCard)
            const ratio = contrastRatio(text.color, ground)
            verify(ratio >= 4.5, "\"" + data.label + "\" at " + ratio.toFixed(2) + ":1")
        }

        // In a short window a skip refused by the service, pressed by the keys: its message comes
        // above the footer and pushes the footer down, yet both stay in sight, the skip with the
        // keys on it not cut at the window's edge.
        function test_refusedSkipStaysInSight() {
            root.height = 560
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            const skip = waitFor(page, "skipButton")
            for (let i = 0; i < 30 && !skip.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(skip.activeFocus, "Tab reaches the skip")
            connectService.failNextCommit()
            keyClick(Qt.Key_Return)
            const error = waitFor(page, "commitError")
            const scroller = Tree.findShownNamed(page, "connectScroller")
            const inSight = (item) => {
                const top = item.mapToItem(scroller, 0, 0).y
                return top >= 0 && top + item.height <= scroller.height
            }
            tryVerify(() => !page.viewModel.busy && inSight(error) && inSight(skip), 5000,
                      "the message and the skip in sight (skip at " + skip.mapToItem(scroller, 0, 0).y + " of " + scroller.height + ")")
            tryVerify(() => skip.activeFocus, 5000, "the keys back on the skip")
        }

        // A failed skip says why above the footer; the tiles stay and the next press goes on.
        function test_failedCommitShowsItsText_data() { return looks() }
        function test_failedCommitShowsItsText(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            connectService.failNextCommit()
            const skip = waitFor(page, "skipButton")
            scrollTo(page, "connectScroller", skip)
            click(skip)
            tryVerify(() => connectService.requestCount("POST", "/onboarding/substep/connect/connect/commit") === 1, 20000, "skip sent")
            settled(page)
            compare(AppScope.router.path, "/onboarding/connect")
            const error = waitFor(page, "commitError")
            verify(error.text.length > 0)
            verify(Tree.findShownNamed(page, "providerTile-linkedin"))
            verify(error.mapToItem(page, 0, 0).y < Tree.findShownNamed(page, "continueFooter").mapToItem(page, 0, 0).y)
            render("connect-commit-error-" + data.tag)
            scrollTo(page, "connectScroller", Tree.findShownNamed(page, "skipButton"))
            click(Tree.findShownNamed(page, "skipButton"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }

        // A failed skip is told once, above the footer, in the page's own words: no toast of the
        // client's beside it; on the connect page and on the one of the few more connections.
        function test_failedCommitToldOnce_data() {
            return [{ tag: "connect", page: connectPage, step: "connect", scroller: "connectScroller",
                      commit: "/onboarding/substep/connect/connect/commit" },
                    { tag: "conditional connect", page: conditionalPage, step: "conditional-connect", scroller: "conditionalScroller",
                      commit: "/onboarding/substep/conditional-connect/pick/commit" }]
        }
        function test_failedCommitToldOnce(data) {
            connectService.showClientToasts(true)
            connectService.setSeedStep(data.step)
            const page = open(data.page)
            const skip = waitFor(page, "skipButton")
            scrollTo(page, data.scroller, skip)
            connectService.takeToasts()
            connectService.failNextCommit()
            click(skip)
            tryVerify(() => connectService.requestCount("POST", data.commit) === 1, 20000, "skip sent")
            settled(page)
            verify(waitFor(page, "commitError").text.length > 0)
            compare(connectService.takeToasts(), [], "one failure, one message")
        }

        // Nothing to connect: the empty view; "Keep going" skips. A failed load: the error view,
        // "Retry" loads again. A connection finished elsewhere shows on the return to the app.
        function test_emptyErrorAndReturn_data() { return looks() }
        function test_emptyErrorAndReturn(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            connectService.answerNextWith("GET", "/onboarding/persona-connections", 200, { connections: [] })
            let page = open(connectPage)
            waitForText(page, "Nothing to connect right now. We'll wire accounts in when we need them.")
            render("connect-empty-" + data.tag)
            click(waitFor(page, "keepGoingButton"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            compare(JSON.stringify(connectService.requests("/onboarding/substep/connect/connect/commit")[0].body),
                    '{"editedOutputs":{"selectedProviders":[],"skipped":true}}')

            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            connectService.answerNext("GET", "/onboarding/persona-connections", 500)
            page = open(connectPage)
            const error = waitFor(page, "initErrorView")
            verify(Tree.findText(error, "We couldn't pull up your accounts to connect yet."))
            render("connect-error-" + data.tag)
            click(Tree.findShownNamed(error, "initErrorRetry"))
            const twitter = waitFor(page, "providerTile-twitter")
            verify(Tree.findShownNamed(twitter, "connectButton"))
            settled(page)
            connectService.connectElsewhere("twitter")
            page.viewModel.appBackgrounded()
            page.viewModel.appResumed()
            tryVerify(() => Tree.findText(Tree.findShownNamed(page, "providerTile-twitter"), "Connected") !== null, 20000)
        }

        // The window minimised and shown again: a connection finished in the browser meanwhile
        // shows without a reload.
        function test_backFromMinimised() {
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            verify(Tree.findShownNamed(waitFor(page, "providerTile-twitter"), "connectButton"))
            connectService.connectElsewhere("twitter")
            connectService.clearJournal()
            const win = root.Window.window
            win.showMinimized()
            tryCompare(win, "visibility", Window.Minimized, 20000)
            compare(connectService.requestCount("GET", "/oauth/connections"), 0)
            win.showNormal()
            tryVerify(() => Tree.findText(Tree.findShownNamed(page, "providerTile-twitter"), "Connected") !== null, 20000, "X connected")
            compare(connectService.requestCount("GET", "/onboarding/persona-connections"), 0)
        }

        // Narrow: the tiles, the picker and the footer fit 760 px.
        function test_narrow_data() { return looks() }
        function test_narrow(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = 760
            connectService.setWalk([{ moduleId: "connect", substepId: "connect", kind: "meta" }])
            const page = open(connectPage)
            const tile = waitFor(page, "providerTile-linkedin")
            verify(tile.width <= 760 - 48)
            waitFor(page, "linkedInPicker")
            render("connect-narrow-" + data.tag)
        }

        // The seed's gaps: Outlook connected covers Google Workspace; "Request setup" asks first,
        // "Not now" sends nothing, "Yes, send for me" marks it "On it"; X connected in the browser
        // lets "Continue" through.
        function test_conditionalGaps_data() { return looks() }
        function test_conditionalGaps(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setSeedStep("conditional-connect")
            const page = open(conditionalPage)
            waitForText(page, "One last thing: these unlock what you asked for")
            verify(Tree.findText(waitFor(page, "gapTile-microsoft"), "Connected"))
            const workspace = Tree.findShownNamed(page, "gapTile-google_workspace")
            verify(Tree.findText(workspace, "Covered"))
            verify(Tree.findText(workspace, "Needed for:"))
            verify(Tree.findText(workspace, "Inbox triage"))
            verify(Tree.findText(workspace, "Meeting prep"))
            verify(!Tree.findText(workspace, "Follow up nudges"), "only the first two types")
            verify(Tree.findText(Tree.findShownNamed(page, "gapTile-petpooja"), "On it"))
            verify(Tree.findText(Tree.findShownNamed(page, "gapTile-petpooja"), "A specialist will reach out within a day or two."))
            verify(Tree.findText(Tree.findShownNamed(page, "gapTile-twitter"), "Lead gen push"))
            verify(!Tree.findShownNamed(page, "continueButton").enabled)
            verify(Tree.findShownNamed(page, "continueHint").visible)
            render("conditional-gaps-" + data.tag)
            connectService.clearJournal()
            const tally = Tree.findShownNamed(page, "gapTile-tally")
            for (const answer of ["cancelButton", "confirmButton"]) {
                click(Tree.findShownNamed(tally, "requestButton"))
                waitForText(windowItem(), "Get help connecting")
                verify(Tree.findText(windowItem(), "We'll send a request so a specialist can reach out and help you get this set up."))
                compare(Tree.findShownNamed(windowItem(), "cancelButton").text, "Not now")
                compare(Tree.findShownNamed(windowItem(), "confirmButton").text, "Yes, send for me")
                click(Tree.findShownNamed(windowItem(), answer))
                tryVerify(() => Tree.findShownNamed(windowItem(), "confirmButton") === null, 20000, "the dialog closed")
                settled(page)
                if (answer === "cancelButton")
                    compare(connectService.requestCount("POST", "/onboarding/assisted-connect"), 0)
            }
            tryVerify(() => Tree.findText(Tree.findShownNamed(page, "gapTile-tally"), "On it") !== null, 20000)
            compare(JSON.stringify(connectService.requests("/onboarding/assisted-connect")[0].body), '{"category":"erp"}')
            click(Tree.findShownNamed(Tree.findShownNamed(page, "gapTile-twitter"), "connectButton"))
            settled(page)
            verify(Tree.findText(Tree.findShownNamed(page, "gapTile-twitter"), "Connected"))
            const cont = Tree.findShownNamed(page, "continueButton")
            scrollTo(page, "conditionalScroller", cont)
            render("conditional-ready-" + data.tag)
            click(cont)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            compare(JSON.stringify(connectService.requests("/onboarding/substep/conditional-connect/pick/commit")[0].body),
                    '{"editedOutputs":{"selectedProviders":["microsoft","twitter"],"skipped":false}}')
        }

        // An assisted gap the walk names no kind of system for: "Request setup" by keyboard, Return
        // on the dialog's "Yes, send for me", and the request reaches the service with an empty
        // category; the tile says "On it", and still does when the owner leaves and comes back.
        function test_assistedGapWithoutACategory() {
            connectService.setWalk([{ moduleId: "conditional-connect", substepId: "pick", kind: "meta",
                                      config: { gaps: [{ provider: "shop_ledger", mode: "assisted", displayName: "Shop Ledger",
                                                         rationale: "Your till's books, so I can track the takings." }] } }])
            let page = open(conditionalPage)
            const request = waitFor(waitFor(page, "gapTile-shop_ledger"), "requestButton")
            request.forceActiveFocus()
            keyClick(Qt.Key_Return)
            waitForText(windowItem(), "Get help connecting")
            tryVerify(() => Tree.findShownNamed(windowItem(), "confirmButton").activeFocus, 20000, "the confirm button has the focus")
            keyClick(Qt.Key_Return)
            tryVerify(() => Tree.findText(Tree.findShownNamed(page, "gapTile-shop_ledger"), "On it") !== null, 20000, "On it")
            settled(page)
            compare(connectService.takeToasts().filter(t => t.indexOf("Couldn't send the request") >= 0).length, 0)
            const asked = connectService.requests("/onboarding/assisted-connect")
            compare(asked.length, 1)
            compare(JSON.stringify(asked[0].body), '{"category":""}')
            page.destroy()
            page = open(conditionalPage)
            verify(Tree.findText(waitFor(page, "gapTile-shop_ledger"), "On it"), "the service kept the request")
            verify(!Tree.findShownNamed(page, "requestButton"))
        }

        // A request for a hand-made setup that the service refuses is told once, by the page's own
        // toast, and not by the client's as well; "Request setup" stays to ask again.
        function test_requestFailureToldOnce() {
            connectService.showClientToasts(true)
            connectService.setSeedStep("conditional-connect")
            const page = open(conditionalPage)
            const tally = waitFor(page, "gapTile-tally")
            const request = () => Tree.findShownNamed(tally, "requestButton")
            scrollTo(page, "conditionalScroller", request())
            connectService.takeToasts()
            connectService.answerNextWith("POST", "/onboarding/assisted-connect", 500, { status: "error", message: "down" })
            click(request())
            waitForText(windowItem(), "Get help connecting")
            mouseClick(reached(Tree.findShownNamed(windowItem(), "confirmButton")))
            tryVerify(() => Tree.findShownNamed(windowItem(), "confirmButton") === null, 20000, "the dialog closed")
            settled(page)
            compare(connectService.requestCount("POST", "/onboarding/assisted-connect"), 1)
            compare(connectService.takeToasts(), ["Couldn't send the request. Try again."], "one failure, one message")
            verify(request() !== null, "Request setup stays")
        }

        // "Request setup" by keyboard: declined with Escape, then confirmed while the service fails,
        // the keys come back to "Request setup" each time, so Return asks again; confirmed once the
        // service takes it, the tile says "On it" and the keys go on to the footer.
        function test_requestTriedAgainByKeyboard() {
            connectService.setSeedStep("conditional-connect")
            const page = open(conditionalPage)
            const tally = waitFor(page, "gapTile-tally")
            const request = () => Tree.findShownNamed(tally, "requestButton")
            scrollTo(page, "conditionalScroller", request())
            request().forceActiveFocus(Qt.TabFocusReason)
            connectService.clearJournal()
            for (const round of ["declined", "failed", "sent"]) {
                keyClick(Qt.Key_Return)
                waitForText(windowItem(), "Get help connecting")
                tryVerify(() => Tree.findShownNamed(windowItem(), "confirmButton").activeFocus, 20000, "the confirm button has the focus")
                if (round === "declined") {
                    keyClick(Qt.Key_Escape)
                } else {
                    if (round === "failed")
                        connectService.answerNextWith("POST", "/onboarding/assisted-connect", 500, { status: "error", message: "down" })
                    keyClick(Qt.Key_Return)
                }
                tryVerify(() => Tree.findShownNamed(windowItem(), "confirmButton") === null, 20000, "the dialog closed")
                settled(page)
                if (round === "sent")
                    break
                tryVerify(() => request() !== null && request().activeFocus && request().visualFocus, 20000,
                          "the keys back on Request setup after the " + round + " request")
            }
            tryVerify(() => Tree.findText(tally, "On it") !== null, 20000, "On it")
            compare(connectService.requestCount("POST", "/onboarding/assisted-connect"), 2)
            verify(connectService.takeToasts().indexOf("Couldn't send the request. Try again.") >= 0, "the failure was told")
            tryVerify(() => Tree.findShownNamed(page, "skipButton").activeFocus, 20000, "the keys on the footer")
        }

        // A gap's browser the user left without answering: the tile offers Cancel while it waits,
        // Cancel puts "Connect" back without a word and leaves "Continue" as it was, and Connect
        // pressed again opens the browser anew; answered this time, the tile is connected.
        function test_conditionalBrowserLeftUnanswered() {
            connectService.setSeedStep("conditional-connect")
            connectService.browserAnswers("none")
            const page = open(conditionalPage)
            const tile = () => Tree.findShownNamed(page, "gapTile-twitter")
            const connect = () => {
                tryVerify(() => Tree.findShownNamed(tile(), "connectButton") !== null && Tree.findShownNamed(tile(), "connectButton").enabled, 20000, "Connect shown")
                return Tree.findShownNamed(tile(), "connectButton")
            }
            scrollTo(page, "conditionalScroller", connect())
            mouseClick(reached(connect))
            const cancel = waitFor(tile(), "cancelConnectButton")
            tryVerify(() => connectService.browserOpened() === 1, 20000, "the browser opened")
            verify(Tree.findShownNamed(tile(), "tileSpinner") !== null)
            connectService.takeToasts()
            mouseClick(reached(cancel))
            scrollTo(page, "conditionalScroller", connect())
            compare(connectService.takeToasts().length, 0, "a cancel says nothing")
            verify(Tree.findShownNamed(tile(), "cancelConnectButton") === null)
            verify(!Tree.findText(tile(), "Connected"))
            verify(!Tree.findShownNamed(page, "continueButton").enabled)
            connectService.browserAnswers("allow")
            mouseClick(reached(connect))
            tryVerify(() => connectService.browserOpened() === 2, 20000, "the browser opened again")
            tryVerify(() => Tree.findText(tile(), "Connected") !== null, 20000, "X connected")
            compare(connectService.takeToasts().filter(t => t.indexOf("another browser") >= 0).length, 0)
        }

        // No gaps: the skeleton while the empty answer goes out; when it fails, the error view and
        // "Retry", which sends it again and goes to the walker.
        function test_conditionalEmptyCommitFails_data() { return looks() }
        function test_conditionalEmptyCommitFails(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "conditional-connect", substepId: "pick", kind: "meta" }])
            connectService.failNextCommit()
            const page = createTemporaryObject(conditionalPage, root)
            const error = waitFor(page, "initErrorView")
            verify(Tree.findText(error, "We couldn't pull up the accounts you still need to connect."))
            compare(AppScope.router.path, "/onboarding/connect")
            render("conditional-empty-error-" + data.tag)
            click(Tree.findShownNamed(error, "initErrorRetry"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }

        // The seed's three proposals, all ticked; a row clicked unticks it and the switch; the
        // switch clicked ticks all, clicked again unticks all with the hint; space on a row ticks
        // it; "Continue" commits the ticked types.
        function test_achievementPicks_data() { return looks() }
        function test_achievementPicks(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setSeedStep("achievement-proposal")
            const page = open(achievementPage)
            waitForText(page, "Pick what you want me to work on for you")
            waitForText(page, "I found the outcomes that match your business exactly. These are the ones worth starting with.")
            const bmea = waitFor(page, "bmeaRow")
            verify(Tree.findText(bmea, "Do these for me."))
            verify(Tree.findShownNamed(bmea, "checkbox").checked)
            render("achievement-all-" + data.tag)
            click(Tree.findShownNamed(page, "proposalRow-1"))
            verify(!Tree.findShownNamed(Tree.findShownNamed(page, "proposalRow-1"), "checkbox").checked)
            verify(!Tree.findShownNamed(bmea, "checkbox").checked)
            click(Tree.findShownNamed(page, "proposalRow-1"))
            verify(Tree.findShownNamed(bmea, "checkbox").checked)
            click(bmea)
            verify(!Tree.findShownNamed(Tree.findShownNamed(page, "proposalRow-0"), "checkbox").checked)
            compare(Tree.findShownNamed(page, "continueHint").text, "Pick at least one to continue.")
            verify(!Tree.findShownNamed(page, "continueButton").enabled)
            render("achievement-none-" + data.tag)
            const third = Tree.findShownNamed(page, "proposalRow-2")
            const height = third.height
            third.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(third, "a proposal the keys reached")
            compare(third.height, height, "the card kept its height with its ring shown")
            keyClick(Qt.Key_Space)
            verify(Tree.findShownNamed(Tree.findShownNamed(page, "proposalRow-2"), "checkbox").checked)
            click(Tree.findShownNamed(page, "proposalRow-0"))
            connectService.failNextCommit()
            click(Tree.findShownNamed(page, "continueButton"))
            settled(page)
            waitForText(page, "Couldn't save your picks. Try again in a moment.")
            render("achievement-save-error-" + data.tag)
            click(Tree.findShownNamed(page, "continueButton"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const commits = connectService.requests("/onboarding/substep/achievement-proposal/pick/commit")
            compare(JSON.stringify(commits[commits.length - 1].body), '{"editedOutputs":{"picks":["morning_brief","review_rescue"]}}')
        }

        // A save that fails is told once, above the footer, in the page's own words: no toast of
        // the client's beside it, lying over Continue; after a Continue and after the empty
        // view's own skip.
        function test_achievementFailedSaveToldOnce_data() {
            return [{ tag: "continue", empty: false }, { tag: "empty view's skip", empty: true }]
        }
        function test_achievementFailedSaveToldOnce(data) {
            connectService.showClientToasts(true)
            if (data.empty)
                connectService.setWalk([{ moduleId: "achievement-proposal", substepId: "pick", kind: "meta" }])
            else
                connectService.setSeedStep("achievement-proposal")
            connectService.takeToasts()
            connectService.failNextCommit()
            const page = createTemporaryObject(achievementPage, root)
            if (!data.empty) {
                settled(page)
                click(waitFor(page, "continueButton"))
            }
            waitForText(page, "Couldn't save your picks. Try again in a moment.")
            settled(page)
            compare(connectService.requests("/onboarding/substep/achievement-proposal/pick/commit", "POST").length, 1)
            compare(connectService.takeToasts(), [], "one failure, one message")
        }

        // No proposals: the page skips by itself; when that fails the empty view says so, and its
        // "Continue" skips again.
        function test_achievementEmptySkipFails_data() { return looks() }
        function test_achievementEmptySkipFails(data) {
            AppTheme.setModeOverride(data.mode)
            connectService.setWalk([{ moduleId: "achievement-proposal", substepId: "pick", kind: "meta" }])
            connectService.failNextCommit()
            const page = createTemporaryObject(achievementPage, root)
            const empty = waitFor(page, "achievementEmptyView")
            waitForText(empty, "Couldn't save your picks. Try again in a moment.")
            verify(Tree.findText(empty, "I'll line up your outcomes as I get to know you."))
            render("achievement-empty-error-" + data.tag)
            click(Tree.findShownNamed(empty, "emptyContinueButton"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Settings

// The welcome page against the local service, driven as a user: the introduction clicked into and
// typed with keys, Tab on to the tiles, space and clicks on them, the browser sign-in allowed,
// declined and cancelled (the browser faked), the app coming back from the background (the
// lifecycle injected), "Continue" into the persona pick, a failed save and a profile that could
// not be read. Renders in both themes
// at a wide and a narrow size.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: welcomePage; OnboardingWelcomePage { width: root.width; height: root.height } }
    Component { id: narrowWelcomePage; OnboardingWelcomePage { width: 420; height: 900 } }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName && item.visible !== false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "WelcomePage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function open(component) {
            const page = createTemporaryObject(component || welcomePage, root)
            verify(page)
            tryVerify(() => page.viewModel.shown && !page.viewModel.loading, 20000)
            tryVerify(() => find(page, "introField") !== null, 20000)
            return page
        }
        function trailing(page, id) {
            return find(find(page, "platformTile-" + id), "tileTrailing").shows
        }
        function body(request) { return JSON.parse(JSON.stringify(request.body)) }
        function init() {
            welcomeService.resetAll()
            welcomeService.takeToasts()
            welcomeService.clearJournal()
            testRouter.start("/onboarding/welcome")
        }
        function cleanup() {
            // A case that failed half-way leaves no browser waiting and no answer held.
            if (welcomeService.browserWaiting())
                welcomeService.cancelBrowser()
            welcomeService.releaseAnswers()
            welcomeService.showClientToasts(false)
            testRouter.stop()
            AppTheme.setModeOverride("")
        }

        // First visit: the name alone is prefilled and keeps "Continue" off until something is
        // written after it; Tab on to the tiles; the connected LinkedIn toggles; Continue.
        function test_firstVisitIntoPersonaPick_data() { return looks() }
        function test_firstVisitIntoPersonaPick(data) {
            AppTheme.setModeOverride(data.mode)
            welcomeService.holdAnswer("GET", "/user/profile")
            const page = createTemporaryObject(welcomePage, root)
            // Loading: the skeleton alone, for as long as the profile is held back.
            tryVerify(() => find(page, "stepScaffoldSkeleton") !== null, 20000)
            tryVerify(() => welcomeService.heldAnswers() === 1, 20000, "the profile read reached the service")
            verify(find(page, "stepScaffoldTitle") === null)
            verify(find(page, "stepScaffoldContinue") === null)
            render("welcome_loading_" + data.tag, 300)
            welcomeService.releaseAnswers()
            tryVerify(() => page.viewModel.shown && !page.viewModel.loading, 20000)

            compare(find(page, "stepScaffoldTitle").text, "Hi. Let's get to know each other.")
            compare(find(page, "stepScaffoldSubtitle").text,
                    "I'll ask a few quick things so I can be useful, fast. You can change any of this later.")
            const field = find(page, "introField")
            compare(field.text, "Avery Lindqvist - ")
            tryVerify(() => field.activeFocus)
            const button = find(page, "stepScaffoldContinue")
            verify(!button.enabled)
            compare(trailing(page, "twitter"), "selected")
            compare(trailing(page, "linkedin"), "connected")
            render("welcome_first_" + data.tag, 300)

            // Blanks after the prefix do not count.
            mouseClick(reached(field), field.width - 4, field.height - 6)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type("   ")
            verify(!button.enabled)
            type("I run for council in Eastgate.")
            tryCompare(button, "enabled", true)

            // Tab to the tiles: the connected LinkedIn is deselected with space, then again selected.
            keyClick(Qt.Key_Tab)
            const twitterTile = find(page, "platformTile-twitter")
            const linkedinTile = find(page, "platformTile-linkedin")
            tryVerify(() => twitterTile.activeFocus)
            keyClick(Qt.Key_Tab)
            tryVerify(() => linkedinTile.activeFocus)
            keyClick(Qt.Key_Space)
            tryCompare(page.viewModel, "selectedPlatforms", ["twitter"])
            keyClick(Qt.Key_Space)
            tryCompare(page.viewModel, "selectedPlatforms", ["twitter", "linkedin"])
            // The chosen tile's border and its focus ring are whole device pixels, so the ring
            // stands off the border evenly on every side (a pixel and a half drew uneven sides).
            const ring = find(linkedinTile, "focusRing")
            tryVerify(() => ring.visible, 5000, "no focus ring on the tile the keys are on")
            const ratio = page.Screen.devicePixelRatio > 0 ? page.Screen.devicePixelRatio : 1
            for (const edge of [linkedinTile.border.width, ring.border.width, ring.anchors.margins])
                verify(Number.isInteger(edge * ratio), "a chosen tile's edge of " + edge + " px falls between device pixels")
            render("welcome_written_" + data.tag, 300)

            mouseClick(reached(button))
            tryCompare(AppScope.router, "path", "/onboarding/persona-pick", 20000)
            const puts = welcomeService.requests("/onboarding/step/introduction", "PUT")
            compare(puts.length, 1)
            compare(JSON.stringify(body(puts[0])),
                    JSON.stringify({ introduction: { data: { introduction: "Avery Lindqvist -    I run for council in Eastgate.",
                                                             onboardingPlatforms: ["twitter", "linkedin"] } },
                                     introductionStatus: "COMPLETED" }))
            compare(welcomeService.browserOpened(), 0)
        }

        // Deselecting the only selected connected platform does nothing.
        function test_lastSelectionStays() {
            welcomeService.disconnect("linkedin")
            const page = open()
            compare(trailing(page, "linkedin"), "connect")
            // Twitter connects (allowed) and is then the only selected, connected platform.
            mouseClick(reached(() => find(page, "platformTile-twitter")))
            tryCompare(page.viewModel, "selectedPlatforms", ["twitter"])
            tryVerify(() => trailing(page, "twitter") === "connected", 20000)
            mouseClick(reached(() => find(page, "platformTile-twitter")))
            compare(page.viewModel.selectedPlatforms, ["twitter"])
            compare(trailing(page, "twitter"), "connected")
        }

        // The sign-in: a spinner while it runs (the tile takes no taps, another tile starts none),
        // then connected and chosen; declined shows the error; cancelled shows nothing.
        function test_connectInTheBrowser_data() {
            return [{ tag: "allowed", decision: "allow", shows: "connected", error: "" },
                    { tag: "declined", decision: "decline", shows: "connect", error: "Couldn't connect. Try again." },
                    { tag: "cancelled", decision: "none", shows: "connect", error: "" }]
        }
        function test_connectInTheBrowser(data) {
            welcomeService.disconnect("linkedin")
            const page = open()
            welcomeService.setBrowserDecision(data.decision)
            // The connection runs for as long as its start is held back.
            welcomeService.holdAnswer("POST", "/oauth/initiate-connection", "auth")
            const tile = find(page, "platformTile-linkedin")
            mouseClick(reached(tile))
            tryCompare(find(tile, "tileTrailing"), "shows", "connecting")
            verify(find(tile, "tileSpinner") !== null)
            // While it runs: the same tile and the other one start nothing.
            mouseClick(reached(tile))
            welcomeService.setBrowserDecision("allow")
            mouseClick(reached(() => find(page, "platformTile-twitter")))
            welcomeService.setBrowserDecision(data.decision)
            render("welcome_connecting_" + data.tag, 300)
            tryVerify(() => welcomeService.heldAnswers() === 1, 20000, "the connection's start reached the service")
            compare(find(tile, "tileTrailing").shows, "connecting")
            welcomeService.releaseAnswers()
            if (data.decision === "none") {
                // The browser left without an answer: the tile's Cancel ends the wait.
                tryVerify(() => welcomeService.browserWaiting(), 20000)
                const cancel = find(page, "platformCancel-linkedin")
                tryVerify(() => cancel !== null && userInput.reachable(cancel), 20000, "Cancel reachable")
                mouseClick(cancel)
            }
            tryCompare(find(tile, "tileTrailing"), "shows", data.shows === "connect" ? "connect" : "connected", 20000)
            compare(welcomeService.browserOpened(), 1)
            const error = find(page, "platformError-linkedin")
            if (data.error.length > 0) {
                verify(error !== null)
                compare(error.text, data.error)
                render("welcome_connect_error_" + data.tag, 300)
            } else {
                verify(error === null)
            }
            compare(page.viewModel.selectedPlatforms.indexOf("linkedin") >= 0, data.shows === "connected")
            compare(trailing(page, "twitter"), "selected")
            if (data.decision === "none") {
                // Connect again opens the browser again.
                verify(find(page, "platformCancel-linkedin") === null)
                tryVerify(() => userInput.reachable(tile), 20000)
                mouseClick(tile)
                tryVerify(() => welcomeService.browserOpened() === 2, 20000, "the browser opened again")
                const cancel = find(page, "platformCancel-linkedin")
                tryVerify(() => cancel !== null && userInput.reachable(cancel), 20000, "Cancel reachable")
                mouseClick(cancel)
                tryCompare(find(tile, "tileTrailing"), "shows", "connect", 20000)
            }
        }

        function test_keysBackToTheTileAfterCancel_data() {
            return [{ tag: "by the keys", mouse: false }, { tag: "by the mouse", mouse: true }]
        }
        // A tile's Cancel hides itself: the keys go back to the tile (with their ring when the keys
        // pressed Cancel), and Return there opens the browser again.
        function test_keysBackToTheTileAfterCancel(data) {
            welcomeService.disconnect("linkedin")
            const page = open()
            const window = root.Window.window
            welcomeService.setBrowserDecision("none")
            const tile = reached(find(page, "platformTile-linkedin"))
            tabUntilFocused(tile)
            keyClick(Qt.Key_Return)
            tryVerify(() => welcomeService.browserWaiting(), 20000, "the browser is out")
            const cancel = reached(() => find(page, "platformCancel-linkedin"))
            if (data.mouse) {
                mouseClick(cancel)
            } else {
                tabUntilFocused(cancel)
                keyClick(Qt.Key_Return)
            }
            tryCompare(find(tile, "tileTrailing"), "shows", "connect", 20000)
            tryVerify(() => tile.activeFocus, 5000, "the keys are back on the tile")
            compare(window.activeFocusItem, tile)
            if (!data.mouse)
                verify(!FocusArrivals.byPointer(tile), "with their ring")
            keyClick(Qt.Key_Return)
            tryVerify(() => welcomeService.browserOpened() === 2, 20000, "Return opened the browser again")
        }

        // Back in the app after being away, the tiles follow the connections; a failed read keeps
        // them as they were.
        function test_refreshOnReturn() {
            const page = open()
            compare(trailing(page, "linkedin"), "connected")
            welcomeService.disconnect("linkedin")
            // The window minimised and shown again (back from the browser).
            const window = root.Window.window
            window.showMinimized()
            tryCompare(window, "visibility", Window.Minimized)
            window.showNormal()
            tryVerify(() => window.visibility !== Window.Minimized)
            // Still chosen, no longer connected: the tick.
            tryCompare(find(find(page, "platformTile-linkedin"), "tileTrailing"), "shows", "selected", 20000)
            verify(find(page, "stepScaffoldTitle") !== null)

            // The page left, and opened again: one page under the pointer (both pages' tiles took
            // the tap while the first stayed beneath, two connections at once).
            page.destroy()
            tryVerify(() => find(root, "stepScaffoldTitle") === null, 20000, "first page gone")
            const again = open()
            mouseClick(reached(() => find(again, "platformTile-linkedin")))
            tryCompare(find(find(again, "platformTile-linkedin"), "tileTrailing"), "shows", "connected", 20000)
            welcomeService.failAuthNext("GET", "/oauth/connections", 500)
            again.viewModel.leftForeground()
            again.viewModel.returnedToForeground()
            // The failed read has been answered and taken: the tiles stay as they were.
            verify(again.viewModel.loading, "the connections are read again")
            tryVerify(() => !again.viewModel.loading, 20000)
            compare(welcomeService.requestCount("GET", "/oauth/connections") > 0, true)
            compare(trailing(again, "linkedin"), "connected")
        }

        // The introduction is three lines high at first and grows a whole line at a time up to
        // six; written past six it scrolls inside the box, every line shown whole and the caret's
        // line in sight.
        function test_introductionGrowsInWholeLines() {
            const page = open(narrowWelcomePage)
            const field = find(page, "introField")
            const box = find(page, "introScroller")
            mouseClick(reached(field))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            const view = box.contentItem
            function shownLines() { return (box.height - field.topPadding - field.bottomPadding) / field.lineHeight }
            compare(Math.round(shownLines() * 100) / 100, 3)
            for (let line = 2; line <= 9; ++line) {
                keyClick(Qt.Key_Return)
                type("line " + line)
                tryCompare(field, "lineCount", line)
                const shown = Math.round(shownLines() * 100) / 100
                compare(shown, Math.max(3, Math.min(6, line)), "lines shown with " + line + " written")
                const above = view.contentY / field.lineHeight
                verify(Math.abs(above - Math.round(above)) < 0.01, "scrolled by " + above + " lines")
                const caret = field.mapToItem(box, 0, field.cursorRectangle.y + field.topPadding)
                verify(caret.y >= 0 && caret.y + field.cursorRectangle.height <= box.height + 0.5,
                       "the caret's line is in the box: " + caret.y)
            }
            verify(view.contentY > 0, "the text scrolled")
        }

        // A failed save says so under the tiles, once (no toast of the client's beside it); typing
        // clears it; a second press goes through.
        function test_failedSave_data() { return looks() }
        function test_failedSave(data) {
            AppTheme.setModeOverride(data.mode)
            welcomeService.showClientToasts(true)
            const page = open(narrowWelcomePage)
            const field = find(page, "introField")
            mouseClick(reached(field))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type("I run a farm.")
            welcomeService.holdRefusal("PUT", "/onboarding/step/introduction", 500, "Server error")
            const button = find(page, "stepScaffoldContinue")
            mouseClick(reached(button))
            tryCompare(button, "text", "Saving\u2026")
            verify(!button.enabled)
            tryVerify(() => welcomeService.heldAnswers() === 1, 20000, "the save was not sent")
            compare(button.text, "Saving\u2026")
            welcomeService.releaseAnswers()
            tryVerify(() => find(page, "welcomeError") !== null, 20000)
            compare(find(page, "welcomeError").text, "We couldn't save that. Try again.")
            compare(welcomeService.takeToasts(), [], "one failure, one message")
            compare(AppScope.router.path, "/onboarding/welcome")
            compare(button.text, "Continue")
            render("welcome_error_narrow_" + data.tag, 300)
            mouseClick(reached(field))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" ")
            tryVerify(() => find(page, "welcomeError") === null)
            mouseClick(reached(button))
            tryCompare(AppScope.router, "path", "/onboarding/persona-pick", 20000)
        }

        // A returning owner: the stored introduction, which began with the name, once.
        function test_returningOwner_data() { return looks() }
        function test_returningOwner(data) {
            AppTheme.setModeOverride(data.mode)
            welcomeService.setIntroduction("Avery Lindqvist - I run for council.")
            const page = open()
            compare(find(page, "stepScaffoldTitle").text, "Welcome back. Here's what I have so far.")
            compare(find(page, "stepScaffoldSubtitle").text, "Confirm or update anything before we move on.")
            compare(find(page, "introField").text, "Avery Lindqvist - I run for council.")
            verify(find(page, "stepScaffoldContinue").enabled)
            render("welcome_returning_" + data.tag, 300)
        }

        // A profile that cannot be read is said on the page with "Try Again", never shown as a
        // first visit with the field empty (the saved introduction would look gone); the retry
        // brings the saved text back.
        function test_profileReadFails_data() { return looks() }
        function test_profileReadFails(data) {
            AppTheme.setModeOverride(data.mode)
            welcomeService.setIntroduction("Avery Lindqvist - I run for council.")
            welcomeService.answerNext("GET", "/user/profile", 500)
            const page = createTemporaryObject(welcomePage, root)
            let retry = null
            tryVerify(() => { retry = find(page, "tryAgain"); return retry !== null }, 20000, "the failure is shown")
            compare(find(page, "pageErrorMessage").text, "We couldn't load what you've told me so far. Try again.")
            verify(find(page, "stepScaffoldTitle") === null, "no first-visit greeting")
            verify(find(page, "introField") === null, "no empty introduction")
            verify(find(page, "stepScaffoldContinue") === null)
            render("welcome_read_failed_" + data.tag, 300)
            mouseClick(reached(retry))
            tryVerify(() => page.viewModel.shown && !page.viewModel.loading, 20000)
            tryVerify(() => find(page, "introField") !== null, 20000)
            compare(find(page, "introField").text, "Avery Lindqvist - I run for council.")
            compare(find(page, "stepScaffoldTitle").text, "Welcome back. Here's what I have so far.")
            verify(find(page, "tryAgain") === null)
        }
    }
}

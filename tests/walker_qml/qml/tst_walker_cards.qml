import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Settings

// The walker's cards and panels as a user meets them: the category review one goal at a time
// (a pick on the first review does not carry over to the second), the ratification card's
// sections and cadence, the goal card's prerequisites and its one answer, the API key masked
// until revealed, and the OAuth card for a provider it does not know; the keys on the file card
// after its picker closes and after "Change", and on the OAuth card after Cancel. Renders in both
// themes.
Item {
    id: root
    width: 1000
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: reviewPanel; CategoryReviewPanel { width: 760 } }
    Component { id: ratification; StrategyRatificationPrimitive { width: 900 } }
    Component { id: goalCard; GoalProposalCard { width: 760 } }
    Component { id: keyCard; ApiKeyPasteCard { width: 760 } }
    Component { id: oauthCard; OauthSubstepCard { width: 760 } }
    // A card as the walker shows it: inside the registry's loader, a focus scope of its own.
    Component { id: registry; SubstepRendererRegistry { width: 760 } }

    function findAll(item, objectName, out) {
        if (!item || item.visible === false)
            return out
        if (item.objectName === objectName)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        return out
    }

    // The non-visual dialog object an item or one of its children holds, by its object name.
    function dialogOf(item, objectName) {
        for (let i = 0; i < item.data.length; ++i) {
            const held = item.data[i]
            if (held.objectName === objectName)
                return held
            const inner = held.data !== undefined ? dialogOf(held, objectName) : null
            if (inner)
                return inner
        }
        return null
    }

    UserTestCase {
        name: "WalkerCards"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { walkerService.reset() }
        function cleanup() { AppTheme.setModeOverride("light"); walkerService.answerConnectionsWith(""); walkerService.stopBrowsing() }

        function test_reviewOneGoalAtATime_data() { return looks() }
        function test_reviewOneGoalAtATime(data) {
            AppTheme.setModeOverride(data.mode)
            const panel = createTemporaryObject(reviewPanel, root, { reviews: [
                { goalId: "goal-m-1", goalName: "Ward 4 turnout", category: "VIGILANCE", confidence: 0.62 },
                { goalId: "goal-m-2", goalName: "Newsletter", category: "GROWTH", confidence: 0.9, reasoning: "It grows an audience." }
            ] })
            compare(Tree.findShownNamed(panel, "questionProgressLabel").text, "Review 1 of 2")
            compare(Tree.findShownNamed(panel, "questionText").text, "Got the category right for \"Ward 4 turnout\"?")
            compare(Tree.findShownNamed(panel, "questionSubtitle").text, "I tagged this as VIGILANCE.")
            mouseClick(reached(() => Tree.findShownNamed(panel, "whyImAsking")))
            verify(Tree.findShownNamed(panel, "reasoningBox"))
            render("walker-review-" + data.tag)
            // Pick the inferred one by hand: resolved with no request.
            walkerService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(panel, "questionOption2")))
            mouseClick(reached(() => Tree.findShownNamed(panel, "questionOption1")))
            mouseClick(reached(() => Tree.findShownNamed(panel, "continueButton")))
            tryCompare(Tree.findShownNamed(panel, "questionProgressLabel"), "text", "Review 2 of 2")
            compare(walkerService.requestCount("PATCH", "/goals"), 0)
            // The second question starts from its own recommendation, reasoning closed.
            tryVerify(() => Tree.findShownNamed(panel, "reasoningBox") === null)
            const completed = signalSpy.createObject(panel, { target: panel, signalName: "completed" })
            mouseClick(reached(() => Tree.findShownNamed(panel, "continueButton")))
            completed.wait(5000)
            compare(walkerService.requestCount("PATCH", "/goals"), 0, "the recommended GROWTH was kept")
        }

        function test_reviewSavesAChangedCategory() {
            const panel = createTemporaryObject(reviewPanel, root, { reviews: [
                { goalId: "goal-m-1", goalName: "Ward 4 turnout", category: "ELSEWHERE", confidence: 0 }] })
            verify(Tree.findShownNamed(panel, "questionProgressLabel") === null)
            walkerService.answerNext("PATCH", "/goals/:id", 500)
            walkerService.takeToasts()
            mouseClick(reached(() => Tree.findShownNamed(panel, "useDefaultButton")))
            tryVerify(() => Tree.findShownNamed(panel, "categoryReviewError") !== null, 20000)
            compare(Tree.findShownNamed(panel, "categoryReviewError").text, "I couldn't save that change. Tap a chip to try again.")
            // Said under the question, and not by a toast of the client's as well.
            compare(walkerService.takeToasts(), [], "one failure, one message")
            walkerService.clearJournal()
            const completed = signalSpy.createObject(panel, { target: panel, signalName: "completed" })
            mouseClick(reached(() => Tree.findShownNamed(panel, "useDefaultButton")))
            completed.wait(10000)
            const patches = walkerService.requests("/goals/goal-m-1", "PATCH")
            compare(patches.length, 1)
            compare(JSON.stringify(patches[0].body), '{"category":"GROWTH"}')
        }

        function test_ratification_data() { return looks() }
        function test_ratification(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(ratification, root, { display: {
                kind: "ratification", title: "Evening push", subtitle: "Short notes after each meeting.",
                accountGroups: [{ label: "WHAT I'LL WATCH", accounts: [{ platform: "keyword", handle: "rent cap" }] }],
                cadenceProse: "I'll check in every 2 hours.", actions: ["Draft the note"], why: "It works.",
                lockInLabel: "Lock it in", tweakLabel: "Tweak something" } })
            compare(card.sections.length, 4)
            compare(card.openIndex, 0)
            render("walker-ratification-" + data.tag)
            card.openSection(1)
            verify(Tree.findText(card, "I'll check in every 2 hours."))
            card.openSection(1)
            compare(card.openIndex, -1)
            const locked = signalSpy.createObject(card, { target: card, signalName: "lockIn" })
            mouseClick(reached(() => Tree.findShownNamed(card, "lockInButton")))
            compare(locked.count, 1)
        }

        // Tab goes through the card in the order it shows: its sections, then the buttons left to
        // right when they share a row, "Lock it in" first when "Tweak something" sits under it,
        // also after the card is made wider or narrower.
        function test_ratificationTabOrder_data() {
            return [{ tag: "wide", width: 900, first: "tweakButton", second: "lockInButton" },
                    { tag: "narrow", width: 600, first: "lockInButton", second: "tweakButton" },
                    { tag: "narrowed", width: 900, resized: 600, first: "lockInButton", second: "tweakButton" },
                    { tag: "widened", width: 600, resized: 900, first: "tweakButton", second: "lockInButton" }]
        }
        function test_ratificationTabOrder(data) {
            const card = createTemporaryObject(ratification, root, { width: data.width, display: {
                kind: "ratification", title: "Evening push", subtitle: "Short notes after each meeting.",
                cadenceProse: "I'll check in every 2 hours.", why: "It works.",
                lockInLabel: "Lock it in", tweakLabel: "Tweak something" } })
            if (data.resized)
                card.width = data.resized
            const first = Tree.findShownNamed(card, data.first), second = Tree.findShownNamed(card, data.second)
            const at = (item) => item.mapToItem(card, 0, 0)
            verify(data.first === "tweakButton" ? at(first).x < at(second).x : at(first).y < at(second).y, "the first button shows first")
            reached(first)
            const focused = () => root.Window.activeFocusItem
            // The two sections, then the buttons.
            keyClick(Qt.Key_Tab)
            compare(focused().objectName, "ratificationSection_cadence")
            keyClick(Qt.Key_Tab)
            compare(focused().objectName, "ratificationSection_why")
            keyClick(Qt.Key_Tab)
            compare(focused(), first, "Tab after the sections reaches " + data.first)
            keyClick(Qt.Key_Tab)
            compare(focused(), second, "then " + data.second)
            keyClick(Qt.Key_Backtab)
            compare(focused(), first, "Shift+Tab goes back the same way")
        }

        // A button that has the keys keeps them while the card crosses its width, so Space and
        // Return still run that button's action, and Tab goes on from it in the new order.
        function test_ratificationKeysKeptAcrossWidth_data() {
            return [{ tag: "lock narrowed", width: 900, resized: 600, button: "lockInButton", signal: "lockIn", next: "tweakButton" },
                    { tag: "lock widened", width: 600, resized: 900, button: "lockInButton", signal: "lockIn", next: "" },
                    { tag: "tweak narrowed", width: 900, resized: 600, button: "tweakButton", signal: "tweak", next: "" },
                    { tag: "tweak widened", width: 600, resized: 900, button: "tweakButton", signal: "tweak", next: "lockInButton" }]
        }
        function test_ratificationKeysKeptAcrossWidth(data) {
            const card = createTemporaryObject(ratification, root, { width: data.width, display: {
                kind: "ratification", title: "Evening push", subtitle: "Short notes after each meeting.",
                cadenceProse: "I'll check in every 2 hours.", why: "It works.",
                lockInLabel: "Lock it in", tweakLabel: "Tweak something" } })
            const button = Tree.findShownNamed(card, data.button)
            const focused = () => root.Window.activeFocusItem
            reached(button)
            for (let i = 0; i < 6 && focused() !== button; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), button, "Tab reaches " + data.button)
            const acted = signalSpy.createObject(card, { target: card, signalName: data.signal })
            card.width = data.resized
            compare(focused(), Tree.findShownNamed(card, data.button), "the keys stay on " + data.button)
            render("walker-ratification-keys-" + data.tag.replace(" ", "-"))
            keyClick(Qt.Key_Space)
            compare(acted.count, 1, "Space runs " + data.signal)
            keyClick(Qt.Key_Return)
            compare(acted.count, 2, "Return runs " + data.signal)
            // Tab goes on from there in the order the buttons now show.
            keyClick(Qt.Key_Tab)
            if (data.next.length > 0)
                compare(focused().objectName, data.next)
            else
                verify(focused().objectName !== "lockInButton" && focused().objectName !== "tweakButton", "the last button passes Tab on")
        }

        function test_goalCardAnswersOnce_data() { return looks() }
        function test_goalCardAnswersOnce(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(goalCard, root, { descriptor: { moduleId: "goals", substepId: "g", answerType: "goalProposal",
                config: { proposal: { name: "Grow", metricName: "Subscribers", targetValue: 500 }, reasoning: "You said so.",
                          prerequisites: { subjects_to_create: [{ kind: "Competitor", name: "North Mill" }] } } } })
            verify(Tree.findText(card, "Add competitor \"North Mill\""))
            render("walker-goal-" + data.tag)
            const commits = signalSpy.createObject(card, { target: card, signalName: "commit" })
            mouseClick(reached(() => Tree.findShownNamed(card, "goalSaveButton")))
            mouseClick(reached(() => Tree.findShownNamed(card, "goalSaveButton")))
            mouseClick(reached(() => Tree.findShownNamed(card, "goalSkipButton")))
            compare(commits.count, 1)
        }

        function test_keyMaskedUntilRevealed_data() { return looks() }
        function test_keyMaskedUntilRevealed(data) {
            AppTheme.setModeOverride(data.mode)
            const card = createTemporaryObject(keyCard, root, { descriptor: { moduleId: "k", substepId: "k", answerType: "apiKeyPaste",
                config: { providerLabel: "OpenAI" } } })
            verify(Tree.findText(card, "Connect OpenAI"))
            const field = Tree.findShownNamed(card, "api-key-field")
            const save = Tree.findShownNamed(card, "apiKeySave")
            verify(Qt.colorEqual(Tree.findShownNamed(field, "hint").color, AppTheme.txtTertiary), "the hint reads in this theme")
            mouseClick(reached(field))
            keyClick(Qt.Key_Space)
            verify(!save.enabled, "blanks only keep Save off")
            for (const ch of "sk-1")
                keyClick(ch)
            compare(field.editorItem.echoMode, TextInput.Password)
            const reveal = Tree.findShownNamed(card, "api-key-reveal-toggle")
            compare(reveal.tip, "Reveal")
            mouseClick(reached(reveal))
            compare(field.editorItem.echoMode, TextInput.Normal)
            compare(reveal.tip, "Hide")
            render("walker-key-" + data.tag)
            verify(save.enabled)
        }

        // A refused sign-in: its message shows, the tile reads as before the launch (no hint to tap
        // "I've connected", which is not offered), and Connect is there to try again.
        function test_refusedConnection() {
            walkerService.answerConnectionsWith("status=error&message=Access denied&provider=linkedin")
            const card = createTemporaryObject(oauthCard, root, { descriptor: { moduleId: "s", substepId: "s", answerType: "oauth",
                config: { provider: "linkedin", question: "Connect your LinkedIn" } } })
            const launch = Tree.findShownNamed(card, "oauth-launch-button")
            compare(launch.text, "Connect")
            mouseClick(reached(launch))
            tryVerify(() => Tree.findShownNamed(card, "oauthError") !== null, 20000, "the refusal shows")
            compare(Tree.findShownNamed(card, "oauthError").text, "Access denied")
            verify(Tree.findShownNamed(card, "oauthHint").text.startsWith("Opens LinkedIn in your browser to authorize "))
            compare(launch.text, "Connect")
            verify(launch.enabled)
            verify(Tree.findShownNamed(card, "oauth-confirm-button") === null, "no confirmation without a connection")
            // A later attempt that connects leaves the earlier failure's message above the
            // confirmation.
            walkerService.answerConnectionsWith("status=success&provider=linkedin")
            tryVerify(() => userInput.reachable(launch), 20000)
            mouseClick(launch)
            tryVerify(() => Tree.findShownNamed(card, "oauth-confirm-button") !== null, 20000, "connected")
            verify(Tree.findShownNamed(card, "oauthError") !== null && Tree.findShownNamed(card, "oauthError").text === "Access denied")
            walkerService.answerConnectionsWith("")
        }

        // The browser left without an answer: while it waits the card offers Cancel and its hint
        // names no button that is not there; Cancel gives "Connect" back; a card left with its
        // browser out does not block the next card, whose Connect opens the browser; once
        // connected, "Open again" stays usable and the confirmation stays.
        function test_browserLeftUnanswered() {
            walkerService.browseConnectionsWith("none")
            const descriptor = { moduleId: "s", substepId: "s", answerType: "oauth",
                                 config: { provider: "linkedin", question: "Connect your LinkedIn" } }
            const first = createTemporaryObject(oauthCard, root, { descriptor: descriptor })
            const reach = (item) => tryVerify(() => item && userInput.reachable(item), 20000, "reachable")
            let launch = Tree.findShownNamed(first, "oauth-launch-button")
            reach(launch)
            mouseClick(launch)
            const cancel = Tree.findShownNamed(first, "oauth-cancel-button")
            reach(cancel)
            tryVerify(() => walkerService.browserOpened() === 1, 20000, "the browser opened")
            compare(launch.text, "Connecting\u2026")
            verify(Tree.findShownNamed(first, "oauth-confirm-button") === null)
            verify(Tree.findShownNamed(first, "oauthHint").text.indexOf("I've connected") < 0, "no hint to a button not shown")
            mouseClick(cancel)
            tryCompare(launch, "text", "Connect", 20000)
            verify(Tree.findShownNamed(first, "oauthError") === null, "a cancel says nothing")
            verify(Tree.findShownNamed(first, "oauthHint").text.startsWith("Opens LinkedIn in your browser"))
            reach(launch)
            mouseClick(launch)
            tryVerify(() => walkerService.browserOpened() === 2, 20000, "Connect opened the browser again")
            // Back out of the card with the browser still out, then a new card's Connect.
            first.destroy()
            tryVerify(() => Tree.findShownNamed(root, "oauthSubstepCard") === null, 20000, "card gone")
            walkerService.browseConnectionsWith("allow")
            const second = createTemporaryObject(oauthCard, root, { descriptor: descriptor })
            launch = Tree.findShownNamed(second, "oauth-launch-button")
            reach(launch)
            mouseClick(launch)
            const confirm = () => Tree.findShownNamed(second, "oauth-confirm-button")
            tryVerify(() => confirm() !== null, 20000, "connected")
            verify(walkerService.browserOpened() === 3)
            verify(Tree.findShownNamed(second, "oauthError") === null)
            tryCompare(launch, "text", "Open again", 20000)
            verify(launch.enabled, "Open again stays usable")
            walkerService.browseConnectionsWith("none")
            reach(launch)
            mouseClick(launch)
            reach(Tree.findShownNamed(second, "oauth-cancel-button"))
            mouseClick(reached(() => Tree.findShownNamed(second, "oauth-cancel-button")))
            tryCompare(launch, "text", "Open again", 20000)
            verify(confirm() !== null, "the connection made stays confirmed")
            walkerService.stopBrowsing()
        }

        function cardFor(descriptor) {
            const r = createTemporaryObject(registry, root)
            r.descriptor = descriptor
            tryCompare(r, "status", Loader.Ready)
            return r.item
        }

        function test_fileCardKeysAfterThePicker_data() {
            return [
                { tag: "cancelled", chosen: false, change: false },
                { tag: "a file chosen", chosen: true, change: false },
                { tag: "a file chosen, then Change", chosen: true, change: true }
            ]
        }
        // The box is off while its picker is open: once the picker closes, chosen or cancelled, the
        // keys are on it again with their ring and Return opens the picker again; "Change" hides
        // itself and hands them to the box.
        function test_fileCardKeysAfterThePicker(data) {
            const card = cardFor({ moduleId: "d", substepId: "d", answerType: "fileUpload",
                                   config: { question: "Upload a recent newsletter or flyer", acceptedFormats: ["qml"] } })
            const box = reached(Tree.findShownNamed(card, "file-upload-drop-target"))
            const picker = dialogOf(card, "fileUploadPicker")
            verify(picker)
            const window = root.Window.window
            // This suite's folder: its files are the only ones the card accepts here.
            picker.currentFolder = Qt.resolvedUrl(".")
            tabUntilFocused(box)
            keyClick(Qt.Key_Return)
            tryCompare(picker, "visible", true)
            verify(!box.enabled, "the box is off while picking")
            if (data.chosen) {
                // The second file of the list, by the keys as a user picks it: once the folder is
                // listed and the list has the keys (a key pressed before then goes elsewhere, and
                // Return would take the first file).
                const list = () => Tree.findShownNamed(window.contentItem, "fileDialogListView")
                const second = () => Tree.findShownNamed(window.contentItem, "fileDialogDelegate1")
                tryVerify(() => list() && list().activeFocus && second() !== null
                          && String(second().file).endsWith("/tst_walker_cards.qml"), 20000, "the folder listed, the keys in it")
                keyClick(Qt.Key_Down)
                tryCompare(list(), "currentIndex", 1)
                keyClick(Qt.Key_Return)
            } else {
                keyClick(Qt.Key_Escape)
            }
            tryCompare(picker, "visible", false)
            tryVerify(() => box.enabled && box.activeFocus, 5000, "the keys are back on the box")
            compare(window.activeFocusItem, box)
            verify(box.visualFocus, "with their ring")
            compare(Tree.findShownNamed(card, "fileUploadName").text, data.chosen ? "tst_walker_cards.qml" : "Tap to choose a file")
            if (data.change) {
                const change = Tree.findShownNamed(card, "file-upload-clear")
                keyClick(Qt.Key_Tab)
                compare(window.activeFocusItem, change, "Tab goes on to Change")
                keyClick(Qt.Key_Return)
                tryCompare(Tree.findShownNamed(card, "fileUploadName"), "text", "Tap to choose a file")
                tryVerify(() => box.activeFocus, 5000, "the keys go on to the box")
                compare(window.activeFocusItem, box)
                verify(box.visualFocus, "with their ring")
            }
            keyClick(Qt.Key_Return)
            tryCompare(picker, "visible", true, 5000, "Return opens the picker again")
            keyClick(Qt.Key_Escape)
            tryCompare(picker, "visible", false)
            tryVerify(() => box.activeFocus, 5000, "the keys are back after the second pick")
        }

        function test_connectCardKeysWhileConnecting_data() {
            return [{ tag: "by the keys", mouse: false }, { tag: "by the mouse", mouse: true }]
        }
        // Connect turns off while the browser is out: the keys on it go on to Cancel; Cancel hides
        // itself: they go back to Connect, and Return opens the browser again. The ring shows only
        // where the keys pressed.
        function test_connectCardKeysWhileConnecting(data) {
            walkerService.browseConnectionsWith("none")
            const card = cardFor({ moduleId: "s", substepId: "s", answerType: "oauth",
                                   config: { provider: "linkedin", question: "Connect your LinkedIn" } })
            const window = root.Window.window
            const launch = reached(Tree.findShownNamed(card, "oauth-launch-button"))
            if (data.mouse) {
                mouseClick(launch)
            } else {
                tabUntilFocused(launch)
                keyClick(Qt.Key_Return)
            }
            tryVerify(() => walkerService.browserOpened() === 1, 20000, "the browser opened")
            const cancel = reached(() => Tree.findShownNamed(card, "oauth-cancel-button"))
            tryVerify(() => cancel.activeFocus, 5000, "the keys are on Cancel")
            compare(window.activeFocusItem, cancel)
            compare(cancel.visualFocus, !data.mouse, "the ring only when the keys pressed Connect")
            if (data.mouse)
                mouseClick(cancel)
            else
                keyClick(Qt.Key_Return)
            tryCompare(launch, "text", "Connect", 20000)
            tryVerify(() => launch.activeFocus, 5000, "the keys are on Connect")
            compare(window.activeFocusItem, launch)
            compare(launch.visualFocus, !data.mouse, "the ring only when the keys pressed Cancel")
            keyClick(Qt.Key_Return)
            tryVerify(() => walkerService.browserOpened() === 2, 20000, "Return opened the browser again")
            walkerService.stopBrowsing()
        }

        // An attempt that ends by itself (here a refusal) while the keys are on Cancel: they go
        // back to Connect, with their ring, instead of staying on the hidden Cancel.
        function test_connectCardKeysAfterARefusal() {
            walkerService.holdConnections()
            const card = cardFor({ moduleId: "s", substepId: "s", answerType: "oauth",
                                   config: { provider: "linkedin", question: "Connect your LinkedIn" } })
            const window = root.Window.window
            const launch = reached(Tree.findShownNamed(card, "oauth-launch-button"))
            tabUntilFocused(launch)
            keyClick(Qt.Key_Return)
            const cancel = reached(() => Tree.findShownNamed(card, "oauth-cancel-button"))
            tryVerify(() => cancel.activeFocus, 5000, "the keys are on Cancel")
            walkerService.releaseConnectionsWith("status=error&message=Access denied&provider=linkedin")
            tryVerify(() => Tree.findShownNamed(card, "oauthError") !== null, 20000, "the refusal shows")
            tryVerify(() => launch.activeFocus, 5000, "the keys are back on Connect")
            compare(window.activeFocusItem, launch)
            verify(launch.visualFocus, "with their ring")
        }

        function test_unsupportedProvider() {
            const card = createTemporaryObject(oauthCard, root, { descriptor: { moduleId: "s", substepId: "s", answerType: "oauth",
                config: { provider: "MySpace" } } })
            verify(Tree.findText(card, "Unsupported provider: MySpace"))
            verify(Tree.findShownNamed(card, "oauth-launch-button") === null)
            verify(Tree.findShownNamed(card, "oauth-confirm-button") === null)
        }
    }
    Component { id: signalSpy; SignalSpy {} }
}

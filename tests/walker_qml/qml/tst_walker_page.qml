import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Settings

// The walker page against the local service's walk, driven as a user: "Let's go", a radio answer,
// text typed key by key, the hand-off a frame later, the failed commit and Retry, the unknown
// answer type's banner, back at the start and after two steps, the progress strip, and the
// completion's move. Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: walkerPage; OnboardingWalkerPage { width: root.width; height: root.height } }
    Component { id: completePage; OnboardingCompletePage { width: root.width; height: root.height } }
    Component { id: invitesPage; TeamInvitesPage { width: root.width; height: root.height } }
    Component { id: researchPage; OnboardingResearchPage { width: root.width; height: root.height } }

    function step(moduleId, substepId, answerType, config, title) {
        return { moduleId: moduleId, substepId: substepId, kind: "module", answerType: answerType, config: config || {}, title: title || "" }
    }

    UserTestCase {
        name: "WalkerPage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() {
            walkerService.reset()
            walkerService.takeToasts()
            testRouter.start("/onboarding/walker")
        }
        function cleanup() {
            walkerService.stopApp()
            walkerService.pickPersonaOnDevice("")
            testRouter.stop()
            AppTheme.setModeOverride("light")
            root.width = 1200
            root.height = 900
            root.Window.window.show()
        }
        function openWalker() {
            const page = createTemporaryObject(walkerPage, root)
            verify(page)
            return page
        }
        function waitFor(page, name) {
            tryVerify(() => Tree.findShownNamed(page, name) !== null, 20000, name + " shown")
            return Tree.findShownNamed(page, name)
        }
        // The goal card, its name field filled by the proposal: the owner's name replaces it. Its
        // goal asks no category review, so the walk goes straight on.
        function goalCard() {
            return { type: "goal-proposal", field: "goalNameField", replace: true, read: (outputs) => outputs.goalSpec.name,
                     config: { proposal: { name: "Grow the newsletter", metricName: "Subscribers", targetKind: "numeric",
                                           targetValue: 500, horizonKind: "ongoing" } },
                     step: { categoryInferences: [] } }
        }
        // Scrolls the walker so that `item` is in view, as a user does before clicking it.
        function reveal(item) {
            let f = item.parent
            while (f && !(f instanceof Flickable))
                f = f.parent
            const p = item.mapToItem(f.contentItem, 0, 0)
            f.contentY = Math.max(0, Math.min(p.y - 120, f.contentHeight - f.height))
            waitForRendering(root.Window.window.contentItem)
            return item
        }
        function storyStep(card) {
            return Object.assign(step("voice", "story", card.type, card.config, "Your story"), card.step || {})
        }
        function typeInto(field, words, replace) {
            mouseClick(reached(field))
            if (replace)
                keyClick(Qt.Key_A, Qt.ControlModifier)
            type(words)
        }
        // What a card's answer sent of the words typed.
        function sentOf(card, outputs) {
            return card.read ? card.read(outputs) : outputs[card.output]
        }

        function test_walkAnsweredInPlace_data() { return looks() }
        function test_walkAnsweredInPlace(data) {
            AppTheme.setModeOverride(data.mode)
            walkerService.setWalk([
                { moduleId: "introduction", substepId: "introduction", kind: "meta", title: "Welcome aboard" },
                step("voice", "tone", "single-select", { question: "Pick the tone", options: ["Warm and plain", "Formal"] }, "How should we sound?"),
                step("voice", "story", "text", { question: "What should everyone know?" }, "Your story"),
                { moduleId: "connect", substepId: "connect", kind: "meta", title: "Connect" }
            ])
            const page = openWalker()
            const intro = waitFor(page, "introExplainer")
            verify(Tree.findText(intro, "We've got the basics from your earlier selections. Tap below and we'll move on to what we've found about you."))
            render("walker-intro-" + data.tag)
            walkerService.clearJournal()
            mouseClick(reached(waitFor(page, "letsGoButton")))
            const card = waitFor(page, "singleSelectCard")
            compare(walkerService.requestCount("PUT", "/onboarding/step/introduction"), 1)
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "1 of 4" }, 20000, "1 of 4")
            // The name comes with the owner's profile, which a loaded machine reads late.
            tryCompare(Tree.findShownNamed(page, "progressGreeting"), "text", "Hi, Avery Lindqvist. Let's get you set up quickly.", 20000)
            render("walker-single-select-" + data.tag)
            mouseClick(reached(waitFor(card, "radio-Formal")))
            mouseClick(reached(waitFor(card, "submitButton")))
            const text = waitFor(page, "textEditCard")
            const commits = walkerService.requests("/onboarding/substep/voice/tone/commit")
            compare(commits.length, 1)
            compare(JSON.stringify(commits[0].body), '{"editedOutputs":{"picked":"Formal"}}')
            const field = waitFor(text, "proseField")
            mouseClick(reached(field))
            type("Renters first")
            mouseClick(reached(waitFor(text, "submitButton")))
            // The connect step shows the placeholder, then the page goes there.
            tryCompare(AppScope.router, "path", "/onboarding/connect", 20000)
            const story = walkerService.requests("/onboarding/substep/voice/story/commit")
            compare(story.length, 1)
            compare(story[0].body.editedOutputs.text, "Renters first")
        }

        function test_errorRetryAndBanner_data() { return looks() }
        function test_errorRetryAndBanner(data) {
            AppTheme.setModeOverride(data.mode)
            walkerService.setWalk([step("voice", "story", "text", {}, "Your story"), step("voice", "memo", "voice-note", {}, "A voice memo")])
            walkerService.answerNext("GET", "/onboarding/state", 500)
            const page = openWalker()
            tryCompare(page.viewModel, "view", "error", 20000)
            const error = waitFor(page, "walkerErrorView")
            verify(Tree.findText(error, "Something stalled."))
            render("walker-error-" + data.tag)
            mouseClick(reached(waitFor(page, "walkerRetry")))
            const text = waitFor(page, "textEditCard")
            // The commit fails: the error view says so, Retry shows the same step again.
            walkerService.failNextCommit()
            mouseClick(reached(waitFor(text, "proseField")))
            type("One")
            mouseClick(reached(waitFor(text, "submitButton")))
            tryVerify(() => { const t = Tree.findShownNamed(page, "walkerErrorText"); return t && t.text === "Bad state: Could not save your changes. Tap Retry to try again." },
                      20000, "the failed save is shown")
            mouseClick(reached(waitFor(page, "walkerRetry")))
            const again = waitFor(page, "textEditCard")
            mouseClick(reached(waitFor(again, "proseField")))
            type("Two")
            mouseClick(reached(waitFor(again, "submitButton")))
            const banner = waitFor(page, "unknownSubstepBanner")
            verify(Tree.findText(banner, "We couldn't load this step yet. Skipping it for now."))
            render("walker-unknown-" + data.tag)
            walkerService.clearJournal()
            tryCompare(page.viewModel, "busy", false)
            compare(walkerService.requestCount("POST", "/onboarding/substep"), 0)
        }

        // A step shown takes the keys: what is typed lands in its field, a choice shows its ring
        // and Space picks it; nothing goes to the header's Back, which would step back a step.
        function test_stepTakesTheKeys_data() {
            return [
                { tag: "text", walk: step("voice", "story", "text", { question: "What should everyone know?", rationale: "A line or two." }),
                  card: "textEditCard", first: "proseField", keys: "Renters first" },
                { tag: "api-key", walk: step("ai", "key", "api-key-paste", { providerLabel: "OpenAI" }),
                  card: "apiKeyPasteCard", first: "api-key-field", keys: "sk-abc" },
                { tag: "single-select", walk: step("voice", "tone", "single-select", { question: "Pick the tone", options: ["Warm and plain", "Formal"] }),
                  card: "singleSelectCard", first: "radio-Warm and plain", picks: true },
                // A step come back to holds its answer: the keys land on the pick, not the first.
                { tag: "single-select answered", walk: step("voice", "tone", "single-select", { question: "Pick the tone", options: ["Warm and plain", "Formal"], default: "Formal" }),
                  card: "singleSelectCard", first: "radio-Formal", picks: true },
                { tag: "file", walk: step("docs", "deck", "file-upload", { question: "Share your deck" }),
                  card: "fileUploadCard", first: "file-upload-drop-target" },
                // The capabilities come after the step shows: the keys wait for the first of them.
                { tag: "capabilities", walk: step("listening", "channels", "multi-select", {}),
                  card: "modulePickerCard", row: "module-row-morning-report", first: "moduleLine" }
            ]
        }
        function test_stepTakesTheKeys(data) {
            walkerService.setWalk([step("voice", "before", "text"), data.walk], 1)
            const page = openWalker()
            const card = waitFor(page, data.card)
            const first = waitFor(data.row ? waitFor(card, data.row) : card, data.first)
            tryVerify(() => first.activeFocus, 20000, data.first + " takes the keys")
            walkerService.clearJournal()
            if (data.keys) {
                type(data.keys)
                compare(first.text, data.keys)
            } else {
                tryVerify(() => Tree.findShownNamed(first, "focusRing") !== null, 20000, "the choice shows its ring")
            }
            if (data.picks) {
                keyClick(Qt.Key_Space)
                tryVerify(() => first.isSelected, 20000, "Space picks the choice")
            }
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 0)
            verify(Tree.findShownNamed(page, data.card) !== null, "the step stays")
        }

        // Back with words typed into a text step and not yet sent asks first: Cancel stays with
        // the words (asked again the same way), Discard steps back with nothing sent, Save sends
        // them as "Continue" does and the walk moves on. Nothing typed steps back unasked.
        function test_backWithTypedWords_data() {
            const words = { type: "text", field: "proseField", output: "text" }
            // The service's journal keeps a key's last characters only.
            const key = { type: "api-key-paste", field: "api-key-field", output: "apiKey", journal: (k) => "****" + k.slice(-4) }
            return [
                { tag: "nothing typed", card: words, typed: "", answers: [], commits: 0, backs: 1 },
                { tag: "typed, cancel then discard", card: words, typed: "Renters first", answers: ["cancelButton", "cancelButton", "discardButton"], commits: 0, backs: 1 },
                { tag: "typed, save", card: words, typed: "Renters first", answers: ["saveButton"], commits: 1, backs: 0 },
                { tag: "a key pasted, cancel then discard", card: key, typed: "sk-test-123", answers: ["cancelButton", "discardButton"], commits: 0, backs: 1 },
                { tag: "a key pasted, save", card: key, typed: "sk-test-123", answers: ["saveButton"], commits: 1, backs: 0 },
                { tag: "a goal renamed, cancel then discard", card: goalCard(), typed: "Reach 800 readers", answers: ["cancelButton", "discardButton"], commits: 0, backs: 1 },
                { tag: "a goal renamed, save", card: goalCard(), typed: "Reach 800 readers", answers: ["saveButton"], commits: 1, backs: 0 }
            ]
        }
        function test_backWithTypedWords(data) {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep(data.card),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            const field = waitFor(page, data.card.field)
            typeInto(field, data.typed, data.card.replace)
            walkerService.clearJournal()
            for (const answer of data.answers) {
                mouseClick(reached(waitFor(page, "topBarBack")))
                let button = null
                tryVerify(() => { button = Tree.findShownNamed(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(Tree.findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(() => Tree.findShownNamed(dialogLayer(), answer) === null)
                    compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 0, "Cancel stepped back")
                    compare(Tree.findShownNamed(page, data.card.field).text, data.typed, "Cancel dropped the words")
                }
            }
            if (data.answers.length === 0)
                mouseClick(reached(waitFor(page, "topBarBack")))
            const shown = data.backs > 0 ? "text-edit-tone" : "text-edit-after"
            waitFor(page, shown)
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), data.backs)
            const commits = walkerService.requests("/onboarding/substep/voice/story/commit")
            compare(commits.length, data.commits)
            if (data.commits > 0)
                compare(sentOf(data.card, commits[0].body.editedOutputs), data.card.journal ? data.card.journal(data.typed) : data.typed)
        }

        // A step that starts with words (a text's draft, a goal's proposed name) takes the keys
        // after them: what is typed goes on at their end, not in front of them.
        function test_keysAfterTheWordsAStepStartsWith_data() {
            return [{ tag: "text draft", type: "text", config: { draft: "I organise tenants" }, field: "proseField",
                      words: "I organise tenants" },
                    Object.assign(goalCard(), { tag: "goal name", words: "Grow the newsletter" })]
        }
        function test_keysAfterTheWordsAStepStartsWith(data) {
            walkerService.setWalk([storyStep(data), step("voice", "after", "text", {}, "Next")])
            const page = openWalker()
            const field = waitFor(page, data.field)
            tryVerify(() => field.editorItem.activeFocus, 20000, "the step's field has the keys")
            compare(field.text, data.words)
            type(" on the waterfront")
            compare(field.text, data.words + " on the waterfront")
        }

        // A save that fails keeps the answer: leaving asks about it, in the error view and on the
        // step Retry shows again with the answer in its field, and Continue sends it.
        function test_failedSaveKeepsTheAnswer_data() {
            return [
                { tag: "text", type: "text", field: "proseField", send: "submitButton", typed: "My long story", output: "text" },
                { tag: "api key", type: "api-key-paste", field: "api-key-field", send: "apiKeySave", typed: "sk-test-123", output: "apiKey",
                  journal: (k) => "****" + k.slice(-4) },
                Object.assign(goalCard(), { tag: "goal", send: "goalSaveButton", typed: "Reach 800 readers" })
            ]
        }
        function test_failedSaveKeepsTheAnswer(data) {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep(data),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            typeInto(waitFor(page, data.field), data.typed, data.replace)
            walkerService.failNextCommit()
            walkerService.takeToasts()
            mouseClick(reached(waitFor(page, data.send)))
            tryVerify(() => { const t = Tree.findShownNamed(page, "walkerErrorText"); return t && t.text === "Bad state: Could not save your changes. Tap Retry to try again." },
                      20000, "the failed save is shown")
            // The error view says it; no toast of the client's says it again over the page.
            compare(walkerService.takeToasts(), [], "one failure, one message")
            const leaveAsks = (when) => {
                mouseClick(reached(waitFor(page, "topBarBack")))
                let cancel = null
                tryVerify(() => { cancel = Tree.findShownNamed(dialogLayer(), "cancelButton"); return cancel !== null }, 20000, "no question " + when)
                mouseClick(reached(cancel))
                tryVerify(() => Tree.findShownNamed(dialogLayer(), "cancelButton") === null)
            }
            walkerService.clearJournal()
            leaveAsks("in the error view")
            mouseClick(reached(waitFor(page, "walkerRetry")))
            compare(waitFor(page, data.field).text, data.typed, "the answer is back in its field")
            leaveAsks("on the step shown again")
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 0, "Cancel stepped back")
            mouseClick(reached(waitFor(page, data.send)))
            waitFor(page, "text-edit-after")
            const commits = walkerService.requests("/onboarding/substep/voice/story/commit")
            compare(commits.length, 1)
            compare(sentOf(data, commits[0].body.editedOutputs), data.journal ? data.journal(data.typed) : data.typed)
        }

        // A target typed as words is not swapped for the proposal's own: "Save this goal" says
        // under the field that it is not a number and sends nothing, the words stay, and once the
        // target is digits the same press saves that number.
        function test_goalTargetNotANumberKept_data() {
            return [{ tag: "words", typed: "about 800" }, { tag: "a decimal comma", typed: "1,5" }, { tag: "letters", typed: "lots" }]
        }
        function test_goalTargetNotANumberKept(data) {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep(goalCard()),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            const field = waitFor(page, "goalTargetValueField")
            typeInto(field, data.typed, true)
            walkerService.clearJournal()
            mouseClick(reached(waitFor(page, "goalSaveButton")))
            compare(field.errorText, "That target isn't a number. Type it in digits, like 168.")
            verify(Tree.findText(page, field.errorText), "the error line is shown")
            compare(field.text, data.typed, "the words typed stay")
            compare(walkerService.requests("/onboarding/substep/voice/story/commit").length, 0, "nothing saved")
            typeInto(field, "800", true)
            compare(field.errorText, "", "editing the target clears the error")
            mouseClick(reached(waitFor(page, "goalSaveButton")))
            waitFor(page, "text-edit-after")
            const commits = walkerService.requests("/onboarding/substep/voice/story/commit")
            compare(commits.length, 1)
            compare(commits[0].body.editedOutputs.goalSpec.targetValue, 800)
        }

        // A target typed over the goal's own asks before Back or the app's navigation loses it,
        // and the question's Save is the card's: words are told under the field with nothing
        // sent and the step kept; a number is sent as typed. Discard steps back, Cancel stays.
        function test_goalTargetTypedAskedOnLeave_data() {
            return [
                { tag: "words, back, save", typed: "about 800", leave: "back", answer: "saveButton", commits: 0, backs: 0 },
                { tag: "words, back, cancel", typed: "lots", leave: "back", answer: "cancelButton", commits: 0, backs: 0 },
                { tag: "words, back, discard", typed: "about 800", leave: "back", answer: "discardButton", commits: 0, backs: 1 },
                { tag: "words, navigation, save", typed: "about 800", leave: "navigation", answer: "saveButton", commits: 0, backs: 0 },
                { tag: "a number, back, save", typed: "800", leave: "back", answer: "saveButton", commits: 1, backs: 0 }
            ]
        }
        function test_goalTargetTypedAskedOnLeave(data) {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep(goalCard()),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            const field = waitFor(page, "goalTargetValueField")
            typeInto(field, data.typed, true)
            walkerService.clearJournal()
            if (data.leave === "back")
                mouseClick(reached(waitFor(page, "topBarBack")))
            else
                AppScope.router.go("/dashboard")
            let button = null
            tryVerify(() => { button = Tree.findShownNamed(dialogLayer(), data.answer); return button !== null }, 20000, "no question")
            verify(Tree.findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
            mouseClick(reached(button))
            tryVerify(() => Tree.findShownNamed(dialogLayer(), data.answer) === null)
            if (data.backs > 0) {
                waitFor(page, "text-edit-tone")
            } else if (data.commits > 0) {
                waitFor(page, "text-edit-after")
                const commits = walkerService.requests("/onboarding/substep/voice/story/commit")
                compare(commits.length, 1)
                compare(commits[0].body.editedOutputs.goalSpec.targetValue, Number(data.typed))
            } else {
                const kept = waitFor(page, "goalTargetValueField")
                compare(kept.text, data.typed, "the words typed stay")
                if (data.answer === "saveButton") {
                    tryCompare(kept, "errorText", "That target isn't a number. Type it in digits, like 168.", 20000)
                    verify(Tree.findText(page, kept.errorText), "the error line is shown")
                } else {
                    compare(kept.errorText, "")
                }
                compare(AppScope.router.path, "/onboarding/walker", "the walk is left")
            }
            compare(walkerService.requests("/onboarding/substep/voice/story/commit").length, data.commits)
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), data.backs)
        }

        // A target too large for its digits to be kept one by one comes back from a failed save
        // written out in digits, never as an exponent.
        function test_goalTargetLargeComesBackInDigits() {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep(goalCard()),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            typeInto(waitFor(page, "goalTargetValueField"), "999999999999999999999999", true)
            walkerService.failNextCommit()
            mouseClick(reached(waitFor(page, "goalSaveButton")))
            mouseClick(reached(waitFor(page, "walkerRetry")))
            const shown = waitFor(page, "goalTargetValueField").text
            verify(/^[0-9]{24,25}$/.test(shown), "digits, not " + shown)
            compare(Number(shown), 1e24)
        }

        // A step stepped back to shows what was sent from it in its field (the words, the goal's
        // new name), and as the service keeps that answer, Back from there asks nothing.
        function test_steppedBackShowsTheAnswer_data() {
            return [
                { tag: "text", type: "text", field: "proseField", send: "submitButton", typed: "My long story" },
                Object.assign(goalCard(), { tag: "goal", send: "goalSaveButton", typed: "Reach 800 readers" })
            ]
        }
        function test_steppedBackShowsTheAnswer(data) {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep(data),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            typeInto(waitFor(page, data.field), data.typed, data.replace)
            mouseClick(reached(waitFor(page, data.send)))
            waitFor(page, "text-edit-after")
            walkerService.clearJournal()
            mouseClick(reached(waitFor(page, "topBarBack")))
            tryVerify(() => walkerService.requestCount("POST", "/onboarding/walker/back") === 1, 20000, "one step back")
            tryVerify(() => { const f = Tree.findShownNamed(page, data.field); return f && f.text === data.typed }, 20000,
                      "the answer is back in its field")
            mouseClick(reached(waitFor(page, "topBarBack")))
            waitFor(page, "text-edit-tone")
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 2)
            compare(Tree.findShownNamed(dialogLayer(), "cancelButton"), null, "no question")
        }

        // By keyboard alone: a save that fails hands the keys to Retry, with its ring, and Return
        // there shows the step again with the words in its field, which has the keys back.
        function test_failedSaveRetriedByKeyboard() {
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"), storyStep({ type: "text" }),
                                   step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            const field = waitFor(page, "proseField")
            tryVerify(() => field.activeFocus, 20000, "the step's field takes the keys")
            type("My long story")
            walkerService.failNextCommit()
            keyClick(Qt.Key_Tab)
            tryVerify(() => waitFor(page, "submitButton").activeFocus, 20000, "Tab reaches Continue")
            keyClick(Qt.Key_Return)
            const retry = waitFor(page, "walkerRetry")
            tryVerify(() => retry.activeFocus && retry.visualFocus, 20000, "Retry has the keys, with its ring")
            keyClick(Qt.Key_Return)
            const back = waitFor(page, "proseField")
            compare(back.text, "My long story")
            tryVerify(() => back.activeFocus, 20000, "the step's field has the keys again")
        }

        // A save that fails keeps the picks: Retry shows the step again with the owner's choice
        // picked (not the step's default, not the catalogue's), and Continue sends it unchanged.
        function test_failedSaveKeepsThePicks_data() {
            return [
                { tag: "single select", walk: step("voice", "tone", "single-select", { question: "Pick the tone", options: ["Warm and plain", "Formal"],
                                                                                       default: "Warm and plain" }),
                  card: "singleSelectCard", pick: "radio-Formal", send: "submitButton", shownPicked: (c) => Tree.findShownNamed(c, "radio-Formal").isSelected },
                { tag: "capabilities", walk: step("voice", "tone", "multi-select", {}),
                  card: "modulePickerCard", pick: "module-row-morning-report", send: "pickerContinue",
                  shownPicked: (c) => !Tree.findShownNamed(Tree.findShownNamed(c, "module-row-morning-report"), "checkbox").checked }
            ]
        }
        function test_failedSaveKeepsThePicks(data) {
            walkerService.setWalk([step("voice", "before", "text", {}, "First"), data.walk, step("voice", "after", "text", {}, "Third")], 1)
            const page = openWalker()
            let card = waitFor(page, data.card)
            const choice = waitFor(card, data.pick)
            waitForItemPolished(choice.parent)
            mouseClick(reached(choice), 40, 12)
            tryVerify(() => data.shownPicked(card), 20000, "the pick taken")
            walkerService.clearJournal()
            walkerService.failNextCommit()
            // Scrolled to again at every look: the capability picker makes its rows below the first
            // screen after that screen is drawn, which moves its Continue down meanwhile.
            mouseClick(reached(() => reveal(waitFor(card, data.send))))
            mouseClick(reached(waitFor(page, "walkerRetry")))
            card = waitFor(page, data.card)
            waitFor(card, data.pick)
            verify(data.shownPicked(card), "the step came back without the pick")
            mouseClick(reached(() => reveal(waitFor(card, data.send))))
            waitFor(page, "text-edit-after")
            const commits = walkerService.requests("/onboarding/substep/voice/tone/commit")
            compare(commits.length, 2)
            compare(JSON.stringify(commits[1].body), JSON.stringify(commits[0].body))
        }

        function test_backAndProgress() {
            walkerService.setWalk([step("a", "1", "text"), step("a", "2", "text"), step("a", "3", "text", {}, "Third")], 2)
            const page = openWalker()
            waitFor(page, "textEditCard")
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "2 of 3" }, 20000, "2 of 3")
            walkerService.clearJournal()
            page.backAction()
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "1 of 3" }, 20000, "one step back")
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 1)
            waitFor(page, "textEditCard")
            page.backAction()
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "0 of 3" }, 20000, "at the start")
            waitFor(page, "textEditCard")
            // At the start nothing is sent and the walker, alone on its stack, stays.
            walkerService.clearJournal()
            page.backAction()
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 0)
            compare(AppScope.router.path, "/onboarding/walker")
        }

        // The app started again in the middle of the walk opens the walker, not the welcome
        // page, at the step the service has: one answered, then another answered and the app
        // started once more. A walk not yet begun starts at the welcome page, and so does one
        // left before the persona was picked (the welcome page answers a step by itself).
        function test_restartResumesTheWalk() {
            testRouter.stop()
            walkerService.setWalk([step("a", "1", "text", {}, "First"), step("a", "2", "text", {}, "Second"),
                                   step("a", "3", "text", {}, "Third")], 1)
            walkerService.setNotOnboarded()
            walkerService.restartApp(root.width)
            tryCompare(AppScope.router, "path", "/onboarding/welcome", 20000)
            walkerService.pickPersonaOnDevice("restaurant-chain")
            // The page the router gives at start, as the root navigator makes it.
            const started = () => {
                tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
                const pages = AppScope.router.rootPages
                compare(pages[pages.length - 1].pageId, "OnboardingWalkerPage")
                return createTemporaryObject(walkerPage, root, { route: pages[pages.length - 1] })
            }
            walkerService.restartApp(root.width)
            let page = started()
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "1 of 3" }, 20000, "1 of 3")
            const card = waitFor(page, "textEditCard")
            mouseClick(reached(waitFor(card, "proseField")))
            type("Two")
            mouseClick(reached(waitFor(card, "submitButton")))
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "2 of 3" }, 20000, "2 of 3")
            page.destroy()
            walkerService.restartApp(root.width)
            page = started()
            tryVerify(() => { const c = Tree.findShownNamed(page, "progressCount"); return c && c.text === "2 of 3" }, 20000, "resumed at 2 of 3")
            waitFor(page, "textEditCard")
            page.destroy()
            // Not begun: the welcome page.
            walkerService.setWalk([step("a", "1", "text")], 0)
            walkerService.restartApp(root.width)
            tryCompare(AppScope.router, "path", "/onboarding/welcome", 20000)
            walkerService.stopApp()
        }

        // Resumed after a restart at the research step, Back there goes to the step before it
        // (the walker steps back once), not to the walker handing research straight back; the
        // step before answered, research comes again. By the keys and by a click.
        function test_backFromResearchAfterARestart_data() {
            return [{ tag: "keys", by: "keys" }, { tag: "click", by: "click" }, { tag: "navigator", by: "navigator" }]
        }
        function test_backFromResearchAfterARestart(data) {
            testRouter.stop()
            walkerService.setWalk([step("voice", "tone", "text", {}, "First"),
                                   { moduleId: "research", substepId: "background", kind: "research", answerType: "text",
                                     title: "Tell us about you" }], 1)
            walkerService.setNotOnboarded()
            walkerService.pickPersonaOnDevice("restaurant-chain")
            // The page on top of the app's navigator, made as the navigator makes it.
            const shown = (component, path) => {
                tryCompare(AppScope.router, "path", path, 10000)
                const pages = AppScope.router.rootPages
                return createTemporaryObject(component, root, { route: pages[pages.length - 1] })
            }
            walkerService.restartApp(root.width)
            let walker = shown(walkerPage, "/onboarding/walker")
            tryCompare(AppScope.router, "path", "/onboarding/research", 10000)
            walker.destroy()
            const research = shown(researchPage, "/onboarding/research")
            // The research page loaded: its identity question is up.
            waitFor(research, "identityConfirm")
            walkerService.clearJournal()
            const back = reached(waitFor(research, "topBarBack"))
            if (data.by === "keys") {
                tabUntilFocused(back, "Back")
                keyClick(Qt.Key_Space)
            } else if (data.by === "click") {
                mouseClick(back)
            } else {
                // The navigator's own back, as the mouse's back button asks it.
                AppScope.router.back()
            }
            walker = shown(walkerPage, "/onboarding/walker")
            research.destroy()
            // The step before research, shown in place: the walker stays.
            waitFor(walker, "text-edit-tone")
            tryVerify(() => { const c = Tree.findShownNamed(walker, "progressCount"); return c && c.text === "0 of 2" }, 20000, "0 of 2")
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 1)
            compare(AppScope.router.path, "/onboarding/walker", "research again")
            // Answered again, research is next again.
            const card = waitFor(walker, "textEditCard")
            mouseClick(reached(waitFor(card, "proseField")))
            type("Calm")
            mouseClick(reached(waitFor(card, "submitButton")))
            tryCompare(AppScope.router, "path", "/onboarding/research", 20000)
            walkerService.stopApp()
        }
        // At the walk's first step there is nothing before research: Back there sends no step
        // back, and the walker hands research its step again.
        function test_backFromResearchAtTheStartStays() {
            walkerService.setWalk([{ moduleId: "research", substepId: "background", kind: "research", answerType: "text",
                                     title: "Tell us about you" }, step("voice", "tone", "text", {}, "Next")], 0)
            testRouter.start("/onboarding/research")
            const research = createTemporaryObject(researchPage, root)
            waitFor(research, "identityConfirm")
            walkerService.clearJournal()
            mouseClick(reached(waitFor(research, "topBarBack")))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const pages = AppScope.router.rootPages
            const walker = createTemporaryObject(walkerPage, root, { route: pages[pages.length - 1] })
            tryCompare(AppScope.router, "path", "/onboarding/research", 20000)
            compare(walkerService.requestCount("POST", "/onboarding/walker/back"), 0)
            walker.destroy()
        }

        // What a step's button pressed by the keys leads to opens at its top, its heading under the
        // header, however far down the step was scrolled to reach the button, and the keys are on
        // its first control, in view. The window draws no frame until the next step is there
        // (hidden meanwhile, the frames held as an answer is held): a quick service answers before
        // the body is laid out for the wait in between, which would otherwise bring it back up.
        function test_nextStepOpensAtItsTop_data() {
            const plan = { from: 10, first: "goalNameField", press: "goalSkipButton", next: "strategyProposalSubstepCard", title: "Your first plan" }
            return [
                Object.assign({ tag: "skipped, wide", width: 1280 }, plan),
                Object.assign({ tag: "skipped, narrow", width: 800 }, plan)
            ]
        }
        function test_nextStepOpensAtItsTop(data) {
            root.width = data.width
            root.height = 800
            walkerService.setSeedWalk("default", data.from)
            const page = openWalker()
            waitFor(page, data.first)
            tryVerify(() => { const k = root.Window.window.activeFocusItem; return k && page.within(k, Tree.findShownNamed(page, "walkerSubstep")) },
                      20000, "the step has not taken the keys")
            const button = waitFor(page, data.press)
            for (let i = 0; i < 20 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab does not reach " + data.press)
            let scroller = button.parent
            while (scroller && !(scroller instanceof Flickable))
                scroller = scroller.parent
            verify(scroller.contentY > 0, "the step is not scrolled down to " + data.press)
            const win = root.Window.window
            win.hide()
            keyClick(Qt.Key_Return)
            tryVerify(() => Tree.findShownNamed(page, data.next) !== null, 20000, data.next + " shown")
            win.show()
            const next = waitFor(page, data.next)
            tryVerify(() => { const k = win.activeFocusItem; return k && k !== next && page.within(k, next) }, 20000, "the keys are not on the step")
            const title = Tree.findShownNamed(page, "substepTitle")
            compare(title.text, data.title)
            compare(scroller.contentY, scroller.originY - scroller.topMargin, "the step does not open at its top")
            verify(title.mapToItem(scroller, 0, 0).y >= 0, "the heading is under the header")
            const keys = win.activeFocusItem
            const at = keys.mapToItem(scroller, 0, 0).y
            verify(at >= 0 && at + keys.height <= scroller.height, "the control with the keys is out of view")
        }

        function test_emptyWalkCompletes() {
            walkerService.setWalk([])
            const page = openWalker()
            tryCompare(AppScope.router, "path", "/onboarding/complete", 20000)
            compare(walkerService.requestCount("POST", "/onboarding/complete"), 1)
        }

        // The file the service keeps for a step the walk stepped back to (its configuration's
        // "uploaded") shows as chosen, by its name and size, with Continue ready: the size, a
        // whole number on the wire, reaches the card through QML as a real one.
        function test_fileKeptForTheStepShowsChosen() {
            walkerService.setWalk([step("documents", "price-list", "file-upload", {
                question: "Upload a recent newsletter or flyer", acceptedFormats: ["pdf", "txt"],
                uploaded: { fileName: "flyer.txt", size: 60, filePath: "http://127.0.0.1:9999/storage/uploads/u-1/flyer.txt" } },
                "Share a document")])
            const page = openWalker()
            const file = waitFor(page, "fileUploadCard")
            verify(Tree.findText(file, "flyer.txt") !== null, "the kept file is not shown")
            verify(Tree.findText(file, "Tap to choose a file") === null)
            verify(Tree.findText(file, "60 B") !== null, "its size is not shown")
            verify(Tree.findShownNamed(file, "fileUploadContinue").enabled, "Continue is not ready")
        }

        // The loading view, and the file, OAuth and text cards as they first show, wide and narrow.
        function test_cardsAsTheyShow_data() {
            return [{ tag: "light-wide", mode: "light", width: 1200 }, { tag: "dark-wide", mode: "dark", width: 1200 },
                    { tag: "light-narrow", mode: "light", width: 420 }, { tag: "dark-narrow", mode: "dark", width: 420 }]
        }
        function test_cardsAsTheyShow(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            walkerService.setWalk([step("docs", "deck", "file-upload", { question: "Share your latest deck",
                                                                         rationale: "We read it once to learn your plans.",
                                                                         acceptedFormats: ["pdf", "pptx"] }, "Your deck")])
            walkerService.holdRefusal("GET", "/onboarding/state", 500, "Server error")
            let page = openWalker()
            waitFor(page, "walkerLoadingView")
            tryVerify(() => walkerService.heldAnswers() === 1, 20000, "the walk was not asked")
            render("walker-loading-" + data.tag)
            walkerService.releaseAnswers()
            mouseClick(reached(waitFor(page, "walkerRetry")))
            const file = waitFor(page, "fileUploadCard")
            verify(Tree.findText(file, "Tap to choose a file"))
            verify(Tree.findText(file, "Accepted formats: pdf, pptx"))
            verify(!Tree.findShownNamed(file, "fileUploadContinue").enabled, "no file, no Continue")
            render("walker-file-" + data.tag)
            page.destroy()

            walkerService.setWalk([step("social", "li", "text", { config: { answerType: "oauth", provider: "LinkedIn",
                                                                            question: "Connect LinkedIn" } }, "Your network")])
            page = openWalker()
            const oauth = waitFor(page, "oauthSubstepCard")
            verify(Tree.findText(oauth, "Connect with LinkedIn"))
            verify(Tree.findShownNamed(oauth, "oauthHint").text.startsWith("Opens LinkedIn in your browser to authorize "))
            verify(Tree.findShownNamed(oauth, "oauth-confirm-button") === null, "no confirmation before a connection")
            render("walker-oauth-" + data.tag)
            page.destroy()

            walkerService.setWalk([step("voice", "story", "text", { question: "What should everyone know?",
                                                                     rationale: "A line or two is plenty." }, "Your story")])
            page = openWalker()
            waitFor(page, "textEditCard")
            render("walker-text-" + data.tag)
        }

        // The invites step: an address typed, Return sends it, and the walk goes on at the walker.
        function test_teamInvites() {
            walkerService.setWalk([{ moduleId: "team-invites", substepId: "invite", kind: "meta" },
                                   step("voice", "story", "text")])
            testRouter.stop()
            testRouter.start("/onboarding/team-invites")
            const page = createTemporaryObject(invitesPage, root)
            const field = Tree.findShownNamed(page, "inviteEmailField")
            mouseClick(reached(field))
            type("sam@example.com")
            render("walker-invites-light")
            walkerService.clearJournal()
            keyClick(Qt.Key_Return)
            tryVerify(() => walkerService.requestCount("POST", "/onboarding/team-invites") === 1, 20000, "the invites are sent")
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const sent = walkerService.requests("/onboarding/team-invites", "POST")
            compare(sent.length, 1)
            compare(sent[0].body.invites.length, 1)
            compare(sent[0].body.invites[0].email, "sam@example.com")
            compare(sent[0].body.invites[0].role, "EDITOR", "a new row is an editor")
        }

        function test_completePage_data() { return looks() }
        function test_completePage(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(completePage, root, { route: { inputs: {} } })
            verify(Tree.findText(page, "You're set up. The engine is at work for you."))
            compare(Tree.findShownNamed(page, "completeHeroLine").text,
                    "Here's what we'll be doing for you. Numbers will firm up as the engine finishes setting things up.")
            render("walker-complete-" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(page, "open-dashboard-button")))
            tryCompare(AppScope.router, "path", "/dashboard")
        }
    }
}

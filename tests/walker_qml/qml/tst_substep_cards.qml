import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Settings

// Every substep card of the local service's "cards" walk answered on the walker page as a user
// answers it (the preset choice, text typed key by key, a key, LinkedIn through the browser, the
// unsupported provider, lock-in, the skip-only plan); the strategy card's failures with both
// buttons held while one runs; the research card's chips and a failed commit that keeps them;
// the registry's banner for an answer type without a card; the team invites rows. Renders go to
// APP_RENDER_DIR in both themes, wide and narrow.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: walkerPage; OnboardingWalkerPage { width: root.width; height: root.height } }
    Component { id: invitesPage; TeamInvitesPage { width: root.width; height: root.height } }
    Component { id: researchCard; ResearchConfirmCard { width: Math.min(760, root.width - 48); x: 24; y: 24 } }
    Component { id: registry; SubstepRendererRegistry { width: 760 } }
    Component { id: signalSpy; SignalSpy {} }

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

    UserTestCase {
        name: "SubstepCards"
        when: windowShown

        function looks() {
            return [{ tag: "light-wide", mode: "light", width: 1200 }, { tag: "dark-narrow", mode: "dark", width: 760 }]
        }
        function init() {
            walkerService.reset()
            walkerService.takeToasts()
            testRouter.start("/onboarding/walker")
        }
        function cleanup() {
            testRouter.stop()
            walkerService.answerConnectionsWith("")
            AppTheme.setModeOverride("light")
            root.width = 1200
            root.height = 900
        }
        function waitFor(page, name) {
            tryVerify(() => Tree.findShownNamed(page, name) !== null, 20000, name + " shown")
            return Tree.findShownNamed(page, name)
        }
        function commitsOf(substep) { return walkerService.requests("/onboarding/substep/cards/" + substep + "/commit", "POST") }

        function test_everyCardOfTheWalk_data() { return looks() }
        function test_everyCardOfTheWalk(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            walkerService.setSeedWalk("cards")
            const page = createTemporaryObject(walkerPage, root)

            // "b" starts chosen: Continue is on at once and sends it.
            const choice = waitFor(page, "singleSelectCard")
            render("cards-single-select-" + data.tag)
            const choose = waitFor(choice, "submitButton")
            verify(choose.enabled, "the preset option is chosen")
            mouseClick(reached(choose))
            tryVerify(() => commitsOf("choice").length === 1, 20000, "choice committed")
            compare(JSON.stringify(commitsOf("choice")[0].body), '{"editedOutputs":{"picked":"b"}}')

            // Text: blanks keep Continue off; " x " sends "x".
            const text = waitFor(page, "textEditCard")
            const field = waitFor(text, "proseField")
            mouseClick(reached(field))
            type("   ")
            verify(!Tree.findShownNamed(text, "submitButton").enabled, "blanks cannot be sent")
            type("x ")
            render("cards-text-" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(text, "submitButton")))
            tryVerify(() => commitsOf("words").length === 1, 20000, "words committed")
            compare(JSON.stringify(commitsOf("words")[0].body), '{"editedOutputs":{"text":"x"}}')

            // A bare key card: the default hint; Return saves.
            const key = waitFor(page, "apiKeyPasteCard")
            const keyField = waitFor(key, "api-key-field")
            compare(keyField.hint, "Paste your API key")
            render("cards-api-key-" + data.tag)
            mouseClick(reached(keyField))
            type("sk-typed-1")
            keyClick(Qt.Key_Return)
            tryVerify(() => commitsOf("key").length === 1, 20000, "key committed")

            // The file card shows its formats; its dialog is the platform's, so the walk moves on.
            const file = waitFor(page, "fileUploadCard")
            verify(Tree.findText(file, "Accepted formats: pdf, csv"))
            render("cards-file-" + data.tag)
            walkerService.moveWalkTo(4)
            page.viewModel.refresh()

            // LinkedIn through the browser: "I've connected LinkedIn" only after it connected.
            const oauth = waitFor(page, "oauthSubstepCard")
            verify(Tree.findText(oauth, "Connect with LinkedIn"))
            compare(Tree.findShownNamed(oauth, "oauth-confirm-button"), null)
            render("cards-oauth-" + data.tag)
            walkerService.answerConnectionsWith("status=success&provider=linkedin")
            mouseClick(reached(waitFor(oauth, "oauth-launch-button")))
            const confirm = waitFor(oauth, "oauth-confirm-button")
            compare(confirm.text, "I've connected LinkedIn")
            mouseClick(reached(confirm))
            tryVerify(() => commitsOf("linkedin").length === 1, 20000, "linkedin committed")
            compare(commitsOf("linkedin")[0].body.editedOutputs.provider, "LinkedIn")
            compare(commitsOf("linkedin")[0].body.editedOutputs.connected, true)

            // Google is no provider of the card: only the red box; the walk moves on by skip.
            const unsupported = waitFor(page, "oauthUnsupported")
            tryVerify(() => Tree.findText(unsupported, "Unsupported provider: google") !== null, 20000)
            compare(Tree.findShownNamed(page, "oauth-launch-button"), null)
            render("cards-oauth-unsupported-" + data.tag)
            walkerService.moveWalkTo(6)
            page.viewModel.refresh()

            // Two plans: the first shown; lock-in activates it, then answers the step.
            const plan = waitFor(page, "strategyProposalSubstepCard")
            tryVerify(() => Tree.findText(plan, "Evening newsletter push") !== null, 20000)
            verify(Tree.findText(plan, "I'll set the cadence once we lock this in. You can always retune it from the Strategy page.") !== null
                   || Tree.findShownNamed(plan, "ratificationSection_cadence") !== null)
            render("cards-strategy-" + data.tag)
            walkerService.clearJournal()
            mouseClick(reached(waitFor(plan, "lockInButton")))
            tryVerify(() => commitsOf("plan").length === 1, 20000, "plan committed")
            const activations = walkerService.requests("/strategies/", "POST")
            compare(activations.length, 1)
            verify(activations[0].path.endsWith("/activate"))
            compare(commitsOf("plan")[0].body.editedOutputs.skipped, false)
            compare(commitsOf("plan")[0].body.editedOutputs.acceptedStrategyIds.length, 1)

            // No plan: the skip-only card.
            const none = waitFor(page, "strategySkipOnly")
            verify(Tree.findText(none, "No plan ready yet"))
            render("cards-strategy-none-" + data.tag)
            mouseClick(reached(waitFor(none, "strategyContinueButton")))
            tryVerify(() => commitsOf("no-plan").length === 1, 20000, "no-plan committed")
            compare(JSON.stringify(commitsOf("no-plan")[0].body), '{"editedOutputs":{"acceptedStrategyIds":[],"skipped":true}}')
        }

        // Lock-in and tweak hold each other while one runs; each failure says so on the card.
        function test_strategyFailures() {
            walkerService.setSeedWalk("cards", 6)
            const page = createTemporaryObject(walkerPage, root)
            const plan = waitFor(page, "strategyProposalSubstepCard")
            const lock = waitFor(plan, "lockInButton")
            const tweak = waitFor(plan, "tweakButton")
            walkerService.holdRefusal("POST", "/strategies/:id/activate", 500, "Server error")
            walkerService.takeToasts()
            mouseClick(reached(lock))
            tryVerify(() => !tweak.enabled && !lock.enabled, 20000, "both wait while lock-in runs")
            verify(!Tree.findShownNamed(plan, "strategySkipButton").enabled)
            tryVerify(() => walkerService.heldAnswers() === 1, 20000, "the lock-in was not sent")
            verify(!tweak.enabled && !lock.enabled, "both still wait while the lock-in is out")
            walkerService.releaseAnswers()
            const error = waitFor(plan, "strategyErrorText")
            compare(error.text, "Couldn't start this plan. Give it another try?")
            // One failure, one message: the card's, without the client's generic toast beside it.
            compare(walkerService.takeToasts(), [])
            verify(lock.enabled && tweak.enabled)
            compare(commitsOf("plan").length, 0)
            walkerService.answerNext("POST", "/setup/sessions", 500)
            mouseClick(reached(tweak))
            tryVerify(() => { const e = Tree.findShownNamed(plan, "strategyErrorText"); return e && e.text === "Couldn't open the chat. Try again or accept the draft as-is?" }, 20000)
            render("cards-strategy-error-light")
            // A tweak that opens: the chat is pushed over the walker.
            walkerService.clearJournal()
            mouseClick(reached(tweak))
            tryVerify(() => AppScope.router.path.startsWith("/conversation/"), 20000, "the chat opens")
            const sessions = walkerService.requests("/setup/sessions", "POST")
            compare(sessions.length, 1)
            compare(sessions[0].body.kind, "strategy")
            compare(sessions[0].body.originHint, "restrategize")
            compare(Object.keys(sessions[0].body.context).join(","), "existingStrategyId", "the first plan has no goal")
        }

        // A plan locked in once and shown again (the walk stepped back to its step) runs already:
        // "Lock it in" answers the step with it, instead of saying the plan could not start.
        function test_strategyLockedInAgain() {
            walkerService.setSeedWalk("cards", 6)
            const page = createTemporaryObject(walkerPage, root)
            mouseClick(reached(waitFor(waitFor(page, "strategyProposalSubstepCard"), "lockInButton")))
            tryVerify(() => commitsOf("plan").length === 1, 20000, "plan committed")
            const first = commitsOf("plan")[0].body.editedOutputs.acceptedStrategyIds
            waitFor(page, "strategySkipOnly")
            walkerService.moveWalkTo(6)
            walkerService.clearJournal()
            page.viewModel.refresh()
            const plan = waitFor(page, "strategyProposalSubstepCard")
            mouseClick(reached(waitFor(plan, "lockInButton")))
            tryVerify(() => commitsOf("plan").length === 1 || Tree.findShownNamed(plan, "strategyErrorText") !== null, 20000,
                      "the lock-in answered")
            compare(Tree.findShownNamed(plan, "strategyErrorText"), null, "no failure told")
            compare(JSON.stringify(commitsOf("plan")[0].body.editedOutputs),
                    JSON.stringify({ acceptedStrategyIds: first, skipped: false }))
        }

        // A refused lock-in on a window of ordinary height: the card's message stands below "Skip
        // for now", out of the first view, and is scrolled into the walker's view as it shows; the
        // next lock-in goes through.
        function test_strategyLockInFailureInView() {
            root.height = 800
            walkerService.setSeedWalk("cards", 6)
            const page = createTemporaryObject(walkerPage, root)
            const plan = waitFor(page, "strategyProposalSubstepCard")
            const lock = reached(waitFor(plan, "lockInButton"))
            const skip = waitFor(plan, "strategySkipButton")
            const scroller = flickableAround(plan)
            verify(scroller !== null, "the walker scrolls its step")
            compare(scroller.contentY, 0)
            walkerService.holdRefusal("POST", "/strategies/:id/activate", 500, "Server error")
            mouseClick(lock)
            tryVerify(() => walkerService.heldAnswers() === 1, 20000, "lock-in waits on the service")
            compare(walkerService.releaseAnswers(), 1)
            // Laid out and still: where it stands is where the owner sees it.
            const error = reached(waitFor(plan, "strategyError"))
            compare(Tree.findShownNamed(error, "strategyErrorText").text, "Couldn't start this plan. Give it another try?")
            verify(error.mapToItem(skip, 0, 0).y >= skip.height, "the message stays below Skip for now")
            const top = error.mapToItem(scroller, 0, 0).y
            verify(top >= 0 && top + error.height <= scroller.height, "the message lies inside the walker's view, whole")
            render("cards-strategy-error-in-view-light")
            mouseClick(reached(lock))
            tryVerify(() => commitsOf("plan").length === 1, 20000, "the second lock-in answers the step")
            compare(commitsOf("plan")[0].body.editedOutputs.acceptedStrategyIds.length, 1)
            compare(commitsOf("plan")[0].body.editedOutputs.skipped, false)
        }
        function flickableAround(item) {
            for (let p = item.parent; p; p = p.parent)
                if (p.contentItem !== undefined && p.contentY !== undefined && p.flicking !== undefined)
                    return p
            return null
        }

        // Chips: the confident ones kept; a failed commit keeps chips and text, Continue retries.
        function test_researchCard_data() { return looks() }
        function test_researchCard(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            walkerService.setWalk([{ moduleId: "research", substepId: "bg", kind: "research", title: "Tell us about you",
                                     candidates: [{ id: "c1", label: "Organiser at Harbour Tenants", confidence: 0.6 },
                                                  { id: "c2", label: "Lives in Leith", confidence: 0.59 },
                                                  { id: "c3", label: "Runs a newsletter", confidence: 1.0 }],
                                     pamperingHooks: [{ text: "Your posts draw more replies than most", confidence: 0.9, source: "X" }],
                                     summary: "An organiser for renters' rights." }])
            const card = createTemporaryObject(researchCard, root, { moduleId: "research", substepId: "bg" })
            const done = signalSpy.createObject(card, { target: card, signalName: "done" })
            const c1 = waitFor(card, "research-candidate-c1")
            tryVerify(() => c1.kept && !Tree.findShownNamed(card, "research-candidate-c2").kept && Tree.findShownNamed(card, "research-candidate-c3").kept)
            verify(Tree.findText(card, "An organiser for renters' rights."))
            render("cards-research-" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(card, "research-candidate-c2")))
            mouseClick(reached(() => Tree.findShownNamed(card, "research-candidate-c3")))
            tryVerify(() => Tree.findShownNamed(card, "research-candidate-c2").kept && !Tree.findShownNamed(card, "research-candidate-c3").kept)
            const field = Tree.findShownNamed(card, "research-free-text").editorItem
            mouseClick(reached(field))
            type("Chairs the housing committee")
            walkerService.failNextCommit()
            const go = Tree.findShownNamed(card, "researchContinue")
            mouseClick(reached(go))
            const error = waitFor(card, "researchCommitError")
            verify(error.text.length > 0)
            verify(Tree.findShownNamed(card, "research-candidate-c2").kept, "the chips stay")
            compare(Tree.findShownNamed(card, "research-free-text").text, "Chairs the housing committee", "the text stays")
            compare(go.text, "Continue")
            render("cards-research-commit-failed-" + data.tag)
            walkerService.clearJournal()
            mouseClick(reached(go))
            done.wait(10000)
            const commits = walkerService.requests("/onboarding/substep/research/bg/commit", "POST")
            compare(commits.length, 1)
            compare(JSON.stringify(commits[0].body.editedOutputs.pickedCandidates), '["Organiser at Harbour Tenants","Lives in Leith"]')
            compare(commits[0].body.editedOutputs.freeText, "Chairs the housing committee")
        }

        // No signal, no chips: the missing-basics note and the other label.
        function test_researchNoSignal() {
            walkerService.setWalk([{ moduleId: "research", substepId: "bg", kind: "research", title: "Tell us about you",
                                     candidates: [], summary: "NO SIGNAL for this name" }])
            const card = createTemporaryObject(researchCard, root, { moduleId: "research", substepId: "bg" })
            waitFor(card, "researchMissingBasics")
            compare(Tree.findShownNamed(card, "researchFreeTextLabel").text, "Tell us what you'd like us to know")
            compare(Tree.findShownNamed(card, "research-free-text").hint, "Tell us in your own words, or tap the mic to dictate.")
            render("cards-research-no-signal-light")
            walkerService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(card, "researchContinue")))
            tryVerify(() => walkerService.requests("/onboarding/substep/research/bg/commit", "POST").length === 1, 20000)
            compare(JSON.stringify(walkerService.requests("/onboarding/substep/research/bg/commit", "POST")[0].body),
                    '{"editedOutputs":{"pickedCandidates":[]}}')
        }

        // An answer type with no card: the banner, built without an error, nothing committed.
        function test_answerTypeWithoutCard() {
            const r = createTemporaryObject(registry, root)
            const commits = signalSpy.createObject(r, { target: r, signalName: "commit" })
            ignoreWarning(/No renderer registered for answerType=SubstepAnswerType\.voiceNote \(substep=memo\)\./)
            r.descriptor = { moduleId: "m", substepId: "memo", answerType: "voiceNote", config: {} }
            tryCompare(r, "status", Loader.Ready)
            verify(r.unimplemented)
            verify(Tree.findText(r.item, "We couldn't load this step yet. Skipping it for now."))
            compare(findAll(r.item, "submitButton", []).length, 0)
            compare(commits.count, 0)
        }

        // The invites rows: checked row by row, nothing sent until all read; roles by the menu.
        function test_teamInviteRows_data() { return looks() }
        function test_teamInviteRows(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            walkerService.setWalk([{ moduleId: "team-invites", substepId: "invite", kind: "meta" },
                                   { moduleId: "voice", substepId: "story", kind: "module", answerType: "text", config: {} }])
            testRouter.stop()
            testRouter.start("/onboarding/team-invites")
            const page = createTemporaryObject(invitesPage, root)
            verify(Tree.findText(page, "Who else should be in on this?"))
            compare(Tree.findShownNamed(page, "inviteRemoveButton"), null, "one row: no remove")
            // The card's actions read in the brand's indigo, not the orange of the page's accents.
            verify(Qt.colorEqual(Tree.findShownNamed(page, "inviteAddRow").textColor, AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary)),
                   "Add another in indigo")
            walkerService.clearJournal()
            mouseClick(reached(waitFor(page, "inviteSendButton")))
            tryVerify(() => Tree.findShownNamed(page, "inviteFormError") !== null)
            compare(Tree.findShownNamed(page, "inviteFormError").text, "Some rows need fixing")
            compare(Tree.findShownNamed(page, "inviteRowError").text, "Email is required")
            mouseClick(reached(() => Tree.findShownNamed(page, "inviteEmailField")))
            type("sam@example")
            keyClick(Qt.Key_Return)
            tryCompare(Tree.findShownNamed(page, "inviteRowError"), "text", "Looks malformed")
            type(".com")
            mouseClick(reached(() => Tree.findShownNamed(page, "inviteAddRow")))
            tryCompare(findAll(page, "inviteEmailField", []), "length", 2)
            compare(findAll(page, "inviteRemoveButton", []).length, 2, "two rows: both removable")
            const second = findAll(page, "inviteEmailField", [])[1]
            mouseClick(reached(second))
            type("kim@example.com")
            // Tab goes on from the field to its role; the role comes from the chip's menu.
            keyClick(Qt.Key_Tab)
            const chips = findAll(page, "inviteRoleChip", [])
            verify(chips[1].activeFocus, "Tab goes from the field to its role")
            mouseClick(reached(chips[1]))
            const admin = tryFindMenuItem("Admin")
            mouseClick(reached(admin))
            tryVerify(() => Tree.findText(page, "Admin") !== null)
            // The menu again: the chosen role is the marked one; Escape leaves it as it is.
            mouseClick(reached(chips[1]))
            tryVerify(() => { const r = Tree.findShownNamed(T.Overlay.overlay, "popupRow0"); return r && r.rowSelected === true }, 20000,
                      "Admin is marked")
            keyClick(Qt.Key_Escape)
            tryVerify(() => Tree.findShownNamed(T.Overlay.overlay, "popupRow0") === null, 20000, "the menu closed")
            compare(page.viewModel.rows.get(1).role, "ADMIN")
            render("cards-invites-" + data.tag)
            compare(walkerService.requestCount("POST", "/onboarding/team-invites"), 0, "nothing sent for the bad rows")
            mouseClick(reached(() => Tree.findShownNamed(page, "inviteSendButton")))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const sent = walkerService.requests("/onboarding/team-invites", "POST")
            compare(sent.length, 1)
            compare(sent[0].body.invites.map(i => i.email + " " + i.role + " " + i.moduleIds.length).join(", "),
                    "sam@example.com EDITOR 0, kim@example.com ADMIN 0")
        }

        // By the keys alone: "Add another" pressed with Return puts the keys in the new row's
        // address, so the next words land there; a row removed with Space hands them to the row
        // in its place. Both addresses go out as typed.
        function test_teamInviteRowsKeepTheKeys() {
            walkerService.setWalk([{ moduleId: "team-invites", substepId: "invite", kind: "meta" },
                                   { moduleId: "voice", substepId: "story", kind: "module", answerType: "text", config: {} }])
            testRouter.stop()
            testRouter.start("/onboarding/team-invites")
            const page = createTemporaryObject(invitesPage, root)
            mouseClick(reached(waitFor(page, "inviteEmailField")))
            type("sam@example.com")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            const add = Tree.findShownNamed(page, "inviteAddRow")
            verify(add.activeFocus, "Tab from the role reaches Add another")
            keyClick(Qt.Key_Return)
            tryCompare(findAll(page, "inviteEmailField", []), "length", 2)
            const second = findAll(page, "inviteEmailField", [])[1]
            tryVerify(() => second.activeFocus, 20000, "the new row's address has the keys")
            type("kim@example.com")
            compare(second.text, "kim@example.com")
            compare(findAll(page, "inviteEmailField", [])[0].text, "sam@example.com")
            // The second row's remove button, by the keys: its role, then its ×.
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            const remove = findAll(page, "inviteRemoveButton", [])[1]
            verify(remove.activeFocus, "Tab reaches the second row's remove button")
            keyClick(Qt.Key_Space)
            tryCompare(findAll(page, "inviteEmailField", []), "length", 1)
            const first = findAll(page, "inviteEmailField", [])[0]
            tryVerify(() => first.activeFocus, 20000, "the remaining row's address has the keys")
            keyClick(Qt.Key_End)
            type(".uk")
            compare(first.text, "sam@example.com.uk")
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const sent = walkerService.requests("/onboarding/team-invites", "POST")
            compare(sent.length, 1)
            compare(sent[0].body.invites.map(i => i.email).join(", "), "sam@example.com.uk")
        }

        // The page opens with the keys in the first address: the words typed before any click
        // land there, and Tab goes on in the order the page shows, its role, then "Add another".
        function test_teamInvitesOpenWithTheKeysInTheFirstAddress() {
            walkerService.setWalk([{ moduleId: "team-invites", substepId: "invite", kind: "meta" },
                                   { moduleId: "voice", substepId: "story", kind: "module", answerType: "text", config: {} }])
            testRouter.stop()
            testRouter.start("/onboarding/team-invites")
            const page = createTemporaryObject(invitesPage, root)
            const field = waitFor(page, "inviteEmailField")
            tryVerify(() => field.editorFocused, 20000, "the first address has the keys")
            type("sam@example.com")
            compare(field.text, "sam@example.com")
            keyClick(Qt.Key_Tab)
            verify(Tree.findShownNamed(page, "inviteRoleChip").activeFocus, "Tab from the address reaches its role")
            keyClick(Qt.Key_Tab)
            verify(Tree.findShownNamed(page, "inviteAddRow").activeFocus, "then Add another")
        }

        function test_teamInvitesSkip() {
            walkerService.setWalk([{ moduleId: "team-invites", substepId: "invite", kind: "meta" },
                                   { moduleId: "voice", substepId: "story", kind: "module", answerType: "text", config: {} }])
            testRouter.stop()
            testRouter.start("/onboarding/team-invites")
            const page = createTemporaryObject(invitesPage, root)
            walkerService.answerNext("POST", "/onboarding/team-invites", 500)
            walkerService.takeToasts()
            mouseClick(reached(waitFor(page, "inviteSkipButton")))
            tryVerify(() => { const e = Tree.findShownNamed(page, "inviteFormError"); return e && e.text === "Couldn't skip \u2014 try again." }, 20000)
            compare(walkerService.takeToasts(), [], "one failure, one message")
            walkerService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "inviteSkipButton")))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            compare(JSON.stringify(walkerService.requests("/onboarding/team-invites", "POST")[0].body), '{"invites":[]}')
        }

        // The skip with an address typed asks first: Cancel keeps the address (asked again the
        // same way), Discard leaves with nothing sent, Save sends the invites and the walk goes
        // on. Nothing typed leaves unasked.
        function test_teamInvitesSkipWithAnAddressTyped_data() {
            return [
                { tag: "nothing typed", typed: "", answers: [], sent: 0 },
                { tag: "cancel then discard", typed: "kim@example.com", answers: ["cancelButton", "discardButton"], sent: 0 },
                { tag: "save", typed: "kim@example.com", answers: ["saveButton"], sent: 1 },
                { tag: "a refused send, then cancel and save", typed: "kim@example.com", refused: true,
                  answers: ["cancelButton", "saveButton"], sent: 1 },
            ]
        }
        function test_teamInvitesSkipWithAnAddressTyped(data) {
            walkerService.setWalk([{ moduleId: "team-invites", substepId: "invite", kind: "meta" },
                                   { moduleId: "voice", substepId: "story", kind: "module", answerType: "text", config: {} }])
            testRouter.stop()
            testRouter.start("/onboarding/team-invites")
            const page = createTemporaryObject(invitesPage, root)
            if (data.typed.length > 0) {
                mouseClick(reached(waitFor(page, "inviteEmailField")))
                type(data.typed)
            }
            if (data.refused) {
                walkerService.answerNext("POST", "/onboarding/team-invites", 500)
                mouseClick(reached(waitFor(page, "inviteSendButton")))
                tryVerify(() => Tree.findShownNamed(page, "inviteFormError") !== null, 20000, "the refusal shown")
            }
            walkerService.clearJournal()
            const skip = () => {
                mouseClick(reached(waitFor(page, "onboardingSkipAction")))
                mouseClick(reached(() => Tree.findText(dialogLayer(), "Skip for now")))
            }
            for (const answer of data.answers) {
                skip()
                let button = null
                tryVerify(() => { button = Tree.findShownNamed(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(Tree.findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(() => Tree.findShownNamed(dialogLayer(), answer) === null)
                    compare(AppScope.router.path, "/onboarding/team-invites", "Cancel left the page")
                    compare(Tree.findShownNamed(page, "inviteEmailField").text, data.typed)
                }
            }
            if (data.answers.length === 0)
                skip()
            tryVerify(() => AppScope.router.path !== "/onboarding/team-invites", 20000, "still on the invites")
            const sent = walkerService.requests("/onboarding/team-invites", "POST")
            compare(sent.length, data.sent)
            if (data.sent > 0) {
                compare(AppScope.router.path, "/onboarding/walker")
                compare(sent[0].body.invites.map(i => i.email).join(", "), data.typed)
            }
        }

        // The role menu opens in the window's overlay.
        function tryFindMenuItem(label) {
            let hit = null
            tryVerify(() => { hit = Tree.findText(T.Overlay.overlay, label); return hit !== null }, 20000, label + " in the menu")
            return hit
        }
    }
}

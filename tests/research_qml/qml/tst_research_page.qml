import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Settings

// The research page against the local service's walk, driven as a user: the identity card (a
// blank "Look me up" does nothing, the context kept across Cancel), the sections typed into key by
// key with "Looks right" hiding and coming back, the collapsed row, the places to track, the free
// text, Continue with a failed commit shown by the button and resumed, the start-up error and
// Retry, the thin-record banner closed, and the toast. Renders go to APP_RENDER_DIR in both
// themes, wide and narrow.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: researchPage; OnboardingResearchPage { width: root.width; height: root.height } }

    function research(id, extra) {
        const s = { moduleId: "research", substepId: id, kind: "research", answerType: "text", title: "Section " + id }
        for (const k in extra || {})
            s[k] = extra[k]
        return s
    }
    readonly property var threePlaces: ({ category_hint: "ORGANIZATION", discovery_mode: "DISCOVERED",
                                          candidates: [{ name: "North Mill" }, { name: "South Mill" }, { name: "Harbour Mill" }] })

    UserTestCase {
        name: "ResearchPage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function sizes() {
            return [{ tag: "light-wide", mode: "light", width: 1200 }, { tag: "dark-wide", mode: "dark", width: 1200 },
                    { tag: "light-narrow", mode: "light", width: 420 }, { tag: "dark-narrow", mode: "dark", width: 420 }]
        }
        function init() {
            researchService.reset()
            researchService.forgetOperated()
            researchService.takeToasts()
            testRouter.start("/onboarding/research")
        }
        function cleanup() {
            testRouter.stop()
            AppTheme.setModeOverride("light")
            root.width = 1200
            root.height = 900
        }
        function openPage() {
            const page = createTemporaryObject(researchPage, root)
            verify(page)
            return page
        }
        function waitFor(item, name) {
            tryVerify(() => Tree.findShownNamed(item, name) !== null, 20000, name + " shown")
            return Tree.findShownNamed(item, name)
        }
        // Scrolls the page so that `item` is in view, as a user does before clicking it.
        function reveal(page, item) {
            const f = Tree.findShownNamed(page, "researchScroller")
            const p = item.mapToItem(f.contentItem, 0, 0)
            f.contentY = Math.max(0, Math.min(p.y - 120, f.contentHeight - f.height))
            waitForRendering(root.Window.window.contentItem)
            return item
        }
        function click(page, item) { mouseClick(reached(reveal(page, item))) }
        function sectionCard(page, id) { return waitFor(page, "researchSection-" + id) }
        function editorOf(card) { return waitFor(card, "sectionEditor") }

        // Identity first: nothing is researched until the owner answers; "Look me up" with blanks
        // does nothing; the words stay across Cancel; the context goes first, then the sections.
        function test_identityThenResearch_data() { return looks() }
        function test_identityThenResearch(data) {
            AppTheme.setModeOverride(data.mode)
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] }), research("b")])
            const page = openPage()
            const card = waitFor(page, "researchIdentityCard")
            verify(Tree.findText(card, "Before I look you up"))
            verify(Tree.findText(card, "@averylindqvist"))
            verify(Tree.findText(card, "@avery.for.council"))
            verify(Tree.findText(card, "lindqvistforcouncil.example"))
            verify(Tree.findText(card, "Yes, that's me"))
            render("research-identity-" + data.tag)
            compare(researchService.requestCount("POST", "/onboarding/substep/research"), 0)
            mouseClick(reached(waitFor(card, "identityAddContext")))
            const field = waitFor(card, "identityContext")
            type("   ")
            mouseClick(reached(waitFor(card, "identityLookUp")))
            wait(100)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(researchService.requestCount("PATCH", "/onboarding/research-context/identity"), 0)
            mouseClick(reached(waitFor(card, "identityCancel")))
            verify(Tree.findShownNamed(card, "identityConfirm"))
            mouseClick(reached(waitFor(card, "identityAddContext")))
            mouseClick(reached(waitFor(card, "identityContext")))
            keyClick(Qt.Key_End)
            type("Avery, Eastgate")
            render("research-identity-context-" + data.tag)
            mouseClick(reached(waitFor(card, "identityLookUp")))
            const a = sectionCard(page, "a")
            const patches = researchService.requests("/onboarding/research-context/identity", "PATCH")
            compare(patches.length, 1)
            compare(patches[0].body.context, "Avery, Eastgate")
            tryVerify(() => Tree.findShownNamed(a, "sectionEditor") !== null, 20000, "section a ready")
            compare(editorOf(a).text, "- Alpha")
            compare(researchService.requestCount("POST", "/onboarding/substep/research"), 2)
        }

        // The service does not take the context: the research goes on all the same, a toast says
        // the words were not saved, and "Retry" on it sends the same words again.
        function test_contextNotSavedIsToldWithRetry() {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            researchService.answerNext("PATCH", "/onboarding/research-context/identity", 500)
            const page = openPage()
            const card = waitFor(page, "researchIdentityCard")
            mouseClick(reached(waitFor(card, "identityAddContext")))
            mouseClick(reached(waitFor(card, "identityContext")))
            type("Avery, Eastgate ward")
            mouseClick(reached(waitFor(card, "identityLookUp")))
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionEditor") !== null, 20000, "the research went on")
            verify(researchService.takeToasts().indexOf("Your context was not saved") >= 0, "the owner is told")
            verify(researchService.pressToastAction("Your context was not saved", "Retry"))
            let seen = []
            tryVerify(() => {
                seen = seen.concat(researchService.takeToasts())
                return seen.indexOf("Your context was saved") >= 0
            }, 20000, "told the words were saved")
            const patches = researchService.requests("/onboarding/research-context/identity", "PATCH")
            compare(patches.length, 2)
            compare(patches[1].body.context, "Avery, Eastgate ward")
            verify(!researchService.pressToastAction("Your context was not saved", "Retry"), "the toast went with the press")
        }

        // Edit, restore, confirm, expand; pick the places; type the free text; Continue commits
        // in order and the walker is next. A failed commit says why by the button; the next press
        // goes on from the section that failed.
        function test_editConfirmTrackAndCommit_data() { return looks() }
        function test_editConfirmTrackAndCommit(data) {
            AppTheme.setModeOverride(data.mode)
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }, { label: "Beta" }], summary: "An organiser." }),
                                     research("b", { candidates: [{ label: "Mills" }], operatesCandidates: root.threePlaces }),
                                     research("c", { candidates: [{ label: "Gamma" }] })])
            const page = openPage()
            mouseClick(reached(waitFor(page, "identityConfirm")))
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight") !== null, 20000, "Looks right offered")
            const operates = waitFor(page, "operatesCandidatesCard")
            compare(Tree.findShownNamed(operates, "operatesHeading").text, "I noticed you run 3 places. Should I track each one for you?")
            verify(Tree.findText(page, "An organiser."))
            render("research-sections-" + data.tag)
            // An edit hides "Looks right"; undoing it brings it back.
            const editor = editorOf(a)
            click(page, editor)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type("x")
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight") === null, 20000, "hidden on an edit")
            keyClick(Qt.Key_Backspace)
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight") !== null, 20000, "back when restored")
            click(page, Tree.findShownNamed(a, "sectionLooksRight"))
            const row = waitFor(a, "sectionCollapsed")
            verify(Tree.findText(row, "Looks right"))
            click(page, row)
            compare(editorOf(a).text, "- Alpha\n- Beta")
            // Edit section c to lines of our own.
            const c = sectionCard(page, "c")
            click(page, editorOf(c))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            keyClick(Qt.Key_Return)
            type("* Delta ")
            // Places: one taken out, the rest tracked.
            tryVerify(() => Tree.findText(operates, "South Mill") !== null)
            click(page, Tree.findText(operates, "South Mill"))
            click(page, waitFor(operates, "operatesTrack"))
            tryVerify(() => Tree.findShownNamed(page, "operatesCandidatesCard") === null, 20000, "the card goes once saved")
            const names = researchService.operatedNames()
            verify(names.indexOf("North Mill") >= 0 && names.indexOf("Harbour Mill") >= 0 && names.indexOf("South Mill") < 0, names.join(", "))
            // The free text, then Continue; the second commit fails.
            click(page, waitFor(page, "research-page-free-text"))
            type("  Weekly surgeries  ")
            researchService.answerNext("POST", "/onboarding/substep/research/b/commit", 500)
            researchService.clearJournal()
            click(page, waitFor(page, "researchContinue"))
            const error = waitFor(page, "researchCommitError")
            tryVerify(() => error.text.length > 0, 20000)
            compare(Tree.findShownNamed(page, "researchContinue").text, "Continue")
            render("research-commit-failed-" + data.tag)
            click(page, Tree.findShownNamed(page, "researchContinue"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const commits = researchService.requests("/onboarding/substep/research/", "POST")
            compare(commits.map(r => r.path).join(" "),
                    "/onboarding/substep/research/a/commit /onboarding/substep/research/b/commit /onboarding/substep/research/b/commit /onboarding/substep/research/c/commit")
            compare(JSON.stringify(commits[0].body.editedOutputs.pickedCandidates), '["Alpha","Beta"]')
            compare(commits[0].body.editedOutputs.freeText, "Weekly surgeries")
            compare(commits[1].body.editedOutputs.freeText, undefined)
            compare(JSON.stringify(commits[3].body), '{"editedOutputs":{"pickedCandidates":["Gamma","Delta"]}}')
        }

        // A Continue that failed part-way: the free text went with the first section; words added
        // to it before the next press go with the section sent next, and the same words are not
        // sent twice. The section taken shows its text read-only: keys typed into it change
        // nothing that would then be dropped.
        function test_freeTextAfterAFailedContinue_data() {
            return [
                { tag: "added to", added: " on Fridays", resent: "Weekly surgeries on Fridays" },
                { tag: "unchanged", added: "", resent: undefined }
            ]
        }
        function test_freeTextAfterAFailedContinue(data) {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] }), research("b", { candidates: [{ label: "Beta" }] })])
            const page = openPage()
            mouseClick(reached(waitFor(page, "identityConfirm")))
            tryVerify(() => Tree.findShownNamed(sectionCard(page, "b"), "sectionLooksRight") !== null, 20000, "section b ready")
            const field = waitFor(page, "research-page-free-text")
            click(page, field)
            type("Weekly surgeries")
            researchService.answerNext("POST", "/onboarding/substep/research/b/commit", 500)
            researchService.clearJournal()
            click(page, waitFor(page, "researchContinue"))
            const error = waitFor(page, "researchCommitError")
            tryVerify(() => error.text.length > 0, 20000, "the refusal shown")
            const taken = editorOf(sectionCard(page, "a"))
            click(page, taken)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type("x")
            compare(taken.text, "- Alpha", "the taken section took keys")
            click(page, field)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(data.added)
            click(page, Tree.findShownNamed(page, "researchContinue"))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const commits = researchService.requests("/onboarding/substep/research/", "POST")
            compare(commits.map(r => r.path).join(" "),
                    "/onboarding/substep/research/a/commit /onboarding/substep/research/b/commit /onboarding/substep/research/b/commit")
            compare(commits[0].body.editedOutputs.freeText, "Weekly surgeries")
            compare(commits[1].body.editedOutputs.freeText, undefined)
            compare(commits[2].body.editedOutputs.freeText, data.resent)
        }

        // Back with the free text typed, or a section edited, asks first: Cancel stays with the
        // words (asked again the same way), Discard goes back with nothing sent, Save sends the
        // research as "Continue" does and the walk moves on. Nothing typed goes back unasked. A
        // Continue the service refused leaves the words as unsaved as before it.
        function test_backWithTypedWords_data() {
            return [
                { tag: "nothing typed", typed: "", answers: [], commits: 0 },
                { tag: "free text, cancel then discard", typed: "free", answers: ["cancelButton", "cancelButton", "discardButton"], commits: 0 },
                { tag: "section edited, discard", typed: "section", answers: ["discardButton"], commits: 0 },
                { tag: "free text, save", typed: "free", answers: ["saveButton"], commits: 1 },
                { tag: "free text, Continue failed, cancel then discard", typed: "free", refused: true,
                  answers: ["cancelButton", "discardButton"], commits: 0 },
                { tag: "section edited, Continue failed, save", typed: "section", refused: true, answers: ["saveButton"], commits: 1 },
            ]
        }
        function test_backWithTypedWords(data) {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            const page = openPage()
            mouseClick(reached(waitFor(page, "identityConfirm")))
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight") !== null, 20000, "section a ready")
            if (data.typed === "free") {
                click(page, waitFor(page, "research-page-free-text"))
                type("Weekly surgeries")
            } else if (data.typed === "section") {
                click(page, editorOf(a))
                keyClick(Qt.Key_End, Qt.ControlModifier)
                type("x")
            }
            if (data.refused) {
                researchService.answerNext("POST", "/onboarding/substep/research/a/commit", 500)
                click(page, waitFor(page, "researchContinue"))
                const error = waitFor(page, "researchCommitError")
                tryVerify(() => error.text.length > 0, 20000, "the refusal shown")
            }
            researchService.clearJournal()
            for (const answer of data.answers) {
                mouseClick(reached(waitFor(page, "topBarBack")))
                let button = null
                tryVerify(() => { button = Tree.findShownNamed(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(Tree.findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(() => Tree.findShownNamed(dialogLayer(), answer) === null)
                    compare(AppScope.router.path, "/onboarding/research", "Cancel left the page")
                    if (data.typed === "free")
                        compare(Tree.findShownNamed(page, "research-page-free-text").text, "Weekly surgeries")
                }
            }
            if (data.answers.length === 0)
                mouseClick(reached(waitFor(page, "topBarBack")))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const commits = researchService.requests("/onboarding/substep/research/", "POST")
            compare(commits.length, data.commits)
            if (data.commits > 0 && data.typed === "free")
                compare(commits[0].body.editedOutputs.freeText, "Weekly surgeries")
            if (data.commits > 0 && data.typed === "section")
                compare(JSON.stringify(commits[0].body.editedOutputs.pickedCandidates), '["Alphax"]')
        }

        // Back with words typed into the identity card's context asks first: Cancel stays with the
        // words, Discard goes back with nothing sent, Save looks the owner up with them as "Look me
        // up" does and the research starts in place. Closed with "Cancel", the words still count.
        function test_backWithIdentityContext_data() {
            return [
                { tag: "cancel then discard", answers: ["cancelButton", "discardButton"], patches: 0 },
                { tag: "field closed, save", closed: true, answers: ["saveButton"], patches: 1 }
            ]
        }
        function test_backWithIdentityContext(data) {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            const page = openPage()
            mouseClick(reached(waitFor(page, "identityAddContext")))
            mouseClick(reached(waitFor(page, "identityContext")))
            type("Avery, Eastgate")
            if (data.closed)
                mouseClick(reached(waitFor(page, "identityCancel")))
            researchService.clearJournal()
            for (const answer of data.answers) {
                mouseClick(reached(waitFor(page, "topBarBack")))
                let button = null
                tryVerify(() => { button = Tree.findShownNamed(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(Tree.findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(() => Tree.findShownNamed(dialogLayer(), answer) === null)
                    compare(AppScope.router.path, "/onboarding/research", "Cancel left the page")
                    compare(waitFor(page, "identityContext").text, "Avery, Eastgate", "Cancel dropped the words")
                }
            }
            if (data.patches > 0) {
                tryVerify(() => Tree.findShownNamed(sectionCard(page, "a"), "sectionEditor") !== null, 20000, "section a ready")
                compare(AppScope.router.path, "/onboarding/research")
            } else {
                tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            }
            const patches = researchService.requests("/onboarding/research-context/identity", "PATCH")
            compare(patches.length, data.patches)
            if (data.patches > 0)
                compare(patches[0].body.context, "Avery, Eastgate")
        }

        // The top bar's onboarding options open in the theme's menu, its rows in the theme's text
        // colour in both themes; Escape closes it, opened again "Skip for now" leaves for home.
        function test_skipOptionsInTheThemesMenu_data() { return looks() }
        function test_skipOptionsInTheThemesMenu(data) {
            AppTheme.setModeOverride(data.mode)
            researchService.setWalk([research("a")])
            const page = openPage()
            mouseClick(reached(waitFor(page, "onboardingSkipAction")))
            for (const label of ["Skip for now", "Don't show again", "I finished this already"]) {
                let row = null
                tryVerify(() => { row = Tree.findText(dialogLayer(), label); return row !== null }, 20000, label + " shown")
                // A stock menu row is a control of its own colours, not a themed text.
                verify(row.color !== undefined && Qt.colorEqual(row.color, AppTheme.txtPrimary), label + " drawn in " + row.color)
            }
            keyClick(Qt.Key_Escape)
            tryVerify(() => Tree.findText(dialogLayer(), "Skip for now") === null, 20000, "Escape closed the options")
            mouseClick(reached(waitFor(page, "onboardingSkipAction")))
            mouseClick(reached(() => Tree.findText(dialogLayer(), "Skip for now")))
            tryVerify(() => AppScope.router.path !== "/onboarding/research", 20000, "still on the research page")
        }

        // Keyboard alone: Tab from the first section's editor reaches Continue; space presses it.
        function test_keyboardReachesContinue() {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionEditor") !== null, 20000)
            click(page, editorOf(a))
            let reached = false
            for (let i = 0; i < 8 && !reached; ++i) {
                keyClick(Qt.Key_Tab)
                reached = Tree.findShownNamed(page, "researchContinue").activeFocus
            }
            verify(reached, "Continue takes the focus")
            keyClick(Qt.Key_Space)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
        }

        // A Continue refused on a short window: the message comes above the button, and both stay
        // in sight, the button with the keys on it not pushed under the window's edge.
        function test_refusedContinueStaysInSight() {
            root.height = 560
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionEditor") !== null, 20000)
            click(page, editorOf(a))
            const button = Tree.findShownNamed(page, "researchContinue")
            for (let i = 0; i < 8 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Continue takes the focus")
            researchService.answerNext("POST", "/onboarding/substep/research/a/commit", 500)
            keyClick(Qt.Key_Space)
            const error = waitFor(page, "researchCommitError")
            tryVerify(() => error.text.length > 0, 20000, "the refusal shown")
            const scroller = Tree.findShownNamed(page, "researchScroller")
            const inSight = (item) => {
                const top = item.mapToItem(scroller, 0, 0).y
                return top >= 0 && top + item.height <= scroller.height
            }
            tryVerify(() => inSight(error) && inSight(button), 5000, "the message and Continue in sight")
            verify(button.activeFocus, "the keys stay on Continue")
        }

        // The count ("2 of 7") over the page reads at 4.5:1 in both themes.
        function test_progressCountReads_data() { return looks() }
        function test_progressCountReads(data) {
            AppTheme.setModeOverride(data.mode)
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            tryVerify(() => Tree.findShownNamed(sectionCard(page, "a"), "sectionEditor") !== null, 20000)
            const count = waitFor(page, "researchProgressCount")
            tryVerify(() => count.text.length > 0, 20000, "the count shows")
            for (const ground of ["bg", "bgSecondary"]) {
                const ratio = contrastRatio(count.color, AppTheme[ground])
                verify(ratio >= 4.5, "\"" + count.text + "\" on " + ground + ": " + ratio.toFixed(2) + ":1")
            }
        }

        // Keyboard alone: "Looks right" pressed folds the section and the focus stays in sight on
        // its row; Tab goes on to the next section; back on the row, the key opens it again with
        // the focus on its findings.
        function test_keyboardFoldsAndOpensASection_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }]
        }
        function test_keyboardFoldsAndOpensASection(data) {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] }),
                                     research("b", { candidates: [{ label: "Beta" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const a = sectionCard(page, "a")
            const b = sectionCard(page, "b")
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight") !== null, 20000, "Looks right offered")
            editorOf(b)
            click(page, editorOf(a))
            const win = root.Window.window
            function shownIn(item, part) {
                let inside = false
                for (let p = item; p; p = p.parent) {
                    if (!p.visible)
                        return false
                    if (p === part)
                        inside = true
                }
                return inside
            }
            keyClick(Qt.Key_Tab)
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight").activeFocus, 5000, "Tab reaches Looks right")
            keyClick(data.key)
            const row = waitFor(a, "sectionCollapsed")
            tryVerify(() => win.activeFocusItem === row, 5000, "the focus is on the folded row, not " + win.activeFocusItem)
            verify(row.visualFocus, "the ring on the row the keys folded")
            verify(shownIn(win.activeFocusItem, page))
            keyClick(Qt.Key_Tab)
            tryVerify(() => shownIn(win.activeFocusItem, b), 5000, "Tab goes on to the next section, not " + win.activeFocusItem)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            tryVerify(() => win.activeFocusItem === row, 5000, "Shift+Tab comes back to the row")
            keyClick(data.key)
            tryVerify(() => Tree.findShownNamed(a, "sectionCollapsed") === null, 5000, "the section opens")
            tryVerify(() => shownIn(win.activeFocusItem, editorOf(a)), 5000, "the focus is on the findings, not " + win.activeFocusItem)
        }

        // By mouse: "Looks right" clicked folds the section onto its row without a focus ring
        // (a click is not the keys), and the row clicked opens it again.
        function test_mouseFoldsWithoutARing() {
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionLooksRight") !== null, 20000, "Looks right offered")
            click(page, Tree.findShownNamed(a, "sectionLooksRight"))
            const row = waitFor(a, "sectionCollapsed")
            const win = root.Window.window
            tryVerify(() => win.activeFocusItem === row, 5000, "the keys on the folded row, not " + win.activeFocusItem)
            verify(!row.visualFocus, "no focus ring on the row after a click")
            click(page, row)
            tryVerify(() => Tree.findShownNamed(a, "sectionCollapsed") === null, 5000, "the section opens")
        }

        // The start-up fails: the error view with its text and Retry, which loads again.
        function test_startupErrorAndRetry_data() { return looks() }
        function test_startupErrorAndRetry(data) {
            AppTheme.setModeOverride(data.mode)
            researchService.setWalk([research("a")])
            researchService.answerNext("GET", "/onboarding/config/substeps/research", 500)
            const page = openPage()
            const view = waitFor(page, "researchInitError")
            verify(Tree.findText(view, "We couldn't load your research yet."))
            verify(Tree.findShownNamed(view, "researchInitErrorText").text.length > 0)
            render("research-init-error-" + data.tag)
            mouseClick(reached(waitFor(view, "researchInitRetry")))
            waitFor(page, "researchIdentityCard")
        }

        // A thin record: the banner, closed for good; a failed section with its Retry; the toast
        // with its source, gone after its time. Wide and narrow.
        function test_thinRecordToastAndFailedSection_data() { return sizes() }
        function test_thinRecordToastAndFailedSection(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            researchService.setWalk([research("a", { source: "catalog-defaults",
                                                     pamperingHooks: [{ text: "Three local papers quoted you this spring, and the ward newsletter twice.", confidence: 0.9, source: "News archive" }] }),
                                     research("b", { source: "catalog-defaults" }),
                                     research("c", { pamperingHooks: [{ text: "x", confidence: "high" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const banner = waitFor(page, "researchThinFallback")
            verify(Tree.findText(banner, "The public record on you is thin, so I'm working from defaults."))
            const c = sectionCard(page, "c")
            tryVerify(() => Tree.findShownNamed(c, "sectionError") !== null, 20000, "section c failed")
            verify(Tree.findText(c, "We couldn't load this section right now."))
            const toast = Tree.findShownNamed(page, "researchToast")
            tryCompare(toast, "opacity", 1, 20000)
            compare(Tree.findShownNamed(toast, "toastText").text, "Three local papers quoted you this spring, and the ward newsletter twice.")
            compare(Tree.findShownNamed(toast, "toastSource").text, "via News archive")
            // The words wrap inside the toast, however narrow the window.
            const words = Tree.findShownNamed(toast, "toastText")
            verify(words.mapToItem(toast, words.width, 0).x <= toast.width, "the text stays inside the toast")
            verify(toast.width <= Math.min(520, page.width - 48))
            render("research-thin-toast-" + data.tag)
            click(page, waitFor(banner, "thinDismiss"))
            tryVerify(() => Tree.findShownNamed(page, "researchThinFallback") === null, 20000, "banner closed")
            // The toast's timers, fired in place of waiting them out.
            page.viewModel.toastTimerElapsed()
            tryCompare(toast, "opacity", 0, 20000)
            page.viewModel.toastTimerElapsed()
            compare(page.viewModel.hasToast, false)
            click(page, waitFor(c, "sectionRetry"))
            tryVerify(() => Tree.findShownNamed(c, "sectionError") !== null, 20000, "failed again")
            verify(Tree.findShownNamed(page, "researchThinFallback") === null, "the banner stays closed")
            render("research-failed-section-" + data.tag)
        }

        // A remark at the top of the page covers nothing: at contentY 0 the toast lies clear of the
        // heading and the body starts below it, at the widths a desktop window has; scrolled down,
        // the words in sight stay put as the remark goes and its room closes. The checks run in one
        // turn, with the toast's timer fired by hand, so the remark's own time cannot run out between.
        function test_toastLeavesHeadingClear_data() {
            return [{ tag: "light-800", mode: "light", width: 800 }, { tag: "dark-1280", mode: "dark", width: 1280 }]
        }
        function test_toastLeavesHeadingClear(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            root.height = 600
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }, { label: "Beta" }],
                                                     pamperingHooks: [{ text: "Three local papers quoted you this spring, and the ward newsletter twice.", confidence: 0.9, source: "News archive" }] }),
                                     research("b", { candidates: [{ label: "Gamma" }] }),
                                     research("c", { candidates: [{ label: "Delta" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const scroller = waitFor(page, "researchScroller")
            const heading = waitFor(page, "researchHeading")
            const c = sectionCard(page, "c")
            tryVerify(() => Tree.findShownNamed(c, "sectionEditor") !== null, 20000, "section c ready")
            const toast = Tree.findShownNamed(page, "researchToast")
            const body = Tree.findShownNamed(page, "researchBody")
            tryCompare(toast, "opacity", 1, 20000)
            verify(page.viewModel.hasToast, "the remark is still up")
            compare(scroller.contentY, 0)
            const t = toast.mapToItem(page, 0, 0)
            const h = heading.mapToItem(page, 0, 0)
            verify(t.y + toast.height <= h.y || h.y + heading.height <= t.y || t.x + toast.width <= h.x || h.x + heading.width <= t.x,
                   "the toast (" + JSON.stringify(t) + ", " + toast.width + "x" + toast.height + ") lies clear of the heading ("
                   + JSON.stringify(h) + ", " + heading.width + "x" + heading.height + ")")
            verify(body.mapToItem(page, 0, 0).y >= t.y + toast.height, "the body starts below the toast")

            // Further down than the room is high, and short of the page's end.
            const room = body.y - 20
            verify(room > 0)
            scroller.contentY = room + 40
            verify(scroller.contentHeight - scroller.height > scroller.contentY + room, "the page scrolls further")
            const before = c.mapToItem(page, 0, 0).y
            page.viewModel.toastTimerElapsed()
            page.viewModel.toastTimerElapsed()
            compare(page.viewModel.hasToast, false)
            compare(body.y, 20)
            fuzzyCompare(c.mapToItem(page, 0, 0).y, before, 1)
            tryCompare(toast, "opacity", 0, 20000)
            render("research-toast-gone-" + data.tag)
        }

        // The research choice, for a persona that asks for it: researched automatically, or the
        // interview.
        function test_researchChoice_data() {
            return [{ tag: "light-automatic", mode: "light", pick: "choiceAutomatic" }, { tag: "dark-self", mode: "dark", pick: "choiceSelf" }]
        }
        function test_researchChoice(data) {
            AppTheme.setModeOverride(data.mode)
            researchService.setWalk([research("a", { candidates: [{ label: "Alpha" }] })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            page.viewModel.roleOffersChoice = true
            const choice = waitFor(page, "researchChoiceCard")
            verify(Tree.findText(choice, "How would you like to fill in your background?"))
            verify(Tree.findText(choice, "Both paths build the same profile for the engine to work from."))
            compare(researchService.requestCount("POST", "/onboarding/substep/research"), 0)
            render("research-choice-" + data.mode)
            mouseClick(reached(waitFor(choice, data.pick)))
            if (data.pick === "choiceSelf") {
                tryCompare(AppScope.router, "path", "/onboarding/research/interview", 20000)
                compare(researchService.requestCount("POST", "/onboarding/substep/research"), 0)
            } else {
                const a = sectionCard(page, "a")
                tryVerify(() => Tree.findShownNamed(a, "sectionEditor") !== null, 20000, "researched")
            }
        }

        // A place chip toggled from the keys keeps them, with its ring, though every toggle makes
        // the chips anew: Tab goes on to the next chip and on to "Track these", which tracks the
        // places left selected.
        function test_operatesChipToggledByTheKeys_data() {
            return [{ tag: "Space", key: Qt.Key_Space }, { tag: "Return", key: Qt.Key_Return }]
        }
        function test_operatesChipToggledByTheKeys(data) {
            researchService.setWalk([research("a", { candidates: [{ label: "Mills" }], operatesCandidates: root.threePlaces })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const operates = waitFor(page, "operatesCandidatesCard")
            const focused = () => page.Window.activeFocusItem
            const chipNamed = (name) => Tree.first(operates, c => c.objectName === "candidateChip" && c.text === name, true)
            const first = reached(reveal(page, chipNamed("North Mill")))
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => focused() && focused().text === "South Mill", 20000, "Tab reaches South Mill")
            for (const selected of [false, true, false]) {
                keyClick(data.key)
                tryVerify(() => { const c = chipNamed("South Mill"); return c && c.selected === selected },
                          20000, "South Mill toggled to " + selected)
                tryVerify(() => focused() && focused().text === "South Mill" && focused().visualFocus, 20000,
                          "the toggled chip keeps the keys and its ring")
            }
            keyClick(Qt.Key_Tab)
            tryVerify(() => focused() && focused().text === "Harbour Mill", 20000, "Tab goes on to the next chip")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            tryVerify(() => focused() && focused().objectName === "operatesTrack", 20000, "Tab reaches Track these")
            verify(chipNamed("North Mill").selected && chipNamed("Harbour Mill").selected,
                   "no other chip toggled")
            keyClick(Qt.Key_Return)
            tryVerify(() => Tree.findShownNamed(page, "operatesCandidatesCard") === null, 20000, "the card goes once saved")
            const names = researchService.operatedNames()
            verify(names.indexOf("North Mill") >= 0 && names.indexOf("Harbour Mill") >= 0 && names.indexOf("South Mill") < 0, names.join(", "))
        }

        // The places answered on one visit: back on the research page, the card does not ask
        // again about places already tracked (tracking them again would only be refused), and
        // the sections show as before. Put off with "Decide later", it asks again on the next visit.
        function test_operatesAnsweredOnAnEarlierVisit_data() {
            return [{ tag: "tracked", answer: "operatesTrack", again: false },
                    { tag: "decided later", answer: "operatesDecideLater", again: true }]
        }
        function test_operatesAnsweredOnAnEarlierVisit(data) {
            researchService.setWalk([research("a", { candidates: [{ label: "Wards" }],
                                                     operatesCandidates: { category_hint: "REGION", discovery_mode: "CANONICAL_PICKER", state: "England",
                                                                           candidates: [{ name: "Eastgate Ward 5", canonical_id: "con-gb-eastgate-5" },
                                                                                        { name: "Eastgate Ward 6", canonical_id: "" }] } })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const before = researchService.operatedNames().length
            let page = openPage()
            const operates = waitFor(page, "operatesCandidatesCard")
            compare(Tree.findShownNamed(operates, "operatesHeading").text, "Got it — England. Which constituencies?")
            click(page, waitFor(operates, data.answer))
            tryVerify(() => Tree.findShownNamed(page, "operatesCandidatesCard") === null, 20000, "answered")
            const tracked = researchService.operatedNames().length
            compare(tracked, before + (data.again ? 0 : 2))
            // Left and shown again: a new visit of the page.
            page.destroy()
            tryVerify(() => Tree.findShownNamed(root, "researchSection-a") === null)
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            page = openPage()
            const a = sectionCard(page, "a")
            tryVerify(() => Tree.findShownNamed(a, "sectionEditor") !== null, 20000, "researched again")
            if (data.again) {
                waitFor(page, "operatesCandidatesCard")
            } else {
                compare(Tree.findShownNamed(page, "operatesCandidatesCard"), null, "not asked again")
                compare(researchService.operatedNames().length, tracked)
            }
        }

        // The canonical picker over constituencies, and a save that fails then succeeds.
        function test_operatesFailureAndRetry() {
            researchService.setWalk([research("a", { candidates: [{ label: "Wards" }],
                                                     operatesCandidates: { category_hint: "REGION", discovery_mode: "CANONICAL_PICKER", state: "England",
                                                                           candidates: [{ name: "Eastgate Ward 5", canonical_id: "con-gb-eastgate-5" },
                                                                                        { name: "Eastgate Ward 6", canonical_id: "" }] } })])
            researchService.answerNext("GET", "/onboarding/identity-hint", 404)
            const page = openPage()
            const operates = waitFor(page, "operatesCandidatesCard")
            compare(Tree.findShownNamed(operates, "operatesHeading").text, "Got it — England. Which constituencies?")
            researchService.answerNext("POST", "/user/operates-subjects", 500)
            click(page, waitFor(operates, "operatesTrack"))
            const error = waitFor(operates, "operatesError")
            compare(error.text, "Sorry — couldn't save those. Try again?")
            render("research-operates-failed-light")
            researchService.clearJournal()
            click(page, Tree.findShownNamed(operates, "operatesTrack"))
            tryVerify(() => Tree.findShownNamed(page, "operatesCandidatesCard") === null, 20000, "saved")
            compare(researchService.requests("/user/operates-subjects", "POST").length, 2)
        }
    }
}

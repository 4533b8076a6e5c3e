import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The capability picker page against the local service's catalogue, driven as a user: its
// sections in their order, ticks by click, a greyed row that ignores clicks, "More info", a hand-made
// setup's note clicked into and typed, "Continue" asking for that setup and committing into the
// walker; a failed setup request and a failed commit, each keeping the owner on the card with its
// toast. Renders in both themes.
Item {
    id: root
    width: 1100
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: pickerPage; ModulePickerPage { width: root.width; height: root.height } }
    Component { id: narrowPickerPage; ModulePickerPage { width: 480; height: 1400 } }
    Component { id: shortPickerPage; ModulePickerPage { width: root.width; height: 700 } }
    Component { id: walkerPage; OnboardingWalkerPage { width: root.width; height: root.height } }
    Component { id: toastHostComponent; ToastHost {} }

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

    // How many rows the first frame that draws any of them under `page` draws; read as the frame
    // begins, before it is drawn.
    Connections {
        id: firstFrame
        property Item page: null
        property int rows: -1
        target: page ? root.Window.window : null
        function onAfterAnimating() {
            if (rows < 0)
                rows = root.findAll(page, "moduleLine", []).length || -1
        }
    }

    UserTestCase {
        name: "ModulePickerPage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function row(page, id) { return find(page, "module-row-" + id) }
        function tick(page, id) {
            const r = row(page, id)
            verify(r, "no row " + id)
            waitForItemPolished(r.parent)
            mouseClick(reached(r), 40, 20)
        }
        function checked(page, id) { return find(row(page, id), "checkbox").checked }
        // "Setup needed" reads at 4.5:1 on its tag, as drawn over its row on the card.
        function setupTagReadable(page, id) {
            const over = (top, under) => Qt.rgba(top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
                                                  top.b * top.a + under.b * (1 - top.a), 1)
            const text = find(row(page, id), "moduleTagText")
            const ground = over(text.parent.color, over(row(page, id).color, AppTheme.bgCard))
            const ratio = contrastRatio(text.color, ground)
            verify(ratio >= 4.5, "\"Setup needed\" at " + ratio.toFixed(2) + ":1")
        }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(personaService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
            verify(seen.indexOf("Server error. Please try again later.") < 0, "one failure, one message: " + seen.join(" | "))
        }
        function open() {
            const page = createTemporaryObject(pickerPage, root)
            verify(page)
            tryVerify(() => row(page, "morning-report") !== null, 20000)
            return page
        }
        function init() {
            // Ticking rows re-lays the card; a binding that feeds itself would be logged each time.
            failOnWarning(/Binding loop detected/)
            personaService.reset()
            personaService.takeToasts()
            personaService.clearJournal()
            testRouter.start("/onboarding/module-picker")
            personaService.setWalk([{ moduleId: "module-picker", substepId: "picker", kind: "meta", title: "Pick what we do for you" }])
        }
        function cleanup() {
            testRouter.stop()
            AppTheme.setModeOverride("")
            root.width = 1100
            root.height = 1400
            personaService.showToasts(false)
        }

        function test_pickAndContinue_data() { return looks() }
        function test_pickAndContinue(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open()
            const titles = findAll(page, "sectionTitle", []).map(t => t.text)
            compare(JSON.stringify(titles), JSON.stringify(["STAY ON TOP OF WHAT'S BEING SAID", "SHOW UP WHERE YOUR AUDIENCE LIVES",
                                                            "WATCH WHAT'S HAPPENING ON THE GROUND", "STAY ON TOP OF YOUR NUMBERS",
                                                            "MORE WAYS WE HELP"]))
            verify(row(page, "signal-engine") === null)  // not the owner's to pick
            verify(checked(page, "morning-report") && checked(page, "reply-drafts"))
            // A greyed coming-soon row: no tick, and a click changes nothing.
            compare(find(row(page, "voice-briefing"), "moduleTag").label, "Coming soon")
            verify(!checked(page, "voice-briefing"))
            tick(page, "voice-briefing")
            verify(!checked(page, "voice-briefing"))
            compare(find(row(page, "crm-sync"), "moduleTag").label, "Setup needed")
            setupTagReadable(page, "crm-sync")
            // "More info" opens the description and reads "Less".
            const more = find(row(page, "mentions-watch"), "moreInfo")
            mouseClick(reached(more))
            tryCompare(find(row(page, "mentions-watch"), "moreInfo"), "text", "Less")

            // Every visible tick off: Continue still goes, for the hidden and greyed picks.
            tick(page, "morning-report")
            tick(page, "reply-drafts")
            verify(!checked(page, "morning-report"))
            verify(find(page, "pickerContinue").enabled)

            // A hand-made setup: its note, clicked into and typed.
            tick(page, "crm-sync")
            tryVerify(() => find(row(page, "crm-sync"), "assistedNoteField") !== null)
            const note = find(row(page, "crm-sync"), "assistedNoteField")
            compare(note.hint, "Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce.")
            mouseClick(reached(note))
            type("  HubSpot ")
            tick(page, "mentions-watch")
            setupTagReadable(page, "crm-sync")  // on the picked row's tint too
            render("module_picker_" + data.tag, 300)

            mouseClick(reached(() => find(page, "pickerContinue")))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const asked = personaService.requests("/onboarding/assisted-connect", "POST")
            compare(asked.length, 1)
            compare(JSON.stringify(asked[0].body), JSON.stringify({ category: "crm", vendorNames: "HubSpot" }))
            const commits = personaService.requests("/onboarding/substep/module-picker/picker/commit", "POST")
            compare(commits.length, 1)
            compare(JSON.stringify(commits[0].body),
                    JSON.stringify({ editedOutputs: { picked: ["voice-briefing", "signal-engine", "mentions-watch"] } }))
        }

        // A note typed for a hand-made setup is asked about before it is left, on the walker's step
        // (its Back) as on this page (the app's navigation): Cancel stays with the note, Discard
        // leaves with nothing asked for, Save is "Continue" (the setup asked for with the note, the
        // picks committed, the walk goes on). A setup picked with no note is left unasked.
        function test_noteAskedAboutBeforeItIsLeft_data() {
            return [
                { tag: "walker, no note", host: "walker", typed: "", answers: [], commits: 0, backs: 1 },
                { tag: "walker, cancel then discard", host: "walker", typed: "HubSpot", answers: ["cancelButton", "discardButton"], commits: 0, backs: 1 },
                { tag: "walker, save", host: "walker", typed: "HubSpot", answers: ["saveButton"], commits: 1, backs: 0 },
                { tag: "page, cancel then discard", host: "page", typed: "HubSpot", answers: ["cancelButton", "discardButton"], commits: 0, path: "/dashboard" },
                { tag: "page, save", host: "page", typed: "HubSpot", answers: ["saveButton"], commits: 1, path: "/onboarding/walker" }
            ]
        }
        function test_noteAskedAboutBeforeItIsLeft(data) {
            let page = null
            let committed = "/onboarding/substep/module-picker/picker/commit"
            if (data.host === "walker") {
                testRouter.stop()
                testRouter.start("/onboarding/walker")
                personaService.setWalk([{ moduleId: "voice", substepId: "tone", kind: "module", answerType: "text", title: "First" },
                                        { moduleId: "listening", substepId: "channels", kind: "module", answerType: "multi-select",
                                          title: "What I keep an eye on" }], 1)
                page = createTemporaryObject(walkerPage, root)
                tryVerify(() => row(page, "morning-report") !== null, 20000)
                committed = "/onboarding/substep/listening/channels/commit"
            } else {
                page = open()
            }
            tick(page, "crm-sync")
            tryVerify(() => find(row(page, "crm-sync"), "assistedNoteField") !== null)
            const note = () => find(row(page, "crm-sync"), "assistedNoteField")
            if (data.typed.length > 0) {
                mouseClick(reached(note))
                type(data.typed)
            }
            personaService.clearJournal()
            const leave = () => {
                if (data.host === "walker")
                    mouseClick(reached(() => find(page, "topBarBack")))
                else
                    AppScope.router.go("/dashboard")
            }
            for (const answer of data.answers) {
                leave()
                let button = null
                tryVerify(() => { button = find(dialogLayer(), answer); return button !== null }, 20000, "no question")
                mouseClick(reached(button))
                tryVerify(() => find(dialogLayer(), answer) === null)
                if (answer === "cancelButton") {
                    compare(note().text, data.typed, "Cancel kept the note")
                    compare(personaService.requestCount("POST", "/onboarding/walker/back"), 0, "Cancel stepped back")
                    compare(AppScope.router.path, data.host === "walker" ? "/onboarding/walker" : "/onboarding/module-picker")
                }
            }
            if (data.answers.length === 0)
                leave()
            if (data.backs > 0)
                tryVerify(() => personaService.requestCount("POST", "/onboarding/walker/back") === data.backs, 20000, "stepped back")
            if (data.commits > 0)
                tryVerify(() => personaService.requests(committed, "POST").length === data.commits, 20000, "the picks committed")
            if (data.path)
                tryCompare(AppScope.router, "path", data.path, 20000)
            const asked = personaService.requests("/onboarding/assisted-connect", "POST")
            if (data.commits > 0) {
                compare(asked.length, 1)
                compare(JSON.stringify(asked[0].body), JSON.stringify({ category: "crm", vendorNames: data.typed }))
            } else {
                compare(asked.length, 0, "nothing asked for")
                compare(personaService.requests(committed, "POST").length, 0, "nothing committed")
            }
            compare(personaService.requestCount("POST", "/onboarding/walker/back"), data.backs || 0)
        }

        // A multi-select substep of any module is answered in place on the walker by this card,
        // with the substep's remarks above it, and its picks are committed for that substep.
        function test_multiSelectSubstepOnTheWalker() {
            testRouter.stop()
            testRouter.start("/onboarding/walker")
            personaService.setWalk([{ moduleId: "listening", substepId: "channels", kind: "module", answerType: "multi-select",
                                      title: "What I keep an eye on",
                                      config: { pamperingHooks: [{ text: "Your posts draw more replies than most", confidence: 0.8 },
                                                                 { text: "Not sure yet", confidence: 0.2 }] } },
                                    { moduleId: "voice", substepId: "story", kind: "module", answerType: "text",
                                      config: { question: "What should everyone know about your work?" } }])
            const page = createTemporaryObject(walkerPage, root)
            tryVerify(() => row(page, "morning-report") !== null, 20000)
            const card = find(page, "modulePickerCard")
            verify(card)
            compare(card.model.hooks.length, 2)
            verify(findAll(card, "hookSource", []).length === 0)
            tick(page, "mentions-watch")
            mouseClick(reached(() => find(page, "pickerContinue")))
            tryVerify(() => personaService.requests("/onboarding/substep/listening/channels/commit", "POST").length === 1, 20000)
            const sent = personaService.requests("/onboarding/substep/listening/channels/commit", "POST")[0].body
            compare(JSON.stringify(sent), JSON.stringify({ editedOutputs: { picked: ["morning-report", "reply-drafts", "voice-briefing",
                                                                                      "signal-engine", "mentions-watch"] } }))
            // The walk goes on to its next substep.
            tryVerify(() => find(page, "modulePickerCard") === null, 20000)
            tryVerify(() => { const r = personaService.requests("/onboarding/state", "GET"); return r.length >= 2 }, 20000)
            wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
            page.destroy()
        }

        // A tick, by click or by the space bar, changes its own row: the row stays the same item and
        // keeps the keyboard focus, and Tab goes on from it.
        function test_aTickKeepsTheRowAndItsFocus() {
            const page = open()
            const before = row(page, "reply-drafts")
            tick(page, "reply-drafts")
            verify(!checked(page, "reply-drafts"))
            compare(row(page, "reply-drafts"), before)
            const line = find(before, "moduleLine")
            verify(line.activeFocus, "the clicked row has the focus")
            keyClick(Qt.Key_Space)
            tryVerify(() => checked(page, "reply-drafts"))
            compare(row(page, "reply-drafts"), before)
            verify(line.activeFocus, "the focus stayed on the row")
            // The note of a hand-made setup keeps what is typed while other rows are ticked.
            tick(page, "crm-sync")
            const note = find(row(page, "crm-sync"), "assistedNoteField")
            mouseClick(reached(note))
            type("Zoho")
            tick(page, "mentions-watch")
            compare(find(row(page, "crm-sync"), "assistedNoteField"), note)
            compare(note.text, "Zoho")
        }

        // The picker in a narrow window, with a hand-made setup's note open.
        function test_narrowPicker_data() { return looks() }
        function test_narrowPicker(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(narrowPickerPage, root)
            tryVerify(() => row(page, "morning-report") !== null, 20000)
            tick(page, "erp-sync")
            tryVerify(() => find(row(page, "erp-sync"), "assistedNoteField") !== null)
            page.Window.window.update()
            verify(waitForRendering(page, 20000))
            if (appRenderDir.length > 0) {
                wait(300)  // only for the saved picture: what just appeared ends its fade first
                grabImage(page).save(appRenderDir + "/module_picker_narrow_" + data.tag + ".png")
            }
        }

        // A catalogue longer than a window: the first frame with rows draws the rows in sight and
        // no more, the rows past them are made after that frame, every one of them, and Tab walks
        // each row in turn to the last, which Space ticks.
        function test_aLongCatalogueMakesEveryRow() {
            const entries = []
            for (let i = 0; i < 100; ++i)
                entries.push({ id: "cap-" + i, displayName: "Capability " + i, userFacingDescription: "What it does.",
                               status: "shipped", isUserPickable: true, outcomeGroup: "listening", defaultChecked: i === 0 })
            personaService.answerNextWith("POST", "/onboarding/substep/module-picker/picker/generate", 200, { entries: entries })
            const page = createTemporaryObject(pickerPage, root)
            firstFrame.rows = -1
            firstFrame.page = page
            tryVerify(() => row(page, "cap-0") !== null, 20000)
            tryVerify(() => findAll(page, "moduleLine", []).length === 100, 20000)
            firstFrame.page = null
            const firstView = find(page, "modulePickerCard").firstViewRows
            verify(firstView < 100, "the window holds fewer rows than the catalogue: " + firstView)
            compare(firstFrame.rows, firstView, "rows drawn by the first frame with any")
            // Those were every row in sight: the first row left to later starts below the window.
            const firstLater = row(page, "cap-" + firstView)
            waitForItemPolished(firstLater.parent)
            verify(firstLater.mapToItem(null, 0, 0).y >= root.Window.height,
                   "cap-" + firstView + " at " + firstLater.mapToItem(null, 0, 0).y + " of " + root.Window.height)
            // Tab from the first row's line goes line, "More info", next line, ... to the last row.
            const first = find(row(page, "cap-0"), "moduleLine")
            first.forceActiveFocus(Qt.TabFocusReason)
            const seen = ["cap-0"]
            for (let i = 1; i < 100; ++i) {
                keyClick(Qt.Key_Tab)
                keyClick(Qt.Key_Tab)
                const id = "cap-" + i
                const line = find(row(page, id), "moduleLine")
                verify(line.activeFocus, "Tab reached " + id)
                seen.push(id)
            }
            compare(seen.length, 100)
            verify(!checked(page, "cap-99"))
            keyClick(Qt.Key_Space)
            tryVerify(() => checked(page, "cap-99"))
            compare(JSON.stringify(find(page, "modulePickerCard").model.picked), JSON.stringify(["cap-0", "cap-99"]))
        }

        // One failure, one message: a failed commit shows the page's own message and not the
        // client's generic one beside it; the page stays where the owner had scrolled, picks kept.
        function test_failedCommitKeepsItsPlace() {
            const page = createTemporaryObject(shortPickerPage, root)
            tryVerify(() => row(page, "morning-report") !== null, 20000)
            tick(page, "reply-drafts")
            const ticked = checked(page, "reply-drafts")
            const flick = find(page, "modulePickerScroller")
            const cont = find(page, "pickerContinue")
            tryVerify(() => flick.contentHeight > flick.height + 200, 20000, "the card scrolls in 700 px")
            for (let i = 0; i < 20 && !userInput.reachable(cont); ++i)
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -240)
            tryVerify(() => userInput.reachable(cont), 20000, "Continue in view")
            const placed = flick.contentY
            verify(placed > 0)
            personaService.answerNext("POST", "/onboarding/substep/module-picker/picker/commit", 500)
            personaService.takeToasts()
            mouseClick(cont)
            tryVerify(() => personaService.requests("/onboarding/substep/module-picker/picker/commit", "POST").length === 1, 20000)
            tryCompare(cont, "enabled", true, 20000)
            awaitToast("Couldn't save your selections. Please try again.")
            compare(personaService.takeToasts().length, 0)
            compare(AppScope.router.path, "/onboarding/module-picker")
            compare(flick.contentY, placed, "the page kept its place")
            compare(checked(page, "reply-drafts"), ticked)
        }

        // The save's answer held while the card waits, then refused: reached by the wheel and
        // clicked, or by Tab and pressed with Return, the page stays where it was scrolled, the
        // ticks as they were, the failure and Continue in sight, the keys on Continue if they were.
        function test_aHeldSaveThatFailsKeepsThePlace_data() {
            return [{ tag: "wheel and click", keys: false }, { tag: "Tab and Return", keys: true }]
        }
        function test_aHeldSaveThatFailsKeepsThePlace(data) {
            const page = createTemporaryObject(shortPickerPage, root)
            tryVerify(() => row(page, "morning-report") !== null, 20000)
            tick(page, "reply-drafts")
            tick(page, "mentions-watch")
            const picks = JSON.stringify(find(page, "modulePickerCard").model.picked)
            const flick = find(page, "modulePickerScroller")
            const cont = find(page, "pickerContinue")
            tryVerify(() => flick.contentHeight > flick.height + 200, 20000, "the card scrolls in 700 px")
            if (data.keys) {
                for (let i = 0; i < 60 && !cont.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(cont.activeFocus, "Tab reached Continue")
                verify(find(cont, "focusRing") !== null, "Continue shows where the keys are")
            } else {
                for (let i = 0; i < 20 && !userInput.reachable(cont); ++i)
                    mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -240)
            }
            tryVerify(() => userInput.reachable(cont), 20000, "Continue in view")
            const placed = flick.contentY
            verify(placed > 0)
            personaService.holdRefusal("POST", "/onboarding/substep/module-picker/picker/commit", 500, "Server error")
            personaService.takeToasts()
            if (data.keys)
                keyClick(Qt.Key_Return)
            else
                mouseClick(cont)
            tryVerify(() => personaService.heldAnswers() === 1, 20000, "the save waits on its answer")
            compare(flick.contentY, placed, "the page kept its place while saving")
            personaService.releaseAnswers()
            awaitToast("Couldn't save your selections. Please try again.")
            tryCompare(cont, "enabled", true, 20000)
            compare(AppScope.router.path, "/onboarding/module-picker")
            compare(flick.contentY, placed, "the page kept its place")
            verify(userInput.reachable(cont), "Continue in sight")
            compare(JSON.stringify(find(page, "modulePickerCard").model.picked), picks)
            verify(!checked(page, "reply-drafts") && checked(page, "mentions-watch"))
            if (data.keys) {
                tryVerify(() => cont.activeFocus, 20000, "the keys on Continue")
                verify(find(cont, "focusRing") !== null, "Continue shows again where the keys are")
            }
        }

        // A failed save is told only by its toast: in a laptop's window and in a narrow one, with
        // the page scrolled to its end, the toast stands clear of Continue, which can be pressed
        // again at once while it shows.
        function test_failedSaveToastClearOfContinue_data() {
            return [{ tag: "laptop", width: 1280, height: 800 }, { tag: "narrow", width: 800, height: 700 }]
        }
        function test_failedSaveToastClearOfContinue(data) {
            root.width = data.width
            root.height = data.height
            tryCompare(root.Window.window, "height", data.height)
            personaService.showToasts(true)
            const host = createTemporaryObject(toastHostComponent, root)
            const page = open()
            const flick = find(page, "modulePickerScroller")
            const cont = find(page, "pickerContinue")
            wheelDownUntil(flick, () => flick.atYEnd && userInput.reachable(cont), "Continue in view at the page's end")
            personaService.answerNext("POST", "/onboarding/substep/module-picker/picker/commit", 500)
            mouseClick(cont)
            const failure = function() {
                const column = find(host, "toastColumn")
                for (let i = 0; column && i < column.children.length; ++i) {
                    const c = column.children[i]
                    if (c.objectName === "toast" && c.titleText === "Couldn't save your selections. Please try again." && !c.isLeaving)
                        return c
                }
                return null
            }
            const rect = item => item.mapToItem(null, 0, 0, item.width, item.height)
            const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
            tryVerify(() => failure() !== null && failure().progress === 1, 20000, "the failure toast at rest")
            tryCompare(cont, "enabled", true, 20000)
            tryVerify(() => failure() !== null && !overlaps(rect(failure()), rect(cont)), 20000, "the toast clear of Continue")
            verify(failure() !== null && userInput.reachable(cont), "Continue within reach while the toast shows: " + userInput.lastReason())
            compare(AppScope.router.path, "/onboarding/module-picker")
        }

        function test_failuresKeepTheCard() {
            const page = open()
            tick(page, "erp-sync")
            tick(page, "pos-sync")
            personaService.answerNext("POST", "/onboarding/assisted-connect", 500)
            mouseClick(reached(() => find(page, "pickerContinue")))
            awaitToast("Couldn't save your selections. Please try again.")
            compare(AppScope.router.path, "/onboarding/module-picker")
            compare(personaService.requests("/onboarding/substep/module-picker/picker/commit", "POST").length, 0)
            verify(checked(page, "erp-sync") && checked(page, "pos-sync"))

            // Again: the setup that failed is asked for again; the commit fails next.
            personaService.answerNext("POST", "/onboarding/substep/module-picker/picker/commit", 500)
            tryCompare(find(page, "pickerContinue"), "enabled", true)
            mouseClick(reached(() => find(page, "pickerContinue")))
            awaitToast("Couldn't save your selections. Please try again.")
            compare(AppScope.router.path, "/onboarding/module-picker")
            tryCompare(find(page, "pickerContinue"), "enabled", true)
            verify(checked(page, "erp-sync"))
            render("module_picker_failed", 300)

            // The third press commits; no setup is asked for twice.
            mouseClick(reached(() => find(page, "pickerContinue")))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const categories = personaService.requests("/onboarding/assisted-connect", "POST").map(r => r.body.category)
            compare(JSON.stringify(categories.slice(1).sort()), JSON.stringify(["erp", "pos"]))
            compare(categories.length, 3)
        }
    }
}

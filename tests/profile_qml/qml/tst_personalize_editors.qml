import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Profile
import App.Views.Home
import App.Views

// The prompt and research editors on their routes, the hub below 840 px (its research card right
// under the profile card, its failure view, Refresh, the research editor opened from the card), and
// a tracked Facebook page and Instagram account, against the local service's seed and driven as a
// user in the narrow layout (the pages' own app bars hold back, "Hide keyboard" and Save).
// Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 800
    height: 1100

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    PostInsightsHost {}

    Component { id: instructionsRoute; InstructionsRoute { width: root.width; height: root.height } }
    Component { id: researchRoute; ResearchContextRoute { width: root.width; height: root.height } }
    // The research and prompt routes beside the shell's rail, as the app shows them.
    Component {
        id: researchBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            ResearchContextRoute { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }
    Component {
        id: instructionsBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            InstructionsRoute {
                id: railPage
                x: 72; width: parent.width - 72; height: parent.height
                route: ({ inputs: { key: "linkedinPostCreationPrompt" } })
            }
        }
    }
    Component {
        id: playbooksBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            PlaybooksSetupPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }
    Component { id: researchEditor; ResearchContextPage {} }
    Component { id: instructionsEditor; InstructionsPage { title: "LinkedIn Post Creation"; initialText: "Measured and specific." } }
    Component { id: hubPage; ProfilePage { width: root.width; height: root.height } }
    Component { id: trackedPage; TrackedPageDetailPage { width: root.width; height: root.height } }
    Component { id: trackerList; TrackerListPage { width: root.width; height: root.height } }
    // The shell's navigator as the app builds it: the router's shell pages made through the page
    // registry, each page pushed over the one it came from.
    Component {
        id: routedShell
        Item {
            property alias stack: shellStack
            width: root.width
            height: root.height
            PageRegistry { id: shellRegistry }
            RouteStackView {
                id: shellStack
                anchors.fill: parent
                registry: shellRegistry
                pages: AppScope.router ? AppScope.router.shellPages : []
            }
        }
    }
    // Every item of `objectName` drawn now: it and each item above it visible and not transparent.
    function drawnAll(item, objectName, out) {
        if (!item || item.visible === false || item.opacity === 0)
            return out
        if (item.objectName === objectName)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            drawnAll(kids[i], objectName, out)
        return out
    }

    UserTestCase {
        name: "PersonalizeEditors"
        when: windowShown

        function scene() { return root.Window.window.contentItem }
        function overlay() { return scene().parent || scene() }
        function render(name) {
            root.Window.window.update()
            verify(waitForRendering(scene(), 20000), "no frame drawn")
            if (appRenderDir.length > 0) {
                wait(150)  // only for the saved picture: what just appeared ends its fade first
                grabImage(scene()).save(appRenderDir + "/" + name + ".png")
            }
        }
        function puts(prefix) {
            return profileService.requests(prefix).filter(function(e) { return e.method === "PUT" })
        }
        function gets(prefix) {
            return profileService.requests(prefix).filter(function(e) { return e.method === "GET" })
        }
        function awaitToast(title) {
            tryVerify(function() { return profileService.toasts().indexOf(title) >= 0 }, 20000,
                      "toasts: " + profileService.toasts().join(" | "))
        }
        // The unsaved-changes question, answered with the button named `answer`.
        function answerLeave(answer) {
            let button = null
            tryVerify(function() { button = Tree.findShownNamed(overlay(), answer); return button !== null }, 20000, "no question")
            verify(Tree.findText(overlay(), "Do you want to save your changes before leaving?") !== null)
            mouseClick(reached(button))
            tryVerify(function() { return Tree.findShownNamed(overlay(), answer) === null })
        }
        // Escape asks, Escape dismisses the question, and Escape asks again; then "Cancel" stays.
        function escapeTwice() {
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") !== null }, 20000, "no question")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") === null })
            keyClick(Qt.Key_Escape)
            answerLeave("cancelButton")
        }
        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() { profileService.reset() }
        function cleanup() {
            DialogService.closeAll()
            testRouter.stop()
            AppTheme.setModeOverride("")
        }

        // The prompt route: its title, the stored text, "Hide keyboard" only while typing, a save
        // chosen on the way out that keeps the editor open, then leaving to "/profile".
        function test_instructions_route_data() { return looks() }
        function test_instructions_route(data) {
            AppTheme.setModeOverride(data.mode)
            testRouter.start("/profile/instructions/linkedinPostCreationPrompt")
            const page = createTemporaryObject(instructionsRoute, root, { route: { inputs: { key: "linkedinPostCreationPrompt" } } })
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(page, "editorField"); return field !== null }, 20000)
            verify(Tree.findText(page, "LinkedIn Post Creation") !== null)
            compare(field.text, "Measured and specific; lead with the result.")
            verify(Tree.findShownNamed(page, "hideKeyboard") === null, "not offered before the field has the focus")
            mouseClick(reached(field))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Two lines at most.")
            // No on-screen keyboard on the desktop, so nothing offers to hide one.
            verify(Tree.findShownNamed(page, "hideKeyboard") === null, "\"Hide keyboard\" offered on the desktop")
            render("personalize_instructions_route_" + data.tag)
            escapeTwice()

            profileService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "narrowBackButton")))
            answerLeave("saveButton")
            awaitToast("Saved")
            compare(puts("/user/prompts").length, 1)
            compare(puts("/user/prompts")[0].body.linkedinPostCreationPrompt, "Measured and specific; lead with the result. Two lines at most.")
            // Saved, the editor stays; the baseline moved, so back now leaves without asking.
            verify(Tree.findShownNamed(page, "editorField") !== null)
            compare(AppScope.router.path, "/profile/instructions/linkedinPostCreationPrompt")
            mouseClick(reached(() => Tree.findShownNamed(page, "narrowBackButton")))
            tryCompare(AppScope.router, "path", "/profile")
        }

        // Typed into, then left by its Back reached by Shift+Tab (or by Escape in the text), and
        // kept by Return on "Cancel" (or Escape): the keys go back into the text, the caret where it
        // was, so what is typed next goes on there; Escape from the text asks again.
        function test_staying_gives_the_keys_back_to_the_text_data() {
            const research = { page: "researchRoute", path: "/profile/research-context", back: "narrowBackButton" }
            const prompt = { page: "instructionsRoute", path: "/profile/instructions/linkedinPostCreationPrompt", back: "narrowBackButton" }
            const researchPopup = { page: "researchEditor", path: "/profile", back: "editorBack" }
            const promptPopup = { page: "instructionsEditor", path: "/profile", back: "editorBack" }
            const rows = []
            for (const [name, editor] of [["About You", research], ["prompt", prompt], ["About You over the hub", researchPopup],
                                          ["prompt over the hub", promptPopup]]) {
                rows.push(Object.assign({ tag: name + ", Back by Shift+Tab, Cancel by Return", byEscape: false }, editor))
                rows.push(Object.assign({ tag: name + ", Escape, Escape", byEscape: true }, editor))
            }
            return rows
        }
        function test_staying_gives_the_keys_back_to_the_text(data) {
            testRouter.start(data.path)
            const made = { researchRoute: researchRoute, instructionsRoute: instructionsRoute,
                           researchEditor: researchEditor, instructionsEditor: instructionsEditor }[data.page]
            const page = createTemporaryObject(made, root, data.page === "instructionsRoute"
                                               ? { route: { inputs: { key: "linkedinPostCreationPrompt" } } } : {})
            if (page.open)
                page.open()
            const where = () => page.contentItem && page.open ? page.contentItem : page
            const field = reached(() => Tree.findShownNamed(where(), "editorField"))
            tryVerify(() => !page.viewModel || page.viewModel.loading !== true, 20000)
            mouseClick(field)
            tryVerify(() => field.activeFocus, 20000, "the text did not take the keys")
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Two lines at most.")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            const before = field.text
            const caret = field.cursorPosition
            const held = () => root.Window.window.activeFocusItem
            const heldName = () => held() ? held().objectName || String(held()) : "nothing"
            const asked = () => Tree.findShownNamed(overlay(), "cancelButton") !== null

            if (data.byEscape) {
                keyClick(Qt.Key_Escape)
            } else {
                const back = reached(() => Tree.findShownNamed(where(), data.back))
                for (let i = 0; i < 20 && held() !== back; ++i)
                    keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                verify(held() === back, "the keys never reached Back, at " + heldName())
                keyClick(Qt.Key_Space)
            }
            tryVerify(asked, 20000, "no question")
            if (data.byEscape) {
                keyClick(Qt.Key_Escape)
            } else {
                const cancel = Tree.findShownNamed(overlay(), "cancelButton")
                for (let i = 0; i < 4 && held() !== cancel; ++i)
                    keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                verify(held() === cancel, "the keys never reached Cancel, at " + heldName())
                keyClick(Qt.Key_Return)
            }
            tryVerify(() => !asked(), 20000, "the question stayed open")
            compare(AppScope.router.path, data.path, "staying left the page")
            tryVerify(() => held() === field, 20000, "the keys went to " + heldName() + ", not back into the text")
            compare(field.cursorPosition, caret, "the caret moved")

            type(" it")
            compare(field.text, before.slice(0, caret) + " it" + before.slice(caret))
            verify(!asked(), "typing pressed Back again")
            keyClick(Qt.Key_Escape)
            tryVerify(asked, 20000, "Escape in the text did not ask again")
            if (page.open)
                verify(page.opened, "the editor closed under the question")
        }

        // A prompt that could not be read opens no editor: the error with "Try Again", Save off.
        function test_instructions_route_failed_load() {
            profileService.answerNext("GET", "/user/prompts", 500)
            testRouter.start("/profile/instructions/customPrompt")
            const page = createTemporaryObject(instructionsRoute, root, { route: { inputs: { key: "customPrompt" } } })
            let retry = null
            tryVerify(function() { retry = Tree.findShownNamed(page, "tryAgain"); return retry !== null }, 20000)
            verify(Tree.findText(page, "customPrompt") !== null, "a key outside the table is its own title")
            verify(Tree.findShownNamed(page, "editorField") === null)
            verify(!Tree.findShownNamed(page, "editorSave").enabled)
            render("personalize_instructions_failed")
            mouseClick(reached(retry))
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(page, "editorField"); return field !== null }, 20000)
            compare(field.text, "")
            verify(field.placeholderText === "Start writing...")
            verify(Tree.findShownNamed(page, "editorSave").enabled)
        }

        // The research route: a save chosen on the way out that fails stays on the page with its
        // toast; Save pressed twice sends one PUT; Discard leaves to "/profile".
        function test_research_route_data() { return looks() }
        function test_research_route(data) {
            AppTheme.setModeOverride(data.mode)
            testRouter.start("/profile/research-context")
            const page = createTemporaryObject(researchRoute, root)
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(page, "editorField"); return field !== null }, 20000)
            verify(Tree.findText(page, "About You") !== null)
            compare(field.text, "")
            mouseClick(reached(field))
            type("Ward 4 organiser.")
            render("personalize_research_route_" + data.tag)
            escapeTwice()

            profileService.answerNext("PUT", "/user/profile", 500)
            profileService.clearToasts()
            mouseClick(reached(() => Tree.findShownNamed(page, "narrowBackButton")))
            answerLeave("saveButton")
            awaitToast("Failed to save")
            compare(profileService.toasts(), ["Failed to save"])
            compare(AppScope.router.path, "/profile/research-context")
            compare(Tree.findShownNamed(page, "editorField").text, "Ward 4 organiser.")

            profileService.clearJournal()
            const save = Tree.findShownNamed(page, "editorSave")
            mouseClick(reached(save))
            mouseClick(reached(save))
            awaitToast("Research context saved")
            compare(puts("/user/profile").length, 1)
            compare(puts("/user/profile")[0].body, { researchContext: "Ward 4 organiser." })

            mouseClick(reached(field))
            type(" More.")
            mouseClick(reached(() => Tree.findShownNamed(page, "narrowBackButton")))
            answerLeave("discardButton")
            tryCompare(AppScope.router, "path", "/profile")
        }

        // The rail's Setup lands a member who may view but not edit the research data on "About
        // You": the text is read-only and says so, typing changes nothing, and there is nothing to save.
        function test_research_route_view_only() {
            verify(profileService.actForTeam("usr-mendara-staff", "usr-mendara-owner"))
            profileService.actAsMemberHolding(["research_view"])
            testRouter.start("/profile/research-context")
            const page = createTemporaryObject(researchRoute, root)
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(page, "editorField"); return field !== null }, 20000)
            const note = Tree.findShownNamed(page, "editorReadOnlyNote")
            verify(note !== null, "no reason given")
            compare(note.text, "View only \u2014 ask the owner to change this.")
            compare(field.placeholderText, "Nothing written here yet.")
            mouseClick(reached(field))
            type("Ward 4 organiser.")
            compare(field.text, "")
            compare(Tree.findShownNamed(page, "editorSave"), null)
        }

        // A member who may not view the research data lands there too: the page says it has no
        // access, offers no retry and reads nothing of the account's profile.
        function test_research_route_refused() {
            verify(profileService.actForTeam("usr-mendara-staff", "usr-mendara-owner"))
            profileService.clearJournal()
            testRouter.start("/profile/research-context")
            const page = createTemporaryObject(researchRoute, root)
            let title = null
            tryVerify(function() { title = Tree.findShownNamed(page, "pageErrorTitle"); return title !== null && title.visible }, 20000)
            compare(title.text, "You don't have access to this")
            const retry = Tree.findShownNamed(page, "tryAgain")
            verify(retry === null || !retry.visible, "a refusal offered a retry")
            compare(profileService.requests("/user/profile").length, 0)
        }

        // "About You", a prompt and a playbook rule left by the rail with an edit: the
        // unsaved-changes question; Cancel stays with the edit, asked again Discard goes where the
        // rail points, and nothing was saved.
        function test_editor_left_by_the_rail_data() {
            return [
                { tag: "research context", frame: researchBesideRail, path: "/profile/research-context", put: "/user/profile",
                  field: "editorField", begin: "" },
                { tag: "prompt", frame: instructionsBesideRail, path: "/profile/instructions/linkedinPostCreationPrompt",
                  put: "/user/prompts", field: "editorField", begin: "" },
                { tag: "playbook rule", frame: playbooksBesideRail, path: "/profile/playbooks", put: "/notes/",
                  field: "ruleEditField", begin: "rule_note-m-pb1" },
            ]
        }
        function test_editor_left_by_the_rail(data) {
            testRouter.start("/profile")
            AppScope.router.push(data.path)
            const frame = createTemporaryObject(data.frame, root)
            if (data.begin !== "") {
                // The rule's text opens its edit field in place.
                let content = null
                tryVerify(function() { const row = Tree.findShownNamed(frame.page, data.begin); content = row ? Tree.findShownNamed(row, "ruleContent") : null
                                       return content !== null && userInput.reachable(content) }, 20000)
                mouseClick(content)
            }
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(frame.page, data.field); return field !== null && userInput.reachable(field) }, 20000)
            mouseClick(field)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Ward 4 organiser.")
            const typed = field.text
            verify(frame.page.viewModel.hasUnsavedChanges)
            profileService.clearJournal()
            for (const answer of ["cancelButton", "discardButton"]) {
                mouseClick(reached(() => Tree.findShownNamed(frame, "rail_dashboard")))
                answerLeave(answer)
                if (answer === "cancelButton") {
                    compare(AppScope.router.path, data.path, "Cancel left the page")
                    compare(Tree.findShownNamed(frame.page, data.field).text, typed)
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard")
            compare(puts(data.put).length, 0, "Discard saved")
        }

        // "About You" and a prompt saved, then left by the rail before the answer came: the
        // question's Save waits for that save and sends nothing more; gone through, the page goes
        // where the rail points, refused, it stays with what was typed.
        function test_editor_left_while_its_save_runs_data() {
            return [
                { tag: "research context", frame: researchBesideRail, path: "/profile/research-context", put: "/user/profile",
                  refused: false },
                { tag: "prompt", frame: instructionsBesideRail, path: "/profile/instructions/linkedinPostCreationPrompt",
                  put: "/user/prompts", refused: false },
                { tag: "research context refused", frame: researchBesideRail, path: "/profile/research-context",
                  put: "/user/profile", refused: true },
            ]
        }
        function test_editor_left_while_its_save_runs(data) {
            testRouter.start("/profile")
            AppScope.router.push(data.path)
            const frame = createTemporaryObject(data.frame, root)
            let field = null
            tryVerify(function() { field = Tree.findShownNamed(frame.page, "editorField"); return field !== null && userInput.reachable(field) }, 20000)
            mouseClick(field)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Ward 4 organiser.")
            const typed = field.text
            profileService.clearJournal()
            if (data.refused)
                profileService.holdRefusal("PUT", data.put, 500, "Server error")
            else
                profileService.holdAnswer("PUT", data.put)
            mouseClick(reached(() => Tree.findShownNamed(frame.page, "editorSave")))
            tryVerify(function() { return profileService.heldAnswers() === 1 }, 20000, "the save held")
            mouseClick(reached(() => Tree.findShownNamed(frame, "rail_dashboard")))
            answerLeave("saveButton")
            compare(AppScope.router.path, data.path, "left before the save had its answer")
            profileService.releaseAnswers()
            if (data.refused) {
                awaitToast("Failed to save")
                tryVerify(function() { return !frame.page.viewModel.busy }, 20000)
                compare(AppScope.router.path, data.path, "a refused save left the page")
                compare(Tree.findShownNamed(frame.page, "editorField").text, typed)
            } else {
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
            }
            compare(puts(data.put).length, 1)
        }

        // Below 840 px the research card follows the profile card; the card opens the research
        // editor over the hub, and closing it refreshes the hub. Refresh reads both entries again.
        function test_hub_narrow_data() { return looks() }
        function test_hub_narrow(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(hubPage, root)
            let research = null
            tryVerify(function() { research = Tree.findShownNamed(page, "researchCard"); return research !== null }, 20000)
            const tracker = Tree.findShownNamed(page, "trackerRow_news")
            verify(research.mapToItem(page, 0, 0).y < tracker.mapToItem(page, 0, 0).y, "research second")
            verify(research.mapToItem(page, 0, 0).y > Tree.findShownNamed(page, "profileCard").mapToItem(page, 0, 0).y)
            render("personalize_hub_narrow_" + data.tag)

            profileService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "hubRefresh")))
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null && gets("/user/prompts").length === 1 }, 20000)
            compare(gets("/user/profile").length, 1)

            profileService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "researchCard")))
            // The editor opens over the window (its items live in the overlay).
            tryVerify(function() { return Tree.findText(overlay(), "About You") !== null })
            tryVerify(function() { return Tree.findShownNamed(overlay(), "editorField") !== null }, 20000)
            render("personalize_research_editor_" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(overlay(), "editorBack")))
            tryVerify(function() { return Tree.findText(overlay(), "About You") === null })
            // Left without saving, the hub still reads everything again.
            tryVerify(function() { return gets("/user/prompts").length === 1 }, 20000)
        }

        // A row of "Add Tracker" pushes that type's form and waits: a tracker added loads the hub
        // again (from its cache, which may revalidate behind it); a form left does nothing.
        function test_hub_add_tracker() {
            testRouter.start("/profile")
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            for (const added of [false, true]) {
                mouseClick(reached(() => Tree.findShownNamed(page, "hubAddTracker")))
                let row = null
                tryVerify(function() { row = Tree.findShownNamed(overlay(), "addTracker_youtube"); return row !== null })
                verify(Tree.findText(overlay(), "Choose a content source to track") !== null)
                mouseClick(reached(row))
                tryCompare(AppScope.router, "path", "/profile/track/youtube/add")
                profileService.clearJournal()
                if (added) AppScope.router.popWithResult(true)
                else AppScope.router.pop()
                tryCompare(AppScope.router, "path", "/profile")
                if (added) {
                    tryVerify(function() { return gets("/decisions").length === 1 }, 20000)
                    tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
                } else {
                    wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
                    compare(profileService.requests("/").length, 0)
                }
            }
        }

        // A back request on the hub: at the root the back key asks "Exit App"; cancelling keeps
        // the page and the question comes again, the mouse's back path asks too, and "Exit" closes
        // the app. With a page below, the back key pops to it and asks nothing.
        function test_hub_back_at_root() {
            testRouter.start("/profile")
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            for (let round = 0; round < 2; ++round) {
                // The back key, then Alt+Left.
                if (round === 0) keyClick(Qt.Key_Back)
                else keyClick(Qt.Key_Left, Qt.AltModifier)
                let cancel = null
                tryVerify(function() { cancel = Tree.findShownNamed(overlay(), "cancelButton"); return cancel !== null }, 20000, "no question")
                verify(Tree.findText(overlay(), "Exit App") !== null)
                verify(Tree.findText(overlay(), "Are you sure you want to exit?") !== null)
                verify(Tree.findText(overlay(), "Exit") !== null)
                mouseClick(reached(cancel))
                tryVerify(function() { return Tree.findShownNamed(overlay(), "cancelButton") === null })
                compare(AppScope.router.path, "/profile")
                verify(Tree.findShownNamed(page, "hubContent") !== null)
                compare(profileService.quits(), 0)
            }
            // Dismissed with Escape: the page stays too.
            AppScope.router.back()
            tryVerify(function() { return Tree.findShownNamed(overlay(), "confirmButton") !== null }, 20000, "no question")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return Tree.findShownNamed(overlay(), "confirmButton") === null })
            compare(AppScope.router.path, "/profile")
            compare(profileService.quits(), 0)
            // The shell's back path (the mouse's back button), then "Exit".
            AppScope.router.back()
            let exit = null
            tryVerify(function() { exit = Tree.findShownNamed(overlay(), "confirmButton"); return exit !== null }, 20000, "no question")
            mouseClick(reached(exit))
            tryVerify(function() { return profileService.quits() === 1 }, 20000, "the app was not asked to close")
        }

        function test_hub_back_with_page_below() {
            testRouter.start("/dashboard")
            AppScope.router.push("/profile")
            tryCompare(AppScope.router, "path", "/profile")
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            keyClick(Qt.Key_Back)
            tryCompare(AppScope.router, "path", "/dashboard")
            wait(100)  // nothing marks a dialog that does not open: a pause, then the check
            compare(Tree.findShownNamed(overlay(), "confirmButton"), null)
            compare(profileService.quits(), 0)
        }

        // A first load whose profile failed: "Failed to load profile data" and "Retry", which
        // loads again.
        function test_hub_failure_data() { return looks() }
        function test_hub_failure(data) {
            AppTheme.setModeOverride(data.mode)
            profileService.answerNext("GET", "/user/profile", 500)
            const page = createTemporaryObject(hubPage, root)
            tryVerify(function() { return Tree.findText(page, "Failed to load profile data") !== null }, 20000)
            render("personalize_hub_failure_" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(page, "hubRetry")))
            tryVerify(function() { return Tree.findShownNamed(page, "hubContent") !== null }, 20000)
            verify(Tree.findText(page, "Avery Lindqvist") !== null)
        }

        // The list's plus opens the form on the router and waits: the form closing with a tracker
        // added reads page 1 again; closing without one reads nothing.
        function test_list_reloads_after_add() {
            testRouter.start("/profile/track/news")
            const page = createTemporaryObject(trackerList, root, { route: { inputs: { type: "news" } } })
            tryVerify(function() { return Tree.findText(page, "Harbour Gazette") !== null }, 20000)
            verify(Tree.findText(page, "News Tracker") !== null)
            for (const added of [false, true]) {
                profileService.clearJournal()
                mouseClick(reached(() => Tree.findShownNamed(page, "addTrackerAction")))
                tryCompare(AppScope.router, "path", "/profile/track/news/add")
                if (added) AppScope.router.popWithResult(true)
                else AppScope.router.pop()
                tryCompare(AppScope.router, "path", "/profile/track/news")
                if (added)
                    tryVerify(function() { return gets("/tracking/news/feeds").length === 1 }, 20000)
                else {
                    wait(200)  // nothing marks a request that is not sent: a pause, then the check that none went out
                    compare(gets("/tracking/news/feeds").length, 0)
                }
            }
        }

        // A list's "+" pressed by the keys (Tab to it, Return) and by the mouse: the tracker form
        // opens with the keys in the tracker's name, so what is typed at once lands there.
        function test_tracker_form_opens_in_its_name_data() {
            return [{ tag: "by keys", byKeys: true }, { tag: "by mouse", byKeys: false }]
        }
        function test_tracker_form_opens_in_its_name(data) {
            testRouter.start("/profile/track/news")
            const shell = createTemporaryObject(routedShell, root)
            let list = null
            tryVerify(function() { list = shell.stack.currentItem; return list && !shell.stack.busy && list.objectName === "trackerListPage" }, 20000)
            tryVerify(function() { return Tree.findText(list, "Harbour Gazette") !== null }, 20000)
            const add = reached(() => Tree.findShownNamed(list, "addTrackerAction"))
            if (data.byKeys) {
                list.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
                tabUntilFocused(add, "the + button")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(add)
            }
            tryCompare(AppScope.router, "path", "/profile/track/news/add")
            let form = null
            tryVerify(() => { form = shell.stack.currentItem; return form && form !== list }, 20000, "the form never came")
            // No click into the form, and no wait for it to settle: the words are typed as it comes in,
            // as a user types at once, and go where the keys were left.
            type("Harbour")
            tryVerify(() => !shell.stack.busy, 20000, "the form never settled")
            const name = findChild(form, "trackerNameField")
            compare(name.text, "Harbour", "what was typed at once is not in the name")
            verify(name.editorFocused)
        }

        // A Facebook card pushes its tracked page as a page of its own: one app bar with one back
        // arrow, the figures it carries offered as "Insights", and back returns to the same list,
        // not read again. Opened a second time from the other card.
        function test_list_pushes_tracked_page() {
            testRouter.start("/profile/track/facebook")
            const shell = createTemporaryObject(routedShell, root)
            const settled = function() { return shell.stack.currentItem && !shell.stack.busy }
            tryVerify(function() { return settled() && shell.stack.currentItem.objectName === "trackerListPage" }, 20000)
            const list = shell.stack.currentItem
            let card = null
            tryVerify(function() { card = Tree.findText(list, "Lindqvist for Council"); return card !== null }, 20000)
            verify(Tree.findText(list, "Followers: 12500") !== null, "the count as received in card mode")
            verify(Tree.findText(list, "more") !== null, "a 130-character description has its toggle")
            tryVerify(function() { return !list.viewModel.loading })
            for (const name of ["Lindqvist for Council", "Harbour Market Traders"]) {
                profileService.clearJournal()
                mouseClick(reached(() => Tree.findText(list, name)))
                tryCompare(AppScope.router, "path", "/profile/track/facebook/page")
                tryVerify(function() { return settled() && shell.stack.currentItem.objectName === "trackedPageDetailPage" }, 20000)
                const detail = shell.stack.currentItem
                compare(shell.stack.depth, 2)
                compare(detail.tracked.name, name)
                const bars = drawnAll(shell, "narrowAppBar", [])
                compare(bars.length, 1, "one top bar")
                compare(drawnAll(shell, "narrowBackButton", []).length, 1, "one back arrow")
                if (name === "Lindqvist for Council") {
                    tryVerify(function() { return Tree.findText(detail, "12.5K") !== null }, 20000)
                    // A tracked page has no account to fetch insights with: each post still opens
                    // the insights sheet with the figures it carries.
                    let insights = null
                    tryVerify(function() { insights = Tree.findShownNamed(detail, "postInsights"); return insights !== null }, 20000, "Insights offered")
                    mouseClick(reached(insights))
                    tryVerify(function() { return Tree.findShownNamed(overlay(), "closeInsights") !== null }, 20000, "the sheet opens")
                    mouseClick(reached(() => Tree.findShownNamed(overlay(), "closeInsights")))
                    tryVerify(function() { return Tree.findShownNamed(overlay(), "closeInsights") === null }, 20000)
                }
                mouseClick(reached(() => Tree.findShownNamed(bars[0], "narrowBackButton")))
                tryCompare(AppScope.router, "path", "/profile/track/facebook")
                tryVerify(function() { return settled() && shell.stack.depth === 1 }, 20000)
                verify(shell.stack.currentItem === list, "the list it was left on")
                verify(Tree.findText(list, "Harbour Market Traders") !== null)
                compare(gets("/tracking").length, 0, "the list is not read again")
            }
        }

        // A tracked Facebook page: its header with the follower count in the count format and the
        // long description's "more", then its public posts; an Instagram account without a handle
        // says "Could not load posts" and asks nothing.
        function test_tracked_page_data() { return looks() }
        function test_tracked_page(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(trackedPage, root, {
                platform: "facebook",
                tracked: { id: "trk-m-fb-1", name: "Lindqvist for Council", url: "https://facebook.example/lindqvistforcouncil",
                           followerCount: 12500, likeCount: 11800,
                           description: "Council member for Ward 4. Housing, transit and the budget, every week. Town halls on the first Monday of the month; questions welcome below." }
            })
            tryVerify(function() { return Tree.findText(page, "12.5K") !== null }, 20000)
            verify(Tree.findText(page, "11.8K") !== null)
            verify(Tree.findText(page, "more") !== null)
            tryVerify(function() { return Tree.findText(page, "Highlights from Saturday's surgery.") !== null }, 20000)
            render("personalize_tracked_page_" + data.tag)
            mouseClick(reached(() => Tree.findText(page, "more")))
            verify(Tree.findText(page, "less") !== null)

            profileService.clearJournal()
            const handleless = createTemporaryObject(trackedPage, root, { platform: "instagram", tracked: { name: "" } })
            tryVerify(function() { return Tree.findText(handleless, "Could not load posts") !== null }, 20000)
            verify(Tree.findText(handleless, "Instagram Account") !== null)
            compare(profileService.requests("/").length, 0)
            render("personalize_tracked_page_failed_" + data.tag)
        }
    }
}

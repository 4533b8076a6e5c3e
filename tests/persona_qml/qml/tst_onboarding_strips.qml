import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The onboarding strips as they show: the flavour line changing every interval (shortened) and
// nothing for a role without lines; "What I am learning" polling the local service until its
// source is done; the remarks capped at three with their "via" lines. Renders in both themes.
Item {
    id: root
    width: 900
    height: 700
    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: flavorStrip; OnboardingFlavorStrip { width: 700; intervalMs: 60 } }
    Component { id: ingestionStrip; IngestionProgressStrip { width: 700; intervalMs: 500 } }
    Component { id: hookStrip; PamperingHookStrip { width: 700 } }
    Component { id: personaStrip; PersonaFlavorStrip { width: 700; intervalMs: 60 } }
    Component { id: walkerPage; OnboardingWalkerPage { width: root.width; height: root.height } }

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
    function countNamed(item, prefix) {
        if (!item || item.visible === false)
            return 0
        let n = item.objectName && item.objectName.indexOf(prefix) === 0 ? 1 : 0
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            n += countNamed(kids[i], prefix)
        return n
    }

    UserTestCase {
        name: "OnboardingStrips"
        when: windowShown
        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function init() {
            personaService.reset()
            personaService.clearJournal()
        }
        function cleanup() { AppTheme.setModeOverride("") }

        function test_flavorLineRotates_data() { return looks() }
        function test_flavorLineRotates(data) {
            AppTheme.setModeOverride(data.mode)
            const strip = createTemporaryObject(flavorStrip, root, { roleId: "founder", y: 40 })
            verify(strip.visible && strip.rotating)
            const first = strip.line
            verify(find(strip, "flavor-" + first))
            tryVerify(() => strip.line !== first, 20000)
            render("flavor_strip_" + data.tag, 300)
            const none = createTemporaryObject(flavorStrip, root, { roleId: "" })
            verify(!none.visible)
            compare(none.implicitHeight, 0)
        }

        // A short line after a long one: once the long one has faded, the pair (dot and line) is as
        // wide as the short line, so the dot stands beside it rather than where the long line began.
        function test_dotFollowsAShorterLine() {
            const longLine = "Mapping how investors talk about your space, one thread at a time."
            const strip = createTemporaryObject(flavorStrip, root, { lines: [longLine, "Short."], intervalMs: 400, y: 40 })
            tryCompare(strip, "line", longLine, 20000)
            tryCompare(strip, "line", "Short.", 20000)
            const shown = find(strip, "flavor-Short.")
            verify(shown)
            const box = shown.parent
            tryVerify(() => box.width < 100, 20000, "the line's box follows the short line (box " + box.width + ")")
            verify(shown.contentWidth <= box.width + 1)
        }

        // The walker's loading view: the lines of the persona the device keeps as picked, rotating.
        function test_personaStripFollowsThePickedPersona() {
            personaService.renewScope(JSON.stringify({ verticalId: "default", selections: { role: "politician", accountType: "self" },
                                                       completedAt: "2026-12-19T10:00:00.000" }))
            const lines = ["Cross-referencing your speeches.", "Reading the room in your constituency.",
                           "Pulling who said what about you this week.", "Mapping your stances on the issues you care about.",
                           "Stitching your past statements into a brief.", "Quietly catching what others missed."]
            const strip = createTemporaryObject(personaStrip, root, { y: 40 })
            tryVerify(() => strip.visible && strip.rotating, 20000)
            verify(lines.indexOf(strip.line) >= 0, strip.line)
            const first = strip.line
            tryVerify(() => strip.line !== first, 20000)
            verify(lines.indexOf(strip.line) >= 0, strip.line)
            // No persona picked: nothing at all.
            personaService.renewScope()
            const none = createTemporaryObject(personaStrip, root)
            tryVerify(() => AppScope.verticalOnboarding.hydrated)
            wait(100)  // nothing marks a strip that stays hidden: a pause, then the check
            verify(!none.visible)
            verify(!none.rotating)
        }

        // The walker's loading view carries the picked persona's line under its placeholder.
        function test_walkerLoadingShowsThePersonaLine() {
            personaService.renewScope(JSON.stringify({ verticalId: "default", selections: { role: "founder" }, completedAt: null }))
            const lines = ["Pulling your last six months of writing.", "Mapping how investors talk about your space.",
                           "Reading what your competitors said this week.", "Stitching together your thought-leadership voice.",
                           "Watching for moves in your market.", "Quietly prepping your next post."]
            testRouter.start("/onboarding/walker")
            // The page loads for as long as the state's answer is held.
            personaService.holdAnswer("GET", "/onboarding/state")
            const page = createTemporaryObject(walkerPage, root)
            tryVerify(() => find(page, "walkerLoadingView") !== null, 20000)
            tryVerify(() => {
                const strip = find(find(page, "walkerLoadingView"), "personaFlavorStrip")
                return strip !== null && lines.indexOf(strip.line) >= 0 && strip.rotating
            }, 20000)
            render("walker_loading_flavor", 300)
            tryVerify(() => personaService.heldAnswers() === 1, 20000, "the state's read reached the service")
            personaService.releaseAnswers()
            // The page goes once its state has come, as a user would leave it.
            tryVerify(() => find(page, "walkerLoadingView") === null, 20000)
            page.destroy()
            testRouter.stop()
        }

        function test_ingestionSettles_data() { return looks() }
        function test_ingestionSettles(data) {
            AppTheme.setModeOverride(data.mode)
            personaService.setIngestion([{ connector: "linkedin", label: "LinkedIn" }, { connector: "zoho_books", label: "" }])
            const strip = createTemporaryObject(ingestionStrip, root, { y: 40 })
            tryVerify(() => strip.visible, 20000)
            verify(find(strip, "ingestion-row-linkedin"))
            tryVerify(() => find(strip, "ingestion-spinner") !== null, 20000)
            render("ingestion_strip_learning_" + data.tag, 300)
            tryVerify(() => !strip.polling && countNamed(strip, "ingestion-check") === 2, 20000)
            // The connector without a label is listed under its own name.
            verify(find(find(strip, "ingestion-row-zoho_books"), "ingestion-name").text === "zoho_books")
            const polls = personaService.requests("/onboarding/ingestion-status", "GET").length
            compare(polls, 4)  // the second source settles one poll after the first
            wait(300)  // polling has stopped: a pause longer than its period, then the count again
            compare(personaService.requests("/onboarding/ingestion-status", "GET").length, polls)
            render("ingestion_strip_done_" + data.tag, 300)
        }

        function test_ingestionHiddenWithoutSources() {
            const strip = createTemporaryObject(ingestionStrip, root)
            tryVerify(() => personaService.requests("/onboarding/ingestion-status", "GET").length === 1, 20000)
            wait(300)  // nothing marks a strip that stays hidden: a pause, then the check
            verify(!strip.visible)
            compare(personaService.requests("/onboarding/ingestion-status", "GET").length, 1)
        }

        function test_hooksCappedWithSources_data() { return looks() }
        function test_hooksCappedWithSources(data) {
            AppTheme.setModeOverride(data.mode)
            const strip = createTemporaryObject(hookStrip, root, {
                y: 40,
                hooks: [{ text: "Your posts get twice the replies of your peers", confidence: 0.9, source: "LinkedIn" },
                        { text: "Too unsure", confidence: 0.5 },
                        { text: "Guests praise the waiting time", confidence: 60, source: "   " },
                        { text: "Your newsletter is read to the end", confidence: 0.7, source: "" },
                        { text: "Dropped by the cap", confidence: 0.95 }]
            })
            compare(strip.shownHooks.length, 3)
            compare(JSON.stringify(strip.shownHooks.map(h => h.text)),
                    JSON.stringify(["Your posts get twice the replies of your peers", "Guests praise the waiting time",
                                    "Your newsletter is read to the end"]))
            compare(countNamed(strip, "hookSource"), 1)
            tryVerify(() => strip.entered)
            render("pampering_strip_" + data.tag, 300)
            const empty = createTemporaryObject(hookStrip, root, { hooks: [{ text: "low", confidence: 0.2 }] })
            verify(!empty.visible)
            compare(empty.implicitHeight, 0)
        }
    }
}

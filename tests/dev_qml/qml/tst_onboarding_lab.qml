import QtQuick
import QtTest
import "../../support/qml"
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Dev

// The onboarding lab driven as a user: the frame's persona menu, mode toggle and step chips, and the
// first six steps with their picks, ticks and toggles, for known personas and one outside the
// tables. No case may make a request (every one is refused and counted).
Item {
    id: root
    width: 1400
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: labPage; OnboardingLabPage { anchors.fill: parent } }

    readonly property var stranger: ({ id: "nobody", label: "Nobody · Test persona", isIndividual: true, name: "Nobody",
                                       descriptor: "someone · somewhere", headline: "Doing something — somewhere",
                                       stage: "early", currentStrategy: "(none)", currentRhythm: "fresh setup",
                                       vertical: "other-individual", connections: [] })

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
        out = out || []
        if (!item || item.visible === false)
            return out
        if (item.objectName === objectName)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        return out
    }
    function findText(item, text) {
        if (!item || item.visible === false)
            return null
        if (typeof item.text === "string" && item.text === text)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        id: tc
        name: "OnboardingLab"
        when: windowShown
        property var page: null

        function init() {
            AppTheme.setModeOverride("light")
            page = createTemporaryObject(labPage, root)
            verify(page)
            settle()
        }
        function cleanup() {
            // Put back before the checks, so a failed case leaves no brand or theme behind.
            labBrand.use("mendara")
            AppTheme.setModeOverride("")
            compare(labNetwork.requestCount, 0, "the lab made no request")
        }

        // Lets bindings, loaders and polish run; a fixed frame wait would stall when nothing repaints.
        function settle() { wait(10) }
        function scroller() { return find(page, "labScroller") }
        // Scrolls the lab so the item is in view, as a user would, then clicks its middle.
        function reveal(item) {
            const s = scroller()
            const p = item.mapToItem(s.contentItem, 0, 0)
            if (p.y < s.contentY || p.y + item.height > s.contentY + s.height)
                s.contentY = Math.max(0, Math.min(p.y - 80, s.contentHeight - s.height))
            settle()
        }
        function click(item) {
            verify(item, "an item to click")
            reveal(item)
            mouseClick(reached(item))
            settle()
        }
        function clickName(name) { click(find(page, name)) }
        function chip(n) { clickName("stepChip" + n) }
        function mode(value) { clickName("segment_" + value) }
        function step() { return find(page, "stepColumn").item }
        function pickPersona(index) {
            clickName("personaPill")
            const row = find(T.Overlay.overlay, "popupRow" + index)
            verify(row, "menu row " + index)
            mouseClick(reached(row))
            settle()
        }

        function test_opening() {
            compare(find(page, "stepChip1").selected, true)
            compare(find(page, "stepHint").text, "V2's gating question — sets the catalog frame.")
            compare(find(page, "personaLabel").text, "Arav · Pre-PMF B2B founder")
            verify(findText(page, "Rendering as:"))
            compare(find(page, "segment_reonboarding").selected, true)
            compare(find(page, "segment_fresh").selected, false)
            compare(step().objectName, "step1BusinessOrSelf")
            compare(find(step(), "choiceIndividual").selected, true)
            compare(find(step(), "choiceIndividual").chosenBefore, true)
            compare(page.title, "Onboarding lab — design sandbox")
        }

        function test_goalsStepWidensTheColumn() {
            compare(find(page, "stepColumn").width, 720)
            chip(6)
            compare(step().objectName, "step5Goals")
            compare(find(page, "stepColumn").width, 1040)
            chip(7)
            compare(find(page, "stepColumn").width, 720)
        }

        function test_welcomeFollowsTheMode() {
            chip(3)
            compare(step().objectName, "step3WelcomeBack")
            mode("fresh")
            compare(step().objectName, "step3WelcomeFresh")
            compare(find(page, "stepChip3").selected, true)
            compare(find(page, "segment_fresh").selected, true)
        }

        // The menu lists the ten in table order with the current one marked; a pick re-renders the
        // current step for that persona and keeps the step and the mode. Opened twice; Escape keeps all.
        function test_personaMenu() {
            chip(2)
            verify(findText(step(), "What's your line of work?"))
            clickName("personaPill")
            const labels = []
            for (let i = 0; i < 10; ++i) {
                const row = find(T.Overlay.overlay, "popupRow" + i)
                verify(row, "row " + i)
                labels.push(row.modelData.label)
                compare(row.rowSelected, i === 0)
            }
            verify(!find(T.Overlay.overlay, "popupRow10"))
            compare(labels[6], "Hillcrest Farms · Multi-shed poultry")
            keyClick(Qt.Key_Escape)
            settle()
            compare(find(page, "personaLabel").text, "Arav · Pre-PMF B2B founder")
            pickPersona(6)
            compare(find(page, "personaLabel").text, "Hillcrest Farms · Multi-shed poultry")
            compare(find(page, "personaGlyph").source, "assets/icons/business.svg")
            compare(find(page, "stepChip2").selected, true)
            compare(find(page, "segment_reonboarding").selected, true)
            verify(findText(step(), "What kind of business is it?"))
            compare(find(step(), "vertical_farm").selected, true)
            compare(find(step(), "vertical_farm").chosenBefore, true)
            // The second opening marks the new current persona.
            clickName("personaPill")
            compare(find(T.Overlay.overlay, "popupRow6").rowSelected, true)
            compare(find(T.Overlay.overlay, "popupRow0").rowSelected, false)
            keyClick(Qt.Key_Escape)
        }

        // By keyboard alone: Tab to the pill, Space opens the menu, arrows and Return choose.
        function test_personaMenuByKeyboard() {
            find(page, "personaPill").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            settle()
            verify(find(T.Overlay.overlay, "popupRow0"))
            keyClick(Qt.Key_Down)   // onto the current row
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            settle()
            compare(find(page, "personaLabel").text, "Meher · D2C lifestyle founder")
            keyClick(Qt.Key_Tab)
            compare(find(page, "segment_fresh").activeFocus, true)
            keyClick(Qt.Key_Space)
            compare(find(page, "segment_fresh").selected, true)
        }

        // A tap on the selected mode or chip is a rebuild only: the step keeps its pick.
        function test_sameSelectionKeepsState() {
            chip(2)
            click(find(step(), "vertical_investor"))
            compare(find(step(), "vertical_investor").selected, true)
            mode("reonboarding")
            chip(2)
            compare(find(step(), "vertical_investor").selected, true)
            mode("fresh")
            compare(find(step(), "vertical_investor").selected, false)
            compare(find(step(), "vertical_startup").selected, false)
            mode("reonboarding")
            compare(find(step(), "vertical_startup").selected, true)
        }

        // Leaving the page and coming back starts again.
        function test_nothingKeptAfterLeaving() {
            chip(5)
            mode("fresh")
            pickPersona(9)
            page.destroy()
            wait(0)  // the old page's deferred deletion runs before the new one is made
            page = createTemporaryObject(labPage, root)
            settle()
            compare(find(page, "stepChip1").selected, true)
            compare(find(page, "personaLabel").text, "Arav · Pre-PMF B2B founder")
            compare(find(page, "segment_reonboarding").selected, true)
        }

        // Steps 1 to 3.
        function test_step1And2ForPoultryReturning() {
            pickPersona(6)
            const business = find(step(), "choiceBusiness")
            compare(business.selected, true)
            compare(business.chosenBefore, true)
            verify(find(business, "chosenBeforeBadge"))
            compare(find(step(), "choiceIndividual").chosenBefore, false)
            chip(2)
            compare(find(step(), "vertical_farm").selected, true)
            verify(find(find(step(), "vertical_farm"), "chosenBeforeBadge"))
        }

        function test_step1And2ForCreatorFresh() {
            pickPersona(4)
            mode("fresh")
            compare(find(step(), "choiceIndividual").selected, false)
            compare(find(step(), "choiceBusiness").selected, false)
            verify(!find(step(), "chosenBeforeBadge"))
            clickName("choiceBusiness")
            compare(find(step(), "choiceBusiness").selected, true)
            verify(find(find(step(), "choiceBusiness"), "choiceCheck"))
            chip(2)
            verify(findText(step(), "What's your line of work?"))
            for (const key of ["startup", "politics", "creator", "investor", "executive", "other-individual"])
                compare(find(step(), "vertical_" + key).selected, false)
        }

        // Both catalogues fill every row with two cards, the left and right ones equally tall.
        function test_cataloguesInPairs_data() {
            return [{ tag: "individual", persona: 0, rows: 3 }, { tag: "business", persona: 7, rows: 4 }]
        }
        function test_cataloguesInPairs(data) {
            pickPersona(data.persona)
            chip(2)
            const grid = find(step(), "verticalGrid")
            compare(grid.rowCount, data.rows)
            const row = find(grid, "pairRow" + (data.rows - 1))
            verify(row)
            compare(row.children[1].active, true)
            compare(row.children[0].height, row.children[1].height)
        }

        function test_freshWelcomePlaceholders() {
            pickPersona(7)
            mode("fresh")
            chip(3)
            compare(find(find(step(), "nameField"), "placeholderText").text, "e.g. Manoj")
            compare(find(find(step(), "workField"), "placeholderText").text, "e.g. Café Marigold")
            // Fresh: no ask is connected, even with a handle.
            compare(find(step(), "ask0").connected, false)
            compare(find(find(step(), "ask0"), "ctaLabel").text, "Connect")
            compare(find(find(step(), "ask1"), "ctaLabel").text, "Get help")
        }

        function test_welcomeBackAsks_data() {
            return [
                { tag: "saas", persona: 9, lines: ["Connected · 12 sales-team accounts", "CRM integration needs custom setup — an engineer will wire this for you", "Slack integration is tenant-specific — we will help set it up"], ctas: ["", "Get help", "Get help"], plan: "Pipeline Health Watch — running since May 5" },
                { tag: "shop", persona: 8, lines: ["so I can read customer opt-ins and chat history", "POS varies by vendor — an engineer will reach out to wire yours", "optional — useful if you build a brand presence here too"], ctas: ["Connect", "Get help", "Connect"], plan: "(none yet)" }
            ]
        }
        function test_welcomeBackAsks(data) {
            pickPersona(data.persona)
            chip(3)
            compare(step().objectName, "step3WelcomeBack")
            for (let i = 0; i < data.lines.length; ++i) {
                const card = find(step(), "ask" + i)
                compare(find(card, "askLine").text, data.lines[i])
                compare(card.connected, data.ctas[i] === "")
                if (data.ctas[i] !== "")
                    compare(find(card, "ctaLabel").text, data.ctas[i])
                else
                    verify(find(card, "connectedBadge"))
            }
            compare(find(find(step(), "currentlyDoingField"), "fieldValue").text, data.plan)
            compare(step().persona.name.length > 0, true)
        }

        // Research: the view stays across a persona or mode change, and the mode swaps only the
        // Reading / Refreshing labels, the title and the lead.
        function test_research() {
            chip(4)
            compare(step().view, "running")
            verify(find(step(), "segment_running").selected)
            compare(find(step(), "stepTitle").text, "Refreshing what I know about you.")
            compare(find(find(step(), "substep0"), "substepLabel").text, "Refreshing your Twitter activity")
            compare(find(find(step(), "substep0"), "statusWord").text, "Done")
            compare(find(find(step(), "substep1"), "statusWord").text, "Reading")
            verify(find(find(step(), "substep1"), "readingSpinner"))
            const drafting = find(find(step(), "substep6"), "substepLabel").text
            mode("fresh")
            compare(find(step(), "stepTitle").text, "I'm getting to know you.")
            compare(find(find(step(), "substep0"), "substepLabel").text, "Reading your Twitter posts")
            compare(find(find(step(), "substep0"), "statusWord").text, "Done")
            compare(find(find(step(), "substep6"), "substepLabel").text, drafting)
            click(find(step(), "segment_findings"))
            compare(step().view, "findings")
            compare(find(step(), "stepTitle").text, "Here's what I learned about you.")
            compare(findAll(step(), "findingEyebrow").length, 10)
            const firstTitle = find(find(step(), "finding0"), "findingTitle").text
            mode("reonboarding")
            compare(step().view, "findings")
            compare(find(step(), "stepTitle").text, "Here's what I refreshed about you.")
            compare(find(find(step(), "finding0"), "findingTitle").text, firstTitle)
            pickPersona(6)
            compare(step().view, "findings")
            compare(findAll(step(), "findingEyebrow").length, 10)
            // Leaving the step and coming back starts at "Running".
            chip(5)
            chip(4)
            compare(step().view, "running")
        }

        function test_researchShopAndAgency() {
            pickPersona(8)
            chip(4)
            compare(find(find(step(), "substep0"), "statusWord").text, "Reading")
            verify(find(find(step(), "substep0"), "readingSpinner"))
            pickPersona(5)
            mode("fresh")
            const waiting = find(step(), "substep1")
            compare(find(waiting, "statusWord").text, "Waiting")
            compare(waiting.muted, true)
            const note = find(waiting, "substepNote")
            verify(note)
            compare(note.text, "waiting for engineer to wire client OAuth up")
            compare(note.font.italic, true)
            compare(find(waiting, "substepLabel").color, AppTheme.txtSecondary)
            // A reading task shows no note, and its label is in the primary colour.
            verify(!find(find(step(), "substep2"), "substepNote"))
        }

        function test_researchAndProfileForAStranger() {
            page.persona = root.stranger
            chip(4)
            compare(findAll(step(), "substepLabel").length, 2)
            compare(find(find(step(), "substep1"), "sourceIcon").source, LabFixtures.queuedGlyph())
            click(find(step(), "segment_findings"))
            compare(findAll(step(), "findingEyebrow").length, 1)
            compare(find(find(step(), "finding0"), "findingTitle").text, "I'm still getting to know you")
            chip(5)
            const pillars = findAll(step(), "pillarLabel").map(p => p.text)
            compare(pillars, ["(pillar 1)", "(pillar 2)", "(pillar 3)"])
            verify(find(step(), "addPillarChip"))
            compare(find(find(step(), "shapeField"), "fieldValue").text, "someone · somewhere")
        }

        function test_profile() {
            pickPersona(8)
            chip(5)
            compare(find(find(step(), "planField"), "fieldValue").text, "Basic — checked twice a day")
            compare(find(step(), "stepTitle").text, "Here's who you've been telling me you are.")
            const tone = find(find(step(), "toneField"), "fieldValue").text
            mode("fresh")
            compare(find(step(), "stepTitle").text, "Here's who I think you are.")
            compare(find(find(step(), "toneField"), "fieldValue").text, tone)
            // Look-only controls: a tap on a pillar, the add chip or an edit mark changes nothing.
            click(find(step(), "pillar0"))
            click(find(step(), "addPillarChip"))
            click(find(step(), "editMark"))
            compare(findAll(step(), "pillarLabel").length, 4)
            compare(find(find(step(), "planField"), "fieldValue").text, "Basic — checked twice a day")
            pickPersona(9)
            compare(find(find(step(), "planField"), "fieldValue").text, "Concierge — checked every hour, with weekly verifications")
        }

        // Goals: fresh has nothing ticked; a returning founder has the running goal ticked; ticks
        // are accepted without a limit; unticking keeps the running badge; a new persona or mode
        // seeds again and the same inputs keep the picks.
        function test_goals() {
            chip(6)
            const first = find(step(), "goal_li-audience")
            compare(first.selected, true)
            verify(find(first, "runningBadge"))
            compare(find(step(), "countLabel").text, "1 Goal selected")
            compare(find(step(), "continueButton").text, "Continue with 1 Goal")
            compare(find(step(), "continueButton").enabled, true)
            for (const id of ["design-partners", "inbound-replies", "icp-rooms", "thesis-posts"])
                click(find(step(), "goal_" + id))
            compare(find(step(), "countLabel").text, "5 Goals selected")
            compare(find(step(), "continueButton").text, "Continue with 5 Goals")
            click(first)
            compare(first.selected, false)
            verify(find(first, "runningBadge"))
            click(first)
            compare(first.selected, true)
            mode("reonboarding")
            compare(find(step(), "countLabel").text, "5 Goals selected")
            mode("fresh")
            compare(find(step(), "countLabel").text, "Nothing picked yet")
            compare(find(step(), "continueButton").text, "Pick at least one to continue")
            compare(find(step(), "continueButton").enabled, false)
            verify(!find(find(step(), "goal_li-audience"), "runningBadge"))
            compare(find(step(), "goalsCaption").text, "These are the outcomes operators like you usually track. Pick what you actually want — skip what you do not.")
            // A tailored goal shows its pill and the accounts it would watch.
            const tailored = find(step(), "goal_watch-competitors")
            verify(find(tailored, "forYouPill"))
            verify(find(tailored, "tailoredScope"))
        }

        function test_goalsReturningWithoutLiveGoals_data() {
            return [{ tag: "first-time-candidate", persona: 3 }, { tag: "shop", persona: 8 }]
        }
        function test_goalsReturningWithoutLiveGoals(data) {
            pickPersona(data.persona)
            chip(6)
            compare(find(step(), "countLabel").text, "Nothing picked yet")
            compare(findAll(step(), "runningBadge").length, 0)
            compare(find(step(), "goalsCaption").text, "Your live Goals are already ticked. Untick to retire, or add new ones from the list.")
        }

        // An odd number of goals leaves the right half of the last row empty.
        function test_goalsOddCounts_data() {
            return [{ tag: "poultry", persona: 6, rows: 5, odd: true }, { tag: "creator-yt", persona: 4, rows: 6, odd: true },
                    { tag: "saas", persona: 9, rows: 7, odd: true }, { tag: "agency", persona: 5, rows: 6, odd: false }]
        }
        function test_goalsOddCounts(data) {
            pickPersona(data.persona)
            chip(6)
            const grid = find(step(), "goalGrid")
            compare(grid.rowCount, data.rows)
            const last = find(grid, "pairRow" + (data.rows - 1))
            compare(last.children[1].active, !data.odd)
            compare(last.children[0].item.width, (grid.width - 12) / 2)
        }

        // Tabbing through the goals scrolls the lab so the focused control stays in view, down to
        // the continue button below the fold.
        function test_focusStaysInView() {
            chip(6)
            scroller().contentY = 0
            find(step(), "goal_li-audience").forceActiveFocus(Qt.TabFocusReason)
            const button = find(step(), "continueButton")
            for (let i = 0; i < 20 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "the continue button took the focus")
            settle()
            const top = button.mapToItem(scroller().contentItem, 0, 0).y
            verify(scroller().contentY > 0)
            verify(top >= scroller().contentY && top + button.height <= scroller().contentY + scroller().height,
                   "the focused button is inside the view")
            compare(find(step(), "countLabel").text, "1 Goal selected")
        }

        function test_goalsForAStranger() {
            chip(6)
            page.persona = root.stranger
            verify(find(step(), "noGoals"))
            compare(find(step(), "noGoals").text, "(no Goals defined for this persona yet)")
            verify(!find(step(), "goalGrid"))
            compare(find(find(step(), "ownGoalField"), "placeholderText").text, "Describe what you want me to drive toward, in your own words")
            compare(find(step(), "continueButton").enabled, false)
        }

        // The texts naming the product follow the running brand; a persona's own venture stays.
        function test_brand() {
            labBrand.use("quorvel")
            page.destroy()
            wait(0)  // the old page's deferred deletion runs before the new one is made
            page = createTemporaryObject(labPage, root)
            settle()
            compare(find(step(), "stepTitle").text, "Are you setting up Quorvel for a business or for yourself?")
            chip(8)
            compare(find(page, "stepHint").text.indexOf("Quorvel composes"), 0)
            chip(3)
            compare(find(find(step(), "whatYouDoField"), "fieldValue").text, "Building Mendara — an AI Chief of Staff for operators")
            labBrand.use("mendara")
            page.destroy()
            wait(0)  // the old page's deferred deletion runs before the new one is made
            page = createTemporaryObject(labPage, root)
            settle()
            compare(find(step(), "stepTitle").text, "Are you setting up Mendara for a business or for yourself?")
        }
    }
}

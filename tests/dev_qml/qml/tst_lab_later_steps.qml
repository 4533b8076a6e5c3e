import QtQuick
import QtTest
import "../../support/qml"
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Dev

// The onboarding lab's last four steps driven as a user through the lab's own chips, persona menu
// and mode toggle: the connections asked per goal, the strategize step's phases, question cards and
// rotating captions on an injected clock, the ratify plan and the dashboard's two states. No case
// may make a request (every one is refused and counted).
Item {
    id: root
    width: 1400
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: labPage; OnboardingLabPage { anchors.fill: parent } }
    Component { id: manualClock; LabManualClock {} }
    Component { id: chipView; LabRatifyChip {} }

    readonly property var stranger: ({ id: "nobody", label: "Nobody · Test persona", isIndividual: true, name: "Nobody",
                                       descriptor: "someone · somewhere", headline: "Doing something — somewhere",
                                       stage: "early", currentStrategy: "(none)", currentRhythm: "fresh setup",
                                       vertical: "other-individual", connections: [] })
    // Persona menu rows, in table order.
    readonly property var personaRow: ({ "b2b-founder": 0, "lifestyle-founder": 1, "established-leader": 2, "agency": 5,
                                         "poultry": 6, "restaurant": 7, "shop": 8 })

    function shown(item) {
        for (let i = item; i; i = i.parent)
            if (!i.visible)
                return false
        return true
    }
    function find(item, objectName) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === objectName)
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
        name: "LabLaterSteps"
        when: windowShown
        property var page: null

        // Lets the scene lay itself out and paint: a frame follows at once when something changed,
        // and a click that changes nothing (as most of these buttons do) needs no five-second wait.
        function settle() { waitForRendering(page, 300) }

        function init() {
            qmlWarnings.take()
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
            compare(qmlWarnings.take(), [], "no QML warnings")
        }

        function scroller() { return find(page, "labScroller") }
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
        function clickName(name, within) { click(find(within || page, name)) }
        function chip(n) { clickName("stepChip" + n) }
        function mode(value) { clickName("segment_" + value, find(page, "modeToggle")) }
        function step() { return find(page, "stepColumn").item }
        function pickPersona(id) {
            clickName("personaPill")
            const row = find(T.Overlay.overlay, "popupRow" + root.personaRow[id])
            verify(row, "menu row of " + id)
            mouseClick(reached(row))
            settle()
        }
        function texts(items, name) { return items.map(i => find(i, name).text) }

        // ---- connections

        function test_connectionsPerGoal() {
            chip(7)
            compare(step().objectName, "connectionGrantsStep")
            compare(find(step(), "stepEyebrow").text, "Step 7 of 9")
            compare(find(step(), "stepTitle").text, "A few more accounts I'd like to read.")
            compare(find(step(), "stepLead").text, "Based on the Goals you added, I need a few more. Skip any you're not ready for.")
            compare(texts(findAll(step(), "goalGroup"), "goalGroupHeading"), ["FOR YOUR GOAL: GET INBOUND LEADS FROM MY CONTENT"])
            verify(find(step(), "skipRestButton"))
            verify(!find(step(), "nothingNewState"))

            pickPersona("established-leader")
            compare(texts(findAll(step(), "goalGroup"), "goalGroupHeading"), ["FOR YOUR GOAL: CATCH ISSUE SHIFTS"])
            pickPersona("poultry")
            const groups = findAll(step(), "goalGroup")
            compare(groups.length, 2)
            compare(findAll(groups[0], "groupAsk").length, 2)
            compare(findAll(groups[1], "groupAsk").length, 1)
            compare(texts(findAll(groups[0], "groupAsk"), "ctaLabel"), ["Get help", "Get help"])

            mode("fresh")
            compare(find(step(), "stepLead").text, "Based on the Goals you picked, I need these to do my job. You can skip any — I'll do what I can with what I have.")
            // The buttons take a tap and change nothing.
            const before = step()
            clickName("continueButton", step())
            clickName("skipRestButton", step())
            compare(step(), before)
            compare(page.step, 6)
        }

        function test_connectedOnlyWhenReturning() {
            chip(7)
            pickPersona("lifestyle-founder")
            const asks = findAll(step(), "groupAsk")
            compare(asks.length, 2)
            compare(find(asks[1], "askLine").text, "Connected · @dewleaf_meher")
            verify(find(asks[1], "connectedBadge"))
            mode("fresh")
            compare(find(asks[1], "askLine").text, "so I can scan post-purchase DMs for early signals")
            compare(find(asks[1], "ctaLabel").text, "Connect")
            verify(!find(asks[1], "connectedBadge"))
        }

        function test_nothingNewForAStranger_data() {
            return [{ tag: "reonboarding", mode: "reonboarding", note: "Your existing connections cover every Goal you added." },
                    { tag: "fresh", mode: "fresh", note: "The accounts you connected earlier cover every Goal you picked." }]
        }
        function test_nothingNewForAStranger(data) {
            chip(7)
            mode(data.mode)
            page.persona = root.stranger
            settle()
            verify(find(step(), "nothingNewState"))
            compare(find(step(), "nothingNewNote").text, data.note)
            compare(findAll(step(), "goalGroup").length, 0)
            verify(!find(step(), "skipRestButton"), "Continue stands alone")
            verify(find(step(), "continueButton"))
        }

        // ---- strategize

        function test_composingCaptionsRotate() {
            chip(8)
            const s = step()
            compare(s.objectName, "strategizeStep")
            compare(find(s, "stepEyebrow").text, "Step 8 of 10")
            const clock = createTemporaryObject(manualClock, root)
            s.composingState.clock = clock
            const caption = () => find(find(s, "rotatingIllustration"), "illustrationCaption").text
            compare(find(s, "composingTitle").text, "Nerio is composing your plan.")
            compare(find(s, "illustrationA").caption, "Nerio reads what you've written to understand your voice.")
            compare(find(s, "illustrationDot-0").width, 16)
            clock.advance(3499)
            compare(s.composingState.illustrationIndex, 0)
            clock.advance(1)
            compare(find(s, "illustrationB").caption, "Nerio watches the rooms you can't be in.")
            tryCompare(find(s, "illustrationB"), "opacity", 1)
            tryCompare(find(s, "illustrationA"), "opacity", 0)
            tryCompare(find(s, "illustrationDot-1"), "width", 16)
            tryCompare(find(s, "illustrationDot-0"), "width", 5)
            // The rotation runs in every phase: back on composing later, a later caption shows.
            clickName("phaseChip-1", s)
            clock.advance(3500)
            clickName("phaseChip-0", s)
            compare(s.composingState.illustrationIndex, 2)
            clock.advance(4 * 3500)
            compare(s.composingState.illustrationIndex, 0)  // six changes: the first caption again
            tryVerify(() => find(s, "illustrationA").opacity === 1 || find(s, "illustrationB").opacity === 1)
            const front = find(s, "illustrationA").opacity === 1 ? find(s, "illustrationA") : find(s, "illustrationB")
            compare(front.caption, "Nerio reads what you've written to understand your voice.")
        }

        // The band's pulse swings between 0.55 and 1.0 and never leaves that range.
        function test_bandPulses() {
            chip(8)
            const band = find(step(), "pulsingBand")
            compare(band.progress, 0.6)
            compare(find(step(), "pulseBar").width, Math.round(band.width * 0.6 * 100) / 100)
            let low = 1, high = 0
            for (let i = 0; i < 40; ++i) {
                low = Math.min(low, band.pulse)
                high = Math.max(high, band.pulse)
                wait(80)  // samples the pulse while it animates: the animation must be seen mid-way
            }
            verify(low >= 0.55 && high <= 1.0, "pulse within 0.55..1.0: " + low + ".." + high)
            verify(high - low > 0.3, "the pulse moves: " + low + ".." + high)
        }

        function test_phaseChipsPerPersona_data() {
            return [{ tag: "founder", persona: "b2b-founder", chips: ["Composing", "Q1", "Q2", "Q3", "Q4"] },
                    { tag: "restaurant", persona: "restaurant", chips: ["Composing", "Q1", "Q2", "Q3"] },
                    { tag: "poultry", persona: "poultry", chips: ["Composing", "Q1", "Q2", "Q3"] },
                    { tag: "shop", persona: "shop", chips: ["Composing", "Q1", "Q2", "Q3"] }]
        }
        function test_phaseChipsPerPersona(data) {
            chip(8)
            if (data.persona !== "b2b-founder")
                pickPersona(data.persona)
            compare(texts(findAll(find(step(), "phasePicker"), "phaseChip-0").concat(
                              [1, 2, 3, 4].map(n => find(step(), "phaseChip-" + n)).filter(c => c !== null)), "phaseChipLabel"), data.chips)
            compare(find(step(), "phaseChip-0").selected, true)
        }

        // Through the four founder questions by their buttons: Continue, Use default after another
        // pick, and the last one's "Continue composing" back to the composing screen.
        function test_questionCardsMoveOn() {
            chip(8)
            const s = step()
            clickName("phaseChip-1", s)
            verify(!find(s, "composingBody"))
            let card = find(s, "strategistQuestionCard")
            compare(find(card, "questionProgress").text, "Question 1 of 4")
            compare(find(card, "questionGoal").text, "For your goal: Compound my B2B audience on LinkedIn")
            compare(find(card, "questionContinueLabel").text, "Continue")
            compare(find(card, "optionChip-0").selected, true)
            verify(find(find(card, "optionChip-0"), "recommendedBadge"))
            clickName("questionContinueButton", card)
            card = find(s, "strategistQuestionCard")
            compare(find(card, "questionProgress").text, "Question 2 of 4")
            compare(find(s, "phaseChip-2").selected, true)
            clickName("optionChip-2", card)
            compare(find(card, "optionChip-2").selected, true)
            clickName("useDefaultLink", card)
            card = find(s, "strategistQuestionCard")
            compare(find(card, "questionProgress").text, "Question 3 of 4")
            compare(find(card, "optionChip-0").selected, true, "a new card starts on the recommended option")
            clickName("phaseChip-4", s)
            card = find(s, "strategistQuestionCard")
            compare(find(card, "questionContinueLabel").text, "Continue composing")
            clickName("questionContinueButton", card)
            verify(find(s, "composingBody"))
            compare(find(s, "phaseChip-0").selected, true)
        }

        function test_vigilanceCard() {
            chip(8)
            pickPersona("restaurant")
            const s = step()
            clickName("phaseChip-1", s)
            const card = find(s, "strategistQuestionCard")
            compare(find(card, "questionText").text, "Should I surface every review, or only the ones that hurt?")
            compare(find(card, "optionChip-1").selected, true)
            verify(find(find(card, "optionChip-1"), "recommendedBadge"))
            verify(!find(find(card, "optionChip-0"), "recommendedBadge"))
            clickName("optionChip-0", card)
            compare(find(card, "optionChip-0").selected, true)
            compare(find(card, "optionChip-1").selected, false)
            verify(find(find(card, "optionChip-1"), "recommendedBadge"), "the mark stays on the recommended option")
            // Why I'm asking: opens to the reasoning and its source, and closes again.
            const holder = find(card, "reasoningHolder")
            compare(holder.height, 0)
            clickName("reasoningToggle", card)
            tryVerify(() => holder.height > 60)
            compare(find(card, "reasoningSource").text, "Source: capability:mentions (sentiment-scored) · vigilance defaults")
            clickName("reasoningToggle", card)
            tryCompare(holder, "height", 0)
            // The last of three continues composing.
            clickName("phaseChip-3", s)
            compare(find(find(s, "strategistQuestionCard"), "questionContinueLabel").text, "Continue composing")

            pickPersona("poultry")
            clickName("phaseChip-1", s)
            const farm = find(s, "strategistQuestionCard")
            compare(find(farm, "questionText").text, "Which signals do you want me to surface, and when?")
            clickName("reasoningToggle", farm)
            tryVerify(() => find(farm, "reasoningText").text.startsWith("Surfacing every signal floods you with noise."))
        }

        // Typing an own answer: click into the field, type, Return starts a new line; Tab moves on.
        function test_ownAnswerByKeyboard() {
            chip(8)
            const s = step()
            clickName("phaseChip-1", s)
            const card = find(s, "strategistQuestionCard")
            const field = find(card, "ownAnswerField")
            verify(find(card, "ownAnswerHint"))
            click(field)
            compare(root.Window.activeFocusItem, field)
            keyClick(Qt.Key_M); keyClick(Qt.Key_A); keyClick(Qt.Key_Y); keyClick(Qt.Key_B); keyClick(Qt.Key_E)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_O); keyClick(Qt.Key_K)
            compare(field.text, "maybe\nok")
            // A third line scrolls: the field shows two whole lines, the last two.
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_N); keyClick(Qt.Key_O)
            const viewport = find(card, "ownAnswerViewport")
            const line = field.contentHeight / field.lineCount
            compare(field.lineCount, 3)
            fuzzyCompare(viewport.height, 2 * line, 0.5)
            fuzzyCompare(viewport.contentY, line, 0.5)
            verify(!find(card, "ownAnswerHint"))
            compare(find(card, "questionProgress").text, "Question 1 of 4", "Return does not move on")
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem, find(card, "reasoningToggle"))
            keyClick(Qt.Key_Space)
            tryVerify(() => find(card, "reasoningHolder").height > 60)
        }

        // On question 4 a switch to a persona with three questions keeps the phase: no chip is
        // selected and nothing is drawn below the picker until a chip is tapped.
        function test_q4ThenRestaurantDrawsNothing() {
            chip(8)
            const s = step()
            clickName("phaseChip-4", s)
            pickPersona("restaurant")
            compare(step(), s, "the same step keeps its state")
            compare(s.composingState.phase, 4)
            verify(!find(s, "phaseChip-4"))
            for (let n = 0; n <= 3; ++n)
                compare(find(s, "phaseChip-" + n).selected, false)
            verify(!find(s, "strategistQuestionCard"))
            verify(!find(s, "composingBody"))
            clickName("phaseChip-2", s)
            compare(find(find(s, "strategistQuestionCard"), "questionProgress").text, "Question 2 of 3")
        }

        function test_modeSwitchKeepsThePhase() {
            chip(8)
            const s = step()
            compare(find(s, "composingLead").text, "I'm composing your plan with everything I've learned about you since the last time.")
            mode("fresh")
            compare(find(s, "composingLead").text, "This is the moment I shape into a plan. I'm looking at your Goals, your profile, and your audience to compose what I'd put in motion for you.")
            clickName("phaseChip-2", s)
            mode("reonboarding")
            compare(step(), s)
            compare(s.composingState.phase, 2)
            clickName("phaseChip-0", s)
            clickName("tooLongLink", s)
            compare(s.composingState.phase, 0, "the too-long link changes nothing")
            compare(step(), s)
        }

        // Leaving the step while its clock still runs: the step is gone and nothing touches it.
        function test_leavingStopsTheRotation() {
            chip(8)
            const clock = createTemporaryObject(manualClock, root)
            const s = step()
            s.composingState.clock = clock
            clock.advance(3500)
            compare(s.composingState.illustrationIndex, 1)
            chip(9)
            compare(step().objectName, "ratifyStep")
            clock.advance(5 * 3500)
            wait(50)  // one frame for the advanced clock's timers to fire
            chip(8)
            compare(step().composingState.illustrationIndex, 0, "a new step starts from the first caption")
            compare(step().composingState.phase, 0)
        }

        // ---- ratify

        function test_ratifyFounder() {
            chip(9)
            const s = step()
            compare(find(s, "stepEyebrow").text, "Step 9 of 9")
            compare(find(s, "ratifyRibbon").text, "GROWTH")
            compare(find(s, "ratifyRibbonCaption").text, "Drafted for you · Mendara · just now")
            verify(find(s, "heroSubtitle").text.startsWith("for your "))
            compare(texts(findAll(s, "accountGroup"), "groupLabel"), ["YOUR ACCOUNTS", "X (TWITTER) · WATCH", "LINKEDIN · WATCH", "YOUTUBE · WATCH"])
            compare(findAll(s, "groupNote").length, 1)
            compare(findAll(s, "topicGroup").length, 3)
            verify(find(s, "whyAccounts") && find(s, "whyTopics"))
            compare(texts(findAll(s, "ratifyAction"), "actionLabel"), ["DAILY · 7 AM", "WHEN A THREAD SURFACES", "TWICE A WEEK", "WEEKLY · FRIDAY"])
            compare(texts(findAll(s, "reportRow"), "reportTitle"), ["Mentions Dossier", "Social Media Audit"])
            compare(texts(findAll(s, "reportRow"), "reportTag"), ["Weekly", "Monthly"])
            // Topic chips are neutral: primary text, no brand colour.
            const topic = findAll(findAll(s, "topicGroup")[0], "ratifyChip")[0]
            compare(find(topic, "chipLabel").color, AppTheme.txtPrimary)
            const linkedIn = findAll(findAll(s, "accountGroup")[0], "ratifyChip")[0]
            compare(find(linkedIn, "chipIcon").source.toString().indexOf("linkedin") >= 0, true)
            // The mode changes nothing here.
            const title = find(s, "heroTitle").text
            mode("fresh")
            compare(step(), s)
            compare(find(s, "heroTitle").text, title)
            clickName("lockInButton", s)
            clickName("tweakButton", s)
            compare(page.step, 8)
        }

        function test_ratifyPoultryHasNoReports() {
            chip(9)
            pickPersona("poultry")
            const s = step()
            verify(!find(s, "reportsSection"), "no reports section, divider or label")
            compare(findAll(s, "topicGroup").length, 2)
            compare(findAll(s, "groupNote").length, 0)
            verify(find(s, "whyItWorks").text.length > 0)
        }

        function test_ratifyStranger() {
            chip(9)
            page.persona = root.stranger
            settle()
            const s = step()
            compare(find(s, "ratifyRibbon").text, "GROWTH")
            compare(find(s, "heroTitle").text, "A plan I would put in motion")
            verify(!find(s, "heroSubtitle"))
            verify(find(s, "trackLabel"))
            compare(findAll(s, "accountGroup").length, 0)
            verify(!find(s, "topicGroups"))
            verify(!find(s, "whyAccounts") && !find(s, "whyTopics"))
            verify(find(s, "cadenceLabel") && find(s, "actionsLabel") && find(s, "whyItWorksLabel"))
            compare(find(s, "ratifyCadence").text, "")
            compare(findAll(s, "ratifyAction").length, 0)
            verify(!find(s, "reportsSection"))
        }

        // An "x" chip is drawn like "twitter"; news, business apps and custom setups are neutral.
        function test_chipLooks_data() {
            return [{ tag: "x", platform: "x", like: "twitter", branded: true },
                    { tag: "news", platform: "news", like: "", branded: false },
                    { tag: "business-app", platform: "business-app", like: "", branded: false },
                    { tag: "unsupported", platform: "unsupported", like: "", branded: false }]
        }
        function test_chipLooks(data) {
            const a = createTemporaryObject(chipView, root, { chip: LabLaterStepFixtures.chip(data.platform, "Sample") })
            if (data.branded) {
                const b = createTemporaryObject(chipView, root, { chip: LabLaterStepFixtures.chip(data.like, "Sample") })
                compare(a.color, b.color)
                compare(find(a, "chipLabel").color, find(b, "chipLabel").color)
                compare(find(a, "chipIcon").source, find(b, "chipIcon").source)
            } else {
                compare(find(a, "chipLabel").color, AppTheme.txtPrimary)
                compare(a.color, AppTheme.withAlpha(AppTheme.txtTertiary, 0.05))
            }
        }

        // ---- dashboard

        function test_dashboardWarmingUpThenReport() {
            chip(10)
            const s = step()
            compare(find(s, "stepEyebrow").text, "JUST AFTER YOU LOCKED IT IN")
            verify(find(s, "warmingUpSurface"))
            verify(!find(s, "reportLandedSurface"))
            compare(find(s, "warmingUpTitle").text, "Nerio is warming up — first report incoming.")
            compare(find(s, "warmingBar").width, find(s, "warmingBand").width * 0.4)
            compare(findAll(s, "whileYouWaitRow").length, 3)
            compare(findAll(s, "ghostCard").length, 3)
            // Tapping the selected segment changes nothing.
            clickName("segment_warmingUp", s)
            verify(find(s, "warmingUpSurface"))
            clickName("segment_reportLanded", s)
            verify(find(s, "reportLandedSurface"))
            verify(!find(s, "warmingUpSurface"))
            // Reonboarding: the since-yesterday report, no first-report badge.
            compare(find(s, "reportTitle").text, "Here's what I noticed since yesterday.")
            verify(!find(s, "firstReportBadge"))
            verify(find(s, "morningFooter").text.startsWith("A new report lands every morning."))
            compare(findAll(s, "reportSubject").length, 2)
            mode("fresh")
            compare(step(), s, "the state survives a mode change")
            verify(find(s, "reportLandedSurface"))
            compare(find(s, "reportTitle").text, "Here's what I noticed in the last 24 hours.")
            verify(find(s, "firstReportBadge"))
            verify(find(s, "morningFooter").text.startsWith("I'll surface a new report every morning."))
            clickName("reviewLink", s)
            verify(find(s, "reportLandedSurface"))
        }

        function test_dashboardSubjects_data() {
            return [{ tag: "agency", persona: "agency", lines: [2, 1] },
                    { tag: "established-leader", persona: "established-leader", lines: [3, 2] },
                    { tag: "poultry", persona: "poultry", lines: [2, 2] }]
        }
        function test_dashboardSubjects(data) {
            chip(10)
            clickName("segment_reportLanded", step())
            pickPersona(data.persona)
            const s = step()
            verify(find(s, "reportLandedSurface"), "the state survives a persona change")
            compare(findAll(s, "reportSubject").map(x => findAll(x, "observationLine").length), data.lines)
        }

        function test_dashboardStrangerGetsTheFounderReport() {
            chip(10)
            clickName("segment_reportLanded", step())
            const founder = findAll(step(), "subjectTitle").map(t => t.text)
            page.persona = root.stranger
            settle()
            compare(findAll(step(), "subjectTitle").map(t => t.text), founder)
        }

        function test_dashboardStartsWarmingUpAgain() {
            chip(10)
            clickName("segment_reportLanded", step())
            chip(9)
            chip(10)
            verify(find(step(), "warmingUpSurface"))
        }

        // ---- the other brand

        function test_quorvelTexts() {
            labBrand.use("quorvel")
            page = createTemporaryObject(labPage, root)
            settle()
            chip(8)
            compare(find(step(), "composingTitle").text, "Quorvel is composing your plan.")
            compare(find(step(), "illustrationA").caption, "Quorvel reads what you've written to understand your voice.")
            chip(9)
            compare(find(step(), "ratifyRibbonCaption").text, "Drafted for you · Quorvel · just now")
            chip(10)
            compare(find(step(), "warmingUpTitle").text, "Quorvel is warming up — first report incoming.")
        }
    }
}

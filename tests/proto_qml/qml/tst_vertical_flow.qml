import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The vertical-onboarding prototype's pages as a user meets them, over the device's onboarding
// state: the flow choice and its two cards, the spinner until the state is read, the portfolio
// screen, a step's stacked or two-column cards at wide and narrow widths, back by the top bar,
// the keyboard, the forward to the ready page, the ready page's two hand-offs against the local
// service (the introduction marked done quietly, even when refused), the landing's rows and its
// reset. Renders of each screen in both themes.
Item {
    id: root
    width: 1600
    height: 1000

    Component { id: flowPage; VerticalOnboardingFlow {} }
    Component { id: choicePage; FlowChoicePage {} }
    Component { id: readyPage; OnboardingReadyPage {} }
    Component { id: stubPage; StubLandingPage {} }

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
    function findText(item, text) {
        if (!item || item.visible === false)
            return null
        if (item.text === text)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }
    function stored(vertical, selections) {
        return JSON.stringify({ verticalId: vertical, selections: selections || {}, completedAt: null })
    }

    UserTestCase {
        name: "VerticalFlow"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function open(component, state, width, props) {
            protoService.renewScope(state || "")
            // The router stands where the page is.
            const at = component === choicePage ? "/post-auth-choice" : component === readyPage ? "/onboarding/vertical/ready"
                     : component === stubPage ? "/landing/stub" : "/onboarding/vertical"
            testRouter.start(at)
            const p = Object.assign({ width: width || root.width, height: root.height }, props || {})
            return createTemporaryObject(component, root, p)
        }
        function tap(page, name) {
            const item = find(page, name)
            verify(item, "no " + name)
            // Clicked as a user would: on a page drawn with its current layout.
            waitForRendering(page)
            waitForItemPolished(item.parent)
            mouseClick(reached(item))
            return item
        }
        function cards(page) {
            const out = []
            for (const id of page.viewModel.cards.map(c => c.id))
                out.push(find(page, "choice-" + id))
            return out
        }
        function init() { protoService.reset(); protoService.takeToasts(); protoService.clearJournal() }
        function cleanup() { AppTheme.setModeOverride(""); testRouter.stop() }

        function test_spinnerThenPortfolios_data() { return looks() }
        function test_spinnerThenPortfolios(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(flowPage)
            compare(page.viewModel.screen, "loading")
            verify(find(page, "flowSpinner"), "the spinner until the state is read")
            verify(!find(page, "flowTitle"))
            tryCompare(page.viewModel, "screen", "verticals")
            compare(find(page, "flowTitle").text, "What kind of portfolio do you belong to?")
            compare(find(page, "flowSubtitle").text, "Pick the one that fits best. We'll tailor your experience accordingly.")
            const c = cards(page)
            compare(c.length, 3)
            waitForItemPolished(c[0].parent)
            for (let i = 0; i < 3; ++i) {
                compare(c[i].layout, "horizontal")
                compare(c[i].width, 656)
                compare(c[i].x, 0)
                if (i > 0)
                    compare(c[i].y, c[i - 1].y + c[i - 1].height + 12)
            }
            render("flow_portfolios_wide_" + data.tag, 300)
        }

        // "political": the stacked role step with its subtitle; back clears the vertical, back again
        // leaves for the flow choice.
        function test_politicalStepAndBack() {
            const page = open(flowPage)
            tryCompare(page.viewModel, "screen", "verticals")
            tap(page, "choice-political")
            tryCompare(page.viewModel, "screen", "step")
            compare(find(page, "flowTitle").text, "Which best describes you?")
            compare(find(page, "flowSubtitle").text, "We will tailor your workspace and intake accordingly.")
            const c = cards(page)
            compare(c.length, 3)
            compare(c.map(x => x.title), ["Political party", "Individual politician", "Agency or campaign team"])
            waitForItemPolished(c[0].parent)
            compare(c[1].x, c[0].x)
            verify(c[1].y > c[0].y)
            compare(JSON.parse(protoService.storedVerticalState()).verticalId, "political")
            tap(page, "topBarBack")
            tryCompare(page.viewModel, "screen", "verticals")
            compare(JSON.parse(protoService.storedVerticalState()).verticalId, null)
            tap(page, "topBarBack")
            tryCompare(AppScope.router, "location", "/post-auth-choice")
        }

        // "poultry": five upright cards two to a row, the fifth alone; 322 wide in a wide window,
        // (W - 76) / 2 in a narrow one.
        function test_poultryGrid_data() {
            return [{ tag: "wide light", width: 1600, card: 322, mode: "light" },
                    { tag: "narrow dark", width: 600, card: (600 - 76) / 2, mode: "dark" }]
        }
        function test_poultryGrid(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(flowPage, stored("poultry"), data.width)
            tryCompare(page.viewModel, "screen", "step")
            compare(find(page, "flowTitle").text, "What kind of poultry operation?")
            verify(!find(page, "flowSubtitle"), "no subtitle for poultry")
            const c = cards(page)
            compare(c.length, 5)
            waitForItemPolished(c[0].parent)
            for (let i = 0; i < 5; ++i) {
                compare(c[i].layout, "vertical")
                compare(c[i].width, data.card)
            }
            compare(c[1].y, c[0].y)
            compare(c[1].x, data.card + 12)
            verify(c[2].y > c[0].y)
            verify(c[4].y > c[2].y, "the fifth on a row of its own")
            compare(c[4].x, 0)
            render("flow_poultry_" + data.tag.replace(" ", "_"), 300)
            // The answer: the ready page follows after the frame.
            tap(page, "choice-other")
            tryCompare(AppScope.router, "location", "/onboarding/vertical/ready")
            compare(JSON.parse(protoService.storedVerticalState()).selections.subtype, "other")
        }

        // The keyboard alone: Tab to a card, space picks it; the freestyle grid of four.
        function test_keyboardPick() {
            const page = open(flowPage)
            tryCompare(page.viewModel, "screen", "verticals")
            const c = cards(page)
            waitForItemPolished(c[0].parent)
            mouseClick(reached(() => find(page, "flowTitle")))
            let guard = 0
            while (!c[2].activeFocus && guard++ < 20)
                keyClick(Qt.Key_Tab)
            verify(c[2].activeFocus, "Tab reaches the third card")
            keyClick(Qt.Key_Space)
            tryCompare(page.viewModel, "screen", "step")
            compare(find(page, "flowTitle").text, "What are you here to solve?")
            compare(cards(page).length, 4)
            verify(page.viewModel.grid)
        }

        // A stored answer outside the options, or the persona pick's "default", counts as done.
        function test_completeStateForwards_data() {
            return [{ tag: "odd answer", state: stored("poultry", { subtype: "ostrich" }) },
                    { tag: "persona pick's default", state: stored("default", { role: "founder" }) }]
        }
        function test_completeStateForwards(data) {
            const page = open(flowPage, data.state)
            tryCompare(AppScope.router, "location", "/onboarding/vertical/ready")
            verify(!find(page, "flowTitle"))
        }

        function test_flowChoice_data() {
            return [{ tag: "no intended, light", intended: undefined, target: "/dashboard", mode: "light" },
                    { tag: "empty intended, dark", intended: "", target: "/dashboard", mode: "dark" },
                    { tag: "tasks", intended: "/tasks", target: "/tasks", mode: "light" }]
        }
        function test_flowChoice(data) {
            AppTheme.setModeOverride(data.mode)
            const route = { inputs: data.intended === undefined ? {} : { intended: data.intended } }
            const page = open(choicePage, stored("poultry", { subtype: "layer" }), 760, { route: route })
            verify(findText(page, "Welcome back"))
            verify(!find(page, "topBarBack"), "no back button")
            if (data.tag.indexOf("tasks") < 0)
                render("flow_choice_narrow_" + data.mode, 300)
            tap(page, "useExistingFlowCard")
            tryCompare(AppScope.router, "location", data.target)
            verify(protoService.storedVerticalState() !== "", "the existing flow keeps the state")
        }

        function test_tryNewFlowResets() {
            const page = open(choicePage, stored("poultry", { subtype: "layer" }), 1600, { route: { inputs: {} } })
            // The keyboard: Tab to the first card, Return.
            mouseClick(reached(() => findText(page, "Welcome back")))
            const card = find(page, "tryNewFlowCard")
            let guard = 0
            while (!card.activeFocus && guard++ < 20)
                keyClick(Qt.Key_Tab)
            verify(card.activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "location", "/onboarding/welcome")
            compare(protoService.storedVerticalState(), "")
        }

        // The ready page: a politician goes to the walker with the introduction marked done, and no
        // toast even when the service refuses it; anyone else to the landing, with nothing sent.
        function test_readyHandoff_data() {
            return [{ tag: "politician, light", role: "politician", refuse: false, label: "Start your background setup",
                      to: "/onboarding/walker", puts: 1, mode: "light" },
                    { tag: "politician refused, dark", role: "politician", refuse: true, label: "Start your background setup",
                      to: "/onboarding/walker", puts: 1, mode: "dark" },
                    { tag: "party, dark", role: "party", refuse: false, label: "Complete onboarding", to: "/landing/stub", puts: 0,
                      mode: "dark" }]
        }
        function test_readyHandoff(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(readyPage, stored("political", { role: data.role }))
            tryCompare(find(page, "readyButton"), "text", data.label)
            compare(find(page, "readyTitle").text, "Your onboarding is starting now")
            render("ready_" + data.role + "_" + data.mode, 300)
            if (data.refuse)
                protoService.answerNext("PUT", "/onboarding/step/introduction", 500)
            protoService.clearJournal()
            tap(page, "readyButton")
            tryCompare(AppScope.router, "location", data.to, 20000)
            const puts = protoService.requests("/onboarding/step/introduction", "PUT")
            compare(puts.length, data.puts)
            if (data.puts)
                compare(JSON.stringify(puts[0].body), JSON.stringify({ introductionStatus: "COMPLETED" }))
            verify(JSON.parse(protoService.storedVerticalState()).completedAt !== null, "completion stamped")
            compare(protoService.takeToasts(), [])
        }

        // The keyboard alone: Tab reaches the button, Return presses it.
        function test_readyByKeyboard() {
            const page = open(readyPage, stored("poultry", { subtype: "layer" }))
            const button = find(page, "readyButton")
            tryCompare(button, "text", "Complete onboarding")
            waitForRendering(page)
            mouseClick(reached(() => find(page, "readyTitle")))
            let guard = 0
            while (!button.activeFocus && guard++ < 20)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the button")
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "location", "/landing/stub", 20000)
        }

        function test_readyBackGoesToTheFlow() {
            const page = open(readyPage, stored("political", { role: "party" }))
            tryCompare(find(page, "readyButton"), "text", "Complete onboarding")
            tap(page, "topBarBack")
            tryCompare(AppScope.router, "location", "/onboarding/vertical")
            const state = JSON.parse(protoService.storedVerticalState())
            compare(state.verticalId, "political")
            compare(state.selections.role, undefined)
        }

        function test_stubLanding_data() {
            return [{ tag: "politician, light", state: stored("political", { role: "politician" }),
                      rows: [["Portfolio", "Political"], ["Role", "Individual politician"]], mode: "light", shot: true },
                    { tag: "portfolio only, dark", state: stored("poultry"), rows: [["Portfolio", "Poultry"]], mode: "dark", shot: true },
                    { tag: "default", state: stored("default", { role: "founder" }), rows: [], mode: "light", shot: false },
                    { tag: "nothing, dark", state: "", rows: [], mode: "dark", shot: true }]
        }
        function test_stubLanding(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open(stubPage, data.state, 760)
            verify(findText(page, "Your dashboard is being built"))
            verify(findText(page, "WHAT YOU PICKED"))
            tryVerify(() => page.viewModel.rows.length === data.rows.length && (data.rows.length > 0 || find(page, "noSelections")))
            for (let i = 0; i < data.rows.length; ++i) {
                const row = find(page, "selectionRow" + i)
                verify(row, "row " + i)
                compare(row.children[0].text, data.rows[i][0])
                compare(row.children[1].text, data.rows[i][1])
            }
            verify(!!find(page, "noSelections") === (data.rows.length === 0))
            if (data.shot)
                render("stub_landing_" + data.tag.replace(/[ ,]+/g, "_"), 300)
            tap(page, "resetButton")
            tryCompare(AppScope.router, "location", "/post-auth-choice")
            compare(protoService.storedVerticalState(), "")
        }
    }
}

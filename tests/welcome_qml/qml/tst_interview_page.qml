import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The interview page: its texts, the interview card for the step and substep the route gives (or
// the research step's "personal_background"), the back control and, once the interview says it is
// done, "Continue to your workspace" to the return route (or the dashboard without one).
Item {
    id: root
    width: 1000
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: interviewPage; OnboardingVerticalQAPage { width: root.width; height: root.height } }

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

    UserTestCase {
        name: "InterviewPage"
        when: windowShown

        function init() {
            welcomeService.resetAll()
            welcomeService.clearJournal()
        }
        function cleanup() { testRouter.stop() }

        function test_routes_data() {
            return [{ tag: "from research", start: "/onboarding/research/interview",
                      inputs: { stepId: "research", substepId: "personal_background", returnTo: "/onboarding/walker" },
                      step: "research", substep: "personal_background", back: "/onboarding/walker", done: "/onboarding/walker" },
                    { tag: "no return route", start: "/onboarding/research/interview", inputs: {},
                      step: "research", substep: "personal_background", back: "/onboarding/vertical/ready", done: "/dashboard" },
                    { tag: "vertical", start: "/onboarding/vertical/qa", inputs: { stepId: "research", substepId: "personal_background" },
                      step: "research", substep: "personal_background", back: "/onboarding/vertical/ready", done: "/dashboard" },
                    { tag: "other step", start: "/onboarding/research/interview",
                      inputs: { stepId: "brand", substepId: "voice", returnTo: "/onboarding/walker" },
                      step: "brand", substep: "voice", back: "/onboarding/walker", done: "/onboarding/walker" }]
        }
        function test_routes(data) {
            for (const way of ["back", "done"]) {
                testRouter.start(data.start)
                const page = createTemporaryObject(interviewPage, root, { route: { inputs: data.inputs } })
                verify(page)
                verify(findText(page, "Let's learn about your background"))
                verify(findText(page, "We've done some research already. Confirm or tell us more."))
                const card = find(page, "interviewCard")
                compare(card.stepId, data.step)
                compare(card.substepId, data.substep)
                tryVerify(() => welcomeService.requests("/onboarding/qa/next").length > 0, 20000)
                const asked = welcomeService.requests("/onboarding/qa/next")[0].target
                verify(asked.indexOf("stepId=" + data.step) >= 0 && asked.indexOf("substepId=" + data.substep) >= 0, asked)
                // No way on until the interview is done.
                verify(find(page, "interviewContinue") === null)
                if (way === "back") {
                    const back = find(page, "topBarBack")
                    verify(back, "no back control")
                    waitForItemPolished(back)
                    tryVerify(() => back.width > 0 && back.enabled)
                    mouseMove(back)
                    wait(50)  // the hover's own fade in ends before the click, as a user's pointer rests
                    mouseClick(reached(back))
                    tryCompare(AppScope.router, "path", data.back)
                } else {
                    card.done({ done: true, summary: "Thanks", extractedData: {} })
                    const button = find(page, "interviewContinue")
                    verify(button)
                    compare(button.text, "Continue to your workspace")
                    mouseClick(reached(button))
                    tryCompare(AppScope.router, "path", data.done)
                }
                page.destroy()
                testRouter.stop()
                welcomeService.clearJournal()
            }
        }
    }
}

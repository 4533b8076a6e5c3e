import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Settings

// The step-based onboarding page and its summary against the local service, driven as a user:
// the introduction typed key by key with its platforms, the LinkedIn name gating Continue, the
// running step with its substeps, a failed step retried and skipped, a failed submit that keeps
// the card and the text, a failed load and "Try Again", the options menu (twice), the move to
// the summary, and the summary with its supporter card. Renders go to APP_RENDER_DIR.
Item {
    id: root
    width: 1000
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: onboardingPage; OnboardingPage { width: root.width; height: root.height } }
    Component { id: summaryPage; OnboardingSummaryPage { width: root.width; height: root.height } }

    UserTestCase {
        name: "OnboardingPage"
        when: windowShown

        function looks() {
            return [{ tag: "light-wide", mode: "light", width: 1000 }, { tag: "dark-narrow", mode: "dark", width: 700 }]
        }
        function init() {
            stepsService.reset()
            stepsService.setSteps({ fresh: true, readsToComplete: 5 })
            stepsService.takeToasts()
            testRouter.start("/onboarding")
        }
        function cleanup() {
            testRouter.stop()
            stepsService.answerConnectionsWith("")
            AppTheme.setModeOverride("light")
            root.width = 1000
        }
        function open(component) {
            const page = createTemporaryObject(component, root)
            verify(page)
            return page
        }
        function waitFor(page, name, timeout) {
            tryVerify(() => Tree.findShownNamed(page, name) !== null, timeout || 10000, name + " shown")
            return Tree.findShownNamed(page, name)
        }
        function waitForText(page, text, timeout) {
            tryVerify(() => Tree.findText(page, text) !== null, timeout || 10000, text + " shown")
            return Tree.findText(page, text)
        }
        function bodyOf(request) { return JSON.stringify(request.body) }

        function test_introductionToTheRunningStep_data() { return looks() }
        function test_introductionToTheRunningStep(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            const page = open(onboardingPage)
            verify(Tree.findText(page, "Loading onboarding\u2026"), "the loading view says so")
            render("onboarding-loading-" + data.tag)
            const card = waitFor(page, "stepCard_introduction")
            verify(Tree.findText(page, "Setup Progress"))
            compare(Tree.findShownNamed(page, "progressPercent").text, "0%")
            verify(Tree.findText(card, "Tell us about yourself"))
            verify(Tree.findText(card, "Which platforms should we analyze?"))
            verify(Tree.findText(card, "Twitter / X"))
            // The owner's name arrives as the pre-fill; cleared, Continue waits for text.
            tryVerify(() => Tree.findShownNamed(page, "inputBox") && Tree.findShownNamed(page, "inputBox").text === "Avery Lindqvist - ", 20000, "the pre-fill")
            let box = Tree.findShownNamed(page, "inputBox")
            let submit = Tree.findShownNamed(page, "inputSubmit")
            verify(submit.enabled, "the pre-fill is text")
            mouseClick(reached(box))
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Backspace)
            tryVerify(() => !submit.enabled, 20000, "nothing left to send")
            type("I run two bakeries")
            verify(submit.enabled)
            // LinkedIn picked: its name is asked for and gates Continue.
            mouseClick(reached(() => Tree.findShownNamed(card, "platform_linkedin")))
            const linkedin = waitFor(card, "linkedinUsername")
            verify(Tree.findText(card, "Enter your LinkedIn username so we can analyze your profile"))
            verify(!submit.enabled, "LinkedIn without a name")
            mouseClick(reached(linkedin))
            type("ana")
            tryVerify(() => submit.enabled)
            render("onboarding-introduction-" + data.tag)
            // LinkedIn off again: the name still goes with the introduction.
            mouseClick(reached(() => Tree.findShownNamed(card, "platform_linkedin")))
            tryVerify(() => Tree.findShownNamed(card, "linkedinUsername") === null)
            stepsService.clearJournal()
            mouseClick(reached(submit))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/kick-off") === 1)
            compare(bodyOf(stepsService.requests("/onboarding/kick-off")[0]),
                    '{"introduction":"I run two bakeries","linkedinUsername":"ana","onboardingPlatforms":["twitter"],"step":"introduction"}')
            const running = waitFor(page, "stepCard_research")
            waitForText(running, "Processing Research...")
            verify(Tree.findText(running, "Market Scan"), "the substep, titled from its id")
            compare(Tree.findShownNamed(page, "progressPercent").text, "33%")
            verify(Tree.findShownNamed(page, "stepChip_2"))
            render("onboarding-processing-" + data.tag)
            compare(stepsService.takeToasts(), [])
        }

        function test_failedStepRetriedAndSkipped_data() { return looks() }
        function test_failedStepRetriedAndSkipped(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            stepsService.setSteps({ fresh: true, failStep: "research", readsToComplete: 1, introduced: true })
            const page = open(onboardingPage)
            const card = waitFor(page, "stepCard_research")
            waitForText(card, "Failed to complete Research")
            verify(Tree.findText(card, "No audience data came back."), "the failed substep's error")
            render("onboarding-failed-" + data.tag)
            stepsService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(card, "stepRetry")))
            tryVerify(() => stepsService.requestCount("POST", "/onboarding/steps/research/retry") === 1)
            waitForText(page, "Processing Research...")
            // Failing again, then skipped from its panel.
            stepsService.setSteps({ fresh: true, failStep: "research", readsToComplete: 1, introduced: true })
            const again = open(onboardingPage)
            const failed = waitFor(again, "stepCard_research")
            waitForText(failed, "Failed to complete Research")
            mouseClick(reached(() => Tree.findShownNamed(failed, "stepSkip")))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/steps/research/skip") === 1)
            const twitter = waitFor(again, "stepCard_twitter")
            waitForText(twitter, "Processing Twitter Analysis...")
            compare(Tree.findShownNamed(again, "progressPercent").text, "67%")
            render("onboarding-skipped-next-" + data.tag)
        }

        // The red words of a failed step, on its card and on the summary: the plain red on the
        // light theme, at 4.5:1 on what they stand on in the dark.
        function test_failedWordsLegible_data() {
            return [{ tag: "step-status", summary: false, on: "stepCard_research", name: "stepStatusMessage" },
                    { tag: "substep-error", summary: false, on: "stepCard_research", name: "substepError" },
                    { tag: "summary-rate", summary: true, on: "statBadge_error", name: "" },
                    { tag: "summary-step", summary: true, on: "summaryStep_research", name: "summaryStepLabel" }]
        }
        function test_failedWordsLegible(data) {
            let page
            if (data.summary) {
                const failed = id => ({ stepId: id, title: id, status: "FAILED", message: "It did not finish." })
                stepsService.answerJson("GET", "/onboarding/summary", 200,
                                        { status: "success", data: { steps: [failed("research"), failed("twitter"),
                                                                             { stepId: "linkedin", title: "LinkedIn", status: "COMPLETED" }] } }, 3)
                page = open(summaryPage)
            } else {
                stepsService.setSteps({ fresh: true, failStep: "research", readsToComplete: 1, introduced: true })
                page = open(onboardingPage)
            }
            const place = waitFor(page, data.on)
            let words = null
            if (data.name.length > 0) {
                tryVerify(() => Tree.findShownNamed(place, data.name) !== null, 10000, data.name + " shown")
                words = Tree.findShownNamed(place, data.name)
            } else {
                for (let i = 0; i < place.children.length; ++i)
                    if (place.children[i].text !== undefined)
                        words = place.children[i]
            }
            verify(words !== null && words.text.length > 0, data.tag)
            for (const mode of ["light", "dark"]) {
                AppTheme.setModeOverride(mode)
                if (mode === "light") {
                    verify(Qt.colorEqual(words.color, "#E53E3E"), data.tag + ": " + words.color)
                } else {
                    const under = words.parent.color !== undefined ? Qt.tint(AppTheme.bgCard, words.parent.color) : AppTheme.bgCard
                    const ratio = contrastRatio(words.color, under)
                    verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1 (" + words.color + " on " + under + ")")
                }
            }
        }

        function test_failedSubmitKeepsTheCardAndText() {
            stepsService.answerNext("PUT", "/onboarding/kick-off", 500)
            const page = open(onboardingPage)
            const card = waitFor(page, "stepCard_introduction")
            tryVerify(() => Tree.findShownNamed(page, "inputBox") && Tree.findShownNamed(page, "inputBox").text === "Avery Lindqvist - ", 20000, "the pre-fill")
            mouseClick(reached(() => Tree.findShownNamed(page, "inputBox")))
            type("we cater weddings")
            mouseClick(reached(() => Tree.findShownNamed(card, "inputSubmit")))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/kick-off") === 1)
            tryVerify(() => Tree.findShownNamed(card, "inputSubmit").enabled)
            const toasts = stepsService.takeToasts()
            compare(toasts.length, 1, "one failure, one toast: " + toasts)
            compare(toasts[0], "Failed to submit")
            verify(Tree.findShownNamed(page, "stepCard_introduction"), "the card stays")
            verify(Tree.findShownNamed(page, "onboardingError") === null, "no error view for an action")
            compare(Tree.findShownNamed(card, "inputBox").text, "Avery Lindqvist - we cater weddings")
            // The next press sends again and goes on.
            mouseClick(reached(() => Tree.findShownNamed(card, "inputSubmit")))
            waitFor(page, "stepCard_research")
        }

        // A LinkedIn name longer than LinkedIn allows is refused by the service: a failure toast,
        // the card stays with the introduction and the name as typed.
        function test_refusedLinkedinNameKeepsWhatWasTyped() {
            const page = open(onboardingPage)
            const card = waitFor(page, "stepCard_introduction")
            tryVerify(() => Tree.findShownNamed(page, "inputBox") && Tree.findShownNamed(page, "inputBox").text === "Avery Lindqvist - ", 20000, "the pre-fill")
            mouseClick(reached(() => Tree.findShownNamed(page, "inputBox")))
            type("ward organiser")
            mouseClick(reached(() => Tree.findShownNamed(card, "platform_linkedin")))
            const linkedin = waitFor(card, "linkedinUsername")
            mouseClick(reached(linkedin))
            const longName = "n".repeat(320)
            type(longName)
            const submit = Tree.findShownNamed(card, "inputSubmit")
            tryVerify(() => submit.enabled)
            stepsService.clearJournal()
            mouseClick(reached(submit))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/kick-off") === 1)
            tryVerify(() => Tree.findShownNamed(card, "inputSubmit").enabled)
            compare(stepsService.takeToasts(), ["Failed to submit"])
            verify(Tree.findShownNamed(page, "stepCard_introduction"), "the card stays")
            compare(Tree.findShownNamed(card, "inputBox").text, "Avery Lindqvist - ward organiser")
            compare(Tree.findShownNamed(card, "linkedinUsername").text, longName)
        }

        function test_loadFailureAndTryAgain() {
            stepsService.answerNext("GET", "/onboarding/config", 500)
            const page = open(onboardingPage)
            const error = waitFor(page, "onboardingError")
            verify(Tree.findText(error, "Something went wrong"))
            verify(Tree.findShownNamed(error, "onboardingErrorText").text.startsWith("Failed to load onboarding: "))
            render("onboarding-error-light")
            compare(stepsService.takeToasts(), [], "the error view says it; no toast")
            mouseClick(reached(() => Tree.findShownNamed(error, "onboardingTryAgain")))
            waitFor(page, "stepCard_introduction")
        }

        function test_optionsMenu_data() {
            return [{ tag: "wide", width: 1000, home: "/dashboard" }, { tag: "narrow", width: 700, home: "/unified-home" }]
        }
        function test_optionsMenu(data) {
            AppScope.router.windowWidth = data.width
            const page = open(onboardingPage)
            waitFor(page, "stepCard_introduction")
            stepsService.clearJournal()
            // Opened and closed once, then "Skip for now": home, nothing sent.
            mouseClick(reached(() => Tree.findShownNamed(page, "onboardingOptions")))
            const scene = root.Window.window.contentItem
            waitForText(scene, "Skip for now")
            keyClick(Qt.Key_Escape)
            tryVerify(() => Tree.findText(scene, "Skip for now") === null)
            mouseClick(reached(() => Tree.findShownNamed(page, "onboardingOptions")))
            mouseClick(reached(waitForText(scene, "Skip for now")))
            tryCompare(AppScope.router, "location", data.home)
            compare(stepsService.requests("/onboarding").length, 0)
        }

        function test_dontShowAgain() {
            AppScope.router.windowWidth = 1000
            const page = open(onboardingPage)
            waitFor(page, "stepCard_introduction")
            stepsService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "onboardingOptions")))
            mouseClick(reached(waitForText(root.Window.window.contentItem, "Don't show again")))
            tryCompare(AppScope.router, "location", "/dashboard")
            const calls = stepsService.requests("/")
            compare(calls[0].method + " " + calls[0].path + " " + bodyOf(calls[0]), 'PUT /onboarding/complete {"reason":"user_skipped"}')
            compare(calls[1].method + " " + calls[1].path, "GET /auth/me")
        }

        function test_completedGoesToTheSummary() {
            stepsService.setSteps({ finished: true })
            const page = open(onboardingPage)
            tryCompare(AppScope.router, "location", "/onboarding/summary")
        }

        function test_summary_data() { return looks() }
        function test_summary(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            stepsService.setSteps({ finished: true })
            const page = open(summaryPage)
            waitForText(page, "You're all set!")
            verify(Tree.findText(page, "100% success"))
            verify(Tree.findShownNamed(page, "statBadge_success"))
            verify(Tree.findText(page, "3/3 steps"))
            verify(Tree.findText(page, "SETUP SUMMARY"))
            verify(Tree.findText(page, "Done"))
            verify(Tree.findShownNamed(page, "supporterCard") === null, "no card on the first read")
            render("summary-first-" + data.tag)
            // The second read, 4 s later, brings the card.
            waitForText(page, "YOUR SUPPORTER CARD", 10000)
            tryVerify(() => Tree.findShownNamed(page, "qrImage") !== null && Tree.findShownNamed(page, "qrImage").status === Image.Ready)
            const flick = Tree.findShownNamed(page, "summaryContent")
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            mouseClick(reached(() => Tree.findShownNamed(page, "copyLink")))
            compare(stepsService.takeToasts(), ["Link copied"])
            render("summary-card-" + data.tag)
            compare(stepsService.requestCount("GET", "/onboarding/summary"), 2)
        }

        function test_summaryBadQrAndFailures() {
            testRouter.start("/onboarding/summary")
            stepsService.setSteps({ finished: true, badQr: true })
            stepsService.answerNext("GET", "/onboarding/summary", 500)
            const page = open(summaryPage)
            const error = waitFor(page, "summaryError")
            verify(Tree.findText(error, "Could not load summary"))
            verify(Tree.findShownNamed(error, "summaryErrorText").text.startsWith("Failed to load summary: "))
            render("summary-error-light")
            mouseClick(reached(() => Tree.findShownNamed(error, "summaryRetry")))
            waitForText(page, "You're all set!")
            waitForText(page, "YOUR SUPPORTER CARD", 10000)
            waitFor(page, "qrPlaceholder")
            render("summary-bad-qr-light")
            AppScope.router.windowWidth = 1000
            // Scrolled down to the button, as the wheel would.
            const flick = Tree.findShownNamed(page, "summaryContent")
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            mouseClick(reached(() => Tree.findShownNamed(page, "continueToDashboard")))
            tryVerify(() => AppScope.router.location !== "/onboarding/summary", 20000, "went to " + AppScope.router.location)
        }
    }
}

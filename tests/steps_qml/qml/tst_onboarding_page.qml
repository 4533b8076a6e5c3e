import QtQuick
import QtTest
import "../../support/qml"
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

    function among(kids, item) {
        for (let i = 0; i < kids.length; ++i)
            if (kids[i] === item)
                return true
        return false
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
        return item.contentItem && !among(kids, item.contentItem) ? find(item.contentItem, objectName) : null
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
        return item.contentItem && !among(kids, item.contentItem) ? findText(item.contentItem, text) : null
    }

    UserTestCase {
        name: "OnboardingPage"
        when: windowShown

        function looks() {
            return [{ tag: "light-wide", mode: "light", width: 1000 }, { tag: "dark-narrow", mode: "dark", width: 700 }]
        }
        function render(name) {
            const scene = root.Window.window.contentItem
            root.Window.window.update()
            verify(waitForRendering(scene, 20000), "no frame drawn")
            if (appRenderDir.length > 0) {
                wait(150)  // only for the saved picture: what just appeared ends its fade first
                grabImage(scene).save(appRenderDir + "/" + name + ".png")
            }
        }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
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
            tryVerify(() => find(page, name) !== null, timeout || 10000, name + " shown")
            return find(page, name)
        }
        function waitForText(page, text, timeout) {
            tryVerify(() => findText(page, text) !== null, timeout || 10000, text + " shown")
            return findText(page, text)
        }
        function bodyOf(request) { return JSON.stringify(request.body) }

        function test_introductionToTheRunningStep_data() { return looks() }
        function test_introductionToTheRunningStep(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            const page = open(onboardingPage)
            verify(findText(page, "Loading onboarding\u2026"), "the loading view says so")
            render("onboarding-loading-" + data.tag)
            const card = waitFor(page, "stepCard_introduction")
            verify(findText(page, "Setup Progress"))
            compare(find(page, "progressPercent").text, "0%")
            verify(findText(card, "Tell us about yourself"))
            verify(findText(card, "Which platforms should we analyze?"))
            verify(findText(card, "Twitter / X"))
            // The owner's name arrives as the pre-fill; cleared, Continue waits for text.
            tryVerify(() => find(page, "inputBox") && find(page, "inputBox").text === "Avery Lindqvist - ", 20000, "the pre-fill")
            let box = find(page, "inputBox")
            let submit = find(page, "inputSubmit")
            verify(submit.enabled, "the pre-fill is text")
            mouseClick(reached(box))
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Backspace)
            tryVerify(() => !submit.enabled, 20000, "nothing left to send")
            type("I run two bakeries")
            verify(submit.enabled)
            // LinkedIn picked: its name is asked for and gates Continue.
            mouseClick(reached(() => find(card, "platform_linkedin")))
            const linkedin = waitFor(card, "linkedinUsername")
            verify(findText(card, "Enter your LinkedIn username so we can analyze your profile"))
            verify(!submit.enabled, "LinkedIn without a name")
            mouseClick(reached(linkedin))
            type("ana")
            tryVerify(() => submit.enabled)
            render("onboarding-introduction-" + data.tag)
            // LinkedIn off again: the name still goes with the introduction.
            mouseClick(reached(() => find(card, "platform_linkedin")))
            tryVerify(() => find(card, "linkedinUsername") === null)
            stepsService.clearJournal()
            mouseClick(reached(submit))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/kick-off") === 1)
            compare(bodyOf(stepsService.requests("/onboarding/kick-off")[0]),
                    '{"introduction":"I run two bakeries","linkedinUsername":"ana","onboardingPlatforms":["twitter"],"step":"introduction"}')
            const running = waitFor(page, "stepCard_research")
            waitForText(running, "Processing Research...")
            verify(findText(running, "Market Scan"), "the substep, titled from its id")
            compare(find(page, "progressPercent").text, "33%")
            verify(find(page, "stepChip_2"))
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
            verify(findText(card, "No audience data came back."), "the failed substep's error")
            render("onboarding-failed-" + data.tag)
            stepsService.clearJournal()
            mouseClick(reached(() => find(card, "stepRetry")))
            tryVerify(() => stepsService.requestCount("POST", "/onboarding/steps/research/retry") === 1)
            waitForText(page, "Processing Research...")
            // Failing again, then skipped from its panel.
            stepsService.setSteps({ fresh: true, failStep: "research", readsToComplete: 1, introduced: true })
            const again = open(onboardingPage)
            const failed = waitFor(again, "stepCard_research")
            waitForText(failed, "Failed to complete Research")
            mouseClick(reached(() => find(failed, "stepSkip")))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/steps/research/skip") === 1)
            const twitter = waitFor(again, "stepCard_twitter")
            waitForText(twitter, "Processing Twitter Analysis...")
            compare(find(again, "progressPercent").text, "67%")
            render("onboarding-skipped-next-" + data.tag)
        }

        function test_failedSubmitKeepsTheCardAndText() {
            stepsService.answerNext("PUT", "/onboarding/kick-off", 500)
            const page = open(onboardingPage)
            const card = waitFor(page, "stepCard_introduction")
            tryVerify(() => find(page, "inputBox") && find(page, "inputBox").text === "Avery Lindqvist - ", 20000, "the pre-fill")
            mouseClick(reached(() => find(page, "inputBox")))
            type("we cater weddings")
            mouseClick(reached(() => find(card, "inputSubmit")))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/kick-off") === 1)
            tryVerify(() => find(card, "inputSubmit").enabled)
            const toasts = stepsService.takeToasts()
            compare(toasts.length, 1, "one failure, one toast: " + toasts)
            compare(toasts[0], "Failed to submit")
            verify(find(page, "stepCard_introduction"), "the card stays")
            verify(find(page, "onboardingError") === null, "no error view for an action")
            compare(find(card, "inputBox").text, "Avery Lindqvist - we cater weddings")
            // The next press sends again and goes on.
            mouseClick(reached(() => find(card, "inputSubmit")))
            waitFor(page, "stepCard_research")
        }

        // A LinkedIn name longer than LinkedIn allows is refused by the service: a failure toast,
        // the card stays with the introduction and the name as typed.
        function test_refusedLinkedinNameKeepsWhatWasTyped() {
            const page = open(onboardingPage)
            const card = waitFor(page, "stepCard_introduction")
            tryVerify(() => find(page, "inputBox") && find(page, "inputBox").text === "Avery Lindqvist - ", 20000, "the pre-fill")
            mouseClick(reached(() => find(page, "inputBox")))
            type("ward organiser")
            mouseClick(reached(() => find(card, "platform_linkedin")))
            const linkedin = waitFor(card, "linkedinUsername")
            mouseClick(reached(linkedin))
            const longName = "n".repeat(320)
            type(longName)
            const submit = find(card, "inputSubmit")
            tryVerify(() => submit.enabled)
            stepsService.clearJournal()
            mouseClick(reached(submit))
            tryVerify(() => stepsService.requestCount("PUT", "/onboarding/kick-off") === 1)
            tryVerify(() => find(card, "inputSubmit").enabled)
            compare(stepsService.takeToasts(), ["Failed to submit"])
            verify(find(page, "stepCard_introduction"), "the card stays")
            compare(find(card, "inputBox").text, "Avery Lindqvist - ward organiser")
            compare(find(card, "linkedinUsername").text, longName)
        }

        function test_loadFailureAndTryAgain() {
            stepsService.answerNext("GET", "/onboarding/config", 500)
            const page = open(onboardingPage)
            const error = waitFor(page, "onboardingError")
            verify(findText(error, "Something went wrong"))
            verify(find(error, "onboardingErrorText").text.startsWith("Failed to load onboarding: "))
            render("onboarding-error-light")
            compare(stepsService.takeToasts(), [], "the error view says it; no toast")
            mouseClick(reached(() => find(error, "onboardingTryAgain")))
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
            mouseClick(reached(() => find(page, "onboardingOptions")))
            const scene = root.Window.window.contentItem
            waitForText(scene, "Skip for now")
            keyClick(Qt.Key_Escape)
            tryVerify(() => findText(scene, "Skip for now") === null)
            mouseClick(reached(() => find(page, "onboardingOptions")))
            mouseClick(reached(waitForText(scene, "Skip for now")))
            tryCompare(AppScope.router, "location", data.home)
            compare(stepsService.requests("/onboarding").length, 0)
        }

        function test_dontShowAgain() {
            AppScope.router.windowWidth = 1000
            const page = open(onboardingPage)
            waitFor(page, "stepCard_introduction")
            stepsService.clearJournal()
            mouseClick(reached(() => find(page, "onboardingOptions")))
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
            verify(findText(page, "100% success"))
            verify(find(page, "statBadge_success"))
            verify(findText(page, "3/3 steps"))
            verify(findText(page, "SETUP SUMMARY"))
            verify(findText(page, "Done"))
            verify(find(page, "supporterCard") === null, "no card on the first read")
            render("summary-first-" + data.tag)
            // The second read, 4 s later, brings the card.
            waitForText(page, "YOUR SUPPORTER CARD", 10000)
            tryVerify(() => find(page, "qrImage") !== null && find(page, "qrImage").status === Image.Ready)
            const flick = find(page, "summaryContent")
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            mouseClick(reached(() => find(page, "copyLink")))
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
            verify(findText(error, "Could not load summary"))
            verify(find(error, "summaryErrorText").text.startsWith("Failed to load summary: "))
            render("summary-error-light")
            mouseClick(reached(() => find(error, "summaryRetry")))
            waitForText(page, "You're all set!")
            waitForText(page, "YOUR SUPPORTER CARD", 10000)
            waitFor(page, "qrPlaceholder")
            render("summary-bad-qr-light")
            AppScope.router.windowWidth = 1000
            // Scrolled down to the button, as the wheel would.
            const flick = find(page, "summaryContent")
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            mouseClick(reached(() => find(page, "continueToDashboard")))
            tryVerify(() => AppScope.router.location !== "/onboarding/summary", 20000, "went to " + AppScope.router.location)
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The interview card on its preview page, against the local service's scripted interview, driven
// as a user: a chip picked, several picked in an order, text typed, the account connected in the
// browser, the done view's facts; a failed answer kept and sent again; a failed load and Retry;
// the tell-me box; a provider the card does not know. Renders go to APP_RENDER_DIR.
Item {
    id: root
    width: 900
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: previewPage; OnboardingQATestPage { width: root.width; height: root.height } }
    Component {
        id: hostedCard
        OnboardingQACard {
            property var doneWith: []
            width: 600
            stepId: "research"
            substepId: "hosted"
            onDone: (response) => doneWith = doneWith.concat([response])
        }
    }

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
        name: "OnboardingQACard"
        when: windowShown

        function looks() {
            return [{ tag: "light-wide", mode: "light", width: 900 }, { tag: "dark-narrow", mode: "dark", width: 420 }]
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
            stepsService.takeToasts()
            testRouter.start("/onboarding/qa-test")
        }
        function cleanup() {
            testRouter.stop()
            stepsService.answerConnectionsWith("")
            AppTheme.setModeOverride("light")
            root.width = 900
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
        function answers() {
            return stepsService.requests("/onboarding/qa/answer").map(r => JSON.stringify(r.body))
        }

        function test_wholeInterview_data() { return looks() }
        function test_wholeInterview(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            const page = open(previewPage)
            verify(findText(page, "Onboarding Q&A \u2014 Dev Preview | " + ShellTheme.appName))
            verify(findText(page, 'Testing stepId="research" / substepId="personal_background"'))
            verify(find(page, "qaLoading"), "the placeholder while the first question loads")
            verify(findText(find(page, "qaLoading"), "Looking you up first. This takes about twenty seconds."))
            render("qa-loading-" + data.tag)
            waitForText(page, "Which best describes your business?")
            const cont = find(page, "qaContinue")
            verify(!cont.enabled, "nothing picked")
            mouseClick(reached(() => find(page, "qaChip_Consultancy")))
            mouseClick(reached(() => find(page, "qaChip_Agency")))
            verify(cont.enabled)
            render("qa-single-" + data.tag)
            mouseClick(reached(cont))
            // Several: Newsletter, LinkedIn, Newsletter off and on again.
            waitForText(page, "Which channels matter most to you right now?")
            for (const option of ["Newsletter", "LinkedIn", "Newsletter", "Newsletter"])
                mouseClick(reached(() => find(page, "qaChip_" + option)))
            render("qa-multi-" + data.tag)
            mouseClick(reached(() => find(page, "qaContinue")))
            waitForText(page, "What's your business called, and what does it do?")
            verify(find(page, "qaTellMe") === null, "a text question offers no tell-me")
            verify(findText(page, "Your answer"))
            const submit = find(page, "inputSubmit")
            mouseClick(reached(() => find(page, "inputBox")))
            type("  Harbour Kitchens  ")
            render("qa-text-" + data.tag)
            mouseClick(reached(submit))
            // The account: connected in the browser, then confirmed.
            waitForText(page, "Connect with LinkedIn")
            verify(findText(page, "Opens LinkedIn in your browser to authorize Mendara Nerio."))
            verify(find(page, "qaConfirmConnected") === null, "no confirmation before the connection")
            render("qa-oauth-" + data.tag)
            stepsService.answerConnectionsWith("status=success&provider=linkedin")
            mouseClick(reached(() => find(page, "qaConnect")))
            const confirm = waitFor(page, "qaConfirmConnected")
            verify(findText(page, "I've connected LinkedIn"))
            mouseClick(reached(confirm))
            waitForText(page, "All set")
            verify(findText(page, "Here's what I'll work from:"))
            verify(findText(page, "Business name"))
            verify(findText(page, "Harbour Kitchens"))
            tryVerify(() => {
                let n = 0
                const column = find(page, "qaDone")
                for (let i = 0; i < column.children.length; ++i)
                    n += column.children[i].objectName === "qaFact" ? 1 : 0
                return n === 4
            })
            render("qa-done-" + data.tag)
            compare(answers(), [
                '{"answer":"Agency","mode":"answer","stepId":"research","substepId":"personal_background"}',
                '{"answer":["LinkedIn","Newsletter"],"mode":"answer","stepId":"research","substepId":"personal_background"}',
                '{"answer":"Harbour Kitchens","mode":"answer","stepId":"research","substepId":"personal_background"}',
                '{"answer":{"connected":true,"provider":"linkedin"},"mode":"answer","rawContent":"Connected linkedin","stepId":"research","substepId":"personal_background"}'
            ])
            compare(stepsService.takeToasts(), [])
        }

        function test_failedAnswerKeptAndSentAgain() {
            const card = open(hostedCard)
            waitForText(card, "Which best describes your business?")
            mouseClick(reached(() => find(card, "qaChip_Agency")))
            stepsService.answerNext("POST", "/onboarding/qa/answer", 500)
            mouseClick(reached(() => find(card, "qaContinue")))
            waitForText(card, "Couldn't submit your answer. Try again.")
            verify(findText(card, "Which best describes your business?"), "the question stays")
            compare(card.model.picked, ["Agency"], "the pick stays")
            compare(stepsService.takeToasts(), [], "the card says it; no toast")
            render("qa-submit-failed-light")
            mouseClick(reached(() => find(card, "qaContinue")))
            waitForText(card, "Which channels matter most to you right now?")
            compare(answers().length, 2)
            compare(answers()[0], answers()[1])
        }

        function test_keyboardStaysInTheCard() {
            const card = open(hostedCard)
            waitForText(card, "Which best describes your business?")
            // By keyboard alone: onto the first chip, pick it, on to Continue, press it.
            find(card, "qaChip_Agency").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem.objectName, "qaContinue")
            keyClick(Qt.Key_Return)
            waitForText(card, "Which channels matter most to you right now?")
            tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.objectName === "qaChip_LinkedIn", 20000,
                      "the next question's first chip has the keyboard")
            keyClick(Qt.Key_Space)
            compare(card.model.picked, ["LinkedIn"])
        }

        function test_loadFailureAndRetry() {
            stepsService.answerNext("GET", "/onboarding/qa/next", 500)
            const card = open(hostedCard)
            waitForText(card, "Couldn't load the next question. Tap to retry.")
            render("qa-load-failed-light")
            mouseClick(reached(() => find(card, "qaRetry")))
            waitForText(card, "Which best describes your business?")
        }

        function test_tellMe() {
            const card = open(hostedCard)
            waitForText(card, "Which best describes your business?")
            mouseClick(reached(() => find(card, "qaTellMe")))
            const send = waitFor(card, "qaSend")
            verify(!send.enabled)
            mouseClick(reached(() => find(card, "qaTellMeField")))
            type("   ")
            verify(!send.enabled, "blanks only")
            type("We cater weddings")
            tryVerify(() => send.enabled)
            mouseClick(reached(send))
            waitForText(card, "Which channels matter most to you right now?")
            compare(answers(), ['{"answer":"We cater weddings","mode":"tell-me","rawContent":"We cater weddings","stepId":"research","substepId":"hosted"}'])
        }

        function test_providerTheCardDoesNotKnow() {
            stepsService.answerJson("GET", "/onboarding/qa/next", 200,
                                    { status: "success", data: { question: "Connect your calendar", answerType: "oauth", requiredConnection: "google" } })
            const card = open(hostedCard)
            waitForText(card, "Unsupported provider: google")
            // The text field lets the interview go on.
            mouseClick(reached(() => find(card, "inputBox")))
            type("Agency")
            mouseClick(reached(() => find(card, "inputSubmit")))
            waitForText(card, "Which channels matter most to you right now?")
        }

        function test_xConnectsAsTwitter() {
            stepsService.answerJson("GET", "/onboarding/qa/next", 200,
                                    { status: "success", data: { question: "Connect X", answerType: "oauth", requiredConnection: "x" } })
            const card = open(hostedCard)
            waitForText(card, "Connect with X")
            stepsService.answerConnectionsWith("status=error&message=Access%20denied&provider=twitter")
            mouseClick(reached(() => find(card, "qaConnect")))
            // The service's word on the refusal, not a browser that failed to open.
            tryVerify(() => find(card, "qaConnectError") !== null, 20000, "the refusal shows")
            compare(find(card, "qaConnectError").text, "Access denied")
            verify(findText(card, "Couldn't open your browser. Try again.") === null)
            verify(find(card, "qaConfirmConnected") === null, "no confirmation after a failed connection")
        }

        function test_doneOnceToTheHost() {
            stepsService.answerJson("GET", "/onboarding/qa/next", 200,
                                    { status: "success", data: { done: true, summary: "Done already", extractedData: { location: { city: "A" } } } })
            const card = open(hostedCard)
            waitForText(card, "All set")
            verify(findText(card, "Done already"))
            verify(findText(card, "Here's what I'll work from:") === null, "objects only: no facts line")
            compare(card.doneWith.length, 1)
        }
    }
}

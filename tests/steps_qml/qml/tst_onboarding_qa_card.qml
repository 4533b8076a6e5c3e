import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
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

    UserTestCase {
        name: "OnboardingQACard"
        when: windowShown

        function looks() {
            return [{ tag: "light-wide", mode: "light", width: 900 }, { tag: "dark-narrow", mode: "dark", width: 420 }]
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
            tryVerify(() => Tree.findShownNamed(page, name) !== null, timeout || 10000, name + " shown")
            return Tree.findShownNamed(page, name)
        }
        function waitForText(page, text, timeout) {
            tryVerify(() => Tree.findText(page, text) !== null, timeout || 10000, text + " shown")
            return Tree.findText(page, text)
        }
        function answers() {
            return stepsService.requests("/onboarding/qa/answer").map(r => JSON.stringify(r.body))
        }

        function test_wholeInterview_data() { return looks() }
        function test_wholeInterview(data) {
            AppTheme.setModeOverride(data.mode)
            root.width = data.width
            const page = open(previewPage)
            verify(Tree.findText(page, "Onboarding Q&A \u2014 Dev Preview | " + ShellTheme.appName))
            verify(Tree.findText(page, 'Testing stepId="research" / substepId="personal_background"'))
            verify(Tree.findShownNamed(page, "qaLoading"), "the placeholder while the first question loads")
            verify(Tree.findText(Tree.findShownNamed(page, "qaLoading"), "Looking you up first. This takes about twenty seconds."))
            render("qa-loading-" + data.tag)
            waitForText(page, "Which best describes your business?")
            const cont = Tree.findShownNamed(page, "qaContinue")
            verify(!cont.enabled, "nothing picked")
            mouseClick(reached(() => Tree.findShownNamed(page, "qaChip_Consultancy")))
            mouseClick(reached(() => Tree.findShownNamed(page, "qaChip_Agency")))
            verify(cont.enabled)
            render("qa-single-" + data.tag)
            mouseClick(reached(cont))
            // Several: Newsletter, LinkedIn, Newsletter off and on again.
            waitForText(page, "Which channels matter most to you right now?")
            for (const option of ["Newsletter", "LinkedIn", "Newsletter", "Newsletter"])
                mouseClick(reached(() => Tree.findShownNamed(page, "qaChip_" + option)))
            render("qa-multi-" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(page, "qaContinue")))
            waitForText(page, "What's your business called, and what does it do?")
            verify(Tree.findShownNamed(page, "qaTellMe") === null, "a text question offers no tell-me")
            verify(Tree.findText(page, "Your answer"))
            const submit = Tree.findShownNamed(page, "inputSubmit")
            mouseClick(reached(() => Tree.findShownNamed(page, "inputBox")))
            type("  Harbour Kitchens  ")
            render("qa-text-" + data.tag)
            mouseClick(reached(submit))
            // The account: connected in the browser, then confirmed.
            waitForText(page, "Connect with LinkedIn")
            verify(Tree.findText(page, "Opens LinkedIn in your browser to authorize Mendara Nerio."))
            verify(Tree.findShownNamed(page, "qaConfirmConnected") === null, "no confirmation before the connection")
            render("qa-oauth-" + data.tag)
            stepsService.answerConnectionsWith("status=success&provider=linkedin")
            mouseClick(reached(() => Tree.findShownNamed(page, "qaConnect")))
            const confirm = waitFor(page, "qaConfirmConnected")
            verify(Tree.findText(page, "I've connected LinkedIn"))
            mouseClick(reached(confirm))
            waitForText(page, "All set")
            verify(Tree.findText(page, "Here's what I'll work from:"))
            verify(Tree.findText(page, "Business name"))
            verify(Tree.findText(page, "Harbour Kitchens"))
            tryVerify(() => {
                let n = 0
                const column = Tree.findShownNamed(page, "qaDone")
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
            mouseClick(reached(() => Tree.findShownNamed(card, "qaChip_Agency")))
            stepsService.answerNext("POST", "/onboarding/qa/answer", 500)
            mouseClick(reached(() => Tree.findShownNamed(card, "qaContinue")))
            waitForText(card, "Couldn't submit your answer. Try again.")
            verify(Tree.findText(card, "Which best describes your business?"), "the question stays")
            compare(card.model.picked, ["Agency"], "the pick stays")
            compare(stepsService.takeToasts(), [], "the card says it; no toast")
            render("qa-submit-failed-light")
            mouseClick(reached(() => Tree.findShownNamed(card, "qaContinue")))
            waitForText(card, "Which channels matter most to you right now?")
            compare(answers().length, 2)
            compare(answers()[0], answers()[1])
        }

        function test_keyboardStaysInTheCard() {
            const card = open(hostedCard)
            waitForText(card, "Which best describes your business?")
            // By keyboard alone: onto the first chip, pick it, on to Continue, press it.
            Tree.findShownNamed(card, "qaChip_Agency").forceActiveFocus(Qt.TabFocusReason)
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
            mouseClick(reached(() => Tree.findShownNamed(card, "qaRetry")))
            waitForText(card, "Which best describes your business?")
        }

        function test_tellMe() {
            const card = open(hostedCard)
            waitForText(card, "Which best describes your business?")
            mouseClick(reached(() => Tree.findShownNamed(card, "qaTellMe")))
            const send = waitFor(card, "qaSend")
            verify(!send.enabled)
            mouseClick(reached(() => Tree.findShownNamed(card, "qaTellMeField")))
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
            mouseClick(reached(() => Tree.findShownNamed(card, "inputBox")))
            type("Agency")
            mouseClick(reached(() => Tree.findShownNamed(card, "inputSubmit")))
            waitForText(card, "Which channels matter most to you right now?")
        }

        function test_xConnectsAsTwitter() {
            stepsService.answerJson("GET", "/onboarding/qa/next", 200,
                                    { status: "success", data: { question: "Connect X", answerType: "oauth", requiredConnection: "x" } })
            const card = open(hostedCard)
            waitForText(card, "Connect with X")
            stepsService.answerConnectionsWith("status=error&message=Access%20denied&provider=twitter")
            mouseClick(reached(() => Tree.findShownNamed(card, "qaConnect")))
            // The service's word on the refusal, not a browser that failed to open.
            tryVerify(() => Tree.findShownNamed(card, "qaConnectError") !== null, 20000, "the refusal shows")
            compare(Tree.findShownNamed(card, "qaConnectError").text, "Access denied")
            verify(Tree.findText(card, "Couldn't open your browser. Try again.") === null)
            verify(Tree.findShownNamed(card, "qaConfirmConnected") === null, "no confirmation after a failed connection")
        }

        function test_doneOnceToTheHost() {
            stepsService.answerJson("GET", "/onboarding/qa/next", 200,
                                    { status: "success", data: { done: true, summary: "Done already", extractedData: { location: { city: "A" } } } })
            const card = open(hostedCard)
            waitForText(card, "All set")
            verify(Tree.findText(card, "Done already"))
            verify(Tree.findText(card, "Here's what I'll work from:") === null, "objects only: no facts line")
            compare(card.doneWith.length, 1)
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The push diagnostics page against the local service over real sockets, as a user works it: the
// opening lines, the app bar's re-run, "Send Test Notification" refused for its missing device
// token with every action and tester button disabled meanwhile, "Verify Server Credentials",
// "Request Permissions", a tester button showing its local notification, the failed records and
// "Clear History" (also when empty). Renders in both themes.
Item {
    id: root
    width: 760
    height: 1600

    Component { id: fcmPage; FCMDebugPage {} }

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
    function findAll(item, prefix, out) {
        if (!item)
            return out
        if (item.objectName && item.objectName.indexOf(prefix) === 0)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], prefix, out)
        return out
    }

    UserTestCase {
        name: "FCMDebugPage"
        when: windowShown

        function open(width) {
            testRouter.start("/debug/fcm")
            const page = createTemporaryObject(fcmPage, root, { width: width || root.width, height: root.height })
            tryVerify(() => page.viewModel.log.length >= 7 && !page.viewModel.busy, 20000)
            // The history's list has come in: the page lays it out on the next frame.
            waitForRendering(page)
            return page
        }
        function tap(page, name) {
            const item = find(page, name)
            verify(item, "no " + name)
            waitForItemPolished(item.parent)
            mouseClick(reached(item))
            return item
        }
        function logTail(page, n) { const l = page.viewModel.log; return l.slice(l.length - n) }
        function init() {
            protoService.reset()
            protoService.takeToasts()
            protoService.takeShown()
            protoService.setFailedNotifications([])
        }
        function cleanup() { AppTheme.setModeOverride(""); testRouter.stop() }

        function test_openingAndRerun_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_openingAndRerun(data) {
            AppTheme.setModeOverride(data.mode)
            protoService.setFailedNotifications([
                '{"timestamp":"2026-03-05T09:07:00Z","error":"no route for the payload"}',
                '{"timestamp":"2026-11-25T23:05:00Z","notification":{"title":"Digest ready","body":"Your morning digest"},"error":"tap handler threw","messageId":"m-42"}'])
            const page = open()
            compare(page.viewModel.log, ["📊 Running initial FCM diagnostics...", "📋 Loading failed notifications history...",
                                         "✅ Initial diagnostics complete", "📱 Build mode: null", "🔧 Platform: desktop",
                                         "⚠️ FCM token not available", "✅ Loaded 2 failed notification records"])
            const first = find(page, "failedRecord0")
            verify(first, "the first record")
            compare(find(first, "recordTitle").text, "Unknown notification")
            compare(find(first, "recordId").text, "ID: Unknown")
            compare(find(first, "recordTime").text, "Time: 5/3 9:7")
            compare(find(find(page, "failedRecord1"), "recordId").text, "ID: m-42")
            render("fcm_debug_page_" + data.tag, 300)
            tap(page, "fcmRerunAction")
            tryVerify(() => page.viewModel.log.length === 12 && !page.viewModel.busy)
            compare(logTail(page, 5), ["📊 Running initial FCM diagnostics...", "✅ Initial diagnostics complete",
                                       "📱 Build mode: null", "🔧 Platform: desktop", "⚠️ FCM token not available"])
        }

        // While the test push is out every action and tester button is disabled; the service's 400
        // for the missing token is logged.
        function test_sendTestDisablesEverything() {
            const page = open()
            const testers = findAll(page, "tester_", [])
            compare(testers.length, 19)
            compare(testers.map(t => t.text)[0], "NEW_TWEET")
            compare(testers[18].text, "INCOMING_DM")
            protoService.holdAnswer("POST", "/push-notification/send-test")
            protoService.clearJournal()
            tap(page, "sendTestButton")
            tryVerify(() => page.viewModel.busy)
            for (const name of ["registerDeviceButton", "verifyCredentialsButton", "requestPermissionsButton", "sendTestButton",
                                "clearHistoryButton"])
                verify(!find(page, name).enabled, name + " disabled")
            for (const t of testers)
                verify(!t.enabled, t.text + " disabled")
            verify(find(page, "fcmRerunAction").enabled, "the app bar stays enabled")
            tryVerify(() => protoService.heldAnswers() === 1, 20000, "the test push was not sent")
            verify(page.viewModel.busy, "busy while the test push is out")
            protoService.releaseAnswers()
            tryVerify(() => !page.viewModel.busy, 20000)
            verify(find(page, "sendTestButton").enabled)
            const tail = logTail(page, 3)
            compare(tail[0], "🔔 Sending test notification...")
            compare(tail[1], "❌ Test notification failed")
            verify(tail[2].indexOf("❌ Error: ") === 0 && tail[2].indexOf("deviceToken is required") > 0, tail[2])
            const sent = protoService.requests("/push-notification/send-test", "POST")
            compare(sent.length, 1)
            // (the order of its keys is checked where the body is made)
            compare(Object.keys(sent[0].body).length, 3)
            compare(sent[0].body.deviceToken, null)
            compare(sent[0].body.platform, "ANDROID")
            compare(sent[0].body.environment, null)
        }

        function test_verifyPermissionsAndTester() {
            const page = open()
            tap(page, "verifyCredentialsButton")
            tryVerify(() => logTail(page, 2)[0] === "✅ Server credentials verification successful", 20000)
            verify(logTail(page, 1)[0].indexOf('📊 Server response: {"status":"success","data":{"credentialsValid":true') === 0,
                   logTail(page, 1)[0])
            compare(protoService.requests("/push-notification/verify-credentials", "POST")[0].body.platform, "desktop")
            tap(page, "requestPermissionsButton")
            tryVerify(() => !page.viewModel.busy)
            compare(logTail(page, 2)[0], "🔔 Requesting notification permissions...")
            verify(logTail(page, 1)[0].indexOf("❌ Error requesting permissions: ") === 0)
            tap(page, "tester_CONTACT_SPECIAL_DAY")
            compare(protoService.takeShown(), ["CONTACT_SPECIAL_DAY Test / This is a test notification for CONTACT_SPECIAL_DAY"])
            compare(logTail(page, 3), ["🔔 Testing CONTACT_SPECIAL_DAY notification locally...",
                                       "✅ Local CONTACT_SPECIAL_DAY notification created",
                                       "📱 Tap the notification to test navigation"])
            // The keyboard: Tab onto the next tester button, Return.
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            compare(protoService.takeShown(), ["BROADCAST_COMPLETE Test / This is a test notification for BROADCAST_COMPLETE"])
        }

        function test_clearHistory_data() {
            return [{ tag: "with records", records: ['{"error":"x","messageId":"m-1"}'] }, { tag: "empty", records: [] }]
        }
        function test_clearHistory(data) {
            protoService.setFailedNotifications(data.records)
            const page = open()
            verify(!!find(page, "noFailedNotifications") === (data.records.length === 0))
            tap(page, "clearHistoryButton")
            tryVerify(() => !page.viewModel.busy)
            compare(logTail(page, 2), ["🧹 Clearing failed notifications history...", "✅ Failed notifications history cleared"])
            verify(!protoService.hasFailedNotifications())
            tryVerify(() => find(page, "noFailedNotifications") !== null)
            compare(find(page, "noFailedNotifications").text, "No failed notifications recorded")
        }
    }
}

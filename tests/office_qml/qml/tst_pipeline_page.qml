import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Office

// The pipeline page against the local service, in both themes: prospects in follow-up order with
// the overdue mark, the empty card for an operator without a sales subject, and a failed read
// with "Try again". The bakery leader operates the seeded sales subject; the rows are answered
// with dates around today so the texts hold on any day.
Item {
    id: root
    width: 1000
    height: 900
    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: pipelinePage; PipelinePage { width: root.width; height: root.height } }

    UserTestCase {
        id: tc
        name: "PipelinePage"
        when: windowShown

        function setTheme(mode) {
            AppTheme.setModeOverride(mode)
            compare(AppTheme.isDark, mode === "dark")
        }
        function render(item, fileName) {
            if (appRenderDir.length > 0)
                grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        function day(offset) {
            const d = UiLogic.now()
            d.setDate(d.getDate() + offset)
            const two = n => (n < 10 ? "0" : "") + n
            return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate())
        }
        function init() {
            officeService.clearScripts()
            officeService.signInAs("usr-mendara-leader2")
        }
        function cleanup() {
            root.width = 1000
            AppTheme.setModeOverride("")
            officeService.clearScripts()
            officeService.signInAs("usr-mendara-owner")
        }
        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }

        function test_rows_data() { return themes() }
        function test_rows(data) {
            setTheme(data.mode)
            officeService.answerNext("GET", "/dashboard/widget-observations", { rows: [
                { prospect: "Dee Undated", stage: "Lead", next_action: "  " },
                { contact_name: "Ada Today", company: "Acme", stage: "Proposal", next_follow_up_date: day(0) },
                { name: "Cy Later", account: "Cy & Co", follow_up_date: day(3) + "T10:00:00", last_touch: day(-3) + "T09:00:00", next_step: "Send the deck" },
                { contact_name: "Bo Yesterday", next_follow_up_date: day(-1), next_action: " Call back " }
            ] })
            const page = createTemporaryObject(pipelinePage, root)
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const list = findChild(page, "pipelineList")
            tryCompare(list, "count", 4)
            compare(findChild(page, "pipelineHint").text, "Read-only for now. Ask me in chat to log or update a prospect.")
            const names = []
            for (let i = 0; i < 4; ++i)
                names.push(findChild(list, "prospect_" + i).modelData.name)
            compare(names, ["Bo Yesterday", "Ada Today", "Cy Later", "Dee Undated"])

            const overdue = findChild(list, "prospect_0")
            verify(findChild(overdue, "overdueChip").visible)
            compare(findChild(overdue, "prospectMeta").text, "Follow up was Yesterday")
            compare(findChild(overdue, "prospectNext").text, "Next: Call back")
            compare(findChild(overdue, "prospectCard").accentColor, Qt.color("#D97548"))
            const today = findChild(list, "prospect_1")
            verify(!findChild(today, "overdueChip").visible)
            compare(findChild(today, "stageChip").label, "Proposal")
            compare(findChild(today, "prospectMeta").text, "Acme \u00B7 Follow up Today")
            verify(!findChild(today, "prospectNext").visible)
            compare(findChild(today, "prospectCard").accentColor.a, 0)
            // No company, no dates, a blank next action: the name line alone.
            const bare = findChild(list, "prospect_3")
            verify(!findChild(bare, "prospectMeta").visible)
            verify(!findChild(bare, "prospectNext").visible)

            // The cards take keyboard focus in turn and show the ring.
            overdue.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(today.activeFocus)
            verify(findChild(today, "prospectFocusRing").visible)
            verify(!findChild(overdue, "prospectFocusRing").visible)
            waitForRendering(page)
            render(root, "pipeline-rows-" + data.mode)
        }

        // Tab and Shift+Tab through 30 prospects, card by card, the cards scrolled away too.
        function test_tabStepsThroughEveryProspect() {
            const rows = []
            for (let i = 0; i < 30; ++i)
                rows.push({ contact_name: "Prospect " + i, stage: "Lead", next_follow_up_date: day(i), next_action: "Call" })
            officeService.answerNext("GET", "/dashboard/widget-observations", { rows: rows })
            const page = createTemporaryObject(pipelinePage, root)
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const list = findChild(page, "pipelineList")
            tryCompare(list, "count", 30)
            tryVerify(() => list.contentHeight > list.height * 1.5, 20000, "a longer list than the page shows")
            const focused = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            for (let round = 1; round <= 2; ++round) {
                for (let i = 0; i < 20 && focused() !== "prospect_0"; ++i)
                    keyClick(Qt.Key_Tab)
                compare(focused(), "prospect_0", "Tab reaches the first prospect, round " + round)
                for (let i = 1; i < 30; ++i) {
                    keyClick(Qt.Key_Tab)
                    compare(focused(), "prospect_" + i, "Tab from prospect " + (i - 1) + ", round " + round)
                }
                for (let i = 28; i >= 0; --i) {
                    keyClick(Qt.Key_Backtab)
                    compare(focused(), "prospect_" + i, "Shift+Tab from prospect " + (i + 1) + ", round " + round)
                }
            }
        }

        function test_empty_data() { return themes() }
        function test_empty(data) {
            setTheme(data.mode)
            // The demo owner operates no sales subject.
            officeService.signInAs("usr-mendara-owner")
            const page = createTemporaryObject(pipelinePage, root)
            tryVerify(() => findChild(page, "pageState_empty") !== null, 20000)
            verify(findChild(page, "pipelineEmpty"))
            verify(findText(page, "No pipeline yet"))
            waitForRendering(page)
            render(root, "pipeline-empty-" + data.mode)
        }

        // A failed read is the page's error card, never the empty one; "Try again" loads again. At
        // a wide and a narrow window.
        function test_error_data() {
            return [{ tag: "light", mode: "light", width: 1000 }, { tag: "dark", mode: "dark", width: 1000 },
                    { tag: "narrow-light", mode: "light", width: 700 }, { tag: "narrow-dark", mode: "dark", width: 700 }]
        }
        function test_error(data) {
            setTheme(data.mode)
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            officeService.failNext("GET", "/dashboard/widget-observations")
            const page = createTemporaryObject(pipelinePage, root)
            tryVerify(() => findChild(page, "pageState_error") !== null, 20000)
            verify(findText(page, "I couldn't load your pipeline"))
            // The failure's own text under the heading.
            compare(findChild(page, "pipelineNoticeText").text, "Bad response: status code 500")
            const retry = findChild(page, "pipelineRetry")
            compare(retry.text, "Try again")
            waitForRendering(page)
            render(root, "pipeline-error-" + data.tag)
            mouseClick(reached(retry))
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            // The seeded rows of the bakery.
            tryCompare(findChild(page, "pipelineList"), "count", 6)
        }

        function findText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.visible !== false)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = findText(kids[i], text)
                if (hit)
                    return hit
            }
            return null
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reports

// The reports pages against the local service's seed, driven as a user: a state section opened by
// a click and by the keyboard, a memo opened from its strip row (a dimmed row does nothing), the
// period menu opened twice and a dossier compiled (both buttons spinning meanwhile), the empty and
// error states with "Try again", and one report read section by section with its links. Renders
// go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: reportsPage; ReportsPage { height: root.height } }
    Component { id: reportPage; ReportDetailPage { height: root.height } }

    function tapOf(item) { return Tree.findNamed(item, "stripTap") || Tree.findNamed(item, "sectionToggle") }
    function windowItem(name) { return Tree.findNamed(root.Window.window.contentItem, name) }
    function windowText(text) { return Tree.findText(root.Window.window.contentItem, text) }

    UserTestCase {
        name: "ReportsPages"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(toast) {
            let seen = []
            tryVerify(function() { seen = seen.concat(reportsService.takeToasts()); return seen.indexOf(toast) >= 0 }, 20000,
                      "toasts: " + seen.join(" | "))
            return seen
        }
        function open(kind, location) {
            testRouter.start(location)
            const page = createTemporaryObject(reportsPage, root, { width: root.width, route: { inputs: { kind: kind } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }
        function init() {
            reportsService.reset()
            reportsService.takeToasts()
        }
        function cleanup() {
            testRouter.stop()
            AppTheme.setModeOverride("light")
        }

        function test_subjectsFace_data() { return looks() }
        function test_subjectsFace(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open("subjects", "/reports/by-subject")
            compare(page.title, "Subjects I'm Tracking")
            verify(windowText("Mill Ward") !== null)
            verify(windowText("1 Subject") !== null, "the one-subject section counts in the singular")
            verify(windowText("Station Road") === null, "a section starts closed")
            render("reports-subjects-" + data.tag)
            // A click opens Ward 4, the keyboard closes it again.
            const header = Tree.findNamed(page, "sectionHeader_Ward 4")
            mouseClick(reached(() => tapOf(header)))
            tryVerify(function() { return windowText("Station Road") !== null }, 20000)
            verify(windowText("Lune Bank") !== null)
            render("reports-subjects-open-" + data.tag)
            keyClick(Qt.Key_Space)
            tryVerify(function() { return windowText("Station Road") === null }, 20000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return windowText("Station Road") !== null }, 20000)
            // A dimmed row does nothing; a row with a memo opens it.
            const card = page.viewModel.districtsOf("Ward 4")[0].cards[0]
            const quietRow = card.strips.find(function(s) { return !s.active })
            if (quietRow) {
                mouseClick(reached(() => Tree.findNamed(page, "strip_" + card.id + "_" + quietRow.label)))
                compare(AppScope.router.path, "/reports/by-subject")
            }
            const row = card.strips.find(function(s) { return s.chevron })
            mouseClick(reached(() => Tree.findNamed(page, "strip_" + card.id + "_" + row.label)))
            tryCompare(AppScope.router, "path", "/reports/" + row.reportId)
        }

        // A header or row a click chooses takes the keys without its focus ring; the same one
        // reached by Tab or Shift+Tab shows it, and a click on another row takes the ring away again.
        function test_ringOnlyWhereTheKeysWent() {
            const page = open("subjects", "/reports/by-subject")
            const ward4 = reached(() => tapOf(Tree.findNamed(page, "sectionHeader_Ward 4")))
            const ringOf = (tap) => Tree.findAnyNamed(tap, "focusRing")
            mouseClick(ward4)
            tryVerify(function() { return windowText("Station Road") !== null }, 20000)
            verify(ward4.activeFocus, "the click gives the header the keys")
            verify(!ringOf(ward4).visible, "no ring after a click")
            keyClick(Qt.Key_Tab)
            const next = root.Window.activeFocusItem
            verify(next !== ward4 && ringOf(next) !== null && ringOf(next).visible, "Tab moves the ring on: " + next)
            keyClick(Qt.Key_Backtab)
            compare(root.Window.activeFocusItem, ward4)
            verify(ringOf(ward4).visible, "Shift+Tab back to the header shows its ring")
            const card = page.viewModel.districtsOf("Ward 4")[0].cards[0]
            const row = reached(() => tapOf(Tree.findNamed(page, "strip_" + card.id + "_" + card.strips.find(s => s.chevron).label)))
            mouseClick(row)
            verify(row.activeFocus && !ringOf(row).visible, "a clicked row shows no ring")
            verify(!ringOf(ward4).visible, "the header left shows none either")
        }

        // The keyboard alone: Tab to a state's header, Return opens it, Tab walks down its strip
        // rows. The page follows: each row the keys reach is shown whole, past the first screen,
        // and Shift+Tab walks back up as far.
        function test_subjectsFollowTheKeys() {
            const page = open("subjects", "/reports/by-subject")
            const content = reached(() => Tree.findNamed(page, "reportsContent"))
            const inContent = (item) => {
                for (let p = item; p; p = p.parent)
                    if (p === content.contentItem)
                        return true
                return false
            }
            const ward4 = tapOf(Tree.findNamed(page, "sectionHeader_Ward 4"))
            for (let i = 0; i < 20 && root.Window.activeFocusItem !== ward4; ++i)
                keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem, ward4, "Tab reaches Ward 4's header")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return windowText("Station Road") !== null }, 20000)
            verify(content.contentHeight > 2 * content.height, "the open state is taller than the page")
            const shownWhole = (item, why) => {
                waitForRendering(page)
                const at = item.mapToItem(content, 0, 0)
                verify(at.y >= 0 && at.y + item.height <= content.height,
                       why + ": " + item.parent.objectName + " at " + at.y + " (" + item.height + " high) in a page " + content.height + " high")
            }
            let down = 0
            for (let i = 0; i < 60 && content.contentY < content.contentHeight - 2 * content.height; ++i) {
                keyClick(Qt.Key_Tab)
                const item = root.Window.activeFocusItem
                verify(inContent(item), "Tab stays on the page's rows, not " + item)
                shownWhole(item, "Tab " + (i + 1))
                ++down
            }
            verify(content.contentY >= content.height, "the page followed the keys down, to " + content.contentY)
            for (let i = 0; i < down; ++i) {
                keyClick(Qt.Key_Backtab)
                shownWhole(root.Window.activeFocusItem, "Shift+Tab " + (i + 1))
            }
            compare(root.Window.activeFocusItem, ward4, "Shift+Tab walks back to the header")
        }

        function test_goalsFace_data() { return looks() }
        function test_goalsFace(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open("goals", "/reports/by-goal")
            compare(page.title, "Goals we are pursuing")
            verify(windowText("on Station Road Residents") !== null)
            verify(windowText("None yet") !== null)
            render("reports-goals-" + data.tag)
        }

        function test_compileADossier() {
            const page = open("mentions", "/reports/mentions")
            const rowsBefore = page.viewModel.specialCards.length
            verify(windowText("Want a fresh dossier on top of these?") !== null)
            // The menu opens, is dismissed, and opens again.
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => Tree.findNamed(page, "barCompile")))
                tryVerify(function() { return windowText("Last 7 days") !== null }, 20000)
                for (const label of ["Last 24 hours", "Last 30 days", "All time (up to a year)"])
                    verify(windowText(label) !== null, label)
                if (round === 0) {
                    keyClick(Qt.Key_Escape)
                    tryVerify(function() { return windowText("Last 7 days") === null }, 20000)
                }
            }
            render("reports-mentions-menu")
            reportsService.clearJournal()
            reportsService.holdNext("POST", "/dossier/mentions/self", 200,
                                    '{"status":"success","message":"Compiling the last week.","data":{"dispatched":true,"reportId":"x"}}')
            mouseClick(reached(() => windowText("Last 7 days")))
            tryVerify(function() { return reportsService.heldAnswers() === 1 }, 20000, "the compile is on its way")
            verify(page.viewModel.busy)
            verify(Tree.findNamed(page, "barCompile").compiling)
            verify(Tree.findNamed(page, "compileSpinner") !== null, "the button spins")
            mouseClick(reached(() => Tree.findNamed(page, "barCompile")))
            verify(windowText("Last 24 hours") === null, "the menu stays shut while compiling")
            compare(reportsService.releaseAnswers(), 1)
            awaitToast("On it / Compiling the last week.")
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            const sent = reportsService.requests("/dossier")
            compare(sent.length, 1)
            compare(JSON.stringify(sent[0].body), '{"period":"7d"}')
            compare(reportsService.requests("/reports/special").length, 1, "the list is read again")
            compare(page.viewModel.specialCards.length, rowsBefore)
        }

        function test_compileRefused() {
            const page = open("mentions", "/reports/mentions")
            reportsService.clearJournal()
            reportsService.answerNext("POST", "/dossier/mentions/self", 429, '{"status":"error","message":"One dossier a day."}')
            mouseClick(reached(() => Tree.findNamed(page, "barCompile")))
            tryVerify(function() { return windowText("Last 24 hours") !== null }, 20000)
            mouseClick(reached(() => windowText("Last 24 hours")))
            const seen = awaitToast("I couldn't start your dossier / One dossier a day.")
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            compare(seen.length, 1, "one failure, one toast: " + seen.join(" | "))
            compare(reportsService.requests("/reports/special").length, 0, "a refusal does not reload")
        }

        function test_specialCardsOpenTheirRoute() {
            const page = open("socialMedia", "/reports/social")
            compare(page.title, "Your Social Media")
            verify(Tree.findNamed(page, "barCompile") === null, "no compile bar on the audits")
            const first = page.viewModel.specialCards[0]
            mouseClick(reached(() => Tree.findNamed(page, "special_" + first.id)))
            tryCompare(AppScope.router, "path", first.detailRoute)
        }

        function test_emptyAndError_data() {
            return [{ tag: "mentions-light", kind: "mentions", path: "/reports/special", body: '{"rows":[]}', mode: "light" },
                    { tag: "mentions-dark", kind: "mentions", path: "/reports/special", body: '{"rows":[]}', mode: "dark" },
                    { tag: "social-light", kind: "socialMedia", path: "/reports/special", body: '{"rows":[]}', mode: "light" },
                    { tag: "subjects-light", kind: "subjects", path: "/reports", body: '{"data":{"subjects":[],"groups":[]}}', mode: "light" }]
        }
        function test_emptyAndError(data) {
            AppTheme.setModeOverride(data.mode)
            // A failed load shows the error card; "Try again" loads again.
            reportsService.answerNext("GET", data.path, 500, '{"status":"error","message":"down"}')
            const page = open(data.kind, "/reports")
            tryVerify(function() { return Tree.findNamed(page, "reportsError") !== null }, 20000)
            verify(windowText("I couldn't load your reports.") !== null)
            render("reports-error-" + data.tag)
            reportsService.answerNext("GET", data.path, 200, data.body)
            mouseClick(reached(() => Tree.findNamed(page, "reportsRetry")))
            tryVerify(function() { return Tree.findNamed(page, "reportsEmpty") !== null }, 20000)
            verify(windowText("NOTHING HERE YET") !== null)
            compare(Tree.findNamed(page, "emptyCompile") !== null, data.kind === "mentions")
            render("reports-empty-" + data.tag)
        }

        // ----- one report ---------------------------------------------------------------------------

        function seeded(pick) {
            const all = reportsService.records("reports")
            for (let i = 0; i < all.length; ++i)
                if (pick(all[i]))
                    return all[i]
            return null
        }
        function openReport(id) {
            testRouter.start("/reports/by-subject")
            const page = createTemporaryObject(reportPage, root, { width: root.width, route: { inputs: { reportId: id } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }

        function test_reportEverySection_data() { return looks() }
        function test_reportEverySection(data) {
            AppTheme.setModeOverride(data.mode)
            const record = seeded(function(r) {
                return r.period === "daily" && r.report && r.report.whatImSeeing && r.report.whatIdDoNextWeek &&
                       r.report.whatIdDoNextWeek.actions.length > 0
            })
            verify(record !== null)
            const page = openReport(record.id)
            compare(page.title, record.title)
            for (const label of ["What I am seeing", "Where you stand", "What moved this period", "What I'd do today"])
                verify(windowText(label) !== null, label)
            verify(windowText("Notes") !== null && windowText("Mentions") !== null)
            verify(Tree.findNamed(page, "generatedFooter").text.indexOf("Generated ") === 0)
            render("report-detail-" + data.tag)
        }

        // Each card of a report opens a page the app has, for a record the owner has, and Back
        // comes back to the report.
        function test_reportCardsOpenTheirPages_data() {
            return [{ tag: "goal", card: r => "goal_" + r.report.whereYouStand.goals[0].goalId,
                      id: r => r.report.whereYouStand.goals[0].goalId, collection: "report_goals", page: "GoalsPage" },
                    { tag: "note", card: r => "note_" + r.report.whatMoved.notes[0].id,
                      id: r => r.report.whatMoved.notes[0].id, collection: "notes", page: "NoteDetailPage" },
                    { tag: "mention", card: r => "mention_" + r.report.whatMoved.mentions[0].conversationId,
                      id: r => r.report.whatMoved.mentions[0].conversationId, collection: "conversations",
                      page: "ConversationDetailPage" },
                    { tag: "second mention", card: r => "mention_" + r.report.whatMoved.mentions[1].conversationId,
                      id: r => r.report.whatMoved.mentions[1].conversationId, collection: "conversations",
                      page: "ConversationDetailPage" }]
        }
        function test_reportCardsOpenTheirPages(data) {
            const record = seeded(function(r) { return r.period === "daily" && r.report && r.report.whatMoved && r.report.whereYouStand })
            verify(record !== null)
            const id = data.id(record)
            verify(reportsService.records(data.collection).some(r => r.id === id), data.collection + " has no " + id)
            testRouter.start("/reports/" + record.id)
            const page = createTemporaryObject(reportPage, root, { width: root.width, route: { inputs: { reportId: record.id } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            const top = () => { const pages = AppScope.router.shellPages; return pages.length ? pages[pages.length - 1] : {} }
            mouseClick(reached(() => Tree.findNamed(page, data.card(record))))
            tryVerify(() => top().pageId === data.page, 20000, "opened " + JSON.stringify(top()))
            AppScope.router.back()
            tryCompare(AppScope.router, "path", "/reports/" + record.id)
        }

        // A subject not tracked closely starts its tracking from its card, by a click and by the
        // keyboard: a new chat opens; a tracked subject's card opens nothing.
        function test_untrackedSubjectStartsTracking_data() {
            return [{ tag: "click", byKeys: false }, { tag: "keys", byKeys: true }]
        }
        function test_untrackedSubjectStartsTracking(data) {
            const record = seeded(function(r) {
                return r.period === "daily" && r.report && r.report.whoElseMoved && r.report.whoElseMoved.touchedSubjects[0].untracked
            })
            verify(record !== null)
            testRouter.start("/reports/" + record.id)
            const page = createTemporaryObject(reportPage, root, { width: root.width, route: { inputs: { reportId: record.id } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            const tap = reached(() => Tree.findNamed(page, "startTracking"))
            if (data.byKeys) {
                for (let i = 0; i < 80 && !tap.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(tap.activeFocus, "Tab reaches the subject's card")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(tap)
            }
            const top = () => { const pages = AppScope.router.shellPages; return pages.length ? pages[pages.length - 1] : {} }
            tryVerify(() => top().pageId === "ConversationDetailPage" && top().location === "/conversation/new", 20000,
                      "opened " + JSON.stringify(top()))
        }

        function test_quietMissingAndError_data() {
            return [{ tag: "quiet-light", mode: "light", pick: "quiet", shown: "quietCard" },
                    { tag: "quiet-dark", mode: "dark", pick: "quiet", shown: "quietCard" },
                    { tag: "missing-light", mode: "light", pick: "missing", shown: "contentMissing" },
                    { tag: "missing-dark", mode: "dark", pick: "missing", shown: "contentMissing" },
                    { tag: "error-light", mode: "light", pick: "none", shown: "reportError" }]
        }
        function test_quietMissingAndError(data) {
            AppTheme.setModeOverride(data.mode)
            const record = data.pick === "quiet" ? seeded(function(r) { return r.report && Object.keys(r.report).length === 0 })
                         : data.pick === "missing" ? seeded(function(r) { return !r.report }) : { id: "no-such-report" }
            verify(record !== null)
            const page = openReport(record.id)
            tryVerify(function() { return Tree.findNamed(page, data.shown) !== null }, 20000)
            render("report-" + data.tag)
            if (data.pick === "none") {
                verify(windowText("I couldn't load this report.") !== null)
                mouseClick(reached(() => Tree.findNamed(page, "reportRetry")))
                tryVerify(function() { return !page.viewModel.loading }, 20000)
                verify(Tree.findNamed(page, "reportError") !== null)
            } else {
                verify(Tree.findNamed(page, "generatedFooter") !== null)
            }
        }
    }
}

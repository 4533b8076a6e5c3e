import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Reports

// The audit and dossier pages against the local service's seed, driven as a user: the audit form
// (a range chip, a person's chips, "Deselect all", the switch, the custom fields' picker opened
// twice) and the request it sends; a failed list with "Try again"; an audit produced tick by tick,
// a finished one read tab by tab with a section opened and its PDF; the dossier form typed into
// field by field with Tab, refused and sent; one dossier with its tiles, and its pending, failed
// and error states. Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: auditPage; AuditPage { height: root.height } }
    Component { id: detailPage; AuditDetailPage { height: root.height } }
    Component { id: formPage; MentionsDossierPage { height: root.height } }
    Component { id: dossierPage; MentionsDossierReportPage { height: root.height } }
    // The form beside the shell's rail, as the app shows it.
    Component {
        id: formBesideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            MentionsDossierPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

    function windowItem(name) { return Tree.findShownNamed(root.Window.window.contentItem, name) }
    function windowText(text) { return Tree.findText(root.Window.window.contentItem, text) }

    UserTestCase {
        name: "AuditPages"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function render(name) {
            const scene = root.Window.window.contentItem
            root.Window.window.update()
            verify(waitForRendering(scene, 20000), "no frame drawn")
            if (appRenderDir.length === 0)
                return
            grabWideAndNarrow(name)
            // A state the case shows in one theme only is drawn in the other one as well.
            if (!/-(light|dark)$/.test(name)) {
                AppTheme.setModeOverride("dark")
                grabWideAndNarrow(name + "-dark")
                AppTheme.setModeOverride("light")
                wait(50)  // only for the pictures: the theme's fade ends first
            }
        }
        // The window as it is, then the page in a narrow window, then back to the wide one.
        function grabWideAndNarrow(name) {
            const scene = root.Window.window.contentItem
            root.Window.window.update()
            wait(150)  // only for the saved picture: what just appeared ends its fade first
            grabImage(scene).save(appRenderDir + "/" + name + ".png")
            const page = shownPage()
            if (page) {
                page.width = 420
                root.Window.window.update()
                wait(250)  // only for the saved picture: what just appeared ends its fade first
                grabImage(page).save(appRenderDir + "/" + name + "-narrow.png")
                page.width = root.width
                wait(50)  // only for the saved picture: what just appeared ends its fade first
            }
        }
        // The page the case shows: the newest page child of the root.
        function shownPage() {
            for (let i = root.children.length - 1; i >= 0; --i)
                if (root.children[i].objectName && root.children[i].objectName.endsWith("Page"))
                    return root.children[i]
            return null
        }
        function awaitToast(toast) {
            let seen = []
            tryVerify(function() { seen = seen.concat(auditsService.takeToasts()); return seen.indexOf(toast) >= 0 }, 20000,
                      "toasts: " + seen.join(" | "))
            return seen
        }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function openAudit() {
            testRouter.start("/audit")
            const page = createTemporaryObject(auditPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }
        function openDetail(id) {
            testRouter.start("/audit/" + id)
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { reportId: id } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }
        function openDossier(id) {
            testRouter.start("/mentions/reports/" + id)
            const page = createTemporaryObject(dossierPage, root, { width: root.width, route: { inputs: { reportId: id } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            return page
        }
        function init() {
            auditsService.reset()
            auditsService.takeToasts()
        }
        function cleanup() {
            testRouter.stop()
            AppTheme.setModeOverride("light")
        }

        function test_auditForm_data() { return looks() }
        function test_auditForm(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openAudit()
            auditsService.arrangeAuditPage(page.viewModel, "usr-mendara-owner", "2026-04-06T15:30:00")
            verify(windowText("PAST AUDITS") !== null)
            verify(Tree.findText(Tree.findShownNamed(page, "report_aud-rep-m-1"), "Nov 7 — Dec 6, 2026") !== null)
            compare(page.viewModel.reportCards.length, 10, "the ten the list endpoint gives")
            verify(Tree.findShownNamed(page, "report_aud-m-queued") !== null)
            verify(Tree.findText(Tree.findShownNamed(page, "report_aud-m-queued"), "Processing") !== null, "an unknown status reads Processing")
            render("audit-page-" + data.tag)
            // A person's two chips change together; "Deselect all" turns into "Select all".
            compare(Tree.findShownNamed(page, "selectAll").text, "Deselect all")
            mouseClick(reached(() => Tree.findShownNamed(page, "competitor_0")))
            tryCompare(Tree.findShownNamed(page, "competitor_1"), "selected", false)
            compare(Tree.findShownNamed(page, "selectAll").text, "Select all")
            mouseClick(reached(() => Tree.findShownNamed(page, "selectAll")))
            tryCompare(Tree.findShownNamed(page, "competitor_0"), "selected", true)
            mouseClick(reached(() => Tree.findShownNamed(page, "selectAll")))
            tryCompare(Tree.findShownNamed(page, "competitor_5"), "selected", false)
            // The range chips: "Last 30 days" again, on 6 April.
            mouseClick(reached(() => Tree.findShownNamed(page, "preset_30d")))
            auditsService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "generateAudit")))
            awaitToast("Audit started / You'll be notified when it's ready.")
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            const sent = auditsService.requests("/sm-audit", "POST")
            compare(sent.length, 1)
            compare(sent[0].body.userIds, ["usr-mendara-owner"])
            compare(sent[0].body.startDate, "2026-03-07")
            compare(sent[0].body.endDate, "2026-04-06")
            compare(sent[0].body.includeCompetitors, true)
            compare(sent[0].body.competitorUserIds, [], "all deselected sends an empty list")
            tryVerify(function() { return page.viewModel.reportCards[0].status === "PENDING" }, 20000)
            tryCompare(Tree.findShownNamed(page, "competitor_0"), "selected", true, 20000, "the reload chooses every competitor again")
        }

        function test_switchOffSendsNoCompetitors() {
            const page = openAudit()
            auditsService.arrangeAuditPage(page.viewModel, "usr-mendara-owner", "2026-04-06T15:30:00")
            mouseClick(reached(() => Tree.findShownNamed(page, "includeCompetitors")))
            tryVerify(function() { return Tree.findShownNamed(page, "competitorBox") === null }, 20000)
            // The keyboard: Tab onto the button and press it.
            Tree.findShownNamed(page, "generateAudit").forceActiveFocus()
            auditsService.clearJournal()
            keyClick(Qt.Key_Space)
            awaitToast("Audit started / You'll be notified when it's ready.")
            const sent = auditsService.requests("/sm-audit", "POST")
            compare(sent.length, 1)
            compare(sent[0].body.includeCompetitors, false)
            verify(sent[0].body.competitorUserIds === undefined)
        }

        // Return presses whatever has the focus, as Space does: a range chip, the button, a tab, a
        // look-back chip and a mention tile, each reached with Tab from the one clicked before it.
        function tabUntil(item) {
            for (let i = 0; i < 40 && !item.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(item.activeFocus, "Tab reaches " + item.objectName)
        }
        // The competitor chips by the keys alone: Space or Return on a chip turns it on or off and
        // the keys stay on that chip, so the next Tab and Space act on the chip after it.
        function test_competitorChipsKeepTheKeys() {
            const page = openAudit()
            auditsService.arrangeAuditPage(page.viewModel, "usr-mendara-owner", "2026-04-06T15:30:00")
            verify(page.viewModel.competitorChips.length >= 4)
            tabUntil(reached(() => Tree.findShownNamed(page, "competitor_2")))
            for (const [move, press, index] of [[null, Qt.Key_Space, 2], [Qt.Key_Tab, Qt.Key_Return, 3], [Qt.Key_Backtab, Qt.Key_Space, 2]]) {
                if (move !== null)
                    keyClick(move)
                const chip = Tree.findShownNamed(page, "competitor_" + index)
                verify(chip.activeFocus, "competitor_" + index + " has not the keys")
                const was = chip.selected
                keyClick(press)
                compare(Tree.findShownNamed(page, "competitor_" + index).selected, !was, "competitor_" + index + " did not change")
                const focused = root.Window.activeFocusItem
                compare(focused ? String(focused.objectName) : "", "competitor_" + index, "the keys left the chip picked")
                verify(focused.visualFocus, "no focus ring on competitor_" + index)
            }
        }

        function test_returnPressesTheFocusedControl() {
            const page = openAudit()
            auditsService.arrangeAuditPage(page.viewModel, "usr-mendara-owner", "2026-04-06T15:30:00")
            mouseClick(reached(() => Tree.findShownNamed(page, "preset_7d")))
            tryCompare(page.viewModel, "preset", "7d")
            keyClick(Qt.Key_Tab)
            verify(Tree.findShownNamed(page, "preset_14d").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(page.viewModel, "preset", "14d")
            tabUntil(Tree.findShownNamed(page, "generateAudit"))
            auditsService.clearJournal()
            keyClick(Qt.Key_Return)
            awaitToast("Audit started / You'll be notified when it's ready.")
            compare(auditsService.requests("/sm-audit", "POST").length, 1)
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            // The custom fields: Return opens a picker, Escape closes it and the field keeps the
            // focus, so Return opens it again.
            mouseClick(reached(() => Tree.findShownNamed(page, "preset_custom")))
            tryVerify(function() { return Tree.findShownNamed(page, "startField") !== null }, 20000)
            keyClick(Qt.Key_Tab)
            verify(Tree.findShownNamed(page, "startField").activeFocus)
            for (let round = 0; round < 2; ++round) {
                keyClick(Qt.Key_Return)
                tryVerify(function() { return windowItem("cancelButton") !== null }, 20000, "the picker opens, round " + round)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return windowItem("cancelButton") === null }, 20000)
                tryVerify(function() { return Tree.findShownNamed(page, "startField").activeFocus }, 20000, "the field has the focus back")
            }

            const detail = openDetail("aud-rep-m-1")
            mouseClick(reached(() => windowItem("tab_0")))
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryCompare(detail.viewModel, "currentTab", 1)

            testRouter.start("/mentions")
            const form = createTemporaryObject(formPage, root, { width: root.width })
            auditsService.arrangeRole(form.viewModel, "admin")
            tryVerify(function() { return Tree.findShownNamed(form, "period_1d") !== null }, 20000)
            mouseClick(reached(() => Tree.findShownNamed(form, "period_1d")))
            tryCompare(form.viewModel, "period", "1d")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryCompare(form.viewModel, "period", "7d")

            const dossier = openDossier("dos-m-1")
            mouseClick(reached(() => Tree.findShownNamed(dossier, "mention_2")))  // no web address: nothing opens
            compare(auditsService.openedLinks().length, 0)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(Tree.findShownNamed(dossier, "mention_1").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return auditsService.openedLinks().length === 1 }, 20000)
        }

        function test_customRangePickerTwice() {
            const page = openAudit()
            mouseClick(reached(() => Tree.findShownNamed(page, "preset_custom")))
            tryVerify(function() { return Tree.findShownNamed(page, "startField") !== null }, 20000)
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => Tree.findShownNamed(page, "startField")))
                tryVerify(function() { return windowItem("cancelButton") !== null }, 20000)
                if (round === 0) {
                    mouseClick(reached(() => windowItem("cancelButton")))
                    tryVerify(function() { return windowItem("cancelButton") === null }, 20000)
                }
            }
            render("audit-custom-picker")
            mouseClick(reached(() => windowItem("doneButton")))
            tryVerify(function() { return windowItem("doneButton") === null }, 20000)
            verify(Tree.findShownNamed(page, "endField") !== null)
            mouseClick(reached(() => Tree.findShownNamed(page, "preset_7d")))
            tryVerify(function() { return Tree.findShownNamed(page, "startField") === null }, 20000)
        }

        // The start picker's Done is its default: with the keys on no control, Return applies the
        // day shown, the one it opened on after a tapped day was cancelled, or the day tapped.
        function test_customRangePickerReturnAppliesTheDayShown() {
            const page = openAudit()
            mouseClick(reached(() => Tree.findShownNamed(page, "preset_custom")))
            tryVerify(function() { return Tree.findShownNamed(page, "startField") !== null }, 20000)
            const picker = findChild(page, "startPicker")
            const openPicker = (why) => {
                mouseClick(reached(() => Tree.findShownNamed(page, "startField")))
                tryCompare(picker, "opened", true)
                tryVerify(function() { return windowItem("doneButton") !== null }, 20000, "the picker opens, " + why)
            }
            // A day the calendar offers other than the one it shows as picked.
            const otherDay = () => {
                const cells = findChild(findChild(picker.contentItem, "calendar"), "dayCells")
                for (let i = 0; i < cells.count; ++i) {
                    const cell = cells.itemAt(i)
                    if (cell.day > 0 && cell.enabled && !cell.selected)
                        return cell
                }
                return null
            }
            const before = page.viewModel.startLabel
            openPicker("first opening")
            const shown = picker.selectedDate
            const tapped = otherDay()
            verify(tapped !== null, "another day to tap")
            mouseClick(reached(tapped))
            tryVerify(() => tapped.selected, 20000)
            mouseClick(reached(() => windowItem("cancelButton")))
            tryVerify(function() { return windowItem("doneButton") === null }, 20000)

            openPicker("second opening")
            verify(findChild(picker.contentItem, "day_" + Qt.formatDate(shown, "yyyy-MM-dd")).selected, "opened again on its day")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return windowItem("doneButton") === null }, 20000, "Return applies the day shown")
            compare(page.viewModel.startLabel, before)

            openPicker("third opening")
            const next = otherDay()
            mouseClick(reached(next))
            tryVerify(() => next.selected, 20000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return windowItem("doneButton") === null }, 20000, "Return applies the day tapped")
            verify(page.viewModel.startLabel !== before, "the start moved to the day tapped")
        }

        function test_failedListShowsTheErrorView() {
            auditsService.answerNext("GET", "/sm-audit/reports", 500, '{"message":"down"}')
            const page = openAudit()
            verify(windowItem("auditListError") !== null)
            verify(windowText("No audits yet") === null)
            render("audit-error")
            const seen = auditsService.takeToasts()
            compare(seen.length, 0, "the error view says it once: " + seen.join(" | "))
            mouseClick(reached(() => windowItem("errorAction")))
            tryVerify(function() { return windowText("PAST AUDITS") !== null }, 20000)
        }

        // The competitors could not be read: the note beside the switch says why, never that
        // there are none; the audits below are still listed. A caller refused them may not have
        // them audited: the switch is off and stays off, and the audit asks for none.
        function test_unreadCompetitors_data() {
            return [
                { tag: "refused", status: 403,
                  body: '{"status":"error","error":"forbidden","message":"This needs the social_media_view permission","permission":"social_media_view"}',
                  note: "You don't have access to this: This isn't available on your account. If that seems wrong, let the team know.",
                  included: false },
                { tag: "failed", status: 500, body: '{"status":"error","message":"down"}',
                  note: "Something went wrong on my end. Give it a moment and try again.", included: true }
            ]
        }
        function test_unreadCompetitors(data) {
            auditsService.answerNext("GET", "/competitors", data.status, data.body)
            const page = openAudit()
            auditsService.arrangeAuditPage(page.viewModel, "usr-mendara-owner", "2026-04-06T15:30:00")
            tryVerify(function() { return Tree.findShownNamed(page, "noCompetitorsNote") !== null }, 20000)
            compare(Tree.findShownNamed(page, "noCompetitorsNote").text, data.note)
            verify(windowText("No competitors configured. All active competitors will be included automatically.") === null)
            verify(windowText("PAST AUDITS") !== null)
            render("audit-competitors-" + data.tag)
            const row = reached(() => Tree.findShownNamed(page, "includeCompetitors"))
            compare(row.enabled, data.included)
            compare(Tree.findShownNamed(page, "includeMark").color === Qt.color("transparent"), !data.included)
            if (!data.included) {
                // A tap and the keys leave it off.
                mouseClick(row)
                row.forceActiveFocus()
                keyClick(Qt.Key_Space)
                compare(page.viewModel.includeCompetitors, false)
                verify(Tree.findShownNamed(page, "noCompetitorsNote") !== null, "the reason stays beside the switch")
            }
            auditsService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "generateAudit")))
            awaitToast("Audit started / You'll be notified when it's ready.")
            const sent = auditsService.requests("/sm-audit", "POST")
            compare(sent.length, 1)
            compare(sent[0].body.includeCompetitors, data.included)
            verify(sent[0].body.competitorUserIds === undefined)
        }

        function test_emptyList_data() { return looks() }
        function test_emptyList(data) {
            AppTheme.setModeOverride(data.mode)
            auditsService.answerNext("GET", "/sm-audit/reports", 200, '{"status":"success","data":[]}')
            const page = openAudit()
            verify(windowText("No audits yet") !== null)
            verify(windowText("Your intelligence reports will appear here") !== null)
            render("audit-empty-" + data.tag)
        }

        function test_processingThenFinished() {
            const page = openDetail("aud-rep-m-3")
            verify(windowText("Generating audit...") !== null)
            verify(Tree.findShownNamed(page, "auditProcessing") !== null)
            render("audit-detail-processing")
            auditsService.advanceAudit("aud-rep-m-3", "FAILED")
            verify(page.viewModel.pollNow())
            tryVerify(function() { return windowText("Audit Failed") !== null }, 20000)
            verify(windowText("The audit could not be finished.") !== null)
            verify(!page.viewModel.polling)
            render("audit-detail-failed")
        }

        function test_notFoundGoesBack() {
            testRouter.start("/audit")
            AppScope.router.push("/audit/nope")
            const page = createTemporaryObject(detailPage, root, { width: root.width, route: { inputs: { reportId: "nope" } } })
            tryVerify(function() { return windowText("Report not found") !== null }, 20000)
            mouseClick(reached(() => windowItem("goBack")))
            tryCompare(AppScope.router, "path", "/audit")
        }

        // A read that fails is never "Report not found": a poll keeps "Generating audit..." under
        // the notice that it could not refresh, with polling going on; a first read is the error.
        // Either one's Try Again reads again.
        function test_aFailedReadIsNoNotFound_data() {
            return [{ tag: "a poll", id: "aud-rep-m-3", poll: true, failed: "refreshNotice", retry: "refreshNoticeRetry",
                      shown: "Generating audit..." },
                    { tag: "the first read", id: "aud-rep-m-1", poll: false, failed: "pageError", retry: "tryAgain",
                      shown: "Executive Briefing" }]
        }
        function test_aFailedReadIsNoNotFound(data) {
            if (!data.poll)
                auditsService.answerNext("GET", "/sm-audit/reports/:reportId", 500, '{"message":"down"}')
            const page = openDetail(data.id)
            if (data.poll) {
                verify(windowText(data.shown) !== null)
                auditsService.answerNext("GET", "/sm-audit/reports/:reportId", 500, '{"message":"down"}')
                verify(page.viewModel.pollNow())
            }
            tryVerify(function() { return windowItem(data.failed) !== null }, 20000)
            compare(windowText("Report not found"), null)
            compare(page.viewModel.polling, data.poll)
            mouseClick(reached(() => windowItem(data.retry)))
            tryVerify(function() { return windowItem(data.failed) === null && windowText(data.shown) !== null }, 20000)
        }

        // The report's red words on a user's tab (a declining narrative's trend, "Missed",
        // "Underperforming", a critical recommendation's badge): the plain red on the light theme,
        // at 4.5:1 on the card on the dark.
        function test_reportRedWords_data() {
            return [{ tag: "trend", section: "section_narratives", text: "declining" },
                    { tag: "missed", section: "section_opportunities", text: "Missed" },
                    { tag: "underperforming", section: "section_content", text: "Underperforming" },
                    { tag: "critical", section: "section_recommendations", text: "CRITICAL" }]
        }
        function test_reportRedWords(data) {
            const page = openDetail("aud-rep-m-1")
            mouseClick(reached(() => windowItem("tab_2")))
            tryCompare(page.viewModel, "currentTab", 2)
            tryVerify(function() { return windowItem(data.section) !== null && windowItem(data.section).height > 0 }, 20000, data.section)
            const section = windowItem(data.section)
            mouseClick(reached(() => Tree.findShownNamed(section, "accordionHeader")))
            tryVerify(function() { return section._expanded }, 20000)
            const words = Tree.findText(section, data.text)
            verify(words !== null, data.text)
            for (const mode of ["light", "dark"]) {
                AppTheme.setModeOverride(mode)
                if (mode === "light") {
                    verify(Qt.colorEqual(words.color, "#E53E3E"), data.text + ": " + words.color)
                } else {
                    const ratio = contrastRatio(words.color, AppTheme.bgCard)
                    verify(ratio >= 4.5, data.text + ": " + ratio.toFixed(2) + ":1 (" + words.color + " on " + AppTheme.bgCard + ")")
                }
            }
        }

        function test_tabbedReport_data() { return looks() }
        function test_tabbedReport(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openDetail("aud-rep-m-1")
            compare(page.viewModel.tabs, ["Overview", "You", "Ada Brennan", "Competitor 2"])
            verify(windowText("COMPLETED") !== null)
            verify(windowText("3 users") !== null)
            verify(windowText("Executive Briefing") !== null)
            render("audit-detail-overview-" + data.tag)
            mouseClick(reached(() => windowItem("tab_2")))
            tryCompare(page.viewModel, "currentTab", 2)
            verify(windowText("Narratives") !== null)
            verify(!windowItem("section_narratives")._expanded, "a section starts closed")
            const audience = windowItem("section_audience")
            tryVerify(function() { return audience.y > 0 }, 20000, "the sections are laid out")
            mouseClick(reached(() => Tree.findShownNamed(audience, "accordionHeader")))
            tryVerify(function() { return audience._expanded }, 20000)
            verify(windowText("Positive 62%") !== null)
            // The red heading over the risks: the plain red on the light theme, 4.5:1 on the card on
            // the dark.
            const risks = windowText("Risk Signals")
            verify(risks !== null)
            if (data.mode === "light") {
                verify(Qt.colorEqual(risks.color, "#E53E3E"), "Risk Signals: " + risks.color)
            } else {
                const ratio = contrastRatio(risks.color, AppTheme.bgCard)
                verify(ratio >= 4.5, "Risk Signals: " + ratio.toFixed(2) + ":1 (" + risks.color + " on " + AppTheme.bgCard + ")")
            }
            render("audit-detail-tab-" + data.tag)
            // The PDF opens outside the app.
            verify(page.viewModel.canDownloadPdf)
            page.viewModel.downloadPdf()
            tryVerify(function() { return auditsService.openedLinks().length === 1 }, 20000)
            verify(auditsService.openedLinks()[0].indexOf("http://") === 0)
        }

        function test_singleUserReport() {
            const page = openDetail("aud-m-solo")
            compare(page.viewModel.tabs.length, 0)
            verify(windowItem("tabBar") === null)
            mouseClick(reached(() => windowText("Content Effectiveness")))
            tryVerify(function() { return windowText("Best Performing") !== null }, 20000)
            render("audit-detail-single")
        }

        function test_dossierForm_data() { return looks() }
        function test_dossierForm(data) {
            AppTheme.setModeOverride(data.mode)
            testRouter.start("/mentions")
            const page = createTemporaryObject(formPage, root, { width: root.width })
            auditsService.arrangeRole(page.viewModel, "member")
            verify(windowText("Admin tool") !== null)
            render("dossier-form-notice-" + data.tag)
            auditsService.arrangeRole(page.viewModel, "admin")
            tryVerify(function() { return Tree.findShownNamed(page, "subjectField") !== null }, 20000)
            // Refused before anything is sent.
            mouseClick(reached(() => Tree.findShownNamed(page, "subjectField").editorItem))
            typeText("A")
            keyClick(Qt.Key_Tab)
            typeText("a@bco")
            auditsService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "requestDossier")))
            tryVerify(function() { return windowText("Enter at least 2 characters") !== null }, 20000)
            verify(windowText("Enter a valid email address") !== null)
            compare(auditsService.requests("/dossier").length, 0)
            render("dossier-form-invalid-" + data.tag)
            // Fixed and sent.
            mouseClick(reached(() => Tree.findShownNamed(page, "subjectField").editorItem))
            typeText("da")
            mouseClick(reached(() => Tree.findShownNamed(page, "recipientField").editorItem))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("comms@example.com")
            keyClick(Qt.Key_Tab)
            typeText(" ,Ada B , , Brennan,,")
            mouseClick(reached(() => Tree.findShownNamed(page, "period_30d")))
            mouseClick(reached(() => Tree.findShownNamed(page, "requestDossier")))
            const seen = awaitToast("Dossier requested / PDF will be emailed to comms@example.com (cc: " + page.viewModel.copyAddress + ").")
            const sent = auditsService.requests("/dossier/mentions", "POST")
            compare(sent.length, 1)
            const body = sent[0].body
            compare(body.subjectName, "Ada")
            compare(body.recipientEmail, "comms@example.com")
            compare(body.aliases, ["Ada B", "Brennan"])
            compare(body.regions, ["IN", "US"])
            compare(body.languages, ["en"])
            compare(body.period, "30d")
            verify(body.socialHandles === undefined, "no handles typed, no key")
            tryCompare(Tree.findShownNamed(page, "subjectField"), "text", "")
            compare(Tree.findShownNamed(page, "recipientField").text, "")
            compare(Tree.findShownNamed(page, "aliasesField").text, "")
            compare(Tree.findShownNamed(page, "regionsField").text, "IN, US")
            compare(page.viewModel.period, "30d")
        }

        // The subject takes what the service takes: typing on past 200 characters adds nothing,
        // and what was typed is sent whole.
        function test_dossierSubjectStopsAtItsLimit() {
            testRouter.start("/mentions")
            const page = createTemporaryObject(formPage, root, { width: root.width })
            auditsService.arrangeRole(page.viewModel, "admin")
            tryVerify(function() { return Tree.findShownNamed(page, "subjectField") !== null }, 20000)
            const field = Tree.findShownNamed(page, "subjectField")
            mouseClick(reached(() => field.editorItem))
            const typed = "Eastgate and Harbourside Joint Tenants Association ".repeat(5)  // 255 characters
            typeText(typed)
            compare(field.text, typed.substring(0, 200))
            compare(page.viewModel.subject, typed.substring(0, 200))
            keyClick(Qt.Key_Tab)
            typeText("a@b.co")
            mouseClick(reached(() => Tree.findShownNamed(page, "requestDossier")))
            awaitToast("Dossier requested / PDF will be emailed to a@b.co (cc: " + page.viewModel.copyAddress + ").")
            compare(auditsService.requests("/dossier/mentions", "POST")[0].body.subjectName, typed.substring(0, 200).trim())
        }

        function test_dossierRefused() {
            testRouter.start("/mentions")
            const page = createTemporaryObject(formPage, root, { width: root.width })
            auditsService.arrangeRole(page.viewModel, "admin")
            tryVerify(function() { return Tree.findShownNamed(page, "subjectField") !== null }, 20000)
            mouseClick(reached(() => Tree.findShownNamed(page, "subjectField").editorItem))
            typeText("Ada")
            keyClick(Qt.Key_Tab)
            typeText("a@b.co")
            auditsService.answerNext("POST", "/dossier/mentions", 200, '{"status":"error","message":"Quota reached"}')
            mouseClick(reached(() => Tree.findShownNamed(page, "requestDossier")))
            let seen = []
            tryVerify(function() { seen = seen.concat(auditsService.takeToasts()); return seen.length > 0 }, 20000)
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            seen = seen.concat(auditsService.takeToasts())
            compare(seen.length, 1, "one failure, one toast: " + seen.join(" | "))
            verify(seen[0].indexOf("Failed to dispatch dossier") === 0)
            compare(Tree.findShownNamed(page, "subjectField").text, "Ada")
        }

        // The next subject typed while a request is on its way stays when that request succeeds;
        // the fields left as they were sent are cleared.
        function test_dossierTypedWhileSending() {
            testRouter.start("/mentions")
            const page = createTemporaryObject(formPage, root, { width: root.width })
            auditsService.arrangeRole(page.viewModel, "admin")
            tryVerify(function() { return Tree.findShownNamed(page, "subjectField") !== null }, 20000)
            mouseClick(reached(() => Tree.findShownNamed(page, "subjectField").editorItem))
            typeText("Ada")
            keyClick(Qt.Key_Tab)
            typeText("a@b.co")
            keyClick(Qt.Key_Tab)
            typeText("Ada B")
            auditsService.holdAnswer("POST", "/dossier/mentions")
            mouseClick(reached(() => Tree.findShownNamed(page, "requestDossier")))
            tryVerify(function() { return auditsService.heldAnswers() === 1 }, 20000)
            mouseClick(reached(() => Tree.findShownNamed(page, "subjectField").editorItem))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("Grace Hopper")
            compare(auditsService.releaseAnswers(), 1)
            awaitToast("Dossier requested / PDF will be emailed to a@b.co (cc: " + page.viewModel.copyAddress + ").")
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            compare(auditsService.requests("/dossier/mentions", "POST")[0].body.subjectName, "Ada")
            compare(Tree.findShownNamed(page, "subjectField").text, "Grace Hopper")
            compare(page.viewModel.subject, "Grace Hopper")
            compare(Tree.findShownNamed(page, "recipientField").text, "")
            compare(Tree.findShownNamed(page, "aliasesField").text, "")
            compare(Tree.findShownNamed(page, "regionsField").text, "IN, US")
        }

        // Send pressed, then the form left by the rail while the request runs: leaving asks
        // nothing (the request is on its way), and when it fails after the page has gone the
        // app-wide toast says so instead of the request being lost without a word.
        function test_dossierFailsAfterLeaving() {
            testRouter.start("/mentions")
            const frame = createTemporaryObject(formBesideRail, root)
            auditsService.arrangeRole(frame.page.viewModel, "admin")
            tryVerify(function() { return Tree.findShownNamed(frame.page, "subjectField") !== null }, 20000)
            mouseClick(reached(() => Tree.findShownNamed(frame.page, "subjectField").editorItem))
            typeText("Ada")
            keyClick(Qt.Key_Tab)
            typeText("a@b.co")
            auditsService.holdAnswerOf("POST", "/dossier/mentions", 500, '{"status":"error","message":"Server error"}')
            mouseClick(reached(() => Tree.findShownNamed(frame.page, "requestDossier")))
            tryVerify(function() { return auditsService.heldAnswers() === 1 }, 20000)
            mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            // The shell lets the page go once it is left.
            frame.destroy()
            tryVerify(function() { return Tree.findNamed(root, "requestDossier") === null }, 20000)
            auditsService.takeToasts()
            compare(auditsService.releaseAnswers(), 1)
            awaitToast("Failed to dispatch dossier / Something went wrong on my end. Give it a moment and try again.")
        }

        function test_dossierReport_data() { return looks() }
        function test_dossierReport(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openDossier("dos-m-1")
            compare(page.title, "Mentions of You")
            verify(windowText("14") !== null)
            verify(windowText("mentions") !== null)
            verify(windowText("2026-12-14") !== null)
            verify(windowText("Executive Summary") !== null)
            verify(windowText("All mentions (3)") !== null)
            verify(Tree.findShownNamed(page, "pill_Urgent").emphasised)
            compare(page.viewModel.platformChips, ["x · 8", "news · 6"])
            render("dossier-report-" + data.tag)
            mouseClick(reached(() => Tree.findShownNamed(page, "mention_0")))
            tryVerify(function() { return auditsService.openedLinks().length === 1 }, 20000)
            compare(auditsService.openedLinks()[0], "https://x.com/eastgate_watch/status/7")
            mouseClick(reached(() => Tree.findShownNamed(page, "mention_2")))  // its link is no web address
            compare(auditsService.openedLinks().length, 1)
        }

        // The dossier's red counts ("Negative", and "Urgent" when there are urgent mentions): the
        // plain #E53E3E on the light theme; on the dark one the theme's red for words, at 4.5:1 on
        // the pill's fill as it sits on the card (the plain red reads there at 3.3:1 or less).
        function test_dossierRedPillsLegible_data() {
            const rows = []
            for (const look of looks())
                for (const pill of ["Negative", "Urgent"])
                    rows.push({ tag: pill + ", " + look.tag, mode: look.mode, pill: pill })
            return rows
        }
        function test_dossierRedPillsLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openDossier("dos-m-1")
            const pill = reached(() => Tree.findShownNamed(page, "pill_" + data.pill))
            // The pill's fill (a tint of its tone when it stands out) over the card it sits on.
            const a = pill.color.a
            const card = AppTheme.bgCard
            const fill = Qt.rgba(pill.color.r * a + card.r * (1 - a), pill.color.g * a + card.g * (1 - a), pill.color.b * a + card.b * (1 - a), 1)
            const row = pill.children[0]
            compare(row.children.length, 2, "the count and the label")
            for (let i = 0; i < row.children.length; ++i) {
                const words = row.children[i]
                if (data.mode === "light") {
                    verify(Qt.colorEqual(words.color, "#E53E3E"), data.tag + ": " + words.color)
                } else {
                    const ratio = contrastRatio(words.color, fill)
                    verify(ratio >= 4.5, data.tag + " \"" + words.text + "\": " + words.color + " on " + fill + ", " + ratio.toFixed(2))
                }
            }
        }

        function test_dossierStates_data() {
            return [{ tag: "pending", id: "dos-m-5", text: "Dossier PROCESSING", line: "Mentions are being collected. Refresh to check progress." },
                    { tag: "failed", id: "dos-m-4", text: "Dossier FAILED", line: "" },
                    { tag: "error", id: "dos-m-1", text: "Could not load dossier", line: "Exception: Not yours" }]
        }
        function test_dossierStates(data) {
            if (data.tag === "error")
                auditsService.answerNext("GET", "/dossier/mentions/reports/:id", 200, '{"status":"error","message":"Not yours"}')
            const page = openDossier(data.id)
            tryVerify(function() { return windowText(data.text) !== null }, 20000)
            if (data.line !== "")
                verify(windowText(data.line) !== null)
            verify(windowText("All mentions (3)") === null, "no mentions below the state")
            render("dossier-" + data.tag)
        }
    }
}

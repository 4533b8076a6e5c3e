import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Office

// The office pages against the local service, in both themes: the calendar (its three views, a
// day's cards, the error state), the team page (grid and column), a member's page and the editor
// at 839 and 840 px, the projects list (rows, its menu, the error state) and a project's page.
Item {
    id: root
    width: 1000
    height: 900
    // Pages draw no background of their own (the shell does): the renders take the root with this.
    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: calendarPage; CalendarPage { width: root.width; height: root.height } }
    // No width here: a binding declared in the component would win over the width a case passes.
    Component { id: teamPage; TeamPage { height: root.height } }
    Component { id: memberPage; TeamMemberDetailPage { width: root.width; height: root.height; route: ({ inputs: { userId: "usr-mendara-staff" } }) } }
    Component { id: memberPageAnyWidth; TeamMemberDetailPage { height: root.height; route: ({ inputs: { userId: "usr-mendara-staff" } }) } }
    Component { id: signalSpy; SignalSpy {} }
    Component { id: projectsPage; ProjectsPage { height: root.height } }
    Component { id: projectPage; ProjectDetailPage { height: root.height; route: ({ inputs: { id: "prj-library" } }) } }
    Component { id: editPage; TeamMemberEditPage { height: root.height; route: ({ inputs: { userId: "usr-mendara-staff" } }) } }
    // A member's page and editor for the member a case names.
    Component { id: memberPageOf; TeamMemberDetailPage { width: root.width; height: root.height } }
    Component { id: editPageOf; TeamMemberEditPage { implicitWidth: root.width; implicitHeight: root.height } }
    Component { id: toastHostComponent; ToastHost {} }

    UserTestCase {
        id: tc
        name: "OfficePages"
        when: windowShown

        function setTheme(mode) {
            AppTheme.setModeOverride(mode)
            compare(AppTheme.isDark, mode === "dark")
        }
        function render(item, fileName) {
            if (appRenderDir.length > 0)
                grabImage(item).save(appRenderDir + "/" + fileName + ".png")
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
            // A list property is not a JS array: look for the content item by hand.
            const content = item.contentItem
            if (!content)
                return null
            for (let j = 0; j < kids.length; ++j) {
                if (kids[j] === content)
                    return null
            }
            return findText(content, text)
        }
        function phaseOf(page) {
            const loader = findChild(page, "pageState_content") || findChild(page, "pageState_error") || findChild(page, "pageState_empty") || findChild(page, "pageState_loading")
            return loader ? loader.objectName : ""
        }
        function init() { officeService.clearScripts() }
        function cleanup() {
            AppTheme.setModeOverride("")
            setWindowWidth(1000)
            if (AppScope.teamContext.hasCurrentTeam)
                officeService.actAsOwner()
        }
        // The pages' breakpoint reads the window's width; the view follows the root's size.
        function setWindowWidth(w) {
            root.width = w
            tryCompare(root.Window.window, "width", w)
        }
        // Shows the month of `year`/`month` (1-based) with the arrows, whatever today is.
        function showMonth(model, year, month) {
            const key = year * 12 + month - 1
            for (let i = 0; i < 1200; ++i) {
                const shown = model.currentMonth.getFullYear() * 12 + model.currentMonth.getMonth()
                if (shown === key)
                    return
                if (shown < key)
                    model.next()
                else
                    model.previous()
            }
            fail("month not reached")
        }

        function test_calendar_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_calendar(data) {
            setTheme(data.mode)
            const page = createTemporaryObject(calendarPage, root)
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const heading = findChild(page, "dayHeading")
            compare(heading.text, "Today's Events")
            // 22 December 2026: five events, three dots and "+2".
            const calendar = findChild(page, "monthCalendar")
            const model = calendar.model
            // The seeded busy day, reached with the arrows so the case holds on any date.
            showMonth(model, 2026, 12)
            tryVerify(() => findChild(calendar, "day_2026-12-22") !== null)
            const busy = findChild(calendar, "day_2026-12-22")
            compare(busy.dots.length, 3)
            compare(busy.more, 2)
            mouseClick(reached(busy))
            tryCompare(heading, "text", "Events for December 22, 2026")
            tryCompare(page.viewModel.dayEvents, "length", 5)
            waitForRendering(page)
            render(root, "calendar-day-" + data.mode)
            // A Generate action opens the voice page.
            const routes = signalSpy.createObject(tc, { target: page.viewModel, signalName: "pushRoute" })
            const tweet = findChild(page, "generate_Tweet")
            verify(tweet)
            mouseClick(reached(tweet))
            compare(routes.count, 1)
            compare(routes.signalArguments[0][0], "/speech")
            // The months view, then the years page.
            mouseClick(reached(() => findChild(calendar, "calendarTitle")))
            compare(model.view, "months")
            render(root, "calendar-months-" + data.mode)
            mouseClick(reached(() => findChild(calendar, "calendarTitle")))
            compare(model.headerPrimary, "2016 \u2013 2027")
            render(root, "calendar-years-" + data.mode)
            mouseClick(reached(() => findChild(calendar, "todayButton")))
            compare(model.view, "days")
            tryCompare(heading, "text", "Today's Events")
        }

        // Each "Generate" action of a card opens the voice page with its prompt for that event (the
        // day's first card, in view under the calendar).
        function test_generate_data() {
            const event = "Task Due event: \"Council agenda papers due\""
            return [
                { tag: "tweet", action: "Tweet", prompt: "Create a compelling tweet about the " + event + " happening on 22 Dec. Keep it engaging and under 280 characters." },
                { tag: "facebook post", action: "Facebook Post", prompt: "Write an engaging Facebook post about the " + event + " scheduled for 22 Dec. Make it informative and shareable." },
                { tag: "video", action: "Video", prompt: "Create a video script about the " + event + " taking place on 22 Dec. Include key talking points and a compelling narrative." },
                { tag: "poster", action: "Poster", prompt: "Design content for a poster promoting the " + event + " on 22 Dec. Include compelling headlines and key information." }
            ]
        }
        function test_generate(data) {
            setTheme("light")
            const page = createTemporaryObject(calendarPage, root)
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const calendar = findChild(page, "monthCalendar")
            showMonth(calendar.model, 2026, 12)
            tryVerify(() => findChild(calendar, "day_2026-12-22") !== null)
            mouseClick(reached(() => findChild(calendar, "day_2026-12-22")))
            tryVerify(() => findChild(page, "eventCard_evt-mendara-9") !== null)
            const card = findChild(page, "eventCard_evt-mendara-9")
            // The day's cards are laid out in the next frame: click once they stand in place.
            waitForRendering(page)
            const routes = signalSpy.createObject(tc, { target: page.viewModel, signalName: "pushRoute" })
            mouseClick(reached(() => findChild(card, "generate_" + data.action)))
            compare(routes.count, 1)
            compare(routes.signalArguments[0][0], "/speech")
            compare(routes.signalArguments[0][1].initialText, data.prompt)
        }

        function test_calendar_error() {
            setTheme("light")
            officeService.failNext("GET", "/events")
            const page = createTemporaryObject(calendarPage, root)
            tryVerify(() => findChild(page, "pageState_error") !== null, 20000)
            compare(findChild(page, "pageErrorMessage").text, "Failed to load events")
            const retry = findChild(page, "tryAgain")
            compare(retry.text, "Retry")
            mouseClick(reached(retry))
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
        }

        function test_team_data() {
            return [{ tag: "grid-light", mode: "light", width: 1000 }, { tag: "column-dark", mode: "dark", width: 700 },
                    { tag: "grid-dark", mode: "dark", width: 1000 }, { tag: "column-light", mode: "light", width: 700 }]
        }
        function test_team(data) {
            setTheme(data.mode)
            setWindowWidth(data.width)
            const page = createTemporaryObject(teamPage, root, { width: data.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const grid = findChild(page, "memberGrid")
            compare(grid.columns, data.width >= 840 ? 2 : 1)
            // The owner's team: an admin and a viewer, so four statistics.
            tryVerify(() => findChild(page, "stat_Viewers") !== null)
            verify(findChild(page, "memberCard_usr-mendara-staff"))
            // Each count reads on its tile in either theme (large text: 3:1).
            for (const label of ["Total", "Admins", "Members", "Viewers"]) {
                const tile = findChild(page, "stat_" + label)
                const count = findChild(tile, "statCount")
                const ratio = contrastRatio(count.color, tile.color)
                verify(ratio >= 3, label + " count " + count.color + " on " + tile.color + ": " + ratio.toFixed(2) + ":1")
            }
            // And on a dark card each member's initial on its tinted disc (text: 4.5:1); the light
            // theme draws the role colours as they are.
            const over = (c, under) => Qt.rgba(c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a),
                                               c.b * c.a + under.b * (1 - c.a), 1)
            for (const id of AppTheme.isDark ? ["usr-mendara-staff", "usr-mendara-multi"] : []) {
                const card = findChild(page, "memberCard_" + id)
                verify(card, id)
                const initial = findChild(card, "memberInitial")
                const disc = over(initial.parent.color, AppTheme.bgCard)
                const ratio = contrastRatio(over(initial.color, disc), disc)
                verify(ratio >= 4.5, id + " initial " + initial.color + ": " + ratio.toFixed(2) + ":1")
            }
            waitForRendering(page)
            render(root, "team-" + data.tag)
        }

        function test_team_error() {
            setTheme("light")
            officeService.failNext("GET", "/teams/members")
            const page = createTemporaryObject(teamPage, root, { width: root.width })
            tryVerify(() => findChild(page, "pageState_error") !== null, 20000)
            compare(findChild(page, "pageErrorMessage").text, "Failed to load team members")
            render(root, "team-error-light")
        }

        // Scrolled to the end through 80 members, 20 a page, two a row: the list makes the cards
        // in and near its view and hands them on to the rows that come in, so once it has scrolled
        // a while it makes next to none however many members come, and each row still shows its
        // own two members.
        function test_team_reusesCards() {
            setTheme("light")
            for (let p = 1; p <= 4; ++p) {
                const items = []
                for (let i = (p - 1) * 20; i < p * 20; ++i)
                    items.push({ userId: "usr-many-" + i, name: "Member " + i, email: "m" + i + "@example.org",
                                 role: "MEMBER", status: "ACTIVE", isPrimary: false })
                officeService.answerNext("GET", "/teams/members", { status: "success", data: { items: items,
                    pagination: { page: p, limit: 20, total: 80, totalPages: 4, hasNext: p < 4, hasPrevious: p > 1 } } })
            }
            const page = createTemporaryObject(teamPage, root, { width: root.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const list = findChild(page, "memberGrid")
            compare(list.columns, 2)
            const made = []
            function collect() {
                const cells = list.contentItem.children
                for (let i = 0; i < cells.length; ++i) {
                    const kids = cells[i].children
                    for (let j = 0; j < kids.length; ++j) {
                        if (String(kids[j].objectName).startsWith("memberCard_") && made.indexOf(kids[j]) < 0)
                            made.push(kids[j])
                    }
                }
            }
            // The cards made by the time the third page is in, about halfway down.
            let madeByHalf = -1
            for (let step = 0; step < 100 && !(list.count === 80 && list.atYEnd); ++step) {
                if (list.atYEnd) {
                    const before = list.count
                    tryVerify(() => list.count > before, 20000, "the next page")
                }
                list.contentY = Math.min(list.contentY + 200, list.originY + list.contentHeight - list.height)
                waitForItemPolished(list)
                collect()
                if (madeByHalf < 0 && list.count >= 60)
                    madeByHalf = made.length
            }
            compare(list.count, 80)
            verify(list.atYEnd)
            verify(madeByHalf > 0)
            verify(made.length - madeByHalf < 8, (made.length - madeByHalf) + " cards made for the last 40 or so members")
            // The last row: its own two members, side by side.
            const left = findChild(list, "memberCard_usr-many-78")
            const right = findChild(list, "memberCard_usr-many-79")
            verify(left && right)
            compare(left.member.name, "Member 78")
            compare(right.member.name, "Member 79")
            const l = left.mapToItem(list, 0, 0)
            const r = right.mapToItem(list, 0, 0)
            compare(l.y, r.y)
            verify(r.x >= l.x + left.width)
        }

        // Tab and Shift+Tab through 30 members, card by card in the team's order, the cards
        // scrolled away too, each in view as it takes the keys; one column and two.
        function test_team_tabStepsThroughEveryMember_data() {
            return [{ tag: "two-columns", width: 1000 }, { tag: "one-column", width: 700 }]
        }
        function test_team_tabStepsThroughEveryMember(data) {
            setTheme("light")
            setWindowWidth(data.width)
            const items = []
            for (let i = 0; i < 30; ++i)
                items.push({ userId: "usr-many-" + i, name: "Member " + i, email: "m" + i + "@example.org",
                             role: "MEMBER", status: "ACTIVE", isPrimary: false })
            officeService.answerNext("GET", "/teams/members", { status: "success", data: { items: items,
                pagination: { page: 1, limit: 30, total: 30, totalPages: 1, hasNext: false, hasPrevious: false } } })
            const page = createTemporaryObject(teamPage, root, { width: data.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const list = findChild(page, "memberGrid")
            tryCompare(list, "count", 30)
            tryVerify(() => list.contentHeight > list.height * 1.5, 20000, "a longer list than the page shows")
            const focused = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            const inView = function() {
                const card = root.Window.activeFocusItem
                const at = card.mapToItem(list, 0, 0)
                return at.y >= -0.5 && at.y + card.height <= list.height + 0.5
            }
            for (let round = 1; round <= 2; ++round) {
                for (let i = 0; i < 20 && focused() !== "memberCard_usr-many-0"; ++i)
                    keyClick(Qt.Key_Tab)
                compare(focused(), "memberCard_usr-many-0", "Tab reaches the first member, round " + round)
                for (let i = 1; i < 30; ++i) {
                    keyClick(Qt.Key_Tab)
                    compare(focused(), "memberCard_usr-many-" + i, "Tab from member " + (i - 1) + ", round " + round)
                    verify(inView(), "member " + i + " in view")
                }
                for (let i = 28; i >= 0; --i) {
                    keyClick(Qt.Key_Backtab)
                    compare(focused(), "memberCard_usr-many-" + i, "Shift+Tab from member " + (i + 1) + ", round " + round)
                    verify(inView(), "member " + i + " in view")
                }
            }
        }

        function test_member_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_member(data) {
            setTheme(data.mode)
            const page = createTemporaryObject(memberPage, root)
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            tryCompare(findChild(page, "detailName"), "text", "Jonah Whitcombe")
            verify(findText(page, "PRIMARY"))
            verify(findText(page, "Task Summary"))
            // The editor's groups and labels, never a permission's key.
            verify(findChild(page, "group_AI and content"))
            verify(findText(page, "Use AI Chat on your behalf"))
            compare(findText(page, "ai_chat"), null)
            waitForRendering(page)
            render(root, "member-" + data.mode)
        }

        // In a 900 px window the page beside the rail and the menu is 548 px wide: a permission
        // whose label is cut to its card shows the whole label on hover; one that fits needs none.
        function test_memberPermissionLabelWhole_data() {
            return [
                { tag: "cut", key: "task_management", label: "Assign and manage tasks", tip: true },
                { tag: "fits", key: "task_view", label: "View tasks", tip: false }
            ]
        }
        function test_memberPermissionLabelWhole(data) {
            setTheme("dark")
            const page = createTemporaryObject(memberPageAnyWidth, root, { width: 548 })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const chip = reached(() => findChild(page, "permission_" + data.key))
            const label = findText(chip, data.label)
            verify(label, "the card holds the label")
            compare(label.truncated, data.tip)
            mouseMove(chip, chip.width / 2, chip.height / 2)
            if (data.tip) {
                let tip = null
                tryVerify(() => { tip = findChild(chip, "toolTip"); return tip && tip.opened }, 20000, "the whole label on hover")
                compare(tip.text, data.label)
            } else {
                compare(findChild(chip, "toolTip"), null, "no tooltip over a label shown whole")
            }
            mouseMove(root, 1, 1)
        }

        function test_editor_data() {
            return [{ tag: "839-light", mode: "light", width: 839 }, { tag: "840-light", mode: "light", width: 840 },
                    { tag: "839-dark", mode: "dark", width: 839 }, { tag: "840-dark", mode: "dark", width: 840 }]
        }
        function test_editor(data) {
            setTheme(data.mode)
            setWindowWidth(data.width)
            const page = createTemporaryObject(editPage, root, { width: data.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            compare(findChild(page, "permissionGrid").columns, data.width >= 840 ? 2 : 1)
            verify(findChild(page, "permGroup_Nerio"))
            // Turning task management on turns task viewing on and locks it.
            const vm = page.viewModel
            vm.toggle("task_management", false)
            vm.toggle("task_view", false)
            vm.toggle("task_management", true)
            tryCompare(findChild(page, "grantedChip"), "label", vm.grantedText)
            waitForRendering(page)
            render(root, "editor-" + data.tag)
        }

        // The visible item named `name` anywhere in the window, its overlay (menus, dialogs) included.
        function shownInWindow(item, name) {
            if (!item || !item.visible)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = shownInWindow(kids[i], name)
                if (hit)
                    return hit
            }
            return null
        }
        function windowRoot() { return root.Window.window.contentItem.parent || root.Window.window.contentItem }
        // The visible icon under `item` drawn from an asset whose path ends with `file`.
        function iconUnder(item, file) {
            if (!item || !item.visible)
                return null
            if (typeof item.source === "string" && item.source.endsWith(file))
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = iconUnder(kids[i], file)
                if (hit)
                    return hit
            }
            return null
        }

        // The role menu as a user meets it, twice: under the role card, 280 wide, each role with
        // its glyph. Viewer by mouse and "Keep current" changes the role alone; Member from the
        // keyboard and "Apply defaults" applies its preset.
        function test_editor_roleMenu_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_editor_roleMenu(data) {
            setTheme(data.mode)
            const page = createTemporaryObject(editPage, root, { width: root.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            const vm = page.viewModel
            compare(vm.roleName, "Admin")
            const granted = vm.grantedText
            const anchor = findChild(page, "roleAnchor")
            mouseClick(reached(anchor))
            tryVerify(() => shownInWindow(windowRoot(), "popupRow2") !== null, 20000, "the role menu did not open")
            const expected = [["Admin \u2014 full access", "ui_seal_check.svg"], ["Member \u2014 day-to-day access", "ui_person.svg"],
                              ["Viewer \u2014 read-only", "ui_eye.svg"]]
            for (let i = 0; i < expected.length; ++i) {
                const row = shownInWindow(windowRoot(), "popupRow" + i)
                compare(row.width, 280, "the menu is 280 wide")
                compare(findChild(row, "rowLabel").text, expected[i][0])
                verify(iconUnder(row, expected[i][1]), "row " + i + " lacks its glyph " + expected[i][1])
            }
            // Under the anchor, its start on the anchor's.
            const row0 = shownInWindow(windowRoot(), "popupRow0")
            const under = anchor.mapToItem(null, 0, anchor.height)
            verify(row0.mapToItem(null, 0, 0).y >= under.y, "the menu opened over its anchor")
            fuzzyCompare(row0.mapToItem(null, 0, 0).x, under.x, 1)
            waitForRendering(page)
            render(root, "editor-roleMenu-" + data.mode)
            mouseClick(reached(() => shownInWindow(windowRoot(), "popupRow2")))
            const dialog = findChild(page, "presetDialog")
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog, "dialogBody").text,
                    "Reset all permissions to match the Viewer defaults? Your existing tweaks for this member will be replaced.")
            mouseClick(reached(() => findChild(dialog, "cancelButton")))
            tryCompare(dialog, "visible", false)
            compare(vm.roleName, "Viewer")
            compare(vm.grantedText, granted, "\"Keep current\" changed the permissions")
            // Again from the keyboard: Shift+Tab from the introduction reaches the role card, Space
            // opens the menu, Down reaches Member, Return picks it.
            mouseClick(reached(() => findChild(page, "introductionField")))
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(anchor.activeFocus, "Shift+Tab from the introduction did not reach the role card")
            keyClick(Qt.Key_Space)
            tryVerify(() => shownInWindow(windowRoot(), "popupRow1") !== null, 20000, "the role menu did not open again")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => shownInWindow(windowRoot(), "popupRow1") === null, 20000, "the menu stayed open")
            tryCompare(dialog, "opened", true)
            mouseClick(reached(() => findChild(dialog, "confirmButton")))
            tryCompare(dialog, "visible", false)
            compare(vm.roleName, "Member")
            tryCompare(findChild(page, "grantedChip"), "label", "32 of 55 granted")
        }

        // A save or a removal the service refuses says so in a toast that stands above the save
        // bar at every width, and above Remove when the form is scrolled to its end, so the button
        // can be pressed again at once, with the toast still showing.
        function test_editor_failedSaveToastClearOfButtons_data() {
            const save = ["saveChanges", "cancelEdit"]
            return [{ tag: "save, wide", width: 1000, remove: false, title: "Failed to save changes", buttons: save },
                    { tag: "save, narrow", width: 420, remove: false, title: "Failed to save changes", buttons: save },
                    { tag: "removal, wide", width: 1000, remove: true, title: "Failed to remove member", buttons: ["removeMember"] },
                    { tag: "removal, narrow", width: 420, remove: true, title: "Failed to remove member", buttons: ["removeMember"] }]
        }
        function test_editor_failedSaveToastClearOfButtons(data) {
            setWindowWidth(data.width)
            const host = createTemporaryObject(toastHostComponent, root)
            const page = data.remove
                ? createTemporaryObject(editPageOf, root, { width: data.width, route: { inputs: { userId: "usr-mendara-multi" } } })
                : createTemporaryObject(editPage, root, { width: data.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            if (data.remove) {
                // Remove stands at the form's end, which the form is scrolled to.
                const flick = findChild(page, "editorContent")
                tryVerify(() => {
                    flick.contentY = flick.contentHeight - flick.height
                    return flick.atYEnd && userInput.reachable(findChild(page, "removeMember"))
                }, 20000, "the form's end in view: " + userInput.lastReason())
                officeService.failNext("DELETE", "/teams/members/:userId")
                mouseClick(reached(() => findChild(page, "removeMember")))
                const dialog = findChild(page, "removeDialog")
                tryCompare(dialog, "opened", true)
                mouseClick(reached(() => findChild(dialog, "confirmButton")))
            } else {
                officeService.failNext("PATCH", "/teams/members/:userId/permissions")
                officeService.failNext("PATCH", "/teams/members/:userId")
                mouseClick(reached(() => findChild(page, "saveChanges")))
            }
            const failure = function() {
                const column = findChild(host, "toastColumn")
                for (let i = 0; column && i < column.children.length; ++i) {
                    const c = column.children[i]
                    if (c.objectName === "toast" && c.titleText === data.title && !c.isLeaving)
                        return c
                }
                return null
            }
            const rect = item => item.mapToItem(null, 0, 0, item.width, item.height)
            const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
            tryVerify(() => failure() !== null && failure().progress === 1, 20000, "the failure toast at rest")
            const bar = findChild(page, "saveBar")
            tryVerify(() => failure() && rect(failure()).y + failure().height <= rect(bar).y, 20000,
                      "the toast stands above the save bar")
            for (const name of data.buttons) {
                const button = findChild(page, name)
                verify(!overlaps(rect(failure()), rect(button)), "the toast clear of " + name)
                // The buttons settle as the save ends (the spinner gives way to the label).
                tryVerify(() => failure() !== null && userInput.reachable(button), 20000,
                          name + " within reach while the toast shows: " + userInput.lastReason())
            }
            compare(page.viewModel.busy, false)
        }

        // Scrolls the editor's form until its Remove stands in view, as a user brings it there (the
        // form may still grow above it as it lays out: scroll again until it stays), then presses it.
        function pressRemove(page) {
            const flick = findChild(page, "editorContent")
            const button = findChild(page, "removeMember")
            tryVerify(function() {
                const y = button.mapToItem(flick.contentItem, 0, 0).y
                flick.contentY = Math.max(0, Math.min(y - flick.height / 2, flick.contentHeight - flick.height))
                return userInput.reachable(button)
            }, 20000, "Remove in view: " + userInput.lastReason())
            mouseClick(reached(button))
        }

        // A member who may manage the team, acting for the owner: another member's page has Edit and
        // the editor Remove; its own page has neither, nor, the member being no admin, an admin's
        // (the service refuses each).
        function test_memberOwnPlaceWhileActing_data() {
            return [
                { tag: "another member", userId: "usr-mendara-multi", offered: true },
                { tag: "an admin", userId: "usr-mendara-staff", offered: false },
                { tag: "its own membership", userId: "usr-mendara-limited", offered: false }
            ]
        }
        function test_memberOwnPlaceWhileActing(data) {
            officeService.reset()
            verify(officeService.actAsMemberWith(["team_view", "team_management"]), "the member acts for the owner")
            const route = { inputs: { userId: data.userId } }
            const member = createTemporaryObject(memberPageOf, root, { route: route })
            tryVerify(() => findChild(member, "pageState_content") !== null, 20000)
            compare(member.actions.length, data.offered ? 1 : 0, "Edit in the top bar")
            member.destroy()
            const editor = createTemporaryObject(editPageOf, root, { route: route })
            tryVerify(() => findChild(editor, "pageState_content") !== null, 20000)
            const removeCard = findChild(editor, "removeCard")
            compare(removeCard.visible, data.offered, "Remove on the editor")
            if (data.offered) {
                pressRemove(editor)
                const dialog = findChild(editor, "removeDialog")
                tryCompare(dialog, "opened", true)
                mouseClick(reached(() => findChild(dialog, "cancelButton")))
                tryCompare(dialog, "visible", false)
            }
            officeService.actAsOwner()
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // Remove holds the editor busy until the service answers: Remove, Cancel and Save are
        // unavailable meanwhile, so no second removal or save fails behind the first.
        function test_editor_removeIsBusy() {
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
            const page = createTemporaryObject(editPageOf, root, { route: { inputs: { userId: "usr-mendara-multi" } } })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            officeService.takeToasts()
            officeService.clearJournal()
            officeService.holdAnswer("DELETE", "/teams/members/:userId")
            pressRemove(page)
            const dialog = findChild(page, "removeDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(reached(() => findChild(dialog, "confirmButton")))
            tryCompare(dialog, "visible", false)
            tryVerify(() => officeService.heldAnswers() === 1, 20000, "the removal reached the service")
            verify(page.viewModel.busy, "the removal shows as busy")
            for (const name of ["removeMember", "cancelEdit", "saveChanges"])
                verify(!findChild(page, name).enabled, name + " available while the removal runs")
            compare(officeService.releaseAnswers(), 1)
            tryVerify(() => !page.viewModel.busy, 20000)
            compare(officeService.takeToasts(), ["Sami Aaltonen removed from team"])
            compare(officeService.requestCount("DELETE", "/teams/members/"), 1)
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        function test_projects_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_projects(data) {
            setTheme(data.mode)
            const page = createTemporaryObject(projectsPage, root, { width: root.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            tryVerify(() => findChild(page, "project_prj-library") !== null)
            const row = findChild(page, "project_prj-library")
            compare(findChild(row, "projectMeta").text, "Due 5 Mar 2027 \u00B7 6 items")
            compare(findChild(row, "statusChip").label, "Active")
            waitForRendering(page)
            render(root, "projects-" + data.mode)
            // An active project's menu: mark done, set aside, remove; a done one only removes.
            const menu = findChild(page, "projectMenu")
            const manage = findChild(row, "manageProject")
            mouseClick(reached(manage))
            tryCompare(menu, "opened", true)
            compare(menu.items.length, 3)
            // Below the button, its right edge on the button's: it stays over the card.
            const end = manage.mapToItem(null, manage.width, manage.height)
            fuzzyCompare(menu.x + menu.width, end.x, 0.5)
            fuzzyCompare(menu.y, end.y, 0.5)
            compare(menu.items[2].label, "Remove")
            verify(Qt.colorEqual(menu.items[2].textColor, AppTheme.errorText))
            verify(menu.items[0].textColor === undefined)
            render(root, "projects-menu-" + data.mode)
            menu.close()
            tryCompare(menu, "visible", false)
            const done = findChild(page, "project_prj-budget")
            verify(done)
            const doneManage = findChild(done, "manageProject")
            mouseClick(reached(doneManage))
            tryCompare(menu, "opened", true)
            compare(menu.items.length, 1)
            fuzzyCompare(menu.x + menu.width, doneManage.mapToItem(null, doneManage.width, 0).x, 0.5)
            menu.close()
            tryCompare(menu, "visible", false)
        }

        // "Remove" asked once and cancelled asks again the next time, and that answer removes.
        // The project menu by keys alone: Return on the manage button opens it, Down points at a
        // row (drawn as a hovered one, with the focus ring), Return chooses it; Escape on the question
        // keeps the project.
        function test_projects_menuByKeys() {
            const page = createTemporaryObject(projectsPage, root, { width: root.width })
            tryVerify(() => findChild(page, "project_prj-budget") !== null, 20000)
            const menu = findChild(page, "projectMenu")
            const dialog = findChild(page, "removeProjectDialog")
            const manage = reached(() => findChild(findChild(page, "project_prj-budget"), "manageProject"))
            manage.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(menu, "opened", true)
            compare(menu.currentIndex, -1)
            const ring = findChild(menu.contentItem, "focusRing")
            verify(ring)
            verify(!ring.visible, "no row shows the ring before the keys point at one")
            keyClick(Qt.Key_Down)
            compare(menu.currentIndex, 0)
            const fill = findChild(menu.contentItem, "menuRowFill")
            verify(fill)
            tryVerify(() => fill.color.a > 0, 5000, "the pointed row is drawn as a hovered one")
            verify(ring.visible, "the row the keys point at shows the ring")
            keyClick(Qt.Key_Down)  // one row: it stays on it
            compare(menu.currentIndex, 0)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", true)
            verify(dialog.title.startsWith("Remove \""), dialog.title)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            verify(findChild(page, "project_prj-budget") !== null, "kept")
        }

        function test_projects_removeAfterCancel() {
            const page = createTemporaryObject(projectsPage, root, { width: root.width })
            tryVerify(() => findChild(page, "project_prj-budget") !== null, 20000)
            const menu = findChild(page, "projectMenu")
            const dialog = findChild(page, "removeProjectDialog")
            function askRemove() {
                mouseClick(reached(() => findChild(findChild(page, "project_prj-budget"), "manageProject")))
                tryCompare(menu, "opened", true)
                const entry = findText(menu.contentItem, "Remove")
                verify(entry, "the Remove entry")
                mouseClick(reached(entry))
                tryCompare(dialog, "opened", true)
            }
            askRemove()
            mouseClick(reached(() => findChild(dialog, "cancelButton")))
            tryCompare(dialog, "visible", false)
            verify(findChild(page, "project_prj-budget") !== null, "kept after a cancel")
            askRemove()
            mouseClick(reached(() => findChild(dialog, "confirmButton")))
            tryCompare(dialog, "visible", false)
            tryVerify(() => findChild(page, "project_prj-budget") === null, 20000, "removed after the second answer")
            // The seed back for the cases after this one (a reseed drops the tokens: sign in again).
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // A failed read: the error card with the failure's own message and "Try again", which loads
        // again; at a narrow and a wide window in both themes.
        function errorCases() {
            return [{ tag: "wide-light", mode: "light", width: 1000 }, { tag: "wide-dark", mode: "dark", width: 1000 },
                    { tag: "narrow-light", mode: "light", width: 700 }, { tag: "narrow-dark", mode: "dark", width: 700 }]
        }
        function test_projects_error_data() { return errorCases() }
        function test_projects_error(data) {
            setTheme(data.mode)
            setWindowWidth(data.width)
            officeService.failNext("GET", "/projects")
            const page = createTemporaryObject(projectsPage, root, { width: root.width })
            tryVerify(() => findChild(page, "projectsError") !== null, 20000)
            const notice = findChild(page, "projectsError")
            compare(findChild(notice, "noticeHeading").text, "I couldn't load your projects")
            compare(findChild(notice, "noticeText").text, "Bad response: status code 500")
            const retry = findChild(page, "noticeRetry")
            verify(retry.visible)
            compare(retry.text, "Try again")
            waitForRendering(page)
            render(root, "projects-error-" + data.tag)
            mouseClick(reached(retry))
            tryVerify(() => findChild(page, "project_prj-library") !== null, 20000)
        }

        function test_project_error_data() { return errorCases() }
        function test_project_error(data) {
            setTheme(data.mode)
            setWindowWidth(data.width)
            officeService.failNext("GET", "/projects/:id")
            const page = createTemporaryObject(projectPage, root, { width: root.width })
            tryVerify(() => findChild(page, "projectError") !== null, 20000)
            const notice = findChild(page, "projectError")
            compare(findChild(notice, "noticeHeading").text, "I couldn't load this project")
            compare(findChild(notice, "noticeText").text, "Bad response: status code 500")
            compare(page.title, "Project")
            waitForRendering(page)
            render(root, "project-error-" + data.tag)
            mouseClick(reached(() => findChild(notice, "noticeRetry")))
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            tryCompare(page.viewModel, "title", "Save the Eastgate library")
        }

        // Linked items that fail to load say so under their heading with Try again (never "Nothing
        // linked yet"), the header staying; Try again reads them alone.
        function test_project_linkedItemsError() {
            setTheme("light")
            officeService.failNext("GET", "/projects/:id/members")
            const page = createTemporaryObject(projectPage, root, { width: root.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            tryCompare(page.viewModel, "loadingMembers", false)
            tryCompare(findChild(page, "projectDue"), "text", "Due 5 Mar 2027")
            const error = findChild(page, "linkedItemsError")
            tryVerify(() => error.visible, 20000, "no failure shown")
            verify(!findChild(page, "nothingLinked").visible, "the failure reads as nothing linked")
            compare(findChild(error, "errorTitle").text, "I couldn't load the linked items")
            compare(findChild(error, "errorMessage").text, "I couldn't load what is linked to this project.")
            mouseClick(reached(() => findChild(error, "errorAction")))
            tryCompare(page.viewModel.groups, "length", 5, 20000)
            tryVerify(() => !findChild(page, "linkedItemsError").visible)
            verify(findChild(page, "group_note") !== null)
        }

        function test_project_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_project(data) {
            setTheme(data.mode)
            const page = createTemporaryObject(projectPage, root, { width: root.width })
            tryVerify(() => findChild(page, "pageState_content") !== null, 20000)
            tryCompare(page.viewModel, "title", "Save the Eastgate library")
            tryCompare(findChild(page, "projectDue"), "text", "Due 5 Mar 2027")
            tryCompare(page.viewModel, "loadingMembers", false)
            tryCompare(page.viewModel, "loadingContext", false)
            compare(page.viewModel.groups.length, 5)
            compare(page.viewModel.files.length, 2)
            waitForRendering(page)
            render(root, "project-" + data.mode)
        }
    }
}

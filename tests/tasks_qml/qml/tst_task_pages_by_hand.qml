import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Tasks

// The two task pages driven as a user drives them, in a window below the desktop breakpoint (the
// page's own app bar holds its buttons): the intro card and the buttons' tooltips, "Filter & Sort"
// with its dot and the active-filters strip, the empty states, the skeleton; on a task's page
// its menus, the history sheet, "Add a photo", a dependency removed in place and the steps' chips.
Item {
    id: root
    width: 800
    height: 860

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: tasksPage; TasksPage { anchors.fill: parent } }
    Component { id: detailPage; TaskDetailPage { anchors.fill: parent } }
    // Where a page's questions show, as in the app's window.
    Component { id: dialogHost; DialogHost { anchors.fill: parent; z: 1 } }

    UserTestCase {
        name: "TaskPagesByHand"
        when: windowShown

        function find(item, objectName) {
            if (!item)
                return null
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], objectName)
                if (hit)
                    return hit
            }
            const others = item.resources || []
            for (let j = 0; j < others.length; ++j) {
                const hit = find(others[j], objectName)
                if (hit)
                    return hit
            }
            return item.contentItem ? find(item.contentItem, objectName) : null
        }
        // The first one shown (the app bar's copy of an action, not a hidden one).
        function findShown(item, objectName) {
            if (!item || !item.visible)
                return null
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = findShown(kids[i], objectName)
                if (hit)
                    return hit
            }
            return null
        }
        // The tooltip a control holds (a popup among its resources).
        function toolTipOf(control) {
            for (const list of [control.resources, control.data]) {
                for (let i = 0; list && i < list.length; ++i)
                    if (list[i] && list[i].delay !== undefined && list[i].text !== undefined)
                        return list[i]
            }
            return null
        }
        // A row of the elegant popup now open: they live in the window's overlay.
        function popupRow(index) { return findShown(T.Overlay.overlay, "popupRow" + index) }
        function popupMenu() {
            const row = popupRow(0)
            return row ? row.parent.parent.parent : null  // row → column → frame → menu
        }
        function openTasks() {
            const page = createTemporaryObject(tasksPage, root)
            tryVerify(() => !page.viewModel.loading, 20000)
            compare(page.viewModel.errorMessage, "")
            waitForRendering(page)
            return page
        }
        // Waits for the keys to reach the control named `name`, reading where they are at each
        // look: the control that holds them as the wait begins may be a container they pass
        // through on their way.
        function keysReach(page, name) {
            tryVerify(() => page.Window.activeFocusItem && page.Window.activeFocusItem.objectName === name, 5000,
                      "the keys reach " + name)
        }
        function openDetail(id) {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: id } } })
            tryVerify(() => page.viewModel.hasTask && !page.viewModel.loading, 20000)
            waitForRendering(page)
            return page
        }
        // Wheels the task's page down until `item` is in view, as a user scrolls to it.
        function scrollTo(page, item) {
            const content = find(page, "taskDetailContent")
            for (let i = 0; i < 40; ++i) {
                const y = item.mapToItem(content, 0, 0).y
                if (y >= 0 && y + item.height <= content.height)
                    return
                mouseWheel(reached(content), content.width / 2, content.height / 2, 0, y < 0 ? 120 : -120)
                tryVerify(() => !content.moving, 20000)  // the wheel's flick has ended
            }
            waitForRendering(page)
        }
        function sameColor(a, b) { return Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01 }

        function sizeWindow(w, h) {
            root.width = w
            root.height = h
            tryCompare(root.Window.window, "width", w)
            tryCompare(root.Window.window, "height", h)
        }
        function cleanup() {
            AppTheme.setModeOverride("")
            sizeWindow(800, 860)
        }
        function init() {
            localService.reset()
            localService.forgetCachedLists()  // no list kept from the case before
            localService.removePreference("tasks_view_mode")
            localService.removePreference("pageIntroCard.dismissed.tasks")
        }

        function test_intro_and_tooltips() {
            const page = openTasks()
            const intro = find(page, "tasksIntro")
            tryVerify(() => intro.visible)
            compare(find(intro, "introTitle").text, "TASKS")
            // The toggle says what it switches to; the filter button says what it opens.
            const toggle = findShown(page, "viewToggle")
            verify(toggle)
            compare(toggle.iconSize, 20)
            mouseMove(toggle, toggle.width / 2, toggle.height / 2)
            tryVerify(() => { const t = toolTipOf(toggle); return t && t.visible && t.text === "Switch to board" }, 20000)
            const filter = findShown(page, "filterButton")
            mouseMove(filter, filter.width / 2, filter.height / 2)
            tryVerify(() => { const t = toolTipOf(filter); return t && t.visible && t.text === "Filter & Sort" }, 20000)
        }

        function applyInSheet(page, names) {
            mouseClick(reached(() => findShown(page, "filterButton")))
            const sheet = find(page, "taskFilterSheet")
            tryVerify(() => sheet.opened)
            waitForRendering(sheet.contentItem)
            for (const n of names)
                mouseClick(reached(() => find(sheet.contentItem, n)))
            mouseClick(reached(() => find(sheet.contentItem, "applyFilters")))
            tryVerify(() => !sheet.visible)
        }

        // "Filter & Sort" opened again after a member search was typed and the sheet closed without
        // Apply: the search starts empty, as the list of members under it does.
        function test_filterSheetMemberSearchStartsEmpty() {
            const page = openTasks()
            const sheet = find(page, "taskFilterSheet")
            mouseClick(reached(() => findShown(page, "filterButton")))
            tryVerify(() => sheet.opened)
            mouseClick(reached(() => find(sheet.contentItem, "memberSearch")))
            type("zz")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            mouseClick(reached(() => findShown(page, "filterButton")))
            tryVerify(() => sheet.opened)
            const field = reached(() => find(sheet.contentItem, "memberSearch"))
            compare(field.text, "", "the last opening's search is back in the field")
            verify(page.viewModel.members.every(m => find(sheet.contentItem, "member_" + m.id) !== null), "a member is not listed")
        }

        // "Filter & Sort" (from the app bar's filter button) and "Assign to" (from a card's assignee):
        // a window wide enough for a dialog shows each centred inside it, dimmed behind; a narrow
        // one as a bottom sheet on the window's foot; in a short window the wheel scrolls either.
        // Each opened twice, closed by Escape.
        function test_sheetsAsTheWindowAllows_data() {
            const rows = []
            for (const sheet of [{ name: "filter", objectName: "taskFilterSheet", opener: "filterButton" },
                                 { name: "assignee", objectName: "assigneeSheet", opener: "assigneeItem" }]) {
                rows.push({ tag: sheet.name + ", dialog", sheet: sheet, width: 800, dialog: true })
                rows.push({ tag: sheet.name + ", narrow", sheet: sheet, width: 500, dialog: false })
            }
            return rows
        }
        function test_sheetsAsTheWindowAllows(data) {
            sizeWindow(data.width, 860)
            const page = openTasks()
            const sheet = find(page, data.sheet.objectName)
            // A sheet measures the window's overlay, which follows the window a frame later.
            tryCompare(sheet.parent, "width", data.width, 20000)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                mouseClick(reached(() => findShown(page, data.sheet.opener)))
                tryVerify(() => sheet.opened, 20000, "opened, " + why)
                compare(sheet.asDialog, data.dialog)
                verifySheetInWindow(sheet, data.dialog, root, 200, why)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !sheet.visible, 20000, "closed by Escape, " + why)
            }
        }

        // "Filter & Sort" and "Assign to" make their rows the first time they open, not with the page
        // nor again for each load's tags and members: until then neither holds a tag's chip or a
        // member's row; opened (twice), each lists every tag and member the page has loaded.
        function test_sheetsMakeTheirRowsWhenFirstOpened_data() {
            return [{ tag: "filter", objectName: "taskFilterSheet", opener: "filterButton" },
                    { tag: "assignee", objectName: "assigneeSheet", opener: "assigneeItem" }]
        }
        function test_sheetsMakeTheirRowsWhenFirstOpened(data) {
            const page = openTasks()
            const sheet = find(page, data.objectName)
            const vm = page.viewModel
            const members = vm.members.map(m => (data.tag === "filter" ? "member_" : "assign_") + m.id)
            const rows = data.tag === "filter" ? vm.availableTags.map(t => "tag_" + t).concat(members) : members
            verify(vm.members.length > 0 && (data.tag !== "filter" || vm.availableTags.length > 0), "nothing loaded to list")
            const madeEarly = rows.filter(n => find(sheet.contentItem, n) !== null)
            compare(madeEarly, [], "made before the sheet first opened")
            for (const round of [1, 2]) {
                mouseClick(reached(() => findShown(page, data.opener)))
                tryVerify(() => sheet.opened, 20000, "opened, round " + round)
                for (const n of rows)
                    tryVerify(() => find(sheet.contentItem, n) !== null, 5000, n + " listed, round " + round)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !sheet.visible, 20000, "closed, round " + round)
            }
        }

        // "Filter & Sort" opened from the keyboard gives the keyboard back to its button however it
        // closes, with the focus ring, so the next Tab goes on from there and not from the top.
        function test_filterSheetGivesKeysBack_data() {
            return [{ tag: "Escape", onApply: false, key: Qt.Key_Escape },
                    { tag: "Apply by Return", onApply: true, key: Qt.Key_Return },
                    { tag: "Apply by Space", onApply: true, key: Qt.Key_Space }]
        }
        function test_filterSheetGivesKeysBack(data) {
            const page = openTasks()
            const sheet = find(page, "taskFilterSheet")
            const button = findShown(page, "filterButton")
            mouseClick(reached(() => find(page, "tasksIntro")))
            for (let i = 0; i < 80 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the filter button")
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                keyClick(Qt.Key_Return)
                tryVerify(() => sheet.opened, 20000, "opened, " + why)
                tryVerify(() => !button.activeFocus, 20000, "the sheet takes the keyboard, " + why)
                const apply = find(sheet.contentItem, "applyFilters")
                for (let i = 0; data.onApply && i < 40 && !apply.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                keyClick(data.key)
                tryVerify(() => !sheet.visible, 20000, "closed, " + why)
                tryVerify(() => button.activeFocus, 20000, "the keyboard is back on the button, " + why)
                verify(button.visualFocus, "with its ring, " + why)
            }
        }

        // A member chosen by the keys keeps them: the rows are made anew, and the chosen row has the
        // keys and its ring again, so Tab goes on from it (it once started again from the top).
        function test_filterSheetMemberChosenByTheKeys() {
            const page = openTasks()
            const sheet = find(page, "taskFilterSheet")
            const button = findShown(page, "filterButton")
            mouseClick(reached(() => find(page, "tasksIntro")))
            for (let i = 0; i < 80 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryVerify(() => sheet.opened, 20000)
            const member = page.viewModel.members[0]
            const rowName = "member_" + member.id
            const win = root.Window.window
            for (let i = 0; i < 80 && !(win.activeFocusItem && win.activeFocusItem.objectName === rowName); ++i)
                keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, rowName, "Tab reaches the member's row")
            keyClick(Qt.Key_Space)
            tryVerify(() => find(sheet.contentItem, rowName) && find(sheet.contentItem, rowName).selected, 20000, "the member is chosen")
            tryVerify(() => win.activeFocusItem && win.activeFocusItem.objectName === rowName, 20000,
                      "the chosen row has the keys again")
            verify(win.activeFocusItem.visualFocus, "with its ring")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible, 20000)
        }

        // What "Filter & Sort" shows chosen at first (the whole team, every due date) reads at 4.5:1
        // against the sheet in both themes; the brand's indigo alone is too dark for the dark card.
        function test_filterSheetChoicesLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_filterSheetChoicesLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openTasks()
            const sheet = find(page, "taskFilterSheet")
            mouseClick(reached(() => findShown(page, "filterButton")))
            tryVerify(() => sheet.opened, 20000)
            for (const [row, label] of [["allMembers", "memberLabel"], ["due_all", "chipLabel"]]) {
                const text = find(find(sheet.contentItem, row), label)
                verify(text, row)
                const ratio = contrastRatio(text.color, AppTheme.bgCard)
                verify(ratio >= 4.5, row + ": " + text.color + " on " + AppTheme.bgCard + ", " + ratio.toFixed(2))
            }
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible, 20000)
        }

        // The page's own brand-blue words read in both themes: the narrow board's chosen tab, the
        // filter strip's close icon, and "Clear Filters" under a filter that matches nothing.
        // The brand's blue as it is sits at about 2:1 on the dark page.
        function test_boardTabAndClearFiltersLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_boardTabAndClearFiltersLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openTasks()
            mouseClick(reached(() => findShown(page, "viewToggle")))
            const tab = reached(() => findShown(page, "boardTab_1"))
            mouseClick(tab)
            tryVerify(() => tab.selected)
            const onPage = (what, color, least) => {
                const ratio = contrastRatio(color, AppTheme.bg)
                verify(ratio >= least, what + ": " + color + " on " + AppTheme.bg + ", " + ratio.toFixed(2))
            }
            onPage("the chosen tab", find(tab, "tabLabel").color, 4.5)
            mouseClick(reached(() => findShown(page, "viewToggle")))
            applyInSheet(page, ["status_BLOCKED"])
            const close = reached(() => findShown(page, "clearFilterStrip"))
            onPage("the strip's close icon", close.tint, 3)
            mouseClick(close)
            tryVerify(() => !page.viewModel.hasActiveFilters)
            applyInSheet(page, ["status_CANCELLED", "priority_HIGH"])
            onPage("Clear Filters", reached(() => findShown(page, "clearFilters")).textColor, 4.5)
        }

        // The narrow board's tabs: the chosen one tinted, edged and labelled in the accent, its
        // label bold; the others plain, in the secondary colour; each label's count follows it in
        // small type in the tertiary colour. Choosing another tab moves all of that to it.
        function test_boardTabsLook_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_boardTabsLook(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openTasks()
            mouseClick(reached(() => findShown(page, "viewToggle")))
            const first = reached(() => findShown(page, "boardTab_0"))
            const second = reached(() => findShown(page, "boardTab_1"))
            const accentHue = AppTheme.accent.hslHue
            const looks = (tab, chosen) => {
                const label = find(tab, "tabLabel"), count = find(tab, "tabCount")
                compare(tab.selected, chosen)
                compare(label.font.bold || label.font.weight >= Font.Bold, chosen, "a bold label only on the chosen tab")
                if (chosen) {
                    verify(Math.abs(label.color.hslHue - accentHue) < 0.03, "the label in the accent, not " + label.color)
                    verify(Math.abs(tab.background.color.hslHue - accentHue) < 0.03 && tab.background.color.a > 0, "the tint " + tab.background.color)
                    verify(sameColor(tab.background.border.color, AppTheme.accent), "the edge " + tab.background.border.color)
                } else {
                    verify(sameColor(label.color, AppTheme.txtSecondary), "a plain label, not " + label.color)
                    compare(tab.background.color.a, 0)
                }
                verify(sameColor(count.color, AppTheme.txtTertiary), "the count in " + count.color)
                verify(count.font.pixelSize < label.font.pixelSize, "the count in smaller type")
                compare(count.text, String(tab.modelData.tasks.count))
            }
            looks(first, true)
            looks(second, false)
            mouseClick(second)
            tryVerify(() => second.selected)
            looks(first, false)
            looks(second, true)
        }

        // The red words of the task pages: the plain #E53E3E on the light theme, and on the dark one
        // the theme's red for words at 4.5:1 on the surface they sit on, where the plain red reads
        // at 3.1 to 3.9:1. A list card's overdue time, a board card's "Overdue" and its date, the
        // list's "Stuck" heading, a stuck card's status pill and the filter sheet's "Clear All".
        function test_redWordsLegible_data() {
            const places = [
                { tag: "a list card's overdue time", place: "cardTime", surface: "bgCard" },
                { tag: "a board card's Overdue", place: "boardOverdue", surface: "bgCard" },
                { tag: "a board card's overdue date", place: "boardDue", surface: "bgCard" },
                { tag: "the list's stuck heading", place: "blockedHeader", surface: "bg" },
                { tag: "a stuck card's status pill", place: "blockedPill", surface: "bgCard" },
                { tag: "the filter sheet's Clear All", place: "clearAll", surface: "bgCard" },
            ]
            const rows = []
            for (const mode of ["light", "dark"])
                for (const p of places)
                    rows.push(Object.assign({}, p, { tag: p.tag + ", " + mode, mode: mode }))
            return rows
        }
        function test_redWordsLegible(data) {
            AppTheme.setModeOverride(data.mode)
            if (data.place === "blockedHeader" || data.place === "blockedPill")
                localService.serveManyTasks(10)
            const page = openTasks()
            const vm = page.viewModel
            const overdue = vm.rows.find(r => r.kind === "task" && r.overdue)
            let color
            let surface = AppTheme[data.surface]
            if (data.place === "cardTime") {
                verify(overdue, "an overdue task in the list")
                color = reached(() => find(findShown(page, "taskCard_" + overdue.id), "timeItem")).contentItem.color
            } else if (data.place === "boardOverdue" || data.place === "boardDue") {
                verify(overdue, "an overdue task in the list")
                mouseClick(reached(() => findShown(page, "viewToggle")))
                const card = reached(() => findShown(page, "boardCard_" + overdue.id))
                const words = find(card, data.place === "boardOverdue" ? "boardCardOverdue" : "boardCardDue")
                tryVerify(() => words.visible)
                color = data.place === "boardOverdue" ? words.color : words.children[1].color  // the date beside its icon
            } else if (data.place === "blockedHeader") {
                color = reached(() => findShown(page, "groupHeader_BLOCKED")).contentItem.children[1].color
            } else if (data.place === "blockedPill") {
                const label = reached(() => find(findShown(page, "taskCard_many-2"), "statusPillLabel"))
                color = label.color
                // On the pill's tint over the card.
                const tint = label.parent.background.color, a = tint.a
                surface = Qt.rgba(tint.r * a + surface.r * (1 - a), tint.g * a + surface.g * (1 - a), tint.b * a + surface.b * (1 - a), 1)
            } else {
                mouseClick(reached(() => findShown(page, "filterButton")))
                const sheet = find(page, "taskFilterSheet")
                tryVerify(() => sheet.opened)
                waitForRendering(sheet.contentItem)
                mouseClick(reached(() => find(sheet.contentItem, "sort_priority")))
                const clear = reached(() => findShown(sheet.contentItem, "clearAll"))
                color = clear.textColor
                keyClick(Qt.Key_Escape)
                tryVerify(() => !sheet.visible)
            }
            if (data.mode === "light") {
                verify(Qt.colorEqual(color, "#E53E3E"), data.tag + ": " + color)
            } else {
                const ratio = contrastRatio(color, surface)
                verify(ratio >= 4.5, data.tag + ": " + color + " on " + surface + ", " + ratio.toFixed(2))
            }
        }

        // Another order shows the dot but no strip; a filter shows the strip with its text, and its
        // close icon drops the filters and keeps the order.
        function test_filter_dot_and_strip() {
            const page = openTasks()
            const vm = page.viewModel
            const dot = find(findShown(page, "filterButton"), "filterDot")
            verify(!dot.visible)
            applyInSheet(page, ["sort_alphabetical"])
            tryVerify(() => dot.visible)
            verify(!vm.hasActiveFilters)
            verify(!findShown(page, "filterStrip"))

            applyInSheet(page, ["status_BLOCKED"])
            tryVerify(() => vm.hasActiveFilters)
            tryVerify(() => findShown(page, "filterStrip") !== null)
            compare(findShown(page, "filterSummary").text, "Status: 1")
            const close = findShown(page, "clearFilterStrip")
            verify(close)
            mouseClick(reached(close))
            tryVerify(() => !vm.hasActiveFilters)
            verify(!findShown(page, "filterStrip"))
            compare(vm.filterState.sort, "alphabetical")
            verify(dot.visible)  // the order is still not by due date
            verify(vm.rows.some(r => r.kind === "task" && r.statusKey !== "BLOCKED"))
        }

        function test_empty_states() {
            const page = openTasks()
            applyInSheet(page, ["status_CANCELLED", "priority_HIGH"])
            tryVerify(() => findShown(page, "tasksEmpty") !== null, 20000)
            compare(findShown(page, "emptyTitle").text, "No matching tasks")
            compare(findShown(page, "emptyText").text, "Try adjusting your filters")
            const picture = findShown(page, "emptyPicture")
            compare(picture.width, 64)
            verify(String(picture.source).indexOf("filter.svg") >= 0)
            mouseClick(reached(() => findShown(page, "clearFilters")))
            tryVerify(() => !page.viewModel.hasActiveFilters)
            tryVerify(() => findShown(page, "taskList") !== null, 20000)

            localService.serveManyTasks(0)
            const none = openTasks()
            tryVerify(() => findShown(none, "tasksEmpty") !== null, 20000)
            compare(findShown(none, "emptyTitle").text, "No tasks yet")
            compare(findShown(none, "emptyText").text, "Tasks will appear here when created")
            verify(String(findShown(none, "emptyPicture").source).indexOf("check.svg") >= 0)
            verify(!findShown(none, "clearFilters"))
        }

        // Five placeholder cards of 100 px, 12 apart, while the first load runs.
        function test_skeleton() {
            const page = createTemporaryObject(tasksPage, root)
            verify(page.viewModel.loading)
            const list = find(page, "tasksSkeleton")
            verify(list)
            // The load asked first: once it ends the skeleton is gone, and with it the list.
            tryVerify(() => !page.viewModel.loading || list.itemAtIndex(1) !== null)
            if (!page.viewModel.loading)
                skip("the load ended before the skeleton could be measured")
            const first = list.itemAtIndex(0), second = list.itemAtIndex(1)
            compare(find(first, "skeletonCard").height, 100)
            compare(second.y - first.y, 112)
        }

        // A list card's status pill opens the design's popup: Escape closes it, it opens again,
        // and a row sends that status.
        function test_list_card_status_menu() {
            const page = openTasks()
            let card = null
            tryVerify(() => (card = findShown(page, "taskCard_task-m-15")) !== null, 20000)
            localService.clearJournal()
            mouseClick(reached(() => find(card, "statusPill")))
            tryVerify(() => card.statusMenu && card.statusMenu.shown)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !card.statusMenu.shown)
            mouseClick(reached(() => find(card, "statusPill")))
            tryVerify(() => card.statusMenu.shown)
            mouseClick(reached(() => popupRow(1)))  // "Working on it"
            tryVerify(() => localService.count("PUT", "/tasks/task-m-15/status") === 1, 20000)
            compare(JSON.parse(localService.lastBody("PUT", "/tasks/task-m-15/status")).status, "IN_PROGRESS")
        }

        // A status chosen from a list card's menu by the keys moves the card to its new group and
        // the keys go with it, to its pill there (not left on the card its old place let go of,
        // which is no longer drawn); Tab and Shift+Tab then go by the list's order, from its last
        // stop to the card under it and back.
        function test_list_status_by_keyboard_keeps_the_keys() {
            localService.serveManyTasks(10, false)
            const page = openTasks()
            const vm = page.viewModel
            const list = find(page, "taskList")
            const shownCard = id => {
                const row = list.itemAtIndex(vm.list.indexOf(id))
                return row ? row.item : null
            }
            const card = shownCard("many-0")  // "Not started"
            verify(card)
            localService.answerStatus(0, "BLOCKED")
            chooseStatusByKeys(card, 3)  // "Stuck"
            tryVerify(() => vm.list.indexOf("many-0") === 1 && shownCard("many-0") && !shownCard("many-0").busy, 20000)
            // The card is read again at each look: the list may make its row anew once more as
            // the answer settles, and the keys must be on the card shown then.
            const movedPill = () => shownCard("many-0") ? find(shownCard("many-0"), "statusPill") : null
            tryVerify(() => movedPill() && movedPill().activeFocus, 20000, "the moved card's pill has the focus")
            verify(movedPill().visualFocus, "with its ring")

            const movedAssignee = () => shownCard("many-0") ? find(shownCard("many-0"), "assigneeItem") : null
            const walk = [
                { key: Qt.Key_Tab, to: movedAssignee },  // answered with a date
                { key: Qt.Key_Tab, to: () => shownCard("many-2") },
                { key: Qt.Key_Backtab, to: movedAssignee },
                { key: Qt.Key_Tab, to: () => shownCard("many-2") },
            ]
            for (const step of walk) {
                keyClick(step.key)
                tryVerify(() => step.to() && step.to().activeFocus, 5000, step.to().objectName + " has the focus")
            }
        }

        // The keys from a list card's status pill through its menu to the status `downs` rows
        // down (the first Down marks the status it has), chosen by Return.
        function chooseStatusByKeys(card, downs) {
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)  // the box
            keyClick(Qt.Key_Tab)
            tryVerify(() => find(card, "statusPill").activeFocus)
            keyClick(Qt.Key_Space)
            tryVerify(() => card.statusMenu && card.statusMenu.shown)
            for (let i = 0; i < downs; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
        }

        // A status chosen by the keys that takes the task out of sight (into the folded "Done",
        // or out of the filter in use) leaves the keys, with their ring, on the row now at its
        // card's old place, not on the card that place let go of, no longer drawn.
        function test_list_status_by_keyboard_out_of_sight_data() {
            return [{ tag: "into a folded group", filter: [], downs: 4, status: "COMPLETED" },
                    { tag: "out of the filter", filter: ["PENDING"], downs: 2, status: "IN_PROGRESS" }]
        }
        function test_list_status_by_keyboard_out_of_sight(data) {
            localService.serveManyTasks(10, false)
            const page = openTasks()
            const vm = page.viewModel
            if (data.filter.length > 0)
                vm.applyFilters({ statuses: data.filter })
            const list = find(page, "taskList")
            const from = vm.list.indexOf("many-0")  // "Not started"
            let card = null
            tryVerify(() => (card = list.itemAtIndex(from) ? list.itemAtIndex(from).item : null) !== null)
            localService.answerStatus(0, data.status)
            chooseStatusByKeys(card, data.downs)
            tryVerify(() => vm.list.indexOf("many-0") < 0, 20000)
            // The row is read again at each look, as the list may make it anew as the answer settles.
            const there = () => {
                const row = list.itemAtIndex(from)
                return row && row.item && row.item.objectName === "taskCard_many-5" ? row.item : null
            }
            tryVerify(() => there() && there().activeFocus, 20000, "the row now at the card's old place has the keys")
            verify(there().visualFocus, "with its ring")
            keyClick(Qt.Key_Tab)
            tryVerify(() => there() && find(there(), "completionBox").activeFocus, 20000, "Tab goes on from there")
        }

        // A card's box pressed while the card's status pick is on its way (its answer held) goes
        // once that pick has answered, instead of doing nothing; meanwhile it shows what the last
        // press asked for, so a second press reads as taking the first back, and goes as that.
        function test_cardBoxPressedWhileChanging_data() {
            return [{ tag: "once", presses: 1, status: "COMPLETED" },
                    { tag: "taken back", presses: 2, status: "PENDING" }]
        }
        function test_cardBoxPressedWhileChanging(data) {
            const page = openTasks()
            const vm = page.viewModel
            // A task not done nor stuck whose card the window shows whole.
            let card = null, id = ""
            tryVerify(() => {
                const open = vm.rows.filter(r => r.kind === "task" && ["PENDING", "IN_PROGRESS"].includes(r.statusKey))
                for (const row of open) {
                    const shown = findShown(page, "taskCard_" + row.id)
                    if (shown && shown.mapToItem(null, 0, shown.height).y < root.height) {
                        card = shown
                        id = row.id
                        return true
                    }
                }
                return false
            }, 20000)
            const path = "/tasks/" + id + "/status"
            localService.clearJournal()
            localService.holdNext("PUT", "/tasks/:id/status")
            mouseClick(reached(() => find(card, "statusPill")))
            tryVerify(() => card.statusMenu && card.statusMenu.shown)
            mouseClick(reached(() => popupRow(card.task.statusKey === "PENDING" ? 1 : 0)))
            tryVerify(() => localService.heldCount() === 1, 20000)
            verify(vm.isUpdating(id))
            const box = find(card, "completionBox")
            for (let i = 0; i < data.presses; ++i) {
                mouseClick(reached(box))
                const done = i % 2 === 0
                tryVerify(() => box.Accessible.name === (done ? "Mark as not done" : "Mark as done"), 5000)
                compare(box.background.color.a, done ? 1 : 0)  // filled green, or empty
            }
            compare(localService.count("PUT", path), 1)
            compare(localService.releaseHeld(), 1)
            tryVerify(() => localService.count("PUT", path) === 1 + data.presses && !vm.isUpdating(id), 20000)
            compare(JSON.parse(localService.lastBody("PUT", path)).status, data.status)
        }

        // "Done" and a step's box pressed on a task's page while its priority pick is on its way
        // (its answer held) go once that pick has answered, instead of doing nothing; meanwhile
        // each shows what the last press asked for, and a second press goes as taking it back.
        function test_detailBoxPressedWhileChanging_data() {
            const done = { true: "Reopen", false: "Mark as done" }
            const stepDone = { true: "Mark step not done", false: "Mark step done" }
            return [{ tag: "Done", box: "doneToggle", says: b => b.tip, texts: done, path: "/tasks/task-m-10/status", presses: 1, status: "COMPLETED" },
                    { tag: "Done, taken back", box: "doneToggle", says: b => b.tip, texts: done, path: "/tasks/task-m-10/status", presses: 2, status: "PENDING" },
                    { tag: "a step", box: "stepBox_task-m-12", says: b => b.Accessible.name, texts: stepDone, path: "/tasks/task-m-12/status", presses: 1, status: "COMPLETED" },
                    { tag: "a step, taken back", box: "stepBox_task-m-12", says: b => b.Accessible.name, texts: stepDone, path: "/tasks/task-m-12/status", presses: 2, status: "PENDING" }]
        }
        function test_detailBoxPressedWhileChanging(data) {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            localService.clearJournal()
            localService.holdNext("PUT", "/tasks/:id")
            mouseClick(reached(() => find(page, "priorityChip")))
            tryVerify(() => find(page, "priorityMenu").shown)
            mouseClick(reached(() => popupRow(vm.task.priority === "LOW" ? 0 : 2)))
            tryVerify(() => localService.heldCount() === 1, 20000)
            verify(vm.changing)
            const box = findShown(page, data.box)
            scrollTo(page, box)
            for (let i = 0; i < data.presses; ++i) {
                mouseClick(reached(box))
                const done = i % 2 === 0
                tryVerify(() => data.says(box) === data.texts[done], 5000)
            }
            compare(localService.count("PUT", data.path), 0)
            compare(localService.releaseHeld(), 1)
            tryVerify(() => localService.count("PUT", data.path) === data.presses && !vm.changing, 20000)
            compare(JSON.parse(localService.lastBody("PUT", data.path)).status, data.status)
        }

        // A step's box pressed, by the pointer and then by Space, keeps the keys once the task has
        // come back with the step drawn anew: Space takes it back and Tab goes on to the step's own
        // row, instead of from the top of the page.
        function test_stepBoxKeepsKeys() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            const held = () => page.Window.activeFocusItem
            const was = !!vm.stepsDoneShown["task-m-12"]
            let box = findShown(page, "stepBox_task-m-12")
            scrollTo(page, box)
            mouseClick(reached(box))
            tryVerify(() => findShown(page, "stepBox_task-m-12") !== box && !vm.changing
                      && vm.steps.find(s => s.id === "task-m-12").completed === !was, 20000)
            box = findShown(page, "stepBox_task-m-12")
            keysReach(page, "stepBox_task-m-12")
            keyClick(Qt.Key_Space)
            tryVerify(() => findShown(page, "stepBox_task-m-12") !== box && !vm.changing
                      && vm.steps.find(s => s.id === "task-m-12").completed === was, 20000)
            keysReach(page, "stepBox_task-m-12")
            verify(held().visible)
            keyClick(Qt.Key_Tab)
            compare(held().objectName, "stepRow_task-m-12")
        }

        // "Cancel task" and "Delete" chosen from "More" while the task's priority pick is on its way
        // (its answer held) still ask, and what is confirmed goes once that pick has answered,
        // instead of the menu closing on nothing.
        function test_detailMenuActionWhileChanging_data() {
            return [{ tag: "Cancel task", row: 1, method: "PUT", path: "/tasks/task-m-10/status" },
                    { tag: "Delete", row: 2, method: "DELETE", path: "/tasks/task-m-10" }]
        }
        function test_detailMenuActionWhileChanging(data) {
            verify(createTemporaryObject(dialogHost, root))
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            localService.clearJournal()
            localService.holdNext("PUT", "/tasks/:id")
            mouseClick(reached(() => find(page, "priorityChip")))
            tryVerify(() => find(page, "priorityMenu").shown)
            mouseClick(reached(() => popupRow(vm.task.priority === "LOW" ? 0 : 2)))
            tryVerify(() => localService.heldCount() === 1, 20000)
            verify(vm.changing)
            const overflow = find(page, "overflowMenu")
            mouseClick(reached(() => findShown(page, "moreButton")))
            tryVerify(() => overflow.shown)
            compare(find(popupRow(data.row), "rowLabel").text, data.tag)
            mouseClick(reached(() => popupRow(data.row)))
            tryVerify(() => !overflow.shown)
            // The question is a popup of the window's overlay.
            mouseClick(reached(() => findShown(T.Overlay.overlay, "confirmButton")))
            tryVerify(() => findShown(T.Overlay.overlay, "confirmButton") === null, 20000)
            compare(localService.count(data.method, data.path), 0)
            compare(localService.releaseHeld(), 1)
            tryVerify(() => localService.count(data.method, data.path) === 1, 20000)
            if (data.method === "PUT") {
                compare(JSON.parse(localService.lastBody("PUT", data.path)).status, "CANCELLED")
                tryVerify(() => vm.task.cancelled && !vm.changing, 20000)
            }
        }

        // A title typed past the editor's two lines, at 800 × 700 and on a wide window: the editor
        // stands below the app bar and shows whole lines, the one typed in at its foot; the line
        // scrolled away leaves no sliver at the top (it once stood there, cut, as if the title slid
        // under the bar).
        function test_longTitleTypedStaysInSight_data() {
            return [{ tag: "800 x 700", width: 800, height: 700 }, { tag: "1280 x 800", width: 1280, height: 800 }]
        }
        function test_longTitleTypedStaysInSight(data) {
            sizeWindow(data.width, data.height)
            const page = openDetail("task-m-10")
            const title = find(page, "titleField")
            mouseClick(reached(find(title, "inlineTapTarget")))
            const editor = reached(() => find(title, "inlineEditor"))
            tryVerify(() => editor.activeFocus, 5000, "the keys reach the title's editor")
            keyClick(Qt.Key_End)
            type(" for the council meeting next week, the ward party leaflets with the new photos and the town hall posters")
            tryVerify(() => editor.lineCount > 2, 5000, "the title wraps past two lines: " + editor.lineCount)
            waitForRendering(page)
            const view = editor.parent.parent  // the editor's own scrolling box
            const bar = findShown(page, "narrowAppBar")
            const barBottom = bar ? bar.mapToItem(null, 0, bar.height).y : page.mapToItem(null, 0, 0).y
            verify(view.mapToItem(null, 0, 0).y >= barBottom, "the title's editor stands under the app bar")
            const topLine = editor.positionToRectangle(editor.positionAt(1, view.contentY + 1))
            verify(topLine.y >= view.contentY - 0.5,
                   "a line is cut at the editor's top: it starts at " + topLine.y + ", the editor shows from " + view.contentY)
            const caret = editor.cursorRectangle
            verify(caret.y >= view.contentY - 0.5 && caret.y + caret.height <= view.contentY + view.height + 0.5,
                   "the line typed in is out of sight: " + caret.y + " in " + view.contentY + " + " + view.height)
            keyClick(Qt.Key_Escape)
            tryVerify(() => find(title, "inlineEditor") === null, 5000, "Escape closes the editor")
        }

        // The status, priority and "More" menus are the design's popups: a click on a row chooses,
        // each opens again; "More" ends where its button ends.
        function test_detail_menus() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            localService.clearJournal()
            mouseClick(reached(() => find(page, "statusChip")))
            const status = find(page, "detailStatusMenu")
            tryVerify(() => status.shown)
            compare(find(popupMenu(), "rowLabel").text, "Not started")
            mouseClick(reached(() => popupRow(2)))  // "Stuck"
            tryVerify(() => !status.shown)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10/status") === 1, 20000)
            compare(JSON.parse(localService.lastBody("PUT", "/tasks/task-m-10/status")).status, "BLOCKED")
            tryVerify(() => vm.task.statusKey === "BLOCKED" && !vm.changing, 20000)
            waitForRendering(page)
            mouseClick(reached(() => find(page, "statusChip")))
            tryVerify(() => status.shown)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !status.shown)

            mouseClick(reached(() => find(page, "priorityChip")))
            const priority = find(page, "priorityMenu")
            tryVerify(() => priority.shown)
            mouseClick(reached(() => popupRow(2)))  // "Low priority"
            tryVerify(() => vm.task.priority === "LOW" && !vm.changing, 20000)
            waitForRendering(page)
            // "Low" is a neutral chip: the secondary text colour, not the accent.
            verify(sameColor(find(find(page, "priorityChip"), "chipFace").toneColor, AppTheme.txtSecondary))

            const more = findShown(page, "moreButton")
            compare(more.iconSize, 20)
            compare(findShown(page, "doneToggle").iconSize, 20)
            const overflow = find(page, "overflowMenu")
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(more))
                tryVerify(() => overflow.shown)
                const menu = popupMenu()
                tryVerify(() => menu.opacity === 1)
                const menuEnd = menu.mapToItem(null, menu.width, 0).x
                const buttonEnd = more.mapToItem(null, more.width, 0).x
                verify(Math.abs(menuEnd - buttonEnd) < 2, "menu ends at " + menuEnd + ", its button at " + buttonEnd)
                compare(find(menu, "rowLabel").text, "View history")
                keyClick(Qt.Key_Escape)
                tryVerify(() => !overflow.shown)
            }
        }

        // The task page's own "Assign to", opened by the keys from "Assigned to": the arrows walk
        // its rows, the ring on the row they hold (Up from the first and Down from the last keep
        // it there), and Return on a row assigns that person.
        function test_detailAssigneeSheetByTheKeys() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            const value = find(page, "assigneeValue")
            scrollTo(page, value)
            const sheet = find(page, "detailAssigneeSheet")
            reached(value).forceActiveFocus(Qt.TabFocusReason)
            verify(value.visualFocus)
            keyClick(Qt.Key_Space)
            tryVerify(() => sheet.opened, 20000, "\"Assign to\" opens")
            const rows = vm.assigneeRows
            verify(rows.length >= 3, "rows: " + JSON.stringify(rows))
            const row = i => findShown(sheet.contentItem, "assignee_" + (rows[i].id || "self"))
            tryVerify(() => row(rows.length - 1) !== null, 5000, "the rows listed")
            const last = rows.length - 1
            const walk = [[Qt.Key_Down, 0], [Qt.Key_Up, 0], [Qt.Key_Down, 1], [Qt.Key_Down, 2], [Qt.Key_Up, 1]]
            for (let i = 2; i < last; ++i)
                walk.push([Qt.Key_Down, i])
            walk.push([Qt.Key_Down, last], [Qt.Key_Down, last], [Qt.Key_Up, last - 1])
            for (const [key, at] of walk) {
                keyClick(key)
                verify(row(at).activeFocus && row(at).visualFocus, "the arrows took the keys, ring and all, to "
                       + row(at).objectName + ", not to " + root.Window.activeFocusItem)
            }
            // Back down to the last row, someone the task is not assigned to.
            keyClick(Qt.Key_Down)
            const chosen = rows[last]
            verify(!chosen.selected && chosen.id, "the last row is the assignee: " + JSON.stringify(chosen))
            localService.clearJournal()
            keyClick(Qt.Key_Return)
            tryVerify(() => !sheet.visible, 20000, "the sheet closes")
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 1 && !vm.changing, 20000, "assigned")
            compare(JSON.parse(localService.lastBody("PUT", "/tasks/task-m-10")).assignedTo, chosen.id)
        }

        function test_history_empty_and_full_data() {
            return [{ tag: "no history", id: "task-m-15", empty: true }, { tag: "history", id: "task-m-10", empty: false }]
        }
        function test_history_empty_and_full(data) {
            const page = openDetail(data.id)
            mouseClick(reached(() => findShown(page, "moreButton")))
            tryVerify(() => find(page, "overflowMenu").shown)
            mouseClick(reached(() => popupRow(0)))  // "View history"
            const sheet = find(page, "historySheet")
            tryVerify(() => sheet.opened)
            const empty = find(sheet.contentItem, "historyEmpty")
            compare(empty.visible, data.empty)
            compare(empty.text, "Nothing's happened yet.")
            sheet.close()
            tryVerify(() => !sheet.visible)
        }

        // "Photo" asks where from, then opens the chooser in the user's own folder; twice.
        function test_photo_sheet() {
            const page = openDetail("task-m-10")
            const addSheet = find(page, "addSheet")
            const photoSheet = find(page, "photoSheet")
            const dialog = find(page, "photoDialog")
            for (let round = 0; round < 2; ++round) {
                scrollTo(page, find(page, "addUpdate"))
                mouseClick(reached(() => find(page, "addUpdate")))
                tryVerify(() => addSheet.opened)
                waitForRendering(addSheet.contentItem)
                mouseClick(reached(() => find(addSheet.contentItem, "add_photo")))
                tryVerify(() => photoSheet.opened)
                compare(photoSheet.title, "Add a photo")
                waitForRendering(photoSheet.contentItem)
                mouseClick(reached(() => find(photoSheet.contentItem, "chooseFromLibrary")))
                tryVerify(() => dialog.visible, 20000)
                compare(String(dialog.currentFolder), String(FileFolders.startFolder))
                dialog.close()
                tryVerify(() => !dialog.visible)
            }
            compare(String(find(page, "fileDialog").currentFolder), String(FileFolders.startFolder))
        }

        // "+ Add an update" opened by the keys or by a click: the keys are on "Step" with its ring at
        // once, Up and Down step through the choices (stopping at the ends), and Return or Space
        // takes the one they are on.
        function test_addSheetTakesTheKeysAtOnce_data() {
            return [{ tag: "Return by keys", open: "keys", keys: [Qt.Key_Return], sheet: "stepSheet" },
                    { tag: "Down twice, Return", open: "keys", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Return], sheet: "noteSheet" },
                    { tag: "Up at the top, Down, Space", open: "click", keys: [Qt.Key_Up, Qt.Key_Down, Qt.Key_Down, Qt.Key_Space], sheet: "noteSheet" },
                    { tag: "past the last", open: "click", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Up, Qt.Key_Return], sheet: "voiceSheet" }]
        }
        function test_addSheetTakesTheKeysAtOnce(data) {
            const page = openDetail("task-m-10")
            const addSheet = find(page, "addSheet")
            const button = find(page, "addUpdate")
            scrollTo(page, button)
            if (data.open === "keys") {
                mouseClick(reached(() => find(page, "taskDetailContent")), 4, 4)
                for (let i = 0; i < 80 && !button.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(button.activeFocus, "Tab reaches \"+ Add an update\"")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(reached(button))
            }
            tryVerify(() => addSheet.opened, 20000, "the sheet opened")
            const first = find(addSheet.contentItem, "add_step")
            verify(first.activeFocus, "the keys are on " + root.Window.activeFocusItem + ", not on Step")
            verify(first.visualFocus, "Step shows no ring")
            for (const key of data.keys)
                keyClick(key)
            const next = find(page, data.sheet)
            tryVerify(() => !addSheet.visible && next.opened, 20000, data.sheet + " opened")
            next.close()
            tryVerify(() => !next.visible, 20000)
        }

        // "+ Add an update", then Step, Dependency or Note, on a desktop window and on a narrow one:
        // the sheet slides up, and the words typed at once, as it comes in, land in its field.
        function test_textSheetTakesTheWordsAtOnce_data() {
            return [{ tag: "step, desktop", width: 800, key: "step", sheet: "stepSheet", field: "sheetField" },
                    { tag: "dependency, desktop", width: 800, key: "dependency", sheet: "dependencySheet", field: "dependencySearch" },
                    { tag: "note, desktop", width: 800, key: "note", sheet: "noteSheet", field: "sheetField" },
                    { tag: "step, narrow", width: 520, key: "step", sheet: "stepSheet", field: "sheetField" },
                    { tag: "dependency, narrow", width: 520, key: "dependency", sheet: "dependencySheet", field: "dependencySearch" },
                    { tag: "note, narrow", width: 520, key: "note", sheet: "noteSheet", field: "sheetField" }]
        }
        function test_textSheetTakesTheWordsAtOnce(data) {
            sizeWindow(data.width, 860)
            const page = openDetail("task-m-10")
            const addSheet = find(page, "addSheet")
            const button = find(page, "addUpdate")
            scrollTo(page, button)
            mouseClick(reached(button))
            tryVerify(() => addSheet.opened, 20000, "the sheet opened")
            const row = find(addSheet.contentItem, "add_" + data.key)
            for (let i = 0; i < 6 && !row.activeFocus; ++i)
                keyClick(Qt.Key_Down)
            verify(row.activeFocus, "Down never reached " + data.key)
            keyClick(Qt.Key_Return)
            const next = find(page, data.sheet)
            tryVerify(() => !addSheet.visible && next.visible, 20000, data.sheet + " never came")
            type("Book the hall")
            tryVerify(() => next.opened, 20000, data.sheet + " never opened")
            compare(find(next.contentItem, data.field).text, "Book the hall", "what was typed at once is not in the field")
            next.close()
            tryVerify(() => !next.visible, 20000)
        }

        // "Remove" on a "Waiting on" row: the row goes without the page passing through loading.
        function test_dependency_removed_in_place() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            const ref = vm.waitingOn[0]
            let loads = 0
            const counter = () => { if (vm.loading) ++loads }
            vm.loadingChanged.connect(counter)
            mouseClick(reached(() => find(page, "removeDependency_" + ref.id)))
            tryVerify(() => vm.waitingOn.length === 0 && !vm.changing, 20000)
            vm.loadingChanged.disconnect(counter)
            compare(loads, 0)
            verify(!find(page, "waitingOn").visible)
        }

        // The last "Waiting on" row's "Remove" pressed: the section goes, and the keys go on to
        // the description, the next stop, instead of dropping out of the page (Tab went on from
        // its top).
        function test_dependencyRemovedByKeysKeepsThem() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            compare(vm.waitingOn.length, 1)
            const held = () => page.Window.activeFocusItem
            mouseClick(reached(() => find(page, "removeDependency_" + vm.waitingOn[0].id)))
            tryVerify(() => vm.waitingOn.length === 0 && !vm.changing, 20000)
            keysReach(page, "descriptionField")
            keyClick(Qt.Key_Tab)
            verify(held().objectName.startsWith("stepBox_"), "Tab went on to " + held().objectName)
        }

        // A tag chip pressed takes its tag off, and the keys go on to the next own tag, and from the
        // last one to "+ tag", instead of dropping out of the page.
        function test_tagRemovedKeepsTheKeys() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            const held = () => page.Window.activeFocusItem
            compare(vm.task.tags.map(t => t.tag).join(","), "Council,admin")
            mouseClick(reached(() => find(page, "tag_Council")))
            tryVerify(() => vm.task.tags.length === 1 && !vm.changing, 20000)
            keysReach(page, "tag_admin")
            keyClick(Qt.Key_Space)
            tryVerify(() => vm.task.tags.length === 0 && !vm.changing, 20000)
            keysReach(page, "addTag")
        }

        // A step with steps of its own: its chip is neutral (secondary text colour) below 100 %
        // and green at 100 %.
        function test_step_chips_data() {
            return [{ tag: "some done", id: "task-m-10", step: "task-m-12", tone: "neutral" },
                    { tag: "all done", id: "task-m-12", step: "task-m-13", tone: "success" }]
        }
        function test_step_chips(data) {
            const page = openDetail(data.id)
            const step = page.viewModel.steps.find(s => s.id === data.step)
            verify(step.hasSteps)
            compare(step.percent >= 100, data.tone === "success")
            const chip = find(page, "stepChip_" + data.step)
            verify(chip.visible)
            compare(chip.tone, data.tone)
            const expected = data.tone === "neutral" ? AppTheme.txtSecondary : AppTheme.toneColor("success")
            verify(sameColor(chip.toneColor, expected))
        }
    }
}

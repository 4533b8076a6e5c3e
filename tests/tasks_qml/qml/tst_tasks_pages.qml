import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Media
import App.Views.Tasks

// The tasks page on the local service's seeded tasks: the list at 899 px and the board at 900 px,
// the folded groups, a task's steps fetched once and shown at depth 1, the board's status columns,
// "Filter & Sort"; one task's page with every section; the media viewer paging from the tapped
// file. Each in both themes, saved as a render under APP_RENDER_DIR.
Item {
    id: root
    width: 1200
    height: 860

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: tasksPage; TasksPage { anchors.fill: parent } }
    Component { id: detailPage; TaskDetailPage { anchors.fill: parent } }
    Component { id: otherDetail; TaskDetailViewModel {} }
    Component { id: viewer; MediaViewer {} }
    Component { id: inlineText; InlineText { width: 400; text: "Before" } }

    UserTestCase {
        name: "TasksPages"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() { AppTheme.setModeOverride("") }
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
            // Popups and sheets live among an item's resources, not its children.
            const others = item.resources || []
            for (let j = 0; j < others.length; ++j) {
                const hit = find(others[j], objectName)
                if (hit)
                    return hit
            }
            return item.contentItem ? find(item.contentItem, objectName) : null
        }
        function rowsOfKind(vm, kind) { return vm.rows.filter(r => r.kind === kind) }
        function save(item, name, mode) {
            if (appRenderDir.length > 0)
                grabImage(item).save(appRenderDir + "/tasks_" + name + "_" + mode + ".png")
        }
        function openPage(width) {
            const page = createTemporaryObject(tasksPage, root, { windowWidth: width })
            tryVerify(() => !page.viewModel.loading, 20000)
            compare(page.viewModel.errorMessage, "")
            return page
        }

        function init() {
            localService.reset()
            localService.removePreference("tasks_view_mode")
            localService.removePreference("tasks_kanban_dimension_v2")
        }

        function test_list_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_list(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage(899)
            verify(!page.grid)
            const vm = page.viewModel
            const heads = vm.rows.filter(r => r.kind === "header" || r.kind === "folded").map(r => r.label)
            compare(heads, ["Stuck", "Working on it", "Not started", "Done", "Cancelled"])
            const done = vm.rows.find(r => r.status === "COMPLETED")
            verify(!done.open)
            verify(done.count >= 2)  // "Completed" and "DONE" alike
            verify(find(page, "taskList"))
            waitForRendering(page)
            save(page, "list", data.mode)

            // A task with two steps: one GET with its id, a loading row, then the steps at depth 1.
            localService.clearJournal()
            vm.toggleExpanded("task-m-10")
            compare(rowsOfKind(vm, "loading").length, 1)
            tryVerify(() => rowsOfKind(vm, "loading").length === 0, 20000)
            const steps = vm.rows.filter(r => r.kind === "task" && r.depth === 1)
            compare(steps.map(s => s.id), ["task-m-11", "task-m-12"])
            vm.toggleExpanded("task-m-10")
            vm.toggleExpanded("task-m-10")
            compare(localService.count("GET", "/tasks"), 1)
            vm.toggleSection("COMPLETED")
            waitForRendering(page)
            save(page, "list_expanded", data.mode)
            const snap = vm.buildScreenSnapshot()
            compare(snap.source, "tasks.list")
            compare(snap.modules[0].moduleId, "tasks.list")
        }

        function test_board_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_board(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage(1200)
            verify(page.grid)
            const vm = page.viewModel
            compare(vm.columns.map(c => c.label), ["Not started", "Working on it", "Stuck", "Done", "Cancelled"])
            waitForRendering(page)
            save(page, "board_wide", data.mode)
            vm.boardDimension = "tag"
            compare(vm.columns.slice(0, 3).map(c => c.label), ["Council", "admin", "budget"])
            compare(vm.columns[vm.columns.length - 1].label, "Untagged")
            compare(localService.preference("tasks_kanban_dimension_v2"), "tag")
            vm.boardDimension = "assignee"
            compare(vm.columns[vm.columns.length - 1].label, "Unassigned")
            vm.boardDimension = "status"
            // Narrow: tabs over a pager that keeps its column.
            page.anchors.fill = undefined
            page.width = 700
            const pager = find(page, "boardPager")
            tryVerify(() => pager && pager.visible)
            pager.currentIndex = 3
            compare(vm.boardPage, 3)
            tryVerify(() => pager.currentItem && Math.abs(pager.contentX - pager.currentItem.x) < 1, 20000)  // the pager there
            waitForRendering(page)
            save(page, "board_narrow", data.mode)
            // The toggle's choice is kept.
            vm.toggleViewMode(page.windowWidth)
            compare(localService.preference("tasks_view_mode"), "list")
            verify(!page.grid)
        }

        // Narrow, the keys from a card on to its status pill leave the pager where it stands, the
        // column lined up with the board's edges.
        function test_board_narrow_keys_keep_the_column() {
            const page = openPage(1200)
            verify(page.grid)
            page.anchors.fill = undefined
            page.width = 700
            const pager = find(page, "boardPager")
            tryVerify(() => pager && pager.visible)
            pager.currentIndex = 3
            tryVerify(() => pager.currentItem && Math.abs(pager.contentX - pager.currentItem.x) < 1 && !pager.moving, 20000)
            const cards = find(pager.currentItem, "columnCards")
            tryVerify(() => cards.count > 0 && cards.itemAtIndex(0))
            const card = reached(() => cards.itemAtIndex(0))
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => card.statusFocusedByKeys)
            waitForRendering(page)
            verify(!pager.moving)
            compare(pager.contentX, pager.currentItem.x)
        }

        function test_filter_sheet_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_filter_sheet(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage(899)
            const sheet = find(page, "taskFilterSheet")
            verify(sheet)
            sheet.openWith(page.viewModel.filterState)
            tryVerify(() => sheet.opened)
            waitForRendering(sheet.contentItem)  // its sections laid out before a click
            const clear = find(sheet.contentItem, "clearAll")
            verify(!clear.visible)
            mouseClick(reached(() => find(sheet.contentItem, "sort_priority")))
            verify(clear.visible)
            waitForRendering(sheet.contentItem)
            save(sheet.contentItem, "filter_sheet", data.mode)
            // Closing without "Apply" changes nothing.
            sheet.close()
            tryVerify(() => !sheet.visible)
            verify(!page.viewModel.hasActiveFilters)
            compare(page.viewModel.filterState.sort, "dueDate")
            sheet.openWith(page.viewModel.filterState)
            tryVerify(() => sheet.opened)
            waitForRendering(sheet.contentItem)  // its sections laid out before a click
            mouseClick(reached(() => find(sheet.contentItem, "status_BLOCKED")))
            mouseClick(reached(() => find(sheet.contentItem, "applyFilters")))
            tryVerify(() => page.viewModel.hasActiveFilters)
            verify(page.viewModel.rows.filter(r => r.kind === "task").every(r => r.status.toUpperCase() === "BLOCKED"))
        }

        // A tag of 300 characters in "Filter & Sort": its chip is cut with "…" and stays inside the
        // sheet, chosen (with its tick) or not; a short tag keeps its whole label.
        function test_filter_sheet_longTag_data() {
            return [{ tag: "not chosen", choose: false }, { tag: "chosen", choose: true }]
        }
        function test_filter_sheet_longTag(data) {
            const page = openPage(899)
            const sheet = find(page, "taskFilterSheet")
            let tag = ""
            while (tag.length < 300)
                tag += "call the printing vendor about the hoardings "
            tag = tag.slice(0, 300)
            sheet.availableTags = ["press", tag]
            sheet.openWith(page.viewModel.filterState)
            tryVerify(() => sheet.opened)
            waitForRendering(sheet.contentItem)
            const chip = find(sheet.contentItem, "tag_" + tag)
            if (data.choose) {
                mouseClick(reached(chip))
                tryVerify(() => chip.selected)
                waitForRendering(sheet.contentItem)
            }
            const body = find(sheet.contentItem, "tagSection")
            const left = chip.mapToItem(body, 0, 0).x
            const right = chip.mapToItem(body, chip.width, 0).x
            verify(left >= 0 && right <= body.width + 0.5, "the chip [" + left + ", " + right + "] in a row of " + body.width)
            const label = find(chip, "chipLabel")
            verify(label.truncated, "the tag is not cut")
            verify(label.mapToItem(chip, label.width, 0).x <= chip.width, "the label runs past its chip")
            verify(chip.mapToItem(sheet.contentItem, chip.width, 0).x <= sheet.contentItem.width, "the chip runs off the sheet")
            verify(!find(find(sheet.contentItem, "tag_press"), "chipLabel").truncated, "a short tag cut")
            sheet.close()
            tryVerify(() => !sheet.visible)
        }

        function test_card_actions() {
            const page = openPage(899)
            const vm = page.viewModel
            localService.clearJournal()
            vm.setDueDate("task-m-20", new Date(2025, 2, 5))
            tryVerify(() => localService.count("PUT", "/tasks/task-m-20") === 1, 20000)
            compare(localService.lastBody("PUT", "/tasks/task-m-20"), '{"dueDate":"2025-03-05T12:00:00.000Z"}')
            vm.assign("task-m-16", "")
            tryVerify(() => localService.count("PUT", "/tasks/task-m-16") === 1, 20000)
            compare(localService.lastBody("PUT", "/tasks/task-m-16"), '{"assignedTo":null}')
            tryVerify(() => vm.rows.find(r => r.id === "task-m-16").assigneeName === "Unassigned", 20000)
            vm.toggleCompletion("task-m-12")  // a step, unknown to the page's list
            vm.toggleCompletion("task-m-2")
            tryVerify(() => localService.count("PUT", "/tasks/task-m-2/status") === 1, 20000)
            vm.toggleSection("COMPLETED")  // the task moves into the folded "Done" group
            tryVerify(() => vm.rows.find(r => r.id === "task-m-2").completed, 20000)
        }

        function test_detail_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_detail(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: "task-m-10" } } })
            tryVerify(() => page.viewModel.hasTask, 20000)
            const vm = page.viewModel
            compare(vm.task.title, "Prepare the Ward 4 town hall")
            compare(find(page, "statusChip").tone, "warning")  // "Working on it"
            compare(vm.attachments.count, 8)
            compare(vm.waitingOn.length, 1)
            compare(vm.blocking.length, 1)
            compare(vm.steps.length, 2)
            verify(vm.history.length >= 14)
            verify(vm.history.some(h => h.text === "Avery Lindqvist set the deadline to 20 Dec"))
            waitForRendering(page)
            save(page, "detail", data.mode)
            // Pictures and videos page from the tapped one; the video is the third of them.
            const media = vm.attachments.mediaFor("att-3")
            compare(media.assets.length, 3)
            compare(media.index, 2)
        }

        function openDetail(id) {
            const page = createTemporaryObject(detailPage, root, { route: { inputs: { id: id } } })
            tryVerify(() => page.viewModel.hasTask && !page.viewModel.loading, 20000)
            waitForRendering(page)
            return page
        }
        // Types `text` into the focused editor, one key at a time as a person would.
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Keys of the in-place editor a press opened: Enter commits one line and breaks a line in
        // several; Escape cancels either; the commit hands the text as typed.
        function test_inline_keys_data() {
            return [{ tag: "one line, Enter", maxLines: 1, key: Qt.Key_Return, committed: ["Before!"], editing: false, draft: "" },
                    { tag: "one line, Escape", maxLines: 1, key: Qt.Key_Escape, committed: [], editing: false, draft: "" },
                    { tag: "lines, Enter", maxLines: 3, key: Qt.Key_Return, committed: [], editing: true, draft: "Before!\n" },
                    { tag: "lines, Escape", maxLines: 3, key: Qt.Key_Escape, committed: [], editing: false, draft: "" }]
        }
        function test_inline_keys(data) {
            const field = createTemporaryObject(inlineText, root, { maxLines: data.maxLines })
            const committed = []
            field.committed.connect(v => committed.push(v))
            mouseClick(reached(field))
            verify(field.editing)
            const editor = find(field, "inlineEditor")
            tryVerify(() => editor.activeFocus)
            compare(editor.text, "Before")
            keyClick("!")
            keyClick(data.key)
            compare(field.editing, data.editing)
            compare(committed, data.committed)
            if (data.editing)
                compare(editor.text, data.draft)
            else {
                // The keyboard stays on the field, without the ring a press does not earn.
                compare(field.Window.window.activeFocusItem, field)
                verify(!find(field, "focusRing").visible)
            }
            compare(field.text, "Before")  // the owner's answer replaces it, not the editor
        }

        // The title and the context from the keys alone: Tab stops on the shown text, a key opens
        // the editor, Tab commits what was typed (no tab character in it) and goes on to the next
        // control; Shift+Tab comes back to the shown text with its ring, and Escape gives the
        // keyboard back there too, so the next Tab goes on from the field, not from the window's top.
        function test_inline_by_keys_data() {
            return [{ tag: "title, Return", field: "titleField", key: "title", open: Qt.Key_Return },
                    { tag: "context, Space", field: "descriptionField", key: "description", open: Qt.Key_Space }]
        }
        function test_inline_by_keys(data) {
            const page = openDetail("task-m-10")
            localService.clearJournal()
            const field = find(page, data.field)
            const ring = find(field, "focusRing")
            const win = page.Window.window
            const before = field.text
            reached(field)
            for (let i = 0; i < 40 && !field.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(field.activeFocus, "Tab reaches the field")
            verify(ring.visible)
            keyClick(data.open)
            verify(field.editing)
            tryVerify(() => find(field, "inlineEditor") && find(field, "inlineEditor").activeFocus)
            const next = field.nextItemInFocusChain(true)
            typeText(" now")
            keyClick(Qt.Key_Tab)
            verify(!field.editing, "Tab commits the edit")
            verify(next.activeFocus, "Tab goes on to the next control")
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 1, 20000)
            compare(JSON.parse(localService.lastBody("PUT", "/tasks/task-m-10"))[data.key], before + " now")
            tryVerify(() => page.viewModel.hasTask && !page.viewModel.loading, 20000)

            verify(next.activeFocus, "the keyboard stays on the next control once saved")

            keyClick(Qt.Key_Backtab)
            verify(field.activeFocus, "Shift+Tab comes back to the field")
            verify(ring.visible)
            keyClick(data.open)
            verify(field.editing)
            tryVerify(() => find(field, "inlineEditor") && find(field, "inlineEditor").activeFocus)
            keyClick(Qt.Key_Escape)
            verify(!field.editing)
            compare(win.activeFocusItem, field, "Escape gives the keyboard back to the field")
            verify(ring.visible)
            compare(localService.count("PUT", "/tasks/task-m-10"), 1)
        }

        // Tab walks a task with every section in a short window, from the title to its history:
        // the page follows the keys, so each control they reach is in view.
        function test_detailFollowsTheKeys() {
            const page = openDetail("task-m-10")
            page.anchors.fill = undefined
            page.width = root.width
            page.height = 420
            const scroller = find(page, "taskDetailContent")
            tryVerify(() => scroller.contentHeight > scroller.height + 300, 20000, "the task is taller than its room")
            const title = find(page, "titleField")
            const win = page.Window.window
            reached(title)
            for (let i = 0; i < 40 && !title.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(title.activeFocus, "Tab reaches the title")
            const inPage = function(item) {
                for (let p = item; p; p = p.parent) {
                    if (p === scroller.contentItem)
                        return true
                }
                return false
            }
            let deepest = 0
            let walked = 0
            for (let i = 0; i < 60; ++i) {
                keyClick(Qt.Key_Tab)
                const item = win.activeFocusItem
                if (!inPage(item))
                    break
                ++walked
                waitForRendering(scroller)
                const at = item.mapToItem(scroller, 0, 0).y
                verify(at >= 0 && at + Math.min(item.height, scroller.height) <= scroller.height + 0.5, item + " is out of view at " + at)
                deepest = Math.max(deepest, scroller.contentY)
            }
            verify(walked > 8, "Tab walks the task")
            verify(deepest > 200, "the walk went past the first screen")
        }

        // The title on the page: Escape sends nothing; leaving the field sends the trimmed title
        // once; spaces only send nothing.
        function test_detail_title() {
            const page = openDetail("task-m-10")
            localService.clearJournal()
            const title = find(page, "titleField")
            mouseClick(reached(title))
            tryVerify(() => find(title, "inlineEditor") && find(title, "inlineEditor").activeFocus)
            typeText(" now")
            keyClick(Qt.Key_Escape)
            verify(!title.editing)
            compare(localService.count("PUT", "/tasks/task-m-10"), 0)

            mouseClick(reached(title))
            let editor = find(title, "inlineEditor")
            tryVerify(() => editor.activeFocus)
            typeText(" now ")
            keyClick(Qt.Key_Return)  // two lines: a line break, no commit
            verify(title.editing)
            mouseClick(reached(() => find(page, "addUpdate")))  // the focus moves on: the title commits
            verify(!title.editing)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 1, 20000)
            compare(localService.lastBody("PUT", "/tasks/task-m-10"), '{"title":"Prepare the Ward 4 town hall now"}')
            find(page, "addSheet").close()
            tryVerify(() => page.viewModel.task.title === "Prepare the Ward 4 town hall now", 20000)

            const again = find(page, "titleField")  // the content is made anew after the reload
            mouseClick(reached(again))
            editor = find(again, "inlineEditor")
            tryVerify(() => editor.activeFocus)
            editor.selectAll()
            typeText("   ")
            const content = find(page, "taskDetailContent")
            mouseClick(reached(content), content.width - 20, content.height - 10)  // a press on empty space
            verify(!again.editing)
            wait(50)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(localService.count("PUT", "/tasks/task-m-10"), 1)
        }

        // "Add tag" reached by Tab and opened by Return takes the keys in its field; closed by
        // Escape it gives them back to "Add tag", so Tab goes on from there, on every opening.
        function test_tagSheetGivesKeysBack() {
            const page = openDetail("task-m-10")
            const tagSheet = find(page, "tagSheet")
            const addTag = reached(() => find(page, "addTag"))
            tabUntilFocused(addTag, "Add tag")
            for (const round of [1, 2]) {
                keyClick(Qt.Key_Return)
                tryVerify(() => tagSheet.opened, 20000, "the sheet opened, round " + round)
                verify(tagSheet.field.editorFocused, "the field has the keys, round " + round)
                typeText("q4")
                keyClick(Qt.Key_Escape)
                tryVerify(() => !tagSheet.visible, 20000)
                tryVerify(() => addTag.activeFocus, 20000, "the keys are back on Add tag, round " + round)
            }
        }

        // The one-text sheets: a tag typed with capitals is saved lower-cased; the same sheet
        // answers again on its next opening; a note keeps its line break and goes on "Save".
        function test_detail_sheets() {
            const page = openDetail("task-m-10")
            localService.clearJournal()
            const tags = page.viewModel.task.tags.filter(t => t.own).map(t => t.tag)
            const tagSheet = find(page, "tagSheet")
            mouseClick(reached(() => find(page, "addTag")))
            tryVerify(() => tagSheet.opened)
            tryVerify(() => tagSheet.field.editorFocused)
            typeText(" Q3 ")
            keyClick(Qt.Key_Return)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 1, 20000)
            compare(JSON.parse(localService.lastBody("PUT", "/tasks/task-m-10")).tags, tags.concat(["q3"]))
            tryVerify(() => page.viewModel.hasTask && !page.viewModel.loading, 20000)

            tagSheet.open()
            tryVerify(() => tagSheet.opened)
            tryVerify(() => tagSheet.field.editorFocused)
            compare(tagSheet.field.text, "")  // each opening starts empty
            typeText("design")
            keyClick(Qt.Key_Return)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 2, 20000)
            compare(JSON.parse(localService.lastBody("PUT", "/tasks/task-m-10")).tags, tags.concat(["q3", "design"]))
            tryVerify(() => page.viewModel.hasTask && !page.viewModel.loading, 20000)

            const noteSheet = find(page, "noteSheet")
            noteSheet.open()
            tryVerify(() => noteSheet.opened)
            tryVerify(() => noteSheet.field.editorFocused)
            typeText("Hall")
            keyClick(Qt.Key_Return)
            typeText("booked")
            verify(noteSheet.visible)  // Enter broke the line
            waitForRendering(noteSheet.contentItem)
            mouseClick(reached(() => find(noteSheet.contentItem, "sheetSave")))
            tryVerify(() => localService.count("POST", "/tasks/task-m-10/updates") === 1, 20000)
            verify(localService.lastBody("POST", "/tasks/task-m-10/updates").indexOf("Hall\\nbooked") >= 0)

            // Closed without an answer: nothing is sent.
            tagSheet.open()
            tryVerify(() => tagSheet.opened)
            typeText("later")
            tagSheet.close()
            tryVerify(() => !tagSheet.visible)
            wait(50)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(localService.count("PUT", "/tasks/task-m-10"), 2)
        }

        // A title or a note the service refuses stays as typed, for another try: the title in its
        // place (a click opens it again with the words typed), the note in its sheet's next
        // opening; once taken, the sheet opens empty again.
        function test_refusedTextIsKept() {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            const before = vm.task.title
            localService.clearJournal()
            localService.refuseNext("PUT", "/tasks/task-m-10", 500)
            const title = find(page, "titleField")
            mouseClick(reached(title))
            tryVerify(() => find(title, "inlineEditor") && find(title, "inlineEditor").activeFocus)
            typeText(" today")
            keyClick(Qt.Key_Tab)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 1, 20000)
            tryVerify(() => !vm.changing, 20000)
            compare(vm.task.title, before)
            const kept = find(page, "titleField")
            compare(find(kept, "inlineShown").text, before + " today", "the typed title snapped back")
            mouseClick(reached(kept))
            tryVerify(() => find(kept, "inlineEditor") && find(kept, "inlineEditor").activeFocus)
            compare(find(kept, "inlineEditor").text, before + " today")
            keyClick(Qt.Key_Tab)
            tryVerify(() => localService.count("PUT", "/tasks/task-m-10") === 2, 20000)
            tryVerify(() => vm.task.title === before + " today" && !vm.changing, 20000)
            compare(find(find(page, "titleField"), "inlineShown").text, before + " today")

            localService.refuseNext("POST", "/tasks/task-m-10/updates", 500)
            const noteSheet = find(page, "noteSheet")
            noteSheet.open()
            tryVerify(() => noteSheet.opened)
            tryVerify(() => noteSheet.field.editorFocused)
            typeText("Hall booked")
            waitForRendering(noteSheet.contentItem)
            mouseClick(reached(() => find(noteSheet.contentItem, "sheetSave")))
            tryVerify(() => localService.count("POST", "/tasks/task-m-10/updates") === 1, 20000)
            tryVerify(() => !noteSheet.visible && !vm.changing, 20000)
            noteSheet.open()
            tryVerify(() => noteSheet.opened)
            compare(noteSheet.field.text, "Hall booked", "the refused note is gone")
            waitForRendering(noteSheet.contentItem)
            mouseClick(reached(() => find(noteSheet.contentItem, "sheetSave")))
            tryVerify(() => localService.count("POST", "/tasks/task-m-10/updates") === 2, 20000)
            tryVerify(() => !noteSheet.visible && !vm.changing, 20000)
            noteSheet.open()
            tryVerify(() => noteSheet.opened)
            compare(noteSheet.field.text, "", "a saved note came back")
            noteSheet.close()
            tryVerify(() => !noteSheet.visible)
        }

        // The task read again while its description is being typed (saved from another view of it,
        // or a file of this page's own finished uploading): the task is put in place, the editor
        // stays open with what was typed, and nothing of it is sent.
        function test_changeWhileTypingKeepsTheEditor_data() {
            return [{ tag: "changed elsewhere", upload: false }, { tag: "upload finished", upload: true }]
        }
        function test_changeWhileTypingKeepsTheEditor(data) {
            const page = openDetail("task-m-10")
            const vm = page.viewModel
            const desc = find(page, "descriptionField")
            const before = vm.task.description
            mouseClick(reached(() => find(desc, "inlineTapTarget")))
            tryVerify(() => find(desc, "inlineEditor") && find(desc, "inlineEditor").activeFocus)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            typeText(" still typing")
            localService.clearJournal()
            let loadingSeen = false
            const watch = () => { loadingSeen = loadingSeen || vm.loading }
            vm.loadingChanged.connect(watch)
            const files = vm.attachments.count
            if (data.upload) {
                vm.attachments.uploadFile(Qt.resolvedUrl("tst_tasks_pages.qml"), "file")
                tryVerify(() => vm.attachments.count === files + 1, 20000)
            } else {
                const other = createTemporaryObject(otherDetail, root)
                other.start("task-m-10")
                tryVerify(() => other.hasTask && !other.loading, 20000)
                other.commitTitle("Renamed elsewhere")
                tryVerify(() => vm.task.title === "Renamed elsewhere", 20000)
            }
            vm.loadingChanged.disconnect(watch)
            verify(!loadingSeen, "the page showed its spinner")
            verify(find(page, "descriptionField") === desc, "the description was made anew")
            verify(desc.editing, "the description being typed was closed")
            compare(find(desc, "inlineEditor").text, before + " still typing")
            compare(localService.count("PUT", "/tasks/task-m-10"), data.upload ? 0 : 1)
            keyClick(Qt.Key_Escape)
        }

        // A tag of 308 characters is cut with "…" in its chip, which stays inside the tags row
        // and the page.
        function test_detail_longTagCut() {
            const page = openDetail("task-m-10")
            let tag = ""
            while (tag.length < 308)
                tag += "follow up with the ward office "
            tag = tag.slice(0, 308).trim()
            const tagSheet = find(page, "tagSheet")
            mouseClick(reached(() => find(page, "addTag")))
            tryVerify(() => tagSheet.opened)
            tryVerify(() => tagSheet.field.editorFocused)
            typeText(tag)
            keyClick(Qt.Key_Return)
            let chip = null
            tryVerify(() => (chip = find(page, "tag_" + tag)) !== null && !page.viewModel.loading, 20000, "the long tag's chip")
            waitForRendering(chip)
            const row = chip.parent
            const left = chip.mapToItem(row, 0, 0).x
            const right = chip.mapToItem(row, chip.width, 0).x
            verify(left >= 0 && right <= row.width + 0.5, "the chip [" + left + ", " + right + "] in a row of " + row.width)
            verify(chip.mapToItem(page, chip.width, 0).x <= page.width, "the chip runs off the page")
            verify(chip.contentItem.truncated, "the tag is cut")
        }

        function test_media_viewer() {
            const v = createTemporaryObject(viewer, root)
            // The video stays off the page shown: this machine's GStreamer has no playback elements,
            // and Qt 6.4's GStreamer player crashes being made without them.
            const assets = [MediaAssets.video("http://127.0.0.1:1/d.mp4"), MediaAssets.image("http://127.0.0.1:1/a.png"),
                            MediaAssets.image("http://127.0.0.1:1/b.png"), MediaAssets.image("http://127.0.0.1:1/c.png")]
            v.show(assets, 3)
            tryVerify(() => v.opened)
            compare(v.currentIndex, 3)
            // Only the page shown may make a player: the video's page, made or not, has none.
            const video = find(v.contentItem, "mediaViewerVideo")
            verify(!video || !video.active)
            const next = find(v.contentItem, "mediaViewerNext")
            verify(!next.enabled)
            mouseClick(reached(() => find(v.contentItem, "mediaViewerPrevious")))
            tryCompare(v, "currentIndex", 2)
            v.close()
            v.show(assets, 99)
            tryVerify(() => v.opened)
            compare(v.currentIndex, 3)
        }
    }
}

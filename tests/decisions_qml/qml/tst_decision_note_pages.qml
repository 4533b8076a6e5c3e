import QtQuick
import QtTest
import QtQuick.Templates as T
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Decisions

// The decision and note pages against the local service's seed, driven as a user: the status
// chips and the next page, removing an option (the question asked twice), the option sheet's
// Save, the edit form's checks, the notes search typed key by key, selection by long press, a new
// note saved through "Note Details", the edit and note pages left by the rail with an edit unsaved.
// Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: decisionsPage; DecisionsPage { height: root.height } }
    Component { id: decisionPage; DecisionDetailPage { height: root.height } }
    Component { id: editPage; DecisionEditPage { height: root.height } }
    Component { id: notesPage; NotesPage { height: root.height } }
    Component { id: notePage; NoteDetailPage { height: root.height } }
    // An editor beside the shell's rail, as the app shows it.
    Component {
        id: railAndEditor
        Item {
            id: frame
            width: root.width
            height: root.height
            property Component editor
            property var inputs
            property Item page: pageLoader.item
            LeftRail { height: parent.height }
            Loader {
                id: pageLoader
                x: 72
                width: frame.width - 72
                height: frame.height
                sourceComponent: frame.editor
                onLoaded: item.route = { inputs: frame.inputs }
            }
        }
    }

    // A popup kept by a page (among its items' resources).
    function popupNamed(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
            return item
        const all = item.data || []
        for (let i = 0; i < all.length; ++i) {
            const hit = popupNamed(all[i], objectName)
            if (hit)
                return hit
        }
        return null
    }
    function findSheetItem(name) { return Tree.findNamed(root.Window.window.contentItem, name) }

    UserTestCase {
        name: "DecisionNotePages"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(decisionsService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function init() {
            decisionsService.reset()
            decisionsService.takeToasts()
        }
        function cleanup() {
            while (decisionsService.dialogs().length > 0)
                decisionsService.answerDialog(false)
            decisionsService.setServiceReachable(true)
            decisionsService.stopHoldingRetries()
            testRouter.stop()
            AppTheme.setModeOverride("")
            root.width = 1200
            root.height = 900
        }

        // A list page asks for its first page once when it opens, not once for the page and again
        // for its list.
        function test_onePageOneLoad_data() {
            return [{ tag: "decisions", component: decisionsPage, path: "/decisions" },
                    { tag: "notes", component: notesPage, path: "/notes" }]
        }
        function test_onePageOneLoad(data) {
            decisionsService.clearJournal()
            const page = createTemporaryObject(data.component, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.list.count === 25 }, 20000)
            const firstPages = decisionsService.requests(data.path).filter(function(r) {
                return r.target.indexOf(data.path + "?page=1&") === 0 })
            compare(firstPages.length, 1, firstPages.map(function(r) { return r.target }).join(", "))
            if (data.tag !== "notes")
                return
            // The search box is as wide as the notes and on their centre line.
            const search = Tree.findNamed(page, "notesSearch")
            const card = Tree.findNamed(page, "noteCard_" + page.viewModel.list.rows.get(0).id)
            const s = search.mapToItem(page, 0, 0)
            const c = card.mapToItem(page, 0, 0)
            compare(Math.round(search.width), Math.round(card.width))
            compare(Math.round(s.x + search.width / 2), Math.round(c.x + card.width / 2))
        }

        // Tab goes down the notes one at a time, far past the window's foot, and Shift+Tab back up
        // to the first, the notes scrolled away included (Shift+Tab from far down once jumped
        // from the top note in view to the search field).
        function test_tabStepsThroughTheNotes() {
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const card = i => vm.list.rows.get(i).id
            const win = page.Window.window
            // The note whose card has the keys.
            const focused = () => win.activeFocusItem && win.activeFocusItem.note ? win.activeFocusItem.note.id : ""
            page.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
            for (let i = 0; i < 20 && focused() !== card(0); ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), card(0), "Tab reaches the first note, not " + win.activeFocusItem)
            const down = 15
            for (let i = 1; i <= down; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), card(i), "Tab from note " + (i - 1))
            }
            for (let i = down - 1; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), card(i), "Shift+Tab from note " + (i + 1))
            }
        }

        // Tab goes down the decisions one row at a time, far past the window's foot, through an
        // open row's controls on the way, and Shift+Tab back up the same way to the first row
        // (Shift+Tab from far down once jumped from the top row in view to the status chips).
        function test_tabStepsThroughTheDecisions_data() {
            return [{ tag: "an open row's option menus", withOptions: true, inside: "optionMenu_" },
                    { tag: "an open row's \"Add a response\"", withOptions: false, inside: "addResponse" }]
        }
        function test_tabStepsThroughTheDecisions(data) {
            const page = createTemporaryObject(decisionsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const down = 18
            // A row a few down, opened: its controls lie on the way, there still when the keys
            // come back up (the row is made again by then).
            let open = -1
            for (let i = 2; i < 9 && open < 0; ++i) {
                const n = vm.list.rows.get(i).options.length
                if (data.withOptions ? n >= 2 : n === 0)
                    open = i
            }
            verify(open >= 0, "a row to open")
            const openRow = Tree.findNamed(page, "decisionRow_" + vm.list.rows.get(open).id)
            mouseClick(reached(openRow))
            tryCompare(openRow, "_progress", 1)
            // The stops in the rows' order: each row's header, and the open row's controls after it.
            const stops = []
            for (let i = 0; i <= down; ++i) {
                const d = vm.list.rows.get(i)
                stops.push(d.id)
                if (i !== open)
                    continue
                if (data.withOptions)
                    d.options.forEach((o, k) => stops.push(d.id + "/optionMenu_" + k))
                else
                    stops.push(d.id + "/addResponse")
            }
            const win = page.Window.window
            // The row that has the keys, and the control in it when not the row's header.
            const held = () => {
                let inside = ""
                for (let p = win.activeFocusItem; p; p = p.parent) {
                    if (p.objectName.indexOf(data.inside) === 0)
                        inside = "/" + p.objectName
                    if (p.objectName.indexOf("decisionRow_") === 0)
                        return p.objectName.slice("decisionRow_".length) + inside
                }
                return "" + win.activeFocusItem
            }
            page.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
            for (let i = 0; i < 20 && held() !== stops[0]; ++i)
                keyClick(Qt.Key_Tab)
            compare(held(), stops[0], "Tab reaches the first row")
            for (let i = 1; i < stops.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(held(), stops[i], "Tab from " + stops[i - 1])
            }
            for (let i = stops.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(held(), stops[i], "Shift+Tab from " + stops[i + 1])
            }
        }

        // A list's next page that fails says so at its foot with the page's own words and Retry,
        // which reads that page: the rows after it are not left out of reach without a word. The
        // foot keeps its height from the spinner to the notice, so a view at its end stays there.
        function test_listsTellAFailedNextPage_data() {
            return [{ tag: "decisions", component: decisionsPage, path: "/decisions", words: "Couldn't load more decisions" },
                    { tag: "notes", component: notesPage, path: "/notes", words: "Couldn't load more notes" }]
        }
        function test_listsTellAFailedNextPage(data) {
            const page = createTemporaryObject(data.component, root, { width: root.width })
            const list = page.viewModel.list
            tryVerify(function() { return !page.viewModel.loading && list.count === 25 }, 20000)
            verify(!list.hasReachedEnd, "one page holds every row")
            decisionsService.holdRefusal("GET", data.path, 500, "Server error")
            const view = Tree.findNamed(page, "itemList")
            // The user wheels to the end, the next page on its way.
            const atTheEnd = () => view.atYEnd && !view.moving && list.isLoadingMore
            for (let i = 0; i < 100 && !atTheEnd(); ++i) {
                const y = view.contentY
                mouseWheel(reached(view), view.width / 2, view.height / 2, 0, -480)
                tryVerify(() => view.contentY !== y || view.atYEnd, 10000, "the wheel did not move the rows")
                tryVerify(() => !view.moving, 10000, "the rows did not come to rest")
            }
            verify(atTheEnd(), "the wheel never reached the end with the next page asked")
            tryVerify(() => decisionsService.heldAnswers() === 1, 20000, "the next page was not asked")
            const footHeight = view.footerItem.height
            const endY = view.contentY
            decisionsService.releaseAnswers()
            tryVerify(() => list.loadMoreFailed && !list.isLoadingMore, 20000, "the next page did not fail")
            compare(list.count, 25)
            const notice = Tree.findShownNamed(page, "loadMoreFailedText")
            verify(notice !== null, "the failed page is not told")
            compare(notice.text, data.words)
            compare(view.footerItem.height, footHeight)
            compare(view.contentY, endY)
            const at = notice.mapToItem(view, 0, 0).y
            verify(at >= 0 && at + notice.height <= view.height + 0.5, "the notice is out of view at " + at)
            mouseClick(reached(() => Tree.findShownNamed(page, "loadMoreRetry")))
            tryVerify(() => list.count > 25, 20000, "Retry read no next page")
            verify(Tree.findShownNamed(page, "loadMoreFailedText") === null, "the notice stayed after the page came")
        }

        function test_decisionsList_data() { return looks() }
        function test_decisionsList(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(decisionsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.list.count === 25 }, 20000)
            render("decisions-list-" + data.tag)
            decisionsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "chip_PAUSED")))
            tryVerify(function() { return decisionsService.requests("/decisions").length === 1 }, 20000)
            compare(decisionsService.requests("/decisions")[0].target, "/decisions?page=1&limit=25&status=PAUSED")
            tryVerify(function() { return !vm.loading && vm.list.count > 0 }, 20000)
            // Choosing it again does nothing.
            mouseClick(reached(() => Tree.findNamed(page, "chip_PAUSED")))
            wait(100)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(decisionsService.requests("/decisions").length, 1)
            // Back to all; scrolling to 85 % asks for page 2.
            mouseClick(reached(() => Tree.findNamed(page, "chip_ALL")))
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const list = Tree.findNamed(page, "itemList")
            list.contentY = (list.contentHeight - list.height) * 0.9
            list.movementStarted()
            tryVerify(function() { return vm.list.count === 50 }, 20000)
        }

        function test_removeOption() {
            const page = createTemporaryObject(decisionsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.list.count > 0 }, 20000)
            // The first row with options.
            let row = null, id = ""
            for (let i = 0; i < vm.list.count && !row; ++i) {
                const d = vm.list.rows.get(i)
                if (d.options.length >= 2) { id = d.id; row = Tree.findNamed(page, "decisionRow_" + id) }
            }
            verify(row, "a row with options")
            mouseClick(reached(row))
            tryCompare(row, "_progress", 1)
            // The options are set apart by dividers: one between each two.
            const dividers = []
            const collect = function(item) {
                if (!item || item.visible === false) return
                if (item.objectName === "optionDivider") dividers.push(item)
                for (let k = 0; k < item.children.length; ++k) collect(item.children[k])
            }
            collect(row.parent)
            compare(dividers.length, vm.list.rows.get(vm.list.rows.indexOf(id)).options.length - 1)
            for (const answer of [false, true]) {
                const menuButton = Tree.findNamed(row.parent, "optionMenu_0")
                tryVerify(function() { return menuButton && menuButton.visible })
                mouseClick(reached(menuButton))
                const menu = Tree.findNamed(row.parent, "optionActions")
                tryVerify(function() { return menu.shown })
                menu.selected("delete")
                tryVerify(function() { return decisionsService.dialogs().length === 1 })
                compare(decisionsService.dialogs()[0], "Remove this response?")
                decisionsService.answerDialog(answer)
            }
            awaitToast("Response removed")
            const puts = decisionsService.requests("/decisions/" + id)
            compare(puts.length, 1)
            const sent = puts[0].body.actions
            for (let k = 0; k < sent.length; ++k)
                compare(sent[k].sortOrder, k)
            // A refusal puts the row back.
            const before = vm.list.rows.get(vm.list.rows.indexOf(id)).options.length
            decisionsService.answerNext("PUT", "/decisions/:id", 500)
            mouseClick(reached(() => Tree.findNamed(row.parent, "optionMenu_0")))
            Tree.findNamed(row.parent, "optionActions").selected("delete")
            tryVerify(function() { return decisionsService.dialogs().length === 1 })
            decisionsService.answerDialog(true)
            awaitToast("Couldn't remove")
            tryCompare(vm.list.rows.get(vm.list.rows.indexOf(id)).options, "length", before)
        }

        // A critical decision's priority: the plain red on the light theme; on the dark one its words
        // at 4.5:1 on the chip's tint over the card.
        function test_criticalPriorityLegible_data() { return looks() }
        function test_criticalPriorityLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "dec-mow-h3" } } })
            tryVerify(function() { return page.viewModel.found }, 20000)
            const chip = reached(() => Tree.findNamed(page, "priorityChip"))
            const words = chip.children[0]
            compare(words.text, "Critical Priority")
            if (data.mode === "light") {
                verify(Qt.colorEqual(words.color, "#E53E3E"), "Critical: " + words.color)
            } else {
                const under = Qt.tint(AppTheme.bgCard, chip.color)
                const ratio = contrastRatio(words.color, under)
                verify(ratio >= 4.5, "Critical: " + ratio.toFixed(2) + ":1 (" + words.color + " on " + under + ")")
            }
        }

        function test_optionSheet_data() { return looks() }
        function test_optionSheet(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "dec-m-g3" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.found }, 20000)
            verify(Tree.findText(page, "Decision Details") || page.title === "Decision Details")
            render("decision-detail-" + data.tag)
            const count = vm.options.length
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => Tree.findNamed(page, "addAnotherOption")))
                const save = findSheetItem("optionSave")
                tryVerify(function() { return save !== null })
                verify(!save.enabled)
                mouseClick(reached(() => findSheetItem("optionProse")))
                type("   ")
                verify(!save.enabled)
                if (round === 0) {
                    mouseClick(reached(() => findSheetItem("optionCancel")))
                    continue
                }
                type("Call me")
                verify(save.enabled)
                compare(findSheetItem("scoreChip").label, "6/10")
                render("decision-option-sheet-" + data.tag)
                mouseClick(reached(save))
            }
            awaitToast("Saved")
            compare(vm.options.length, count + 1)
            compare(vm.options[count].prose, "Call me")
            compare(vm.options[count].score, 6)
        }

        // The option sheet from "Add another option": a desktop window shows it as a centred dialog
        // inside the window, dimmed behind; a narrow one as a bottom sheet on the window's foot; in
        // a short window the wheel scrolls it. Opened twice, closed by Escape.
        function test_optionSheetPlacement_data() {
            return [
                { tag: "desktop", width: 1200, dialog: true },
                { tag: "narrow", width: 500, dialog: false },
            ]
        }
        function test_optionSheetPlacement(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "dec-m-g3" } } })
            tryVerify(function() { return page.viewModel.found }, 20000)
            const sheet = popupNamed(page, "optionEditorSheet")
            verify(sheet, "the option sheet")
            tryCompare(sheet.parent, "width", data.width, 20000)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                mouseClick(reached(() => Tree.findNamed(page, "addAnotherOption")))
                tryVerify(function() { return sheet.opened }, 20000, "opened, " + why)
                compare(sheet.asDialog, data.dialog)
                verifySheetInWindow(sheet, data.dialog, root, 200, why)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !sheet.visible }, 20000, "closed by Escape, " + why)
            }
        }

        // Enter in the option's text starts a new line; from the importance slider it saves once
        // the text is more than blanks, as "Save" does.
        function test_optionSheetEnter() {
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "dec-m-g3" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.found }, 20000)
            const count = vm.options.length
            mouseClick(reached(() => Tree.findNamed(page, "addAnotherOption")))
            tryVerify(function() { return findSheetItem("optionSave") !== null })
            mouseClick(reached(() => findSheetItem("optionProse")))
            type("  ")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return findSheetItem("optionScore").activeFocus })
            keyClick(Qt.Key_Return)
            verify(findSheetItem("optionSave") !== null, "Enter saved an option of blanks")
            keyClick(Qt.Key_Backtab)
            tryVerify(function() { return findSheetItem("optionProse").editorFocused })
            type("Call me")
            keyClick(Qt.Key_Return)
            compare(findSheetItem("optionProse").text, "  Call me\n")
            verify(findSheetItem("optionSave") !== null, "Return in the text closed the sheet")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return findSheetItem("optionScore").activeFocus })
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            awaitToast("Saved")
            compare(vm.options.length, count + 1)
            compare(vm.options[count].prose, "Call me")
            compare(vm.options[count].score, 7)
        }

        // The keys stay on the options card as its controls come and go: the first option saved
        // from "Add a response option" (which then gives way) hands them to "+ Add another"; an
        // option moved from its menu takes them along to its new place; removing an option leaves
        // them on the menu now at that place. Tab then goes on from there, not from the page's top.
        function test_optionKeysStayOnTheCard() {
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "dec-mow-h1" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.found }, 20000)
            compare(vm.options.length, 0)
            const held = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            mouseClick(reached(() => Tree.findNamed(page, "addFirstOption")))
            tryVerify(function() { return findSheetItem("optionSave") !== null })
            mouseClick(reached(() => findSheetItem("optionProse")))
            type("Draft a holding reply")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return findSheetItem("optionScore").activeFocus })
            keyClick(Qt.Key_Return)
            awaitToast("Saved")
            tryCompare(vm.options, "length", 1)
            tryVerify(() => held() === "addAnotherOption", 5000, "the keys are on " + held())
            keyClick(Qt.Key_Tab)
            compare(held(), "optionMenu_0")
            // A second option, then the first moved down by its menu's keys.
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return findSheetItem("optionSave") !== null })
            tryVerify(function() { return findSheetItem("optionProse").editorFocused })
            type("Call them back")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return findSheetItem("optionScore").activeFocus })
            keyClick(Qt.Key_Return)
            awaitToast("Saved")
            tryCompare(vm.options, "length", 2)
            tryVerify(() => held() === "addAnotherOption", 5000, "the keys are on " + held())
            keyClick(Qt.Key_Tab)
            compare(held(), "optionMenu_0")
            const menu = popupNamed(page, "optionActions")
            keyClick(Qt.Key_Return)
            tryVerify(() => menu.shown)
            const moveDown = menu.items.findIndex(i => i.value === "moveDown")
            verify(moveDown > 0)
            for (let i = 0; i <= moveDown; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            awaitToast("Saved")
            tryCompare(vm.options[1], "prose", "Draft a holding reply")
            tryVerify(() => held() === "optionMenu_1", 5000, "the keys are on " + held())
            // Removed from its menu: the keys stay on the menu now last.
            keyClick(Qt.Key_Return)
            tryVerify(() => menu.shown)
            const remove = menu.items.findIndex(i => i.value === "delete")
            for (let i = 0; i <= remove; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            awaitToast("Saved")
            tryCompare(vm.options, "length", 1)
            tryVerify(() => held() === "optionMenu_0", 5000, "the keys are on " + held())
        }

        // An option the service refuses keeps what was written: the sheet opened again for the
        // same option (a new one, or the one edited) shows its text and score; closed without
        // saving, or once saved, it opens with the option as it is.
        function test_refusedOptionIsKept_data() {
            return [{ tag: "new option", index: -1 }, { tag: "edited option", index: 0 }]
        }
        function test_refusedOptionIsKept(data) {
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "dec-m-g3" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.found }, 20000)
            const confirmed = vm.options.map(o => o.prose)
            const sheet = popupNamed(page, "optionEditorSheet")
            const openSheet = function() {
                if (data.index < 0) {
                    mouseClick(reached(() => Tree.findNamed(page, "addAnotherOption")))
                } else {
                    mouseClick(reached(() => Tree.findNamed(page, "optionMenu_0")))
                    const menu = popupNamed(page, "optionActions")
                    tryVerify(function() { return menu.shown })
                    mouseClick(reached(() => Tree.findText(T.Overlay.overlay, "Edit")))
                }
                tryVerify(function() { return sheet.opened }, 20000)
                tryVerify(function() { return findSheetItem("optionProse").editorFocused })
            }
            const original = data.index < 0 ? "" : confirmed[0]
            openSheet()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Call the ward office")
            keyClick(Qt.Key_Tab)
            tryVerify(function() { return findSheetItem("optionScore").activeFocus })
            keyClick(Qt.Key_Home)
            for (let i = 0; i < 2; ++i)
                keyClick(Qt.Key_Right)
            compare(findSheetItem("scoreChip").label, "3/10")
            decisionsService.answerNext("PUT", "/decisions/:id", 500)
            mouseClick(reached(() => findSheetItem("optionSave")))
            awaitToast("Couldn't save")
            tryVerify(function() { return !vm.busy }, 20000)
            compare(vm.options.map(o => o.prose), confirmed)
            tryVerify(function() { return !sheet.visible })

            openSheet()
            compare(findSheetItem("optionProse").text, "Call the ward office", "the refused option's text is gone")
            compare(findSheetItem("scoreChip").label, "3/10")
            mouseClick(reached(() => findSheetItem("optionCancel")))
            tryVerify(function() { return !sheet.visible })
            openSheet()
            compare(findSheetItem("optionProse").text, original)
            // Taken by the service, it is the option's own: a new option's sheet opens empty again.
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Call the ward office")
            mouseClick(reached(() => findSheetItem("optionSave")))
            awaitToast("Saved")
            tryVerify(function() { return !vm.busy && !sheet.visible }, 20000)
            openSheet()
            compare(findSheetItem("optionProse").text, data.index < 0 ? "" : "Call the ward office")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !sheet.visible })
        }

        function test_notFound() {
            const page = createTemporaryObject(decisionPage, root, { width: root.width, route: { inputs: { id: "missing" } } })
            tryVerify(function() { return Tree.findText(page, "Decision not found") !== null }, 20000)
            const edit = createTemporaryObject(editPage, root, { width: root.width, route: { inputs: { id: "missing" } } })
            tryVerify(function() { return Tree.findText(edit, "Decision not found") !== null }, 20000)
            verify(Tree.findNamed(edit, "descriptionField") === null)
            render("decision-not-found")
        }

        // A note or decision the service does not have says so; one it could not read (it answered
        // with an error, or could not be reached) shows the page's error with "Try Again", never
        // "not found", and "Try Again" once the service answers brings the record.
        function test_openedWhenUnreadable_data() {
            const pages = [
                { name: "note", component: notePage, path: "/notes/note-m-g1", id: "note-m-g1", missing: "Note not found",
                  error: "Failed to load note", content: "noteView" },
                { name: "decision", component: decisionPage, path: "/decisions/dec-m-g1", id: "dec-m-g1",
                  missing: "Decision not found", error: "Something went wrong", content: "decisionDetailContent" },
                { name: "decision edit", component: editPage, path: "/decisions/dec-m-g1", id: "dec-m-g1",
                  missing: "Decision not found", error: "Something went wrong", content: "decisionEditForm" },
            ]
            const rows = []
            for (const p of pages)
                for (const failure of ["missing", "server error", "out of reach"])
                    rows.push(Object.assign({ tag: p.name + ", " + failure, failure: failure }, p))
            return rows
        }
        function test_openedWhenUnreadable(data) {
            if (data.failure === "server error")
                decisionsService.answerNext("GET", data.path, 500)
            if (data.failure === "out of reach") {
                decisionsService.holdRetries()
                decisionsService.setServiceReachable(false)
            }
            const id = data.failure === "missing" ? "missing" : data.id
            const page = createTemporaryObject(data.component, root, { width: root.width, route: { inputs: { id: id } } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && (vm.empty || vm.errorMessage !== "") }, 20000, "the read did not end")
            if (data.failure === "missing") {
                verify(Tree.findText(page, data.missing) !== null, "no \"" + data.missing + "\"")
                verify(Tree.findShownNamed(page, "pageError") === null, "a missing record shows as an error")
                return
            }
            verify(Tree.findText(page, data.missing) === null, "a read that failed says \"" + data.missing + "\"")
            compare(Tree.findShownNamed(page, "pageErrorMessage").text, data.error)
            verify(Tree.findShownNamed(page, data.content) === null, "the page shows a record it could not read")
            decisionsService.setServiceReachable(true)
            decisionsService.clearJournal()
            mouseClick(reached(() => Tree.findShownNamed(page, "tryAgain")))
            tryVerify(function() { return vm.found && Tree.findShownNamed(page, data.content) !== null }, 20000,
                      "\"Try Again\" did not bring the record")
            compare(vm.errorMessage, "")
            compare(decisionsService.requests(data.path, "GET").length, 1)
        }

        function test_editForm() {
            const page = createTemporaryObject(editPage, root, { width: root.width, route: { inputs: { id: "dec-m-g1" } } })
            const vm = page.viewModel
            tryVerify(function() { return vm.found }, 20000)
            const field = Tree.findNamed(page, "descriptionField")
            mouseClick(reached(field))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Delete)
            type("  ")
            mouseClick(reached(() => Tree.findNamed(page, "updateDecision")))
            tryVerify(function() { return Tree.findText(page, "Please enter a description") !== null })
            render("decision-edit-invalid")
            decisionsService.clearJournal()
            mouseClick(reached(field))
            type("Renamed ")
            mouseClick(reached(() => Tree.findNamed(page, "updateDecision")))
            awaitToast("Decision updated")
            const body = decisionsService.requests("/decisions/dec-m-g1")[0].body
            // (The key order is the repository test's; the journal reaches QML with its keys sorted.)
            compare(body.description, "Renamed")
            compare(body.status, "ACTIVE")
        }

        // Tab walks the whole form of a short window, its fields, choices and buttons: the form
        // follows the keys, so each control they reach is in view, the last button included.
        function test_editFormFollowsTheKeys() {
            const page = createTemporaryObject(editPage, root, { width: root.width, route: { inputs: { id: "dec-m-g1" } } })
            page.height = 520
            tryVerify(function() { return page.viewModel.found }, 20000)
            const form = reached(() => Tree.findNamed(page, "decisionEditForm"))
            tryVerify(function() { return form.contentHeight > form.height + 200 }, 20000, "the form is taller than its room")
            const field = Tree.findNamed(page, "descriptionField")
            mouseClick(reached(field))
            const win = form.Window.window
            const inForm = function(item) {
                for (let p = item; p; p = p.parent) {
                    if (p === form.contentItem)
                        return true
                }
                return false
            }
            let walked = 0
            for (let i = 0; i < 40 && win.activeFocusItem.objectName !== "updateDecision"; ++i) {
                keyClick(Qt.Key_Tab)
                const item = win.activeFocusItem
                verify(inForm(item), "the keys left the form at " + item)
                ++walked
                waitForRendering(form)
                const at = item.mapToItem(form, 0, 0).y
                verify(at >= 0 && at + item.height <= form.height + 0.5, item + " is out of view at " + at + " (" + item.height + " high)")
            }
            verify(walked > 4, "Tab walks the form")
            verify(form.contentY > 100, "the walk went past the first screen")
        }

        // Saved with blanks around a field: the service keeps it trimmed, and the saved form is no
        // edit: "Decision updated" goes on to the decision without the unsaved-changes question,
        // and nothing is sent a second time.
        function test_savedWithBlanksAroundAField() {
            testRouter.start("/decisions")
            AppScope.router.push("/decisions/dec-m-g1/edit")
            const frame = createTemporaryObject(railAndEditor, root, { editor: editPage, inputs: { id: "dec-m-g1" } })
            tryVerify(function() { return frame.page && frame.page.viewModel.found }, 20000)
            const vm = frame.page.viewModel
            const field = Tree.findNamed(frame.page, "descriptionField")
            mouseClick(reached(field))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Delete)
            type("  Call the donors first  ")
            decisionsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(frame.page, "updateDecision")))
            let seen = []
            tryVerify(function() { seen = seen.concat(decisionsService.takeToasts()); return seen.indexOf("Decision updated") >= 0 },
                      20000, "toasts: " + seen.join(" | "))
            tryCompare(AppScope.router, "path", "/decisions/dec-m-g1", 20000)
            compare(decisionsService.dialogs().length, 0, "the saved decision asked about unsaved changes")
            verify(!vm.hasUnsavedChanges)
            const puts = decisionsService.requests("/decisions/dec-m-g1").filter(function(r) { return r.method === "PUT" })
            compare(puts.length, 1)
            compare(puts[0].body.description, "Call the donors first")
        }

        // The desktop has no on-screen keyboard: no "Hide keyboard" action shows, neither before nor
        // while a field has the focus (narrow too, where the page's own app bar holds the actions).
        function test_noHideKeyboard() {
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            const page = createTemporaryObject(editPage, root, { width: root.width, route: { inputs: { id: "dec-m-g1" } } })
            tryVerify(function() { return page.viewModel.found }, 20000)
            verify(!Tree.findNamed(page, "hideKeyboard"), "offered before a field has the focus")
            for (const name of ["descriptionField", "conditionField"]) {
                const field = Tree.findNamed(page, name)
                mouseClick(reached(field))
                verify(field.editorFocused, name + " took the focus")
                verify(!Tree.findNamed(page, "hideKeyboard"), "offered for " + name)
            }
            root.width = 1200
        }

        // An edit typed, then the page left by the rail: the unsaved-changes question; Cancel keeps
        // the page and the edit, asked again Discard goes where the rail points.
        function test_leavingByTheRail_data() {
            return [
                { tag: "decision edit", editor: editPage, from: "/decisions", path: "/decisions/dec-m-g1/edit",
                  inputs: { id: "dec-m-g1" }, field: "descriptionField", ready: "found", edited: "descriptionText" },
                { tag: "note", editor: notePage, from: "/notes", path: "/notes/note-m-g2",
                  inputs: { id: "note-m-g2" }, field: "noteContent", ready: "found", edited: "contentText", startEdit: "editNote",
                  // narrow, so that the page's Edit is in its own app bar
                  width: 700 },
            ]
        }
        // The editor of `data` opened in the frame with the rail, and " more" typed at the end of its
        // text by the keys; gives the frame back.
        function openWithAnEdit(data) {
            if (data.width) {
                root.width = data.width
                tryCompare(root.Window.window, "width", data.width)
            }
            testRouter.start(data.from)
            AppScope.router.push(data.path)
            compare(AppScope.router.path, data.path)
            const frame = createTemporaryObject(railAndEditor, root, { editor: data.editor, inputs: data.inputs })
            tryVerify(function() { return frame.page && frame.page.viewModel[data.ready] }, 20000)
            const vm = frame.page.viewModel
            if (data.startEdit) {
                // Edit puts the keys in the text at once: the user types without clicking into it.
                tryVerify(function() { return Tree.findNamed(frame.page, data.startEdit) !== null }, 20000)
                mouseClick(reached(() => Tree.findNamed(frame.page, data.startEdit)))
                tryVerify(function() {
                    const field = Tree.findNamed(frame.page, data.field)
                    return field !== null && field.activeFocus
                }, 20000, "Edit did not give the keys to the text")
            } else {
                tryVerify(function() { return Tree.findNamed(frame.page, data.field) !== null }, 20000)
                mouseClick(reached(() => Tree.findNamed(frame.page, data.field)))
            }
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" more")
            verify(vm[data.edited].indexOf(" more") >= 0, "typing did not reach the form: " + vm[data.edited])
            verify(vm.hasUnsavedChanges)
            return frame
        }
        function test_leavingByTheRail(data) {
            const frame = openWithAnEdit(data)
            const vm = frame.page.viewModel
            const edited = vm[data.edited]
            for (const button of ["cancelButton", "discardButton"]) {
                mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
                tryVerify(function() { return findSheetItem(button) !== null }, 20000, "the unsaved-changes question did not come")
                compare(decisionsService.dialogs().length, 1)
                mouseClick(reached(() => findSheetItem(button)))
                tryVerify(function() { return decisionsService.dialogs().length === 0 }, 20000, "the question stayed open")
                if (button === "cancelButton") {
                    compare(AppScope.router.path, data.path, "Cancel left the page")
                    compare(vm[data.edited], edited, "Cancel lost the edit")
                    // Staying, the user types on where they were: the keys are back in the text
                    // (they once went to the rail's button, where a blank pressed it again).
                    tryVerify(function() { return Tree.findNamed(frame.page, data.field).activeFocus }, 20000,
                              "Cancel did not give the keys back to the text")
                    type(" again")
                    verify(vm[data.edited].indexOf(" more again") >= 0, "typing after Cancel did not reach the form: " + vm[data.edited])
                    compare(decisionsService.dialogs().length, 0, "typing after Cancel asked again")
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard")
            compare(decisionsService.requests(data.path.replace("/edit", "")).filter(function(r) { return r.method === "PUT" }).length, 0,
                    "Discard saved")
            root.width = 1200
        }

        // The same edit, then the page's own back asked twice: one question, and the page does not
        // show as saving while it is open (its Save shows no spinner); Cancel keeps the page, asked
        // again Discard goes back.
        function test_leavingByBack_data() { return test_leavingByTheRail_data() }
        function test_leavingByBack(data) {
            const vm = openWithAnEdit(data).page.viewModel
            for (const button of ["cancelButton", "discardButton"]) {
                // Cancel's answer reaches the page on a later turn of the event loop, and a back
                // before then is refused as asked already: back is pressed until the page asks.
                tryVerify(function() {
                    if (decisionsService.dialogs().length === 0)
                        AppScope.router.back()
                    return findSheetItem(button) !== null
                }, 20000, "the unsaved-changes question did not come")
                AppScope.router.back()
                compare(decisionsService.dialogs().length, 1, "a second back asked again")
                verify(!vm.busy, "the page shows as busy while it asks")
                mouseClick(reached(() => findSheetItem(button)))
                tryVerify(function() { return decisionsService.dialogs().length === 0 }, 20000, "the question stayed open")
                if (button === "cancelButton")
                    compare(AppScope.router.path, data.path, "Cancel left the page")
            }
            tryCompare(AppScope.router, "path", data.from)
            root.width = 1200
        }

        // Escape is the desktop's back key in the note's editor: with the text changed it asks first
        // (Cancel keeps the page and the text, and the next Escape asks again; Discard leaves), with
        // the text as it was it leaves at once.
        function test_noteEditorLeftByEscape_data() {
            return [{ tag: "text changed", typed: " more" }, { tag: "text as it was", typed: "" }]
        }
        function test_noteEditorLeftByEscape(data) {
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            testRouter.start("/notes")
            AppScope.router.push("/notes/note-m-g2")
            const frame = createTemporaryObject(railAndEditor, root, { editor: notePage, inputs: { id: "note-m-g2" } })
            tryVerify(function() { return frame.page && frame.page.viewModel.found }, 20000)
            const vm = frame.page.viewModel
            mouseClick(reached(() => Tree.findNamed(frame.page, "editNote")))
            const field = () => Tree.findNamed(frame.page, "noteContent")
            tryVerify(function() { return field() !== null && field().activeFocus }, 20000, "Edit gives the keys to the text")
            keyClick(Qt.Key_End, Qt.ControlModifier)
            if (data.typed.length > 0) {
                type(data.typed)
                verify(vm.hasUnsavedChanges)
                const edited = vm.contentText
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return findSheetItem("cancelButton") !== null }, 20000, "Escape did not ask about the edit")
                compare(decisionsService.dialogs().length, 1)
                mouseClick(reached(() => findSheetItem("cancelButton")))
                tryVerify(function() { return decisionsService.dialogs().length === 0 }, 20000, "the question stayed open")
                compare(AppScope.router.path, "/notes/note-m-g2", "Cancel left the page")
                compare(vm.contentText, edited, "Cancel lost the edit")
                tryVerify(function() { return field().activeFocus }, 20000, "Cancel gives the keys back to the text")
                // Cancel's answer reaches the page on a later turn of the event loop, and a back
                // before then is refused as asked already: Escape is pressed until the page asks.
                tryVerify(function() {
                    if (decisionsService.dialogs().length === 0)
                        keyClick(Qt.Key_Escape)
                    return findSheetItem("discardButton") !== null
                }, 20000, "the second Escape did not ask")
                compare(decisionsService.dialogs().length, 1)
                mouseClick(reached(() => findSheetItem("discardButton")))
            } else {
                verify(!vm.hasUnsavedChanges)
                keyClick(Qt.Key_Escape)
                compare(decisionsService.dialogs().length, 0, "nothing to ask about")
            }
            tryCompare(AppScope.router, "path", "/notes")
            compare(decisionsService.requests("/notes/note-m-g2").filter(function(r) { return r.method === "PUT" }).length, 0, "Escape saved")
            root.width = 1200
        }

        // Words typed while the save is on its way: once it is in, the page stays with them (not
        // left, a new note not moved to its own page), unsaved, so Back asks; its Save sends them
        // (a new note's to the note the first save made) and leaves as a save does.
        function test_typedWhileSaving_data() {
            const rows = test_leavingByTheRail_data()
            Object.assign(rows[0], { save: "updateDecision", hold: ["PUT", "/decisions/dec-m-g1"], sent: "description",
                                     leftTo: "/decisions/dec-m-g1" })
            Object.assign(rows[1], { save: "saveNote", hold: ["PUT", "/notes/note-m-g2"], sent: "content", leftTo: "/notes" })
            rows.push({ tag: "new note", editor: notePage, from: "/notes", path: "/notes/new", inputs: { id: "new" },
                        field: "noteContent", ready: "isNew", edited: "contentText", width: 700,
                        save: "saveNote", details: true, hold: ["POST", "/notes"], sent: "content", leftTo: "/notes" })
            return rows
        }
        function test_typedWhileSaving(data) {
            const frame = openWithAnEdit(data)
            const vm = frame.page.viewModel
            decisionsService.clearJournal()
            decisionsService.holdAnswer(data.hold[0], data.hold[1])
            mouseClick(reached(() => Tree.findNamed(frame.page, data.save)))
            if (data.details)
                mouseClick(reached(() => findSheetItem("detailsSave")))
            tryVerify(function() { return decisionsService.heldAnswers() === 1 }, 20000, "the save did not go out")
            mouseClick(reached(() => Tree.findNamed(frame.page, data.field)))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" and after")
            const typed = vm[data.edited]
            verify(typed.endsWith(" more and after"), "typing did not reach the form: " + typed)
            decisionsService.releaseAnswers()
            tryVerify(function() { return !vm.busy }, 20000, "the save did not end")
            const sent = decisionsService.requests(data.hold[1], data.hold[0])
            compare(sent.length, 1)
            verify(sent[0].body[data.sent].endsWith("more"), sent[0].body[data.sent])
            compare(vm[data.edited], typed, "the words typed meanwhile went")
            compare(Tree.findNamed(frame.page, data.field).text.trim(), typed.trim())
            verify(vm.hasUnsavedChanges, "what was typed meanwhile reads as saved")
            compare(AppScope.router.path, data.path, "the page was left")
            compare(decisionsService.dialogs(), [], "the page tried to leave")

            tryVerify(function() {
                if (decisionsService.dialogs().length === 0)
                    AppScope.router.back()
                return findSheetItem("saveButton") !== null
            }, 20000, "Back did not ask about the words typed meanwhile")
            mouseClick(reached(() => findSheetItem("saveButton")))
            tryCompare(AppScope.router, "path", data.leftTo, 20000)
            // A new note's second save writes the note its first one made.
            if (data.details)
                compare(decisionsService.requests("/notes", "POST").length, 1, "a second note was made")
            const puts = decisionsService.requests(data.details ? "/notes/" : data.hold[1], "PUT")
            compare(puts.length, data.details ? 1 : 2)
            const saved = puts[puts.length - 1].body[data.sent]
            verify(saved.endsWith("more and after"), saved)
            root.width = 1200
        }

        // Notes loaded, then a refresh (pulled down) that the service refuses: the notes stay on
        // screen under "Couldn't refresh", never the page's error; once the service answers again
        // the list reads itself by itself and the notice goes.
        function test_notesKeepTheirRowsWhenARefreshFails() {
            testRouter.start("/notes")
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.list.count === 25 }, 20000)
            const list = Tree.findNamed(page, "itemList")
            tryVerify(function() { return userInput.reachable(list) }, 20000)
            decisionsService.clearJournal()
            decisionsService.answerNext("GET", "/notes", 503)
            mousePress(list, list.width / 2, 40)
            for (let i = 1; i <= 12; ++i)
                mouseMove(list, list.width / 2, 40 + 30 * i, 16)
            mouseRelease(list, list.width / 2, 400)
            tryVerify(function() { return vm.list.refreshFailed }, 20000, "the refresh did not fail")
            verify(Tree.findNamed(page, "errorState") === null || !Tree.findNamed(page, "errorState").active, "the error took the rows' place")
            verify(Tree.findText(page, "I couldn't load your notes just now. Please try again.") === null)
            compare(vm.list.count, 25)
            verify(list.visible, "the rows went")
            const notice = Tree.findNamed(page, "refreshNotice")
            verify(notice !== null, "no notice over the kept rows")
            compare(Tree.findNamed(notice, "refreshNoticeText").text, "Couldn't refresh. Showing what was loaded earlier.")
            compare(vm.refreshNotice, "Couldn't refresh. Showing what was loaded earlier.")
            // The service answers again: the list reads itself without being asked.
            tryVerify(function() { return !vm.list.refreshFailed }, 15000, "the list did not read itself again")
            compare(decisionsService.requests("/notes").filter(function(r) { return r.method === "GET" }).length, 2)
            compare(vm.list.count, 25)
            compare(vm.refreshNotice, "")
            verify(Tree.findNamed(page, "refreshNotice") === null)
        }

        // Notes opened while the service is down: the page's error with "Try again", and the list
        // tries again by itself, each wait longer while the service stays down; once it answers
        // again the notes come without a press.
        function test_notesOpenedOfflineLoadByThemselves() {
            const failed = "I couldn't load your notes just now. Please try again."
            decisionsService.holdRetries()
            decisionsService.setServiceReachable(false)
            testRouter.start("/notes")
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return Tree.findText(page, failed) !== null }, 20000, "no load error")
            compare(Tree.findNamed(page, "errorAction").text, "Try again")
            tryVerify(function() { return decisionsService.retryWaits().length === 1 }, 20000, "no retry waits")
            compare(decisionsService.retryWaits()[0], 2000)
            // Still down: the retry fails, the error stays and the next wait is twice as long.
            verify(decisionsService.fireRetry())
            tryVerify(function() { return decisionsService.retryWaits().length === 2 }, 20000, "no second wait")
            compare(decisionsService.retryWaits()[1], 4000)
            verify(Tree.findText(page, failed) !== null, "the error went while the service was down")
            verify(Tree.findNamed(page, "errorAction") !== null, "\"Try again\" went while the service was down")
            // The service is back: the next retry fills the page.
            decisionsService.setServiceReachable(true)
            decisionsService.clearJournal()
            verify(decisionsService.fireRetry())
            tryVerify(function() { return vm.list.count === 25 }, 20000, "the notes did not load by themselves")
            verify(Tree.findText(page, failed) === null, "the error stayed over the notes")
            compare(vm.errorMessage, "")
            compare(decisionsService.requests("/notes").filter(function(r) { return r.method === "GET" }).length, 1)
        }

        function test_notesSearchAndSelection_data() { return looks() }
        function test_notesSearchAndSelection(data) {
            AppTheme.setModeOverride(data.mode)
            testRouter.start("/notes")
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.list.count === 25 }, 20000)
            render("notes-list-" + data.tag)
            decisionsService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "notesSearch")))
            type("abc")
            wait(150)  // shorter than the search's debounce, whose length is the behaviour
            compare(decisionsService.requests("/notes").length, 0)
            tryVerify(function() { return decisionsService.requests("/notes").length === 1 }, 20000)
            compare(decisionsService.requests("/notes")[0].target, "/notes?page=1&limit=25&search=abc")
            tryVerify(function() { return !vm.loading && Tree.findText(page, "No notes found") !== null }, 20000)
            render("notes-empty-search-" + data.tag)
            mouseClick(reached(() => Tree.findNamed(page, "clearSearch")))
            compare(Tree.findNamed(page, "notesSearch").text, "")
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const first = vm.list.rows.get(0).id
            const card = Tree.findNamed(page, "noteCard_" + first)
            mousePress(reached(card))
            wait(700)  // a long press is a press held this long
            mouseRelease(card)
            compare(page.title, "1 selected")
            render("notes-selection-" + data.tag)
            // Back in selection mode only ends it, whichever back control asks.
            AppScope.router.back()
            tryCompare(vm, "selectionMode", false)
            compare(AppScope.router.path, "/notes")
            compare(page.title, "Notes")
        }

        // Escape ends a selection however it was started, as the back control does, and leaves the
        // user on the notes; with nothing selected it is not taken, and the page stays as it was.
        function test_notesSelectionEndsOnEscape_data() {
            return [{ tag: "started by the menu key", byKeys: true },
                    { tag: "started by a long press", byKeys: false }]
        }
        function test_notesSelectionEndsOnEscape(data) {
            testRouter.start("/notes")
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const first = vm.list.rows.get(0).id
            const box = reached(() => Tree.findNamed(page, "noteCard_" + first))
            if (data.byKeys) {
                mouseClick(reached(() => Tree.findNamed(page, "notesSearch")))
                keyClick(Qt.Key_Tab)
                tryVerify(function() { return box.parent.activeFocus }, 20000, "Tab reaches the first note")
                keyClick(Qt.Key_Menu)
            } else {
                // Held until the selection starts, then let go.
                mousePress(box)
                tryCompare(vm, "selectionMode", true)
                mouseRelease(box)
            }
            tryCompare(vm, "selectionMode", true)
            compare(page.title, "1 selected")
            keyClick(Qt.Key_Escape)
            tryCompare(vm, "selectionMode", false)
            compare(page.title, "Notes")
            compare(AppScope.router.path, "/notes")
            compare(vm.selectedIds.length, 0)
            // A second Escape has no selection to end and opens or leaves nothing.
            keyClick(Qt.Key_Escape)
            compare(AppScope.router.path, "/notes")
            compare(vm.selectionMode, false)
        }

        // Clearing the search, by the keys or the pointer, leaves the keys in the search: the next
        // search typed goes into it, not to a button that has gone.
        function test_notesClearKeepsTheKeys_data() {
            return [{ tag: "by Return", keys: true }, { tag: "by a click", keys: false }]
        }
        function test_notesClearKeepsTheKeys(data) {
            testRouter.start("/notes")
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const search = Tree.findNamed(page, "notesSearch")
            mouseClick(reached(search))
            type("abc")
            const clear = reached(() => Tree.findNamed(page, "clearSearch"))
            if (data.keys) {
                keyClick(Qt.Key_Tab)
                verify(clear.activeFocus, "Tab reaches Clear")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(clear)
            }
            compare(search.text, "")
            verify(search.editorFocused, "the keys are back in the search")
            type("xyz")
            compare(search.text, "xyz")
            tryCompare(vm, "typedText", "xyz")
        }

        // The notes are Tab stops after the search: each one Tab reaches comes into view, the list
        // asks for its next page as the keys near its end, and Return opens the focused note.
        function test_notesByKeyboard() {
            testRouter.start("/notes")
            const page = createTemporaryObject(notesPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.list.count === 25 }, 20000)
            const list = Tree.findNamed(page, "itemList")
            const cardOf = function(i) { const box = Tree.findNamed(page, "noteCard_" + vm.list.rows.get(i).id); return box ? box.parent : null }
            mouseClick(reached(() => Tree.findNamed(page, "notesSearch")))
            for (let i = 0; i < 25; ++i) {
                keyClick(Qt.Key_Tab)
                tryVerify(function() { const c = cardOf(i); return c !== null && c.activeFocus }, 20000, "Tab reaches note " + i)
                const card = cardOf(i)
                tryVerify(function() {
                    const y = card.mapToItem(list, 0, 0).y
                    return y >= -1 && y + card.height <= list.height + 1
                }, 20000, "note " + i + " in view")
            }
            tryVerify(function() { return vm.list.count > 25 }, 20000, "the next page asked by the keys")
            // The rows that came in leave the keys on the note they were on.
            verify(cardOf(24).activeFocus, "the keys stay on the last note of the first page")
            const id = vm.list.rows.get(24).id
            keyClick(Qt.Key_Return)
            tryVerify(function() { return AppScope.router.path.indexOf(id) >= 0 }, 20000, "Return opens the focused note")
        }

        // The note's text from the keys alone: Tab leaves the text for the page's other controls
        // (no tab character goes into the note), Shift+Tab comes back to it, and "Save" is reached
        // and pressed from the keys.
        function test_noteEditorByKeys() {
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            const page = createTemporaryObject(notePage, root, { width: root.width, route: { inputs: { id: "new" } } })
            const content = Tree.findNamed(page, "noteContent")
            tryVerify(function() { return content.activeFocus })
            type("Remember the hall")
            keyClick(Qt.Key_Tab)
            compare(content.text, "Remember the hall")
            verify(!content.activeFocus, "Tab leaves the note's text")
            keyClick(Qt.Key_Backtab)
            verify(content.activeFocus, "Shift+Tab comes back to it")
            const win = root.Window.window
            for (let i = 0; i < 6 && win.activeFocusItem.objectName !== "saveNote"; ++i)
                keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, "saveNote")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return findSheetItem("noteTagsField") !== null }, 20000, "Return on Save asks for the details")
            mouseClick(reached(() => findSheetItem("detailsCancel")))
            compare(content.text, "Remember the hall")
            root.width = 1200
        }

        // A saved note with a title of 300 characters: the heading wraps inside the note's card
        // instead of running off it on one line.
        function test_longNoteTitleWraps() {
            // Narrow: the page's actions are in its own app bar.
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            const page = createTemporaryObject(notePage, root, { width: root.width, route: { inputs: { id: "new" } } })
            tryVerify(function() { return Tree.findNamed(page, "noteContent").activeFocus })
            type("Remember the hall")
            mouseClick(reached(() => Tree.findNamed(page, "saveNote")))
            tryVerify(function() { return findSheetItem("noteTitleField") !== null })
            let title = ""
            while (title.length < 300)
                title += "Town hall booking and the volunteers' rota "
            title = title.slice(0, 300).trim()
            mouseClick(reached(() => findSheetItem("noteTitleField")))
            keySequence(StandardKey.SelectAll)
            type(title)
            mouseClick(reached(() => findSheetItem("detailsSave")))
            awaitToast("Note created")
            let heading = null
            tryVerify(function() { heading = Tree.findNamed(page, "noteTitle"); return heading !== null && heading.text === title }, 20000, "the heading")
            waitForRendering(heading)
            const card = heading.parent.parent
            const right = heading.mapToItem(card, heading.width, 0).x
            verify(right <= card.width, "the heading ends at " + right + " in a card of " + card.width)
            verify(heading.lineCount > 1, "the heading wraps: " + heading.lineCount + " line(s)")
            root.width = 1200
        }

        // The title field stops at the 2,000 characters the service takes: typed on past them, the
        // title keeps its first 2,000 and the note is saved with it.
        function test_titleStopsAtTheServicesLimit() {
            // Narrow: the page's actions are in its own app bar.
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            const page = createTemporaryObject(notePage, root, { width: root.width, route: { inputs: { id: "new" } } })
            tryVerify(function() { return Tree.findNamed(page, "noteContent").activeFocus })
            type("Remember the hall")
            mouseClick(reached(() => Tree.findNamed(page, "saveNote")))
            tryVerify(function() { return findSheetItem("noteTitleField") !== null })
            const field = findSheetItem("noteTitleField")
            field.text = "t".repeat(1998)
            mouseClick(reached(() => findSheetItem("noteTitleField")))
            keyClick(Qt.Key_End)
            type("abcd")
            compare(field.text.length, 2000)
            compare(field.text.slice(-2), "ab")
            mouseClick(reached(() => findSheetItem("detailsSave")))
            awaitToast("Note created")
            tryVerify(function() { const h = Tree.findNamed(page, "noteTitle"); return h !== null && h.text.length === 2000 }, 20000)
            root.width = 1200
        }

        // A save the service refuses, or that never reaches it, says why under "Failed to save
        // note" (the service's own message, or plain words for a service out of reach); the note
        // stays in edit mode with its text as typed, and the next save offers the title and tags
        // given the first time.
        function test_failedSaveSaysWhy_data() {
            return [{ tag: "refused", reachable: true, reason: "Server error" },
                    { tag: "out of reach", reachable: false,
                      reason: "I couldn't get through just now. Check your connection and try again in a moment." }]
        }
        function test_failedSaveSaysWhy(data) {
            decisionsService.wordToastsWithMessages()
            // Narrow: the page's actions are in its own app bar.
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            const page = createTemporaryObject(notePage, root, { width: root.width, route: { inputs: { id: "new" } } })
            const content = Tree.findNamed(page, "noteContent")
            tryVerify(function() { return content.activeFocus })
            type("Remember the hall")
            if (data.reachable)
                decisionsService.answerNext("POST", "/notes", 400)
            else
                decisionsService.setServiceReachable(false)
            mouseClick(reached(() => Tree.findNamed(page, "saveNote")))
            tryVerify(function() { return findSheetItem("detailsSave") !== null })
            mouseClick(reached(() => findSheetItem("noteTitleField")))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Hall bookings")
            mouseClick(reached(() => findSheetItem("noteTagsField")))
            type("Venue")
            mouseClick(reached(() => findSheetItem("detailsSave")))
            awaitToast("Failed to save note / " + data.reason)
            compare(content.text, "Remember the hall")
            verify(page.viewModel.editing, "still in edit mode")
            tryVerify(function() { return findSheetItem("detailsSave") === null })
            mouseClick(reached(() => Tree.findNamed(page, "saveNote")))
            tryVerify(function() { return findSheetItem("noteTitleField") !== null })
            compare(findSheetItem("noteTitleField").text, "Hall bookings")
            compare(findSheetItem("noteTagsField").text, "Venue")
            mouseClick(reached(() => findSheetItem("detailsCancel")))
            tryVerify(function() { return findSheetItem("detailsSave") === null })
        }

        function test_newNote() {
            // Narrow: the page's actions are in its own app bar.
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            const page = createTemporaryObject(notePage, root, { width: root.width, route: { inputs: { id: "new" } } })
            const vm = page.viewModel
            compare(page.title, "New Note")
            tryVerify(function() { return Tree.findNamed(page, "noteContent").activeFocus })
            type("Remember the hall")
            decisionsService.clearJournal()
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => Tree.findNamed(page, "saveNote")))
                tryVerify(function() { return findSheetItem("noteTagsField") !== null })
                if (round === 0) {
                    mouseClick(reached(() => findSheetItem("detailsCancel")))
                    continue
                }
                verify(findSheetItem("noteTitleField").text.indexOf("Untitled - ") === 0)
                mouseClick(reached(() => findSheetItem("noteTagsField")))
                type(" Work, work, , Ideas ")
                render("note-details-dialog")
                mouseClick(reached(() => findSheetItem("detailsSave")))
            }
            awaitToast("Note created")
            const sent = decisionsService.requests("/notes")[0].body
            compare(sent.tags, ["work", "ideas"])
            verify(sent.title.indexOf("Untitled - ") === 0)
            root.width = 1200
        }
    }
}

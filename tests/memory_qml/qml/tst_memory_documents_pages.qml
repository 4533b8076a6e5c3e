import QtQuick
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Memory
import App.Views.Shell

// The memory and documents pages against the local service's seed, driven as a user: the memory
// search typed key by key (one request after the pause), a rule edited and saved, then forgotten
// after the question (cancelled once), a capture dismissed then discarded, a brief read, the error
// card and its retry; the documents search and the status and format menus, each badge, a card
// opened in the panel, the recent page and the error view. Renders go to APP_RENDER_DIR in both
// themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    // What a case copies for a paste into a field.
    TextInput { id: clipboardSource; visible: false }

    Component { id: memoryPage; MemoryPage { height: root.height } }
    Component { id: documentsPage; DocumentsPage { height: root.height } }
    // The documents page in the app's desktop shell, with the document panel beside it.
    Component {
        id: documentsShell
        DesktopShellV2 {
            path: "/documents"
            page: Component { DocumentsPage { route: ({ inputs: {} }) } }
        }
    }

    function findInWindow(name) { return Tree.findNamed(root.Window.window.contentItem, name) }

    UserTestCase {
        name: "MemoryDocumentsPages"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(memoryService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function firstRowOf(vm, key) {
            for (let i = 0; i < vm.sections.length; ++i)
                if (vm.sections[i].key === key)
                    return vm.sections[i].rows[0]
            return null
        }
        function init() {
            memoryService.reset()
            memoryService.takeToasts()
            AppTheme.setModeOverride("light")
        }
        function cleanup() {
            while (memoryService.dialogs().length > 0)
                memoryService.answerDialog(false)
            if (AppScope.teamContext.hasCurrentTeam)
                memoryService.actAsOwner()
            if (AppScope.artifactPanel)
                AppScope.artifactPanel.close()
            AppTheme.setModeOverride("")
            root.width = 1200
            root.height = 900
        }

        function test_memorySections_data() { return looks() }
        function test_memorySections(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            verify(Tree.findNamed(page, "memorySkeleton") !== null || vm.hasInventory)
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            compare(vm.sections.map(s => s.title), ["Caught from chat", "Rules I keep", "Topic briefs", "Daily briefs"])
            const list = Tree.findNamed(page, "memoryList")
            for (let i = 0; i < vm.sections.length; ++i) {
                list.positionViewAtIndex(i, ListView.Beginning)
                tryVerify(function() { return Tree.findText(page, vm.sections[i].title) !== null }, 20000, vm.sections[i].title)
            }
            list.positionViewAtBeginning()
            render("memory-sections-" + data.tag)
            list.positionViewAtEnd()
            render("memory-sections-end-" + data.tag)
            list.positionViewAtBeginning()

            memoryService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "memorySearch")))
            type("WhatsApp")
            compare(memoryService.requests("/notes/memory").length, 0)
            tryVerify(function() { return memoryService.requests("/notes/memory").length === 1 }, 20000)
            compare(memoryService.requests("/notes/memory")[0].target, "/notes/memory?search=WhatsApp")
            tryVerify(function() { return !vm.loading && Tree.findText(page, "Rules I keep") === null }, 20000)
            verify(Tree.findText(page, "Caught from chat") !== null)
            render("memory-search-" + data.tag)

            type("zzz")
            tryVerify(function() { return !vm.loading && vm.empty }, 20000, "searched: " + vm.searchText + " focus: " + Tree.findNamed(page, "memorySearch").editorFocused + " " + JSON.stringify(memoryService.requests("/notes/memory").map(r => r.target)))
            verify(Tree.findText(page, "I haven't gathered much yet.") !== null)
            verify(Tree.findNamed(page, "memorySearch") !== null)
            render("memory-empty-" + data.tag)

            memoryService.clearJournal()
            for (let i = 0; i < 11; ++i)
                keyClick(Qt.Key_Backspace)
            tryVerify(function() { return memoryService.requests("/notes/memory").length === 1 }, 20000)
            compare(memoryService.requests("/notes/memory")[0].target, "/notes/memory")
        }

        function test_memoryRule_data() { return looks() }
        function test_memoryRule(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            verify(rule)
            const row = Tree.findNamed(page, "memoryRow_" + rule.id)
            const height = row.height
            row.forceActiveFocus(Qt.TabFocusReason)
            verifyRingAround(row, "a rule the keys reached")
            compare(row.height, height, "the row kept its height with its ring shown")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleSave") !== null }, 20000)
            verify(Tree.findText(root.Window.window.contentItem, "Rule details") !== null)
            render("memory-rule-sheet-" + data.tag)
            mouseClick(reached(() => findInWindow("ruleTitle")))
            keySequence(StandardKey.SelectAll)
            type("  Reply fast ")
            memoryService.clearJournal()
            mouseClick(reached(() => findInWindow("ruleSave")))
            tryVerify(function() { return findInWindow("ruleSave") === null }, 20000)
            const puts = memoryService.requests("/notes/" + rule.id)
            compare(puts.length, 1)
            compare(puts[0].method, "PUT")
            compare(puts[0].body.title, "Reply fast")
            compare(Object.keys(puts[0].body).sort(), ["content", "title"])
            tryVerify(function() { return memoryService.requests("/notes/memory").length === 1 && !vm.loading }, 20000)

            // Forget: cancelled first (the sheet stays), then confirmed.
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleForget") !== null }, 20000)
            for (const confirm of [false, true]) {
                mouseClick(reached(() => findInWindow("ruleForget")))
                tryVerify(function() { return memoryService.dialogs().length === 1 }, 20000)
                compare(memoryService.dialogs()[0], "Forget this rule?")
                memoryService.answerDialog(confirm)
                if (!confirm) {
                    wait(50)  // nothing marks a request that is not sent: a pause, then the check that none went out
                    verify(findInWindow("ruleForget") !== null)
                    compare(memoryService.requests("/notes/" + rule.id).filter(r => r.method === "DELETE").length, 0)
                }
            }
            tryVerify(function() { return findInWindow("ruleForget") === null }, 20000)
            compare(memoryService.requests("/notes/" + rule.id).filter(r => r.method === "DELETE").length, 1)
            tryVerify(function() { return !vm.loading && !vm.sections.some(s => s.rows.some(r => r.id === rule.id)) }, 20000)
        }

        // Return in the rule's text starts a new line and sends nothing; Return in the title
        // saves both, as "Save" does.
        // "Rule details" opened from its row, by Return or by a click, and again after Escape:
        // the rule's title has the keys each time, so what is typed at once lands there (they
        // once stayed on the sheet itself, where Return saved the rule untouched).
        function test_ruleOpensWithTheKeysInItsTitle_data() {
            return [{ tag: "by the keys", byKeys: true }, { tag: "by a click", byKeys: false }]
        }
        function test_ruleOpensWithTheKeysInItsTitle(data) {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            verify(rule)
            for (const round of [1, 2]) {
                const row = reached(() => Tree.findNamed(page, "memoryRow_" + rule.id))
                if (data.byKeys) {
                    row.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Return)
                } else {
                    mouseClick(row)
                }
                tryVerify(function() { return findInWindow("ruleSave") !== null }, 20000, "the sheet, round " + round)
                tryVerify(function() { return findInWindow("ruleTitle").editorFocused }, 20000,
                          "the title has the keys, round " + round + ", not " + root.Window.activeFocusItem)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return findInWindow("ruleSave") === null }, 20000, "closed by Escape, round " + round)
            }
        }

        function test_memoryRuleEnter() {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleSave") !== null }, 20000)
            memoryService.clearJournal()
            mouseClick(reached(() => findInWindow("ruleContent")))
            keySequence(StandardKey.SelectAll)
            type("Line one")
            keyClick(Qt.Key_Return)
            type("Line two")
            compare(findInWindow("ruleContent").text, "Line one\nLine two")
            verify(findInWindow("ruleSave") !== null, "Return in the text closed the sheet")
            compare(memoryService.requests("/notes/" + rule.id).length, 0)
            mouseClick(reached(() => findInWindow("ruleTitle")))
            keySequence(StandardKey.SelectAll)
            type("Reply fast")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return findInWindow("ruleSave") === null }, 20000)
            const puts = memoryService.requests("/notes/" + rule.id)
            compare(puts.length, 1)
            compare(puts[0].body.title, "Reply fast")
            compare(puts[0].body.content, "Line one\nLine two")
        }

        // A team member who may view the memory but not manage notes (the service refuses any
        // change to a rule): the rule reads in its sheet, read-only, with neither Save nor Forget.
        function test_memoryRuleForAViewer() {
            verify(memoryService.actAsMemberWith(["memory_view"]), "the viewer acts for the owner")
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            verify(rule, "no rule listed")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleContent") !== null }, 20000)
            compare(findInWindow("ruleContent").text, rule.content)
            verify(findInWindow("ruleTitle").readOnly)
            verify(findInWindow("ruleContent").readOnly)
            compare(findInWindow("ruleSave"), null)
            compare(findInWindow("ruleForget"), null)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findInWindow("ruleContent") === null }, 20000)
        }

        // A member whose session still says it may manage notes, the right since taken away: the
        // service refuses the save, and the sheet says so in the refusal's words, not "try again".
        function test_memoryRuleRefused() {
            verify(memoryService.actAsMemberWith(["memory_view"], ["memory_view", "notes_management"]), "the member acts for the owner")
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleSave") !== null }, 20000)
            mouseClick(reached(() => findInWindow("ruleSave")))
            tryVerify(function() { const e = findInWindow("ruleError"); return e && e.text !== "" }, 20000)
            compare(findInWindow("ruleError").text, "This isn't available on your account. If that seems wrong, let the team know.")
            compare(memoryService.requests("/notes/" + rule.id).filter(r => r.method === "PUT").length, 1)
            verify(findInWindow("ruleSave") !== null, "the refused sheet closed")
        }

        // The rule's text emptied: Save is off and Return in the title sends nothing (the service
        // would refuse a blank text). A title longer than the service takes, pasted in: the sheet
        // says the service's reason instead of asking to try again.
        function test_memoryRuleRefusedInput() {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleSave") !== null }, 20000)
            memoryService.clearJournal()
            mouseClick(reached(() => findInWindow("ruleContent")))
            keySequence(StandardKey.SelectAll)
            type("   ")
            verify(!findInWindow("ruleSave").enabled, "Save on for a blank text")
            mouseClick(reached(() => findInWindow("ruleTitle")))
            keyClick(Qt.Key_Return)
            verify(findInWindow("ruleSave") !== null, "Return in the title closed the sheet")
            compare(memoryService.requests("/notes/" + rule.id).length, 0)

            mouseClick(reached(() => findInWindow("ruleContent")))
            type("Reply within a day")
            verify(findInWindow("ruleSave").enabled, "Save off for a text typed")
            clipboardSource.text = "T".repeat(2001)
            clipboardSource.selectAll()
            clipboardSource.copy()
            mouseClick(reached(() => findInWindow("ruleTitle")))
            keySequence(StandardKey.SelectAll)
            keySequence(StandardKey.Paste)
            compare(findInWindow("ruleTitle").text.length, 2001)
            mouseClick(reached(() => findInWindow("ruleSave")))
            tryVerify(function() { const e = findInWindow("ruleError"); return e && e.text !== "" }, 20000)
            compare(findInWindow("ruleError").text, "Field title is longer than 2000 characters")
            compare(memoryService.requests("/notes/" + rule.id).filter(r => r.method === "PUT").length, 1)
            verify(findInWindow("ruleSave") !== null, "the refused sheet closed")
        }

        // "Rule details" while its Forget or an untouched Save is out: neither Escape nor a tap
        // beside the sheet closes it (closed, the answer would reach no one: a failure told
        // nowhere, a forgotten rule left on the page). Once the answer is in, the sheet closes and
        // the page reads the rules again.
        function test_memoryRuleStaysWhileOut_data() {
            return [{ tag: "forget", button: "ruleForget", method: "DELETE" },
                    { tag: "save", button: "ruleSave", method: "PUT" }]
        }
        function test_memoryRuleStaysWhileOut(data) {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow(data.button) !== null }, 20000)
            memoryService.clearJournal()
            memoryService.holdAnswer(data.method, "/notes/" + rule.id)
            mouseClick(reached(() => findInWindow(data.button)))
            if (data.tag === "forget") {
                tryVerify(function() { return memoryService.dialogs().length === 1 }, 20000)
                memoryService.answerDialog(true)
            }
            tryVerify(function() { return memoryService.heldAnswers() === 1 }, 20000, "the answer is held")
            keyClick(Qt.Key_Escape)
            verify(findInWindow(data.button) !== null, "Escape closed the sheet while its answer was out")
            mouseClick(reached(root), 4, 4)
            verify(findInWindow(data.button) !== null, "a tap beside it closed the sheet while its answer was out")
            memoryService.releaseAnswers()
            tryVerify(function() { return findInWindow(data.button) === null }, 20000, "the sheet closes with the answer")
            tryVerify(function() { return memoryService.requests("/notes/memory").length === 1 && !vm.loading }, 20000,
                      "the page read the rules again")
            if (data.tag === "forget")
                verify(!vm.sections.some(s => s.rows.some(r => r.id === rule.id)), "the forgotten rule is still listed")
        }

        function test_memoryRuleFailure() {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            tryVerify(function() { return findInWindow("ruleSave") !== null }, 20000)
            memoryService.answerNext("PUT", "/notes/:id", 500)
            mouseClick(reached(() => findInWindow("ruleSave")))
            tryVerify(function() { const e = findInWindow("ruleError"); return e && e.text === "I couldn't save your edits \u2014 try again?" }, 20000)
            compare(memoryService.takeToasts(), [])
            render("memory-rule-error")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findInWindow("ruleSave") === null }, 20000)
        }

        // The page's three sheets ("Keep this?", a brief, "Rule details") from their rows: a desktop
        // window shows each as a centred dialog inside the window, dimmed behind; a narrow one as a
        // bottom sheet on the window's foot; in a short window the wheel scrolls it. Each opened
        // twice, closed by Escape.
        function test_sheetsAsTheWindowAllows_data() {
            const rows = []
            for (const sheet of [{ name: "capture", section: "pendingReview", inside: "memoryDiscard" },
                                 { name: "brief", section: "dailyBriefs", inside: "briefText" },
                                 { name: "rule", section: "playbook", inside: "ruleSave" }]) {
                rows.push({ tag: sheet.name + ", desktop", sheet: sheet, width: 1200, dialog: true })
                rows.push({ tag: sheet.name + ", narrow", sheet: sheet, width: 500, dialog: false })
            }
            return rows
        }
        function test_sheetsAsTheWindowAllows(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const row = firstRowOf(vm, data.sheet.section)
            verify(row, "a row of " + data.sheet.section)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.sheet.section === "dailyBriefs")
                    Tree.findNamed(page, "memoryList").positionViewAtEnd()
                mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + row.id)))
                // Settled where it opens (reached waits until it stops moving); the sheet is the
                // item the overlay holds.
                let sheet = reached(() => findInWindow(data.sheet.inside))
                while (sheet.parent && sheet.parent !== T.Overlay.overlay)
                    sheet = sheet.parent
                verify(sheet.parent === T.Overlay.overlay, "the sheet in the overlay, " + why)
                verifySheetInWindow(sheet, data.dialog, root, 200, why)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return findInWindow(data.sheet.inside) === null }, 20000, "closed by Escape, " + why)
            }
        }

        // A team member who may view the memory but not manage it (the service refuses keeping,
        // editing or discarding a capture): the capture reads in its sheet without Save, Edit or
        // Discard.
        function test_memoryCaptureForAViewer() {
            verify(memoryService.actAsMemberWith(["memory_view"]), "the viewer acts for the owner")
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const capture = firstRowOf(vm, "pendingReview")
            verify(capture, "no capture listed")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + capture.id)))
            tryVerify(function() { return findInWindow("memoryText") !== null }, 20000)
            compare(findInWindow("memoryDiscard"), null)
            compare(findInWindow("memoryEdit"), null)
            compare(findInWindow("memorySave"), null)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findInWindow("memoryText") === null }, 20000)
        }

        // A member whose session still says it may manage the memory, the right since taken away:
        // the service refuses the decision, and the sheet says so in the refusal's words instead of
        // asking to try again.
        function test_memoryCaptureRefused_data() {
            return [{ tag: "discard", button: "memoryDiscard", path: "/reject" }, { tag: "save", button: "memorySave", path: "/approve" }]
        }
        function test_memoryCaptureRefused(data) {
            verify(memoryService.actAsMemberWith(["memory_view"], ["memory_view", "memory_management"]), "the member acts for the owner")
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const capture = firstRowOf(vm, "pendingReview")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + capture.id)))
            mouseClick(reached(() => findInWindow(data.button)))
            tryVerify(function() { const e = findInWindow("memoryError"); return e && e.text !== "" }, 20000)
            compare(findInWindow("memoryError").text, "This isn't available on your account. If that seems wrong, let the team know.")
            compare(memoryService.requests("/pending-actions/" + capture.id + data.path).length, 1)
            verify(findInWindow(data.button) !== null, "the refused sheet closed")
        }

        // A memory holds up to 10,000 characters: the editor stops there, its count shown, and
        // Save sends the memory as it stands.
        function test_memoryEditStopsAtItsLimit() {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const capture = firstRowOf(vm, "pendingReview")
            verify(capture, "no capture listed")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + capture.id)))
            mouseClick(reached(() => findInWindow("memoryEdit")))
            const editor = reached(() => findInWindow("memoryEditor"))
            tryVerify(function() { return editor.activeFocus }, 20000, "the editor has the keys")
            const near = "Приёмы по четвергам, в библиотеке. ".repeat(300).substring(0, 9998)
            editor.text = near
            keySequence(StandardKey.MoveToEndOfDocument)
            type("abcd")
            compare(editor.text.length, 10000, "typed past the limit")
            compare(editor.text, near + "ab")
            compare(findInWindow("memoryCount").text, "10000/10000")
            // The long memory pushes the buttons far below the window: the keys reach Save.
            const save = findInWindow("memorySave")
            for (let i = 0; i < 4 && !save.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(save.activeFocus, "Tab did not reach Save")
            memoryService.clearJournal()
            keyClick(Qt.Key_Space)
            tryVerify(function() { return findInWindow("memoryEditor") === null }, 20000, "the sheet stays open")
            const approved = memoryService.requests("/pending-actions/" + capture.id + "/approve")
            compare(approved.length, 1)
            compare(approved[0].body.editedPayload.captures[0].content, near + "ab")
        }

        // A capture's text edited, then Escape: the edit is not thrown away without a question.
        // Cancel stays in the editor with the edit; Discard closes the sheet with the capture left
        // as it was (nothing sent); Save keeps the memory as edited.
        function test_memoryEditLeftByEscape_data() {
            return [{ tag: "cancelled", answer: "cancelButton" }, { tag: "discarded", answer: "discardButton" },
                    { tag: "saved", answer: "saveButton" }]
        }
        function test_memoryEditLeftByEscape(data) {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const capture = firstRowOf(vm, "pendingReview")
            verify(capture, "no capture listed")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + capture.id)))
            mouseClick(reached(() => findInWindow("memoryEdit")))
            const editor = reached(() => findInWindow("memoryEditor"))
            tryVerify(function() { return editor.activeFocus }, 20000, "the editor has the keys")
            keySequence(StandardKey.MoveToEndOfDocument)
            type(" on Thursdays")
            const edited = editor.text
            verify(edited.endsWith(" on Thursdays"), edited)
            memoryService.clearJournal()
            keyClick(Qt.Key_Escape)
            const answer = reached(() => findInWindow(data.answer))
            verify(Tree.findText(root.Window.window.contentItem, "Do you want to save your changes before leaving?") !== null)
            verify(findInWindow("memoryEditor") !== null, "the sheet closed before the answer")
            mouseClick(answer)
            tryVerify(function() { return memoryService.dialogs().length === 0 }, 20000, "the question stays")
            if (data.answer === "cancelButton") {
                compare(findInWindow("memoryEditor").text, edited)
                verify(findInWindow("memoryEditor").visible, "still editing")
                tryVerify(function() { return editor.activeFocus }, 20000, "the keys are back in the editor")
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return memoryService.dialogs().length === 1 }, 20000, "Escape did not ask again")
                mouseClick(reached(() => findInWindow("discardButton")))
            }
            tryVerify(function() { return findInWindow("memoryEditor") === null }, 20000, "the sheet stays open")
            const approved = memoryService.requests("/pending-actions/" + capture.id + "/approve")
            if (data.answer !== "saveButton") {
                compare(memoryService.requests("/pending-actions/").length, 0, "a decision was sent")
                return
            }
            compare(approved.length, 1)
            compare(approved[0].body.editedPayload.captures[0].content, edited.trim())
        }

        // A kept rule's text edited in "Rule details", then Escape: the same question. Cancel stays
        // with the edit and the keys in the text; Discard closes the sheet with the rule as it was
        // (nothing sent); Save saves the rule as edited.
        function test_ruleEditLeftByEscape_data() { return test_memoryEditLeftByEscape_data() }
        function test_ruleEditLeftByEscape(data) {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            verify(rule, "no rule listed")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            mouseClick(reached(() => findInWindow("ruleContent")))
            const field = findInWindow("ruleContent")
            tryVerify(function() { return field.editorFocused }, 20000, "the text has the keys")
            keySequence(StandardKey.MoveToEndOfDocument)
            type(" Never on bank holidays.")
            const edited = field.text
            verify(edited.endsWith(" Never on bank holidays."), edited)
            memoryService.clearJournal()
            keyClick(Qt.Key_Escape)
            const answer = reached(() => findInWindow(data.answer))
            verify(Tree.findText(root.Window.window.contentItem, "Do you want to save your changes before leaving?") !== null)
            verify(findInWindow("ruleContent") !== null, "the sheet closed before the answer")
            mouseClick(answer)
            tryVerify(function() { return memoryService.dialogs().length === 0 }, 20000, "the question stays")
            if (data.answer === "cancelButton") {
                compare(findInWindow("ruleContent").text, edited)
                tryVerify(function() { return field.editorFocused }, 20000, "the keys are back in the text")
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return memoryService.dialogs().length === 1 }, 20000, "Escape did not ask again")
                mouseClick(reached(() => findInWindow("discardButton")))
            }
            tryVerify(function() { return findInWindow("ruleContent") === null }, 20000, "the sheet stays open")
            const puts = memoryService.requests("/notes/" + rule.id, "PUT")
            if (data.answer !== "saveButton") {
                compare(puts.length, 0, "the rule was saved")
                return
            }
            compare(puts.length, 1)
            compare(puts[0].body.content, edited.trim())
        }

        // Typed into "Rule details", then Escape, from the field or from the sheet's buttons the
        // keys went on to by Tab; staying (Return on "Cancel", or Escape) gives the keys back to
        // the field typed in, the caret where it was: what is typed next goes on there, and Escape
        // from it asks again.
        function test_ruleStayingGivesTheKeysBack_data() {
            return [{ tag: "title, Escape in it, Cancel by Return", field: "ruleTitle", toButton: false, escapeStays: false },
                    { tag: "title, Escape on Save, Cancel by Return", field: "ruleTitle", toButton: true, escapeStays: false },
                    { tag: "title, Escape on Save, Escape", field: "ruleTitle", toButton: true, escapeStays: true },
                    { tag: "text, Escape on Save, Cancel by Return", field: "ruleContent", toButton: true, escapeStays: false }]
        }
        function test_ruleStayingGivesTheKeysBack(data) {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const rule = firstRowOf(vm, "playbook")
            verify(rule, "no rule listed")
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + rule.id)))
            const field = reached(() => findInWindow(data.field))
            mouseClick(field)
            tryVerify(function() { return field.editorFocused }, 20000, "the field has the keys")
            const typing = field.editorItem
            keySequence(StandardKey.MoveToEndOfDocument)
            type(" soon")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            const before = typing.text
            const caret = typing.cursorPosition
            const held = () => root.Window.window.activeFocusItem
            const heldName = () => held() ? held().objectName || String(held()) : "nothing"
            if (data.toButton) {
                const save = findInWindow("ruleSave")
                for (let i = 0; i < 10 && held() !== save; ++i)
                    keyClick(Qt.Key_Tab)
                verify(held() === save, "Tab never reached Save, at " + heldName())
            }
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return memoryService.dialogs().length === 1 }, 20000, "Escape did not ask")
            if (data.escapeStays) {
                keyClick(Qt.Key_Escape)
            } else {
                const cancel = reached(() => findInWindow("cancelButton"))
                for (let i = 0; i < 4 && held() !== cancel; ++i)
                    keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                verify(held() === cancel, "the keys never reached Cancel, at " + heldName())
                keyClick(Qt.Key_Return)
            }
            tryVerify(function() { return memoryService.dialogs().length === 0 }, 20000, "the question stays")
            tryVerify(function() { return held() === typing }, 20000, "the keys went to " + heldName() + ", not back into the field")
            compare(typing.cursorPosition, caret, "the caret moved")
            type(" it")
            compare(typing.text, before.slice(0, caret) + " it" + before.slice(caret))
            compare(memoryService.dialogs().length, 0)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return memoryService.dialogs().length === 1 }, 20000, "Escape did not ask again")
        }

        function test_memoryCaptureAndBrief() {
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.hasInventory && !vm.loading }, 20000)
            const capture = firstRowOf(vm, "pendingReview")
            verify(capture)
            // Dismissed: nothing reloads.
            memoryService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + capture.id)))
            tryVerify(function() { return findInWindow("memoryDiscard") !== null }, 20000)
            verify(Tree.findText(root.Window.window.contentItem, "Keep this?") !== null)
            render("memory-capture-sheet")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findInWindow("memoryDiscard") === null }, 20000)
            wait(100)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(memoryService.requests("/notes/memory").length, 0)
            // Discarded: rejected, and the page reads its memory again.
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + capture.id)))
            tryVerify(function() { return findInWindow("memoryDiscard") !== null }, 20000)
            mouseClick(reached(() => findInWindow("memoryDiscard")))
            tryVerify(function() { return memoryService.requests("/notes/memory").length === 1 }, 20000)
            compare(memoryService.requests("/pending-actions/" + capture.id + "/reject").length, 1)
            tryVerify(function() { return !vm.loading && Tree.findNamed(page, "memoryRow_" + capture.id) === null }, 20000)

            const brief = firstRowOf(vm, "dailyBriefs")
            Tree.findNamed(page, "memoryList").positionViewAtEnd()
            tryVerify(function() { return Tree.findNamed(page, "memoryRow_" + brief.id) !== null }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "memoryRow_" + brief.id)))
            tryVerify(function() { return findInWindow("briefText") !== null }, 20000)
            compare(findInWindow("briefText").text, brief.content)
            verify(Tree.findText(root.Window.window.contentItem,
                            "Briefs refresh nightly. To correct something here, tell me as a rule and I'll honor it next time.") !== null)
            render("memory-brief-sheet")
            memoryService.clearJournal()
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findInWindow("briefText") === null }, 20000)
            wait(100)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(memoryService.requests("/notes/memory").length, 0)
        }

        function test_memoryError_data() { return looks() }
        function test_memoryError(data) {
            AppTheme.setModeOverride(data.mode)
            memoryService.answerNext("GET", "/notes/memory", 500)
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return Tree.findNamed(page, "memoryError") !== null }, 20000)
            verify(Tree.findText(page, "I could not load your memory just now.") !== null)
            verify(Tree.findNamed(page, "memorySearch") === null)
            render("memory-error-" + data.tag)
            mouseClick(reached(() => Tree.findNamed(page, "memoryRetry")))
            tryVerify(function() { return vm.hasInventory && Tree.findNamed(page, "memorySearch") !== null }, 20000)
        }

        // The search field, a section's header, its first row and the error card keep the page
        // margin from both edges of a narrow window, and the desktop gutter of 96 on a wide one.
        function test_memoryKeepsItsMargins_data() {
            const rows = []
            for (const width of [800, 1200]) {
                for (const item of [{ name: "search", loadFails: false }, { name: "header", loadFails: false },
                                    { name: "row", loadFails: false }, { name: "error", loadFails: true }])
                    rows.push({ tag: item.name + ", " + width, width: width, item: item.name, loadFails: item.loadFails })
            }
            return rows
        }
        function test_memoryKeepsItsMargins(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            if (data.loadFails)
                memoryService.answerNext("GET", "/notes/memory", 500)
            const page = createTemporaryObject(memoryPage, root, { width: root.width })
            const vm = page.viewModel
            const find = {
                search: () => Tree.findNamed(page, "memorySearch"),
                header: () => { const s = Tree.findNamed(page, "memorySection_pendingReview"); return s ? Tree.findNamed(s, "sectionTitle") : null },
                row: () => { const r = firstRowOf(vm, "pendingReview"); return r ? Tree.findNamed(page, "memoryRow_" + r.id) : null },
                error: () => Tree.findNamed(page, "memoryError"),
            }[data.item]
            const item = reached(find)
            const margin = data.width < 840 ? UiLogic.pageMargin : 96
            const left = item.mapToItem(page, 0, 0).x
            verify(left >= margin - 0.5, "left edge at " + left + ", wanted at least " + margin)
            const right = page.width - (left + item.width)
            verify(right >= margin - 0.5, "right edge " + right + " from the page's, wanted at least " + margin)
        }

        function test_documentsPage_data() { return looks() }
        function test_documentsPage(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count === 130 }, 20000)
            compare(page.title, "Documents")
            for (const badge of ["READY", "PROCESSING", "QUEUED", "FAILED"]) {
                vm.chooseStatus(badge.toLowerCase())
                tryVerify(function() { return Tree.findNamed(page, "statusBadge_" + badge) !== null }, 20000)
            }
            vm.chooseStatus("")
            render("documents-list-" + data.tag)

            memoryService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            type("FINANCE")
            compare(vm.documents.count, 1)
            verify(Tree.findNamed(page, "documentCard_doc-budget-mendara") !== null)
            type("zz")
            tryVerify(function() { return Tree.findText(page, "No documents found") !== null }, 20000)
            render("documents-none-found-" + data.tag)
            mouseClick(reached(() => Tree.findNamed(page, "clearSearch")))
            compare(vm.documents.count, 130)

            // Status: chosen from its menu, no request.
            mouseClick(reached(() => Tree.findNamed(page, "statusFilter")))
            const statusMenu = Tree.findNamed(page, "statusMenu")
            tryVerify(function() { return statusMenu.shown }, 20000)
            render("documents-status-menu-" + data.tag)
            mouseClick(reached(() => Tree.findText(root.Window.window.contentItem, "Failed")))
            tryVerify(function() { return !statusMenu.shown }, 20000)
            compare(vm.statusLabel, "Failed")
            verify(Tree.findNamed(page, "documentError") !== null)
            render("documents-failed-" + data.tag)
            compare(memoryService.requests("/documents").length, 0)

            // Formats: kept open, in the order picked, each a new read.
            mouseClick(reached(() => Tree.findNamed(page, "formatFilter")))
            const formatMenu = Tree.findNamed(page, "formatMenu")
            tryVerify(function() { return formatMenu.shown }, 20000)
            mouseClick(reached(() => Tree.findText(root.Window.window.contentItem, "Images")))
            tryVerify(function() { return vm.formatLabel === "Images" && !vm.loading }, 20000)
            wait(200)  // the format menu's closing fade ends before the next pick
            mouseClick(reached(() => Tree.findText(root.Window.window.contentItem, "Videos")))
            verify(formatMenu.shown)
            render("documents-format-menu-" + data.tag)
            tryVerify(function() { return !vm.loading && vm.formatLabel === "2 formats" }, 20000)
            const reads = memoryService.requests("/documents/available")
            compare(reads[reads.length - 1].query.formats, "images,videos")
        }

        // A failed document's red words: the plain red on the light theme, at 4.5:1 on their red
        // box and pill on the dark.
        function test_documentsRedWords_data() {
            return [{ tag: "badge", name: "statusBadgeText", on: "statusBadge_FAILED" },
                    { tag: "error", name: "documentErrorText", on: "documentError" }]
        }
        function test_documentsRedWords(data) {
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count === 130 }, 20000)
            vm.chooseStatus("failed")
            tryVerify(function() { return Tree.findNamed(page, data.on) !== null }, 20000)
            const box = Tree.findNamed(page, data.on)
            const words = Tree.findNamed(box, data.name)
            verify(words !== null && words.text.length > 0, data.name)
            for (const mode of ["light", "dark"]) {
                AppTheme.setModeOverride(mode)
                if (mode === "light") {
                    verify(Qt.colorEqual(words.color, "#E53E3E"), data.tag + ": " + words.color)
                } else {
                    const ratio = contrastRatio(words.color, box.color)
                    verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1 (" + words.color + " on " + box.color + ")")
                }
            }
        }

        // Tab from the search field walks down the cards, past those made when the list first
        // showed: each card the keys reach is shown whole, its focus ring too (the first card's
        // as well, not cut by the search bar above the list).
        function test_documentsTabWalksTheCards() {
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count === 130 }, 20000)
            const list = reached(() => Tree.findNamed(page, "documentsList"))
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            const cards = {}
            let count = 0
            for (let i = 0; i < 60 && count < 25; ++i) {
                keyClick(Qt.Key_Tab)
                const item = root.Window.activeFocusItem
                verify(item, "the keys are on an item after Tab " + (i + 1))
                if (!item.objectName.startsWith("documentCard_")) {
                    verify(count === 0, "Tab left the cards at " + item + " after " + count + " of them")
                    continue
                }
                waitForRendering(page)
                const at = item.mapToItem(list, 0, 0)
                verify(at.y >= 0 && at.y + item.height <= list.height,
                       item.objectName + " at " + at.y + " (" + item.height + " high) in a list " + list.height + " high")
                const ring = Tree.findNamed(item, "focusRing")
                verify(ring, item.objectName + " shows its ring")
                const ringAt = ring.mapToItem(list, 0, 0)
                verify(ringAt.y >= 0 && ringAt.y + ring.height <= list.height,
                       item.objectName + "'s ring at " + ringAt.y + " (" + ring.height + " high) in a list " + list.height + " high")
                if (!cards[item.objectName]) {
                    cards[item.objectName] = true
                    ++count
                }
            }
            compare(count, 25, "the cards Tab reaches")
            verify(list.contentY > 0, "the list followed the keys")
        }

        // Tab down the cards past the first screen, then Shift+Tab back up: each step goes to the
        // card just above, the cards scrolled away and made again included, and on past the top
        // card to the menus over the list.
        function test_documentsShiftTabClimbsTheCards() {
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count === 130 }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            const focusedName = () => root.Window.activeFocusItem ? String(root.Window.activeFocusItem.objectName) : ""
            const order = []
            for (let i = 0; i < 80 && order.length < 40; ++i) {
                keyClick(Qt.Key_Tab)
                if (focusedName().startsWith("documentCard_"))
                    order.push(focusedName())
            }
            compare(order.length, 40)
            for (let i = order.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focusedName(), order[i], "Shift+Tab from " + order[i + 1])
            }
            keyClick(Qt.Key_Backtab)
            compare(focusedName(), "statusFilter")
        }

        function test_documentsOpenInPanel() {
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            type("Q3 campaign")
            const card = Tree.findNamed(page, "documentCard_doc-plan-mendara")
            verify(card)
            mouseClick(reached(card))
            const panel = AppScope.artifactPanel
            tryVerify(function() { return panel.hasOpenArtifact && panel.kind === "markdown" }, 20000)
            compare(panel.openBackendArtifactId, "doc-plan-mendara")
            tryVerify(function() { return panel.canSaveToSource }, 20000)
        }

        // A document opened in the shell where the window has no room for the panel (the shell lays
        // it out from 840 px): the system's application gets it, through the service's signed link
        // (the bearer stays in the app), and the panel neither opens nor loads; at 1280 px it opens
        // in the panel, as before.
        function test_documentsOpenAsTheWindowAllows_data() {
            return [{ tag: "700 px", width: 700, panel: false }, { tag: "1280 px", width: 1280, panel: true }]
        }
        function test_documentsOpenAsTheWindowAllows(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            const shell = createTemporaryObject(documentsShell, root, { width: root.width, height: root.height })
            const page = reached(() => Tree.findNamed(shell, "documentsPage"))
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            type("Q3 campaign")
            externalOpens.take()
            memoryService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(page, "documentCard_doc-plan-mendara")))
            const panel = AppScope.artifactPanel
            if (data.panel) {
                tryVerify(function() { return panel.hasOpenArtifact && panel.kind === "markdown" }, 20000)
                compare(panel.openBackendArtifactId, "doc-plan-mendara")
                tryVerify(function() { return Tree.findNamed(shell, "markdownPreview") !== null }, 20000, "the document shown")
                compare(externalOpens.take(), [])
                return
            }
            let opened = []
            tryVerify(function() { opened = opened.concat(externalOpens.take()); return opened.length > 0 }, 20000,
                      "handed to the system")
            compare(opened.length, 1)
            verify(opened[0].indexOf("/storage/documents/doc-plan-mendara/") > 0 && opened[0].indexOf("sig=") > 0, opened[0])
            compare(memoryService.requests("/documents/doc-plan-mendara/link", "POST").length, 1)
            verify(!panel.isLoading && !panel.hasOpenArtifact && !panel.isShown && panel.error === "", "the panel took it")
            compare(memoryService.takeToasts(), [])
        }

        // A ready document whose read fails: the panel says why (gone, refused, or the service's
        // trouble) instead of calling it still processing.
        function test_documentsOpenFails_data() {
            return [
                { tag: "gone", status: 404, says: "This document is no longer available." },
                // In the words of the refusal (the scripted answer's own message).
                { tag: "refused", status: 403, says: "Server error" },
                { tag: "service error", status: 500, says: "Something went wrong on my end. Give it a moment and try again." },
            ]
        }
        function test_documentsOpenFails(data) {
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            type("Q3 campaign")
            memoryService.answerNext("GET", "/documents/:id", data.status)
            mouseClick(reached(() => Tree.findNamed(page, "documentCard_doc-plan-mendara")))
            const panel = AppScope.artifactPanel
            tryVerify(function() { return !panel.isLoading && panel.error !== "" }, 20000)
            compare(panel.error, data.says)
            verify(!panel.hasOpenArtifact, "a document opened")
        }

        // Clear, pressed by Return or clicked, empties the search and gives the keys back to the
        // field: the next search typed goes into it; done twice.
        function test_documentsClearKeepsTheKeys_data() {
            return [{ tag: "by Return", keys: true }, { tag: "by a click", keys: false }]
        }
        function test_documentsClearKeepsTheKeys(data) {
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: {} } })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count === 130 }, 20000)
            const search = Tree.findNamed(page, "documentsSearch")
            mouseClick(reached(search))
            for (const word of ["mill", "town"]) {
                const why = data.tag + ", after " + word
                type(word)
                compare(vm.searchText, word)
                const clear = reached(() => Tree.findNamed(page, "clearSearch"))
                if (data.keys) {
                    keyClick(Qt.Key_Tab)
                    verify(clear.activeFocus, "Tab reaches Clear, " + why)
                    keyClick(Qt.Key_Return)
                } else {
                    mouseClick(clear)
                }
                tryCompare(vm, "searchText", "", 20000, why)
                compare(search.text, "")
                verify(search.editorFocused, "the keys are back in the search, " + why)
            }
            type("budget")
            compare(search.text, "budget")
            compare(vm.searchText, "budget")
        }

        // The filter bar and the cards in the shell beside the document panel, and without it:
        // at a wide window they keep 96 of side room each; at a 900 px window, where the panel
        // leaves the page about 400, the search keeps a usable width with both menus whole inside
        // the page, and the cards take the page's width less its insets.
        function test_documentsLayoutBesideThePanel_data() {
            return [
                { tag: "1400, panel open", width: 1400, panel: true, wide: true },
                { tag: "1400, no panel", width: 1400, panel: false, wide: true },
                { tag: "900, panel open", width: 900, panel: true, wide: false },
                { tag: "900, no panel", width: 900, panel: false, wide: false },
            ]
        }
        function test_documentsLayoutBesideThePanel(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            const shell = createTemporaryObject(documentsShell, root, { width: root.width, height: root.height })
            const page = reached(() => Tree.findNamed(shell, "documentsPage"))
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            const search = Tree.findNamed(page, "documentsSearch")
            mouseClick(reached(search))
            type("Q3 campaign")
            const card = reached(() => Tree.findNamed(page, "documentCard_doc-plan-mendara"))
            if (data.panel) {
                mouseClick(card)
                tryVerify(function() { return AppScope.artifactPanel.isShown }, 20000, "the panel opened")
            }
            // Laid out once the panel's slot and the menu column have ended their moves.
            const slot = Tree.findNamed(shell, "artifactPanelSlot")
            const column = Tree.findNamed(shell, "middleColumnSlot")
            tryVerify(function() {
                return slot.width === (data.panel ? slot.panelWidth : 0) && (!data.panel || column.width === 0)
            }, 20000, "the shell settled")
            waitForRendering(page)
            const left = item => item.mapToItem(page, 0, 0).x
            const why = data.tag + ": page " + page.width
            for (const name of ["documentsSearch", "formatFilter", "statusFilter"]) {
                const item = Tree.findNamed(page, name)
                verify(left(item) >= 0 && left(item) + item.width <= page.width,
                       name + " at " + left(item) + ", " + item.width + " wide, " + why)
            }
            verify(search.width >= 240, "the search " + search.width + " wide, " + why)
            const bar = Tree.findNamed(page, "documentsFilterBar")
            const rowWidth = Tree.findNamed(page, "documentsList").rowWidth
            // The bar's card lines up with the cards below at every width, and keeps the list's
            // 16 px from the page's edges, so its rounded ends never meet them.
            compare(bar.width, rowWidth, "the bar spans the cards, " + why)
            compare(left(bar), Tree.findNamed(page, "documentsList").rowX, "the bar starts where the cards do, " + why)
            verify(left(bar) >= 16 && left(bar) + bar.width <= page.width - 16,
                   "the bar at " + left(bar) + ", " + bar.width + " wide, " + why)
            if (data.wide)
                compare(rowWidth, Math.min(page.width - 32 - 192, 1280), "the cards keep their side room, " + why)
            else if (data.panel)
                compare(rowWidth, page.width - 32, "beside the panel no side room is left, " + why)
            compare(card.width, rowWidth)
            render("documents-beside-panel-" + data.width + (data.panel ? "-panel" : ""))
        }

        // Escape closes the document panel as its Close does, with the keys on the card that
        // opened it (by a click or by Return) or inside the panel; opened again, it closes again.
        function test_documentsEscapeClosesThePanel_data() {
            return [{ tag: "opened by a click" }, { tag: "opened by Return" }, { tag: "keys in the panel" }]
        }
        function test_documentsEscapeClosesThePanel(data) {
            const shell = createTemporaryObject(documentsShell, root, { width: root.width, height: root.height })
            const page = reached(() => Tree.findNamed(shell, "documentsPage"))
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            const panel = AppScope.artifactPanel
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            type("Q3 campaign")
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                const card = reached(() => Tree.findNamed(page, "documentCard_doc-plan-mendara"))
                if (data.tag === "opened by a click") {
                    mouseClick(card)
                } else {
                    for (let i = 0; i < 60 && !card.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(card.activeFocus, "Tab reaches the card, " + why)
                    keyClick(Qt.Key_Return)
                }
                tryVerify(function() { return panel.isShown && panel.hasOpenArtifact }, 20000, "opened, " + why)
                if (data.tag === "keys in the panel") {
                    const close = reached(() => Tree.findNamed(shell, "panelCloseButton"))
                    for (let i = 0; i < 20 && !close.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(close.activeFocus, "Tab reaches the panel's Close, " + why)
                }
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !panel.isShown && !panel.hasOpenArtifact }, 20000, "closed by Escape, " + why)
            }
        }

        // A document edited and saved in the panel: its card reads its new size from the service
        // at once, alone (the list is not read again), and keeps it when the search changes.
        function test_documentsCardFollowsASave() {
            const shell = createTemporaryObject(documentsShell, root, { width: root.width, height: root.height })
            const page = reached(() => Tree.findNamed(shell, "documentsPage"))
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            const search = reached(() => Tree.findNamed(page, "documentsSearch"))
            mouseClick(search)
            type("Q3 campaign")
            const sizeOnCard = () => Tree.findNamed(Tree.findNamed(page, "documentCard_doc-plan-mendara"), "documentSize").text
            compare(sizeOnCard(), "1.5 KB")
            mouseClick(reached(() => Tree.findNamed(page, "documentCard_doc-plan-mendara")))
            const panel = AppScope.artifactPanel
            tryVerify(function() { return panel.hasOpenArtifact && panel.canSaveToSource && panel.leaseState === "holding" }, 20000,
                      "the document open with its lease")
            mouseClick(reached(() => Tree.findNamed(shell, "panelEditChip")))
            mouseClick(reached(() => Tree.findNamed(shell, "markdownEditorField")))
            keySequence(StandardKey.SelectAll)
            type("# Q3 plan")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Return)
            type("July: the newsletter. August: the town hall. September: the door-to-door weekend.")
            verify(panel.isDirty)
            memoryService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(shell, "panelSaveButton")))
            tryVerify(function() { return !panel.isSaving && !panel.isDirty }, 20000, "saved")
            tryCompare({ get size() { return sizeOnCard() } }, "size", "0.1 KB", 20000, "the card's size after the save")
            compare(memoryService.requests("/documents/available").length, 0, "the whole list read again")
            compare(memoryService.requests("/documents/doc-plan-mendara", "GET").length, 1)
            mouseClick(search)
            keyClick(Qt.Key_Backspace)
            compare(vm.searchText, "Q3 campaig")
            compare(sizeOnCard(), "0.1 KB", "the card made again for the search")
        }

        // A save pressed from the keys: the ✓ it leaves disabled hands the keys, with the ring, to
        // the Edit chip, from which Tab goes on in the header rather than from the panel's top.
        function test_documentsSaveByTheKeys_data() {
            return [{ tag: "Space", key: Qt.Key_Space }, { tag: "Return", key: Qt.Key_Return }]
        }
        function test_documentsSaveByTheKeys(data) {
            const shell = createTemporaryObject(documentsShell, root, { width: root.width, height: root.height })
            const page = reached(() => Tree.findNamed(shell, "documentsPage"))
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 }, 20000)
            mouseClick(reached(() => Tree.findNamed(page, "documentsSearch")))
            type("Q3 campaign")
            mouseClick(reached(() => Tree.findNamed(page, "documentCard_doc-plan-mendara")))
            const panel = AppScope.artifactPanel
            tryVerify(function() { return panel.hasOpenArtifact && panel.canSaveToSource && panel.leaseState === "holding" }, 20000,
                      "the document open with its lease")
            const edit = reached(() => Tree.findNamed(shell, "panelEditChip"))
            for (let i = 0; i < 30 && !edit.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(edit.activeFocus, "Tab reaches the Edit chip")
            keyClick(Qt.Key_Space)
            mouseClick(reached(() => Tree.findNamed(shell, "markdownEditorField")))
            keyClick(Qt.Key_End, Qt.ControlModifier)
            keyClick(Qt.Key_Return)
            type("October: the review.")
            verify(panel.isDirty)
            const save = reached(() => Tree.findNamed(shell, "panelSaveButton"))
            for (let i = 0; i < 30 && !save.activeFocus; ++i)
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(save.activeFocus, "Shift+Tab reaches the save")
            keyClick(data.key)
            tryVerify(function() { return !panel.isSaving && !panel.isDirty }, 20000, "saved")
            verify(!save.enabled)
            tryVerify(() => edit.activeFocus && edit.visualFocus, 20000, "the Edit chip has the keys and its ring")
            keyClick(Qt.Key_Tab)
            tryVerify(() => Tree.findNamed(shell, "panelPreviewChip").activeFocus, 20000, "Tab goes on from the Edit chip")
        }

        function test_documentsRecentAndError() {
            memoryService.answerNext("GET", "/documents/available", 500)
            const page = createTemporaryObject(documentsPage, root, { width: root.width, route: { inputs: { recentOnly: true } } })
            const vm = page.viewModel
            compare(page.title, "New Documents")
            tryVerify(function() { return Tree.findNamed(page, "documentsError") !== null }, 20000)
            verify(Tree.findText(page, "No documents yet") === null)
            compare(memoryService.takeToasts(), [])
            render("documents-error")
            mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "documentsError"), "errorAction")))
            tryVerify(function() { return !vm.loading && vm.documents.count > 0 && vm.documents.count < 130 }, 20000)
        }
    }
}

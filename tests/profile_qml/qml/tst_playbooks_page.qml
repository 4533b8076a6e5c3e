import QtQuick
import QtQuick.Controls.Basic
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Profile

// The playbook rules page against the local service's seed, driven as a user: the sections with
// only "Permanent rules" open, a search typed into the field, a category picked from its menu, a
// rule edited in place, and removal asked twice. Renders go to APP_RENDER_DIR in both themes.
Item {
    id: root
    width: 1200
    height: 1400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}

    Component { id: playbooksPage; PlaybooksSetupPage { height: root.height } }
    // The page beside the shell's rail, as the app shows it.
    Component {
        id: besideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            PlaybooksSetupPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

    UserTestCase {
        name: "PlaybooksSetupPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            tryVerify(function() { return profileService.toasts().indexOf(title) >= 0 }, 20000,
                      "toasts: " + profileService.toasts().join(" | "))
        }
        function scene() { return root.Window.window.contentItem }
        // Where menus and dialogs open, above the page: the window's last children.
        function overlay() {
            const kids = scene().children
            for (let i = kids.length - 1; i >= 0; --i)
                if (kids[i].toString().indexOf("Overlay") >= 0)
                    return kids[i]
            return scene()
        }
        function openPage() {
            const page = createTemporaryObject(playbooksPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count > 0 }, 20000)
            return page
        }
        function init() { profileService.reset() }

        function test_sectionsAndSearch_data() { return looks() }
        function test_sectionsAndSearch(data) {
            AppTheme.setModeOverride(data.mode)
            const page = openPage()
            verify(Tree.findNamed(page, "rule_note-m-pb1"), "a permanent rule shown")
            verify(!Tree.findNamed(page, "rule_note-m-pb3"), "the business section starts closed")
            render("playbooks-list-" + data.tag)

            const field = Tree.findNamed(page, "playbookSearch")
            mouseClick(reached(field))
            type("slack")
            tryVerify(function() { return Tree.findNamed(page, "rule_note-m-pb5") !== null })
            verify(!Tree.findNamed(page, "rule_note-m-pb1"), "filtered at once")
            type("zzz")
            tryVerify(function() { return Tree.findText(page, "No rules match your search or filter.") !== null })
            verify(Tree.findNamed(page, "playbookFilters"), "the filters stay")
            render("playbooks-nomatch-" + data.tag)
        }

        function test_category() {
            AppTheme.setModeOverride("light")
            const page = openPage()
            mouseClick(reached(() => Tree.findNamed(page, "categoryDropdown")))
            tryVerify(function() { return Tree.findText(overlay(), "Temporary rules") !== null })
            mouseClick(reached(() => Tree.findText(overlay(), "Temporary rules")))
            tryVerify(function() { return Tree.findNamed(page, "section_playbook:temporary") !== null })
            verify(!Tree.findNamed(page, "section_playbook:permanent"))
            verify(Tree.findText(page, "Valid from 1 Jan 2025 until 5 Mar 2025"), "the validity line")
            verify(Tree.findText(page, "Valid until 5 Mar 2025"))
            render("playbooks-temporary-light")
        }

        function test_editRule() {
            const page = openPage()
            profileService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "rule_note-m-pb1"), "ruleContent")))
            const field = Tree.findNamed(page, "ruleEditField")
            verify(field, "the edit field")
            tryVerify(function() { return field.editorFocused })
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Never before noon.")
            mouseClick(reached(() => Tree.findNamed(page, "saveEdit")))
            awaitToast("Rule updated.")
            const puts = profileService.requests("/notes/").filter(function(r) { return r.method === "PUT" })
            compare(puts.length, 1)
            compare(puts[0].body.content, "Never before noon.")
            compare(puts[0].body.title, "Meeting hours")
            compare(JSON.stringify(puts[0].body.tags), "[\"playbook:permanent\"]")
            tryVerify(function() { return Tree.findText(page, "Never before noon.") !== null && !Tree.findNamed(page, "ruleEditField") })
        }

        // A rule saved, then the page left by the rail before the answer came: the question's
        // Save waits for that save and sends nothing more; gone through, the page goes where the
        // rail points, refused, it stays with the edit and what was typed.
        function test_leftWhileItsSaveRuns_data() {
            return [
                { tag: "saved", refused: false },
                { tag: "refused", refused: true }
            ]
        }
        function test_leftWhileItsSaveRuns(data) {
            testRouter.start("/profile")
            AppScope.router.push("/profile/playbooks")
            const frame = createTemporaryObject(besideRail, root)
            const page = frame.page
            tryVerify(function() { return !page.viewModel.loading && page.viewModel.rows.count > 0 }, 20000)
            profileService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "rule_note-m-pb1"), "ruleContent")))
            tryVerify(function() { const f = Tree.findNamed(page, "ruleEditField"); return f && f.editorFocused })
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Never before noon.")
            if (data.refused)
                profileService.holdRefusal("PUT", "/notes/note-m-pb1", 500, "Server error")
            else
                profileService.holdAnswer("PUT", "/notes/note-m-pb1")
            mouseClick(reached(() => Tree.findNamed(page, "saveEdit")))
            tryVerify(function() { return profileService.heldAnswers() === 1 }, 20000, "the save held")

            mouseClick(reached(() => Tree.findNamed(frame, "rail_dashboard")))
            let save = null
            tryVerify(function() { save = Tree.findShownNamed(scene(), "saveButton"); return save !== null }, 20000, "no question")
            mouseClick(reached(save))
            tryVerify(function() { return Tree.findShownNamed(scene(), "saveButton") === null })
            compare(AppScope.router.path, "/profile/playbooks", "left before the save had its answer")
            profileService.releaseAnswers()
            if (data.refused) {
                awaitToast("Could not save the rule. Try again.")
                tryVerify(function() { return !page.viewModel.busy }, 20000)
                compare(AppScope.router.path, "/profile/playbooks", "a refused save left the page")
                compare(Tree.findNamed(page, "ruleEditField").text, "Never before noon.", "the typed rule went")
            } else {
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
            }
            const puts = profileService.requests("/notes/").filter(function(r) { return r.method === "PUT" })
            compare(puts.length, 1)
            compare(puts[0].body.content, "Never before noon.")
            testRouter.stop()
        }

        // A rule's edit starts with the caret after its text, by a tap on the text or by the
        // menu's Edit, also the second time: words typed at once go on at its end.
        function test_editTypesOnAfterTheRule_data() {
            return [{ tag: "tap", byMenu: false }, { tag: "menu", byMenu: true }]
        }
        function test_editTypesOnAfterTheRule(data) {
            const page = openPage()
            const vm = page.viewModel
            profileService.clearJournal()
            const rule = () => Tree.findNamed(page, "rule_note-m-pb2")
            const stored = Tree.findNamed(rule(), "ruleContent").text
            for (let round = 0; round < 2; ++round) {
                if (data.byMenu) {
                    mouseClick(reached(() => Tree.findNamed(rule(), "ruleMore")))
                    tryVerify(function() { return Tree.findText(overlay(), "Edit") !== null })
                    mouseClick(reached(() => Tree.findText(overlay(), "Edit")))
                } else {
                    mouseClick(reached(() => Tree.findNamed(rule(), "ruleContent")))
                }
                tryVerify(function() { const f = Tree.findNamed(rule(), "ruleEditField"); return vm.editingId === "note-m-pb2" && f && f.editorFocused })
                if (round === 0) {
                    mouseClick(reached(() => Tree.findShownNamed(rule(), "cancelEdit")))
                    tryVerify(function() { return vm.editingId === "" })
                }
            }
            type(" Ever.")
            compare(Tree.findNamed(rule(), "ruleEditField").text, stored + " Ever.")
            mouseClick(reached(() => Tree.findShownNamed(rule(), "saveEdit")))
            awaitToast("Rule updated.")
            const puts = profileService.requests("/notes/").filter(function(r) { return r.method === "PUT" })
            compare(puts.length, 1)
            compare(puts[0].body.content, stored + " Ever.")
        }

        // With a rule's edit open, the keys typed into the search, or typed there after the list
        // came back from a reload, stay in the search: the rebuilt rows leave the edit as it was.
        function test_searchKeepsItsKeysBesideAnEdit_data() {
            return [{ tag: "typing", reload: false }, { tag: "after a reload", reload: true }]
        }
        function test_searchKeepsItsKeysBesideAnEdit(data) {
            const page = openPage()
            const vm = page.viewModel
            const rule = () => Tree.findNamed(page, "rule_note-m-pb1")
            const stored = Tree.findNamed(rule(), "ruleContent").text
            mouseClick(reached(() => Tree.findNamed(rule(), "ruleContent")))
            tryVerify(function() { const f = Tree.findNamed(rule(), "ruleEditField"); return vm.editingId === "note-m-pb1" && f && f.editorFocused })
            const search = Tree.findNamed(page, "playbookSearch")
            mouseClick(reached(search))
            tryVerify(function() { return search.activeFocus })
            if (data.reload) {
                vm.reload()
                tryVerify(function() { return !vm.loading && Tree.findNamed(rule(), "ruleEditField") !== null }, 20000)
            }
            type("never")
            tryVerify(function() { return vm.searchText === "never" }, 5000, "search: '" + vm.searchText + "'")
            compare(vm.editText, stored, "nothing typed into the rule")
            verify(search.activeFocus, "the search keeps the keys")
            const field = Tree.findNamed(rule(), "ruleEditField")
            verify(!field.editorFocused)
            compare(field.text, stored)
        }

        // Typing in a rule's edit when the list reloads under it: the row built again keeps the
        // keys and the caret, so what is typed next goes on where it was, not nowhere.
        function test_ruleKeepsItsKeysThroughAReload() {
            const page = openPage()
            const vm = page.viewModel
            const rule = () => Tree.findNamed(page, "rule_note-m-pb1")
            const stored = Tree.findNamed(rule(), "ruleContent").text
            mouseClick(reached(() => Tree.findNamed(rule(), "ruleContent")))
            tryVerify(function() { const f = Tree.findNamed(rule(), "ruleEditField"); return vm.editingId === "note-m-pb1" && f && f.editorFocused })
            type(" Now")
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Left)
            const before = Tree.findNamed(rule(), "ruleEditField")
            vm.reload()
            tryVerify(function() { const f = Tree.findNamed(rule(), "ruleEditField"); return !vm.loading && f && f !== before }, 20000)
            tryVerify(function() { return Tree.findNamed(rule(), "ruleEditField").editorFocused }, 5000, "the rebuilt rule's field has the keys")
            type("and always ")
            compare(vm.editText, stored + " and always Now")
        }

        // Another rule's Edit (its menu, or a tap on its text) while a rule's edit holds unsaved
        // text asks first: Cancel stays with the words typed, Discard opens the other rule
        // without saving, Save saves the typed rule and then opens the other.
        function test_anotherRulesEditAsksFirst_data() {
            return [
                { tag: "cancel", answer: "cancelButton", byMenu: true, editing: "note-m-pb1", puts: 0 },
                { tag: "discard", answer: "discardButton", byMenu: false, editing: "note-m-pb2", puts: 0 },
                { tag: "save", answer: "saveButton", byMenu: true, editing: "note-m-pb2", puts: 1 },
            ]
        }
        function test_anotherRulesEditAsksFirst(data) {
            const page = openPage()
            const vm = page.viewModel
            profileService.clearJournal()
            mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "rule_note-m-pb1"), "ruleContent")))
            tryVerify(function() { const f = Tree.findNamed(page, "ruleEditField"); return f && f.editorFocused })
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Never before noon.")
            const other = Tree.findNamed(page, "rule_note-m-pb2")
            if (data.byMenu) {
                mouseClick(reached(() => Tree.findNamed(other, "ruleMore")))
                tryVerify(function() { return Tree.findText(overlay(), "Edit") !== null })
                mouseClick(reached(() => Tree.findText(overlay(), "Edit")))
            } else {
                mouseClick(reached(() => Tree.findNamed(other, "ruleContent")))
            }
            let button = null
            tryVerify(function() { button = Tree.findShownNamed(scene(), data.answer); return button !== null }, 20000, "no question")
            compare(vm.editingId, "note-m-pb1", "the typed rule was closed before the answer")
            verify(Tree.findText(scene(), "Do you want to save your changes before leaving?") !== null)
            mouseClick(reached(button))
            tryVerify(function() { return Tree.findShownNamed(scene(), data.answer) === null })
            tryVerify(function() { return vm.editingId === data.editing && !vm.busy }, 20000)
            const puts = profileService.requests("/notes/").filter(function(r) { return r.method === "PUT" })
            compare(puts.length, data.puts)
            if (data.puts > 0)
                compare(puts[0].body.content, "Never before noon.")
            const field = Tree.findNamed(Tree.findNamed(page, "rule_" + data.editing), "ruleEditField")
            compare(field.text, data.tag === "cancel" ? "Never before noon." : "Never quote prices to vendors I haven't worked with before.")
        }

        // An edit left by Cancel, or by Discard when another rule's Edit asked, is gone: the rule's
        // next Edit starts from its text, and what is typed then is what is saved.
        function test_leftEditIsGoneAtTheNextEdit_data() {
            return [{ tag: "cancel", leaveBy: "cancelEdit" }, { tag: "discard", leaveBy: "discardButton" }]
        }
        function test_leftEditIsGoneAtTheNextEdit(data) {
            const page = openPage()
            const vm = page.viewModel
            profileService.clearJournal()
            const rule = () => Tree.findNamed(page, "rule_note-m-pb1")
            mouseClick(reached(() => Tree.findNamed(rule(), "ruleContent")))
            const field = Tree.findNamed(rule(), "ruleEditField")
            tryVerify(function() { return field.editorFocused })
            const stored = field.text
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("Never before noon.")
            if (data.leaveBy === "discardButton") {
                mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "rule_note-m-pb2"), "ruleContent")))
                let button = null
                tryVerify(function() { button = Tree.findShownNamed(scene(), "discardButton"); return button !== null }, 20000, "no question")
                mouseClick(reached(button))
                tryVerify(function() { return vm.editingId === "note-m-pb2" })
            } else {
                mouseClick(reached(() => Tree.findShownNamed(rule(), "cancelEdit")))
                tryVerify(function() { return vm.editingId === "" })
            }
            mouseClick(reached(() => Tree.findNamed(rule(), "ruleContent")))
            tryVerify(function() { return vm.editingId === "note-m-pb1" && field.editorFocused })
            compare(field.text, stored, "the left edit stands in the field")
            compare(vm.editText, stored)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            type(" Today.")
            mouseClick(reached(() => Tree.findShownNamed(rule(), "saveEdit")))
            awaitToast("Rule updated.")
            const puts = profileService.requests("/notes/").filter(function(r) { return r.method === "PUT" })
            compare(puts.length, 1)
            compare(puts[0].body.content, stored + " Today.")
        }

        function test_removeAskedTwice() {
            const page = openPage()
            profileService.clearJournal()
            for (const answer of ["cancelButton", "confirmButton"]) {
                mouseClick(reached(() => Tree.findNamed(Tree.findNamed(page, "rule_note-m-pb2"), "ruleMore")))
                tryVerify(function() { return Tree.findText(overlay(), "Remove this rule") !== null })
                mouseClick(reached(() => Tree.findText(overlay(), "Remove this rule")))
                tryVerify(function() { return Tree.findNamed(scene(), answer) !== null })
                compare(Tree.findNamed(scene(), "dialogTitle").text, "Remove this rule?")
                mouseClick(reached(() => Tree.findNamed(scene(), answer)))
                tryVerify(function() { return Tree.findNamed(scene(), answer) === null })
            }
            awaitToast("Rule removed.")
            compare(profileService.requests("/notes/").filter(function(r) { return r.method === "DELETE" }).length, 1)
            tryVerify(function() { return !Tree.findNamed(page, "rule_note-m-pb2") })
        }

        // The category menu and a rule's menu by the keyboard alone, twice each: Tab reaches the
        // button, Down moves through the rows (the category shown now marked, the highlight
        // starting on it) and Return chooses one: the list shows that category, or the removal is
        // asked and Escape answers it; Escape closes the menu; the keys end on the button.
        function test_menusByKeyboard_data() {
            const shows = (page, label) => () => tryCompare(Tree.findNamed(page, "categoryDropdown"), "label", label)
            const asksRemoval = () => () => {
                tryVerify(function() { return Tree.findNamed(scene(), "dialogTitle") !== null }, 20000, "the question")
                compare(Tree.findNamed(scene(), "dialogTitle").text, "Remove this rule?")
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return Tree.findNamed(scene(), "dialogTitle") === null }, 20000, "the question answered")
            }
            return [
                { tag: "the category menu", button: page => Tree.findNamed(page, "categoryDropdown"),
                  rounds: page => {
                      // The categories are the app's own list: its first three rows.
                      const rows = page.viewModel.categoryItems.slice(0, 3).map(e => e.label)
                      compare(rows[0], "All categories")
                      return [{ marked: rows[0], downs: 2, row: rows[1], chosen: shows(page, rows[1]) },
                              { marked: rows[1], downs: 2, row: rows[2], chosen: shows(page, rows[2]) }]
                  } },
                { tag: "a rule's menu", button: page => Tree.findNamed(Tree.findNamed(page, "rule_note-m-pb2"), "ruleMore"),
                  rounds: page => [{ marked: "", downs: 2, row: "Remove this rule", chosen: asksRemoval() },
                                   { marked: "", downs: 2, row: "Remove this rule", chosen: asksRemoval() }] },
            ]
        }
        function test_menusByKeyboard(data) {
            const page = openPage()
            const button = reached(() => data.button(page))
            for (let i = 0; i < 120 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the menu's button")
            chooseByKeys(button, data.rounds(page), data.tag)
            compare(profileService.requests("/notes/").filter(function(r) { return r.method === "DELETE" }).length, 0, "nothing removed")
        }

        // A rule's edit opened and closed from the keys (Escape, Cancel or Save) leaves them on
        // that rule's menu button with its ring, and a rule removed from its menu leaves them on
        // the menu of the rule now in its place: the next key acts there, instead of the keys
        // falling to the list, where the next Tab started again from its top.
        function test_keysStayByTheRuleTheyActedOn_data() {
            return [{ tag: "Escape", rule: "note-m-pb2", close: "", puts: 0, landsOn: "note-m-pb2" },
                    { tag: "Cancel", rule: "note-m-pb2", close: "cancelEdit", puts: 0, landsOn: "note-m-pb2" },
                    { tag: "Save", rule: "note-m-pb2", close: "saveEdit", puts: 1, landsOn: "note-m-pb2" },
                    { tag: "removed", rule: "note-m-pb1", close: "remove", puts: 0, landsOn: "note-m-pb2" }]
        }
        function test_keysStayByTheRuleTheyActedOn(data) {
            const page = openPage()
            profileService.clearJournal()
            const more = id => Tree.findNamed(Tree.findNamed(page, "rule_" + id), "ruleMore")
            const button = reached(() => more(data.rule))
            for (let i = 0; i < 120 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the rule's menu")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return menuHasKeys(button) }, 20000, "the menu opens")
            if (data.close === "remove") {
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Return)
                tryVerify(function() { return Tree.findNamed(scene(), "confirmButton") !== null }, 20000, "the question")
                const confirm = Tree.findNamed(scene(), "confirmButton")
                for (let i = 0; i < 4 && !confirm.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(confirm.activeFocus, "Tab reaches Remove")
                keyClick(Qt.Key_Return)
                awaitToast("Rule removed.")
                tryVerify(function() { return !Tree.findNamed(page, "rule_" + data.rule) })
            } else {
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Return)
                tryVerify(function() { const f = Tree.findNamed(page, "ruleEditField"); return f && f.editorFocused }, 20000, "the edit has the keys")
                type(" Today.")
                if (data.close === "") {
                    keyClick(Qt.Key_Escape)
                } else {
                    const pressed = Tree.findNamed(page, data.close)
                    for (let i = 0; i < 4 && !pressed.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(pressed.activeFocus, "Tab reaches " + data.close)
                    keyClick(Qt.Key_Return)
                }
                tryVerify(function() { return page.viewModel.editingId === "" }, 20000, "the edit closed")
                if (data.puts > 0)
                    awaitToast("Rule updated.")
            }
            tryVerify(function() { const m = more(data.landsOn); return m && m.activeFocus && m.visualFocus }, 20000,
                      "the rule's menu button has the keys with their ring, not " + root.Window.activeFocusItem)
            compare(profileService.requests("/notes/").filter(function(r) { return r.method === "PUT" }).length, data.puts)
        }

        function test_emptyTeachesARule_data() { return looks() }
        function test_emptyTeachesARule(data) {
            AppTheme.setModeOverride(data.mode)
            profileService.answerNext("GET", "/notes", 200, { status: "success", data: { items: [], pagination: { page: 1, limit: 200, total: 0, hasNext: false } } })
            const page = createTemporaryObject(playbooksPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            verify(Tree.findText(page, "I haven't learned any rules yet"), "the empty state")
            verify(!Tree.findNamed(page, "playbookFilters"), "no filters without rules")
            render("playbooks-empty-" + data.tag)
            const composer = AppScope.composer
            verify(composer, "the app's composer session")
            const before = composer.focusRequests
            mouseClick(reached(() => Tree.findNamed(page, "teachRule")))
            compare(composer.draft, "I have a rule: ")
            compare(composer.focusRequests, before + 1)
        }
    }
}

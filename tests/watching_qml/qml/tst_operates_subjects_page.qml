import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Watching
import "../../support/qml/tree.js" as H

// "What you run" against the local service, driven as a user: the sections by category, a
// rename on Enter (and a blank or unchanged name sending nothing), "Stop tracking" kept once and
// confirmed once, "Add a farm" sending "FARM", and the constituency picker (a country switch, the
// name searched once after the typing stops, a custom constituency sent as "REGION").
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: operatedPage; OperatesSubjectsPage { height: root.height } }
    // The page beside the shell's rail, as the app shows it.
    Component {
        id: besideRail
        Item {
            width: root.width
            height: root.height
            property alias page: railPage
            LeftRail { height: parent.height }
            OperatesSubjectsPage { id: railPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

    UserTestCase {
        name: "OperatesSubjectsPage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(watchingService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function scene() { return root.Window.window.contentItem }
        // Waits for the next frame: the sections that just came are laid out by then.
        function settle() {
            root.Window.window.update()
            verify(waitForRendering(scene(), 5000), "no frame drawn")
        }
        function init() {
            watchingService.reset()
            watchingService.addOperated("sub-owner-eastgate", "Eastgate North", "REGION")
            watchingService.addOperated("sub-owner-farm", "Hillside Farm", "FARM")
            watchingService.takeToasts()
        }
        function overlay() {
            const kids = scene().children
            for (let i = kids.length - 1; i >= 0; --i)
                if (kids[i].toString().indexOf("Overlay") >= 0)
                    return kids[i]
            return null
        }
        function cleanup() {
            while (watchingService.dialogs().length > 0)
                watchingService.answerDialog(false)
            testRouter.stop()
            AppTheme.setModeOverride("")
        }
        function headings(page) {
            const out = []
            for (let i = 0; i < 10; ++i) {
                const h = H.findShownNamed(page, "groupHeading_" + i)
                if (h)
                    out.push(h.text)
            }
            return out
        }

        function test_sectionsRenameRemove_data() { return looks() }
        function test_sectionsRenameRemove(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            compare(headings(page), ["CONSTITUENCIES", "FARMS", "BRANCHES", "PLACES"])
            compare(H.findShownNamed(page, "addAnother_2").text, "+ Add another branch")
            render("operated-" + data.tag)

            // Rename on Enter; the same name with blanks around it sends nothing.
            watchingService.clearJournal()
            const ward = H.findShownNamed(page, "operated_sub-owner-ward4")
            mouseClick(reached(() => H.findShownNamed(ward, "renameButton")))
            keySequence(StandardKey.SelectAll)
            type("Ward Four")
            keyClick(Qt.Key_Return)
            awaitToast("Renamed")
            const patches = watchingService.requests("/user/operates-subjects/", "PATCH")
            compare(patches.length, 1)
            compare(patches[0].body.name, "Ward Four")
            tryVerify(function() { return H.findShownNamed(H.findShownNamed(page, "operated_sub-owner-ward4"), "operatedName").text === "Ward Four" }, 20000)
            const renamed = H.findShownNamed(page, "operated_sub-owner-ward4")
            mouseClick(reached(() => H.findShownNamed(renamed, "renameButton")))
            keySequence(StandardKey.SelectAll)
            type("  Ward Four ")
            keyClick(Qt.Key_Return)
            mouseClick(reached(() => H.findShownNamed(renamed, "renameButton")))
            keySequence(StandardKey.SelectAll)
            type("   ")
            mouseClick(reached(() => H.findShownNamed(renamed, "saveButton")))
            wait(0)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(watchingService.requests("/user/operates-subjects/", "PATCH").length, 1)

            // "Stop tracking": kept once, then removed.
            for (const answer of [false, true]) {
                mouseClick(reached(() => H.findShownNamed(H.findShownNamed(page, "operated_sub-owner-farm"), "removeButton")))
                tryVerify(function() { return watchingService.dialogs().length === 1 })
                compare(watchingService.dialogs()[0], "Stop tracking \"Hillside Farm\"? | I'll stop watching this for you. You can add it back any time.")
                watchingService.answerDialog(answer)
                tryVerify(function() { return watchingService.dialogs().length === 0 })
                tryVerify(function() { return H.findText(scene(), "Keep it") === null }, 20000)
            }
            awaitToast("Removed")
            compare(watchingService.requests("/user/operates-subjects/", "DELETE").length, 1)
            tryVerify(function() { return vm.groups.length === 3 }, 20000)
        }

        // "Rename" gives the field the stored name with the caret after it, so words typed at
        // once go on at its end: by the mouse, by the keyboard, and opened again after Escape.
        function test_renameTypesOnAfterTheName_data() {
            return [
                { tag: "mouse", keys: false, again: false },
                { tag: "keyboard", keys: true, again: false },
                { tag: "opened again after Escape", keys: false, again: true },
            ]
        }
        function test_renameTypesOnAfterTheName(data) {
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            watchingService.clearJournal()
            const row = () => H.findShownNamed(page, "operated_sub-owner-ward4")
            const stored = H.findShownNamed(row(), "operatedName").text
            const start = () => {
                const button = reached(() => H.findShownNamed(row(), "renameButton"))
                if (data.keys) {
                    button.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(button)
                }
                tryVerify(function() { const f = H.findShownNamed(row(), "renameField"); return f !== null && f.editorFocused }, 20000, "the field took no keys")
            }
            start()
            if (data.again) {
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return H.findShownNamed(row(), "renameField") === null }, 20000, "Escape left the field open")
                start()
            }
            type(" East")
            compare(H.findShownNamed(row(), "renameField").text, stored + " East")
            keyClick(Qt.Key_Return)
            awaitToast("Renamed")
            const patches = watchingService.requests("/user/operates-subjects/", "PATCH")
            compare(patches.length, 1)
            compare(patches[0].body.name, stored + " East")
        }

        // A rename the service does not take keeps the field open with the typed name and says
        // why: the service's reason for a name longer than it takes, else a try again. Enter again
        // sends the name once more, and the field closes when it is taken.
        function test_failedRenameKeepsTheName_data() {
            return [
                { tag: "name too long", paste: "W".repeat(2001), status: 0,
                  toast: "Rename failed / Field name is longer than 2000 characters" },
                { tag: "service down", typed: "Ward Four", status: 500, toast: "Rename failed / Please try again." },
            ]
        }
        function test_failedRenameKeepsTheName(data) {
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            watchingService.wordToastsWithMessages()
            if (data.status)
                watchingService.answerNext("PATCH", "/user/operates-subjects/:id", data.status)
            watchingService.clearJournal()
            const row = () => H.findShownNamed(page, "operated_sub-owner-ward4")
            mouseClick(reached(() => H.findShownNamed(row(), "renameButton")))
            keySequence(StandardKey.SelectAll)
            if (data.paste) {
                watchingService.setClipboard(data.paste)
                keySequence(StandardKey.Paste)
            } else {
                type(data.typed)
            }
            const typed = data.paste || data.typed
            keyClick(Qt.Key_Return)
            awaitToast(data.toast)
            compare(watchingService.requests("/user/operates-subjects/", "PATCH").length, 1)
            const field = H.findShownNamed(row(), "renameField")
            verify(field !== null, "the field closed after the failure")
            compare(field.text, typed)
            compare(vm.renameText, typed)
            if (data.paste)
                return
            keyClick(Qt.Key_Return)
            awaitToast("Renamed")
            compare(watchingService.requests("/user/operates-subjects/", "PATCH").length, 2)
            tryVerify(function() { return H.findShownNamed(row(), "renameField") === null }, 20000, "the field stayed open")
            compare(H.findShownNamed(row(), "operatedName").text, "Ward Four")
        }

        // A rename under way, then the page left by the rail. A name that changes what is stored
        // asks: Cancel stays on the page with the typed name still in its field, asked again Save
        // sends it and goes where the rail points.
        // The stored name with blanks around it, or a blank name, is no change: no question.
        function test_renameLeftByTheRail_data() {
            return [
                { tag: "a new name", typed: "Ward Four", asks: true },
                { tag: "the same name with blanks", typed: "  %NAME% ", asks: false },
                { tag: "blanks", typed: "   ", asks: false },
            ]
        }
        function test_renameLeftByTheRail(data) {
            testRouter.start("/profile")
            AppScope.router.push("/profile/operates-subjects")
            const frame = createTemporaryObject(besideRail, root)
            const vm = frame.page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            watchingService.clearJournal()
            const stored = H.findShownNamed(H.findShownNamed(frame.page, "operated_sub-owner-ward4"), "operatedName").text
            mouseClick(reached(() => H.findShownNamed(H.findShownNamed(frame.page, "operated_sub-owner-ward4"), "renameButton")))
            keySequence(StandardKey.SelectAll)
            type(data.typed.replace("%NAME%", stored))
            if (!data.asks) {
                mouseClick(reached(() => H.findShownNamed(frame, "rail_dashboard")))
                tryCompare(AppScope.router, "path", "/dashboard", 20000)
                verify(H.findText(overlay(), "Unsaved Changes") === null, "asked about no change")
                compare(watchingService.requests("/user/operates-subjects/", "PATCH").length, 0)
                return
            }
            for (const answer of ["cancelButton", "saveButton"]) {
                mouseClick(reached(() => H.findShownNamed(frame, "rail_dashboard")))
                let button = null
                tryVerify(function() { button = H.findShownNamed(overlay(), answer); return button !== null }, 20000, "no question")
                verify(H.findText(overlay(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(button)
                if (answer === "cancelButton") {
                    tryVerify(function() { return H.findShownNamed(overlay(), answer) === null })
                    compare(AppScope.router.path, "/profile/operates-subjects", "Cancel left the page")
                    const field = H.findShownNamed(H.findShownNamed(frame.page, "operated_sub-owner-ward4"), "renameField")
                    verify(field !== null, "Cancel closed the rename")
                    compare(field.text, data.typed)
                }
            }
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            awaitToast("Renamed")
            const patches = watchingService.requests("/user/operates-subjects/", "PATCH")
            compare(patches.length, 1)
            compare(patches[0].body.name, "Ward Four")
        }

        // Inside a team without "subjects_management" (the seed's staff member): the sections,
        // but no rename, remove or add, and nothing sent.
        function test_withoutTheRightToManage() {
            verify(watchingService.actForTeam("usr-mendara-staff", "usr-mendara-owner"), "the staff member acts for the owner")
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            verify(!vm.canManage)
            const ward = H.findShownNamed(page, "operated_sub-owner-ward4")
            verify(ward, "the list is shown")
            // Hidden controls are not found.
            for (const name of ["renameButton", "removeButton"])
                verify(!H.findShownNamed(ward, name), name + " is hidden")
            verify(H.findShownNamed(page, "groupHeading_0"), "the sections are shown")
            for (let i = 0; i < vm.groups.length; ++i)
                verify(!H.findShownNamed(page, "addAnother_" + i), "no add in section " + i)
            watchingService.clearJournal()
            vm.rename("sub-owner-ward4", "Ward Four")
            verify(!vm.busy, "no change under way")
            vm.remove("sub-owner-ward4")
            // The question is asked at once when it is asked at all.
            compare(watchingService.dialogs().length, 0)
            compare(watchingService.requests("/user/operates-subjects/", "PATCH").length, 0)
        }

        // An add the service refuses says why when the service said it (a subject run already, a
        // name longer than it takes): sent again it would be refused again. Any other failure asks
        // to try again. The dialog stays with the name typed.
        function test_refusedAddSaysWhy_data() {
            return [
                { tag: "operated already", typed: "hillside farm", status: 0,
                  toast: "Could not add / This subject is operated already" },
                { tag: "name too long", paste: "F".repeat(2001), status: 0,
                  toast: "Could not add / Field name is longer than 2000 characters" },
                { tag: "service down", typed: "North Field", status: 500, toast: "Could not add / Please try again." },
            ]
        }
        function test_refusedAddSaysWhy(data) {
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            watchingService.wordToastsWithMessages()
            if (data.status)
                watchingService.answerNext("POST", "/user/operates-subjects", data.status)
            watchingService.clearJournal()
            mouseClick(reached(() => H.findShownNamed(page, "addAnother_1")))
            tryVerify(function() { return H.findShownNamed(scene(), "namedAddField") !== null }, 20000)
            compare(H.findShownNamed(scene(), "namedAddTitle").text, "Add a farm")
            mouseClick(reached(() => H.findShownNamed(scene(), "namedAddField")))
            if (data.paste) {
                watchingService.setClipboard(data.paste)
                keySequence(StandardKey.Paste)
            } else {
                type(data.typed)
            }
            keyClick(Qt.Key_Return)
            awaitToast(data.toast)
            compare(watchingService.requests("/user/operates-subjects", "POST").length, 1)
            const field = H.findShownNamed(scene(), "namedAddField")
            verify(field !== null, "the dialog closed")
            compare(field.text, data.paste || data.typed)
        }

        // Escape while an add is out leaves the dialog open with the name typed: the answer is held
        // until the Escape has been pressed, then the add is told and the dialog closes. The named
        // dialog and the picker's custom constituency.
        function test_escapeWhileAdding_data() {
            return [
                { tag: "named", opener: "addAnother_1", field: "namedAddField" },
                { tag: "custom constituency", opener: "addAnother_0", field: "customField" },
            ]
        }
        function test_escapeWhileAdding(data) {
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            settle()
            mouseClick(reached(() => H.findShownNamed(page, data.opener)))
            if (data.field === "customField") {
                tryVerify(function() { const f = H.findShownNamed(scene(), "searchField"); return f !== null && f.visible }, 20000)
                mouseClick(reached(() => H.findShownNamed(scene(), "addCustomMode")))
            }
            mouseClick(reached(() => H.findShownNamed(scene(), data.field)))
            type("North Field")
            watchingService.clearJournal()
            watchingService.holdAnswer("POST", "/user/operates-subjects")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return watchingService.heldAnswers() === 1 }, 20000)
            keyClick(Qt.Key_Escape)
            const field = H.findShownNamed(scene(), data.field)
            verify(field !== null && field.visible, "Escape closed the dialog while it added")
            compare(field.text, "North Field")
            watchingService.releaseAnswers()
            awaitToast("Added \"North Field\"")
            tryVerify(function() { const f = H.findShownNamed(scene(), data.field); return f === null || !f.visible }, 20000)
            compare(watchingService.requests("/user/operates-subjects", "POST").length, 1)
        }

        function test_addNamedAndPicked() {
            AppTheme.setModeOverride("light")
            const page = createTemporaryObject(operatedPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.firstLoad && vm.groups.length === 4 }, 20000)
            // The sections are laid out in the next frame.
            settle()
            watchingService.clearJournal()

            // "Add another farm": the named dialog sends the category upper-cased.
            mouseClick(reached(() => H.findShownNamed(page, "addAnother_1")))
            tryVerify(function() { return H.findShownNamed(scene(), "namedAddField") !== null }, 20000)
            compare(H.findShownNamed(scene(), "namedAddTitle").text, "Add a farm")
            mouseClick(reached(() => H.findShownNamed(scene(), "namedAddField")))
            type("North Field")
            keyClick(Qt.Key_Return)
            awaitToast("Added \"North Field\"")
            const posts = watchingService.requests("/user/operates-subjects", "POST")
            compare(posts.length, 1)
            compare(posts[0].body.category, "FARM")
            compare(posts[0].body.name, "North Field")

            // The picker: opened with a search for India; the name searched once after typing.
            watchingService.clearJournal()
            // The named dialog has gone (its closing keeps the page under its overlay a moment).
            tryVerify(function() { const f = H.findShownNamed(scene(), "namedAddField"); return f === null || !f.visible }, 20000)
            mouseClick(reached(() => H.findShownNamed(page, "addAnother_0")))
            tryVerify(function() { const f = H.findShownNamed(scene(), "searchField"); return f !== null && f.visible }, 20000)
            tryVerify(function() { return watchingService.requests("/catalog/constituencies").length === 1 }, 20000)
            compare(watchingService.requests("/catalog/constituencies")[0].query.country, "IN")
            mouseClick(reached(() => H.findShownNamed(scene(), "searchField")))
            type("Nag")
            tryVerify(function() { return watchingService.requests("/catalog/constituencies").length === 2 }, 20000)
            wait(400)  // nothing marks a request that is not sent: a pause, then the check that none went out
            compare(watchingService.requests("/catalog/constituencies").length, 2)
            compare(watchingService.requests("/catalog/constituencies")[1].query.q, "Nag")
            tryVerify(function() { return H.findShownNamed(scene(), "result_0") !== null }, 20000)
            render("operated-picker-light")
            mouseClick(reached(() => H.findShownNamed(H.findShownNamed(scene(), "countryChoice"), "segment1")))
            tryVerify(function() { return watchingService.requests("/catalog/constituencies").length === 3 }, 20000)
            compare(watchingService.requests("/catalog/constituencies")[2].query.country, "US")

            // A custom constituency, trimmed, as REGION.
            mouseClick(reached(() => H.findShownNamed(scene(), "addCustomMode")))
            tryVerify(function() { return H.findShownNamed(scene(), "customField") !== null }, 20000)
            type("  Lake Ward ")
            keyClick(Qt.Key_Return)
            awaitToast("Added \"Lake Ward\"")
            const custom = watchingService.requests("/user/operates-subjects", "POST")
            compare(custom.length, 1)
            compare(custom[0].body.category, "REGION")
            compare(custom[0].body.name, "Lake Ward")
        }
    }
}

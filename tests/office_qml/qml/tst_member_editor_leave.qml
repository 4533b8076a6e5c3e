import QtQuick
import QtTest
import QtQuick.Controls.Basic
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Office

// The member editor left with an edit unsaved (a typed introduction, a switched permission), each
// way a user leaves it: the rail, a row of a menu column, its own Cancel. It asks first; "Cancel"
// stays on the editor with the edits, "Discard" goes where the user went, "Save" saves and then
// goes. With nothing edited it goes at once.
Item {
    id: root
    width: 1300
    height: 900
    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { id: dialogs; anchors.fill: parent }

    readonly property string editorPath: "/team/member/usr-mendara-staff/edit"
    Component {
        id: shellLike
        Item {
            width: root.width
            height: root.height
            property alias page: editorPage
            LeftRail { height: parent.height }
            MenuListColumn { x: 72; height: parent.height; kind: "commandCenter" }
            TeamMemberEditPage {
                id: editorPage
                x: 352
                width: parent.width - 352
                height: parent.height
                route: ({ inputs: { userId: "usr-mendara-staff" } })
            }
        }
    }

    // The member's page under the editor, as the shell stacks them: the router's location
    // pushes the editor over the page and pops it again.
    readonly property string memberPath: "/team/member/usr-mendara-staff"
    Component {
        id: stackLike
        StackView {
            id: stack
            width: root.width
            height: root.height
            initialItem: TeamMemberDetailPage { route: ({ inputs: { userId: "usr-mendara-staff" } }) }
            Component { id: stackedEditor; TeamMemberEditPage { route: ({ inputs: { userId: "usr-mendara-staff" } }) } }
            Connections {
                target: AppScope.router
                function onLocationChanged() {
                    if (AppScope.router.path === root.editorPath && stack.depth === 1)
                        stack.push(stackedEditor)
                    else if (AppScope.router.path === root.memberPath && stack.depth > 1)
                        stack.pop()
                }
            }
        }
    }

    // The visible item named `name` under `item`, the window's overlay (dialogs) included.
    function findShown(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findShown(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }
    function inWindow(name) { return findShown(root.Window.window.contentItem.parent || root.Window.window.contentItem, name) }

    UserTestCase {
        name: "MemberEditorLeave"
        when: windowShown

        function cleanup() {
            while (DialogService.count > 0)
                DialogService.closeAll()
            testRouter.stop()
        }

        function open() {
            testRouter.start("/team")
            AppScope.router.push(root.editorPath)
            compare(AppScope.router.path, root.editorPath)
            const frame = createTemporaryObject(shellLike, root)
            tryVerify(() => findChild(frame.page, "pageState_content") !== null, 20000)
            return frame
        }
        // Types into the introduction and switches a permission, as a user does.
        function edit(page) {
            const intro = findChild(page, "introductionField")
            mouseClick(reached(intro))
            verify(intro.editorFocused, "the introduction did not take the click")
            for (const c of " Hi")
                keyClick(c)
            verify(page.viewModel.introduction.indexOf(" Hi") >= 0, "typing did not reach the introduction: " + page.viewModel.introduction)
            const row = findChild(page, "perm_calendar_management")
            mouseClick(reached(() => findChild(row, "switch")))
            verify(page.viewModel.hasUnsavedChanges())
        }
        // Scrolls the lists holding `item` until it shows, as a user does, then clicks it.
        function leave(frame, way) {
            const target = findShown(frame, way)
            verify(target, way + " not shown")
            for (let f = target.parent; f; f = f.parent) {
                if (f.contentY === undefined || f.contentHeight === undefined || f.contentHeight <= f.height)
                    continue
                const y = target.mapToItem(f.contentItem, 0, 0).y
                f.contentY = Math.max(0, Math.min(y - f.height / 2, f.contentHeight - f.height))
            }
            const at = target.mapToItem(root, target.width / 2, target.height / 2)
            verify(at.y > 0 && at.y < root.height, way + " is out of sight at " + at.y)
            mouseClick(reached(target))
        }
        function answer(button) {
            tryVerify(() => inWindow(button) !== null, 20000, "the unsaved-changes question did not come")
            mouseClick(reached(() => inWindow(button)))
            tryVerify(() => DialogService.count === 0, 20000, "the question stayed open")
        }

        function test_leaving_data() {
            return [
                { tag: "by the rail", way: "rail_dashboard", to: "/dashboard" },
                { tag: "by a menu column", way: "menuRow_Pipeline", to: "/pipeline" },
                { tag: "by its Cancel", way: "cancelEdit", to: "/team" },
            ]
        }
        function test_leaving(data) {
            const frame = open()
            const vm = frame.page.viewModel
            edit(frame.page)
            const intro = vm.introduction
            leave(frame, data.way)
            answer("cancelButton")
            compare(AppScope.router.path, root.editorPath, "cancel left the editor")
            compare(vm.introduction, intro, "cancel lost the typed introduction")
            verify(vm.hasUnsavedChanges(), "cancel lost the edits")
            leave(frame, data.way)
            answer("discardButton")
            tryCompare(AppScope.router, "path", data.to)
        }

        function test_savingThenLeaving() {
            const frame = open()
            const vm = frame.page.viewModel
            edit(frame.page)
            const intro = vm.introduction
            leave(frame, "rail_dashboard")
            answer("saveButton")
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            // What the service holds now is what was typed.
            testRouter.start("/team")
            AppScope.router.push(root.editorPath)
            const again = createTemporaryObject(shellLike, root)
            tryVerify(() => findChild(again.page, "pageState_content") !== null, 20000)
            compare(again.page.viewModel.introduction, intro)
            verify(!again.page.viewModel.hasUnsavedChanges())
            // The seed again, for the suite's other cases (the reseed drops the issued tokens).
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // "Save changes" pressed, then the rail while the save waits for its answer: the edits are
        // on their way, so the editor goes without asking, the page goes with it, and the save
        // still writes the role and introduction after the rights and tells how it went.
        function test_leavingWhileSaving_data() {
            return [
                { tag: "saved", fail: false },
                { tag: "the profile write fails", fail: true },
            ]
        }
        function test_leavingWhileSaving(data) {
            const frame = open()
            edit(frame.page)
            const intro = frame.page.viewModel.introduction
            officeService.clearJournal()
            officeService.takeToasts()
            officeService.holdAnswer("PATCH", "/teams/members/:userId/permissions")
            if (data.fail)
                officeService.failNext("PATCH", "/teams/members/:userId")
            mouseClick(reached(() => findShown(frame, "saveChanges")))
            tryVerify(() => officeService.heldAnswers() === 1, 20000, "the save did not go out")
            leave(frame, "rail_dashboard")
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(DialogService.count, 0, "leaving while the save ran asked about unsaved changes")
            // The shell drops the page it left.
            frame.destroy()
            tryVerify(() => findChild(root, "teamMemberEditPage") === null, 20000, "the editor stayed")
            officeService.releaseAnswers()
            const memberPath = "/teams/members/usr-mendara-staff"
            tryVerify(() => officeService.requestCount("PATCH", memberPath) === 2, 20000, "the role and introduction were not sent")
            const sent = officeService.requests(memberPath, "PATCH").find(r => r.path === memberPath)
            compare(sent.body.introduction, intro)
            let seen = []
            const told = data.fail ? "Failed to save changes" : "Member updated"
            tryVerify(() => {
                seen = seen.concat(officeService.takeToasts())
                return seen.some(t => t.startsWith(told))
            }, 20000, "not told: " + JSON.stringify(seen))
            if (!data.fail) {
                testRouter.start("/team")
                AppScope.router.push(root.editorPath)
                const again = createTemporaryObject(shellLike, root)
                tryVerify(() => findChild(again.page, "pageState_content") !== null, 20000)
                compare(again.page.viewModel.introduction, intro)
            }
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // Remove confirmed, then the rail while the removal waits for its answer: the page goes,
        // and the removal still says it was done.
        function test_leavingWhileRemoving() {
            const frame = open()
            edit(frame.page)
            officeService.takeToasts()
            officeService.holdAnswer("DELETE", "/teams/members/:userId")
            leave(frame, "removeMember")
            const dialog = findChild(frame.page, "removeDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(reached(() => findChild(dialog, "confirmButton")))
            tryCompare(dialog, "visible", false)
            tryVerify(() => officeService.heldAnswers() === 1, 20000, "the removal did not go out")
            leave(frame, "rail_dashboard")
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            compare(DialogService.count, 0, "leaving while the removal ran asked about unsaved changes")
            frame.destroy()
            tryVerify(() => findChild(root, "teamMemberEditPage") === null, 20000, "the editor stayed")
            officeService.releaseAnswers()
            let seen = []
            tryVerify(() => {
                seen = seen.concat(officeService.takeToasts())
                return seen.some(t => t.endsWith(" removed from team"))
            }, 20000, "not told: " + JSON.stringify(seen))
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // Saved from the editor, the member's page it goes back to shows what was saved at once.
        function test_memberPageShowsTheSavedEdit() {
            testRouter.start("/team")
            AppScope.router.push(root.memberPath)
            const stack = createTemporaryObject(stackLike, root)
            const member = stack.currentItem
            tryVerify(() => findChild(member, "pageState_content") !== null, 20000)
            const before = member.viewModel.introduction
            // "Edit" stands in the shell's top bar, which this frame has not: what it runs.
            verify(member.viewModel.canEdit)
            member.viewModel.edit()
            tryVerify(() => stack.depth === 2 && !stack.busy && findChild(stack.currentItem, "pageState_content") !== null, 20000,
                      "the editor did not open")
            const editor = stack.currentItem
            const intro = findChild(editor, "introductionField")
            mouseClick(reached(intro))
            verify(intro.editorFocused, "the introduction did not take the click")
            for (const c of " Hi")
                keyClick(c)
            mouseClick(reached(() => findShown(editor, "saveChanges")))
            tryVerify(() => stack.depth === 1 && !stack.busy, 20000, "the editor did not close")
            tryCompare(member.viewModel, "introduction", before + " Hi", 20000)
            tryVerify(() => findChild(member, "pageState_content") !== null, 20000)
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // "Save changes" is in view under the form wherever the permissions are scrolled, and
        // saves from there.
        function test_saveInViewWhereverScrolled_data() {
            return [
                { tag: "at the top", toEnd: false },
                { tag: "scrolled to the end", toEnd: true },
            ]
        }
        function test_saveInViewWhereverScrolled(data) {
            const frame = open()
            const page = frame.page
            const row = findChild(page, "perm_calendar_management")
            mouseClick(reached(() => findChild(row, "switch")))
            verify(page.viewModel.hasUnsavedChanges())
            const flick = findChild(page, "editorContent")
            verify(flick.contentHeight > flick.height * 2, "the form is longer than the page")
            if (data.toEnd) {
                for (let i = 0; i < 60; ++i)
                    mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -240)
                tryVerify(() => flick.atYEnd, 20000, "the wheel scrolled the form to its end")
            }
            const save = findShown(frame, "saveChanges")
            verify(save, "Save changes")
            const at = save.mapToItem(root, save.width / 2, save.height / 2)
            verify(at.y > 0 && at.y < root.height, "Save changes out of sight at " + at.y)
            mouseClick(reached(save))
            tryCompare(AppScope.router, "path", "/team", 20000)
            verify(!page.viewModel.hasUnsavedChanges())
            officeService.reset()
            officeService.signInAs("usr-mendara-owner")
        }

        // The introduction typed into, the form scrolled by the wheel to "Remove" at its end, and
        // the removal confirmed and failed: the form stays at its end, "Remove" under the pointer
        // for another try, instead of jumping back up to the introduction the keys were left in.
        function test_failedRemovalKeepsTheFormWhereScrolled() {
            const frame = open()
            const page = frame.page
            const intro = findChild(page, "introductionField")
            mouseClick(reached(intro))
            verify(intro.editorFocused, "the introduction did not take the click")
            for (const c of " Hi")
                keyClick(c)
            const flick = findChild(page, "editorContent")
            for (let i = 0; i < 60; ++i)
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -240)
            tryVerify(() => flick.atYEnd, 20000, "the wheel scrolled the form to its end")
            const scrolled = flick.contentY
            officeService.takeToasts()
            officeService.failNext("DELETE", "/teams/members/:userId")
            const remove = findShown(frame, "removeMember")
            const at = remove.mapToItem(root, remove.width / 2, remove.height / 2)
            mouseClick(reached(remove))
            const dialog = findChild(page, "removeDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(reached(() => findChild(dialog, "confirmButton")))
            let seen = []
            tryVerify(() => {
                seen = seen.concat(officeService.takeToasts())
                return seen.some(t => t.startsWith("Failed to remove member"))
            }, 20000, "the failure was not told: " + JSON.stringify(seen))
            tryVerify(() => !page.viewModel.busy, 20000)
            compare(flick.contentY, scrolled, "the form jumped away from where it was scrolled")
            const now = remove.mapToItem(root, remove.width / 2, remove.height / 2)
            compare(now.y, at.y, "Remove moved from under the pointer")
            verify(page.viewModel.introduction.endsWith(" Hi"), "the typed introduction was lost")
        }

        function test_leavingWithNothingEdited() {
            const frame = open()
            leave(frame, "rail_dashboard")
            tryCompare(AppScope.router, "path", "/dashboard")
            compare(DialogService.count, 0)
        }
    }
}

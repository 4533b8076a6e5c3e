import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Watching
import "../../support/qml/tree.js" as H

// The watched subjects page against the local service's seed, driven as a user: the sorted list
// with an untitled subject, a row opened to its details, "Stop watching" from a row's menu
// (declined once, then confirmed: the row leaves and the list is read again), the composer seeded,
// and the watched list failing: the error card with "Retry". Renders in both themes.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: subjectsPage; SubjectsPage { height: root.height } }

    UserTestCase {
        name: "SubjectsPage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(watchingService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function init() {
            watchingService.reset()
            watchingService.takeToasts()
        }
        function cleanup() {
            while (watchingService.dialogs().length > 0)
                watchingService.answerDialog(false)
            AppTheme.setModeOverride("")
        }


        // In a window shorter than the list, Tab goes down every subject's stops (its card when it
        // opens, then its "More") and Shift+Tab back up the same stops, the rows scrolled away and
        // made again included.
        function test_tabStepsThroughEverySubject() {
            const page = createTemporaryObject(subjectsPage, root, { width: root.width })
            page.height = 420
            tryVerify(() => !page.viewModel.loading && page.viewModel.rows.count > 6, 20000)
            const view = H.findAnyNamed(page, "subjectsList")
            tryVerify(() => view.contentHeight > view.height * 2, 20000, "a longer list than the window shows")
            const stops = []
            for (let i = 0; i < page.viewModel.rows.count; ++i) {
                if (page.viewModel.rows.get(i).hasMore)
                    stops.push("card@" + i)
                if (page.viewModel.canManage)
                    stops.push("more@" + i)
            }
            verify(stops.length > 6, "rows with stops")
            const focused = () => {
                const item = root.Window.activeFocusItem
                for (let p = item; p; p = p.parent) {
                    const name = String(p.objectName)
                    if (name.indexOf("subjectRow_") === 0)
                        return (p === item ? "card@" : item.objectName === "subjectMore" ? "more@" : "other@") + name.substring(11)
                }
                return item ? "outside:" + item.objectName : ""
            }
            for (let i = 0; i < 30 && focused() !== stops[0]; ++i)
                keyClick(Qt.Key_Tab)
            compare(focused(), stops[0], "Tab reaches the first subject")
            for (let i = 1; i < stops.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused(), stops[i], "Tab from " + stops[i - 1])
            }
            for (let i = stops.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(focused(), stops[i], "Shift+Tab from " + stops[i + 1])
            }
        }
        function test_listAndStop_data() { return looks() }
        function test_listAndStop(data) {
            AppTheme.setModeOverride(data.mode)
            watchingService.clearJournal()
            const page = createTemporaryObject(subjectsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 11 }, 20000)
            compare(watchingService.requests("/subjects")[0].target, "/subjects?limit=100")
            // Sorted by name, lower-cased: the untitled one first, then "Bus route cuts".
            compare(H.findShownNamed(H.findShownNamed(page, "subjectRow_0"), "subjectName").text, "(Untitled)")
            compare(H.findShownNamed(H.findShownNamed(page, "subjectRow_1"), "subjectName").text, "Bus route cuts")
            compare(vm.summary, "11 subjects")
            render("subjects-list-" + data.tag)

            // "Councillor Ada Brennan" has metadata: a tap opens it.
            const rival = H.findShownNamed(page, "subjectRow_2")
            compare(H.findShownNamed(rival, "subjectName").text, "Councillor Ada Brennan")
            compare(H.findShownNamed(rival, "subjectAliases").text, "Also known as Ada Brennan, Cllr Brennan")
            verify(!H.findShownNamed(rival, "subjectDetails"))
            mouseClick(reached(rival), 400, 12)
            tryVerify(function() { return H.findShownNamed(rival, "subjectDetails") !== null })
            verify(H.findText(rival, "per-gb-brennan"), "the matched id")
            render("subjects-expanded-" + data.tag)

            // Stop watching, declined, then confirmed.
            for (const answer of [false, true]) {
                mouseClick(reached(() => H.findShownNamed(H.findShownNamed(page, "subjectRow_1"), "subjectMore")))
                const menu = H.findShownNamed(H.findShownNamed(page, "subjectRow_1"), "subjectMenu")
                tryVerify(function() { return menu.shown })
                menu.selected("stop")
                tryVerify(function() { return watchingService.dialogs().length === 1 })
                compare(watchingService.dialogs()[0],
                        "Stop watching \"Bus route cuts\"? | I'll stop bringing this up in your briefs. You can always start watching again later.")
                watchingService.answerDialog(answer)
                tryVerify(function() { return watchingService.dialogs().length === 0 })
            }
            tryVerify(function() { return watchingService.requests("/subjects", "DELETE").length === 1 }, 20000)
            compare(watchingService.requests("/subjects", "DELETE")[0].path, "/subjects/wsub-mendara-buses")
            tryVerify(function() { return !vm.loading && vm.rows.count === 10 }, 20000)
            compare(watchingService.requests("/subjects", "GET").length, 2)
            verify(watchingService.requests("/user/operates-subjects").length === 0, "no scope deleted")
        }

        function test_watchSomethingNew() {
            const page = createTemporaryObject(subjectsPage, root, { width: root.width })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            AppScope.composer.clearDraft()
            const add = H.findShownNamed(page, "watchSomethingNew") || H.findShownNamed(root.Window.window.contentItem, "watchSomethingNew")
            if (add)
                mouseClick(reached(add))
            else
                page.viewModel.watchSomethingNew()
            compare(AppScope.composer.draft, "I'd like to start watching ")
            AppScope.composer.clearDraft()
            // A long press asks to stop watching.
            const row = H.findShownNamed(page, "subjectRow_1")
            mousePress(reached(row), 300, 12)
            tryVerify(function() { return watchingService.dialogs().length === 1 }, 20000)
            mouseRelease(row, 300, 12)
            watchingService.answerDialog(false)
        }

        // Inside a team without "subjects_management": the list, but no add, menu or long press.
        function test_withoutTheRightToManage() {
            verify(watchingService.actForTeam("usr-mendara-staff", "usr-mendara-owner"), "the staff member acts for the owner")
            const page = createTemporaryObject(subjectsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return !vm.loading && vm.rows.count === 11 }, 20000)
            verify(!vm.canManage)
            compare(page.actions.length, 0)
            const row = H.findShownNamed(page, "subjectRow_1")
            verify(!H.findShownNamed(row, "subjectMore"), "no menu")
            mousePress(reached(row), 300, 12)
            mouseRelease(row, 300, 12, Qt.LeftButton, Qt.NoModifier, 900)
            wait(0)  // nothing marks a dialog that does not open: one turn, then the check
            compare(watchingService.dialogs().length, 0)
            compare(vm.rows.count, 11)
        }

        // The watched list failing once is an error with Retry, whatever the operated subjects
        // hold: those are read only when the workspace has no watched list (404), and both failing
        // is the error too. Retry reads the watched list, whose rows stop through "/subjects".
        function test_failedLoadRetries_data() {
            return [
                { tag: "watched list fails", answers: [["GET", "/subjects", 500]], operatesRead: 0 },
                { tag: "no watched route, operated fail", answers: [["GET", "/subjects", 404], ["GET", "/user/operates-subjects", 500]], operatesRead: 1 }
            ]
        }
        function test_failedLoadRetries(data) {
            for (const a of data.answers)
                watchingService.answerNext(a[0], a[1], a[2])
            watchingService.clearJournal()
            const page = createTemporaryObject(subjectsPage, root, { width: root.width })
            const vm = page.viewModel
            tryVerify(function() { return vm.errorMessage.length > 0 }, 20000)
            verify(H.findShownNamed(page, "subjectsError"), "the error card, not the empty state")
            verify(H.findText(page, "I had trouble loading what you're watching"))
            verify(!H.findShownNamed(page, "subjectsEmpty"))
            compare(vm.rows.count, 0)
            verify(!H.findShownNamed(page, "subjectRow_0"), "no row to stop")
            compare(watchingService.requests("/user/operates-subjects").length, data.operatesRead)
            if (data.tag === "watched list fails")
                render("subjects-error-light")
            mouseClick(reached(() => H.findShownNamed(page, "subjectsRetry")))
            tryVerify(function() { return !vm.loading && vm.rows.count === 11 }, 20000)
            compare(H.findShownNamed(H.findShownNamed(page, "subjectRow_1"), "subjectName").text, "Bus route cuts")
            compare(watchingService.requests("/user/operates-subjects").length, data.operatesRead)

            mouseClick(reached(() => H.findShownNamed(H.findShownNamed(page, "subjectRow_1"), "subjectMore")))
            const menu = H.findShownNamed(H.findShownNamed(page, "subjectRow_1"), "subjectMenu")
            tryVerify(function() { return menu.shown })
            menu.selected("stop")
            tryVerify(function() { return watchingService.dialogs().length === 1 })
            watchingService.answerDialog(true)
            tryVerify(function() { return watchingService.requests("/subjects", "DELETE").length === 1 }, 20000)
            compare(watchingService.requests("/subjects", "DELETE")[0].path, "/subjects/wsub-mendara-buses")
            compare(watchingService.requests("/user/operates-subjects", "DELETE").length, 0)
        }
    }
}

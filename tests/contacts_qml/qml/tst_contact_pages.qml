import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Contacts

// The address book pages against the local service's seed, in both themes at a narrow and a wide
// width: the contacts page's tabs, search, filter, empty and loading states; a contact page with
// its occasions counted from a pinned day; the new and edit forms with their checks; the new list
// form; a list page in and out of selection with its add-members sheet. Renders go to
// APP_RENDER_DIR.
Item {
    id: root
    width: 1200
    height: 900

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    // As the app's root has it: confirmations open as dialogs over the page.
    DialogHost {}

    // No width here: a binding declared in the component would win over the width a case passes.
    Component { id: contactsPage; ContactsPage { implicitHeight: root.height } }
    Component { id: contactPage; ContactDetailPage { height: root.height } }
    Component { id: newContactPage; NewContactPage { height: root.height } }
    Component { id: editContactPage; EditContactPage { height: root.height } }
    Component { id: newListPage; NewContactListPage { height: root.height } }
    Component { id: listPage; ContactListDetailPage { height: root.height } }
    // The window's toasts, over every sheet as in the app (made once the window is there, so
    // that it finds the window's overlay).
    Component { id: toastHost; ToastHost {} }
    Component { id: signalSpy; SignalSpy {} }

    // A list property is not a JS array: look for an item in it by hand.
    function among(kids, item) {
        for (let i = 0; i < kids.length; ++i) {
            if (kids[i] === item)
                return true
        }
        return false
    }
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
        return item.contentItem && !among(kids, item.contentItem) ? find(item.contentItem, objectName) : null
    }
    // The visible item named `objectName` (a page's top bar may hold a hidden copy of an action).
    function findShown(item, objectName) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findShown(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem && !among(kids, item.contentItem) ? findShown(item.contentItem, objectName) : null
    }
    function findText(item, text) {
        if (!item)
            return null
        if (item.text === text && item.visible)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return item.contentItem && !among(kids, item.contentItem) ? findText(item.contentItem, text) : null
    }
    // The texts of the visible items named `objectName` under `item`, in tree order.
    function textsOf(item, objectName, out) {
        out = out || []
        if (!item)
            return out
        if (item.objectName === objectName && item.visible)
            out.push(item.text)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            textsOf(kids[i], objectName, out)
        return out
    }

    UserTestCase {
        name: "ContactPages"
        when: windowShown

        // Both themes at a narrow and a wide window.
        function looks() {
            return [{ tag: "narrow-light", mode: "light", width: 700 }, { tag: "wide-dark", mode: "dark", width: 1200 },
                    { tag: "narrow-dark", mode: "dark", width: 700 }, { tag: "wide-light", mode: "light", width: 1200 }]
        }
        function setWindowWidth(w) {
            root.width = w
            tryCompare(root.Window.window, "width", w)
        }
        function look(data) {
            AppTheme.setModeOverride(data.mode)
            setWindowWidth(data.width)
        }
        // The whole window, sheets and dialogs in the overlay included.
        // The next frame drawn (asked for, so that a still window answers at once instead of after
        // waitForRendering's whole timeout), and its picture when asked for, once what moves has
        // settled for `settleMs`.
        function render(name, settleMs) {
            const scene = root.Window.window.contentItem
            root.Window.window.update()
            verify(waitForRendering(scene, 20000), "no frame drawn")
            if (appRenderDir.length > 0) {
                if (settleMs !== undefined)
                    // A picture only, when asked for: fades settle first; no check waits on it.
                    wait(settleMs)
                grabImage(scene).save(appRenderDir + "/" + name + ".png")
            }
        }
        function settled(vm) {
            tryVerify(function() { return !vm.loading && !vm.busy }, 20000)
        }
        // Waits for a toast titled `title`, saying which came instead when it does not.
        function awaitToast(title) {
            let seen = []
            // Taken as they come; a failure shows the toasts that came instead.
            const toasts = { get shown() { seen = seen.concat(contactsService.takeToasts()); return seen.indexOf(title) >= 0 ? title : seen.join(" | ") } }
            tryCompare(toasts, "shown", title, 20000, "toasts")
        }
        function queryOf(entry, key) { return entry.query ? entry.query[key] : undefined }

        function init() {
            contactsService.clearScripts()
            contactsService.clearJournal()
            contactsService.takeToasts()
        }
        function cleanup() {
            while (contactsService.dialogs().length > 0)
                contactsService.answerDialog(false)
            contactsService.setToastsWithMessages(false)
            setWindowWidth(1200)
            AppTheme.setModeOverride("")
        }

        function test_contactsPage_data() { return looks() }
        function test_contactsPage(data) {
            look(data)
            const page = createTemporaryObject(contactsPage, root, { width: data.width })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length > 0 && book.lists.rows.length > 0 }, 20000)
            const people = contactsService.requests("/contacts/combined")
            compare(people.length, 1)
            compare(queryOf(people[0], "page"), "1")
            compare(queryOf(people[0], "limit"), "25")
            compare(queryOf(people[0], "search"), undefined)
            const lists = contactsService.requests("/contact-lists/combined")
            compare(lists.length, 1)
            compare(queryOf(lists[0], "limit"), "25")
            compare(book.people.rows.length, 25)
            verify(book.people.totalPages > 1)
            verify(find(page, "contactsFooter").visible)
            compare(qmlWarnings.take(), [])
            render("contacts-people-" + data.tag)

            mouseClick(reached(() => find(page, "tab_Lists")))
            tryCompare(book, "currentTab", 1)
            compare(book.searchHint.length > 0, true)
            render("contacts-lists-" + data.tag, 400)  // (once the swipe settles)
        }

        // Tab walks the 25 rows of a page down and back up: the table follows the keys, so each
        // row they reach is shown whole, the last one included.
        function test_rowsFollowTheKeys_data() {
            return [{ tag: "light, wide", mode: "light", width: 1200 }, { tag: "dark, narrow", mode: "dark", width: 700 }]
        }
        function test_rowsFollowTheKeys(data) {
            look(data)
            const page = createTemporaryObject(contactsPage, root, { width: data.width })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length === 25 }, 20000)
            const table = reached(() => find(page, "peopleTable"))
            verify(table.contentHeight > table.height, "the rows are taller than the table")
            const win = table.Window.window
            const rows = book.people.rows
            const first = "row_" + rows[0].id
            const last = "row_" + rows[rows.length - 1].id
            for (let i = 0; i < 20 && win.activeFocusItem.objectName !== first; ++i)
                keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, first, "Tab reaches the first row")
            for (const key of [Qt.Key_Tab, Qt.Key_Backtab]) {
                const end = key === Qt.Key_Tab ? last : first
                for (let i = 0; i < 30 && win.activeFocusItem.objectName !== end; ++i) {
                    keyClick(key)
                    const row = win.activeFocusItem
                    verify(String(row.objectName).startsWith("row_"), "the keys left the table at " + row)
                    const at = row.mapToItem(table, 0, 0).y
                    verify(at >= 0 && at + row.height <= table.height + 0.5, row.objectName + " is out of view at " + at)
                }
                compare(win.activeFocusItem.objectName, end)
            }
        }

        // Shift+Tab from the last row climbs the people one row at a time, each brought whole into
        // view, the rows long scrolled away included, then goes on to the search above the list;
        // Tab from the search comes back to the first row. On a short page most rows are out of
        // the list's sight (and not made) when the keys stand at the foot.
        function test_backtabClimbsEveryRow_data() {
            return [{ tag: "short page", height: 480 }, { tag: "tall page", height: 900 }]
        }
        function test_backtabClimbsEveryRow(data) {
            look({ mode: "light", width: 1200 })
            const page = createTemporaryObject(contactsPage, root, { width: 1200, height: data.height })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length === 25 }, 20000)
            const table = reached(() => find(page, "peopleTable"))
            verify(table.contentHeight > table.height, "the rows are taller than the table")
            const win = table.Window.window
            const names = book.people.rows.map(r => "row_" + r.id)
            mouseClick(reached(() => find(page, "searchInput")))
            for (let i = 0; i < names.length && win.activeFocusItem.objectName !== names[names.length - 1]; ++i)
                keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, names[names.length - 1], "Tab reaches the last row")
            const inView = function(why) {
                const row = win.activeFocusItem
                const at = row.mapToItem(table, 0, 0).y
                verify(at >= 0 && at + row.height <= table.height + 0.5, row.objectName + " is out of view at " + at + " (" + why + ")")
            }
            for (let i = names.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                compare(win.activeFocusItem.objectName, names[i], "Shift+Tab from " + names[i + 1])
                inView("Shift+Tab")
            }
            keyClick(Qt.Key_Backtab)
            compare(win.activeFocusItem.objectName, "searchInput", "Shift+Tab from the first row")
            keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, names[0], "Tab from the search")
            inView("Tab from the search")
        }

        // Tab from the search walks the shown tab alone: its clear button (while it holds text),
        // its rows, its page buttons, then on out of the table; Shift+Tab walks back through the
        // shown tab to the search. The tab beside it, out of view, is never reached, nothing
        // unseen takes a stop between the search and the first row, and the view stays on its tab.
        function test_keysStayOnTheShownTab_data() {
            return [{ tag: "people", tab: 0, typed: "" }, { tag: "people, searched", tab: 0, typed: "e" },
                    { tag: "lists", tab: 1, typed: "" }, { tag: "lists, searched", tab: 1, typed: "e" }]
        }
        function test_keysStayOnTheShownTab(data) {
            look({ mode: "light", width: 1200 })
            const page = createTemporaryObject(contactsPage, root, { width: 1200 })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length > 0 && book.lists.rows.length > 0 }, 20000)
            const pager = find(page, "contactsPager")
            if (data.tab === 1) {
                mouseClick(reached(() => find(page, "tab_Lists")))
                tryCompare(book, "currentTab", 1)
            }
            const shown = find(page, data.tab === 0 ? "peopleTab" : "listsTab")
            const tab = data.tab === 0 ? book.people : book.lists
            // Reached once the swipe has settled on it.
            reached(() => find(shown, data.tab === 0 ? "peopleTable" : "listsTable"))
            contactsService.clearJournal()
            mouseClick(reached(() => find(page, "searchInput")))
            for (const key of data.typed)
                keyClick(key)
            if (data.typed !== "")
                tryVerify(function() { return contactsService.requests("/contacts/combined").length === 1 && contactsService.requests("/contact-lists/combined").length === 1 }, 20000)
            tryVerify(function() { return !tab.loading && tab.rows.length > 1 }, 20000)

            const win = root.Window.window
            const under = function(item, top) {
                for (let p = item; p; p = p.parent) {
                    if (p === top)
                        return true
                }
                return false
            }
            const footer = find(shown, "contactsFooter")
            // The page buttons the keys stop at, in the footer's order.
            const pageButtons = []
            const collect = function(item) {
                if (!item.visible)
                    return
                if (item.activeFocusOnTab)
                    pageButtons.push(item.objectName)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(footer)
            const inTable = tab.rows.map(r => "row_" + r.id).concat(pageButtons)
            const start = data.typed !== "" ? "clearButton" : "searchInput"
            const stop = function() {
                const item = win.activeFocusItem
                verify(book.currentTab === data.tab && pager.currentIndex === data.tab, "the view left its tab at " + item)
                return under(item, pager) ? (under(item, shown) ? item.objectName || String(item) : "hidden tab: " + item) : "out"
            }
            if (data.typed !== "") {
                keyClick(Qt.Key_Tab)
                compare(win.activeFocusItem.objectName, "clearButton")
            }
            const forward = []
            for (let i = 0; i < 80 && (forward.length === 0 || forward[forward.length - 1] !== "out"); ++i) {
                keyClick(Qt.Key_Tab)
                forward.push(stop())
            }
            compare(forward, inTable.concat(["out"]), "Tab from the " + start)
            keyClick(Qt.Key_Backtab)
            compare(win.activeFocusItem.objectName, inTable[inTable.length - 1])
            const back = []
            for (let i = 0; i < 80 && (back.length === 0 || under(win.activeFocusItem, pager)); ++i) {
                keyClick(Qt.Key_Backtab)
                back.push(under(win.activeFocusItem, pager) ? stop() : win.activeFocusItem.objectName)
            }
            // (Rows scrolled far out of view are not made, so the way back may pass fewer of them.)
            compare(back.filter(name => inTable.indexOf(name) < 0), [start], "Shift+Tab back to the search: " + back)
            compare(back[back.length - 2], inTable[0], "the first row just before the search")
        }

        // Typing waits 300 ms, then both tabs ask again with the trimmed text; a search that finds
        // nobody shows the empty state; clearing it asks for everyone again.
        function test_search() {
            look({ mode: "light", width: 1200 })
            const page = createTemporaryObject(contactsPage, root, { width: 1200 })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length > 0 }, 20000)
            contactsService.clearJournal()
            const field = find(page, "contactsSearch")
            mouseClick(reached(field))
            for (const key of [" ", "z", "o", "e", " "])
                keyClick(key)
            wait(150)  // shorter than the search's debounce, whose length is the behaviour
            compare(contactsService.requests("/contacts/combined").length, 0)
            tryVerify(function() { return contactsService.requests("/contacts/combined").length === 1 }, 20000)
            tryVerify(function() { return contactsService.requests("/contact-lists/combined").length === 1 }, 20000)
            compare(queryOf(contactsService.requests("/contacts/combined")[0], "search"), "zoe")
            compare(queryOf(contactsService.requests("/contact-lists/combined")[0], "search"), "zoe")
            tryVerify(function() { return !book.people.loading && book.people.rows.length === 1 }, 20000)
            compare(book.people.rows[0].name, "Zoe Lindqvist")

            book.searchEdited("nobody by this name")
            tryVerify(function() { return find(page, "contactsEmpty") && find(page, "contactsEmpty").visible }, 20000)
            verify(find(page, "emptyTitle").text.length > 0)
            render("contacts-empty-light")
        }

        // "Private Only" reads the caller's own contacts; a second sheet does not open over the first;
        // "Import from Phone" only says it is not here.
        function test_filterAndSheets() {
            look({ mode: "dark", width: 700 })
            const page = createTemporaryObject(contactsPage, root, { width: 700 })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length > 0 }, 20000)
            contactsService.clearJournal()
            const filterButton = find(page, "filterButton")
            verify(filterButton !== null, "filter button")
            mouseClick(reached(filterButton))
            const filterSheet = findChild(page, "filterSheet")
            tryVerify(function() { return filterSheet.opened })
            verify(book.sheetOpen)
            compare(book.openSheet(), false)
            render("contacts-filter-sheet-dark")
            mouseClick(reached(() => find(filterSheet, "filterPrivate")))
            tryVerify(function() { return contactsService.requests("/contacts/mine").length === 1 }, 20000)
            compare(contactsService.requests("/contacts/combined").length, 0)
            tryVerify(function() { return !filterSheet.visible && !book.sheetOpen })
            tryVerify(function() { return !book.people.loading && book.people.filter === "PRIVATE" })
            // (The caller's own contacts: public and private both.)
            tryVerify(function() { return book.people.rows.length > 0 })

            mouseClick(reached(() => find(page, "addButton")))
            const createSheet = findChild(page, "createSheet")
            tryVerify(function() { return createSheet.opened })
            render("contacts-create-sheet-dark")
            mouseClick(reached(() => find(createSheet, "importPhone")))
            awaitToast("Not available on desktop")
        }

        // The "+" sheet in each form: a desktop window shows it as a centred dialog, dimmed
        // behind and inside the window; a narrow one as a bottom sheet on the window's foot.
        // Opened twice: closed by Escape, then by its row.
        function test_createSheetForm_data() {
            return [
                { tag: "desktop", width: 700, dialog: true },
                { tag: "narrow", width: 500, dialog: false },
            ]
        }
        function test_createSheetForm(data) {
            look({ mode: "light", width: data.width })
            const page = createTemporaryObject(contactsPage, root, { width: data.width })
            const book = page.viewModel
            tryVerify(function() { return book.people.rows.length > 0 }, 20000)
            const sheet = findChild(page, "createSheet")
            for (const round of ["by Escape", "by its row"]) {
                let add = null
                tryVerify(function() { add = findShown(page, "addButton"); return add !== null }, 20000, "the + button, " + round)
                mouseClick(reached(add))
                tryVerify(function() { return sheet.opened }, 20000, "opened, " + round)
                const row = findShown(sheet.contentItem, "importPhone")
                tryVerify(function() { return userInput.reachable(row) }, 20000, "its row, " + round)
                const area = sheet.parent
                if (data.dialog) {
                    verify(sheet.y >= 24 && sheet.y + sheet.height <= area.height - 24, "inside the window: " + sheet.y)
                    verify(Math.abs(sheet.y + sheet.height / 2 - area.height / 2) <= 1, "centred: " + sheet.y)
                    verify(sheet.x >= 24 && sheet.x + sheet.width <= area.width - 24)
                } else {
                    compare(sheet.y + sheet.height, area.height, "on the window's foot")
                }
                const barrier = findShown(area, "sheetBarrier")
                verify(barrier, "the barrier")
                verify(data.dialog ? barrier.color.a >= 0.3 : barrier.color.a < 0.1, "dimmed " + barrier.color.a)
                compare(findShown(sheet.contentItem, "dragHandle") !== null, !data.dialog, "the drag handle")
                render("contacts-create-sheet-" + data.tag)
                if (round === "by Escape") {
                    keyClick(Qt.Key_Escape)
                    tryVerify(function() { return !sheet.visible && !book.sheetOpen }, 20000)
                } else {
                    mouseClick(reached(row))
                    awaitToast("Not available on desktop")
                    tryVerify(function() { return !sheet.visible && !book.sheetOpen }, 20000)
                }
            }
        }

        // The loading state while the first page is on its way; a first read that fails says so
        // with "Try Again" (never "No contacts yet"), on either tab, and the retry reads the page;
        // a later failure keeps the rows read before.
        function test_loadingAndError() {
            look({ mode: "light", width: 1200 })
            contactsService.holdRefusal("GET", "/contacts/combined", 500, "Server error")
            contactsService.answerNext("GET", "/contact-lists/combined", 500)
            const page = createTemporaryObject(contactsPage, root, { width: 1200 })
            const book = page.viewModel
            tryVerify(function() { return find(page, "contactsSkeleton") && find(page, "contactsSkeleton").visible }, 20000)
            render("contacts-loading-light")
            tryVerify(function() { return contactsService.heldAnswers() === 1 }, 20000, "the first page was not asked")
            verify(find(page, "contactsSkeleton").visible, "the skeleton while the first page is out")
            contactsService.releaseAnswers()
            tryVerify(function() { return !book.people.loading && book.people.errorMessage !== "" }, 20000)
            tryVerify(function() { return findShown(page, "pageError") !== null }, 20000)
            compare(findShown(page, "pageErrorMessage").text, "Failed to load contacts")
            compare(findShown(page, "contactsEmpty"), null)
            render("contacts-error-light")

            mouseClick(reached(() => find(page, "tab_Lists")))
            tryCompare(book, "currentTab", 1)
            tryVerify(function() { return !book.lists.loading && book.lists.errorMessage === "Failed to load contact lists" }, 20000)
            verify(!book.lists.refused)
            mouseClick(reached(() => find(page, "tab_People")))
            tryCompare(book, "currentTab", 0)

            mouseClick(reached(() => findShown(page, "tryAgain")))
            tryVerify(function() { return !book.people.loading && book.people.rows.length === 25 }, 20000)
            compare(book.people.errorMessage, "")
            contactsService.clearJournal()
            contactsService.answerNext("GET", "/contacts/combined", 500)
            book.people.showPage(2)
            tryVerify(function() { return contactsService.requests("/contacts/combined").length === 1 }, 20000)
            tryVerify(function() { return !book.people.loading && (book.people.errorMessage !== "" || book.people.refreshNotice !== "") }, 20000)
            compare(book.people.page, 1)
            tryVerify(function() { return find(page, "peopleTable") && find(page, "peopleTable").visible }, 20000)
            compare(find(page, "peopleTable").count, 25)
            // The notice stands above the table: the header row is pushed down below it, whole.
            const notice = reached(() => findShown(page, "refreshNotice"))
            const header = reached(() => findShown(find(page, "peopleTable"), "columnHeader"))
            tryVerify(() => header.mapToItem(page, 0, 0).y >= notice.mapToItem(page, 0, notice.height).y, 20000,
                      "the notice covers the table's header row: the header at " + header.mapToItem(page, 0, 0).y
                      + ", the notice's foot at " + notice.mapToItem(page, 0, notice.height).y)
            const footer = find(page, "contactsFooter")
            verify(footer.mapToItem(page, 0, footer.height).y <= page.height + 0.5, "the page footer is pushed out of the page")
            // Try Again asks again for the page that failed, not for the one still shown.
            mouseClick(reached(() => findShown(page, "refreshNoticeRetry")))
            tryVerify(function() { return contactsService.requests("/contacts/combined").length === 2 }, 20000)
            tryVerify(function() { return !book.people.loading && book.people.page === 2 }, 20000, "Try Again showed page " + book.people.page)
            compare(book.people.refreshNotice, "")
        }

        // A member acting for a team without the rights to manage contacts and lists is offered no
        // way to add, edit or delete a contact, nor to change a list or its members.
        function test_memberWithoutRights() {
            look({ mode: "light", width: 700 })
            verify(contactsService.actForTeam("usr-mendara-staff", "usr-mendara-owner"), "the staff account's team")
            try {
                const book = createTemporaryObject(contactsPage, root, { width: 700 })
                tryVerify(function() { return book.viewModel.people.rows.length > 0 }, 20000)
                verify(findShown(book, "filterButton") !== null, "the filter stays")
                compare(findShown(book, "addButton"), null)
                // Without the right to view lists the Lists tab says it is refused, not that there
                // are none, and offers no retry.
                mouseClick(reached(() => find(book, "tab_Lists")))
                tryCompare(book.viewModel, "currentTab", 1)
                tryVerify(function() { return !book.viewModel.lists.loading && book.viewModel.lists.refused }, 20000)
                const lists = book.viewModel.lists
                tryVerify(function() { return textsOf(book, "pageErrorTitle").indexOf("You don't have access to this") >= 0 }, 20000)
                verify(textsOf(book, "pageErrorMessage").indexOf(lists.errorMessage) >= 0)
                // In plain words: the key of the missing right is the service's note to the client.
                compare(lists.errorMessage, "This isn't available on your account. If that seems wrong, let the team know.")
                compare(textsOf(book, "emptyTitle").indexOf("No contact lists yet"), -1)
                book.destroy()

                const page = createTemporaryObject(contactPage, root, { width: 700, route: { inputs: { id: "contact-m-clock" } } })
                settled(page.viewModel)
                compare(page.viewModel.errorMessage, "")
                verify(page.viewModel.hasContact)
                compare(findShown(root.Window.window.contentItem, "editButton"), null)
                compare(findShown(root.Window.window.contentItem, "deleteButton"), null)
                compare(findShown(root.Window.window.contentItem, "addToListButton"), null)
                compare(findShown(page, "addListButton"), null)
                // The service names none of the contact's lists to such a member: not "in none".
                compare(findShown(page, "noLists").text, "You don't have access to this")
                page.destroy()

                const list = createTemporaryObject(listPage, root, { width: 700, route: { inputs: { id: "list-m-01" } } })
                settled(list.viewModel)
                compare(findShown(root.Window.window.contentItem, "deleteListButton"), null)
                compare(findShown(root.Window.window.contentItem, "addMembersButton"), null)
            } finally {
                contactsService.actAsOwner()
            }
        }

        // A contact's occasions counted from a pinned day: today, tomorrow and five days out in the
        // warning tone, thirty days out in the calm one, thirty-one without a badge.
        function test_contactPage_data() { return looks() }
        function test_contactPage(data) {
            look(data)
            const page = createTemporaryObject(contactPage, root, { width: data.width, route: { inputs: { id: "contact-m-clock" } } })
            const vm = page.viewModel
            contactsService.pinToday(vm, "2026-03-10")
            vm.reload()
            settled(vm)
            compare(vm.errorMessage, "")
            compare(find(page, "initials").text, "CC")
            const days = vm.contact.specialDays
            compare(days.map(d => d.badge), ["Today!", "Tomorrow", "In 5 days", "In 30 days", ""])
            compare(days.map(d => d.warning), [true, true, true, false, false])
            compare(textsOf(find(page, "specialDays"), "countdown"), ["Today!", "Tomorrow", "In 5 days", "In 30 days"])
            verify(findText(page, "Clara de la Cruz") !== null)
            compare(qmlWarnings.take(), [])
            render("contact-occasions-" + data.tag)
        }

        // The chosen tab's label, People or Lists, reads on the page in both themes: the brand's
        // blue as it is sits at about 2:1 on the dark page.
        function test_tabLabelsLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_tabLabelsLegible(data) {
            look({ mode: data.mode, width: 1200 })
            const page = createTemporaryObject(contactsPage, root, { width: 1200 })
            for (const name of ["Lists", "People"]) {
                const tab = reached(() => find(page, "tab_" + name))
                mouseClick(tab)
                tryCompare(tab, "checked", true)
                const ratio = contrastRatio(tab.contentItem.color, AppTheme.bg)
                verify(ratio >= 4.5, name + " label " + tab.contentItem.color + " on " + AppTheme.bg + ": " + ratio.toFixed(2))
            }
        }

        // A contact's info icons (email, organisation, title) keep 3:1 against their card in both
        // themes: the brand tints are chosen for a light card.
        function test_infoIconsLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_infoIconsLegible(data) {
            look({ mode: data.mode, width: 1200 })
            const page = createTemporaryObject(contactPage, root, { width: 1200, route: { inputs: { id: "contact-m-1" } } })
            settled(page.viewModel)
            compare(page.viewModel.errorMessage, "")
            for (const label of ["Email", "Organization", "Title"]) {
                const icon = find(page, "infoIcon_" + label)
                verify(icon, "the " + label + " icon")
                const ratio = contrastRatio(icon.color, AppTheme.bgCard)
                verify(ratio >= 3, label + " icon " + icon.color + " on " + AppTheme.bgCard + ": " + ratio.toFixed(2))
            }
        }

        // The fullest seeded contact: channels, addresses, social links and lists; the add-to-lists
        // sheet counts what it would add.
        function test_fullContactAndListsSheet_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_fullContactAndListsSheet(data) {
            look({ mode: data.mode, width: 1200 })
            const page = createTemporaryObject(contactPage, root, { width: 1200, route: { inputs: { id: "contact-m-g-006" } } })
            const vm = page.viewModel
            settled(vm)
            compare(vm.errorMessage, "")
            verify(vm.contact.addresses.length > 0)
            verify(findText(page, "LinkedIn") !== null || vm.contact.links !== undefined)
            render("contact-full-" + data.mode)
            // Narrower than a desktop the page shows its own top bar with the action.
            setWindowWidth(700)
            page.width = 700
            // The narrow bar is laid out on a later frame, which a loaded machine can hold back.
            let addButton = null
            tryVerify(function() { return (addButton = findShown(root.Window.window.contentItem, "addToListButton")) !== null },
                      20000, "the add-to-list action")
            mouseClick(reached(addButton))
            const sheet = findChild(page, "addToListsSheet")
            tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.count > 0 }, 20000)
            const fresh = offeredRows(sheet).filter(l => !l.already)
            verify(fresh.length >= 2)
            sheet.picker.toggle(fresh[0].id)
            sheet.picker.toggle(fresh[1].id)
            verify(findText(sheet.contentItem, "Add (2)") !== null, "the add button counts the new lists")
            render("contact-lists-sheet-" + data.mode)
            sheet.close()
            tryVerify(function() { return !sheet.visible })
        }

        // The lists an "Add to Lists" sheet shows, in its order.
        function offeredRows(sheet) {
            const out = []
            for (let i = 0; i < sheet.picker.list.count; ++i)
                out.push(sheet.picker.list.rows.get(i))
            return out
        }
        // A lists sheet's row, once the view has made it: its rows are made on the frame after they
        // come, so a row read straight after its page may not be there yet.
        function listRow(sheet, id) {
            let row = null
            tryVerify(function() { return (row = find(sheet.contentItem, "listRow_" + id)) !== null }, 20000,
                      "the sheet made no row for " + id)
            return row
        }
        // Wheels the lists sheet down, as a user does, until its next page has come.
        function wheelToNextPage(sheet) {
            const before = sheet.picker.list.count
            const view = find(sheet.contentItem, "listsView")
            for (let i = 0; i < 500 && sheet.picker.list.count === before; ++i) {
                const y = view.contentY
                mouseWheel(reached(view), view.width / 2, view.height / 2, 0, -480)
                tryVerify(() => view.contentY !== y || view.atYEnd || sheet.picker.list.count !== before, 10000,
                          "the wheel did not move the lists")
            }
            tryVerify(() => sheet.picker.list.count > before, 20000, "no next page came")
        }

        // "Add to Lists" opens on the first page of the account's own lists and reads the next as
        // the user wheels to the end; a list ticked there and one on the first page are both
        // added, and the sheet opened again starts on the first page with them already added.
        function test_listsSheetPagesAsTheUserScrolls() {
            contactsService.reset()
            contactsService.addOwnLists(150)
            const contact = createTemporaryObject(contactPage, root, { width: 1200, route: { inputs: { id: "contact-m-g-006" } } })
            const vm = contact.viewModel
            settled(vm)
            const sheet = findChild(contact, "addToListsSheet")
            let picked = []
            for (let round = 0; round < 2; ++round) {
                contactsService.clearJournal()
                clickInView(find(contact, "addListButton"))
                tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.count > 0 }, 20000,
                          "the lists sheet did not open, round " + round)
                compare(contactsService.requests("/contact-lists/mine").length, 1, "one page at the opening")
                compare(sheet.picker.list.count, 100)
                compare(sheet.picker.addLabel, "Add ")
                for (const id of picked) {
                    const row = offeredRows(sheet).filter(l => l.id === id)
                    if (row.length > 0)
                        verify(row[0].already, id + " is not shown as added")
                }
                if (round === 1) {
                    keyClick(Qt.Key_Escape)
                    tryVerify(function() { return !sheet.visible })
                    break
                }
                const early = offeredRows(sheet).filter(l => !l.already)[0]
                clickInView(listRow(sheet, early.id))
                compare(sheet.picker.addLabel, "Add (1)")
                wheelToNextPage(sheet)
                compare(contactsService.requests("/contact-lists/mine").length, 2)
                compare(sheet.picker.selected.indexOf(early.id) >= 0, true, "the first page's tick went with the next page")
                const late = sheet.picker.list.rows.get(110)
                verify(!late.already)
                const lateRow = listRow(sheet, late.id)
                clickInView(lateRow)
                verify(lateRow.checked)
                compare(sheet.picker.addLabel, "Add (2)")
                mouseClick(reached(() => find(sheet.contentItem, "addListsButton")))
                tryVerify(function() { return !sheet.visible })
                picked = [early.id, late.id]
                tryVerify(function() { return (vm.contact.lists || []).filter(l => picked.indexOf(l.id) >= 0).length === 2 }, 20000,
                          "the contact is not in the lists picked")
                compare(contactsService.requests("/contact-lists/", "POST").map(r => r.path).sort(),
                        picked.map(id => "/contact-lists/" + id + "/members").sort())
                awaitToast("Added to 2 lists")
            }
        }

        // A picking sheet's next page that fails says so at the list's foot with Retry, which
        // reads that page: the rows after the first page are not left out of reach without a word.
        function test_pickingSheetsTellAFailedNextPage_data() {
            return [{ tag: "add to lists", component: contactPage, id: "contact-m-g-006", opener: "addListButton",
                      sheet: "addToListsSheet", view: "listsView", path: "/contact-lists/mine", words: "Couldn't load more lists" },
                    { tag: "add members", component: listPage, id: "list-m-01", opener: "addMembersButton",
                      sheet: "addMembersSheet", view: "peopleList", path: "/contacts/combined", words: "Couldn't load more people" }]
        }
        function test_pickingSheetsTellAFailedNextPage(data) {
            contactsService.reset()
            contactsService.addOwnLists(150)
            const page = createTemporaryObject(data.component, root, { width: 1200, route: { inputs: { id: data.id } } })
            settled(page.viewModel)
            const sheet = findChild(page, data.sheet)
            clickInView(find(page, data.opener))
            tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count > 0 }, 20000)
            const first = sheet.picker.list.count
            verify(!sheet.picker.list.hasReachedEnd, "one page holds every row")
            // The service stays down for every next page asked for while the user wheels to the end.
            contactsService.answerNext("GET", data.path, 500, 1000)
            const view = find(sheet.contentItem, data.view)
            const list = sheet.picker.list
            const settledAtTheEnd = () => view.atYEnd && !view.moving && list.loadMoreFailed && !list.isLoadingMore
            for (let i = 0; i < 500 && !settledAtTheEnd(); ++i) {
                const y = view.contentY
                mouseWheel(reached(view), view.width / 2, view.height / 2, 0, -480)
                tryVerify(() => view.contentY !== y || (view.atYEnd && !list.isLoadingMore), 10000, "the wheel did not move the rows")
                tryVerify(() => !view.moving, 10000, "the rows did not come to rest")
            }
            verify(settledAtTheEnd(), "the wheel never reached the failed page's end")
            compare(list.count, first)
            const notice = findShown(sheet.contentItem, "loadMoreFailedText")
            verify(notice !== null, "the failed page is not told")
            compare(notice.text, data.words)
            const at = notice.mapToItem(view, 0, 0).y
            verify(at >= 0 && at + notice.height <= view.height + 0.5, "the notice is out of view at " + at)
            const retry = reached(() => findShown(sheet.contentItem, "loadMoreRetry"))
            contactsService.clearScripts()
            mouseClick(retry)
            tryVerify(() => list.count > first, 20000, "Retry read no next page")
            verify(findShown(sheet.contentItem, "loadMoreFailedText") === null, "the notice stayed after the page came")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !sheet.visible })
        }

        // A picking sheet's rows wheeled down and back up are made again from the bottom up; Tab
        // from the first still steps them downwards, one at a time and each in view, and (the
        // lists sheet, one page long) on to Add, where Shift+Tab climbs back from the last row.
        function test_pickingSheetsTabInTheirOrder_data() {
            return [{ tag: "add to lists", component: contactPage, id: "contact-m-g-006", opener: "addListButton",
                      sheet: "addToListsSheet", view: "listsView", row: "listRow_", confirm: "addListsButton" },
                    { tag: "add members", component: listPage, id: "list-m-01", opener: "addMembersButton",
                      sheet: "addMembersSheet", view: "peopleList", row: "person_", confirm: "" }]
        }
        function test_pickingSheetsTabInTheirOrder(data) {
            contactsService.reset()
            const page = createTemporaryObject(data.component, root, { width: 1200, route: { inputs: { id: data.id } } })
            settled(page.viewModel)
            const sheet = findChild(page, data.sheet)
            clickInView(find(page, data.opener))
            tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count > 0 }, 20000)
            const list = sheet.picker.list
            const view = find(sheet.contentItem, data.view)
            const win = view.Window.window
            const wheel = function(down) {
                const y = view.contentY
                mouseWheel(reached(view), view.width / 2, view.height / 2, 0, down ? -240 : 240)
                tryVerify(() => view.contentY !== y, 10000, "the wheel did not move the rows")
                tryVerify(() => !view.moving && !list.isLoadingMore, 10000, "the rows did not come to rest")
            }
            while (!view.atYEnd && view.contentY < view.height * 3)
                wheel(true)
            while (!view.atYBeginning)
                wheel(false)
            const nameAt = i => data.row + list.rows.get(i).id
            // Where the focused row stands once a next page the step asked for has come.
            const inView = function(why) {
                tryVerify(() => !list.isLoadingMore && !view.moving, 20000, "the rows did not settle (" + why + ")")
                const row = win.activeFocusItem
                const at = row.mapToItem(view, 0, 0).y
                verify(at >= 0 && at + row.height <= view.height + 0.5, row.objectName + " is out of view at " + at + " (" + why + ")")
            }
            mouseClick(reached(() => find(view, nameAt(0))))
            compare(win.activeFocusItem.objectName, nameAt(0))
            const steps = data.confirm !== "" ? list.count - 1 : Math.min(list.count - 1, 20)
            for (let i = 1; i <= steps; ++i) {
                keyClick(Qt.Key_Tab)
                compare(win.activeFocusItem.objectName, nameAt(i), "Tab from " + nameAt(i - 1))
                inView("Tab")
            }
            if (data.confirm !== "") {
                verify(list.hasReachedEnd, "the lists run past one page")
                keyClick(Qt.Key_Tab)
                compare(win.activeFocusItem.objectName, data.confirm, "Tab from the last row")
                // The rows made again from the top down while the keys went the other way.
                while (!view.atYBeginning)
                    wheel(false)
                keyClick(Qt.Key_Backtab)
                compare(win.activeFocusItem.objectName, nameAt(list.count - 1), "Shift+Tab from " + data.confirm)
                inView("Shift+Tab from " + data.confirm)
                for (let i = list.count - 2; i >= 0; --i) {
                    keyClick(Qt.Key_Backtab)
                    compare(win.activeFocusItem.objectName, nameAt(i), "Shift+Tab from " + nameAt(i + 1))
                    inView("Shift+Tab")
                }
            }
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !sheet.visible })
        }

        // In a picking sheet Space ticks the row the keys are on and Return adds, as the sheet's
        // button does: Return never flips the tick. Twice, as the sheet is opened again.
        function test_pickingSheetsAddOnReturn_data() {
            return [{ tag: "add to lists", component: contactPage, id: "contact-m-g-006", opener: "addListButton",
                      sheet: "addToListsSheet", row: "listRow_" },
                    { tag: "add members", component: listPage, id: "list-m-01", opener: "addMembersButton",
                      sheet: "addMembersSheet", row: "person_" }]
        }
        function test_pickingSheetsAddOnReturn(data) {
            contactsService.reset()
            const page = createTemporaryObject(data.component, root, { width: 1200, route: { inputs: { id: data.id } } })
            settled(page.viewModel)
            const sheet = findChild(page, data.sheet)
            const chosen = createTemporaryObject(signalSpy, root, { target: sheet, signalName: "chosen" })
            for (let round = 1; round <= 2; ++round) {
                clickInView(find(page, data.opener))
                tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count > 0 }, 20000,
                          "the sheet did not open, round " + round)
                const offered = []
                for (let i = 0; i < sheet.picker.list.count; ++i)
                    offered.push(sheet.picker.list.rows.get(i))
                const fresh = offered.filter(r => !r.already && sheet.picker.selected.indexOf(r.id) < 0)
                verify(fresh.length >= 2, "round " + round)
                const row = reached(() => find(sheet.contentItem, data.row + fresh[0].id))
                mouseClick(row)
                verify(row.checked && row.activeFocus, "a click ticks the row and gives it the keys, round " + round)
                keyClick(Qt.Key_Tab)
                const next = sheet.contentItem.Window.window.activeFocusItem
                compare(next.objectName, data.row + fresh[1].id, "Tab goes to the next row, round " + round)
                keyClick(Qt.Key_Space)
                verify(next.checked, "Space ticks the row, round " + round)
                keyClick(Qt.Key_Return)
                tryVerify(function() { return !sheet.visible }, 20000, "Return did not add, round " + round)
                compare(chosen.count, round)
                compare(chosen.signalArguments[round - 1][0].slice().sort(), [fresh[0].id, fresh[1].id].sort(), "round " + round)
            }
        }

        // Where a picking sheet's check box sits in its row: clear of the text, at the row's start
        // (add members) or its end (add to lists); a click on the row ticks it and counts it.
        function checkPlace(row, atEnd) {
            const mark = find(row, "checkMark")
            const text = find(row, "checkText")
            verify(mark && mark.visible, "the row has no check box")
            // The row is laid out over the frames the sheet takes to open: its places are read
            // once it has stopped moving, and again until its box has found its side.
            reached(row)
            const placed = () => Math.abs(atEnd ? mark.x + mark.width - (row.width - row.rightPadding) : mark.x - row.leftPadding) <= 0.5
            tryVerify(placed, 20000, "the check box is not at the row's " + (atEnd ? "end" : "start") + ": " + mark.x + "+" + mark.width
                      + " in " + row.width)
            // The words start after the box (or end before it): nothing is drawn over them.
            const words = text.children[0]
            const wordsLeft = () => words.mapToItem(row, 0, 0).x
            const wordsRight = () => wordsLeft() + Math.min(words.width, words.implicitWidth)
            tryVerify(() => atEnd ? wordsRight() <= mark.x : wordsLeft() >= mark.x + mark.width, 20000,
                      "the check box lies over the name: box " + mark.x + "-" + (mark.x + mark.width) + ", name " + wordsLeft() + "-" + wordsRight())
        }
        // Scrolls the lists holding `item` until it shows, as a user does, then clicks it.
        function clickInView(item) {
            for (let f = item.parent; f; f = f.parent) {
                if (f.contentY === undefined || f.contentHeight === undefined || f.contentHeight <= f.height)
                    continue
                const y = item.mapToItem(f.contentItem, 0, 0).y
                f.contentY = Math.max(0, Math.min(y - f.height / 2, f.contentHeight - f.height))
            }
            const at = item.mapToItem(root, item.width / 2, item.height / 2)
            verify(at.y > 0 && at.y < root.height, item.objectName + " is out of sight at " + at.y)
            mouseClick(reached(item))
        }
        function test_pickingSheetsTicks_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_pickingSheetsTicks(data) {
            look({ mode: data.mode, width: 1200 })
            contactsService.reset()
            const contact = createTemporaryObject(contactPage, root, { width: 1200, route: { inputs: { id: "contact-m-g-006" } } })
            settled(contact.viewModel)
            const lists = findChild(contact, "addToListsSheet")
            for (let round = 0; round < 2; ++round) {
                clickInView(find(contact, "addListButton"))
                tryVerify(function() { return lists.opened && lists.picker && lists.picker.list.count > 0 }, 20000,
                          "the lists sheet did not open")
                const fresh = offeredRows(lists).filter(l => !l.already)[0]
                const row = listRow(lists, fresh.id)
                checkPlace(row, true)
                verify(!row.checked)
                clickInView(row)
                verify(row.checked, "a click on the row did not tick it")
                verify(findText(lists.contentItem, "Add (1)") !== null, "the add button does not count the tick")
                clickInView(row)
                verify(!row.checked)
                render("contact-lists-ticks-" + data.mode)
                lists.close()
                tryVerify(function() { return !lists.visible })
            }

            const list = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-01" } } })
            settled(list.viewModel)
            mouseClick(reached(() => find(list, "addMembersButton")))
            const members = findChild(list, "addMembersSheet")
            tryVerify(function() { return members.opened && members.picker && members.picker.list.count > 0 }, 20000)
            const person = members.picker.list.rows.get(0)
            let personRow = null
            tryVerify(function() { return (personRow = find(members.contentItem, "person_" + person.id)) !== null })
            checkPlace(personRow, false)
            clickInView(personRow)
            compare(members.picker.selected, [person.id])
            compare(members.picker.addLabel, "Add (1)")
            verify(personRow.checked)
            render("list-add-members-ticks-" + data.mode)
            mouseClick(reached(() => find(members, "cancelMembers")))
            tryVerify(function() { return !members.visible })
        }

        // The new contact form's checks, then a save whose body carries only what was filled, in order.
        function test_newContact_data() { return looks() }
        function test_newContact(data) {
            look(data)
            const page = createTemporaryObject(newContactPage, root, { width: data.width })
            const form = page.viewModel
            compare(qmlWarnings.take(), [])
            render("contact-new-" + data.tag)
            form.email = "not-an-address"
            mouseClick(reached(() => find(page, "saveButton")))
            tryCompare(form.errors, "name", "Name is required")
            compare(form.errors.description, "Description is required")
            compare(form.errors.email, "Invalid email format")
            verify(findText(page, "Name is required") !== null)
            compare(contactsService.requests("/contacts").filter(r => r.method === "POST").length, 0)
            render("contact-new-errors-" + data.tag)

            form.name = "Test Person " + data.tag
            form.description = "Met at the fair."
            form.email = ""
            form.tags = " work,, client , work"
            mouseClick(reached(() => find(page, "saveButton")))
            tryVerify(function() { return contactsService.requests("/contacts").some(r => r.method === "POST") }, 20000)
            const post = contactsService.requests("/contacts").filter(r => r.method === "POST")[0]
            // (The order of the keys is the service suite's to check: a JS object here sorts them.)
            compare(Object.keys(post.body).sort(), ["description", "name", "tags", "type"])
            compare(post.body.tags, ["work", "client", "work"])
            awaitToast("Contact created")
        }

        // Tab walks the new and the edit form of a short window from the name on: the form follows
        // the keys, so each field, special-day control and switch they reach is in view.
        function test_formFollowsTheKeys_data() {
            return [{ tag: "new", component: newContactPage, inputs: null },
                    { tag: "edit", component: editContactPage, inputs: { id: "contact-m-clock" } }]
        }
        function test_formFollowsTheKeys(data) {
            look({ mode: "dark", width: 1200 })
            const page = createTemporaryObject(data.component, root, data.inputs ? { width: 1200, route: { inputs: data.inputs } } : { width: 1200 })
            page.height = 480
            const flick = find(page, "contactForm")
            tryVerify(function() { return flick.visible && flick.contentHeight > flick.height + 200 }, 20000, "the form is taller than its room")
            mouseClick(reached(() => find(page, "nameField")))
            const win = flick.Window.window
            const inForm = function(item) {
                for (let p = item; p; p = p.parent) {
                    if (p === flick.contentItem)
                        return true
                }
                return false
            }
            let deepest = 0
            let walked = 0
            for (let i = 0; i < 40; ++i) {
                keyClick(Qt.Key_Tab)
                const item = win.activeFocusItem
                if (!inForm(item))
                    break
                ++walked
                waitForRendering(flick)
                const at = item.mapToItem(flick, 0, 0).y
                verify(at >= 0 && at + Math.min(item.height, flick.height) <= flick.height + 0.5, item + " is out of view at " + at)
                deepest = Math.max(deepest, flick.contentY)
            }
            verify(walked > 5, "Tab walks the form")
            verify(deepest > 100, "the walk went past the first screen")
        }

        // The edit form loads a contact stored as lower-case "private" as private, and a PUT always
        // carries tags and special days, an emptied field as "".
        function test_editContact_data() { return [{ tag: "light", mode: "light", width: 700 }, { tag: "dark", mode: "dark", width: 1200 }] }
        function test_editContact(data) {
            look(data)
            contactsService.reset()
            const page = createTemporaryObject(editContactPage, root, { width: data.width, route: { inputs: { id: "contact-m-lowercase-private" } } })
            const form = page.viewModel
            settled(form)
            compare(form.name, "Zoe Lindqvist")
            verify(form.isPrivate)
            compare(qmlWarnings.take(), [])
            render("contact-edit-" + data.tag)
            form.email = ""
            contactsService.clearJournal()
            mouseClick(reached(() => find(page, "saveButton")))
            tryVerify(function() { return contactsService.requests("/contacts/contact-m-lowercase-private").some(r => r.method === "PUT") }, 20000)
            const put = contactsService.requests("/contacts/contact-m-lowercase-private").filter(r => r.method === "PUT")[0]
            compare(put.body.type, "PRIVATE")
            compare(put.body.email, "")
            compare(put.body.tags, [])
            compare(put.body.specialDays, [])
            awaitToast("Contact updated")
        }

        // A new list: its name is required; it is private unless "Public" is tapped.
        function test_newList_data() { return looks() }
        function test_newList(data) {
            look(data)
            const page = createTemporaryObject(newListPage, root, { width: data.width })
            const form = page.viewModel
            compare(qmlWarnings.take(), [])
            render("list-new-" + data.tag)
            mouseClick(reached(() => find(page, "saveListButton")))
            tryVerify(function() { return form.nameError !== "" })
            compare(contactsService.requests("/contact-lists").filter(r => r.method === "POST").length, 0)
            form.name = "Fair visitors " + data.tag
            if (data.width > 1000)
                mouseClick(reached(() => find(page, "segment_Public")))
            mouseClick(reached(() => find(page, "saveListButton")))
            tryVerify(function() { return contactsService.requests("/contact-lists").some(r => r.method === "POST") }, 20000)
            const post = contactsService.requests("/contact-lists").filter(r => r.method === "POST")[0]
            compare(post.body.type, data.width > 1000 ? "PUBLIC" : "PRIVATE")
            compare(post.body.name, "Fair visitors " + data.tag)
        }

        // A failed bulk add still reloads the members, so the table shows what the service holds.
        // The reload action reads the list and its members again under the search typed: the
        // search field, made again with the table, shows that search over its matches, and
        // clearing it shows every member again.
        function test_reloadKeepsTheMembersSearch() {
            look({ mode: "light", width: 1200 })
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading && vm.members.length === 25 }, 20000)
            const name = vm.members[0].name
            const surname = name.split(" ").pop()
            contactsService.clearJournal()
            mouseClick(reached(find(page, "membersSearch")))
            for (const key of surname)
                keyClick(key)
            tryVerify(function() { return contactsService.requests("/contact-lists/list-m-01/members").length === 1 }, 20000)
            tryVerify(function() { return !vm.memberState.loading }, 20000)
            const matches = vm.members.length
            verify(matches >= 1 && matches < 25, "members matching " + surname + ": " + matches)
            vm.reload()
            settled(vm)
            tryVerify(function() { return contactsService.requests("/contact-lists/list-m-01/members").length === 2 }, 20000)
            compare(queryOf(contactsService.requests("/contact-lists/list-m-01/members")[1], "search"), surname)
            compare(vm.members.length, matches)
            const field = reached(() => find(page, "membersSearch"))
            compare(field.text, surname)
            mouseClick(reached(() => findShown(field, "clearButton")))
            tryVerify(function() { return !vm.memberState.loading && vm.members.length === 25 }, 20000)
        }

        function test_failedAddReloads() {
            look({ mode: "light", width: 1200 })
            contactsService.reset()
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-02" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading }, 20000)
            contactsService.answerNext("POST", "/contact-lists/:id/members/bulk", 500)
            contactsService.clearJournal()
            vm.addMembers(["contact-m-g-150", "contact-m-g-151"])
            awaitToast("Failed to add")
            tryVerify(function() {
                return contactsService.requests("/contact-lists/list-m-02/members").some(r => r.method === "GET")
            }, 20000)
        }

        // A change of a list or of a contact that the service fails says why under its title, in
        // the failure's friendly words, as the forms' failures do: not the bare title alone.
        function test_failedChangeSaysWhy_data() {
            return [
                { tag: "members added to a list", on: "list", method: "POST", path: "/contact-lists/:id/members/bulk",
                  title: "Failed to add", act: function(page, vm) {
                      mouseClick(reached(() => find(page, "addMembersButton")))
                      const sheet = findChild(page, "addMembersSheet")
                      tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.count > 0 }, 20000)
                      const id = sheet.picker.list.rows.get(0).id
                      mouseClick(reached(() => find(sheet.contentItem, "person_" + id)))
                      mouseClick(reached(() => find(sheet, "addMembersConfirm")))
                  } },
                { tag: "a member removed from a list", on: "list", method: "DELETE", path: "/contact-lists/:id/members/:contactId",
                  title: "Failed to remove", act: function(page, vm) {
                      const row = find(page, "member_" + vm.members[0].contactId)
                      mouseClick(reached(() => findChild(row, "removeMember")))
                  } },
                { tag: "a list deleted", on: "list", method: "DELETE", path: "/contact-lists/:id",
                  title: "Failed to delete", act: function(page, vm) {
                      vm.deleteList()
                      tryVerify(function() { return contactsService.dialogs().length === 1 })
                      contactsService.answerDialog(true)
                  } },
                { tag: "a contact added to lists", on: "contact", method: "POST", path: "/contact-lists/:id/members",
                  title: "Failed to add to lists", act: function(page, vm) {
                      clickInView(find(page, "addListButton"))
                      const sheet = findChild(page, "addToListsSheet")
                      tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.count > 0 }, 20000)
                      const fresh = offeredRows(sheet).filter(l => !l.already)[0]
                      clickInView(listRow(sheet, fresh.id))
                      mouseClick(reached(() => find(sheet.contentItem, "addListsButton")))
                  } },
                { tag: "a contact removed from a list", on: "contact", method: "DELETE", path: "/contact-lists/:id/members/:contactId",
                  title: "Failed to remove from list", act: function(page, vm) {
                      clickInView(find(page, "removeList_list-m-02"))
                      tryVerify(function() { return contactsService.dialogs().length === 1 })
                      contactsService.answerDialog(true)
                  } },
                { tag: "a contact deleted", on: "contact", method: "DELETE", path: "/contacts/:id",
                  title: "Failed to delete", act: function(page, vm) {
                      vm.remove()
                      tryVerify(function() { return contactsService.dialogs().length === 1 })
                      contactsService.answerDialog(true)
                  } },
            ]
        }
        function test_failedChangeSaysWhy(data) {
            look({ mode: "light", width: 1200 })
            contactsService.reset()
            const list = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-02" } } })
            settled(list.viewModel)
            tryVerify(function() { return !list.viewModel.memberState.loading && list.viewModel.members.length > 0 }, 20000)
            let page = list
            if (data.on === "contact") {
                const member = list.viewModel.members[0].contactId
                list.destroy()
                page = createTemporaryObject(contactPage, root, { width: 1200, route: { inputs: { id: member } } })
                settled(page.viewModel)
            }
            contactsService.answerNext(data.method, data.path, 500)
            contactsService.takeToasts()
            contactsService.setToastsWithMessages(true)
            data.act(page, page.viewModel)
            let seen = []
            const told = { get toast() {
                seen = seen.concat(contactsService.takeToasts())
                const hit = seen.filter(t => t.startsWith(data.title + " / ") && t.length > data.title.length + 3)
                return hit.length > 0 ? "told why" : seen.join(" | ")
            } }
            tryCompare(told, "toast", "told why", 20000, "the failure's toast")
        }

        // The list with sixty members: paged, selected by a long press and by "Select all" (each
        // member's contact id), removed after the confirmation, and the add-members sheet.
        // Tab walks a list's members and the add-members sheet's people past their first screen:
        // each list follows the keys, so the row they reach is shown whole.
        function test_listRowsFollowTheKeys_data() {
            // A member's row is two stops (the row and its remove button).
            return [{ tag: "members", sheet: false, view: "membersTable", row: "member_", stops: 40 },
                    { tag: "add-members sheet", sheet: true, view: "peopleList", row: "person_", stops: 14 }]
        }
        function test_listRowsFollowTheKeys(data) {
            look({ mode: "dark", width: 1200 })
            contactsService.reset()
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading && vm.members.length > 0 }, 20000)
            let holder = page
            if (data.sheet) {
                mouseClick(reached(() => find(page, "addMembersButton")))
                holder = findChild(page, "addMembersSheet")
                tryVerify(function() { return holder.opened && holder.picker && holder.picker.list.count > 20 }, 20000)
                holder = holder.contentItem
            }
            const view = reached(() => find(holder, data.view))
            tryVerify(function() { return view.contentHeight > view.height + 200 }, 20000, "the rows are taller than their room")
            const win = view.Window.window
            // The row the focus is in: the row itself or one of its buttons.
            const rowOf = function(item) {
                for (let p = item; p; p = p.parent) {
                    if (String(p.objectName).startsWith(data.row))
                        return p
                }
                return null
            }
            for (let i = 0; i < 20 && !rowOf(win.activeFocusItem); ++i)
                keyClick(Qt.Key_Tab)
            verify(rowOf(win.activeFocusItem), "Tab reaches the first row")
            for (let i = 0; i < data.stops; ++i) {
                keyClick(Qt.Key_Tab)
                const row = rowOf(win.activeFocusItem)
                verify(row, "the keys left the rows at " + win.activeFocusItem)
                const at = row.mapToItem(view, 0, 0).y
                verify(at >= 0 && at + row.height <= view.height + 0.5, row.objectName + " is out of view at " + at)
            }
            verify(view.contentY > 100, "the walk went past the first screen")
        }

        // The add-members sheet's people move under the mouse as well as the keys: the wheel over
        // the list and a drag up it each bring later people into view, with the window's toast
        // layer above the sheet as the app has it.
        function test_addMembersListFollowsTheMouse_data() {
            return [{ tag: "wheel", drag: false }, { tag: "drag", drag: true }]
        }
        function test_addMembersListFollowsTheMouse(data) {
            contactsService.reset()
            const toasts = createTemporaryObject(toastHost, root)
            verify(toasts.parent !== null, "the toast layer is in the window's overlay")
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading }, 20000)
            mouseClick(reached(() => find(page, "addMembersButton")))
            const sheet = findChild(page, "addMembersSheet")
            tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.count > 20 }, 20000)
            const people = reached(() => find(sheet.contentItem, "peopleList"))
            tryVerify(function() { return people.contentHeight > people.height + 200 }, 20000, "the people are taller than their room")
            compare(people.contentY, 0)
            if (data.drag)
                mouseDrag(people, people.width / 2, people.height * 0.8, 0, -people.height * 0.6)
            else
                mouseWheel(people, people.width / 2, people.height / 2, 0, -240)
            tryVerify(function() { return people.contentY > 40 }, 5000, "the list stayed at its top: " + people.contentY)
        }

        // A list's members take the page down to its pagination footer (none with one page):
        // the ten members of a one-page list all show in a page of the app's height, and no band
        // is left empty under a paged list.
        function test_membersFillThePage_data() {
            return [{ tag: "one page", id: "list-m-18", whole: true }, { tag: "paged", id: "list-m-01", whole: false }]
        }
        function test_membersFillThePage(data) {
            contactsService.reset()
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: data.id } } })
            page.height = 748  // the app's page under the shell's top bar in an 800 px window
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading && vm.members.length > 0 }, 20000)
            const view = reached(() => find(page, "membersTable"))
            const footer = find(page, "membersFooter")
            const bottom = view.mapToItem(page, 0, view.height).y
            compare(Math.round(bottom), Math.round(page.height - footer.height), "the members end above the page's foot")
            if (data.whole) {
                compare(vm.totalPages, 1)
                const last = vm.members[vm.members.length - 1]
                const row = reached(() => find(view, "member_" + last.contactId))
                const at = row.mapToItem(view, 0, 0).y
                verify(at >= 0 && at + row.height <= view.height + 0.5, "the last member is out of view at " + at + " in " + view.height)
            }
        }

        // The add-members sheet searched and cancelled opens afresh: an empty search over every
        // contact, as its list shows.
        function test_addMembersSheetOpensAfresh() {
            contactsService.reset()
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading }, 20000)
            const sheet = findChild(page, "addMembersSheet")
            let everyone = 0
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(() => find(page, "addMembersButton")))
                tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count > 0 }, 20000)
                const field = find(sheet.contentItem, "peopleSearch")
                compare(field.text, "", "round " + round + ": the search of the last opening is still there")
                if (round === 0)
                    everyone = sheet.picker.list.count
                compare(sheet.picker.list.count, everyone, "round " + round + ": the list is not every contact")
                mouseClick(reached(field))
                for (const c of "quinn")
                    keyClick(c)
                tryVerify(function() { return sheet.picker.list.state === "loaded" && sheet.picker.list.count < everyone }, 20000, "the search narrowed nothing")
                mouseClick(reached(() => find(sheet.contentItem, "cancelMembers")))
                tryVerify(function() { return !sheet.visible })
            }
        }

        // "Add members" pressed by the keys (Tab to it, Return) and by the mouse, twice each, on a
        // desktop window (a centred dialog) and a narrow one (a sheet that slides up): the sheet
        // opens with the keys in its search, so a name typed at once, as it comes in, lands there.
        function test_addMembersSheetOpensInItsSearch_data() {
            return [{ tag: "desktop by keys", width: 1200, byKeys: true }, { tag: "desktop by mouse", width: 1200, byKeys: false },
                    { tag: "narrow by keys", width: 500, byKeys: true }, { tag: "narrow by mouse", width: 500, byKeys: false }]
        }
        function test_addMembersSheetOpensInItsSearch(data) {
            contactsService.reset()
            setWindowWidth(data.width)
            const page = createTemporaryObject(listPage, root, { width: data.width, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading }, 20000)
            const sheet = findChild(page, "addMembersSheet")
            for (let round = 0; round < 2; ++round) {
                const opener = reached(() => find(page, "addMembersButton"))
                if (data.byKeys) {
                    page.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
                    tabUntilFocused(opener, "Add members")
                    keyClick(Qt.Key_Return)
                } else {
                    mouseClick(opener)
                }
                tryVerify(function() { return sheet.visible }, 20000, "round " + round + ": the sheet never came")
                type("quinn")
                tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count > 0 }, 20000)
                compare(find(sheet.contentItem, "peopleSearch").text, "quinn", "round " + round + ": what was typed at once is not in the search")
                mouseClick(reached(() => find(sheet.contentItem, "cancelMembers")))
                tryVerify(function() { return !sheet.visible })
            }
        }

        // A member ticked again in the add-members sheet (it offers every contact) is not counted
        // as added: the toast says how many members the list gained.
        function test_addingAMemberAgainIsNotCountedAsAdded() {
            contactsService.reset()
            const page = createTemporaryObject(listPage, root, { width: 1200, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading && vm.members.length > 0 }, 20000)
            const members = vm.members.map(m => m.contactId)
            const countBefore = vm.list.count
            contactsService.takeToasts()
            mouseClick(reached(() => find(page, "addMembersButton")))
            const sheet = findChild(page, "addMembersSheet")
            tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.state === "loaded" && sheet.picker.list.count > 0 }, 20000)
            let member = -1, other = -1
            for (let i = 0; i < sheet.picker.list.rows.count && (member < 0 || other < 0); ++i) {
                const known = members.indexOf(sheet.picker.list.rows.get(i).id) >= 0
                if (known && member < 0)
                    member = i
                else if (!known && other < 0)
                    other = i
            }
            verify(member >= 0 && other >= 0, "the first page of contacts holds a member and a stranger")
            const people = find(sheet.contentItem, "peopleList")
            for (const i of [member, other]) {
                const id = sheet.picker.list.rows.get(i).id
                people.positionViewAtIndex(i, ListView.Contain)  // scrolled to, as the user does
                mouseClick(reached(() => find(sheet.contentItem, "person_" + id)))
            }
            compare(sheet.picker.addLabel, "Add (2)")
            mouseClick(reached(() => find(sheet.contentItem, "addMembersConfirm")))
            awaitToast("Added 1 member")
            tryVerify(function() { return vm.list.count !== countBefore }, 20000)
        }

        // A table on a narrow page of a wide window (the side column open at 900 px) gives up its
        // lesser columns before it cuts the names: every header it shows reads whole and the name
        // cell keeps room for a name; on a wide page every column shows, as the tables have them.
        function test_columnsStayReadable_data() {
            const out = []
            for (const table of ["peopleTable", "listsTable", "membersTable"]) {
                for (const width of [548, 1200])
                    out.push({ tag: table + ", " + width, table: table, width: width })
            }
            return out
        }
        function test_columnsStayReadable(data) {
            look({ mode: "light", width: 1200 })
            let page
            if (data.table === "membersTable") {
                page = createTemporaryObject(listPage, root, { width: data.width, route: { inputs: { id: "list-m-01" } } })
                settled(page.viewModel)
                tryVerify(function() { return !page.viewModel.memberState.loading && page.viewModel.members.length > 0 }, 20000)
            } else {
                page = createTemporaryObject(contactsPage, root, { width: data.width })
                const book = page.viewModel
                tryVerify(function() { return book.people.rows.length > 0 && book.lists.rows.length > 0 }, 20000)
                if (data.table === "listsTable") {
                    mouseClick(reached(() => find(page, "tab_Lists")))
                    tryCompare(book, "currentTab", 1)
                }
            }
            const table = reached(() => findShown(page, data.table))
            const named = function(objectName) {
                const out = []
                const walk = function(item) {
                    if (!item || item.visible === false)
                        return
                    if (item.objectName === objectName)
                        out.push(item)
                    for (let i = 0; i < item.children.length; ++i)
                        walk(item.children[i])
                }
                walk(table)
                return out
            }
            tryVerify(function() { return named("rowName").length > 0 }, 20000)
            const headers = named("columnHeader")
            const labels = headers.map(h => h.text)
            compare(labels[0], "Name")
            for (const header of headers)
                verify(!header.truncated, "the header " + header.text + " is cut to " + header.width + " px")
            if (data.width >= 1200)
                compare(labels.length, data.table === "listsTable" ? 3 : 4, "a wide table shows every column: " + labels)
            // Rows come in as the page reads on; each is checked once laid out at the table's width.
            const narrow = () => named("rowName").filter(name => name.width < 150).map(name => name.text + " has " + name.width + " px")
            tryVerify(() => narrow().length === 0, 20000, narrow().join(", "))
        }

        function test_listPage_data() { return looks() }
        function test_listPage(data) {
            look(data)
            contactsService.reset()
            const page = createTemporaryObject(listPage, root, { width: data.width, route: { inputs: { id: "list-m-01" } } })
            const vm = page.viewModel
            settled(vm)
            tryVerify(function() { return !vm.memberState.loading && vm.members.length > 0 }, 20000)
            compare(vm.errorMessage, "")
            verify(vm.totalPages > 1)
            compare(qmlWarnings.take(), [])
            render("list-" + data.tag)

            const first = vm.members[0]
            const row = find(page, "member_" + first.contactId)
            verify(row !== null)
            mousePress(reached(row))
            wait(900)  // a long press is a press held this long
            mouseRelease(row)
            tryVerify(function() { return vm.selecting })
            compare(vm.selected, [first.contactId])
            vm.selectAllOnPage()
            compare(vm.selected.slice().sort(), vm.members.map(m => m.contactId).sort())
            render("list-selecting-" + data.tag)

            vm.exitSelection()
            vm.startSelection(vm.members[0].contactId)
            vm.toggleSelection(vm.members[1].contactId)
            vm.toggleSelection(vm.members[2].contactId)
            vm.removeSelected()
            tryVerify(function() { return contactsService.dialogs().length === 1 })
            compare(contactsService.dialogs()[0], "Remove 3 selected member(s) from this list?")
            contactsService.answerDialog(true)
            awaitToast("Removed 3 member(s)")
            tryVerify(function() { return !vm.selecting })

            mouseClick(reached(() => find(page, "addMembersButton")))
            const sheet = findChild(page, "addMembersSheet")
            tryVerify(function() { return sheet.opened && sheet.picker && sheet.picker.list.count > 0 }, 20000)
            const rows = sheet.picker.list.rows
            sheet.picker.toggle(rows.get(0).id)
            sheet.picker.toggle(rows.get(1).id)
            sheet.picker.toggle(rows.get(2).id)
            compare(sheet.picker.addLabel, "Add (3)")
            render("list-add-members-" + data.tag)
            mouseClick(reached(() => find(sheet, "addMembersConfirm")))
            awaitToast("Added 3 members")
        }
    }
}

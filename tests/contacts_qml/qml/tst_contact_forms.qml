import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Contacts

// The contact and list forms filled in as a user does: a click into each field, typing, Tab to
// the next, the save button; a field emptied on the edit form and typed into again. And the
// contact form left with a name typed: by the rail and by its own back control, each asking once.
Item {
    id: root
    width: 1200
    height: 900
    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost { anchors.fill: parent }

    Component { id: newContactPage; NewContactPage { width: root.width; height: root.height } }
    Component { id: editContactPage; EditContactPage { width: root.width; height: root.height } }
    Component { id: newListPage; NewContactListPage { width: root.width; height: root.height } }
    Component { id: closeSpy; SignalSpy { signalName: "closePage" } }
    Component {
        id: railAndForm
        Item {
            width: root.width
            height: root.height
            property alias page: formPage
            LeftRail { height: parent.height }
            NewContactPage { id: formPage; x: 72; width: parent.width - 72; height: parent.height }
        }
    }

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
        name: "ContactForms"
        when: windowShown

        function init() {
            contactsService.clearScripts()
            contactsService.clearJournal()
            contactsService.takeToasts()
        }
        function cleanup() {
            while (contactsService.dialogs().length > 0)
                contactsService.answerDialog(false)
            testRouter.stop()
            contactsService.setToastsWithMessages(false)
            AppTheme.setModeOverride("")
            root.width = 1200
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
        function posts(path) { return contactsService.requests(path).filter(r => r.method === "POST") }

        // New Contact: a click into "Name *", typing, Tab through the description into the e-mail,
        // "Save Contact": the contact is created with what was typed.
        function test_newContactByTyping() {
            const page = createTemporaryObject(newContactPage, root)
            const name = findChild(page, "nameField")
            mouseClick(reached(name))
            verify(name.editorFocused, "the empty name field did not take the click")
            type("Ada Byron")
            keyClick(Qt.Key_Tab)
            verify(findChild(page, "descriptionField").editorFocused, "Tab did not reach the description")
            type("Met at the fair.")
            keyClick(Qt.Key_Tab)
            verify(findChild(page, "emailField").editorFocused, "Tab did not reach the e-mail")
            type("ada@example.org")
            compare(page.viewModel.name, "Ada Byron")
            compare(page.viewModel.description, "Met at the fair.")
            clickInView(findChild(page, "saveButton"))
            tryVerify(function() { return posts("/contacts").length > 0 }, 20000, "no contact was created")
            const body = posts("/contacts")[0].body
            compare(body.name, "Ada Byron")
            compare(body.description, "Met at the fair.")
            compare(body.email, "ada@example.org")
        }

        // New Contact: words typed into the description while "Save Contact" waits for its answer
        // stay on the page as unsaved, and the next press writes them to the contact just made.
        function test_typedWhileSavingStays() {
            const page = createTemporaryObject(newContactPage, root)
            const closed = createTemporaryObject(closeSpy, root, { target: page.viewModel })
            mouseClick(reached(findChild(page, "nameField")))
            type("Ada Byron")
            keyClick(Qt.Key_Tab)
            type("Met at the fair")
            contactsService.holdAnswer("POST", "/contacts")
            clickInView(findChild(page, "saveButton"))
            tryVerify(function() { return contactsService.heldAnswers() === 1 }, 20000, "the save was not sent")
            const description = findChild(page, "descriptionField")
            mouseClick(reached(description))
            keyClick(Qt.Key_End)
            type(" in May.")
            compare(contactsService.releaseAnswers(), 1)
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            compare(closed.count, 0)
            compare(description.text, "Met at the fair in May.")
            verify(page.viewModel.hasUnsavedChanges())
            clickInView(findChild(page, "saveButton"))
            tryCompare(closed, "count", 1, 20000)
            compare(posts("/contacts").length, 1)
            const puts = contactsService.requests("/contacts/", "PUT")
            compare(puts.length, 1)
            compare(puts[0].body.description, "Met at the fair in May.")
        }

        // New Contact: Return in a one-line field saves, as "Save Contact" does; with a field
        // left empty nothing is created and the form says which one is needed.
        function test_newContactSavedWithReturn_data() {
            return [{ tag: "Return in the name, nothing else", key: Qt.Key_Return, name: "Ada Byron", description: "", missing: "description" },
                    { tag: "Return in the name, empty", key: Qt.Key_Return, name: "", description: "", missing: "name" },
                    { tag: "keypad Enter in the e-mail", key: Qt.Key_Enter, field: "emailField", name: "Ada Byron", description: "Met at the fair.", email: "ada@example.org" },
                    { tag: "Return in the tags", key: Qt.Key_Return, field: "tagsField", name: "Ada Byron", description: "Met at the fair.", tags: "fair" }]
        }
        function test_newContactSavedWithReturn(data) {
            const page = createTemporaryObject(newContactPage, root)
            mouseClick(reached(findChild(page, "nameField")))
            type(data.name)
            if (data.description.length > 0) {
                mouseClick(reached(findChild(page, "descriptionField")))
                type(data.description)
            }
            if (data.field) {
                clickInView(findChild(page, data.field))
                type(data.email || data.tags)
            }
            keyClick(data.key)
            if (data.missing) {
                tryVerify(() => page.errorOf(data.missing).length > 0, 20000, "no word that the " + data.missing + " is needed")
                compare(posts("/contacts").length, 0)
            } else {
                tryVerify(function() { return posts("/contacts").length > 0 }, 20000, "Return created no contact")
                compare(posts("/contacts")[0].body.name, data.name)
            }
        }

        // New List: while "Save" waits for its answer the fields take no keys and the visibility
        // does not change, so nothing typed meanwhile is lost when the page goes on.
        function test_newListTakesNothingWhileSaving() {
            const page = createTemporaryObject(newListPage, root)
            mouseClick(reached(findChild(page, "listNameField")))
            type("Fair visitors")
            contactsService.holdAnswer("POST", "/contact-lists")
            clickInView(findChild(page, "saveListButton"))
            tryVerify(function() { return contactsService.heldAnswers() === 1 }, 20000, "the save was not sent")
            const description = findChild(page, "listDescriptionField")
            mouseClick(reached(description))
            type("Met in May")
            compare(description.text, "")
            compare(page.viewModel.description, "")
            mouseClick(reached(findChild(page, "segment_Public")))
            verify(!page.viewModel.isPublic, "the visibility changed while the list was being made")
            compare(contactsService.releaseAnswers(), 1)
            tryVerify(function() { return !page.viewModel.busy }, 20000)
            compare(posts("/contact-lists").length, 1)
            compare(posts("/contact-lists")[0].body.name, "Fair visitors")
        }

        // New List: the same by hand, Tab from the name to the description.
        function test_newListByTyping() {
            const page = createTemporaryObject(newListPage, root)
            const name = findChild(page, "listNameField")
            mouseClick(reached(name))
            verify(name.editorFocused, "the empty list name did not take the click")
            type("Fair visitors")
            keyClick(Qt.Key_Tab)
            verify(findChild(page, "listDescriptionField").editorFocused, "Tab did not reach the description")
            type("Met in May")
            clickInView(findChild(page, "saveListButton"))
            tryVerify(function() { return posts("/contact-lists").length > 0 }, 20000, "no list was created")
            compare(posts("/contact-lists")[0].body.name, "Fair visitors")
            compare(posts("/contact-lists")[0].body.description, "Met in May")
        }

        // New List: Enter in the name saves, as the button does; with no name it saves nothing and
        // says the name is needed.
        function test_newListSavedWithEnter_data() {
            return [{ tag: "Return", key: Qt.Key_Return, name: "Fair visitors" },
                    { tag: "keypad Enter", key: Qt.Key_Enter, name: "Market stall" },
                    { tag: "no name", key: Qt.Key_Return, name: "" }]
        }
        function test_newListSavedWithEnter(data) {
            const page = createTemporaryObject(newListPage, root)
            const name = findChild(page, "listNameField")
            tryVerify(() => userInput.reachable(name), 20000)
            mouseClick(name)
            verify(name.editorFocused, "the empty list name did not take the click")
            type(data.name)
            keyClick(data.key)
            if (data.name.length > 0) {
                tryVerify(function() { return posts("/contact-lists").length > 0 }, 20000, "Enter created no list")
                compare(posts("/contact-lists")[0].body.name, data.name)
            } else {
                tryVerify(() => page.viewModel.nameError.length > 0, 20000, "no word that the name is needed")
                compare(posts("/contact-lists").length, 0)
            }
        }

        // "Add Special Day" composed by hand (Other, a custom name, another day of the month), then
        // added or dismissed by Escape: the next opening starts afresh, Birthday on today, and
        // "Other" chosen then has no custom name.
        function test_specialDaySheetOpensAfresh_data() {
            return [{ tag: "after adding", add: true }, { tag: "after Escape", add: false }]
        }
        function test_specialDaySheetOpensAfresh(data) {
            const page = createTemporaryObject(newContactPage, root)
            const now = UiLogic.now()
            const other = new Date(now.getFullYear(), now.getMonth(), now.getDate() === 1 ? 2 : 1)
            const otherText = Qt.formatDate(other, "MMMM d, yyyy")
            function dateText() { return findChild(inWindow("dateField"), "dateText").text }
            function chooseOther() {
                const box = inWindow("typeBox")
                mouseClick(reached(box))
                tryCompare(box.popup, "opened", true)
                mouseClick(reached(() => findChild(box.popup.contentItem, "comboOption" + box.find("Other"))))
                tryCompare(box.popup, "visible", false)
            }

            mouseClick(reached(() => findChild(page, "addSpecialDay")))
            tryVerify(() => inWindow("typeBox") !== null, 20000, "the sheet did not open")
            chooseOther()
            mouseClick(reached(() => inWindow("customName")))
            type("Graduation")
            mouseClick(reached(() => inWindow("dateField")))
            mouseClick(reached(() => inWindow("day_" + Qt.formatDate(other, "yyyy-MM-dd"))))
            mouseClick(reached(() => inWindow("doneButton")))
            tryVerify(() => dateText().indexOf(otherText) >= 0, 20000, "the picked day is not shown: " + dateText())
            if (data.add) {
                mouseClick(reached(() => inWindow("addSpecialDayButton")))
                tryCompare(page.viewModel.specialDays, "length", 1)
                compare(page.viewModel.specialDays[0].name, "Graduation")
            } else {
                keyClick(Qt.Key_Escape)
            }
            tryVerify(() => inWindow("typeBox") === null, 20000, "the sheet did not close")

            mouseClick(reached(() => findChild(page, "addSpecialDay")))
            tryVerify(() => inWindow("typeBox") !== null, 20000, "the sheet did not open again")
            compare(inWindow("typeBox").currentText, "Birthday")
            compare(inWindow("customName"), null, "the custom name field shows for a birthday")
            verify(dateText().indexOf(Qt.formatDate(now, "MMMM d, yyyy")) >= 0, "not today: " + dateText())
            chooseOther()
            compare(reached(() => inWindow("customName")).text, "", "the last custom name is back")
            mouseClick(reached(() => inWindow("addSpecialDayButton")))
            tryCompare(page.viewModel.specialDays, "length", data.add ? 2 : 1)
            const added = page.viewModel.specialDays[page.viewModel.specialDays.length - 1]
            compare(added.name, "Other")
            compare(added.date, Qt.formatDate(now, "MMM d, yyyy"))
        }

        // Edit Contact: the e-mail emptied, the field left, then clicked into again and typed.
        function test_editContactFieldEmptiedThenTyped() {
            contactsService.reset()
            const page = createTemporaryObject(editContactPage, root, { route: { inputs: { id: "contact-m-clock" } } })
            tryVerify(function() { return !page.viewModel.loading }, 20000)
            const email = findChild(page, "emailField")
            compare(email.text, "clara@example.org")
            mouseClick(reached(email))
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Delete)
            compare(email.text, "")
            mouseClick(reached(() => findChild(page, "titleField")))
            verify(!email.editorFocused)
            mouseClick(reached(email))
            verify(email.editorFocused, "the emptied field did not take the click")
            type("clara@gazette.example")
            clickInView(findChild(page, "saveButton"))
            tryVerify(function() {
                return contactsService.requests("/contacts/contact-m-clock").some(r => r.method === "PUT")
            }, 20000, "no update was sent")
            const put = contactsService.requests("/contacts/contact-m-clock").filter(r => r.method === "PUT")[0]
            compare(put.body.email, "clara@gazette.example")
            contactsService.reset()
        }

        // Escape, the desktop's back key, leaves each form: at once when nothing is typed (the page
        // holds the focus from the start), else after asking; Cancel stays with the text and the
        // next Escape asks again, Discard leaves.
        function test_escapeLeavesAForm_data() {
            return [
                { tag: "new contact", path: "/contacts/new", page: newContactPage, field: "nameField", props: {} },
                { tag: "edit contact", path: "/contacts/contact-m-clock/edit", page: editContactPage, field: "titleField",
                  props: { route: { inputs: { id: "contact-m-clock" } } } },
                { tag: "new list", path: "/contact-lists/new", page: newListPage, field: "listNameField", props: {} },
            ]
        }
        function test_escapeLeavesAForm(data) {
            function openForm() {
                testRouter.start("/contacts")
                AppScope.router.push(data.path)
                compare(AppScope.router.path, data.path)
                const page = createTemporaryObject(data.page, root, data.props)
                if (page.viewModel.loading !== undefined)
                    tryVerify(function() { return !page.viewModel.loading }, 20000)
                return page
            }
            // Untouched: Escape leaves without a word.
            openForm()
            keyClick(Qt.Key_Escape)
            tryCompare(AppScope.router, "path", "/contacts")
            compare(DialogService.count, 0, "asked although nothing was typed")

            const page = openForm()
            const field = findChild(page, data.field)
            mouseClick(reached(field))
            verify(field.editorFocused, "the field did not take the click")
            type("Zed")
            keyClick(Qt.Key_Escape)
            tryCompare(DialogService, "count", 1)
            mouseClick(reached(() => inWindow("cancelButton")))
            tryCompare(DialogService, "count", 0)
            compare(AppScope.router.path, data.path)
            verify(field.text.indexOf("Zed") >= 0, "cancel lost the typing")
            // The focus is back on the page after the dialog: Escape asks again.
            keyClick(Qt.Key_Escape)
            tryCompare(DialogService, "count", 1)
            mouseClick(reached(() => inWindow("discardButton")))
            tryCompare(AppScope.router, "path", "/contacts")
            compare(DialogService.count, 0, "asked a second time")
        }

        // The new list's visibility: two adjacent segments, Private chosen first, each at least
        // 120 by 40 with its words centred; the chosen one filled, its words white. A click picks
        // Public; from the keyboard Shift+Tab goes back from the name to the segments and Space
        // picks Private again.
        function test_newListVisibility_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_newListVisibility(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(newListPage, root)
            const vm = page.viewModel
            const priv = findChild(page, "segment_Private")
            const pub = findChild(page, "segment_Public")
            function labelOf(segment) { return findChild(segment, "segmentLabel") }
            function looksChosen(segment, chosen) {
                verify(segment.width >= 120 && segment.height >= 40, "segment is " + segment.width + "x" + segment.height)
                const label = labelOf(segment)
                const c = label.mapToItem(segment, label.width / 2, label.height / 2)
                // The glyph stands before the words, so the words sit a little right of the middle.
                verify(c.x > segment.width / 2 && c.x - segment.width / 2 <= 16, "the words are not centred: " + c.x + " in " + segment.width)
                fuzzyCompare(c.y, segment.height / 2, 1.5)
                compare(Qt.colorEqual(label.color, "white"), chosen, segment.objectName + " words")
                compare(Qt.colorEqual(segment.background.color, AppTheme.primary), chosen, segment.objectName + " fill")
            }
            compare(vm.isPublic, false)
            fuzzyCompare(pub.mapToItem(priv, 0, 0).x, priv.width, 0.5)
            looksChosen(priv, true)
            looksChosen(pub, false)
            mouseClick(reached(pub))
            compare(vm.isPublic, true)
            looksChosen(priv, false)
            looksChosen(pub, true)
            mouseClick(reached(() => findChild(page, "listNameField")))
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(pub.activeFocus, "Shift+Tab from the name did not reach Public")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(priv.activeFocus, "Shift+Tab did not reach Private")
            keyClick(Qt.Key_Space)
            compare(vm.isPublic, false)
            verify(!vm.hasUnsavedChanges(), "the visibility counted as an edit")
            AppTheme.setModeOverride("light")
        }

        // "Save Contact" pressed, then the form left by the rail while the contact is on its way:
        // leaving asks, Discard goes, and the answer, coming once the page has gone, is still told:
        // the service's refusal with its reason, or, the contact saved after all, that it was
        // created (the user left believing it thrown away).
        function test_answerAfterLeaving_data() {
            return [
                { tag: "refused", refusal: "This e-mail is already on another contact",
                  told: "Failed to create contact / This e-mail is already on another contact" },
                { tag: "saved", refusal: "", told: "Contact created" }
            ]
        }
        function test_answerAfterLeaving(data) {
            testRouter.start("/contacts")
            AppScope.router.push("/contacts/new")
            const frame = createTemporaryObject(railAndForm, root)
            mouseClick(reached(() => findChild(frame.page, "nameField")))
            type("Ada Byron")
            keyClick(Qt.Key_Tab)
            type("Met at the fair.")
            if (data.refusal)
                contactsService.holdRefusal("POST", "/contacts", 400, data.refusal)
            else
                contactsService.holdAnswer("POST", "/contacts")
            clickInView(findChild(frame.page, "saveButton"))
            tryVerify(function() { return contactsService.heldAnswers() === 1 }, 20000, "the save was not sent")
            mouseClick(reached(() => findShown(frame, "rail_dashboard")))
            tryCompare(DialogService, "count", 1)
            mouseClick(reached(() => inWindow("discardButton")))
            tryCompare(AppScope.router, "path", "/dashboard", 20000)
            // The shell lets the page go once it is left.
            frame.destroy()
            tryVerify(function() { return findChild(root, "newContactPage") === null }, 20000)
            contactsService.setToastsWithMessages(true)
            contactsService.takeToasts()
            compare(contactsService.releaseAnswers(), 1)
            let seen = []
            const toasts = { get shown() { seen = seen.concat(contactsService.takeToasts()); return seen.indexOf(data.told) >= 0 ? data.told : seen.join(" | ") } }
            tryCompare(toasts, "shown", data.told, 20000, "the answer was not told")
        }

        // A name typed, then the form left: the rail asks (Cancel stays with the name, Discard goes
        // where the user went); the back control asks once and leaves after Discard.
        function test_leavingWithANameTyped_data() {
            return [
                { tag: "by the rail", way: "rail_dashboard", to: "/dashboard" },
                { tag: "by its back control", way: "narrowBackButton", to: "/contacts" },
            ]
        }
        function test_leavingWithANameTyped(data) {
            root.width = 700
            tryCompare(root.Window.window, "width", 700)
            testRouter.start("/contacts")
            AppScope.router.push("/contacts/new")
            const frame = createTemporaryObject(railAndForm, root)
            const form = frame.page.viewModel
            mouseClick(reached(() => findChild(frame.page, "nameField")))
            type("Ada")
            compare(form.name, "Ada")
            mouseClick(reached(() => findShown(frame, data.way)))
            tryCompare(DialogService, "count", 1)
            mouseClick(reached(() => inWindow("cancelButton")))
            tryCompare(DialogService, "count", 0)
            compare(AppScope.router.path, "/contacts/new")
            compare(form.name, "Ada")
            mouseClick(reached(() => findShown(frame, data.way)))
            tryCompare(DialogService, "count", 1)
            mouseClick(reached(() => inWindow("discardButton")))
            tryCompare(AppScope.router, "path", data.to)
            compare(DialogService.count, 0, "asked a second time")
            root.width = 1200
            tryCompare(root.Window.window, "width", 1200)
        }
    }
}

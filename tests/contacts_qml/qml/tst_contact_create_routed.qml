import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Contacts

// The address book's "+" menu in the shell's navigator: each of its forms, opened by the keys
// (Tab to "+", Return, Tab to the entry, Return) and by the mouse, opens with the keys in its
// first field, so what is typed at once lands there.
Item {
    id: root
    width: 700
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: routedShell; RoutedShell { width: root.width; height: root.height } }

    UserTestCase {
        name: "ContactCreateRouted"
        when: windowShown

        function cleanup() {
            while (contactsService.dialogs().length > 0)
                contactsService.answerDialog(false)
            testRouter.stop()
        }

        function test_formOpensWithTheKeysInItsFirstField_data() {
            return [
                { tag: "new contact by keys", entry: "createContact", byKeys: true, path: "/contacts/new", field: "nameField" },
                { tag: "new contact by mouse", entry: "createContact", byKeys: false, path: "/contacts/new", field: "nameField" },
                { tag: "new list by keys", entry: "createList", byKeys: true, path: "/contact-lists/new", field: "listNameField" },
                { tag: "new list by mouse", entry: "createList", byKeys: false, path: "/contact-lists/new", field: "listNameField" },
            ]
        }
        function test_formOpensWithTheKeysInItsFirstField(data) {
            testRouter.start("/contacts")
            const frame = createTemporaryObject(routedShell, root)
            let book = null
            tryVerify(() => { book = frame.stack.currentItem; return book && book.objectName === "contactsPage" && !frame.stack.busy }, 20000)
            tryVerify(() => book.viewModel.people.rows.length > 0, 20000, "the people are shown")
            const add = reached(() => Tree.findShownNamed(book, "addButton"))
            const sheet = findChild(book, "createSheet")
            if (data.byKeys) {
                book.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
                tabUntilFocused(add, "the + button")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(add)
            }
            tryVerify(() => sheet.opened, 20000, "the + menu opened")
            const entry = reached(() => Tree.findShownNamed(sheet.contentItem, data.entry))
            if (data.byKeys) {
                tabUntilFocused(entry, data.entry)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(entry)
            }
            tryCompare(AppScope.router, "path", data.path)
            let form = null
            tryVerify(() => { form = frame.stack.currentItem; return form && form !== book }, 20000, "the form never came")
            // No click into the form, and no wait for it to settle: the words are typed as it comes in,
            // as a user types at once, and go where the keys were left.
            type("Ada Byron")
            tryVerify(() => !frame.stack.busy, 20000, "the form never settled")
            const field = findChild(form, data.field)
            compare(field.text, "Ada Byron", "what was typed at once is not in the first field")
            verify(field.editorFocused)
            // Escape still reaches the page from the field: with a name typed, it asks before leaving.
            keyClick(Qt.Key_Escape)
            tryCompare(DialogService, "count", 1)
        }
    }
}

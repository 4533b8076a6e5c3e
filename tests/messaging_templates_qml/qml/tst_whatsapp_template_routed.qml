import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.MessagingTemplates

// "New template" in the shell's navigator, pressed by the keys (Tab to it, Return) and by the
// mouse: the form opens with the keys in the template's name, so what is typed at once lands there.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: routedShell; RoutedShell { width: root.width; height: root.height } }

    UserTestCase {
        name: "WhatsAppTemplateRouted"
        when: windowShown

        function init() {
            templatesService.reset()
            templatesService.clearScripts()
            templatesService.syncedJustNow()
        }
        function cleanup() {
            while (templatesService.dialogs().length > 0)
                templatesService.answerDialog(false)
            testRouter.stop()
        }

        function test_newTemplateOpensWithTheKeysInItsName_data() {
            return [{ tag: "by keys", byKeys: true }, { tag: "by mouse", byKeys: false }]
        }
        function test_newTemplateOpensWithTheKeysInItsName(data) {
            testRouter.start("/configurations/whatsapp-templates")
            const frame = createTemporaryObject(routedShell, root)
            let list = null
            tryVerify(() => { list = frame.stack.currentItem; return list && !frame.stack.busy }, 20000)
            const button = reached(() => Tree.findShownNamed(list, "newTemplateButton"))
            if (data.byKeys) {
                list.forceActiveFocus() // as a click on the page's body does: Tab starts from the page
                tabUntilFocused(button, "New template")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(button)
            }
            tryCompare(AppScope.router, "path", "/configurations/whatsapp-templates/edit")
            let form = null
            tryVerify(() => { form = frame.stack.currentItem; return form && form !== list }, 20000, "the form never came")
            // No click into the form, and no wait for it to settle: the words are typed as it comes in,
            // as a user types at once, and go where the keys were left.
            type("spring")
            tryVerify(() => !frame.stack.busy, 20000, "the form never settled")
            const name = findChild(form, "nameField")
            compare(name.text, "spring", "what was typed at once is not in the name")
            verify(name.editorFocused)
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// What a screen reader hears for the theme's text fields: the keys sit in the field's editor, so
// the editor carries the field's name (the one given to the field, else its label, else its hint);
// a name given to the field alone never reached it.
Item {
    id: root
    width: 480
    height: 400

    Component { id: named; ElegantTextField { Accessible.name: "Email"; label: "Work e-mail"; hint: "you@example.com" } }
    Component { id: labelled; ElegantTextField { label: "Work e-mail"; hint: "you@example.com" } }
    Component { id: hinted; ElegantTextField { hint: "you@example.com" } }
    Component { id: secretNamed; ElegantSecretField { Accessible.name: "API key"; label: "Key"; hint: "sk-..." } }
    Component { id: secretLabelled; ElegantSecretField { label: "New Password"; hint: "At least 8" } }
    Component { id: secretHinted; ElegantSecretField { hint: "Paste your API key" } }

    UserTestCase {
        name: "FieldNames"
        when: windowShown

        function test_editorCarriesTheName_data() {
            return [
                { tag: "field named", component: named, name: "Email" },
                { tag: "field labelled", component: labelled, name: "Work e-mail" },
                { tag: "field with a hint only", component: hinted, name: "you@example.com" },
                { tag: "secret named", component: secretNamed, name: "API key" },
                { tag: "secret labelled", component: secretLabelled, name: "New Password" },
                { tag: "secret with a hint only", component: secretHinted, name: "Paste your API key" },
            ]
        }
        function test_editorCarriesTheName(data) {
            const field = createTemporaryObject(data.component, root, { x: 20, y: 20, width: 300 })
            mouseClick(reached(field))
            tryVerify(() => field.editorItem.activeFocus, 20000, "the click gives the editor the keys")
            compare(field.editorItem.Accessible.name, data.name)
        }
    }
}

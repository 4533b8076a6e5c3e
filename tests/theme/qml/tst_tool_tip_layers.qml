import QtQuick
import QtQuick.Templates as T
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A button inside a modal popup opens a second modal popup over it while the pointer stays on the
// button: the button's tooltip goes when the second one comes up, instead of lying over (or, shown
// first, under) it, and after the second one has closed it comes back only when the pointer comes
// back onto the button.
Item {
    id: root
    width: 600
    height: 500

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: layers
        Item {
            anchors.fill: parent
            property alias first: first
            property alias second: second
            property alias button: button
            property alias tip: tip
            T.Popup {
                id: first
                x: 40
                y: 40
                width: 300
                height: 200
                modal: true
                closePolicy: T.Popup.NoAutoClose
                ModalPresenceToken { active: first.visible }
                background: Rectangle { color: AppTheme.bgCard }
                CleanButton {
                    id: button
                    objectName: "askButton"
                    x: 20
                    y: 20
                    variant: "secondary"
                    text: "Ask"
                    onClicked: second.open()
                    AppToolTip { id: tip; visible: button.hovered; text: "Ask a question"; delay: 0 }
                }
            }
            T.Popup {
                id: second
                x: 200
                y: 260
                width: 200
                height: 100
                modal: true
                closePolicy: T.Popup.NoAutoClose
                ModalPresenceToken { active: second.visible }
                background: Rectangle { color: AppTheme.bgCard }
            }
        }
    }

    UserTestCase {
        name: "ToolTipLayers"
        when: windowShown

        function test_tipKeepsOffTheLayerAbove() {
            const l = createTemporaryObject(layers, root)
            l.first.open()
            tryVerify(() => l.first.opened, 20000)
            const button = reached(l.button)
            // Hover as on a desktop, whose platform turns it on (the offscreen one does not).
            button.hoverEnabled = true
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => l.tip.opened, 20000, "the tooltip shows while the pointer rests on its button")
            mouseClick(button)
            tryVerify(() => l.second.opened, 20000)
            tryVerify(() => !l.tip.visible, 20000, "the tooltip gone while the popup above is up")
            l.second.close()
            tryVerify(() => !l.second.visible, 20000)
            verify(!l.tip.visible, "the tooltip stays off until the pointer comes back")
            mouseMove(root, 550, 450)
            tryVerify(() => !button.hovered, 20000)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => l.tip.opened, 20000, "a fresh hover shows the tooltip again")
        }
    }
}

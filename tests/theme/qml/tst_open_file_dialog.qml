import QtQuick
import QtQuick.Controls
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The dialog for choosing files gives the keyboard back to what opened it when it closes, answered
// or not, so that the next Tab goes on from there instead of from the window's top.
Item {
    id: root
    width: 900
    height: 700

    Column {
        spacing: 8
        PrimaryButton { id: before; objectName: "before"; text: "Before" }
        PrimaryButton { id: opener; objectName: "opener"; text: "Attach"; onClicked: root.dialog.open() }
        PrimaryButton { id: after; objectName: "after"; text: "After" }
    }
    // Made once the window is up, as a page's dialog is: a dialog finds its window when it is made.
    Component { id: dialogComponent; OpenFileDialog {} }
    property var dialog: null

    UserTestCase {
        name: "OpenFileDialog"
        when: windowShown

        function test_keysBackToTheOpener_data() {
            return [
                { tag: "by the keys", twice: false, mouse: false },
                { tag: "by the keys, twice", twice: true, mouse: false },
                { tag: "by the mouse", twice: false, mouse: true }
            ]
        }
        // A click on the opener takes the keys from the button that held them: they come back to the
        // opener, without a ring.
        function test_keysBackToTheOpener(data) {
            const dialog = root.dialog = createTemporaryObject(dialogComponent, root)
            before.forceActiveFocus(data.mouse ? Qt.MouseFocusReason : Qt.TabFocusReason)
            if (!data.mouse) {
                keyClick(Qt.Key_Tab)
                verify(opener.activeFocus, "Tab reached the opener")
            }
            const holder = opener
            for (let round = 0; round < (data.twice ? 2 : 1); ++round) {
                if (data.mouse)
                    mouseClick(opener)
                else
                    keyClick(Qt.Key_Space)
                tryCompare(dialog, "visible", true)
                tryVerify(function() { return !holder.activeFocus }, 5000, "the dialog has the keys")
                keyClick(Qt.Key_Escape)
                tryCompare(dialog, "visible", false)
                tryVerify(function() { return holder.activeFocus }, 5000, "the keys are back")
                compare(holder.visualFocus, !data.mouse, "the ring only when the keys had put it there")
            }
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus, "Tab goes on from there")
        }
    }
}

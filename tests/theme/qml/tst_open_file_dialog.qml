import QtQuick
import QtQuick.Controls
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The dialog for choosing files gives the keyboard back to what opened it when it closes, answered
// or not, so that the next Tab goes on from there instead of from the window's top; an opener
// disabled while its pick is open, and enabled again by the answer, takes them back too.
Item {
    id: root
    width: 900
    height: 700

    Column {
        spacing: 8
        PrimaryButton { id: before; objectName: "before"; text: "Before" }
        PrimaryButton { id: opener; objectName: "opener"; text: "Attach"; onClicked: root.dialog.open() }
        PrimaryButton { id: after; objectName: "after"; text: "After" }
        // Off while its pick is open, as the onboarding's drop target is: the answer turns it on.
        PrimaryButton {
            id: picker
            objectName: "picker"
            text: "Choose"
            enabled: !root.picking
            onClicked: {
                ++root.pickerPresses
                root.picking = true
                root.dialog.open()
            }
        }
    }
    property bool picking: false
    property int pickerPresses: 0
    // Made once the window is up, as a page's dialog is: a dialog finds its window when it is made.
    Component { id: dialogComponent; OpenFileDialog {} }
    Component {
        id: pickingDialog
        OpenFileDialog {
            onAccepted: root.picking = false
            onRejected: root.picking = false
        }
    }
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

        function test_keysBackToAnOpenerOffWhilePicking_data() {
            return [
                { tag: "by the keys, cancelled", mouse: false, answer: "cancel" },
                { tag: "by the keys, answered", mouse: false, answer: "accept" },
                { tag: "by the mouse, cancelled", mouse: true, answer: "cancel" }
            ]
        }
        // The keys fall off the opener as it is disabled, and it is enabled again only after the
        // dialog has closed: they still come back to it, and Return presses it again.
        function test_keysBackToAnOpenerOffWhilePicking(data) {
            const dialog = root.dialog = createTemporaryObject(pickingDialog, root)
            root.picking = false
            root.pickerPresses = 0
            if (data.mouse) {
                after.forceActiveFocus(Qt.MouseFocusReason)
                mouseClick(reached(picker))
            } else {
                after.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Tab)
                verify(picker.activeFocus, "Tab reached the opener")
                keyClick(Qt.Key_Return)
            }
            tryCompare(dialog, "visible", true)
            verify(!picker.enabled, "the opener is off while the dialog is open")
            if (data.answer === "cancel")
                keyClick(Qt.Key_Escape)
            else
                dialog.accept()
            tryCompare(dialog, "visible", false)
            tryVerify(() => picker.enabled && picker.activeFocus, 5000, "the keys are back on the opener")
            compare(root.Window.window.activeFocusItem, picker)
            compare(picker.visualFocus, !data.mouse, "the ring only when the keys had put it there")
            keyClick(Qt.Key_Return)
            compare(root.pickerPresses, 2, "Return presses the opener")
            tryCompare(dialog, "visible", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            tryVerify(() => picker.activeFocus, 5000, "the keys are back after the second pick")
        }
    }
}

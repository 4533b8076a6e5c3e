import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A plain item's tap target (a card or row that is no control) shows the focus ring only for the
// keys: reached by Tab it shows, chosen by a click (which takes the keys too) it does not, and a
// popup or the file dialog it opened gives the keys back the same way, with the ring only when the
// keys had put them there.
Item {
    id: root
    width: 900
    height: 700

    property var popup: null
    Column {
        x: 20
        y: 20
        spacing: 8
        CleanButton { id: before; objectName: "before"; text: "Before" }
        Item {
            id: row
            objectName: "plainRow"
            width: 200
            height: 40
            activeFocusOnTab: true
            Keys.onSpacePressed: root.popup.open()
            FocusRing { id: ring; control: row }
            MouseArea {
                anchors.fill: parent
                onClicked: { row.forceActiveFocus(Qt.MouseFocusReason); root.popup.open() }
            }
        }
        Item {
            id: still
            objectName: "stillRow"
            width: 200
            height: 40
            activeFocusOnTab: true
            FocusRing { id: stillRing; control: still }
            MouseArea {
                anchors.fill: parent
                onClicked: still.forceActiveFocus(Qt.MouseFocusReason)
            }
        }
        CleanButton { id: after; objectName: "after"; text: "After" }
    }
    Component {
        id: appPopup
        AppPopup {
            x: 120
            y: 200
            CleanButton { text: "Close" }
        }
    }
    Component { id: fileDialog; OpenFileDialog {} }

    UserTestCase {
        name: "PlainItemRing"
        when: windowShown

        // Each case starts with the keys elsewhere, as a page opened fresh.
        function init() { before.forceActiveFocus(Qt.OtherFocusReason) }

        // Keys the keyboard put on a row, then a press of the pointer that leaves them there (on the
        // row itself, or on nothing that takes the keys): the ring goes, and Tab brings it back.
        function test_pressAfterTabTakesTheRing_data() {
            return [
                { tag: "on the row itself", at: () => still },
                { tag: "on empty space", at: () => root },
            ]
        }
        function test_pressAfterTabTakesTheRing(data) {
            reached(still)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                row.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Tab)
                verify(still.activeFocus, "Tab reaches the row, " + why)
                verify(stillRing.visible, "with its ring, " + why)
                const target = data.at()
                if (target === root)
                    mouseClick(root, root.width - 20, root.height - 20)
                else
                    mouseClick(target)
                verify(still.activeFocus, "the keys stay on the row, " + why)
                verify(!stillRing.visible, "the ring goes with the press, " + why)
                keyClick(Qt.Key_Tab)
                verify(after.activeFocus, "Tab goes on from the row, " + why)
                keyClick(Qt.Key_Backtab)
                verify(still.activeFocus, "Shift+Tab comes back, " + why)
                verify(stillRing.visible, "with the ring again, " + why)
            }
        }

        function test_ringOnlyForTheKeys_data() {
            const rows = []
            for (const opened of [{ name: "AppPopup", component: appPopup }, { name: "OpenFileDialog", component: fileDialog }])
                for (const byKeys of [true, false])
                    rows.push({ tag: opened.name + (byKeys ? " opened by the keys" : " opened by a click"), component: opened.component, byKeys: byKeys })
            return rows
        }
        function test_ringOnlyForTheKeys(data) {
            const popup = root.popup = createTemporaryObject(data.component, root)
            reached(row)
            verify(!row.activeFocus)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.byKeys) {
                    before.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Tab)
                    verify(row.activeFocus, "Tab reaches the row, " + why)
                    verify(ring.visible, "with its ring, " + why)
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(row)
                    verify(!ring.visible, "a click shows no ring, " + why)
                }
                tryCompare(popup, "visible", true)
                tryVerify(() => !row.activeFocus, 5000, "the popup takes the keys, " + why)
                keyClick(Qt.Key_Escape)
                tryCompare(popup, "visible", false)
                tryVerify(() => row.activeFocus, 5000, "the keys are back on the row, " + why)
                compare(ring.visible, data.byKeys, "the ring only when the keys had put them there, " + why)
            }
        }
    }
}

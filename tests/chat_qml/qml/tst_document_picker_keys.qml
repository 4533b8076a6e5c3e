import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Chat

// The library picker's kind chips from the keys: Space on a chip narrows the list and the chip
// keeps the keys with its ring, so the next Tab goes on to the chip after it, not to Close.
Item {
    id: root
    width: 1200
    height: 860

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: pickerComponent; DocumentPickerSheet {} }

    UserTestCase {
        name: "DocumentPickerKeys"
        when: windowShown

        function chip(sheet, kind) { return Tree.findAnyNamed(sheet.contentItem, "kindChip_" + kind) }

        function test_chipKeepsTheKeys_data() {
            return [
                { tag: "csv", kind: "csv", next: "xlsx" },
                { tag: "markdown", kind: "markdown", next: "csv" },
            ]
        }
        function test_chipKeepsTheKeys(data) {
            const sheet = createTemporaryObject(pickerComponent, root)
            sheet.open()
            tryCompare(sheet, "opened", true)
            tryVerify(() => !sheet.model.loading, 20000)
            tabUntilFocused(reached(chip(sheet, data.kind)), data.kind)
            for (const selected of [true, false]) {
                keyClick(Qt.Key_Space)
                tryVerify(() => chip(sheet, data.kind) && chip(sheet, data.kind).modelData.selected === selected, 5000,
                          "the chip chosen: " + selected)
                tryVerify(() => chip(sheet, data.kind).activeFocus, 5000, "the chip keeps the keys")
                verify(chip(sheet, data.kind).visualFocus, "its ring shows")
            }
            keyClick(Qt.Key_Tab)
            tryVerify(() => chip(sheet, data.next).activeFocus, 5000, "Tab goes on to the next chip")
        }
    }
}

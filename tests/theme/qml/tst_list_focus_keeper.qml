import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A list made anew while the keys are on one of its rows (its rows replaced by an answer, or the
// whole list loaded again behind a placeholder) gives them back to that row by its record, or to
// the row now at its place when it went; keys a field elsewhere took meanwhile stay there.
Item {
    id: root
    width: 900
    height: 700

    property var rows: []
    property bool shown: true

    ElegantTextField { id: field; objectName: "field"; x: 20; y: 10; width: 300; label: "Note" }
    Item {
        id: area
        x: 20
        y: 90
        width: 400
        height: 500
        Loader {
            id: content
            anchors.fill: parent
            active: root.shown
            onLoaded: keeper.contentChanged()
            sourceComponent: ListView {
                objectName: "rows"
                model: root.rows
                spacing: 4
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "row_" + modelData.id
                    width: 300
                    height: 40
                    activeFocusOnTab: true
                    FocusRing { control: row }
                }
            }
        }
    }
    ListFocusKeeper { id: keeper; area: area }

    UserTestCase {
        name: "ListFocusKeeper"
        when: windowShown

        function rowsOf(ids) { return ids.map(id => ({ id: id, name: "Row " + id })) }
        function rowNamed(id) {
            const list = content.item
            for (let i = 0; list && i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.objectName === "row_" + id)
                    return item
            }
            return null
        }
        function ringOf(item) {
            for (let i = 0; i < item.children.length; ++i)
                if (item.children[i].objectName === "focusRing")
                    return item.children[i]
            return null
        }
        function init() {
            root.shown = true
            root.rows = rowsOf(["a", "b", "c"])
            field.forceActiveFocus(Qt.OtherFocusReason)
        }
        function tabTo(id) {
            const target = () => rowNamed(id)
            reached(target)
            for (let i = 0; i < 10 && !target().activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(target().activeFocus, "Tab reached row " + id)
        }

        // The rows replaced by new ones (the same records, one gone), or the list loaded again:
        // the keys come back by the keyboard, with the ring.
        function test_keysComeBackToTheirRow_data() {
            return [
                { tag: "rows replaced", on: "b", after: ["a", "b", "c"], reload: false, back: "b" },
                { tag: "rows replaced, its row gone", on: "b", after: ["a", "c"], reload: false, back: "c" },
                { tag: "rows replaced, the last row gone", on: "c", after: ["a", "b"], reload: false, back: "b" },
                { tag: "rows replaced, in another order", on: "b", after: ["b", "c", "a"], reload: false, back: "b" },
                { tag: "list loaded again", on: "b", after: ["a", "b", "c"], reload: true, back: "b" },
                { tag: "list loaded again, its row gone", on: "b", after: ["a", "c"], reload: true, back: "c" },
                // The list made anew opens at its top, far above the row, which is not made yet.
                { tag: "list loaded again, its row far down", on: "r55", after: many, reload: true, back: "r55", before: many },
            ]
        }
        readonly property var many: Array.from({ length: 60 }, (_, i) => "r" + i)
        function test_keysComeBackToTheirRow(data) {
            if (data.before) {
                root.rows = rowsOf(data.before)
                content.item.positionViewAtIndex(data.before.indexOf(data.on), ListView.Contain)
                const row = () => rowNamed(data.on)
                reached(row).forceActiveFocus(Qt.TabFocusReason)
            } else {
                tabTo(data.on)
            }
            if (data.reload)
                root.shown = false
            root.rows = rowsOf(data.after)
            root.shown = true
            tryVerify(() => rowNamed(data.back) && rowNamed(data.back).activeFocus, 5000, "the keys are back on row " + data.back)
            verify(ringOf(rowNamed(data.back)).visible, "with its ring")
        }

        // While the list loads again the user goes to a field elsewhere and types: it keeps the keys.
        function test_fieldTakenMeanwhileKeepsTheKeys_data() {
            return [{ tag: "by Tab", click: false }, { tag: "by a click", click: true }]
        }
        function test_fieldTakenMeanwhileKeepsTheKeys(data) {
            tabTo("b")
            root.shown = false
            if (data.click)
                mouseClick(reached(field))
            else
                keyClick(Qt.Key_Tab)
            type("x")
            verify(field.activeFocus, "the field took the keys")
            root.rows = rowsOf(["a", "b", "c"])
            root.shown = true
            const back = () => rowNamed("b")
            reached(back)
            verify(field.activeFocus, "the field keeps the keys")
            verify(!back().activeFocus, "the row does not take them")
        }
    }
}

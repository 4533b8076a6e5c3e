import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Contacts

// The contact pages' picking and entry sheets ("Add to Lists", "Add members", a special day): a
// desktop window shows each as a centred dialog, dimmed behind, inside the window, its content
// scrolled by the wheel; a narrow one as a bottom sheet on the window's foot. Each is opened
// twice, closed by Escape. The special day's rows stand apart on both.
Item {
    id: root
    width: 1200
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: addToLists; AddToListsSheet {} }
    Component { id: addMembers; AddMembersSheet {} }
    Component { id: specialDay; SpecialDaySheet {} }
    Component { id: lists; AddToListsViewModel {} }

    UserTestCase {
        name: "ContactSheetsOnDesktop"
        when: windowShown

        function setWindowWidth(w) {
            root.width = w
            tryCompare(root.Window.window, "width", w)
        }
        function cleanup() { setWindowWidth(1200) }
        function findShown(item, name) {
            if (!item || item.visible === false)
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

        function test_shownAsTheWindowAllows_data() {
            const rows = []
            for (const sheet of [{ name: "add to lists", component: addToLists }, { name: "add members", component: addMembers },
                                 { name: "special day", component: specialDay }]) {
                rows.push({ tag: sheet.name + ", desktop", component: sheet.component, width: 1200, dialog: true })
                rows.push({ tag: sheet.name + ", narrow", component: sheet.component, width: 500, dialog: false })
            }
            return rows
        }
        function test_shownAsTheWindowAllows(data) {
            setWindowWidth(data.width)
            const sheet = createTemporaryObject(data.component, root)
            verify(sheet)
            // A sheet measures the window's overlay, which follows the window a frame later.
            tryCompare(sheet.parent, "width", data.width, 20000)
            for (const round of [1, 2]) {
                if (sheet.offer !== undefined)
                    sheet.offer(createTemporaryObject(lists, root))
                else
                    sheet.open()
                tryVerify(() => sheet.opened, 20000, "opened, round " + round)
                const area = sheet.parent
                compare(sheet.asDialog, data.dialog)
                if (data.dialog) {
                    verify(sheet.y >= 24 && sheet.y + sheet.height <= area.height - 24, "inside the window: " + sheet.y + " + " + sheet.height)
                    verify(Math.abs(sheet.y + sheet.height / 2 - area.height / 2) <= 1, "centred: " + sheet.y)
                    verify(sheet.x >= 24 && sheet.x + sheet.width <= area.width - 24, "inside the window: " + sheet.x)
                } else {
                    compare(sheet.y + sheet.height, area.height, "on the window's foot")
                }
                const barrier = findShown(area, "sheetBarrier")
                verify(barrier, "the barrier")
                verify(data.dialog ? barrier.color.a >= 0.3 : barrier.color.a < 0.1, "dimmed " + barrier.color.a)
                keyClick(Qt.Key_Escape)
                tryVerify(() => !sheet.visible, 20000, "closed by Escape, round " + round)
            }
        }
            // "Add Special Day" with "Other" picked, on a desktop and a narrow window: its heading,
        // type, custom name, date and button stand apart, none touching the next.
        function test_specialDayRowsStandApart_data() {
            return [{ tag: "desktop", width: 1200 }, { tag: "narrow", width: 500 }]
        }
        function test_specialDayRowsStandApart(data) {
            setWindowWidth(data.width)
            const sheet = createTemporaryObject(specialDay, root)
            tryCompare(sheet.parent, "width", data.width, 20000)
            sheet.open()
            tryVerify(() => sheet.opened, 20000, "opened")
            const box = findShown(sheet.contentItem, "typeBox")
            mouseClick(reached(box))
            tryCompare(box.popup, "opened", true)
            mouseClick(reached(() => findChild(box.popup.contentItem, "comboOption" + box.find("Other"))))
            tryVerify(() => !box.popup.visible && findShown(sheet.contentItem, "customName") !== null, 20000, "the custom name shows")
            const heading = Tree.findText(sheet.contentItem, "Add Special Day")
            const rows = [heading].concat(["typeBox", "customName", "dateField", "addSpecialDayButton"].map(n => reached(() => findShown(sheet.contentItem, n))))
            for (let i = 1; i < rows.length; ++i) {
                const above = rows[i - 1].mapToItem(sheet.contentItem, 0, rows[i - 1].height).y
                const below = rows[i].mapToItem(sheet.contentItem, 0, 0).y
                verify(below - above >= AppScale.spacing12, rows[i].objectName + " stands " + (below - above) + " px below the row above it")
            }
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible, 20000, "closed by Escape")
        }
    }
}

import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme

// The top bar's "title | app name" is cut only when the bar has no room for it: in a wide bar a
// long title shows whole, it stops short of the centre item and of the actions, and it is cut
// with "…" in a narrow bar.
Item {
    id: root
    width: 1400
    height: 200

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: centrePill; Rectangle { objectName: "centrePill"; width: 220; height: 32; color: AppTheme.bgCard } }
    Component { id: oneAction; Rectangle { width: 32; height: 32; color: AppTheme.bgCard } }
    Component { id: tallAction; Rectangle { objectName: "tallAction"; width: 120; height: 44; color: AppTheme.bgCard } }
    Component { id: iconAction; Rectangle { objectName: "iconAction"; width: 32; height: 32; color: AppTheme.bgCard } }
    Component { id: centreButton; TopBarIconButton { objectName: "centreButton"; glyph: "C"; tip: "Centre" } }
    Component { id: actionButton; TopBarIconButton { objectName: "actionButton"; glyph: "A"; tip: "Action" } }
    Component {
        id: barForm
        PageTopBar { title: "Competitor intelligence and market positioning"; showBack: true }
    }
    Component { id: narrowBarForm; NarrowAppBar { width: 420; title: "Approval Required"; showBack: true } }
    Component { id: typingField; TextInput { y: 120; width: 300; height: 32; color: AppTheme.txtPrimary } }

    UserTestCase {
        name: "TopBarTitle"
        when: windowShown


        function test_cutOnlyWithoutRoom_data() {
            return [
                { tag: "wide, nothing beside it", width: 1250, centre: false, actions: 0, cut: false },
                { tag: "wide, with the centre item", width: 1400, centre: true, actions: 0, cut: false },
                { tag: "wide, with actions", width: 1250, centre: false, actions: 3, cut: false },
                { tag: "narrow, with the centre item", width: 700, centre: true, actions: 2, cut: true },
                { tag: "narrow", width: 420, centre: false, actions: 0, cut: true },
            ]
        }
        function test_cutOnlyWithoutRoom(data) {
            qmlWarnings.take()
            const actions = []
            for (let i = 0; i < data.actions; ++i)
                actions.push(oneAction)
            const bar = createTemporaryObject(barForm, root, { width: data.width, center: data.centre ? centrePill : null, actions: actions })
            verify(bar)
            let title = null
            tryVerify(() => (title = Tree.findAnyNamed(bar, "topBarTitle")) !== null)
            waitForRendering(bar)
            compare(title.truncated, data.cut, title.text + " in " + title.width + " of " + title.implicitWidth + ", room " + bar.titleMaxWidth + ", bar " + bar.width)
            const end = title.mapToItem(bar, title.width, 0).x
            if (data.centre) {
                const pill = Tree.findAnyNamed(bar, "centrePill")
                verify(end <= pill.mapToItem(bar, 0, 0).x - 12, "the title runs under the centre item: " + end)
            }
            verify(end <= bar.width - 138, "the title runs under the caption buttons: " + end)
            // Placing the centre item never reads its own placement back.
            compare(qmlWarnings.take().join("\n"), "")
        }

        // The keys cross the bar as it reads, left to right: the back button, the centre item,
        // then the actions; Shift+Tab the other way.
        function test_tabFollowsTheBarLeftToRight_data() {
            return [
                { tag: "Tab", key: Qt.Key_Tab, order: ["topBarBack", "centreButton", "actionButton"] },
                { tag: "Shift+Tab", key: Qt.Key_Backtab, order: ["actionButton", "centreButton", "topBarBack"] },
            ]
        }
        function test_tabFollowsTheBarLeftToRight(data) {
            const bar = createTemporaryObject(barForm, root, { width: 1200, center: centreButton, actions: [actionButton] })
            verify(bar)
            const named = {}
            for (const name of data.order)
                tryVerify(() => (named[name] = Tree.findAnyNamed(bar, name)) !== null && named[name].width > 0, 20000, name + " made")
            waitForRendering(bar)
            named[data.order[0]].forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => named[data.order[0]].activeFocus, 20000, data.order[0] + " holds the keys")
            for (let i = 1; i < data.order.length; ++i) {
                keyClick(data.key)
                const held = root.Window.activeFocusItem
                verify(held === named[data.order[i]], data.tag + " from " + data.order[i - 1] + " reaches " + data.order[i]
                       + ", not " + (held ? held.objectName : "nothing"))
            }
        }

        // A click on Back that leaves the page standing (a page that asks first and is kept)
        // leaves the keys where the user was typing: what is typed next goes on into the text,
        // not onto the back button, where a blank would press it again.
        function test_backClickLeavesTheKeysInTheText_data() {
            return [
                { tag: "top bar", component: barForm, button: "topBarBack" },
                { tag: "narrow app bar", component: narrowBarForm, button: "narrowBackButton" },
            ]
        }
        function test_backClickLeavesTheKeysInTheText(data) {
            let backs = 0
            const bar = createTemporaryObject(data.component, root, { backAction: () => ++backs })
            const field = createTemporaryObject(typingField, root)
            let back = null
            tryVerify(() => (back = Tree.findAnyNamed(bar, data.button)) !== null && back.width > 0)
            field.forceActiveFocus()
            type("Make it")
            mouseClick(reached(back))
            compare(backs, 1, "the back button was not pressed")
            verify(field.activeFocus, "the click took the keys to " + (root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : "nothing"))
            type(" warmer")
            compare(field.text, "Make it warmer")
            compare(backs, 1, "typing pressed Back again")
        }

        // A text action taller than the icon buttons beside it leaves them on the bar's middle
        // line, where the caption buttons sit, as on a page with icons only.
        function test_actionsShareTheBarsMiddleLine() {
            const bar = createTemporaryObject(barForm, root, { width: 1200, actions: [tallAction, iconAction] })
            verify(bar)
            let icon = null
            tryVerify(() => (icon = Tree.findAnyNamed(bar, "iconAction")) !== null && icon.height > 0)
            const tall = Tree.findAnyNamed(bar, "tallAction")
            waitForRendering(bar)
            for (const item of [tall, icon]) {
                const middle = item.mapToItem(bar, 0, item.height / 2).y
                compare(middle, bar.height / 2, item.objectName + " centred at " + middle)
            }
        }
    }
}

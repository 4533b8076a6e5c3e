import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Common
import App.Views.Team

// Picking a team by the keyboard alone, as a member of two teams does after signing in: the team
// picker opens on its first team, the arrows and Tab move between the teams, Return and Space
// choose one; the "Working for" pill is a stop of the Tab chain and opens the switcher.
Item {
    id: root
    width: 1100
    height: 800

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: selectorPage; TeamSelectorPage { width: root.width; height: root.height } }
    Component {
        id: pillRow
        Row {
            property alias pill: pill
            property int opened: 0
            y: 20
            spacing: 8
            PrimaryButton { objectName: "before"; text: "Before"; focusPolicy: Qt.StrongFocus }
            TeamPill { id: pill; desktop: true; onTapped: parent.opened++ }
        }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit)
                return hit
        }
        return item.contentItem ? find(item.contentItem, name) : null
    }

    UserTestCase {
        name: "TeamChoice"
        when: windowShown

        function cleanup() {
            connectionService.reset()
        }

        function test_pickATeamByTheKeyboard_data() {
            return [
                { tag: "Return on the first", moves: [], key: Qt.Key_Return, chosen: 0 },
                { tag: "Down then Space", moves: [Qt.Key_Down], key: Qt.Key_Space, chosen: 1 },
                { tag: "Tab then Enter", moves: [Qt.Key_Tab], key: Qt.Key_Enter, chosen: 1 }
            ]
        }
        function test_pickATeamByTheKeyboard(data) {
            connectionService.signInAs("usr-mendara-multi")
            compare(AppScope.teamContext.currentLeaderId, "")
            const page = createTemporaryObject(selectorPage, root)
            const first = reached(() => find(page, "teamChoice_0"))
            reached(() => find(page, "teamChoice_1"))
            tryVerify(() => first.activeFocus, 10000, "the picker does not start on its first team")
            // The narrow layout's host gives the page itself the focus as it shows it.
            page.forceActiveFocus()
            tryVerify(() => first.activeFocus, 10000, "the page does not hand the keys to its teams")
            for (const k of data.moves)
                keyClick(k)
            const choice = find(page, "teamChoice_" + data.chosen)
            tryVerify(() => choice.activeFocus, 10000, "the keys did not reach team " + data.chosen)
            const leader = choice.membership.leaderId
            keyClick(data.key)
            tryCompare(AppScope.teamContext, "currentLeaderId", leader, 10000)
        }

        function test_thePillIsAStopOfTheTabChain() {
            verify(connectionService.actForTeam("usr-mendara-multi", "usr-mendara-owner"), "multi@ signs in")
            const row = createTemporaryObject(pillRow, root)
            const before = reached(() => find(row, "before"))
            reached(() => row.pill.visible && row.pill.width > 0 ? row.pill : null)
            mouseClick(before)
            verify(before.activeFocus)
            keyClick(Qt.Key_Tab)
            tryVerify(() => row.pill.activeFocus, 10000, "Tab does not reach the Working for pill")
            compare(row.pill.Accessible.name, "Working for: " + AppScope.teamContext.currentLeaderName)
            keyClick(Qt.Key_Return)
            compare(row.opened, 1)
            keyClick(Qt.Key_Space)
            compare(row.opened, 2)
        }
    }
}

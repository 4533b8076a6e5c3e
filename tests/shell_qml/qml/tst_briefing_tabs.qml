import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Dashboard

// The time-window tabs over a briefing row opened in place: the selected tab's words are in the
// row's module colour, and they read on the page in both themes whatever that colour is (the
// palette's near-black once vanished on the dark page). So do a rail row's stripe and icon.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component {
        id: railRow
        BriefingRailRow { width: 800 }
    }
    Component {
        id: expanded
        BriefingExpandedView { width: 800; tile: ({ id: "inbox_queue", title: "Emails" }) }
    }

    UserTestCase {
        name: "BriefingTabs"
        when: windowShown

        function cleanup() { AppTheme.setModeOverride("") }

        function test_selectedTabReads_data() {
            const rows = []
            // The palette's darkest, a mid and its lightest colours.
            for (const theme of ["light", "dark"])
                for (const colour of ["#130303", "#3949AB", "#FFB300"])
                    rows.push({ tag: theme + " " + colour, theme: theme, colour: colour })
            return rows
        }
        function test_selectedTabReads(data) {
            AppTheme.setModeOverride(data.theme)
            const view = createTemporaryObject(expanded, root, { moduleColor: data.colour })
            const chips = []
            for (let i = 0; i < view.windows.length; ++i) {
                const chip = Tree.findNamed(view, "windowTab" + i)
                verify(chip, view.windows[i])
                chips.push(chip)
            }
            // Each tab in turn, by a click as a user picks it.
            for (let i = 0; i < chips.length; ++i) {
                mouseClick(reached(chips[i]))
                tryCompare(view, "active", i)
                const words = chips[i].contentItem
                const under = Qt.tint(AppTheme.bg, chips[i].background.color)
                const ratio = contrastRatio(words.color, under)
                verify(ratio >= 4.5, view.windows[i] + " reads at " + ratio.toFixed(2) + ":1")
            }
            const row = createTemporaryObject(railRow, root, { entry: { label: "Emails ready", color: data.colour, count: 1 } })
            const stands = contrastRatio(row.colour, AppTheme.bgCard)
            verify(stands >= 3, "the row's stripe and icon stand at " + stands.toFixed(2) + ":1")
        }
    }
}

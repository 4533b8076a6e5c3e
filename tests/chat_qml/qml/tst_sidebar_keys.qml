import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat

// The conversation column by the keyboard alone: a reload keeps the row that holds the keys, its
// search field closed from under the keys hands them back to the search toggle, and its source
// filter opens with the keys on its first control and keeps them on a control it shows; a filter
// chosen so tints its button legibly, and the button's tooltip keeps off the open filter.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component { id: sidebar; AppSidebar { width: 280; height: root.height } }
    // A column too short for its conversations, so that its list scrolls.
    Component { id: shortSidebar; AppSidebar { width: 280; height: 200 } }

    UserTestCase {
        name: "SidebarKeys"
        when: windowShown

        function find(item, objectName) {
            if (!item || item.visible === false)
                return null
            if (item.objectName === objectName)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], objectName)
                if (hit)
                    return hit
            }
            return item.contentItem ? find(item.contentItem, objectName) : null
        }
        function cleanup() { AppTheme.setModeOverride("") }
        function focused() { return root.Window.activeFocusItem }
        // Tab from where the keys are until they reach `item` (a few stops at most).
        function tabTo(item) {
            for (let i = 0; i < 12 && focused() !== item; ++i)
                keyClick(Qt.Key_Tab)
            verify(item.activeFocus && item.visualFocus, nameOf(item) + " is not reached by Tab")
        }
        function loadedColumn() {
            const column = createTemporaryObject(sidebar, root)
            tryVerify(() => !column.viewModel.loading && find(column, "sidebarList") !== null, 20000, "the list loaded")
            return column
        }

        // The list read again while the keys are on a row further down (the 60 s tick, a resume,
        // Refresh) and a conversation came meanwhile: the row keeps the keys and its ring and
        // stays in sight, instead of every row being made anew at the top with the keys gone.
        function test_aReloadKeepsThePlaceAndTheKeys() {
            const column = createTemporaryObject(shortSidebar, root)
            tryVerify(() => !column.viewModel.loading && find(column, "sidebarList") !== null, 20000, "the list loaded")
            const list = find(column, "sidebarList")
            tryVerify(() => list.count >= 3, 20000, "three conversations")
            // The rows take the keys once they are made and laid out: before that, Tab from
            // Refresh goes round the header again.
            tryVerify(() => list.itemAtIndex(2) !== null, 20000, "three rows made")
            waitForItemPolished(list)
            tabTo(find(column, "refreshButton"))
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Tab)
            const row = focused()
            compare(row.objectName, "conversationRow")
            verify(row.visualFocus, "the third row shows no ring")
            tryVerify(() => list.contentY > 0, 5000, "the list scrolled to the row")
            const title = row.Accessible.name
            const vm = column.viewModel
            localService.addNewestConversation("c-arrived", "Arrived meanwhile")
            vm.refresh()
            verify(vm.refreshing, "the list is read again")
            tryVerify(() => !vm.refreshing, 20000, "the list was read again")
            compare(vm.rows.get(0).title, "Arrived meanwhile")
            verify(focused() === row, "the keys went to " + focused() + " from the row of " + title)
            verify(row.visualFocus, "the row shows no ring")
            compare(row.Accessible.name, title)
            verify(row.y + row.height > list.contentY && row.y < list.contentY + list.height, "the row went out of sight")
        }

        // A conversation that arrives above the rows already made (a reload, a chat begun this
        // session) is made after them: Tab from the header goes through the rows as they stand,
        // the new one first, not past every older row and back up to it at the end.
        function test_tabGoesThroughTheRowsInTheirOrder() {
            const column = loadedColumn()
            const list = find(column, "sidebarList")
            const vm = column.viewModel
            tryVerify(() => list.count >= 2 && list.itemAtIndex(1) !== null, 20000, "two rows made")
            localService.addNewestConversation("c-arrived-above", "Arrived above the rows")
            vm.refresh()
            tryVerify(() => !vm.refreshing && vm.rows.get(0).title === "Arrived above the rows", 20000, "the list was read again")
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(2) !== null, 20000, "the rows made")
            waitForItemPolished(list)
            tabTo(find(column, "refreshButton"))
            for (let i = 0; i < 3; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focused().objectName, "conversationRow", "Tab " + (i + 1))
                compare(focused().Accessible.name, vm.rows.get(i).title, "Tab " + (i + 1))
            }
        }

        // Opened from the toggle by Return, typed into (and searched, or not), closed by Escape in
        // the field or by Space on its close icon: the field goes, the keys are on the toggle with
        // its ring, and the next Tab goes on to the filter button.
        function test_closingTheSearchGivesTheKeysBack_data() {
            return [{ tag: "Escape after a search", submit: true, close: "escape" },
                    { tag: "Escape before any search", submit: false, close: "escape" },
                    { tag: "the close icon after a search", submit: true, close: "icon" }]
        }
        function test_closingTheSearchGivesTheKeysBack(data) {
            const column = loadedColumn()
            const toggle = find(column, "searchToggle")
            tabTo(toggle)
            keyClick(Qt.Key_Return)
            const field = find(column, "sidebarSearch")
            tryVerify(() => field !== null && field.visible && field.activeFocus, 5000, "the field opens with the keys")
            for (const key of "year")
                keyClick(key)
            compare(field.text, "year")
            if (data.submit) {
                keyClick(Qt.Key_Return)
                tryVerify(() => column.viewModel.query === "year" && !column.viewModel.loading, 20000, "the search ran")
            }
            if (data.close === "escape") {
                keyClick(Qt.Key_Escape)
            } else {
                keyClick(Qt.Key_Tab)
                compare(focused().objectName, "sidebarSearchClose")
                keyClick(Qt.Key_Space)
            }
            tryVerify(() => !column.searchOpen && find(column, "sidebarSearch") === null, 5000, "the field closed")
            verify(toggle.activeFocus, "the keys are on " + focused() + ", not on the search toggle")
            verify(toggle.visualFocus, "the search toggle shows no ring")
            keyClick(Qt.Key_Tab)
            compare(focused().objectName, "filterButton", "the next Tab")
        }

        // A source chosen tints the filter button's icon brand-blue, legibly on the column in both
        // themes: the brand's blue as it is sits at about 2:1 on the dark column.
        function test_chosenFilterIconLegible_data() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function test_chosenFilterIconLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const column = loadedColumn()
            const button = find(column, "filterButton")
            const popup = findChild(column, "filterPopup")
            tabTo(button)
            keyClick(Qt.Key_Return)
            tryVerify(() => popup.opened, 5000, "the filter opens")
            keyClick(Qt.Key_Space)
            tryVerify(() => column.viewModel.selectedSources.length === 1 && !column.viewModel.loading, 20000, "the source toggled")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 5000, "Escape closes the filter")
            const ratio = contrastRatio(button.iconColor, column.color)
            verify(ratio >= 3, "the icon " + button.iconColor + " on " + column.color + ": " + ratio.toFixed(2))
        }

        // The filter opened by the keys: the first control holds them with its ring, every time it
        // opens, whatever the last opening toggled; Space there toggles that control. "Clear All"
        // hides once it has cleared the filters: the keys go on to the first row, ring and all.
        function test_filterKeepsTheKeysOnWhatItShows_data() {
            return [{ tag: "none chosen", chosen: [], first: "filter_USER_INITIATED" },
                    { tag: "two chosen", chosen: ["filter_NEW_NEWS", "filter_NEW_TWEET"], first: "clearAllFilters" }]
        }
        function test_filterKeepsTheKeysOnWhatItShows(data) {
            const column = loadedColumn()
            const vm = column.viewModel
            const button = find(column, "filterButton")
            const popup = findChild(column, "filterPopup")
            tabTo(button)
            for (const name of data.chosen) {
                keyClick(Qt.Key_Return)
                tryVerify(() => popup.opened, 5000, "the filter opens")
                const row = find(popup.contentItem, name)
                tabTo(row)
                keyClick(Qt.Key_Space)
                tryVerify(() => vm.selectedSources.length > 0 && !vm.loading, 20000, "the source toggled")
                keyClick(Qt.Key_Escape)
                tryVerify(() => !popup.visible && button.activeFocus, 5000, "Escape closes the filter onto its button")
            }
            compare(vm.selectedSources.length, data.chosen.length)

            keyClick(Qt.Key_Return)
            tryVerify(() => popup.opened, 5000, "the filter opens again")
            const first = find(popup.contentItem, data.first)
            verify(first.activeFocus, "the keys are on " + focused() + ", not on " + data.first)
            verify(first.visualFocus, data.first + " shows no ring")
            if (data.chosen.length === 0) {
                keyClick(Qt.Key_Space)
                tryVerify(() => vm.selectedSources.length === 1 && vm.selectedSources[0] === "USER_INITIATED", 5000, "Space toggled the first row")
                return
            }
            keyClick(Qt.Key_Space)
            tryVerify(() => vm.selectedSources.length === 0 && find(popup.contentItem, "clearAllFilters") === null, 5000, "Clear All cleared")
            verify(popup.visible, "the filter stays open")
            const firstRow = find(popup.contentItem, "filter_USER_INITIATED")
            verify(firstRow.activeFocus, "the keys are on " + focused() + ", not on the first row")
            verify(firstRow.visualFocus, "the first row shows no ring")
        }

        // Opened by a click while the pointer rests on the button, the filter does not lie under
        // the button's "Filter" tooltip: the tooltip goes as the filter opens, and stays hidden
        // while it is open.
        function test_filterTipHidesWhileTheFilterIsOpen() {
            const column = loadedColumn()
            const button = reached(find(column, "filterButton"))
            const popup = findChild(column, "filterPopup")
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => { const tip = findChild(button, "toolTip"); return tip !== null && tip.opened && tip.opacity === 1 },
                      5000, "the tooltip shows on hover")
            const tip = findChild(button, "toolTip")
            compare(tip.text, "Filter")
            mouseClick(button)
            tryVerify(() => popup.opened, 5000, "the filter opens")
            verify(!tip.visible || tip.opacity === 0, "the tooltip lies over the open filter")
            root.Window.window.update()
            verify(waitForRendering(popup.contentItem, 20000), "no frame drawn")
            verify(!tip.visible || tip.opacity === 0, "the tooltip came back over the open filter")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 5000, "Escape closes the filter")
        }

        // The filter's sources by the arrows, as in any menu: Down to the control below, Up to the
        // one above, each with its ring, "Clear All" above the first source while it shows; the
        // first and last controls keep the keys. Opened by a click, Down starts on the first
        // control. Space toggles the source the arrows reached, and Tab still goes on from it.
        function test_filterWalkedByTheArrows_data() {
            return [{ tag: "opened by the keys", byKeys: true }, { tag: "opened by a click", byKeys: false }]
        }
        function test_filterWalkedByTheArrows(data) {
            const column = loadedColumn()
            const vm = column.viewModel
            const button = find(column, "filterButton")
            const popup = findChild(column, "filterPopup")
            vm.toggleSource(vm.sourceOptions[1].source)
            tryVerify(() => vm.selectedSources.length === 1 && !vm.loading, 20000, "a source chosen")
            if (data.byKeys) {
                tabTo(button)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(reached(button))
            }
            tryVerify(() => popup.opened, 5000, "the filter opens")
            const names = ["clearAllFilters"].concat(vm.sourceOptions.map(o => "filter_" + o.source))
            const controls = names.map(n => find(popup.contentItem, n))
            controls.forEach((c, i) => verify(c, names[i] + " shown"))
            waitForItemPolished(popup.contentItem)
            const last = controls.length - 1
            const walk = [{ key: Qt.Key_Up, at: 0 }]
            if (!data.byKeys)
                walk.unshift({ key: Qt.Key_Down, at: 0 })
            for (let i = 1; i <= last; ++i)
                walk.push({ key: Qt.Key_Down, at: i })
            walk.push({ key: Qt.Key_Down, at: last })
            for (let i = last - 1; i >= 2; --i)
                walk.push({ key: Qt.Key_Up, at: i })
            for (const step of walk) {
                keyClick(step.key)
                verify(controls[step.at].activeFocus, "the keys are on " + focused() + ", not on " + names[step.at])
                verify(controls[step.at].visualFocus, names[step.at] + " shows no ring")
            }
            // On the second source: Space toggles it, and the popup stays with the keys there.
            const second = vm.sourceOptions[1].source
            keyClick(Qt.Key_Up)
            verify(controls[1].activeFocus, "Up reached the first source")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Space)
            tryVerify(() => vm.selectedSources.indexOf(second) < 0 && !vm.loading, 20000, "Space toggled " + names[2])
            verify(popup.visible, "the filter stays open")
            keyClick(Qt.Key_Tab)
            verify(find(popup.contentItem, names[3]).activeFocus, "Tab goes on from the source, not from " + focused())
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible, 5000, "Escape closes the filter")
        }
    }
}

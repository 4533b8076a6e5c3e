import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Shell

// The "View" menu driven by the keyboard alone: called up by F10 or by Alt on its own, it opens
// with its first entry current, so Enter runs "Toggle Dark Mode" and Down then Enter the entry
// below it, in both themes.
Item {
    id: root
    width: 1440
    height: 900

    Component {
        id: shellComponent
        DesktopShellV2 {
            page: Component { Rectangle { objectName: "testPage"; color: AppTheme.bgCard; PageScaffold { anchors.fill: parent; title: "Page" } } }
        }
    }
    Component {
        id: shellWithField
        DesktopShellV2 {
            page: Component {
                Rectangle {
                    objectName: "testPage"
                    color: AppTheme.bgCard
                    PageScaffold { anchors.fill: parent; title: "Page" }
                    TextInput { objectName: "pageField"; x: 100; y: 200; width: 200; height: 30; text: "draft" }
                }
            }
        }
    }
    function findChild(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findChild(kids[i], name)
            if (hit) return hit
        }
        return item.contentItem && item.contentItem !== item ? findChild(item.contentItem, name) : null
    }

    UserTestCase {
        name: "ViewMenuKeys"
        when: windowShown

        function cleanup() { AppTheme.setModeOverride("") }

        // Escape closes the menu, and an entry run from it closes it too; either way the keys go
        // back to the page's field that held them when F10 or Alt called the menu up, so typing
        // goes on there. Twice each.
        function test_keysBackToThePage_data() {
            return [{ tag: "F10, Escape", key: "F10", close: Qt.Key_Escape }, { tag: "Alt, Escape", key: "Alt", close: Qt.Key_Escape },
                    { tag: "F10, an entry run", key: "F10", close: Qt.Key_Return }]
        }
        function test_keysBackToThePage(data) {
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(shellWithField, root, { width: 1440, height: 900, windowWidth: 1440 })
            tryVerify(() => ShellChromeState.shellTopBarMounted, 20000)
            const field = reached(() => findChild(shell, "pageField"))
            mouseClick(field)
            tryVerify(() => field.activeFocus, 20000, "the field takes the click")
            const themeMode = AppScope.theme.themeMode
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.key === "F10") {
                    keyClick(Qt.Key_F10)
                } else {
                    keyPress(Qt.Key_Alt)
                    keyRelease(Qt.Key_Alt)
                }
                tryVerify(() => { const b = findChild(shell, "viewMenuBar"); return b && b.viewMenu.opened }, 20000, "the menu, " + why)
                const bar = findChild(shell, "viewMenuBar")
                verify(!field.activeFocus, "the menu has the keys, " + why)
                keyClick(data.close)
                tryVerify(() => !bar.viewMenu.visible, 20000, "the menu closes, " + why)
                tryVerify(() => field.activeFocus, 20000, "the keys are back in the field, " + why)
            }
            AppScope.theme.setThemeMode(themeMode)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_X)
            compare(findChild(shell, "pageField").text, "draftx", "typing goes on in the field")
        }

        function test_firstEntryIsCurrent_data() {
            return [{ tag: "F10, dark", key: "F10", mode: "dark" }, { tag: "F10, light", key: "F10", mode: "light" },
                    { tag: "Alt, dark", key: "Alt", mode: "dark" }, { tag: "Alt, light", key: "Alt", mode: "light" }]
        }
        function test_firstEntryIsCurrent(data) {
            AppTheme.setModeOverride(data.mode)
            AppScope.router.go("/tasks")
            const shell = createTemporaryObject(shellComponent, root, { width: 1440, height: 900, windowWidth: 1440 })
            tryVerify(() => ShellChromeState.shellTopBarMounted, 20000)
            // The bar is made the first time its keys call it up.
            const open = () => {
                if (data.key === "F10") {
                    keyClick(Qt.Key_F10)
                } else {
                    keyPress(Qt.Key_Alt)
                    keyRelease(Qt.Key_Alt)
                }
                tryVerify(() => { const b = findChild(shell, "viewMenuBar"); return b && b.viewMenu.opened })
            }
            open()
            const bar = findChild(shell, "viewMenuBar")
            compare(bar.viewMenu.currentIndex, 0)
            verify(bar.viewMenu.itemAt(0).highlighted, "the first entry is not shown as current")
            const themeMode = AppScope.theme.themeMode
            keyClick(Qt.Key_Return)
            tryVerify(() => !bar.viewMenu.visible)
            verify(AppScope.theme.themeMode !== themeMode, "Enter did not run the first entry")
            AppScope.theme.setThemeMode(themeMode)

            open()
            const panelShown = AppScope.artifactPanel.isVisible
            keyClick(Qt.Key_Down)
            compare(bar.viewMenu.currentIndex, 1)
            keyClick(Qt.Key_Return)
            tryVerify(() => !bar.viewMenu.visible)
            compare(AppScope.artifactPanel.isVisible, !panelShown)
            AppScope.artifactPanel.toggleVisibility()
        }
    }
}

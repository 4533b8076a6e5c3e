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

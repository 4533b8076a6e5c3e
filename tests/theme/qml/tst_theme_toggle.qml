import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The top bar's theme toggle, from the system mode: the first press changes the look (it went
// to the system's own look before, so nothing changed), the second chooses the system's look for
// good, the third goes back to the system mode; by a click and from the keyboard.
Item {
    id: root
    width: 200
    height: 100

    Component { id: toggleComponent; ThemeToggleAction { x: 20; y: 20 } }

    UserTestCase {
        name: "ThemeToggle"
        when: windowShown

        function cleanup() {
            AppTheme.setModeOverride("")
            if (AppScope.theme)
                AppScope.theme.setThemeMode("system")
        }

        function test_firstPressChangesTheLook_data() {
            return [{ tag: "click", key: 0 }, { tag: "Space", key: Qt.Key_Space }]
        }
        function test_firstPressChangesTheLook(data) {
            verify(AppScope.theme, "no theme provider")
            AppTheme.setModeOverride("")
            AppScope.theme.setThemeMode("system")
            const toggle = createTemporaryObject(toggleComponent, root)
            tryVerify(function() { return userInput.reachable(toggle) }, 20000, userInput.lastReason())
            const systemDark = AppTheme.isDark
            const press = function() {
                if (data.key === 0) {
                    mouseClick(toggle)
                } else {
                    toggle.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(data.key)
                }
            }
            press()
            tryCompare(AppTheme, "isDark", !systemDark)
            compare(AppScope.theme.themeMode, systemDark ? "light" : "dark")
            press()
            tryCompare(AppTheme, "isDark", systemDark)
            compare(AppScope.theme.themeMode, systemDark ? "dark" : "light")
            press()
            tryCompare(AppScope.theme, "themeMode", "system")
            compare(AppTheme.isDark, systemDark)
        }
    }
}

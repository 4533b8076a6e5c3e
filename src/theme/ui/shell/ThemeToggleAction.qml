import QtQuick
import App.Core
import App.Theme

// Cycles the theme mode so that the first press always changes what the user sees: from the
// system mode to the other look, then the system's own look, then the system mode again.
TopBarIconButton {
    readonly property string mode: AppScope.theme ? AppScope.theme.themeMode : "system"
    objectName: "themeToggle"
    svgAsset: mode === "dark" ? "assets/icons/moon.svg" : (mode === "light" ? "assets/icons/sun.svg" : "assets/icons/theme_system.svg")
    tip: mode === "dark" ? "Theme: Dark" : (mode === "light" ? "Theme: Light" : "Theme: System")
    onClicked: AppScope.theme.toggleShown(AppTheme.isDark)
}

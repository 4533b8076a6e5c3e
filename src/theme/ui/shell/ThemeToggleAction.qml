import QtQuick
import App.Core
import App.Theme

// Cycles the theme mode: system, light, dark, then system again.
TopBarIconButton {
    readonly property string mode: AppScope.theme ? AppScope.theme.themeMode : "system"
    objectName: "themeToggle"
    glyph: mode === "dark" ? "\u263E" : (mode === "light" ? "\u2600" : "\u25D0")
    tip: mode === "dark" ? "Theme: Dark" : (mode === "light" ? "Theme: Light" : "Theme: System")
    onClicked: AppScope.theme.cycle()
}

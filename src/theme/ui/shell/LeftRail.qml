import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The 72-pixel rail of the desktop shell: one icon per shell mode (the scope icon only while the
// workspace operates subjects), then the console and theme toggles, the update pill, the
// environment badge outside production, the brand flag and the avatar slot.
Rectangle {
    id: rail
    objectName: "leftRail"
    property string path: AppScope.router ? AppScope.router.path : ""
    readonly property string mode: ShellViewState.modeFor(path)
    readonly property var scope: AppScope.scopeContext
    readonly property bool hasSubjects: scope ? scope.availableSubjects.length > 0 : false
    readonly property string scopeLabel: {
        if (!scope || scope.currentSubjectId === "") return "What you run"
        const list = scope.availableSubjects
        for (let i = 0; i < list.length; ++i)
            if (list[i].id === scope.currentSubjectId) return list[i].name
        return "What you run"
    }
    width: 72
    color: AppTheme.sidebarBackground

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }

    Column {
        id: modes
        y: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Repeater {
            model: ShellViewState.railEntries
            delegate: ShellIconButton {
                id: icon
                required property var modelData
                objectName: "rail_" + modelData.mode
                readonly property bool selected: rail.mode === modelData.mode
                readonly property bool isDashboard: modelData.mode === "dashboard"
                visible: modelData.mode !== "scope" || rail.hasSubjects
                svgAsset: modelData.iconAsset
                iconSize: isDashboard ? 28 : 20
                tint: isDashboard || !selected ? AppTheme.txtPrimary : AppTheme.accent
                filled: selected
                fill: AppTheme.withAlpha(AppTheme.accent, 0.14)
                railTooltip: true
                tip: modelData.mode === "scope" ? rail.scopeLabel : modelData.label
                // A click leaves the keys where the user was typing: a page that asks first
                // ("Unsaved Changes") and is kept gives them back to its text, not to the rail.
                focusPolicy: Qt.TabFocus
                onClicked: AppScope.router.go(ShellViewState.railRoute(modelData.mode))
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        ShellIconButton {
            objectName: "railConsoleToggle"
            focusPolicy: Qt.TabFocus
            anchors.horizontalCenter: parent.horizontalCenter
            svgAsset: "assets/icons/terminal.svg"
            tint: ShellChromeState.consoleVisible ? AppTheme.secondary : AppTheme.txtPrimary
            hoverFill: ShellChromeState.consoleVisible ? "transparent" : AppTheme.bgCard
            railTooltip: true
            tip: ShellChromeState.consoleVisible ? "Hide console" : "Show console"
            onClicked: ShellChromeState.toggleConsole()
        }
        ShellIconButton {
            objectName: "railThemeToggle"
            focusPolicy: Qt.TabFocus
            readonly property string modeName: AppScope.theme ? AppScope.theme.themeMode : "system"
            anchors.horizontalCenter: parent.horizontalCenter
            svgAsset: modeName === "dark" ? "assets/icons/moon.svg" : modeName === "light" ? "assets/icons/sun.svg" : "assets/icons/theme_system.svg"
            railTooltip: true
            tip: modeName === "dark" ? "Theme: Dark" : modeName === "light" ? "Theme: Light" : "Theme: System"
            onClicked: if (AppScope.theme) AppScope.theme.cycle()
        }
        UpdatePill { anchors.horizontalCenter: parent.horizontalCenter }
        Rectangle {
            objectName: "envBadge"
            visible: !ShellViewState.production
            anchors.horizontalCenter: parent.horizontalCenter
            width: envText.implicitWidth + 12
            height: envText.implicitHeight + 6
            radius: 6
            color: AppTheme.withAlpha(AppTheme.accent, 0.9)
            Text { textFormat: Text.PlainText; id: envText; anchors.centerIn: parent; text: ShellViewState.environmentName; color: "white"
                   font.pixelSize: 10; font.weight: Font.Bold; font.letterSpacing: 0.8 }
            RightTooltip { message: ShellViewState.environmentName + " build" }
        }
        BrandFlag { anchors.horizontalCenter: parent.horizontalCenter }
        UserAvatarSlot { anchors.horizontalCenter: parent.horizontalCenter }
    }
}

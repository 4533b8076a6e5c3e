import QtQuick
import App.Core
import App.Theme

// The full-screen frame of the onboarding pages: its own top bar with the onboarding actions
// over a soft gradient.
Rectangle {
    id: shell
    default property alias content: body.data
    property Component header: null
    property bool showBack: false
    property var backAction: null
    property bool showSkip: false
    property Component skipAction: null   // the onboarding skip menu, given by the onboarding pages
    color: AppTheme.bg

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: AppTheme.withAlpha(AppTheme.accent, AppTheme.isDark ? 0.05 : 0.03) }
            GradientStop { position: 0.55; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, AppTheme.isDark ? 0.10 : 0.02) }
        }
    }
    Component { id: themeToggle; ThemeToggleAction {} }
    Component { id: helpAction; HelpAction {} }
    Column {
        anchors.fill: parent
        PageTopBar {
            id: bar
            width: parent.width
            showBack: shell.showBack
            backAction: shell.backAction
            fallbackRoute: "/dashboard"
            actions: (shell.showSkip && shell.skipAction ? [shell.skipAction] : []).concat([themeToggle, helpAction])
        }
        Loader { id: headerLoader; width: parent.width; sourceComponent: shell.header; active: shell.header !== null }
        Item { id: body; width: parent.width; height: shell.height - bar.height - headerLoader.height }
    }
}

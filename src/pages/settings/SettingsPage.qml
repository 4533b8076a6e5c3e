import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Settings

// "/settings" on narrow windows (from 840 px the router sends it to "/settings/accounts"): the two
// entries of the settings menu, each pushed when tapped.
AppScaffold {
    id: page
    objectName: "settingsPage"
    property var route: ({})
    title: "Settings"
    showBack: true
    scrollable: true

    readonly property var entries: [
        { glyph: "assets/icons/ui_seal_check.svg", title: "Privacy & Settings", subtitle: "Theme, notifications, and support", route: "/settings/privacy" },
        { glyph: "assets/icons/ui_info.svg", title: "Diagnostics", subtitle: "Upload logs, copy IDs, help", route: "/settings/diagnostics" }
    ]

    Column {
        width: Math.min(600, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 12
        Repeater {
            model: page.entries
            SettingsNavCard {
                required property var modelData
                objectName: "settingsEntry_" + modelData.route
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.subtitle
                compact: page.expanded
                onClicked: AppScope.router.push(modelData.route)
            }
        }
    }
}

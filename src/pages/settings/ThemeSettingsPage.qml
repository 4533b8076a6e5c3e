import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Settings

// "/settings/theme": system, light or dark. The mark follows the app-wide theme provider, so a
// change made anywhere else moves it too.
AppScaffold {
    id: page
    objectName: "themeSettingsPage"
    property var route: ({})
    title: "Theme"
    showBack: true
    scrollable: true

    readonly property string mode: AppScope.theme ? AppScope.theme.themeMode : "system"
    readonly property var options: [
        { mode: "system", glyph: "assets/icons/ui_refresh.svg", title: "System", subtitle: "Follow your operating system setting." },
        { mode: "light", glyph: "assets/icons/ui_bulb.svg", title: "Light", subtitle: "Warm cream surfaces with high contrast text." },
        { mode: "dark", glyph: "assets/icons/ui_eye.svg", title: "Dark", subtitle: "Deep cocoa surfaces, easier on the eyes at night." }
    ]

    Column {
        width: Math.min(600, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 12
        Repeater {
            model: page.options
            SettingsNavCard {
                id: option
                required property var modelData
                readonly property bool selected: page.mode === modelData.mode
                objectName: "themeOption_" + modelData.mode
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.subtitle
                Accessible.checkable: true
                Accessible.checked: selected
                trailing: Component {
                    Item {
                        width: 22; height: 22
                        SvgIcon {
                            objectName: "selectionMark"
                            anchors.fill: parent
                            visible: option.selected
                            source: "assets/icons/ui_check.svg"
                            color: AppTheme.accent
                        }
                    }
                }
                onClicked: if (AppScope.theme) AppScope.theme.setThemeMode(modelData.mode)
            }
        }
    }
}

import QtQuick
import App.Core
import App.Theme
import App.Views

// Shows its content, or a full-screen blocker while the running version is no longer supported.
Item {
    id: gate
    default property alias content: holder.data
    Item { id: holder; anchors.fill: parent; visible: !ShellTheme.updateRequired }
    Rectangle {
        anchors.fill: parent
        visible: ShellTheme.updateRequired
        color: ShellTheme.bg
        AppText { anchors.centerIn: parent; text: "Update required"; color: ShellTheme.txtPrimary; size: 20; weight: Font.DemiBold }
        MouseArea { anchors.fill: parent }
    }
}

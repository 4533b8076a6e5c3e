import QtQuick
import App.Core
import App.Views
import App.Theme

// The page for a location that matches no route: shows the location as typed.
Rectangle {
    id: page
    property var route: ({})
    readonly property string requested: route && route.inputs ? (route.inputs.location || "") : ""
    function goHome() { AppScope.router.go(AppScope.router.homePath()) }
    color: ShellTheme.bg

    PageTopBar { id: bar; width: parent.width; title: "Page not found"; showBack: true; backAction: page.goHome }
    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 560)
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "\u2298"; font.pixelSize: 64; color: ShellTheme.txtSecondary; opacity: 0.5 }
            Item { width: 1; height: 24 }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "We couldn't find that page"; font.pixelSize: 18; font.weight: Font.DemiBold; color: ShellTheme.txtPrimary }
            Item { width: 1; height: 12 }
            Text { textFormat: Text.PlainText; objectName: "notFoundLocation"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WrapAnywhere
                   text: page.requested; font.pixelSize: 14; font.weight: Font.Light; font.family: "monospace"; color: ShellTheme.txtTertiary }
            Item { width: 1; height: 32 }
            AuthButton { objectName: "goHomeButton"; width: 200; anchors.horizontalCenter: parent.horizontalCenter; filled: true; text: "Go home"; height: 44; radius: 8; onClicked: page.goHome() }
        }
    }
}

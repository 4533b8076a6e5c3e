import QtQuick
import App.Core
import App.Views
import App.Theme

// The stand-by page of a section that has no content yet: the title in the app bar and, centred,
// the section icon over the title.
AppScaffold {
    id: page
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    title: inputs.title || ""
    Column {
        anchors.centerIn: parent
        spacing: 20
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "\u2726"; font.pixelSize: 100; color: ShellTheme.txtTertiary }
        Text { textFormat: Text.PlainText; objectName: "placeholderTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: page.title; font.pixelSize: 24; font.weight: Font.Medium; color: ShellTheme.txtPrimary }
    }
}

import QtQuick
import App.Core
import App.Views.Common
import App.Theme

// The stand-by page of a section that has no content yet: the title in the app bar and, centred,
// the section icon over the title. Opened on top of another page, it offers the way back to it.
AppScaffold {
    id: page
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    title: inputs.title || ""
    showBack: !!(AppScope.router && AppScope.router.canPop)
    Column {
        anchors.centerIn: parent
        spacing: 20
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "\u2726"; size: 100; color: AppTheme.txtTertiary }
        AppText { objectName: "placeholderTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: page.title; textStyle: "headlineMedium" }
    }
}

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
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.txtTertiary; width: 100; height: 100; source: "assets/icons/ui_sparkles.svg" }
        AppText { objectName: "placeholderTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: page.title; textStyle: "headlineMedium" }
    }
}

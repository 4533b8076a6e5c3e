import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Core
import App.Theme

// The app bar a page draws itself below the desktop breakpoint, where the shell has no top bar:
// a back arrow (or, without one, the navigation drawer's button), the title and the page's
// actions at the right.
Rectangle {
    id: bar
    property string title
    property bool showBack: false
    property var backAction: null
    property var actions: []
    objectName: "narrowAppBar"
    height: 56
    color: AppTheme.bg

    function goBack() {
        const action = backAction
        if (action) action()
        else if (AppScope.router) AppScope.router.back()
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        spacing: 8
        // A click leaves the keys where the user was typing (see PageTopBar's back button).
        TopBarIconButton { objectName: "narrowBackButton"; visible: bar.showBack; focusPolicy: Qt.TabFocus; svgAsset: "assets/icons/ui_chevron_left.svg"; tint: AppTheme.txtPrimary; tip: "Back"; onClicked: bar.goBack() }
        TopBarIconButton {
            id: drawerButton
            objectName: "drawerButton"
            visible: !bar.showBack
            svgAsset: "assets/icons/menu.svg"
            tint: AppTheme.txtPrimary
            tip: "Menu"
            onClicked: drawer.open()
        }
        Text { objectName: "narrowAppBarTitle"; textFormat: Text.PlainText; text: bar.title; color: AppTheme.txtPrimary; font.pixelSize: 20; font.weight: Font.Medium; anchors.verticalCenter: parent.verticalCenter }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        Repeater { model: bar.actions || []; delegate: Loader { sourceComponent: modelData } }
    }

    // Without a back button the bar offers the navigation drawer.
    AppDrawer { id: drawer; interactive: bar.visible; dragMargin: 0; parent: bar.Window.window ? bar.Window.window.contentItem : bar }
}

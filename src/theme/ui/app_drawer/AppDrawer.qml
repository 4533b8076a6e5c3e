import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The navigation drawer of the narrow layout: the brand header, the destinations the user may
// reach (decided each time it opens), contact, the public pages and sign-out.
Drawer {
    id: drawer
    objectName: "appDrawer"
    property var entries: []
    width: Math.min(320, parent ? parent.width * 0.85 : 320)
    height: parent ? parent.height : 600
    edge: Qt.LeftEdge
    onAboutToShow: entries = ShellActions.drawerEntries()
    onOpened: ModalPresence.enter()
    // Closed, it gives the keyboard back to what opened it (its button), with the focus ring when
    // the keys opened it.
    onClosed: {
        keyboardReturn.handBack()
        ModalPresence.exit()
    }
    KeyboardReturn { id: keyboardReturn; popup: drawer }
    background: Rectangle { color: AppTheme.bg }

    function navigateAndClose(path) {
        close()
        navTimer.path = path
        navTimer.restart()
    }
    Timer { id: navTimer; property string path; interval: 200; onTriggered: if (AppScope.router) AppScope.router.go(path) }

    component Label_: Text {
        textFormat: Text.PlainText
        leftPadding: 20; topPadding: 8; bottomPadding: 8
        color: AppTheme.txtTertiary
        font.pixelSize: 12; font.weight: Font.Medium; font.letterSpacing: 1.0
    }
    component Divider: Item {
        width: parent ? parent.width : 0; height: 33
        Rectangle { x: 20; y: 16; width: parent.width - 40; height: 1; color: AppTheme.dividerClr }
    }
    component Tile: ItemDelegate {
        id: tile
        property string iconAsset
        property string label
        property bool external: false
        property color tint: AppTheme.withAlpha(AppTheme.txtSecondary, 0.8)
        property color labelColor: AppTheme.txtPrimary
        width: parent ? parent.width : 0
        height: 48
        leftPadding: 20; rightPadding: 20
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        background: Rectangle { color: tile.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: tile; ringRadius: 0 } }
        contentItem: Row {
            spacing: 16
            SvgIcon { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter; source: tile.iconAsset; color: tile.tint }
            Text { textFormat: Text.PlainText; width: tile.availableWidth - 22 - 16 - (tile.external ? 32 : 0); anchors.verticalCenter: parent.verticalCenter
                   text: tile.label; color: tile.labelColor; font.pixelSize: 16; font.weight: Font.Medium; elide: Text.ElideRight }
            SvgIcon { visible: tile.external; width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter
                      source: "assets/icons/external.svg"; color: AppTheme.txtTertiary }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.height + 96
        clip: true
        Column {
            id: body
            width: parent.width
            Rectangle {
                width: parent.width; height: 140
                color: AppTheme.bgCard
                SvgIcon {
                    objectName: "drawerLogo"
                    anchors.centerIn: parent
                    width: 180; height: 40
                    source: ShellViewState.logoAsset
                    // The brand's deep blue is lost on the dark theme's card: the shade for text.
                    color: AppTheme.primaryText
                }
            }
            Item { width: 1; height: 8 }
            Label_ { text: "NAVIGATION" }
            Repeater {
                model: drawer.entries
                delegate: Tile {
                    required property var modelData
                    objectName: "drawer_" + modelData.label
                    iconAsset: modelData.icon
                    label: modelData.label
                    onClicked: drawer.navigateAndClose(modelData.path)
                }
            }
            Divider {}
            Label_ { text: "SUPPORT" }
            Tile { iconAsset: "assets/icons/help.svg"; label: "Contact us"; onClicked: drawer.navigateAndClose("/settings/contact") }
            Divider {}
            Label_ { text: "LEGAL & INFO" }
            Tile { iconAsset: "assets/icons/policy.svg"; label: "Privacy Policy"; external: true
                   onClicked: { drawer.close(); ShellActions.openExternal(ShellActions.publicPageUrl("/privacy"), drawer) } }
            Tile { iconAsset: "assets/icons/notes.svg"; label: "Terms of Use"; external: true
                   onClicked: { drawer.close(); ShellActions.openExternal(ShellActions.publicPageUrl("/terms"), drawer) } }
            Tile { iconAsset: "assets/icons/help.svg"; label: "About"; external: true
                   onClicked: { drawer.close(); ShellActions.openExternal(ShellActions.publicPageUrl("/about"), drawer) } }
            Divider {}
            Tile {
                objectName: "drawerLogout"
                iconAsset: "assets/icons/logout.svg"; label: "Logout"
                tint: AppTheme.errorText; labelColor: AppTheme.errorText
                onClicked: ShellActions.signOutFromDrawer(drawer)
            }
        }
    }
}

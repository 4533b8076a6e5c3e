import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home
import App.Views.Common

// The narrow home's top bar. Home mode: the avatar (with the "namaste," greeting when the user
// belongs to no team) leading to the profile, the team pill for a member, the command-center
// button. Conversation mode: back, the title with its chevron that opens the details panel, the
// command-center button.
Item {
    id: bar
    objectName: "homeTopBar"
    property bool conversationMode: false
    property bool hasTeamMemberships: false
    property string title: "Chat"
    property bool expanded: false
    property string userName: ""
    property string avatarUrl: ""
    signal profileRequested()
    signal commandCenterRequested()
    signal backRequested()
    signal titleToggled()
    signal teamPillTapped()
    height: 60

    Rectangle {
        visible: bar.conversationMode
        anchors.bottom: parent.bottom
        width: parent.width; height: 0.5
        color: AppTheme.withAlpha(AppTheme.bdrLight, 0.3)
    }
    Item {
        anchors { fill: parent; topMargin: 4; leftMargin: 8; rightMargin: 8 }

        // Leading slot.
        AbstractButton {
            id: avatarArea
            objectName: "profileAvatar"
            visible: !bar.conversationMode
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: avatarRow.implicitWidth + 8; height: 48
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Profile"
            onClicked: bar.profileRequested()
            Keys.onReturnPressed: bar.profileRequested()
            background: Rectangle { radius: 24; color: avatarArea.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"
                                    FocusRing { control: avatarArea; ringRadius: 24 } }
            contentItem: Row {
                id: avatarRow
                spacing: 10
                leftPadding: 4
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40; height: 40; radius: 20
                    color: "transparent"
                    border.width: 1; border.color: AppTheme.bdrLight
                    clip: true
                    Image {
                        id: photo
                        anchors.fill: parent; anchors.margins: 1
                        source: bar.avatarUrl
                        fillMode: Image.PreserveAspectCrop
                        visible: status === Image.Ready
                    }
                    SvgIcon {
                        visible: photo.status !== Image.Ready
                        anchors.fill: parent; anchors.margins: 8
                        source: "assets/icons/profile.svg"
                        color: AppTheme.txtSecondary
                    }
                }
                Column {
                    objectName: "greeting"
                    visible: !bar.hasTeamMemberships
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { text: "namaste,"; size: 12; weight: 300; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.8) }
                    AppText { objectName: "greetingName"; text: HomeSurfaceRules.firstName(bar.userName); size: 16; weight: 600; color: AppTheme.txtPrimary }
                }
            }
        }
        AbstractButton {
            id: back
            objectName: "backButton"
            visible: bar.conversationMode
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 40; height: 40
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Back"
            onClicked: bar.backRequested()
            Keys.onReturnPressed: bar.backRequested()
            background: Rectangle { radius: 20; color: back.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                                    FocusRing { control: back; ringRadius: 20 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
        }

        // Middle slot.
        AbstractButton {
            id: titleRow
            objectName: "headerTitle"
            visible: bar.conversationMode
            anchors { left: back.right; leftMargin: 4; right: ccc.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            height: 40
            focusPolicy: Qt.StrongFocus
            Accessible.name: bar.title
            onClicked: bar.titleToggled()
            Keys.onReturnPressed: bar.titleToggled()
            background: Item { FocusRing { control: titleRow; ringRadius: 8 } }
            contentItem: Row {
                spacing: 6
                AppText {
                    objectName: "headerTitleText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, titleRow.width - 24)
                    text: ChatTools.truncateTitle(bar.title)
                    size: 16; weight: 600
                    color: AppTheme.txtPrimary
                }
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16; height: 16
                    source: bar.expanded ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                    color: AppTheme.txtSecondary
                }
            }
        }
        TeamPill {
            objectName: "homeTeamPill"
            visible: !bar.conversationMode && bar.hasTeamMemberships
            compact: true
            anchors.centerIn: parent
            onTapped: bar.teamPillTapped()
        }

        // Trailing slot.
        AbstractButton {
            id: ccc
            objectName: "commandCenterButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 40; height: 40
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Control Command Center"
            onClicked: bar.commandCenterRequested()
            Keys.onReturnPressed: bar.commandCenterRequested()
            background: Rectangle { radius: 20; color: ccc.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                                    FocusRing { control: ccc; ringRadius: 20 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 24; height: 24; source: "assets/icons/ccc.svg"; color: AppTheme.txtPrimary } }
            AppToolTip { visible: ccc.hovered; text: "Control Command Center" }
        }
    }
}

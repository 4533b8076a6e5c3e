import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One member of the team list: the avatar in the role's colour (the picture when it loads, else
// the initial), name, e-mail and the role, status and primary tags. The whole card opens the member.
AbstractButton {
    id: card
    property var member: ({})
    readonly property color roleColor: member.roleColor ? member.roleColor : AppTheme.txtSecondary
    signal opened()

    objectName: "memberCard_" + (member.userId || "")
    implicitHeight: 80
    hoverEnabled: true
    activeFocusOnTab: true
    Accessible.name: member.name || ""
    Keys.onReturnPressed: opened()
    Keys.onEnterPressed: opened()
    onClicked: opened()

    background: Rectangle {
        radius: 12
        color: card.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight
        FocusRing { control: card; ringRadius: 12 }
    }
    contentItem: Item {
        Item {
            id: avatarBox
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 48; height: 48
            Rectangle { anchors.fill: parent; radius: 24; color: "transparent"; border.width: 2; border.color: AppTheme.withAlpha(card.roleColor, 0.4) }
            Rectangle {
                id: disc
                anchors.centerIn: parent
                width: 40; height: 40; radius: 20
                color: AppTheme.withAlpha(card.roleColor, 0.08)
                clip: true
                AppText {
                    objectName: "memberInitial"
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    text: card.member.initial || "?"
                    size: 18
                    weight: 700
                    // Lifted on a dark card as the tags are, so the deep role colours still read.
                    color: AppTheme.accentTextFor(AppTheme.isDark, card.roleColor, 0.8)
                }
                Image {
                    id: picture
                    objectName: "memberAvatar"
                    anchors.fill: parent
                    source: card.member.avatar || ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                    sourceSize.width: 80
                    sourceSize.height: 80
                }
            }
        }
        Column {
            anchors.left: avatarBox.right
            anchors.leftMargin: 12
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppText { objectName: "memberName"; width: parent.width; text: card.member.name || ""; weight: 600; size: 15; color: AppTheme.txtPrimary; elide: Text.ElideRight }
            AppText { width: parent.width; text: card.member.email || ""; size: 12; color: AppTheme.txtSecondary; elide: Text.ElideRight; maximumLineCount: 1 }
            Row {
                spacing: 6
                MemberTag { objectName: "roleTag"; text: card.member.role || ""; tagColor: card.roleColor }
                MemberTag { objectName: "statusTag"; text: card.member.status || ""; tagColor: card.member.statusActive ? "#0F7B0F" : AppTheme.txtSecondary }
                MemberTag { objectName: "primaryTag"; visible: card.member.isPrimary === true; text: "PRIMARY"; tagColor: "#3D4A94" }
            }
        }
        SvgIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 16; height: 16
            source: "assets/icons/ui_chevron_right.svg"
            color: AppTheme.txtSecondary
        }
    }
}

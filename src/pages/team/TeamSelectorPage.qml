import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Common

// "/team-selector": a member of several teams picks the first team after sign-in.
Rectangle {
    id: page
    function tintOf(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    property var route: ({})
    color: AppTheme.bg
    readonly property color primary: AppTheme.primary
    readonly property color success: "#0F7B0F"

    TeamSelectorViewModel { id: vm; objectName: "teamSelectorViewModel" }
    Component.onCompleted: vm.load()

    Column {
        id: header
        x: 24; y: 24
        width: parent.width - 48
        spacing: 6
        Text { text: "Select Team"; font.pixelSize: 24; font.weight: Font.DemiBold; color: AppTheme.txtPrimary }
        Text { text: "Choose which team you want to work with"; font.pixelSize: 14; color: AppTheme.txtSecondary }
    }

    ListView {
        id: list
        anchors { top: header.bottom; topMargin: 24; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24 }
        clip: true
        spacing: 16
        model: vm.memberships
        delegate: Rectangle {
            id: card
            required property var modelData
            width: ListView.view.width
            height: 84
            radius: 16
            color: tap.pressed ? AppTheme.bgSecondary : AppTheme.bgCard
            border.color: page.tintOf(AppTheme.bdrNeutral, 0.12)
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                Rectangle {
                    width: 48; height: 48; radius: 12
                    color: page.tintOf(page.primary, 0.10)
                    Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: card.modelData.initial; color: page.primary; font.pixelSize: 20; font.weight: Font.DemiBold }
                }
                Column {
                    width: card.width - 48 - 14 - 16 - 40
                    spacing: 4
                    Text { textFormat: Text.PlainText; width: parent.width; text: card.modelData.leaderName; elide: Text.ElideRight; color: AppTheme.txtPrimary; font.pixelSize: 16; font.weight: Font.DemiBold }
                    Text { textFormat: Text.PlainText; width: parent.width; text: card.modelData.leaderEmail; elide: Text.ElideRight; color: AppTheme.txtSecondary; font.pixelSize: 13 }
                    Row {
                        spacing: 6
                        TeamBadge { label: card.modelData.roleLabel; tint: page.primary }
                        TeamBadge { label: card.modelData.permissionCount + " permissions"; tint: AppTheme.txtSecondary }
                        TeamBadge { visible: card.modelData.isPrimary; label: "Primary"; tint: page.success }
                    }
                }
            }
            Text { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: "\u203A"; font.pixelSize: 22; color: AppTheme.txtSecondary }
            TapHandler { id: tap; onTapped: vm.select(card.modelData.leaderId) }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 8
        visible: !vm.loading && vm.memberships.length === 0
        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.txtSecondary; width: 36; height: 36; source: "assets/icons/ui_person.svg" }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "No Teams Available"; font.pixelSize: 16; color: AppTheme.txtSecondary }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "You are not a member of any teams yet"; font.pixelSize: 13; color: AppTheme.txtSecondary }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One connected account: its platform's icon in a round tile, its name and platform, and its
// status as sent (success colours when active). The whole card opens the account.
AbstractButton {
    id: card
    // { id, name, platformLabel, icon, status, active, route }
    property var account: ({})
    signal opened(string route)

    height: 80
    focusPolicy: Qt.StrongFocus
    Accessible.name: (account.name || "") + ", " + (account.platformLabel || "")
    onClicked: card.opened(account.route)

    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: card.hovered ? AppTheme.bdrMedium : AppTheme.bdrLight
    }
    contentItem: Item {
        Rectangle {
            id: tile
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40; radius: 20
            color: AppTheme.withAlpha(AppTheme.accent, 0.12)
            SvgIcon {
                anchors.centerIn: parent
                width: 20; height: 20
                source: "assets/icons/" + (card.account.icon || "account") + ".svg"
                color: AppTheme.accent
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: pill.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppText {
                objectName: "accountName"
                width: parent.width
                text: card.account.name || ""
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                width: parent.width
                text: card.account.platformLabel || ""
                size: 12
                color: AppTheme.txtSecondary
                elide: Text.ElideRight
            }
        }
        Rectangle {
            id: pill
            objectName: "accountStatus"
            readonly property bool active: !!card.account.active
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: statusText.implicitWidth + 16
            height: 22
            radius: 11
            color: active ? AppTheme.successBg : AppTheme.bgTertiary
            AppText {
                id: statusText
                anchors.centerIn: parent
                text: card.account.status || ""
                size: 11
                font.weight: Font.DemiBold
                color: pill.active ? AppTheme.successClr : AppTheme.txtSecondary
            }
        }
    }
    FocusRing { control: card; ringRadius: 12 }
}

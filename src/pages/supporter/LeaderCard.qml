import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A leader the signed-in user supports: avatar or initial, name and e-mail, the introduction,
// how long the support has lasted, and the "Alerts" and "Edit" actions.
Rectangle {
    id: card
    property var leader: ({})
    signal alerts()
    signal edit()
    objectName: "leaderCard_" + (leader.leaderId || "")
    implicitHeight: column.implicitHeight
    radius: 14
    color: AppTheme.bgCard
    border.width: AppTheme.hairline
    border.color: AppTheme.bdrLight
    clip: true
    Rectangle { width: parent.width; height: 3; color: AppTheme.accent }
    Column {
        id: column
        width: parent.width
        Column {
            x: 16
            width: parent.width - 32
            topPadding: 18
            bottomPadding: 12
            spacing: 10
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 44; height: 44; radius: 22; clip: true
                    color: AppTheme.withAlpha(AppTheme.accent, 0.14)
                    AppText { anchors.centerIn: parent; visible: (card.leader.avatar || "") === ""; text: card.leader.initial || ""; weight: 700; color: AppTheme.accent }
                    Image { anchors.fill: parent; visible: (card.leader.avatar || "") !== ""; source: card.leader.avatar || ""; fillMode: Image.PreserveAspectCrop }
                }
                Column {
                    width: parent.width - 56
                    spacing: 2
                    AppText { objectName: "leaderName"; width: parent.width; text: card.leader.name || ""; weight: 600; elide: Text.ElideRight; color: AppTheme.txtPrimary }
                    AppText { width: parent.width; text: card.leader.email || ""; elide: Text.ElideRight; color: AppTheme.txtSecondary; textStyle: "bodySmall" }
                }
            }
            AppText {
                visible: (card.leader.introduction || "") !== ""
                width: parent.width
                text: card.leader.introduction || ""
                italic: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.txtSecondary
            }
            Row {
                spacing: 6
                SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtTertiary }
                AppText { objectName: "supportingSince"; text: card.leader.since || ""; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
            }
        }
        Rectangle { width: parent.width; height: 0.5; color: AppTheme.bdrLight }
        Row {
            width: parent.width
            height: 44
            CardAction { objectName: "leaderAlerts"; width: (parent.width - 1) / 2; label: "Alerts"; iconName: "ui_bell"; onClicked: card.alerts() }
            Rectangle { width: 0.5; height: parent.height; color: AppTheme.bdrLight }
            CardAction { objectName: "leaderEdit"; width: (parent.width - 1) / 2; label: "Edit"; iconName: "settings"; onClicked: card.edit() }
        }
    }

    component CardAction: AbstractButton {
        id: action
        property string label
        property string iconName
        height: 44
        activeFocusOnTab: true
        Accessible.name: label
        background: Rectangle { color: action.hovered ? AppTheme.bgSecondary : "transparent"; FocusRing { control: action; ringRadius: 6 } }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 6
                SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/" + action.iconName + ".svg"; color: AppTheme.accent }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: action.label; weight: 600; color: AppTheme.accent }
            }
        }
    }
}

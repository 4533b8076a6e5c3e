import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One team the user can work for, as a card: the leader's initial, name and email, its badges.
// A button to the keyboard as to the mouse: Tab reaches it, Return, Enter and Space choose it, and
// it reads as "<leader>, <role>" to a screen reader. `current` marks the team worked for now.
AbstractButton {
    id: card
    property var membership: ({})
    property bool current: false
    property bool primaryBadge: false
    property real cardHeight: 84
    property color accent: AppTheme.primary
    function tintOf(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    implicitHeight: cardHeight
    hoverEnabled: true
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Accessible.role: Accessible.Button
    Accessible.name: (membership.leaderName || "") + ", " + (membership.roleLabel || "")

    background: Rectangle {
        radius: 16
        color: card.pressed ? AppTheme.bgSecondary : card.current ? card.tintOf(card.accent, 0.03) : AppTheme.bgCard
        border.color: card.current ? card.tintOf(card.accent, 0.20) : card.tintOf(AppTheme.bdrNeutral, card.hovered ? 0.24 : 0.12)
        // Arrow keys move the focus with no Tab's reason, so the ring follows the focus itself.
        FocusRing { control: card; ringRadius: 16; visible: card.activeFocus }
    }
    contentItem: Item {
        Row {
            x: 16 - card.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Rectangle {
                objectName: "teamAvatar"
                width: 48; height: 48; radius: 12
                color: card.current ? card.accent : card.tintOf(card.accent, 0.10)
                AppText {
                    anchors.centerIn: parent
                    text: card.membership.initial || ""
                    size: 20; weight: 600
                    color: card.current ? "white" : AppTheme.accentTextFor(AppTheme.isDark, card.accent)
                }
            }
            Column {
                width: card.width - 48 - 14 - 16 - 40
                spacing: 4
                AppText { width: parent.width; text: card.membership.leaderName || ""; size: 16; weight: 600; lineHeightFactor: 1.2; color: AppTheme.txtPrimary }
                AppText { width: parent.width; text: card.membership.leaderEmail || ""; size: 13; lineHeightFactor: 1.2; color: AppTheme.txtSecondary }
                Row {
                    spacing: 6
                    TeamBadge { label: card.membership.roleLabel || ""; tint: card.accent }
                    TeamBadge { label: (card.membership.permissionCount || 0) + " permissions"; tint: AppTheme.txtSecondary }
                    TeamBadge { visible: card.primaryBadge && !!card.membership.isPrimary; label: "Primary"; tint: AppTheme.successClr }
                    TeamBadge { visible: card.current; label: "Current"; tint: AppTheme.successClr }
                }
            }
        }
        SvgIcon {
            anchors.right: parent.right
            anchors.rightMargin: 16 - card.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18
            visible: !card.current
            source: "assets/icons/ui_chevron_right.svg"
            color: AppTheme.txtSecondary
        }
    }
}

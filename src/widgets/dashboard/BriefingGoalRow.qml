import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// One goal of "Where you stand": its status dot and label, time left, and a tap that opens the
// subject's latest report or the goal itself.
AbstractButton {
    id: row
    property var goal: ({})
    property var vm: null
    readonly property color status: goal.statusColor !== undefined && goal.statusColor !== null ? goal.statusColor : AppTheme.txtTertiary
    height: 48
    focusPolicy: Qt.StrongFocus
    Accessible.name: goal.title || ""
    onClicked: if (vm) vm.openGoal(goal.id, goal.anchorSubjectId, goal.route)
    background: Rectangle {
        radius: 6
        color: AppTheme.bgCard
        border.width: 1.2
        border.color: AppTheme.withAlpha(row.status, 0.45)
        FocusRing { control: row; ringRadius: 6 }
    }
    contentItem: Item {
        Row {
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Rectangle { width: 10; height: 10; radius: 5; color: row.status; anchors.verticalCenter: parent.verticalCenter }
            AppText { width: parent.width - 10 - 18 - 36 - statusLabel.width - days.width; text: row.goal.title || ""; size: 16; color: AppTheme.txtPrimary; anchors.verticalCenter: parent.verticalCenter }
            AppText { id: statusLabel; visible: (row.goal.statusLabel || "") !== ""; text: row.goal.statusLabel || ""; size: 16; weight: 600; color: row.status; anchors.verticalCenter: parent.verticalCenter }
            AppText { id: days; visible: (row.goal.daysText || "") !== ""; text: "\u00B7  " + (row.goal.daysText || ""); size: 14; weight: 300; letterSpacing: 0.25; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
            TileGlyph { code: 0xF0142; size: 18; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.7); anchors.verticalCenter: parent.verticalCenter }
        }
    }
}

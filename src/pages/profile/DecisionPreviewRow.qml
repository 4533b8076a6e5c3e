import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One decision in the hub's preview: its status chip (green when active, orange otherwise, on a
// 15 % tint), its priority, an arrow, the description on one line, then "IF " and "THEN " with
// the condition and the action, each on one line; a thin divider below unless it is the last.
AbstractButton {
    id: row
    property var decision: ({})
    property bool last: false
    focusPolicy: Qt.StrongFocus
    Accessible.name: decision.description || decision.condition || ""
    implicitHeight: column.height + (last ? 4 : 14)
    background: FocusRing { control: row; ringRadius: 8 }
    contentItem: Item {
        Column {
            id: column
            width: row.width - 24
            spacing: 4
            Row {
                spacing: 8
                Rectangle {
                    objectName: "statusChip"
                    readonly property color tone: row.decision.statusColor || "#0F7B0F"
                    width: statusText.width + 14; height: 20; radius: 10
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.15)
                    AppText { id: statusText; anchors.centerIn: parent; text: row.decision.status || ""; textStyle: "labelSmall"; weight: 600; color: parent.tone }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: row.decision.priority || ""; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
            }
            AppText { visible: (row.decision.description || "") !== ""; width: parent.width; text: row.decision.description || ""; textFormat: Text.PlainText
                      color: AppTheme.txtPrimary; weight: 600; elide: Text.ElideRight; maximumLineCount: 1 }
            Row {
                width: parent.width
                AppText { id: ifLabel; text: "IF "; weight: 700; textStyle: "bodySmall"; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                AppText { objectName: "conditionPreview"; width: parent.width - ifLabel.width; text: row.decision.condition || ""; textFormat: Text.PlainText
                          textStyle: "bodySmall"; color: AppTheme.txtSecondary; elide: Text.ElideRight; maximumLineCount: 1 }
            }
            Row {
                width: parent.width
                AppText { id: thenLabel; text: "THEN "; weight: 700; textStyle: "bodySmall"; color: "#D97548" }
                AppText { objectName: "actionPreview"; width: parent.width - thenLabel.width; text: row.decision.action || ""; textFormat: Text.PlainText
                          textStyle: "bodySmall"; color: AppTheme.txtSecondary; elide: Text.ElideRight; maximumLineCount: 1 }
            }
        }
        SvgIcon { anchors { right: parent.right; top: parent.top; topMargin: 2 } width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
        Rectangle { visible: !row.last; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrHairline }
    }
}

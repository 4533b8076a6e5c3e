import QtQuick
import App.Core
import App.Theme

// One proposed goal: its tick box, title (with "FOR YOU" when tailored), why, the accounts a
// tailored goal would watch, and "Currently running" for a goal already live. The badge follows
// the goal, not the tick.
LabTappable {
    id: card
    property var goal: ({})
    property bool selected: false
    readonly property color accent: "#D97548"
    ringRadius: 16
    implicitHeight: column.implicitHeight + 36
    Accessible.name: goal.title || ""
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: card.selected ? AppTheme.withAlpha(card.accent, 0.06) : (AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.5))
        border.width: card.selected ? 1.4 : 0.6
        border.color: card.selected ? AppTheme.withAlpha(card.accent, 0.5) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.14)
    }
    Rectangle {
        id: tick
        objectName: "tickBox"
        readonly property bool ticked: card.selected
        x: 18
        y: 18
        width: 22
        height: 22
        radius: 6
        color: ticked ? card.accent : (AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.6))
        border.width: ticked ? 0 : 1
        border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.35)
        SvgIcon { visible: tick.ticked; anchors.centerIn: parent; width: 14; height: 14; source: "assets/icons/ui_check.svg"; color: "white" }
    }
    Column {
        id: column
        x: tick.x + tick.width + 14
        y: 18
        width: card.width - x - 18
        spacing: 6
        Flow {
            width: parent.width
            spacing: 8
            AppText {
                objectName: "goalTitle"
                width: Math.min(implicitWidth, parent.width)
                text: card.goal.title || ""
                size: 16
                weight: Font.Bold
                color: AppTheme.txtPrimary
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
            Rectangle {
                objectName: "forYouPill"
                visible: card.goal.tailored === true
                width: forYouRow.implicitWidth + 10
                height: 18
                radius: 4
                color: AppTheme.withAlpha(card.accent, 0.12)
                Row {
                    id: forYouRow
                    anchors.centerIn: parent
                    spacing: 3
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; source: "assets/icons/ui_sparkles.svg"; color: "#B85C2E" }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "FOR YOU"; size: 9; weight: Font.Bold; letterSpacing: 0.8; color: "#B85C2E" }
                }
            }
        }
        AppText {
            objectName: "goalWhy"
            width: parent.width
            text: card.goal.why || ""
            size: 13
            weight: Font.Normal
            color: AppTheme.txtSecondary
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        Row {
            objectName: "tailoredScope"
            visible: card.goal.tailored === true && (card.goal.tailoredScope || "").length > 0
            width: parent.width
            spacing: 6
            SvgIcon { id: scopeIcon; width: 14; height: 14; y: 1; source: "assets/icons/ui_eye.svg"; color: "#B85C2E" }
            AppText {
                width: parent.width - scopeIcon.width - 6
                text: card.goal.tailoredScope || ""
                size: 12
                weight: Font.DemiBold
                color: "#B85C2E"
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
        }
        Rectangle {
            objectName: "runningBadge"
            visible: card.goal.currentlyRunning === true
            width: runningRow.implicitWidth + 16
            height: 22
            radius: height / 2
            color: AppTheme.withAlpha("#2E8B57", 0.08)
            border.width: 1
            border.color: AppTheme.withAlpha("#2E8B57", 0.28)
            Row {
                id: runningRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: "#2E8B57" }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "Currently running"; size: 11; weight: Font.Bold; color: "#2E8B57" }
            }
        }
    }
}

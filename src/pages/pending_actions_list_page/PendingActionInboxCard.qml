import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One card of the pending-actions inbox: icon, label and platform, the record's own status, the
// subtitle, the "From a strategy" chip and the relative date. A card without an id does not open.
AbstractButton {
    id: card
    property var entry: ({})
    signal opened()
    signal strategyOpened()
    // Tab (delta 1) or Shift+Tab (-1) on the card or its "From a strategy" chip, for a list that
    // steps its cards itself; the toolkit's focus chain takes a key no handler accepted.
    signal stepKeys(int delta, var event)
    Keys.onTabPressed: (event) => { event.accepted = false; card.stepKeys(1, event) }
    Keys.onBacktabPressed: (event) => { event.accepted = false; card.stepKeys(-1, event) }
    objectName: "inboxCard_" + (entry.id || "")
    enabled: true
    activeFocusOnTab: !!entry.tappable
    focusPolicy: entry.tappable ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: entry.label || ""
    height: column.implicitHeight + 32
    onClicked: if (entry.tappable) opened()
    background: Rectangle {
        radius: 8
        color: card.hovered && card.entry.tappable ? AppTheme.bgSecondary : AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrNeutral
        FocusRing { control: card; ringRadius: 8 }
    }
    contentItem: Item {
        Column {
            id: column
            x: 16; y: 16
            width: parent.width - 32
            spacing: 8
            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 36; height: 36; radius: 8
                    color: AppTheme.withAlpha(AppTheme.accent, 0.12)
                    SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/" + (card.entry.icon || "ui_info") + ".svg"; color: AppTheme.accent }
                }
                Column {
                    width: parent.width - 48 - statusBadge.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "cardLabel"; width: parent.width; text: card.entry.label || ""; weight: 700; color: AppTheme.txtPrimary; elide: Text.ElideRight }
                    AppText { visible: (card.entry.platform || "") !== ""; text: card.entry.platform || ""; size: 11; color: AppTheme.txtSecondary }
                }
                ElegantToneChip { id: statusBadge; objectName: "cardStatus"; anchors.verticalCenter: parent.verticalCenter; label: card.entry.status || ""; tone: card.entry.statusTone || "info" }
            }
            AppText {
                objectName: "cardSubtitle"
                visible: (card.entry.subtitle || "") !== ""
                width: parent.width
                text: card.entry.subtitle || ""
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            AbstractButton {
                id: strategy
                objectName: "strategyChip"
                visible: (card.entry.strategyId || "") !== ""
                activeFocusOnTab: visible
                height: 26
                width: strategyRow.implicitWidth + 20
                Accessible.name: "From a strategy"
                onClicked: card.strategyOpened()
                Keys.onTabPressed: (event) => { event.accepted = false; card.stepKeys(1, event) }
                Keys.onBacktabPressed: (event) => { event.accepted = false; card.stepKeys(-1, event) }
                background: Rectangle { radius: 13; color: AppTheme.withAlpha(AppTheme.primary, 0.12); FocusRing { control: strategy; ringRadius: 13 } }
                contentItem: Item {
                    Row {
                        id: strategyRow
                        anchors.centerIn: parent
                        spacing: 6
                        SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/target.svg"; color: AppTheme.isDark ? "#9AA6E8" : AppTheme.primary }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: "From a strategy"; size: 12; weight: 600; color: AppTheme.isDark ? "#9AA6E8" : AppTheme.primary }
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 6
                SvgIcon { color: AppTheme.txtSecondary; width: 12; height: 12; source: "assets/icons/ui_clock.svg" }
                AppText { objectName: "cardDate"; width: parent.width - 40; text: card.entry.date || ""; size: 12; color: AppTheme.txtSecondary }
                SvgIcon { width: 14; height: 14; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary; visible: !!card.entry.tappable }
            }
        }
    }
}

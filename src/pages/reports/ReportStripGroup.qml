import QtQuick
import App.Core
import App.Theme

// A subject or goal card: its name (and category or anchor subject), then four strip rows in the
// card's own colour: yesterday's, last week's and last month's memo, and the older archive. Only a
// row with a memo opens it; the rest are dimmed (the archive row only says how many it holds).
Column {
    id: group
    property var card: ({})
    signal openReport(string reportId)
    spacing: 6
    Column {
        width: parent.width
        bottomPadding: 2
        AppText { width: parent.width; text: group.card.title || ""; weight: 600; size: 16; color: AppTheme.txtPrimary; textFormat: Text.PlainText; elide: Text.ElideRight }
        AppText { width: parent.width; visible: !!group.card.subtitle; text: group.card.subtitle || ""; size: 12; color: AppTheme.txtSecondary; textFormat: Text.PlainText; elide: Text.ElideRight }
    }
    Repeater {
        model: group.card.strips || []
        delegate: Item {
            id: strip
            required property var modelData
            objectName: "strip_" + (group.card.id || "") + "_" + modelData.label
            width: group.width
            height: Math.max(48, summary.implicitHeight + 20)
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: AppTheme.bgCard
                border.width: 1
                border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
            }
            Rectangle {
                width: 4; height: parent.height - 8; x: 4; y: 4; radius: 2
                color: group.card.color || AppTheme.accent
                opacity: strip.modelData.active ? 1 : 0.35
            }
            Row {
                x: 18
                width: parent.width - 18 - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                opacity: strip.modelData.active ? 1 : 0.55
                AppText { width: 110; text: strip.modelData.label; weight: 600; size: 13; color: AppTheme.txtPrimary; anchors.verticalCenter: parent.verticalCenter }
                AppText {
                    id: summary
                    width: parent.width - 110 - 12 - (strip.modelData.chevron ? 28 : 0)
                    text: strip.modelData.summary
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    size: 13
                    color: AppTheme.txtSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
                // A glyph, not an icon: a state section draws dozens of these at once.
                AppText {
                    visible: strip.modelData.chevron
                    width: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u203A"
                    size: 18
                    color: AppTheme.txtTertiary
                }
            }
            ReportTapArea {
                objectName: "stripTap"
                enabled: strip.modelData.active
                onActivated: if (strip.modelData.reportId) group.openReport(strip.modelData.reportId)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One supporter in the leader's list: the status-ringed initial, name and e-mail, level and
// status, the tags; a tap opens the detail sheet.
AbstractButton {
    id: card
    property var row: ({})
    signal opened()
    // The colour of words drawn in a status or level colour: the red of a declined, suspended or
    // terminated supporter stands out by about 3.3:1 on the dark card, so its words read in the
    // theme's red for words there; the ring and the pills' tints keep the plain colour.
    function words(tint) { return Qt.colorEqual(tint, "#E53E3E") ? AppTheme.markedErrorText : tint }
    objectName: "supporterCard_" + (row.id || "")
    activeFocusOnTab: true
    implicitHeight: content.implicitHeight + 28
    Accessible.name: row.name || ""
    onClicked: opened()
    background: Rectangle {
        radius: 12
        color: card.hovered ? AppTheme.bgSecondary : AppTheme.bgCard
        border.width: AppTheme.hairline
        border.color: AppTheme.bdrLight
        FocusRing { control: card; ringRadius: 12 }
    }
    contentItem: Item {
        Row {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 22
                color: AppTheme.withAlpha(card.row.statusColor || "#888888", 0.12)
                border.width: 2
                border.color: card.row.statusColor || "#888888"
                AppText { objectName: "supporterInitial"; anchors.centerIn: parent; text: card.row.initial || ""; weight: 700; color: card.words(card.row.statusColor || "#888888") }
            }
            Column {
                width: parent.width - 44 - 12 - 24
                spacing: 4
                AppText { objectName: "supporterName"; width: parent.width; text: card.row.name || ""; weight: 600; elide: Text.ElideRight; color: AppTheme.txtPrimary }
                AppText { width: parent.width; text: card.row.email || ""; elide: Text.ElideRight; color: AppTheme.txtSecondary; textStyle: "bodySmall" }
                Row {
                    spacing: 6
                    Tint { text: card.row.levelLabel || ""; tint: card.row.levelColor || "#888888" }
                    Tint { objectName: "supporterStatus"; text: card.row.status || ""; tint: card.row.statusColor || "#888888" }
                }
                Flow {
                    id: tagFlow
                    visible: card.row.tags && card.row.tags.length > 0
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: card.row.tags || []
                        delegate: Rectangle {
                            required property string modelData
                            height: 20
                            width: Math.min(tagText.implicitWidth + 12, tagFlow.width)
                            radius: 10
                            color: AppTheme.bgSecondary
                            AppText { id: tagText; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 12); text: parent.modelData; size: 11; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
        }
    }

    component Tint: Rectangle {
        id: tintPill
        property alias text: label.text
        property color tint
        height: 20
        width: label.implicitWidth + 14
        radius: 10
        color: AppTheme.withAlpha(tintPill.tint, 0.12)
        AppText { id: label; objectName: "tintText"; anchors.centerIn: parent; size: 11; weight: 600; color: Qt.colorEqual(tintPill.tint, "#E53E3E") ? AppTheme.markedErrorText : tintPill.tint }
    }
}

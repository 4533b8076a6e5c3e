import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One broadcast of the history: its title and status, who started it, its posts' counts and how
// long ago it began. Opens the broadcast when it has a saga id.
AbstractButton {
    id: card
    // { sagaId, tappable, title, initiator, initial, status, statusColor, chips, date }
    property var saga: ({})
    signal opened(string sagaId)

    objectName: "sagaCard"
    focusPolicy: card.saga.tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: true
    Accessible.name: card.saga.title || ""
    implicitHeight: body.implicitHeight + 32
    onClicked: if (card.saga.tappable) card.opened(card.saga.sagaId)

    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: card.hovered && card.saga.tappable ? AppTheme.bdrMedium : AppTheme.bdrLight
        FocusRing { control: card; ringRadius: 12 }
    }
    contentItem: Item {
        Column {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
            Item {
                width: parent.width
                height: Math.max(titleText.implicitHeight, badge.height)
                AppText {
                    id: titleText
                    objectName: "sagaTitle"
                    width: parent.width - badge.width - 8
                    text: card.saga.title || ""
                    weight: 700
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                BroadcastStatusBadge {
                    id: badge
                    anchors.right: parent.right
                    label: card.saga.status || ""
                    tone: card.saga.statusColor || ""
                }
            }
            Row {
                spacing: 8
                InitialAvatar { width: 22; initial: card.saga.initial || "?" }
                AppText {
                    objectName: "sagaInitiator"
                    anchors.verticalCenter: parent.verticalCenter
                    width: body.width - 30
                    text: card.saga.initiator || ""
                    size: 13
                    color: AppTheme.txtSecondary
                    elide: Text.ElideRight
                }
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: card.saga.chips || []
                    delegate: Row {
                        id: chip
                        required property var modelData
                        readonly property color ink: modelData.color !== "" ? AppTheme.accentTextFor(AppTheme.isDark, modelData.color) : AppTheme.txtSecondary
                        objectName: "countChip"
                        spacing: 4
                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12; height: 12
                            source: "assets/icons/" + chip.modelData.icon + ".svg"
                            color: chip.ink
                        }
                        AppText {
                            objectName: "countChipText"
                            text: chip.modelData.text
                            size: 12
                            color: chip.ink
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: 16
                Row {
                    spacing: 4
                    SvgIcon { width: 12; height: 12; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                    AppText { objectName: "sagaDate"; text: card.saga.date || ""; size: 12; color: AppTheme.txtSecondary }
                }
                SvgIcon {
                    anchors.right: parent.right
                    width: 14; height: 14
                    visible: !!card.saga.tappable
                    source: "assets/icons/ui_chevron_right.svg"
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}

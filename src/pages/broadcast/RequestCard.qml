import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One request of another leader: the platform, the kind of action and the campaign, "PENDING",
// a preview of what to share and when it came. Opens the pending-action page when it has an id.
AbstractButton {
    id: card
    // { id, tappable, platformName, platformColor, platformIcon, subtitle, preview, date }
    property var request: ({})
    signal opened(string id)

    objectName: "requestCard"
    focusPolicy: card.request.tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: true
    Accessible.name: (card.request.platformName || "") + " " + (card.request.subtitle || "")
    implicitHeight: body.implicitHeight + 32
    onClicked: if (card.request.tappable) card.opened(card.request.id)

    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: card.hovered && card.request.tappable ? AppTheme.bdrMedium : AppTheme.bdrLight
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
                height: 40
                Rectangle {
                    id: tile
                    objectName: "platformTile"
                    width: 40; height: 40; radius: 10
                    color: AppTheme.withAlpha(card.request.platformColor || "#3D4A94", 0.1)
                    PlatformGlyph {
                        objectName: "platformGlyph"
                        anchors.centerIn: parent
                        width: 22
                        asset: card.request.platformIcon || ""
                        color: card.request.platformColor || "#3D4A94"
                    }
                }
                Column {
                    anchors.left: tile.right
                    anchors.leftMargin: 12
                    anchors.right: pending.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "platformName"; text: card.request.platformName || ""; weight: 700; color: AppTheme.txtPrimary }
                    AppText {
                        objectName: "requestSubtitle"
                        width: parent.width
                        text: card.request.subtitle || ""
                        size: 12
                        color: AppTheme.txtSecondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Rectangle {
                    id: pending
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: pendingRow.implicitWidth + 14
                    height: 22
                    radius: 11
                    color: AppTheme.withAlpha("#3D4A94", 0.1)
                    Row {
                        id: pendingRow
                        anchors.centerIn: parent
                        spacing: 4
                        SvgIcon { width: 11; height: 11; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/reminder.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                        AppText { text: "PENDING"; size: 10; weight: 700; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                    }
                }
            }
            AppText {
                objectName: "requestPreview"
                visible: text !== ""
                width: parent.width
                text: card.request.preview || ""
                size: 13
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: 16
                Row {
                    spacing: 4
                    SvgIcon { width: 12; height: 12; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                    AppText { objectName: "requestDate"; text: card.request.date || ""; size: 12; color: AppTheme.txtSecondary }
                }
                SvgIcon {
                    anchors.right: parent.right
                    width: 14; height: 14
                    visible: !!card.request.tappable
                    source: "assets/icons/ui_chevron_right.svg"
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme
import App.Views.Common

// The bottom sheet that lists the memberships and the own account.
Popup {
    id: sheet
    function tintOf(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    property var memberships: TeamSwitcher.memberships()
    readonly property string currentLeaderId: AppScope.teamContext ? AppScope.teamContext.currentLeaderId : ""
    readonly property color primary: AppTheme.primary
    readonly property color info: "#0078D4"
    modal: true
    focus: true  // Tab reaches its cards and Escape closes it
    parent: Overlay.overlay
    width: parent ? parent.width : 400
    y: parent ? parent.height - height : 0
    padding: 0
    background: Rectangle { color: "transparent" }
    onAboutToShow: memberships = TeamSwitcher.memberships()

    contentItem: Rectangle {
        implicitHeight: body.implicitHeight + 32
        color: AppTheme.bgCard
        radius: 20
        Column {
            id: body
            x: 20; y: 12
            width: parent.width - 40
            spacing: 12
            Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.bdrNeutral; anchors.horizontalCenter: parent.horizontalCenter }
            Item {
                width: parent.width; height: titleCol.height
                Column {
                    id: titleCol
                    spacing: 4
                    Text { text: "Switch Team"; font.pixelSize: 18; font.weight: Font.DemiBold; color: AppTheme.txtPrimary }
                    Text { text: "Select which leader you want to work with"; font.pixelSize: 13; color: AppTheme.txtSecondary }
                }
                ShellIconButton {
                    objectName: "teamSwitchClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    svgAsset: "assets/icons/ui_close.svg"
                    tint: AppTheme.txtSecondary
                    tip: "Close"
                    onClicked: sheet.close()
                }
            }
            ListView {
                width: parent.width
                height: Math.min(contentHeight, (sheet.parent ? sheet.parent.height : 800) * 0.4)
                clip: true
                spacing: 12
                model: sheet.memberships
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    readonly property bool current: modelData.leaderId === sheet.currentLeaderId
                    width: ListView.view.width
                    height: 92
                    radius: 14
                    color: current ? sheet.tintOf(sheet.primary, 0.03) : AppTheme.bgCard
                    border.color: current ? sheet.tintOf(sheet.primary, 0.20) : sheet.tintOf(AppTheme.bdrNeutral, 0.12)
                    Row {
                        x: 14; y: 14
                        spacing: 12
                        Rectangle {
                            objectName: "teamAvatar"
                            width: 40; height: 40; radius: 20
                            // One gradient whose stops follow the card: a gradient swapped in by a
                            // binding is never drawn, and the white letter vanished on the pale fill.
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: card.current ? AppTheme.primary : AppTheme.bgSecondary }
                                GradientStop { position: 1; color: card.current ? AppTheme.secondary : AppTheme.bgSecondary }
                            }
                            Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: card.modelData.initial; font.pixelSize: 16; font.weight: Font.DemiBold
                                color: card.current ? "white" : AppTheme.txtSecondary }
                        }
                        Column {
                            width: card.width - 40 - 12 - 28
                            spacing: 3
                            Text { textFormat: Text.PlainText; width: parent.width; text: card.modelData.leaderName; elide: Text.ElideRight; color: AppTheme.txtPrimary; font.pixelSize: 15; font.weight: Font.DemiBold }
                            Text { textFormat: Text.PlainText; width: parent.width; text: card.modelData.leaderEmail; elide: Text.ElideRight; color: AppTheme.txtSecondary; font.pixelSize: 12 }
                            Row {
                                spacing: 6
                                TeamBadge { label: card.modelData.roleLabel; tint: AppTheme.txtSecondary; textSize: 10 }
                                TeamBadge { label: card.modelData.permissionCount + " permissions"; tint: AppTheme.txtTertiary; textSize: 10 }
                                Row {
                                    visible: card.current
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 3
                                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/ui_check.svg"; color: "#0F7B0F" }
                                    Text { text: "Current"; color: "#0F7B0F"; font.pixelSize: 11 }
                                }
                            }
                        }
                    }
                    TapHandler {
                        enabled: !card.current
                        onTapped: { sheet.close(); TeamSwitcher.switchToTeam(card.modelData.leaderId) }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: sheet.tintOf(AppTheme.bdrNeutral, 0.12) }
            Rectangle {
                width: parent.width; height: 64; radius: 14
                color: sheet.tintOf(sheet.info, 0.05)
                border.color: sheet.tintOf(sheet.info, 0.20)
                Row {
                    x: 14; anchors.verticalCenter: parent.verticalCenter; spacing: 12
                    Rectangle { width: 36; height: 36; radius: 10; color: sheet.tintOf(sheet.info, 0.12)
                        SvgIcon { anchors.centerIn: parent; color: sheet.info; width: 18; height: 18; source: "assets/icons/ui_person.svg" } }
                    Column {
                        spacing: 2
                        Text { text: "My Personal Account"; color: sheet.info; font.pixelSize: 15; font.weight: Font.DemiBold }
                        Text { text: "Switch to your personal account"; color: AppTheme.txtSecondary; font.pixelSize: 12 }
                    }
                }
                Text { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; text: "\u203A"; color: sheet.info; font.pixelSize: 20 }
                TapHandler { onTapped: { sheet.close(); TeamSwitcher.switchToPersonal() } }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The team switcher under the top bar's team pill: the user's memberships with role and permission
// count, the one acted for marked, and the own account at the foot.
AppPopup {
    id: popup
    objectName: "teamSwitcherPopup"
    property Item anchorItem: null
    property var memberships: []
    readonly property string currentLeaderId: AppScope.teamContext ? AppScope.teamContext.currentLeaderId : ""
    readonly property bool ownAccount: currentLeaderId === ""
    parent: Overlay.overlay
    modal: true
    dim: false
    rowKeys: true
    Overlay.modal: Rectangle { color: "transparent" }
    width: 360
    height: Math.min(400, content.implicitHeight)
    padding: 0
    onOpened: ModalPresence.enter()
    onClosed: ModalPresence.exit()

    // Opens 4 px under the anchor, centred on it; nothing when the anchor is not laid out.
    function openFor(anchor, list) {
        if (!anchor || anchor.width <= 0 || !parent) return false
        anchorItem = anchor
        memberships = list
        const p = anchor.mapToItem(parent, 0, 0)
        x = Math.max(8, Math.min(parent.width - width - 8, p.x + anchor.width / 2 - width / 2))
        y = p.y + anchor.height + 4
        open()
        return true
    }

    background: Rectangle {
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.10)
    }

    contentItem: Column {
        id: content
        width: popup.width
        Item {
            width: parent.width; height: 44
            Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Switch Team"; color: AppTheme.txtPrimary; font.pixelSize: 14; font.weight: Font.DemiBold }
            Text { textFormat: Text.PlainText; objectName: "teamCount"; anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                   text: String(popup.memberships.length); color: AppTheme.txtTertiary; font.pixelSize: 12 }
        }
        Rectangle { width: parent.width; height: 0.5; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.10) }
        ListView {
            id: list
            objectName: "teamSwitcherList"
            width: parent.width
            // The margins are outside the content's height: left out, they cut the last card's foot
            // (and its focus ring) off at the clip.
            height: Math.min(topMargin + contentHeight + bottomMargin, 400 - 44 - 1 - 1 - 56)
            clip: true
            spacing: 4
            topMargin: 4
            bottomMargin: 4
            model: popup.memberships
            // The arrows belong to the popup's rows (the cards and the own account below them), not
            // to the list's current item, which is never shown as such.
            keyNavigationEnabled: false
            delegate: ItemDelegate {
                id: card
                required property var modelData
                readonly property bool current: modelData.leaderId === popup.currentLeaderId
                objectName: "teamCard_" + modelData.leaderId
                x: 4
                width: list.width - 8
                height: 64
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                leftPadding: 12; rightPadding: 12
                background: Rectangle { radius: 6; color: card.hovered && !card.current ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                                        FocusRing { control: card; ringRadius: 6 } }
                contentItem: Row {
                    spacing: 8
                    Rectangle {
                        width: 32; height: 32; radius: 6
                        anchors.verticalCenter: parent.verticalCenter
                        color: AppTheme.bgSecondary
                        gradient: card.current ? brand : null
                        Gradient { id: brand; orientation: Gradient.Horizontal
                                   GradientStop { position: 0; color: AppTheme.primary } GradientStop { position: 1; color: AppTheme.secondary } }
                        Text { anchors.centerIn: parent; text: card.modelData.initial; textFormat: Text.PlainText
                               color: card.current ? "white" : AppTheme.txtSecondary; font.pixelSize: 14; font.weight: Font.DemiBold }
                    }
                    Column {
                        width: card.availableWidth - 32 - 8 - 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text { width: parent.width; text: card.modelData.leaderName; textFormat: Text.PlainText; elide: Text.ElideRight
                               color: AppTheme.txtPrimary; font.pixelSize: 14; font.weight: Font.DemiBold }
                        Text { width: parent.width; text: card.modelData.leaderEmail; textFormat: Text.PlainText; elide: Text.ElideRight
                               color: AppTheme.txtSecondary; font.pixelSize: 12 }
                        Row {
                            topPadding: 3
                            spacing: 4
                            Repeater {
                                model: [{ t: card.modelData.roleLabel, c: AppTheme.txtSecondary },
                                        { t: card.modelData.permissionCount + " perms", c: AppTheme.txtTertiary }]
                                delegate: Rectangle {
                                    required property var modelData
                                    width: b.implicitWidth + 12; height: b.implicitHeight + 4; radius: 4
                                    color: AppTheme.withAlpha(modelData.c, 0.10)
                                    Text { id: b; anchors.centerIn: parent; text: parent.modelData.t; textFormat: Text.PlainText; color: parent.modelData.c; font.pixelSize: 9 }
                                }
                            }
                        }
                    }
                    SvgIcon { visible: card.current; width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/check.svg"; color: "#0F7B0F" }
                }
                onClicked: {
                    if (current) return
                    popup.close()
                    TeamSwitcher.switchToTeam(modelData.leaderId)
                }
            }
        }
        Rectangle { width: parent.width; height: 0.5; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.10) }
        ItemDelegate {
            id: mine
            objectName: "myAccountCard"
            width: parent.width
            height: 56
            focusPolicy: Qt.StrongFocus
            leftPadding: 12; rightPadding: 12
            background: Rectangle { color: Qt.rgba(0, 0.47, 0.83, 0.05); radius: 12; FocusRing { control: mine; ringRadius: 12 } }
            contentItem: Row {
                spacing: 8
                Rectangle { width: 28; height: 28; radius: 6; color: Qt.rgba(0, 0.47, 0.83, 0.10); anchors.verticalCenter: parent.verticalCenter
                            SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/account.svg"; color: "#0078D4" } }
                Column {
                    width: mine.availableWidth - 28 - 8 - 24
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: "My Personal Account"; color: "#0078D4"; font.pixelSize: 14; font.weight: Font.DemiBold }
                    Text { textFormat: Text.PlainText; objectName: "myAccountSubtitle"; text: popup.ownAccount ? "Currently active" : "Switch to your personal account"; color: AppTheme.txtSecondary; font.pixelSize: 12 }
                }
                SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter
                          source: popup.ownAccount ? "assets/icons/check.svg" : "assets/icons/arrow_right.svg"
                          color: popup.ownAccount ? "#0F7B0F" : Qt.rgba(0, 0.47, 0.83, 0.6) }
            }
            onClicked: {
                if (popup.ownAccount) return
                popup.close()
                TeamSwitcher.switchToPersonal()
            }
        }
    }
}

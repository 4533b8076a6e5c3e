import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One conversation of the inbox: the contact's avatar letter, name (bold while unread), the
// platform's mark in the "All" view, the relative time, "on <account>", the latest message and the
// unread pill. Pressing it opens the thread.
AbstractButton {
    id: tile
    required property var modelData
    required property int index
    readonly property bool unread: modelData.unread > 0
    signal opened(string path)
    objectName: "tile_" + index
    height: 72
    focusPolicy: Qt.StrongFocus
    Accessible.name: modelData.name
    onClicked: tile.opened(modelData.path)

    background: Rectangle {
        radius: 12
        color: tile.hovered ? AppTheme.withAlpha(AppTheme.txtPrimary, 0.04) : "transparent"
    }
    contentItem: Item {
        Rectangle {
            id: avatar
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            width: 44; height: 44; radius: 22
            color: AppTheme.withAlpha(AppTheme.accent, 0.10)
            AppText { anchors.centerIn: parent; text: tile.modelData.letter; color: AppTheme.accent; size: 16; font.weight: Font.DemiBold }
        }
        Column {
            x: avatar.x + avatar.width + 12
            width: parent.width - x - 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Item {
                width: parent.width
                height: nameText.implicitHeight
                Row {
                    width: parent.width - timeText.implicitWidth - 8
                    spacing: 4
                    AppText {
                        id: nameText
                        objectName: "tileName"
                        width: Math.min(implicitWidth, parent.width - (mark.visible ? 17 : 0))
                        text: tile.modelData.name
                        size: 15
                        font.weight: tile.unread ? Font.Bold : Font.Medium
                        color: AppTheme.txtPrimary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    SvgIcon {
                        id: mark
                        visible: tile.modelData.platformIcon !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        width: 13; height: 13
                        source: visible ? "assets/icons/" + tile.modelData.platformIcon + ".svg" : ""
                        color: AppTheme.txtSecondary
                    }
                }
                AppText {
                    id: timeText
                    objectName: "tileTime"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.modelData.time
                    size: 11
                    color: AppTheme.txtSecondary
                }
            }
            AppText {
                objectName: "tileAccount"
                visible: tile.modelData.account !== ""
                width: parent.width
                text: tile.modelData.account
                size: 11
                color: AppTheme.txtTertiary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                width: parent.width
                height: snippetText.implicitHeight
                AppText {
                    id: snippetText
                    objectName: "tileSnippet"
                    width: parent.width - (pill.visible ? pill.width + 8 : 0)
                    text: tile.modelData.snippet
                    size: 13
                    font.weight: tile.unread ? Font.DemiBold : Font.Normal
                    color: tile.unread ? AppTheme.txtPrimary : AppTheme.txtSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Rectangle {
                    id: pill
                    objectName: "tileUnread"
                    visible: tile.unread
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    width: Math.max(18, count.implicitWidth + 10)
                    radius: 9
                    color: AppTheme.accent
                    AppText { id: count; anchors.centerIn: parent; text: String(tile.modelData.unread); size: 11; color: "#FFFFFF"; font.weight: Font.DemiBold }
                }
            }
        }
    }
    FocusRing { control: tile; ringRadius: 12 }
}

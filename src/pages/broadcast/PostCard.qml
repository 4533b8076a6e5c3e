import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One post of a broadcast: its number, platform, action and status; who posts it; its text and
// pictures; the link to the live post and the error of a failed one.
Rectangle {
    id: card
    // { number, platformName, platformColor, platformIcon, action, user, initial, status,
    //   statusColor, text, media [{url, image}], postUrl, error }
    property var post: ({})
    signal liveOpened(string url)
    // Tab (delta 1) or Shift+Tab (-1) on the link, for a list that steps its posts itself; the
    // toolkit's focus chain takes a key no handler accepted.
    signal stepKeys(int delta, var event)

    objectName: "postCard"
    implicitHeight: body.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight

    Column {
        id: body
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10
        Item {
            width: parent.width
            height: 26
            Row {
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    width: 24; height: 24; radius: 12
                    color: AppTheme.withAlpha("#3D4A94", 0.1)
                    AppText { anchors.centerIn: parent; text: String(card.post.number || ""); size: 11; weight: 700; color: AppTheme.accentTextFor(AppTheme.isDark, "#3D4A94") }
                }
                Rectangle {
                    objectName: "platformChip"
                    height: 24
                    width: chipRow.implicitWidth + 12
                    radius: 6
                    color: AppTheme.withAlpha(card.post.platformColor || "#3D4A94", 0.1)
                    Row {
                        id: chipRow
                        // The platform's colour as text: itself on the light theme, lifted on the
                        // dark one, where X's indigo and LinkedIn's blue read at about 2:1.
                        readonly property color ink: AppTheme.accentTextFor(AppTheme.isDark, card.post.platformColor || "#3D4A94")
                        anchors.centerIn: parent
                        spacing: 4
                        PlatformGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12
                            asset: card.post.platformIcon || ""
                            color: chipRow.ink
                        }
                        AppText {
                            objectName: "platformName"
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.post.platformName || ""
                            size: 12
                            weight: 700
                            color: chipRow.ink
                        }
                    }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: card.post.action || ""; size: 11; color: AppTheme.txtSecondary }
            }
            BroadcastStatusBadge {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                label: card.post.status || ""
                tone: card.post.statusColor || ""
            }
        }
        Row {
            spacing: 8
            InitialAvatar { width: 20; initial: card.post.initial || "?" }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: body.width - 28
                text: card.post.user || ""
                size: 13
                color: AppTheme.txtSecondary
                elide: Text.ElideRight
            }
        }
        AppText {
            objectName: "postText"
            visible: text !== ""
            width: parent.width
            text: card.post.text || ""
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
        }
        Repeater {
            model: card.post.media || []
            delegate: Item {
                id: tile
                required property var modelData
                objectName: modelData.image ? "postImage" : "postMediaTile"
                width: body.width
                height: 200
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: AppTheme.shimmerHl
                    visible: !tile.modelData.image || picture.status !== Image.Ready
                    SpinnerIndicator {
                        anchors.centerIn: parent
                        width: 24; height: 24
                        visible: tile.modelData.image && picture.status === Image.Loading
                    }
                    SvgIcon {
                        anchors.centerIn: parent
                        width: tile.modelData.image ? 32 : 48
                        height: width
                        visible: !tile.modelData.image || picture.status === Image.Error
                        source: "assets/icons/" + (tile.modelData.image ? "ui_image" : "ui_video") + ".svg"
                        color: AppTheme.txtSecondary
                    }
                }
                Image {
                    id: picture
                    anchors.fill: parent
                    visible: tile.modelData.image && status === Image.Ready
                    source: tile.modelData.image ? tile.modelData.url : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    clip: true
                }
            }
        }
        AbstractButton {
            id: live
            objectName: "viewLivePost"
            visible: (card.post.postUrl || "") !== ""
            width: parent.width
            height: 36
            activeFocusOnTab: true
            Accessible.name: "View live post"
            onClicked: card.liveOpened(card.post.postUrl)
            Keys.onTabPressed: (event) => { event.accepted = false; card.stepKeys(1, event) }
            Keys.onBacktabPressed: (event) => { event.accepted = false; card.stepKeys(-1, event) }
            background: Rectangle {
                radius: 8
                color: AppTheme.withAlpha("#0F7B0F", 0.1)
                border.width: 1
                border.color: AppTheme.withAlpha("#0F7B0F", 0.3)
                FocusRing { control: live; ringRadius: 8 }
            }
            contentItem: Item {
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SvgIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_external.svg"; color: "#0F7B0F" }
                    AppText { text: "View live post"; size: 13; weight: 600; color: "#0F7B0F" }
                }
                SvgIcon { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; source: "assets/icons/ui_chevron_right.svg"; color: "#0F7B0F" }
            }
        }
        Rectangle {
            objectName: "postError"
            visible: (card.post.error || "") !== ""
            width: parent.width
            height: errorText.implicitHeight + 16
            radius: 8
            color: AppTheme.withAlpha("#E53E3E", 0.1)
            border.width: 1
            border.color: AppTheme.withAlpha("#E53E3E", 0.3)
            // The words and their icon in the theme's red for words on the dark theme, where the
            // plain red reads at about 3:1 on its tint; the tint and the border stay the plain red.
            SvgIcon { x: 10; y: 9; width: 14; height: 14; source: "assets/icons/ui_warning.svg"; color: errorText.color }
            AppText {
                id: errorText
                x: 30
                y: 8
                width: parent.width - 40
                text: card.post.error || ""
                size: 13
                wrapMode: Text.Wrap
                color: AppTheme.markedErrorText
            }
        }
    }
}

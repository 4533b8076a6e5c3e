import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// One tracked social account, read with its platform's keys. Card mode (the tracker list): the
// avatar, the title (two lines), the subtitle, the description (three lines, or the expandable one
// for Facebook and Instagram), the stats line, and "Remove" over the top-right corner when
// `removable`. Header mode (the tracked page): a larger avatar, the title and subtitle, the
// Followers / Fans / Posts stats and the expandable description.
Item {
    id: card
    property var tracked: ({})
    property string platform: ""
    property bool isHeader: false
    property bool removable: false
    property bool tappable: false
    signal tapped()
    signal deleteRequested()
    readonly property var profile: TrackerCards.profile(card.tracked, card.platform)
    readonly property var stats: isHeader ? TrackerCards.headerStats(card.tracked, card.platform) : []
    implicitHeight: isHeader ? header.height : cardBody.height

    component Avatar: Rectangle {
        id: avatar
        property real side: 40
        property bool headerStyle: false
        width: side; height: side; radius: side / 2
        color: headerStyle ? Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.15) : AppTheme.bgSecondary
        clip: true
        Image { id: picture; anchors.fill: parent; fillMode: Image.PreserveAspectCrop; visible: status === Image.Ready
                source: UiLogic.isWebUrl(card.profile.avatar) ? card.profile.avatar : "" }
        AppText { objectName: "avatarInitial"; anchors.centerIn: parent; visible: !picture.visible && card.profile.initial !== ""
                  text: card.profile.initial; textFormat: Text.PlainText; weight: avatar.headerStyle ? 700 : 600
                  color: avatar.headerStyle ? "#D97548" : AppTheme.txtSecondary; size: avatar.side * 0.4 }
        SvgIcon { objectName: "avatarIcon"; anchors.centerIn: parent; visible: !picture.visible && card.profile.initial === ""
                  width: avatar.headerStyle ? 22 : 18; height: width; opacity: 0.6
                  source: card.profile.icon !== "" ? card.profile.icon : "assets/icons/ui_person.svg"; color: AppTheme.txtSecondary }
    }

    component ExpandableText: Column {
        id: expandable
        property string text
        property bool expanded: false
        spacing: 4
        AppText { objectName: "description"; width: expandable.width; text: expandable.text; textFormat: Text.PlainText; wrapMode: Text.Wrap
                  maximumLineCount: expandable.expanded ? 100000 : 6; elide: Text.ElideRight; color: AppTheme.txtSecondary }
        TextActionButton {
            objectName: "descriptionToggle"
            visible: expandable.expanded || TrackerCards.needsToggle(expandable.text)
            text: expandable.expanded ? "less" : "more"
            textColor: "#D97548"
            onClicked: expandable.expanded = !expandable.expanded
        }
    }

    // ----- card mode -----
    AbstractButton {
        id: cardBody
        visible: !card.isHeader
        width: card.width
        height: cardColumn.height + 32
        focusPolicy: card.tappable ? Qt.StrongFocus : Qt.NoFocus
        hoverEnabled: card.tappable
        Accessible.name: card.profile.title
        onClicked: if (card.tappable) card.tapped()
        background: Rectangle {
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrHairline
            FocusRing { control: cardBody; ringRadius: 12 }
        }
        contentItem: Item {
            Avatar { id: cardAvatar; x: 16; y: 16; side: 40 }
            Column {
                id: cardColumn
                anchors { left: cardAvatar.right; leftMargin: 12; right: parent.right; rightMargin: card.removable ? 48 : 16; top: parent.top; topMargin: 16 }
                spacing: 4
                AppText { objectName: "profileTitle"; width: parent.width; text: card.profile.title; textFormat: Text.PlainText; weight: 700
                          color: AppTheme.txtPrimary; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                AppText { objectName: "profileSubtitle"; visible: card.profile.subtitle !== undefined; width: parent.width
                          text: card.profile.subtitle || ""; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtSecondary; elide: Text.ElideRight }
                AppText { objectName: "description"; visible: card.profile.description !== "" && !card.profile.expandable; width: parent.width
                          text: card.profile.description; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
                          color: AppTheme.txtSecondary }
                Loader { width: parent.width; active: card.profile.expandable; visible: active
                         sourceComponent: ExpandableText { width: cardColumn.width; text: card.profile.description } }
                AppText { objectName: "statsLine"; visible: card.profile.stats !== undefined; text: card.profile.stats || ""; textFormat: Text.PlainText
                          textStyle: "bodySmall"; color: AppTheme.txtTertiary }
            }
        }
    }
    ShellIconButton {
        objectName: "removeTracker"
        visible: !card.isHeader && card.removable
        anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 8 }
        svgAsset: "assets/icons/ui_close.svg"; tip: "Remove"
        Accessible.name: "Remove"
        onClicked: card.deleteRequested()
    }

    // ----- header mode -----
    Rectangle {
        id: header
        visible: card.isHeader
        width: card.width
        height: headerColumn.height + 40
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrHairline
        Column {
            id: headerColumn
            x: 20; y: 20
            width: parent.width - 40
            spacing: 16
            Row {
                spacing: 14
                width: parent.width
                Avatar { side: 56; headerStyle: true }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 70
                    spacing: 2
                    AppText { objectName: "profileTitle"; width: parent.width; text: card.profile.title; textFormat: Text.PlainText; weight: 700
                              textStyle: "titleMedium"; color: AppTheme.txtPrimary; elide: Text.ElideRight }
                    AppText { objectName: "profileSubtitle"; readonly property string shown: TrackerCards.headerSubtitle(card.profile)
                              visible: shown !== ""; width: parent.width; text: shown; textFormat: Text.PlainText; color: AppTheme.txtSecondary
                              elide: Text.ElideRight; maximumLineCount: 1 }
                }
            }
            Row {
                visible: card.stats.length > 0
                width: parent.width
                Repeater {
                    model: card.stats
                    delegate: Column {
                        required property var modelData
                        objectName: "stat_" + modelData.label
                        width: headerColumn.width / Math.max(1, card.stats.length)
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; textFormat: Text.PlainText
                                  weight: 700; textStyle: "titleMedium"; color: AppTheme.txtPrimary }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                    }
                }
            }
            Loader { width: parent.width; active: card.isHeader && card.profile.description !== ""; visible: active
                     sourceComponent: ExpandableText { width: headerColumn.width; text: card.profile.description } }
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// One news feed of the tracker list: a round badge with a newspaper, the feed's name (two lines
// at most), its type and language chips when known, its address when known, and "Remove" when
// `removable`.
// A tap on the card does nothing.
Rectangle {
    id: card
    property var tracked: ({})
    property bool removable: true
    signal deleteRequested()
    readonly property var feed: TrackerCards.news(card.tracked)
    implicitHeight: Math.max(72, column.height + 32)
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrHairline

    Rectangle {
        id: badge
        x: 16; y: 16
        width: 40; height: 40; radius: 20
        color: AppTheme.bgSecondary
        SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/newspaper.svg"; color: AppTheme.txtSecondary }
    }
    Column {
        id: column
        anchors { left: badge.right; leftMargin: 12; right: card.removable ? remove.left : parent.right; rightMargin: card.removable ? 8 : 16; top: parent.top; topMargin: 16 }
        spacing: 6
        AppText { objectName: "feedName"; width: parent.width; text: card.feed.name; textFormat: Text.PlainText; weight: 700
                  color: AppTheme.txtPrimary; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
        Flow {
            width: parent.width
            spacing: 6
            visible: card.feed.feedType !== "" || card.feed.language !== ""
            Repeater {
                model: [card.feed.feedType, card.feed.language].filter(function(v) { return v !== "" })
                delegate: Rectangle {
                    required property var modelData
                    objectName: "feedChip"
                    width: chipText.width + 16; height: 22; radius: 6
                    color: AppTheme.bgSecondary
                    AppText { id: chipText; anchors.centerIn: parent; text: String(modelData).toUpperCase(); textFormat: Text.PlainText
                              textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                }
            }
        }
        AppText { objectName: "feedAddress"; visible: card.feed.address !== ""; width: parent.width; text: card.feed.address; textFormat: Text.PlainText
                  textStyle: "bodySmall"; color: AppTheme.txtTertiary; wrapMode: Text.WrapAnywhere; maximumLineCount: 2; elide: Text.ElideRight }
    }
    ShellIconButton {
        id: remove
        objectName: "removeTracker"
        visible: card.removable
        anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 12 }
        svgAsset: "assets/icons/ui_close.svg"; tip: "Remove"
        Accessible.name: "Remove"
        onClicked: card.deleteRequested()
    }
}

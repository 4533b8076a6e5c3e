import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// An account's profile: a round avatar (the picture, else the name's first letter, "?" for no
// name), the name and a two-line subtitle, and a row of stats spread evenly, each its value above
// its label.
Rectangle {
    id: header
    property string picture: ""
    property string name: ""
    property string subtitle: ""
    // [{ label, value }], values already formatted
    property var stats: []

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
        spacing: 16
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                id: avatar
                objectName: "profileAvatar"
                width: 56; height: 56; radius: 28
                color: AppTheme.withAlpha(AppTheme.accent, 0.15)
                clip: true
                Image {
                    id: photo
                    anchors.fill: parent
                    visible: header.picture !== "" && status === Image.Ready
                    source: header.picture
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                AppText {
                    objectName: "profileInitial"
                    anchors.centerIn: parent
                    visible: !photo.visible
                    text: header.name.length > 0 ? header.name.charAt(0).toUpperCase() : "?"
                    size: 22
                    font.weight: Font.Bold
                    color: AppTheme.accent
                }
            }
            Column {
                anchors.verticalCenter: avatar.verticalCenter
                width: parent.width - avatar.width - 12
                spacing: 4
                AppText {
                    objectName: "profileName"
                    width: parent.width
                    text: header.name
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "profileSubtitle"
                    visible: header.subtitle !== ""
                    width: parent.width
                    text: header.subtitle
                    color: AppTheme.txtSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
        Row {
            objectName: "profileStats"
            visible: header.stats.length > 0
            width: parent.width
            Repeater {
                model: header.stats
                delegate: Column {
                    id: statCell
                    required property var modelData
                    width: (header.width - 32) / Math.max(1, header.stats.length)
                    spacing: 2
                    AppText {
                        objectName: "stat_" + statCell.modelData.label
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: statCell.modelData.value
                        font.weight: Font.Bold
                    }
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: statCell.modelData.label
                        size: 12
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}
